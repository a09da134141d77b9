#pragma once
// The program's start: the application's help-file name and title, the settings file, and the
// forms in their creation order (main window, about box, format chooser, options dialog,
// media-information dialog), wired to one another. Threads: UI thread only.

#include "platform/core/String.h"

namespace app {

class TForm1;
class TForm4;
class TForm7;
class TForm8;
class TForm9;

struct TProgramForms {
  TForm1* Form1 = nullptr;
  TForm4* Form4 = nullptr;
  TForm7* Form7 = nullptr;
  TForm8* Form8 = nullptr;
  TForm9* Form9 = nullptr;
};

// Sets the help file and title, then creates the forms owned by Application with SettingsFile as
// the settings file.
TProgramForms CreateProgramForms(const pl::String& SettingsFile);

// The whole program: platform start, the forms (settings beside the program or in the user's
// configuration folder), the message loop until the main window closes, then the forms are
// freed, a sound still playing is stopped and the threads let go are joined (pl::EndProcess: one
// stuck past a few seconds, or an audio thread still busy after a tenth of a second, a sound's
// device closing or the sound output's start or open that a server does not answer, ends the
// process at once). Returns the exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
