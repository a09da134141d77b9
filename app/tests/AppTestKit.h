#pragma once
// The application's test fixture: a private home folder (the default output folder lands there),
// a settings file in a temporary folder, and the program's forms made as at start-up.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/about/AboutForm.h"
#include "app/chooser/FormatChooser.h"
#include "app/mediainfo/MediaInfoForm.h"
#include "app/mainform/MainForm.h"
#include "app/options/OptionsForm.h"
#include "app/program/Program.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"
#include "platform/testkit/Testkit.h"
#include "skin/forms/bsSkinMessage.h"

namespace apptest {

class AppTest : public pl::testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    env_ = std::make_unique<pl::ScopedEnvironment>(
        pl::ScopedEnvironment::Overrides{{"HOME", home_.Path()}, {"XDG_CONFIG_HOME", home_.Path() + "/.config"}});
  }
  void TearDown() override {
    ControlTest::TearDown();
    // The preview's devices close on audio threads, joined here as at the program's end.
    pl::WaitAudioThreads(std::chrono::milliseconds(pl::testkit::kWaitMs));
    env_.reset();
  }
  // Makes the forms with the settings file in Dir().
  app::TProgramForms Start() { return StartWith(IniFile()); }
  app::TProgramForms StartWith(const std::string& SettingsFile) {
    // The window's logger must be the process's only one. A library line from a thread that an
    // earlier test's window let go (a prober's worker ends on its own) makes a logger of no owner
    // once that window's has gone: it goes here, as the process's end would free it.
    if (media::TFFLogger* left = media::GetFFLogger(); left->Owner() == nullptr) delete left;
    forms_ = app::CreateProgramForms(SettingsFile);
    return forms_;
  }
  // Frees the forms (as the program's end does) and makes them again with the same settings file.
  app::TProgramForms Restart() {
    Stop();
    return Start();
  }
  void Stop() {
    delete forms_.Form9;
    delete forms_.Form8;
    delete forms_.Form7;
    delete forms_.Form4;
    delete forms_.Form1;
    forms_ = {};
  }

 public:
  // Runs Inside once the next modal loop serves queued calls (inside a ShowModal that follows).
  static void WhenModal(std::function<void()> Inside) { pl::Queue(std::move(Inside)); }
  // The skinned message box on screen, or null.
  static skin::TbsMessageForm* ShownMessage() {
    for (int i = pl::Screen->FormCount() - 1; i >= 0; --i)
      if (auto* m = dynamic_cast<skin::TbsMessageForm*>(pl::Screen->Forms(i)); m && m->Visible()) return m;
    return nullptr;
  }

 protected:
  void WriteIni(const std::string& Text) { dir_.Write("system.ini", Text); }
  std::string IniFile() const { return dir_.Path("system.ini"); }
  std::string IniText() const { return dir_.Read("system.ini"); }
  const pl::testkit::TempDir& Dir() const { return dir_; }
  const pl::testkit::TempDir& Home() const { return home_; }
  app::TProgramForms& Forms() { return forms_; }

 private:
  pl::testkit::TempDir home_{"tolvane-home-"};
  pl::testkit::TempDir dir_{"tolvane-app-"};
  std::unique_ptr<pl::ScopedEnvironment> env_;
  app::TProgramForms forms_;
};

// For looking at the forms by hand: writes the window's picture, with every visible descendant
// window drawn over it at its place, next to $TOLVANE_GRAB_PNG with Suffix before ".png".
inline void SaveWindow(pl::HWND W, const std::string& Suffix) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  ASSERT_TRUE(out);
  pl::ProcessMessages();
  std::unique_ptr<pl::TBitmap> shot = pl::testkit::GrabWithDescendants(W);
  ASSERT_TRUE(shot);
  std::string name = out;
  const std::size_t dot = name.rfind(".png");
  name.insert(dot == std::string::npos ? name.size() : dot, Suffix);
  pl::testkit::SaveGrabPng(*shot, name.c_str());
}

inline void SaveForm(pl::TForm* F, const std::string& Suffix) { SaveWindow(F->Handle(), Suffix); }

}  // namespace apptest
