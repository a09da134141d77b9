// Key translation, focus and activation order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QWidget>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/testkit/TestThreads.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/impl/Wnd.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;
using testkit::RecordedMessage;

namespace {

bool IsKeyMessage(const RecordedMessage& m) {
  return (m.msg >= WM_KEYDOWN && m.msg <= WM_SYSDEADCHAR) || m.msg == WM_SYSCOMMAND;
}

constexpr LPARAM KeyBits(BYTE scan, bool up, bool wasDown, bool alt = false) {
  std::uint32_t v = 1u | (std::uint32_t{scan} << 16);
  if (alt) v |= 1u << 29;
  if (wasDown || up) v |= 1u << 30;
  if (up) v |= 1u << 31;
  return static_cast<LPARAM>(static_cast<std::int32_t>(v));
}

class InputKeyTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    top = MakeTop(Bounds(10, 10, 200, 200));
    edit = MakeChild(top, Bounds(10, 10, 100, 20));
    SetFocus(edit);
    ProcessMessages();
    rec.Watch(edit);
    rec.Watch(top);
  }
  HWND top, edit;
  testkit::MessageRecorder rec{&IsKeyMessage};
};

TEST_F(InputKeyTest, KeysBecomeKeyAndCharMessagesWithTheirBitsAtTheFocus) {
  testkit::KeyPress('A');
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyDown('1');
  testkit::KeyDown('1');  // held: a repeat
  testkit::KeyUp('1');
  testkit::KeyUp(VK_SHIFT);
  testkit::KeyPress(VK_LEFT);
  testkit::KeyDown(VK_NUMPAD7);
  const std::vector<RecordedMessage> expected = {
      {edit, WM_KEYDOWN, 'A', KeyBits(0x1E, false, false)},
      {edit, WM_CHAR, 'a', KeyBits(0x1E, false, false)},
      {edit, WM_KEYUP, 'A', KeyBits(0x1E, true, true)},
      {edit, WM_KEYDOWN, VK_SHIFT, KeyBits(0x2A, false, false)},
      {edit, WM_KEYDOWN, '1', KeyBits(0x02, false, false)},
      {edit, WM_CHAR, '!', KeyBits(0x02, false, false)},
      {edit, WM_KEYDOWN, '1', KeyBits(0x02, false, true)},
      {edit, WM_CHAR, '!', KeyBits(0x02, false, true)},
      {edit, WM_KEYUP, '1', KeyBits(0x02, true, true)},
      {edit, WM_KEYUP, VK_SHIFT, KeyBits(0x2A, true, true)},
      {edit, WM_KEYDOWN, VK_LEFT, KeyBits(0x4B, false, false) | (LPARAM{1} << 24)},
      {edit, WM_KEYUP, VK_LEFT,
       KeyBits(0x4B, true, true) | (LPARAM{1} << 24)},
      {edit, WM_KEYDOWN, VK_NUMPAD7, KeyBits(0x47, false, false)},
      {edit, WM_CHAR, '7', KeyBits(0x47, false, false)},
  };
  EXPECT_EQ(rec.Messages(), expected);
}

TEST_F(InputKeyTest, KeyStateFollowsPressesAndToggles) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  testkit::KeyDown(VK_CAPITAL);
  EXPECT_EQ(static_cast<std::uint16_t>(GetKeyState(VK_CAPITAL)), 0x8001u);
  EXPECT_EQ(static_cast<std::uint16_t>(GetAsyncKeyState(VK_CAPITAL)), 0x8000u);
  testkit::KeyUp(VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  testkit::KeyPress(VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(256), 0);
}

