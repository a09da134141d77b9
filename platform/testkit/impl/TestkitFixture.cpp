// Test program start-up, the offscreen fixture and the fake monitors.
#include <QFontDatabase>
#include <cstdio>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gfx/impl/Font.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/impl/Wnd.h"

namespace pl::testkit {

namespace {

// Families the layer substitutes for the faces the program asks for.
const char* const kCheckedFaces[] = {"Tahoma", "Arial", "Times New Roman", "Courier New", "宋体"};

void CheckFonts() {
  const QStringList installed = QFontDatabase::families();
  for (const char* face : kCheckedFaces) {
    const String family = impl::ResolveFamily(face);
    if (!installed.contains(QString::fromStdString(family), Qt::CaseInsensitive)) {
      std::fprintf(stderr, "Test fonts: \"%s\" resolves to \"%s\", which is not installed\n", face,
                   family.c_str());
      std::abort();
    }
  }
  if (!installed.contains(QString::fromStdString(impl::CjkFamily()), Qt::CaseInsensitive)) {
    std::fprintf(stderr, "Test fonts: the CJK family \"%s\" is not installed\n",
                 impl::CjkFamily().c_str());
    std::abort();
  }
}

}  // namespace

void InitTestPlatform(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#if defined(__SANITIZE_ADDRESS__)
  // The application object and the font library's set-up live as long as the process. Left out
  // of the leak check, the font library's unreachable start-up blocks no longer need their
  // stacks symbolized against the suppressions at the end of every test process.
  __lsan_disable();
#endif
  InitPlatform(argc, argv);
  CheckFonts();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

FakeMonitorSource::FakeMonitorSource() {
  monitors = {
      {Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040), true},
      {Rect(1920, 0, 3200, 1024), Rect(1920, 0, 3200, 1024), false},
  };
}

void DestroyAllWindows() {
  // Destroying a top-level takes its children and owned windows along: walk the list again
  // after each pass until nothing more goes.
  for (bool any = true; any;) {
    any = false;
    const std::vector<HWND> all = impl::AllWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (!IsWindow(*it)) continue;
      const HWND root = GetAncestor(*it, GA_ROOT);
      const HWND victim = root ? root : *it;
      if (victim == GetDesktopWindow()) continue;
      any |= DestroyWindow(victim) != FALSE;
    }
  }
  ProcessMessages();
}

void WindowTest::SetUp() {
  scopedClock_ = std::make_unique<ScopedClock>(clock_);
  previousSource_ = SetMonitorSource(&monitors_);
  previousTracker_ = SetMenuTracker(&tracker_);
  impl::ResetLoopState();
  impl::ResetTimers();
  impl::ResetInputState();
  ResetInjection();
}

void WindowTest::TearDown() {
  DestroyAllWindows();
  ResetInjection();
  impl::ResetInputState();
  impl::ResetTimers();
  impl::ResetLoopState();
  SetMonitorSource(previousSource_);
  SetMenuTracker(previousTracker_);
  scopedClock_.reset();
}

void WindowTest::Advance(std::uint64_t ms) {
  clock_.Advance(ms);
  ProcessMessages();
}

}  // namespace pl::testkit
