#pragma once
// The actions after a run: nothing, powering the computer off (through the session-manager seam
// of platform/sys/Power.h), opening the output folder (shell open) or playing the reminder sound
// "sounds/ring001.wav" beside the program (sound seam of platform/sys/Sound.h). Tests replace the
// seams; no test can power the machine off. User-interface thread.

#include "app/common/ShellOpen.h"
#include "platform/core/String.h"

namespace app {

// The after-run list's choices (index of suiComboBox1).
enum TAfterRunAction { arNothing = 0, arShutDown = 1, arOpenFolder = 2, arPlayReminder = 3 };

inline constexpr const char* kReminderSound = "sounds/ring001.wav";

// Asks for the shutdown privilege (granted here); the result of the adjustment.
bool SetPrivilege(const pl::String& APrivilegeName, bool AEnable);
// Button18Click: powers the computer off, forcing applications to close; when the request is
// refused the privilege is withdrawn again. The result of the request.
bool ShutDownComputer();
// Button20Click: opens the folder with the shell's default verb. ASay gets the text that tells the
// user why it could not be opened, at once or later (OpenWithShell).
void OpenOutputFolder(const pl::String& AFolder, const TSayOpenFailure& ASay);
// Button27Click: plays the reminder asynchronously when the file lies in AProgramFolder; nothing
// (and no message) otherwise. Whether a sound was started.
bool PlayReminder(const pl::String& AProgramFolder);

// Runs the action of the after-run list's index; an index outside the list does nothing. ASay gets
// the text for the user when the output folder could not be opened, at once or later.
void RunAfterRunAction(int AIndex, const pl::String& AOutputFolder, const pl::String& AProgramFolder,
                       const TSayOpenFailure& ASay);

}  // namespace app