TEST_F(InputKeyTest, AltGivesSystemKeysAndALoneAltOpensTheKeyMenu) {
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress('X');
  testkit::KeyUp(VK_MENU);  // not alone: no key menu
  const LPARAM altDown = KeyBits(0x38, false, false, true);
  const std::vector<RecordedMessage> expected = {
      {edit, WM_SYSKEYDOWN, VK_MENU, altDown},
      {edit, WM_SYSKEYDOWN, 'X', KeyBits(0x2D, false, false, true)},
      {edit, WM_SYSCHAR, 'x', KeyBits(0x2D, false, false, true)},
      {top, WM_SYSCOMMAND, SC_KEYMENU, 'x'},  // a menu mnemonic
      {edit, WM_SYSKEYUP, 'X', KeyBits(0x2D, true, true, true)},
      {edit, WM_SYSKEYUP, VK_MENU, KeyBits(0x38, true, true)},
  };
  EXPECT_EQ(rec.Messages(), expected);

  rec.Clear();
  testkit::KeyPress(VK_MENU);
  EXPECT_EQ(rec.Messages(), (std::vector<RecordedMessage>{
                                {edit, WM_SYSKEYDOWN, VK_MENU, altDown},
                                {edit, WM_SYSKEYUP, VK_MENU, KeyBits(0x38, true, true)},
                                {top, WM_SYSCOMMAND, SC_KEYMENU, 0}}));

  // A click between press and release spoils it too.
  rec.Clear();
  testkit::KeyDown(VK_MENU);
  testkit::Click({100, 150});
  testkit::KeyUp(VK_MENU);
  EXPECT_EQ(rec.Ids(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST_F(InputKeyTest, TypedTextGivesOneCharPerCodePoint) {
  testkit::TypeText("a中😀");
  EXPECT_EQ(rec.Messages(), (std::vector<RecordedMessage>{{edit, WM_CHAR, U'a', 1},
                                                           {edit, WM_CHAR, U'中', 1},
                                                           {edit, WM_CHAR, U'😀', 1}}));

  // An input method's commit on the top-level's frame widget takes the same way.
  rec.Clear();
  QWidget* frame = impl::FrameWidgetOf(top);
  ASSERT_TRUE(frame);
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(frame, &query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("中文"));
  QCoreApplication::sendEvent(frame, &commit);
  EXPECT_EQ(rec.Messages(), (std::vector<RecordedMessage>{{edit, WM_CHAR, U'中', 1},
                                                           {edit, WM_CHAR, U'文', 1}}));
}

TEST_F(InputKeyTest, TheFilterSeesTranslatedKeysAndCanDropThem) {
  SetMessageFilter([](TMsg& m) {
    if (m.message == WM_KEYDOWN && m.wParam == VK_TAB) return true;  // handled before the window
    return false;
  });
  // A key press the filter took makes no character either (a shortcut types nothing).
  testkit::KeyPress(VK_TAB);
  testkit::KeyPress('A');
  EXPECT_EQ(rec.Messages(),
            (std::vector<RecordedMessage>{{edit, WM_KEYUP, VK_TAB, KeyBits(0x0F, true, true)},
                                          {edit, WM_KEYDOWN, 'A', KeyBits(0x1E, false, false)},
                                          {edit, WM_CHAR, 'a', KeyBits(0x1E, false, false)},
                                          {edit, WM_KEYUP, 'A', KeyBits(0x1E, true, true)}}));
}

bool IsFocusMessage(const RecordedMessage& m) {
  return m.msg == WM_ACTIVATE || m.msg == WM_NCACTIVATE || m.msg == WM_SETFOCUS ||
         m.msg == WM_KILLFOCUS;
}

TEST_F(InputKeyTest, ActivationOrderAndFocusComingBackToTheLastFocusedChild) {
  const HWND second = MakeTop(Bounds(300, 10, 100, 100));
  ProcessMessages();  // second is active now and has the focus
  testkit::MessageRecorder r(&IsFocusMessage);
  for (HWND h : {top, edit, second}) r.Watch(h);
  EXPECT_EQ(SetActiveWindow(top), second);
  const std::vector<RecordedMessage> expected = {
      {second, WM_NCACTIVATE, FALSE, 0},
      {second, WM_ACTIVATE, WA_INACTIVE, LPARAM(top.Value())},
      {top, WM_NCACTIVATE, TRUE, 0},
      {top, WM_ACTIVATE, WA_ACTIVE, LPARAM(second.Value())},
      {second, WM_KILLFOCUS, WPARAM(edit.Value()), 0},
      {edit, WM_SETFOCUS, WPARAM(second.Value()), 0},
  };
  EXPECT_EQ(r.Messages(), expected);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetForegroundWindow(), top);

  // Focus to a window of another top-level activates that one first.
  r.Clear();
  SetFocus(second);
  EXPECT_EQ(r.Ids(), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATE,
                                        WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_EQ(GetFocus(), second);
}

TEST_F(InputKeyTest, FocusIsRefusedForDisabledAndStaleWindowsAndFallsBackOnDestroy) {
  const HWND other = MakeChild(top, Bounds(10, 50, 100, 20));
  EnableWindow(other, FALSE);
  EXPECT_EQ(SetFocus(other), HWND{});
  EXPECT_EQ(GetFocus(), edit);
  DestroyWindow(edit);
  EXPECT_EQ(GetFocus(), top);
  SetLastError(0);
  EXPECT_EQ(SetFocus(edit), HWND{});
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SetFocus(nullptr), top);
  EXPECT_EQ(GetFocus(), HWND{});
}

TEST_F(InputKeyTest, HidingTheActiveWindowActivatesTheNextOne) {
  const HWND second = MakeTop(Bounds(300, 10, 100, 100));
  EXPECT_EQ(GetActiveWindow(), second);
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(InputKeyTest, InputFunctionsRaiseOffTheUiThread) {
  for (const auto& call : std::vector<std::function<void()>>{
           [] { SetFocus(nullptr); }, [] { GetCapture(); }, [] { GetKeyState(VK_SHIFT); },
           [] { WindowFromPoint({0, 0}); }}) {
    const std::exception_ptr error = testkit::RunOnWorker(call);
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), EThread);
  }
}

}  // namespace
