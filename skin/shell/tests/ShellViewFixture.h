#pragma once
// A form with the shell module started and a temporary folder to show:
//   <dir>/Alpha/  <dir>/beta/  <dir>/CLIP.AVI (3 bytes)  <dir>/clip2.avi (1 byte)
//   <dir>/movie.mp4 (5 bytes)  <dir>/README (2 bytes)

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/core/Threads.h"
#include "platform/shell/ShellItems.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"

namespace shellviewtest {

using namespace pl;

class ShellViewTest : public testkit::ControlTest {
 protected:
  void SetUp() override {
    testkit::ControlTest::SetUp();
    ASSERT_TRUE(dir.Ok());
    CreateDesktopShellFolder();
    ForceDirectories(dir.Path("Alpha"));
    ForceDirectories(dir.Path("beta"));
    dir.Write("CLIP.AVI", "abc");
    dir.Write("clip2.avi", "a");
    dir.Write("movie.mp4", "abcde");
    dir.Write("README", "ab");
    Application->CreateForm(&form);
    form->SetBounds(0, 0, 640, 480);
    form->Show();
  }
  void TearDown() override {
    delete form;
    form = nullptr;
    FreeDesktopShellFolder();
    testkit::ControlTest::TearDown();
  }

  // Serves the main-thread queue and the messages until `done` or `ms` have passed.
  static bool PumpUntil(const std::function<bool()>& done, int ms = testkit::kWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      CheckSynchronize(10);
      ProcessMessages();
    }
    return true;
  }

  testkit::TempDir dir{"tolvane_shellview_"};
  TForm* form = nullptr;
};

}  // namespace shellviewtest
