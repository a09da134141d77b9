// The "Edit" class behind the message model: selection in code points, typing and input-method
// commits as WM_CHAR, read-only refusing every modifying path, the limit, undo, the memo's lines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/core/Format.h"
#include "platform/stdctrls/Edit.h"
#include "platform/win/NonClient.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/win/Clipboard.h"

using namespace pl;
using namespace stdtest;

namespace {

class EditTest : public StdControlTest {
 protected:
  TEdit* MakeEdit(const String& text) {
    form = ShownForm();
    edit = Child<TEdit>(form, form, Rect(10, 10, 210, 34));
    edit->SetText(text);
    edit->SetFocus();
    ProcessMessages();
    return edit;
  }
  DWORD Sel(DWORD* end) {
    DWORD start = 0;
    SendMessage(edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                reinterpret_cast<LPARAM>(end));
    return start;
  }
  TForm* form = nullptr;
  TEdit* edit = nullptr;
};

TEST_F(EditTest, SelectionCountsCodePointsOfChineseText) {
  MakeEdit("视频转换器abc");  // 5 ideographs (3 bytes each) + 3 ASCII
  SendMessage(edit->Handle(), EM_SETSEL, 2, 6);
  DWORD end = 0;
  EXPECT_EQ(Sel(&end), 2u);
  EXPECT_EQ(end, 6u);
  EXPECT_EQ(SendMessage(edit->Handle(), EM_GETSEL), MAKELONG(2, 6));
  EXPECT_EQ(edit->SelText(), "转换器a");
  EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXTLENGTH), 18);
  // A selection given back to front keeps its range; -1 selects to the end; past the end clamps.
  SendMessage(edit->Handle(), EM_SETSEL, 7, 1);
  EXPECT_EQ(Sel(&end), 1u);
  EXPECT_EQ(end, 7u);
  SendMessage(edit->Handle(), EM_SETSEL, 3, -1);
  EXPECT_EQ(Sel(&end), 3u);
  EXPECT_EQ(end, 8u);
  SendMessage(edit->Handle(), EM_SETSEL, 50, 60);
  EXPECT_EQ(Sel(&end), 8u);
  // Replacing the selection with Chinese text moves the caret past it, in code points.
  SendMessage(edit->Handle(), EM_SETSEL, 5, 8);
  edit->SetSelText("格式");
  EXPECT_EQ(edit->Text(), "视频转换器格式");
  EXPECT_EQ(Sel(&end), 7u);
  // Arrows step over whole code points.
  testkit::KeyPress(VK_LEFT);
  EXPECT_EQ(Sel(&end), 6u);
}

TEST_F(EditTest, InputMethodCommitArrivesAsOneCharPerCodePoint) {
  MakeEdit("");
  std::vector<WPARAM> chars;
  auto inner = edit->WindowProc;
  edit->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_CHAR) {
      chars.push_back(m.WParam);
      if (m.WParam == U'3') return;  // a filter in the chain may swallow one
    }
    inner(m);
  };
  testkit::TypeText("转换😀123");
  EXPECT_EQ(chars, (std::vector<WPARAM>{U'转', U'换', U'😀', U'1', U'2', U'3'}));
  EXPECT_EQ(edit->Text(), "转换😀12");
  EXPECT_EQ(edit->SelStart(), 5);
  EXPECT_TRUE(edit->Modified());
  edit->WindowProc = inner;
}

