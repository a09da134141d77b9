#pragma once
// The window test kit (tests only): start-up for test programs, a gtest fixture that runs every
// test on a clean offscreen window layer with a fake clock and two fake monitors, input injection
// through the same translation as the display's events, grabs of windows' backing images and a
// message recorder.
//
// Ownership: the fixture owns its clock and monitor source for the test's lifetime; Grab returns
// images the caller owns; a MessageRecorder unhooks the windows it hooked when destroyed.
// Threads: UI (test main) thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/sys/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/Monitors.h"
#include "platform/win/NativeMenu.h"
#include "platform/win/Window.h"

namespace pl::testkit {

// Test program start-up: InitPlatform (offscreen unless QT_QPA_PLATFORM says otherwise), then a
// check that the fonts the layer substitutes are installed (aborts with a message if not).
void InitTestPlatform(int& argc, char** argv);

// Two monitors side by side: primary (0,0)-(1920,1080) with work area (0,0)-(1920,1040), second
// (1920,0)-(3200,1024) with the same work area. Monitors are editable by the test.
class FakeMonitorSource : public MonitorSource {
 public:
  FakeMonitorSource();
  std::vector<MonitorDesc> Monitors() override { return monitors; }
  std::vector<MonitorDesc> monitors;
};

// Stands in for the menu tracker: records every request and answers `answer`, or what onTrack
// returns when set. No menu is ever shown.
class FakeMenuTracker : public MenuTracker {
 public:
  UINT Track(const MenuTrackRequest& request) override;
  // The id of the first item (depth first) whose text without its "&" marks and its "\t" part
  // equals `text`; 0 when none.
  static UINT IdOf(const std::vector<MenuTrackItem>& items, const String& text);
  // The item texts of one menu level as shown ("-" for a separator), for comparisons.
  static std::vector<String> Texts(const std::vector<MenuTrackItem>& items);

  std::vector<MenuTrackRequest> requests;
  UINT answer = 0;
  std::function<UINT(const MenuTrackRequest&)> onTrack;
};

// The fixture: before each test a FakeClock (starting at 1,000,000 ms) and the fake monitors are
// installed and the input state (capture, focus, activation, keys, cursor at (0, 0)), the quit
// request and the message filter and idle hook are reset, and a FakeMenuTracker is installed; after it every window still alive is
// destroyed, pending messages are processed and the previous clock and source come back.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  FakeClock& Clock() { return clock_; }
  FakeMonitorSource& Monitors() { return monitors_; }
  FakeMenuTracker& Tracker() { return tracker_; }
  // Moves the fake clock and runs what became due (ProcessMessages).
  void Advance(std::uint64_t ms);

 private:
  FakeClock clock_{1000000};
  FakeMonitorSource monitors_;
  FakeMenuTracker tracker_;
  std::unique_ptr<ScopedClock> scopedClock_;
  MonitorSource* previousSource_ = nullptr;
  MenuTracker* previousTracker_ = nullptr;
};

// Destroys every window of the layer (top-levels last created first) and processes messages.
void DestroyAllWindows();

// ---- Input injection (through the layer's router, as if from the display) ----------------------

enum class Button { Left, Right, Middle };

// Screen points. The event goes to the top-level under the point (or holding the capture), like
// the display would deliver it; the held buttons and keys travel as modifiers.
void MouseMove(POINT screen);
void MouseDown(POINT screen, Button button = Button::Left);
void MouseUp(POINT screen, Button button = Button::Left);
// Down and up at the point.
void Click(POINT screen, Button button = Button::Left);
// Two clicks at the point with no clock movement (a double click when the window wants one).
void DoubleClick(POINT screen, Button button = Button::Left);
// One wheel step is 120; positive turns away from the user.
void Wheel(POINT screen, int delta);
// Keys by VK_* code (letters 'A'..'Z', digits '0'..'9'); the text a press gives follows the US
// layout and the held Shift. KeyPress is down and up.
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void KeyPress(WORD vk);
// Text as typed (one character event per code point, no key codes), like an input method commit.
void TypeText(const String& text);
// Releases held buttons and keys (without sending anything).
void ResetInjection();

// ---- Grabs -----------------------------------------------------------------------------------

// The window's backing image (its whole window rect) as a 32 bpp bitmap; null for a window
// without one (hidden, message-only, stale).
std::unique_ptr<TBitmap> Grab(HWND hwnd);
// The pixel at window coordinates as 0xRRGGBB (alpha dropped); -1 outside or without an image.
std::int64_t GrabPixel(HWND hwnd, int x, int y);
// The window as its shown widgets compose it (its own and its shown children's pictures), over
// black where nothing paints, as a real server shows unpainted parts; null without widgets.
std::unique_ptr<TBitmap> GrabShown(HWND hwnd);

// ---- Message recorder -------------------------------------------------------------------------

struct RecordedMessage {
  HWND hwnd;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool operator==(const RecordedMessage&) const = default;
};

// Records every message that reaches the watched windows' procedures, before passing it on.
// Watch subclasses a live window; Wrap gives a procedure to register a window class with, so
// that windows of the class are recorded from WM_NCCREATE on. The filter (default: all) picks
// which messages are kept. The recorder must outlive the windows of classes using Wrap.
class MessageRecorder {
 public:
  using Filter = std::function<bool(const RecordedMessage&)>;
  explicit MessageRecorder(Filter filter = {});
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // Hooks a window (again, or a stale one: ignored).
  void Watch(HWND hwnd);
  // A procedure that records and then calls inner.
  WNDPROC Wrap(WNDPROC inner = DefWindowProcProc());
  void SetFilter(Filter filter) { filter_ = std::move(filter); }

  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  // The message ids only, optionally of one window.
  std::vector<UINT> Ids(HWND only = nullptr) const;
  void Clear() { messages_.clear(); }

 private:
  void Record(const RecordedMessage& m);
  Filter filter_;
  std::vector<RecordedMessage> messages_;
  std::vector<HWND> watched_;
  std::vector<LONG_PTR> previous_;
  std::vector<WNDPROC> procs_;
  std::vector<WNDPROC> wrappers_;
};

}  // namespace pl::testkit

// Test code names the kit testkit::… whether or not it uses namespace pl.
namespace testkit = pl::testkit;
