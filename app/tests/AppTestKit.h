#pragma once
// The application's test fixture: a private home folder (the default output folder lands there),
// a settings file in a temporary folder, and the program's forms made as at start-up.

#include <memory>
#include <string>

#include "app/about/AboutForm.h"
#include "app/chooser/FormatChooser.h"
#include "app/mainform/MainForm.h"
#include "app/options/OptionsForm.h"
#include "app/program/Program.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/TestFiles.h"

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
    env_.reset();
  }
  // Makes the forms with the settings file in Dir().
  app::TProgramForms Start() {
    forms_ = app::CreateProgramForms(IniFile());
    return forms_;
  }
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

}  // namespace apptest