TEST_F(EditTest, ReadOnlyRefusesEveryModifyingPath) {
  MakeEdit("只读文本");
  edit->SetReadOnly(true);
  Clipboard()->SetAsText("粘贴");
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  SendMessage(edit->Handle(), EM_SETSEL, 1, 3);

  struct Path {
    const char* name;
    std::function<void()> run;
  };
  const HWND h = edit->Handle();
  const std::vector<Path> paths = {
      {"typing", [] { testkit::KeyPress('A'); }},
      {"input method", [] { testkit::TypeText("输入"); }},
      {"Backspace", [] { testkit::KeyPress(VK_BACK); }},
      {"Delete", [] { testkit::KeyPress(VK_DELETE); }},
      {"Ctrl+V", [] { testkit::KeyDown(VK_CONTROL); testkit::KeyPress('V'); testkit::KeyUp(VK_CONTROL); }},
      {"Ctrl+X", [] { testkit::KeyDown(VK_CONTROL); testkit::KeyPress('X'); testkit::KeyUp(VK_CONTROL); }},
      {"Ctrl+Z", [] { testkit::KeyDown(VK_CONTROL); testkit::KeyPress('Z'); testkit::KeyUp(VK_CONTROL); }},
      {"Shift+Ins", [] { testkit::KeyDown(VK_SHIFT); testkit::KeyPress(VK_INSERT); testkit::KeyUp(VK_SHIFT); }},
      {"Shift+Del", [] { testkit::KeyDown(VK_SHIFT); testkit::KeyPress(VK_DELETE); testkit::KeyUp(VK_SHIFT); }},
      {"Enter", [] { testkit::KeyPress(VK_RETURN); }},
      {"WM_PASTE", [h] { SendMessage(h, WM_PASTE); }},
      {"WM_CUT", [h] { SendMessage(h, WM_CUT); }},
      {"WM_CLEAR", [h] { SendMessage(h, WM_CLEAR); }},
      {"WM_UNDO", [h] { SendMessage(h, WM_UNDO); }},
      {"WM_CHAR", [h] { SendMessage(h, WM_CHAR, U'字', 0); }},
  };
  for (const Path& p : paths) {
    p.run();
    ProcessMessages();
    EXPECT_EQ(edit->Text(), "只读文本") << p.name;
    EXPECT_EQ(Clipboard()->AsText(), "粘贴") << p.name;
  }
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(edit->Modified());
  // Reading still works, and the program's own writes still change it.
  SendMessage(h, WM_COPY);
  EXPECT_EQ(Clipboard()->AsText(), "读文");
  edit->SetSelText("写");
  EXPECT_EQ(edit->Text(), "只写本");
  EXPECT_EQ(changes, 1);
  // Writable again, the same keys edit.
  edit->SetReadOnly(false);
  Clipboard()->SetAsText("粘贴");
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyPress(VK_INSERT);
  testkit::KeyUp(VK_SHIFT);
  EXPECT_EQ(edit->Text(), "只写粘贴本");
}

TEST_F(EditTest, LimitCutsInsertionsAndUndoRestoresOneStep) {
  MakeEdit("");
  edit->SetMaxLength(4);
  std::vector<WORD> codes;
  form->WindowProc = [&, inner = form->WindowProc](TMessage& m) {
    if (m.Msg == WM_COMMAND) codes.push_back(HIWORD(m.WParam));
    inner(m);
  };
  testkit::TypeText("一二三");
  Clipboard()->SetAsText("四五六\r\n七");
  edit->Paste();
  EXPECT_EQ(edit->Text(), "一二三四");
  EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
  testkit::TypeText("八");
  EXPECT_EQ(edit->Text(), "一二三四");
  EXPECT_TRUE(edit->CanUndo());
  edit->Undo();
  EXPECT_EQ(edit->Text(), "一二三");
  edit->Undo();  // undoing the undo redoes
  EXPECT_EQ(edit->Text(), "一二三四");
  // A single-line paste stops at the first line break.
  edit->SetMaxLength(0);
  edit->SelectAll();
  edit->Paste();
  EXPECT_EQ(edit->Text(), "四五六");
  // The program's text ignores the limit and empties the undo buffer.
  edit->SetMaxLength(2);
  edit->SetText("十一个字");
  EXPECT_EQ(edit->Text(), "十一个字");
  EXPECT_FALSE(edit->CanUndo());
  form->WindowProc = nullptr;
}

TEST_F(EditTest, PasswordCharMasksAndRefusesCopy) {
  MakeEdit("secret");
  edit->SetPasswordChar(U'*');
  Clipboard()->SetAsText("x");
  edit->SelectAll();
  edit->Copy();
  edit->Cut();
  EXPECT_EQ(Clipboard()->AsText(), "x");
  EXPECT_EQ(SendMessage(edit->Handle(), EM_GETPASSWORDCHAR), U'*');
}

TEST_F(EditTest, MemoLinesAndMargins) {
  RegisterEditClass();
  form = ShownForm();
  const HWND h = CreateWindowEx(0, "Edit", "第一行\r\n二\r\n\r\nlast", WS_CHILD | WS_VISIBLE | ES_MULTILINE,
                                0, 0, 200, 100, form->Handle(), 0, nullptr);
  ASSERT_TRUE(h);
  EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT), 4);
  struct Row {
    int line, index, length;
  };
  for (const Row& r : {Row{0, 0, 3}, Row{1, 5, 1}, Row{2, 8, 0}, Row{3, 10, 4}}) {
    EXPECT_EQ(SendMessage(h, EM_LINEINDEX, r.line), r.index) << r.line;
    EXPECT_EQ(SendMessage(h, EM_LINELENGTH, r.index), r.length) << r.line;
    EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, r.index), r.line) << r.line;
  }
  EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 4), -1);
  char buffer[16] = {};
  const WORD size = 4;
  std::memcpy(buffer, &size, sizeof size);
  EXPECT_EQ(SendMessage(h, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer)), 3);  // whole code points
  EXPECT_EQ(std::string(buffer, 3), "第");
  // Enter breaks the line in a memo.
  SetFocus(h);
  SendMessage(h, EM_SETSEL, 1, 1);
  testkit::KeyPress(VK_RETURN);
  EXPECT_EQ(GetWindowText(h), "第\r\n一行\r\n二\r\n\r\nlast");
  // Margins shape the formatting rectangle until EM_SETRECTNP sets one.
  SendMessage(h, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(5, 7));
  RECT r{};
  SendMessage(h, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.Left, 5);
  EXPECT_EQ(r.Right, 200 - 7);
  RECT set{2, 3, 50, 40};
  SendMessage(h, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&set));
  SendMessage(h, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.Left, 2);
  EXPECT_EQ(r.Bottom, 40);
  DestroyWindow(h);
}

}  // namespace

