#pragma once
// A namespace on temporary folders: HOME, the XDG folders and the mounts point into one
// temporary folder; shell execute, the trash and the confirmer reach only fakes.
//   <home>/Desktop/on-desktop.txt
//   <home>/Documents/
//   <home>/media/usb/          mounted as "USB Stick" (removable)

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Files.h"
#include "platform/shell/ShellFolder.h"
#include "platform/shell/impl/Model.h"
#include "platform/shell/impl/Pidl.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/ShellFakes.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"

namespace shelltest {

using namespace pl;

class ShellTest : public testkit::WindowTest {
 protected:
  void SetUp() override {
    testkit::WindowTest::SetUp();
    ASSERT_TRUE(dir.Ok());
    home = dir.Path();
    ForceDirectories(home + "/Desktop");
    ForceDirectories(home + "/Documents");
    ForceDirectories(home + "/media/usb");
    dir.Write("Desktop/on-desktop.txt", "x");
    env = std::make_unique<ScopedEnvironment>(
        ScopedEnvironment::Overrides{{"HOME", home},
                                     {"XDG_CONFIG_HOME", home + "/.config"},
                                     {"XDG_DATA_HOME", home + "/.local/share"},
                                     {"XDG_DESKTOP_DIR", home + "/Desktop"},
                                     {"XDG_DOCUMENTS_DIR", std::nullopt},
                                     {"XDG_TEMPLATES_DIR", std::nullopt}});
    TVolumeInfo root;
    root.MountPath = "/";
    root.TotalBytes = 100LL << 30;
    root.FreeBytes = 40LL << 30;
    TVolumeInfo usb;
    usb.MountPath = home + "/media/usb";
    usb.Label = "USB Stick";
    usb.DriveType = dtRemovable;
    usb.TotalBytes = 8LL << 30;
    usb.FreeBytes = 1LL << 30;
    volumes.volumes = {root, usb};
    ASSERT_EQ(S_OK, SHGetDesktopFolder(desktop));
    blocksAtStart = ShellAllocatedBlocks();
  }
  void TearDown() override {
    desktop.reset();
    EXPECT_EQ(blocksAtStart, ShellAllocatedBlocks()) << "item ID lists leaked";
    testkit::WindowTest::TearDown();
  }

  // The absolute list of an existing path (owned).
  TItemIDListPtr Parse(const String& path) {
    LPITEMIDLIST list = nullptr;
    ULONG eaten = 0;
    EXPECT_EQ(S_OK, desktop->ParseDisplayName(HWND(), nullptr, path, &eaten, &list, nullptr))
        << path;
    return TItemIDListPtr(list);
  }
  String NameOf(LPCITEMIDLIST list, DWORD flags) {
    STRRET name;
    EXPECT_EQ(S_OK, desktop->GetDisplayNameOf(list, flags, &name));
    return name.pOleStr;
  }
  ULONG AttributesOf(LPCITEMIDLIST list, ULONG mask) {
    LPCITEMIDLIST items[] = {list};
    EXPECT_EQ(S_OK, desktop->GetAttributesOf(1, items, &mask));
    return mask;
  }

  testkit::TempDir dir{"tolvane_ns_"};
  String home;
  std::unique_ptr<ScopedEnvironment> env;
  testkit::ScopedVolumes volumes;
  testkit::ScopedShellFakes fakes;
  IShellFolderPtr desktop;
  std::int64_t blocksAtStart = 0;
};

}  // namespace shelltest
