#include "app/program/Program.h"

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "app/about/AboutForm.h"
#include "app/common/AssetPictures.h"
#include "app/common/SkinnedMessageBox.h"
#include "app/chooser/FormatChooser.h"
#include "app/mainform/MainForm.h"
#include "app/mediainfo/MediaInfoForm.h"
#include "app/options/OptionsForm.h"
#include "app/settings/Settings.h"
#include "platform/controls/Forms.h"
#include "platform/core/LetGo.h"
#include "platform/core/Threads.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/Environment.h"
#include "platform/sys/Sound.h"
#include "platform/win/MessageLoop.h"

namespace app {

namespace {
// How long the program's end waits for the threads let go.
constexpr std::chrono::seconds kThreadsEndBound{5};
// How long it waits for the audio threads: the sounds' devices to close, the output's answers.
constexpr std::chrono::milliseconds kSoundsEndBound{100};
}  // namespace

TProgramForms CreateProgramForms(const pl::String& SettingsFile) {
  pl::Application->Initialize();
  pl::Application->SetHelpFile("help.chm");
  pl::Application->SetTitle(kAppTitle);
  LoadIconAsset(kProgramIconAsset, *pl::Application->Icon());
  TProgramForms f;
  pl::Application->CreateForm(&f.Form1, SettingsFile);
  pl::Application->CreateForm(&f.Form4, f.Form1);
  pl::Application->CreateForm(&f.Form7, f.Form1);
  pl::Application->CreateForm(&f.Form8, f.Form1);
  pl::Application->CreateForm(&f.Form9, f.Form1->bsSkinData1);
  f.Form1->Form4 = f.Form4;
  f.Form1->Form7 = f.Form7;
  f.Form1->Form8 = f.Form8;
  f.Form1->Form9 = f.Form9;
  f.Form7->OptionsForm = f.Form8;
  f.Form8->Chooser = f.Form7;
  UseSkinnedMessageBox(f.Form1->bsSkinData1);
  return f;
}

int RunProgram(int argc, char** argv) {
  pl::SetMainThread();
  pl::InitSystem(argc, argv);
  pl::RaiseOpenFileLimit();  // each task of a run holds its source open from "开始" on
  pl::InitPlatform(argc, argv);
  CreateProgramForms(SettingsFileName(pl::ExePath(), pl::UserConfigDir()));
  pl::Application->Run();
  // The forms go last, the latest made first, with their components: the task component frees
  // its engines, the player stops and joins its threads.
  while (pl::Screen->FormCount() > 0) delete pl::Screen->Forms(pl::Screen->FormCount() - 1);
  pl::ProcessMessages();  // the frees the forms' controls deferred on their way out
  // A sound still playing ends. Its device closes on the sound's own thread, and the preview's
  // on threads of their own: one that closes at once is closed before the process ends; one
  // that takes longer (a sound server still starting its stream) or never closes (a device that
  // stopped taking data), or a start or open of the audio output that a sound server never
  // answers, is left to the process's end, which then comes at once, without the static
  // destructors and stream flushes that such a thread may hold up.
  pl::PlaySound(nullptr, 0);
  const bool soundsClosed = pl::WaitAudioThreads(kSoundsEndBound);
  if (!soundsClosed)
    std::fprintf(stderr, "%s: the sound output is still busy at the end\n", program_invocation_short_name);
  // Threads let go (probe workers of a batch cancelled at the close, all told to end) are joined
  // before the static objects they use go; one stuck in an open that nothing interrupts ends the
  // process without them.
  return pl::EndProcess(0, kThreadsEndBound, !soundsClosed);
}

}  // namespace app
