// TReportListView input: clipboard copy, cut and paste (LF and CR LF), row dragging, in-place
// editing of a sub-item (committed and cancelled, and refused), owner-drawn check boxes, link
// clicks, the filter bar and highlighting.
#include <gtest/gtest.h>

#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/controls/Forms.h"
#include "platform/win/Clipboard.h"

using namespace pl;
using namespace pl::listview;
using namespace stdtest;

namespace {

using TRows = std::vector<std::vector<String>>;

class ReportListInputTest : public StdControlTest {
 protected:
  TReportListView* Make(int cols, const TRows& rows) {
    if (!form) form = ShownForm();
    auto* lv = Child<TReportListView>(form, form, TRect{0, 0, 300, 200});
    lv->SetViewStyle(vsReport);
    lv->SetOwnerDraw(true);
    for (int c = 0; c < cols; ++c) lv->Columns()->Add()->SetWidth(80);
    for (const auto& row : rows) {
      TListItem* item = lv->Items()->Add();
      item->SetCaption(row[0]);
      for (std::size_t k = 1; k < row.size(); ++k) item->SubItems()->Add(row[k]);
    }
    ProcessMessages();
    return lv;
  }
  static TRows Cells(TReportListView* lv) {
    TRows out;
    for (int r = 0; r < lv->Items()->Count(); ++r) {
      out.emplace_back();
      for (int c = 0; c < lv->Columns()->Count(); ++c) out.back().push_back(lv->GetTextAtColRow(c, r));
    }
    return out;
  }
  // The client point in the middle of cell (c, r).
  static POINT CellPoint(TReportListView* lv, int c, int r) {
    const TRect rc = lv->GetItemRect(r, c);
    return {(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
  static void Mouse(TReportListView* lv, UINT msg, POINT p) {
    SendMessage(lv->Handle(), msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  }
  TForm* form = nullptr;
};

TEST_F(ReportListInputTest, CopiedRowsPasteIntoAnEmptyListWithEitherLineEnd) {
  TReportListView* lv = Make(2, {{"a", "b"}, {"c", "d"}});
  lv->CopyToClipBoard();
  EXPECT_EQ(Clipboard()->AsText(), "a\tb\r\nc\td\r\n");
  for (const char* text : {"a\tb\r\nc\td\r\n", "a\tb\nc\td\n", "a\tb\nc\td"}) {
    SCOPED_TRACE(text);
    Clipboard()->SetAsText(text);
    TReportListView* empty = Make(1, {});
    empty->PasteFromClipboard();
    EXPECT_EQ(empty->Columns()->Count(), 2);
    EXPECT_EQ(Cells(empty), (TRows{{"a", "b"}, {"c", "d"}}));
    EXPECT_TRUE(empty->Items()->Item(1)->Selected());
    EXPECT_TRUE(empty->Items()->Item(1)->Focused());
  }
  lv->Items()->Item(1)->SetSelected(true);
  lv->CutSelectionToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "c\td\r\n");
  EXPECT_EQ(Cells(lv), (TRows{{"a", "b"}}));
}

TEST_F(ReportListInputTest, ClipboardKeysAndTheCurrentCell) {
  TReportListView* lv = Make(2, {{"a", "b"}, {"c", "d"}});
  lv->SetClipboardEnable(true);
  lv->SetSubItemSelect(true);
  lv->SelectItem(1);
  lv->SetColumnIndex(1);
  lv->CopySelectionToClipboard();
  EXPECT_EQ(Clipboard()->AsText(), "d");
  Clipboard()->SetAsText("new");
  lv->PasteFromClipboard();
  EXPECT_EQ(lv->GetTextAtColRow(1, 1), "new");
  SendMessage(lv->Handle(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(lv->ColumnIndex(), 0);
  SendMessage(lv->Handle(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(lv->ColumnIndex(), 0);
}

TEST_F(ReportListInputTest, DraggedRowMovesWhereItIsReleased) {
  TReportListView* lv = Make(1, {{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  lv->SetReArrangeItems(true);
  std::vector<std::pair<int, int>> moves;
  lv->OnRearrange = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
  Mouse(lv, WM_LBUTTONDOWN, CellPoint(lv, 0, 2));
  EXPECT_EQ(lv->DraggedRow(), 2);
  Mouse(lv, WM_LBUTTONUP, CellPoint(lv, 0, 5));
  EXPECT_EQ(Cells(lv), (TRows{{"0"}, {"1"}, {"3"}, {"4"}, {"5"}, {"2"}}));
  Mouse(lv, WM_LBUTTONDOWN, CellPoint(lv, 0, 0));
  Mouse(lv, WM_LBUTTONUP, POINT{40, 190});  // below every row: to the end
  EXPECT_EQ(Cells(lv), (TRows{{"1"}, {"3"}, {"4"}, {"5"}, {"2"}, {"0"}}));
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 5}, {0, -1}}));
  EXPECT_EQ(lv->DraggedRow(), -1);
}

TEST_F(ReportListInputTest, SubItemIsEditedInPlaceCommittedCancelledOrRefused) {
  TReportListView* lv = Make(3, {{"cap", "one", "two"}});
  lv->SetSubItemEdit(true);
  std::vector<String> edited;
  lv->OnEdited = [&](TObject*, int, String& s) { edited.push_back(s); };
  lv->StartEdit(lv->Items()->Item(0), 2);
  HWND e = HWND(SendMessage(lv->Handle(), LVM_GETEDITCONTROL));
  ASSERT_TRUE(e);
  EXPECT_TRUE(lv->Editing());
  EXPECT_EQ(GetWindowText(e), "two");
  RECT er{};
  GetWindowRect(e, &er);
  POINT at{er.Left, er.Top};
  ScreenToClient(lv->Handle(), &at);
  EXPECT_EQ(at.X, lv->GetItemRect(0, 2).Left);
  lv->SetEditText("二");
  SendMessage(e, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(lv->Editing());
  EXPECT_EQ(Cells(lv), (TRows{{"cap", "one", "二"}}));
  EXPECT_EQ(edited, (std::vector<String>{"二"}));

  lv->StartEdit(lv->Items()->Item(0), 1);
  e = HWND(SendMessage(lv->Handle(), LVM_GETEDITCONTROL));
  SetWindowText(e, "lost");
  SendMessage(lv->Handle(), LVM_CANCELEDITLABEL, 0, 0);
  EXPECT_FALSE(lv->Editing());
  EXPECT_EQ(Cells(lv), (TRows{{"cap", "one", "二"}}));

  lv->OnCanEditCell = [](TObject*, int, int, bool& allow) { allow = false; };
  lv->StartEdit(lv->Items()->Item(0), 1);
  EXPECT_FALSE(HWND(SendMessage(lv->Handle(), LVM_GETEDITCONTROL)));
  EXPECT_FALSE(lv->Editing());
}

TEST_F(ReportListInputTest, OwnerDrawnCheckBoxToggleAndLinkClick) {
  TReportListView* lv = Make(2, {{"a", "http://x.org/p"}, {"b", "c"}});
  lv->SetCheckboxes(true);
  std::vector<std::pair<int, bool>> clicks;
  lv->OnCheckboxClick = [&](TObject*, int i, bool on) { clicks.emplace_back(i, on); };
  const int y = CellPoint(lv, 0, 1).Y;
  Mouse(lv, WM_LBUTTONDOWN, POINT{14, y});
  Mouse(lv, WM_LBUTTONUP, POINT{14, y});
  EXPECT_TRUE(lv->Items()->Item(1)->Checked());
  EXPECT_FALSE(lv->Items()->Item(1)->Selected());
  EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{1, true}}));

  lv->SetURLShow(true);
  std::vector<String> urls;
  lv->OnURLClick = [&](TObject*, int, const String& url, bool& handled) { urls.push_back(url), handled = true; };
  Mouse(lv, WM_LBUTTONDOWN, CellPoint(lv, 1, 0));
  Mouse(lv, WM_LBUTTONUP, CellPoint(lv, 1, 0));
  EXPECT_EQ(urls, (std::vector<String>{"http://x.org/p"}));
}

TEST_F(ReportListInputTest, FilterBarAndHighlighting) {
  TReportListView* lv = Make(2, {{"Apple pie", "apple"}, {"pear", "x"}});
  lv->SetFilterBar(true);
  EXPECT_TRUE(GetWindowLongPtr(lv->HeaderHandle(), GWL_STYLE) & HDS_FILTERBAR);
  lv->SetFilterTimeOut(700);
  EXPECT_EQ(lv->FilterTimeOut(), 700);
  lv->SetFilter(1, HDFT_ISSTRING, 0, "abc");
  EXPECT_EQ(lv->GetFilter(1, HDFT_ISSTRING), "abc");
  lv->SetFilter(0, HDFT_ISNUMBER, 42, "");
  EXPECT_EQ(lv->GetFilter(0, HDFT_ISNUMBER), "42");

  lv->HilightInList("apple", false);
  EXPECT_EQ(Cells(lv), (TRows{{"<hi>Apple</hi> pie", "<hi>apple</hi>"}, {"pear", "x"}}));
  lv->UnHilightInList();
  lv->MarkInItem(0, "apple", true);
  lv->MarkInItem(9, "apple", true);
  EXPECT_EQ(Cells(lv), (TRows{{"Apple pie", "<e>apple</e>"}, {"pear", "x"}}));
}

TEST_F(ReportListInputTest, HintsShowCellTextsAndAnchorTargets) {
  TReportListView* lv = Make(2, {{"plain", "<a href=\"http://x.org/t\">linklinklink</a> tail"}, {"", "<b>bold</b>"}});
  lv->SetAutoHint(true);
  auto hint = [&](int c, int r, int dx) {
    const TRect rc = lv->GetItemRect(r, c);
    THintInfo info;
    info.CursorPos = TPoint{rc.Left + dx, (rc.Top + rc.Bottom) / 2};
    info.HintStr = "unchanged";
    SendMessage(lv->Handle(), CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    return info.HintStr;
  };
  EXPECT_EQ(hint(0, 0, 10), "plain");
  EXPECT_EQ(hint(1, 0, 8), "http://x.org/t");
  EXPECT_EQ(hint(1, 1, 8), "bold");
  EXPECT_EQ(hint(0, 1, 10), "");
  std::vector<String> urls;
  lv->OnURLClick = [&](TObject*, int, const String& url, bool& handled) { urls.push_back(url), handled = true; };
  const TRect rc = lv->GetItemRect(0, 1);
  Mouse(lv, WM_LBUTTONDOWN, POINT{rc.Left + 8, (rc.Top + rc.Bottom) / 2});
  Mouse(lv, WM_LBUTTONUP, POINT{rc.Left + 8, (rc.Top + rc.Bottom) / 2});
  EXPECT_EQ(urls, (std::vector<String>{"http://x.org/t"}));
  lv->SetHTMLHint(true);
  EXPECT_EQ(hint(1, 1, 8), "<b>bold</b>");
}

TEST_F(ReportListInputTest, AnchorsRaiseEnterAndExitAndLinksShowTheHand) {
  TReportListView* lv = Make(2, {{"plain", "<a href=\"a1\">first</a> <a href=\"a2\">second</a> tail"},
                                 {"http://x.org", "x"}});
  lv->Columns()->Items(1)->SetWidth(200);
  lv->SetCursor(crCross);
  std::vector<String> events;
  lv->OnAnchorEnter = [&](TObject*, const String& a) { events.push_back("enter " + a); };
  lv->OnAnchorExit = [&](TObject*, const String& a) { events.push_back("exit " + a); };
  TBitmap scratch;
  scratch.Canvas()->Font()->Assign(lv->Font());
  const TRect cell = lv->GetItemRect(0, 1);
  const int y = (cell.Top + cell.Bottom) / 2, left = cell.Left + 2;
  const int second = left + scratch.Canvas()->TextWidth("first ") + 4;
  auto move = [&](int x, int yy) { SendMessage(lv->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, yy)); };
  move(CellPoint(lv, 0, 0).X, y);  // plain text: no anchor was entered, so none is left
  EXPECT_TRUE(events.empty());
  move(left + 6, y);
  EXPECT_EQ(lv->Cursor(), 8019);
  move(left + 10, y);  // still the same anchor
  move(second, y);     // straight onto the next one
  move(cell.Left + 190, y);
  EXPECT_EQ(events, (std::vector<String>{"enter a1", "exit a1", "enter a2", "exit a2"}));
  EXPECT_EQ(lv->Cursor(), crCross);
  // A link cell shows the hand only with URLShow.
  const POINT link = CellPoint(lv, 0, 1);
  move(link.X, link.Y);
  EXPECT_EQ(lv->Cursor(), crCross);
  lv->SetURLShow(true);
  move(link.X, link.Y);
  EXPECT_EQ(lv->Cursor(), 8019);
  move(CellPoint(lv, 1, 1).X, link.Y);
  EXPECT_EQ(lv->Cursor(), crCross);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(ReportListInputTest, ScrollHintShowsTheTopRowWhileTheThumbIsDragged) {
  TRows rows;
  for (int i = 0; i < 60; ++i) rows.push_back({"row " + IntToStr(i)});
  TReportListView* lv = Make(1, rows);
  auto hintWindow = [&]() -> THintWindow* {
    for (int i = 0; i < lv->ComponentCount(); ++i)
      if (auto* h = dynamic_cast<THintWindow*>(lv->Components(i))) return h;
    return nullptr;
  };
  SendMessage(lv->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12), 0);
  EXPECT_EQ(hintWindow(), nullptr);  // ScrollHint is off
  lv->SetScrollHint(true);
  SendMessage(lv->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
  ASSERT_NE(hintWindow(), nullptr);
  ASSERT_TRUE(hintWindow()->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(hintWindow()->Handle()));
  EXPECT_EQ(hintWindow()->Caption(), lv->TopItem()->Caption());
  EXPECT_NE(lv->TopItem()->Index(), 0);
  EXPECT_LE(hintWindow()->Width(), 100 + 8);
  SendMessage(lv->Handle(), WM_VSCROLL, SB_ENDSCROLL, 0);
  EXPECT_FALSE(hintWindow()->HandleAllocated());
}

}  // namespace