namespace {

TEST_F(EditTest, MemoLinesEditTheTextAndReturnsAndTabsFollowTheSettings) {
  form = ShownForm();
  auto* memo = Child<TMemo>(form, form, Rect(10, 10, 200, 120));
  auto* next = Child<TEdit>(form, form, Rect(10, 130, 200, 150));
  TStrings* lines = memo->Lines();
  lines->Add("第一行");
  lines->Add("second");
  lines->Insert(1, "插入");
  EXPECT_EQ(memo->Text(), "第一行\r\n插入\r\nsecond\r\n");
  EXPECT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Strings(1), "插入");
  lines->Delete(0);
  lines->SetStrings(1, "2nd");
  EXPECT_EQ(memo->Text(), "插入\r\n2nd\r\n");
  EXPECT_THROW(lines->Strings(2), EStringListError);
  EXPECT_EQ(SendMessage(memo->Handle(), EM_GETLINECOUNT), 3);  // the last, empty line counts here

  memo->SetFocus();
  memo->SelectAll();
  testkit::TypeText("ab");
  testkit::KeyPress(VK_RETURN);
  testkit::TypeText("c");
  EXPECT_EQ(memo->Text(), "ab\r\nc");
  EXPECT_EQ(lines->Count(), 2);
  testkit::KeyPress(VK_TAB);  // WantTabs off: the focus moves on
  EXPECT_TRUE(next->Focused());
  memo->SetWantTabs(true);
  memo->SetWantReturns(false);
  memo->SetFocus();
  SendMessage(memo->Handle(), EM_SETSEL, 0, 0);
  testkit::KeyPress(VK_TAB);
  testkit::KeyPress(VK_RETURN);
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->Text(), "\tab\r\nc");
}

TEST_F(EditTest, MemoWrapsLongLinesIntoRowsThatKeysFollow) {
  form = ShownForm();
  auto* memo = Child<TMemo>(form, form, Rect(10, 10, 130, 130));
  const String text = "one two three four five six seven eight nine ten\r\n视频转换器把视频转换成手机能播放的格式\r\nend";
  memo->SetText(text);
  const HWND h = memo->Handle();
  EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT), 3);  // the text's lines, not rows
  memo->SetFocus();
  auto caret = [&] {
    DWORD a = 0;
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), 0);
    return int(a);
  };
  // End stops at the first row's end, after the blank where the line wraps; Down stays in line 0.
  SendMessage(h, EM_SETSEL, 0, 0);
  testkit::KeyPress(VK_END);
  const int firstRowEnd = caret();
  EXPECT_GT(firstRowEnd, 3);
  EXPECT_LT(firstRowEnd, 40);
  EXPECT_EQ(text[size_t(firstRowEnd)], ' ');  // before the blank the row ends with
  testkit::KeyPress(VK_HOME);
  EXPECT_EQ(caret(), 0);
  testkit::KeyPress(VK_DOWN);
  EXPECT_EQ(caret(), firstRowEnd + 1);
  EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, WPARAM(firstRowEnd)), 0);
  // Chinese wraps between ideographs: Down from the line's start stays inside its characters.
  SendMessage(h, EM_SETSEL, 50, 50);
  testkit::KeyPress(VK_DOWN);
  EXPECT_GT(caret(), 50);
  EXPECT_LT(caret(), 50 + 19);
  // Without word wrap each line is one row and End goes to the line's end.
  memo->SetWordWrap(false);
  SendMessage(h, EM_SETSEL, 0, 0);
  testkit::KeyPress(VK_END);
  EXPECT_EQ(caret(), 48);
  EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT), 3);
}

