#pragma once
// The fixture of the shell view tests: a namespace on one temporary folder (HOME, the XDG
// folders and the mounts point into it; shell execute, the trash and the confirmer reach only
// fakes), the module's desktop item for the test's length, and a shown form to put views on.
//   <home>/Desktop/     <home>/Documents/     <home>/media/usb/ (mounted, removable)
// Item ID lists must all be freed by the end of each test.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/shell/ShellItems.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/ShellFakes.h"
#include "platform/testkit/TestFiles.h"

namespace shellview {

using namespace pl;

class ShellViewTest : public testkit::ControlTest {
 protected:
  void SetUp() override {
    testkit::ControlTest::SetUp();
    ASSERT_TRUE(dir.Ok());
    home = dir.Path();
    for (const char* d : {"/Desktop", "/Documents", "/media/usb"}) ForceDirectories(home + d);
    env = std::make_unique<ScopedEnvironment>(
        ScopedEnvironment::Overrides{{"HOME", home},
                                     {"XDG_CONFIG_HOME", home + "/.config"},
                                     {"XDG_DATA_HOME", home + "/.local/share"},
                                     {"XDG_DESKTOP_DIR", home + "/Desktop"},
                                     {"XDG_DOCUMENTS_DIR", std::nullopt},
                                     {"XDG_TEMPLATES_DIR", std::nullopt}});
    TVolumeInfo root;
    root.MountPath = "/";
    TVolumeInfo usb;
    usb.MountPath = home + "/media/usb";
    usb.Label = "USB Stick";
    usb.DriveType = dtRemovable;
    volumes.volumes = {root, usb};
    blocksAtStart = ShellAllocatedBlocks();
    CreateDesktopShellFolder();
  }
  void TearDown() override {
    while (Screen->FormCount() > 0) delete Screen->Forms(Screen->FormCount() - 1);
    FreeDesktopShellFolder();
    EXPECT_EQ(blocksAtStart, ShellAllocatedBlocks()) << "item ID lists leaked";
    testkit::ControlTest::TearDown();
  }

  // A shown form of 400 × 300 at (100, 100).
  TForm* ShownForm() {
    TForm* form = TCustomForm::Create<TForm>(Application);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    ProcessMessages();
    return form;
  }
  String Mkdir(const String& relative) {
    ForceDirectories(home + "/" + relative);
    return home + "/" + relative;
  }

  testkit::TempDir dir{"tolvane_sv_"};
  String home;
  std::unique_ptr<ScopedEnvironment> env;
  testkit::ScopedVolumes volumes;
  testkit::ScopedShellFakes fakes;
  std::int64_t blocksAtStart = 0;
};

}  // namespace shellview