TEST_F(EditTest, MemoScrollBarsFollowRowsAndScrollWithoutMovingTheCaret) {
  form = ShownForm();
  auto* memo = Child<TMemo>(form, form, Rect(10, 10, 200, 120));
  memo->SetScrollBars(ssVertical);
  for (int i = 0; i < 30; ++i) memo->Lines()->Add("第 " + IntToStr(i) + " 行");
  const HWND h = memo->Handle();
  SendMessage(h, EM_SETSEL, 0, 0);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 30);  // 31 rows: the last line is empty
  EXPECT_GT(si.nPage, 3u);
  EXPECT_LT(si.nPage, 10u);
  const int page = int(si.nPage);
  SendMessage(h, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), page - 1);
  SendMessage(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 12);
  SendMessage(h, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 31 - page);
  GetScrollInfo(h, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 31 - page);
  SendMessage(h, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);  // one notch up: 3 rows
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 28 - page);
  DWORD a = 1;
  SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), 0);
  EXPECT_EQ(a, 0u);  // scrolling leaves the caret
  // Typing brings the caret's row back into view.
  memo->SetFocus();
  testkit::TypeText("x");
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 0);

  // Unwrapped with a horizontal bar: its range is the widest row.
  memo->SetWordWrap(false);
  memo->SetScrollBars(ssBoth);
  memo->Lines()->Add(String(80, 'w'));
  ASSERT_TRUE(GetScrollInfo(h, SB_HORZ, &si));
  EXPECT_GT(si.nMax, 400);
  SendMessage(h, WM_HSCROLL, SB_RIGHT, 0);
  GetScrollInfo(h, SB_HORZ, &si);
  EXPECT_EQ(si.nPos, si.nMax - int(si.nPage));
}

TEST_F(EditTest, MemoAddsLinesAtTheEndWithoutReadingOrSettingTheWholeText) {
  // A log memo takes a line at a time: adding one neither reads nor sets the text so far (which
  // the edit would decode and lay out again, more with every line), and what it shows is what
  // the same text set at once shows.
  form = ShownForm();
  auto* memo = Child<TMemo>(form, form, Rect(10, 10, 130, 130));
  memo->SetScrollBars(ssVertical);
  memo->SetText("开始");  // no final break: the first line added goes on a line of its own
  int wholeTextMessages = 0;
  memo->WindowProc = [&, inner = memo->WindowProc](TMessage& m) {
    if (m.Msg == WM_SETTEXT || m.Msg == WM_GETTEXT) ++wholeTextMessages;
    inner(m);
  };
  String expected = "开始\r\n";
  for (int i = 0; i < 300; ++i) {
    // Short lines, empty ones and long ones that wrap (between words and between ideographs).
    const String line = i % 7 == 0 ? String()
                        : i % 5 == 0 ? "#" + IntToStr(i) + ".5: 视频转换器把视频转换成手机能播放的格式 and some words"
                                     : "装入成功. " + IntToStr(i);
    EXPECT_EQ(memo->Lines()->Add(line), i + 1);
    expected += line + "\r\n";
  }
  EXPECT_EQ(wholeTextMessages, 0);
  memo->WindowProc = nullptr;
  EXPECT_EQ(memo->Text(), expected);
  EXPECT_EQ(memo->Lines()->Count(), 301);
  EXPECT_EQ(memo->Lines()->Strings(10), "装入成功. 9");
  EXPECT_EQ(memo->Lines()->Strings(8), "");
  EXPECT_FALSE(memo->Modified());  // the program's own lines
  const HWND h = memo->Handle();
  SCROLLINFO appended;
  appended.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &appended));

  auto* whole = Child<TMemo>(form, form, Rect(150, 10, 270, 130));
  whole->SetScrollBars(ssVertical);
  whole->SetText(expected);
  SendMessage(whole->Handle(), EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);
  SCROLLINFO set;
  set.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(whole->Handle(), SB_VERT, &set));
  EXPECT_GT(appended.nMax, 301);  // long lines wrapped
  EXPECT_EQ(appended.nMax, set.nMax);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), SendMessage(whole->Handle(), EM_GETFIRSTVISIBLELINE));
  EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT), 302);
  EXPECT_EQ(SendMessage(h, EM_LINEINDEX, 2), SendMessage(whole->Handle(), EM_LINEINDEX, 2));

  // Lines inserted before the end and deleted still edit the text in place.
  memo->Lines()->Insert(0, "首行");
  memo->Lines()->Delete(1);
  EXPECT_EQ(memo->Lines()->Strings(0), "首行");
  EXPECT_EQ(memo->Lines()->Count(), 301);
  memo->Lines()->Clear();
  EXPECT_EQ(memo->Lines()->Count(), 0);
  memo->Lines()->Add("a");
  EXPECT_EQ(memo->Text(), "a\r\n");
}

}  // namespace
