// The "ListBox" class: items, range and refusal rules, search, selection modes, owner draw
// records, columns, scrolling, and TCustomListBox over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/win/NonClient.h"

using namespace pl;
using namespace stdtest;

namespace {

class ListBoxTest : public StdControlTest {
 protected:
  // A raw list box (client 100×80 with 16-pixel rows: 5 visible) on a shown form.
  HWND Make(DWORD style, int rows = 0) {
    RegisterListBoxClass();
    form = ShownForm();
    const HWND h = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 80,
                                  form->Handle(), HMENU(7), nullptr);
    SendMessage(h, LB_SETITEMHEIGHT, 0, 16);
    for (int i = 0; i < rows; ++i) Add(h, "item " + std::to_string(i));
    return h;
  }
  static LRESULT Add(HWND h, const String& s) {
    return SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  static String TextOf(HWND h, int i) {
    char buffer[64] = {};
    SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  // WM_COMMAND notification codes reaching the form.
  std::vector<WORD>& WatchNotifications() {
    form->WindowProc = [this, inner = form->WindowProc](TMessage& m) {
      if (m.Msg == WM_COMMAND) codes.push_back(HIWORD(m.WParam));
      inner(m);
    };
    return codes;
  }
  void TearDown() override {
    if (form) form->WindowProc = nullptr;
    StdControlTest::TearDown();
  }
  TForm* form = nullptr;
  std::vector<WORD> codes;
};

TEST_F(ListBoxTest, SingleSelectionRangeAndRefusals) {
  const HWND h = Make(LBS_NOTIFY | WS_VSCROLL, 12);
  struct Case {
    const char* what;
    UINT msg;
    WPARAM w;
    LPARAM l;
    LRESULT result;
    int cursel;  // LB_GETCURSEL afterwards
  };
  const Case cases[] = {
      {"select 3", LB_SETCURSEL, 3, 0, 3, 3},
      {"past the end is refused", LB_SETCURSEL, 12, 0, LB_ERR, 3},
      {"-2 is refused", LB_SETCURSEL, static_cast<WPARAM>(-2), 0, LB_ERR, 3},
      {"-1 clears", LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR, -1},
      {"LB_SETSEL needs a multiple box", LB_SETSEL, 1, 2, LB_ERR, -1},
      {"select the last", LB_SETCURSEL, 11, 0, 11, 11},
      {"delete outside", LB_DELETESTRING, 12, 0, LB_ERR, 11},
      {"delete before the selection shifts it", LB_DELETESTRING, 0, 0, 11, 10},
      {"insert past the end is refused", LB_INSERTSTRING, 13, reinterpret_cast<LPARAM>("x"), LB_ERR, 10},
      {"insert at 0 shifts it back", LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("item 0"), 0, 11},
      {"height 0 is ignored", LB_SETITEMHEIGHT, 0, 0, LB_ERR, 11},
      {"negative height is ignored", LB_SETITEMHEIGHT, 0, -5, LB_ERR, 11},
      {"top index outside", LB_SETTOPINDEX, 12, 0, LB_ERR, 11},
      {"text of a missing item", LB_GETTEXTLEN, 12, 0, LB_ERR, 11},
      {"data of a missing item", LB_GETITEMDATA, static_cast<WPARAM>(-1), 0, LB_ERR, 11},
  };
  WatchNotifications();
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(h, c.msg, c.w, c.l), c.result) << c.what;
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL), c.cursel) << c.what;
  }
  EXPECT_EQ(SendMessage(h, LB_GETITEMHEIGHT), 16);
  EXPECT_TRUE(codes.empty()) << "program changes send no LBN_SELCHANGE";
  // Selecting an item scrolled it into view: the vertical range is 0..Count-1, page = rows.
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(h, SB_VERT, &si);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 11);
  EXPECT_EQ(si.nPage, 5u);
  EXPECT_EQ(si.nPos, SendMessage(h, LB_GETTOPINDEX));
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), 6);  // the deletion pulled the last page up
  // The top index stops where the last page is full.
  SendMessage(h, LB_SETTOPINDEX, 10);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), 7);
  SendMessage(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), 2);
  // The wheel scrolls three rows a notch.
  SendMessage(h, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), 5);
  // Rects and hit tests follow the top index.
  RECT r{};
  SendMessage(h, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.Top, 16);
  EXPECT_EQ(r.Bottom, 32);
  EXPECT_EQ(SendMessage(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(10, 40)), MAKELONG(7, 0));
}

TEST_F(ListBoxTest, FindMatchesAPrefixIgnoringAsciiCaseAndWraps) {
  const HWND h = Make(LBS_SORT);
  for (const char* s : {"beta", "Alpha", "视频", "alphabet", "Gamma"}) Add(h, s);
  EXPECT_EQ(TextOf(h, 0), "Alpha");  // sorted, ASCII case ignored
  EXPECT_EQ(TextOf(h, 1), "alphabet");
  EXPECT_EQ(TextOf(h, 4), "视频");
  struct Case {
    int start;
    const char* text;
    UINT msg;
    LRESULT found;
  };
  const Case cases[] = {
      {-1, "ALP", LB_FINDSTRING, 0},      {0, "alp", LB_FINDSTRING, 1},
      {1, "alp", LB_FINDSTRING, 0},       {-1, "视", LB_FINDSTRING, 4},
      {-1, "gamma", LB_FINDSTRINGEXACT, 3}, {-1, "gam", LB_FINDSTRINGEXACT, LB_ERR},
      {-1, "delta", LB_FINDSTRING, LB_ERR}, {99, "beta", LB_FINDSTRING, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(h, c.msg, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
              c.found)
        << c.text << " from " << c.start;
  EXPECT_EQ(SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("G")), 3);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL), 3);
}

TEST_F(ListBoxTest, ExtendedAndMultipleSelectionByMouseAndKeys) {
  const HWND h = Make(LBS_NOTIFY | LBS_EXTENDEDSEL, 8);
  WatchNotifications();
  POINT p{10, 8};
  ClientToScreen(h, &p);
  auto rowPoint = [&](int row) { return POINT{p.X, p.Y + row * 16}; };
  testkit::Click(rowPoint(1));
  testkit::KeyDown(VK_SHIFT);
  testkit::Click(rowPoint(3));
  testkit::KeyUp(VK_SHIFT);
  testkit::KeyDown(VK_CONTROL);
  testkit::Click(rowPoint(2));  // toggles one off
  testkit::KeyUp(VK_CONTROL);
  int items[8] = {};
  ASSERT_EQ(SendMessage(h, LB_GETSELCOUNT), 2);
  SendMessage(h, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items));
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[1], 3);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_SELCHANGE), 3);
  EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 1), LB_ERR);
  // Shift+Down extends from the anchor.
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyPress(VK_DOWN);
  testkit::KeyUp(VK_SHIFT);
  EXPECT_EQ(SendMessage(h, LB_GETCARETINDEX), 3);
  EXPECT_EQ(SendMessage(h, LB_GETSELCOUNT), 2);  // 2..3 from anchor 2
  // Range messages.
  SendMessage(h, LB_SELITEMRANGEEX, 7, 5);  // backwards: deselect
  SendMessage(h, LB_SELITEMRANGE, TRUE, MAKELONG(5, 6));
  EXPECT_GT(SendMessage(h, LB_GETSEL, 5), 0);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 7), 0);
  EXPECT_EQ(SendMessage(h, LB_GETSEL, 8), LB_ERR);

  // A multiple-selection box toggles on each click; keys move only the focus.
  const HWND m = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, 120, 0,
                                100, 80, form->Handle(), 0, nullptr);
  for (int i = 0; i < 4; ++i) Add(m, "m");
  POINT q{10, 8};
  ClientToScreen(m, &q);
  testkit::Click(q);
  testkit::Click(q);
  testkit::Click(POINT{q.X, q.Y + 16});
  testkit::KeyPress(VK_DOWN);
  EXPECT_EQ(SendMessage(m, LB_GETSELCOUNT), 1);
  EXPECT_EQ(SendMessage(m, LB_GETCARETINDEX), 2);
  testkit::KeyPress(VK_SPACE);
  EXPECT_EQ(SendMessage(m, LB_GETSELCOUNT), 2);
}

TEST_F(ListBoxTest, OwnerDrawSendsOneRecordPerVisibleRow) {
  struct Drawn {
    UINT type, id, item, action, state;
    HWND window;
    RECT rect;
    ULONG_PTR data;
  };
  std::vector<Drawn> drawn;
  std::vector<UINT> measured;
  RegisterListBoxClass();
  form = ShownForm();
  form->WindowProc = [&, inner = form->WindowProc](TMessage& m) {
    if (m.Msg == WM_DRAWITEM) {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
      drawn.push_back({d->CtlType, d->CtlID, d->itemID, d->itemAction, d->itemState, d->hwndItem,
                       d->rcItem, d->itemData});
      m.Result = TRUE;
      return;
    }
    if (m.Msg == WM_MEASUREITEM) {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      measured.push_back(mi->itemID);
      mi->itemHeight = 10 + 5 * mi->itemID;  // variable: 10, 15, 20 …
      return;
    }
    inner(m);
  };
  // Fixed: one measure at creation, then rows of that height.
  const HWND f = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                0, 0, 100, 50, form->Handle(), HMENU(9), nullptr);
  EXPECT_EQ(measured, std::vector<UINT>{0});
  EXPECT_EQ(SendMessage(f, LB_GETITEMHEIGHT), 10);
  for (int i = 0; i < 8; ++i) Add(f, "row");
  SendMessage(f, LB_SETITEMDATA, 1, 0x1234);
  SendMessage(f, LB_SETCURSEL, 1);
  SetFocus(f);
  drawn.clear();
  UpdateWindow(f);
  ASSERT_EQ(drawn.size(), 5u);  // 50 / 10 rows
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].type, ODT_LISTBOX);
    EXPECT_EQ(drawn[i].id, 9u);
    EXPECT_EQ(drawn[i].item, i);
    EXPECT_EQ(drawn[i].action, ODA_DRAWENTIRE);
    EXPECT_EQ(drawn[i].window, f);
    EXPECT_EQ(drawn[i].rect, RECT(0, 10 * static_cast<int>(i), 100, 10 * static_cast<int>(i) + 10));
  }
  EXPECT_EQ(drawn[1].state, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(drawn[1].data, 0x1234u);
  EXPECT_EQ(drawn[0].state, 0u);

  // Variable: measured per item as added; rects stack the heights.
  measured.clear();
  const HWND v = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                                120, 0, 100, 50, form->Handle(), 0, nullptr);
  for (int i = 0; i < 5; ++i) Add(v, "v");
  EXPECT_EQ(measured, (std::vector<UINT>{0, 1, 2, 3, 4}));
  RECT r{};
  SendMessage(v, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.Top, 25);
  EXPECT_EQ(r.Bottom, 45);
  EXPECT_EQ(SendMessage(v, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 30)), MAKELONG(2, 0));
  drawn.clear();
  UpdateWindow(v);
  EXPECT_EQ(drawn.size(), 4u);  // 10 + 15 + 20, and the fourth shows in part
  SendMessage(v, LB_SETITEMHEIGHT, 0, 30);
  EXPECT_EQ(SendMessage(v, LB_GETITEMHEIGHT, 0), 30);
  EXPECT_EQ(SendMessage(v, LB_GETITEMHEIGHT, 1), 15);
  // Heights 30, 15, 20, 25, 30 in 50 pixels: a selection scrolls down to the first top index
  // from which the item shows whole, and never past the last full page.
  SendMessage(v, LB_SETCURSEL, 3, 0);
  EXPECT_EQ(SendMessage(v, LB_GETTOPINDEX), 2);  // 20 + 25
  SendMessage(v, LB_SETCURSEL, 4, 0);
  EXPECT_EQ(SendMessage(v, LB_GETTOPINDEX), 4);  // 25 + 30 would not fit
}

TEST_F(ListBoxTest, NoDataKeepsACountAndTheSelectionOnly) {
  std::vector<UINT> drawn;
  RegisterListBoxClass();
  form = ShownForm();
  form->WindowProc = [&, inner = form->WindowProc](TMessage& m) {
    if (m.Msg == WM_DRAWITEM) {
      drawn.push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam)->itemID);
      m.Result = TRUE;
      return;
    }
    if (m.Msg == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam)->itemHeight = 10;
      return;
    }
    inner(m);
  };
  const HWND h = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NODATA,
                                0, 0, 100, 50, form->Handle(), HMENU(9), nullptr);
  EXPECT_EQ(SendMessage(h, LB_SETCOUNT, 200000), 0);
  EXPECT_EQ(SendMessage(h, LB_GETCOUNT), 200000);
  for (UINT msg : {LB_GETTEXTLEN, LB_GETITEMDATA, LB_FINDSTRING}) EXPECT_EQ(SendMessage(h, msg, 5, 0), LB_ERR) << msg;
  EXPECT_EQ(SendMessage(h, LB_SETCURSEL, 150000), 150000);
  EXPECT_GE(SendMessage(h, LB_GETTOPINDEX), 150000 - 4);
  drawn.clear();
  UpdateWindow(h);
  EXPECT_EQ(drawn.size(), 5u);
  EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), 150000u) != drawn.end());
  // Shrinking drops the selection beyond the count; too many is refused.
  EXPECT_EQ(SendMessage(h, LB_SETCOUNT, 10), 0);
  EXPECT_EQ(SendMessage(h, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), 5);
  EXPECT_EQ(SendMessage(h, LB_SETCOUNT, 2000000), LB_ERRSPACE);
  EXPECT_EQ(SendMessage(h, LB_GETCOUNT), 10);
  // Only a no-data box takes a count.
  const HWND plain = Make(0, 3);
  EXPECT_EQ(SendMessage(plain, LB_SETCOUNT, 10), LB_ERR);
  EXPECT_EQ(SendMessage(plain, LB_GETCOUNT), 3);
}

TEST_F(ListBoxTest, MultiColumnLaysItemsDownThenAcross) {
  const HWND h = Make(LBS_MULTICOLUMN | WS_HSCROLL, 0);
  SendMessage(h, LB_SETCOLUMNWIDTH, 40, 0);
  for (int i = 0; i < 12; ++i) Add(h, "c" + std::to_string(i));
  RECT client{};
  GetClientRect(h, &client);  // the horizontal bar took its room
  const int rows = client.Bottom / 16;
  ASSERT_GE(rows, 2);
  RECT r{};
  SendMessage(h, LB_GETITEMRECT, static_cast<WPARAM>(rows + 1), reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, RECT(40, 16, 80, 32));
  EXPECT_EQ(SendMessage(h, LB_ITEMFROMPOINT, 0, MAKELPARAM(45, 20)), MAKELONG(rows + 1, 0));
  // Scrolling goes by whole columns.
  SendMessage(h, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(SendMessage(h, LB_GETTOPINDEX), rows);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(h, SB_HORZ, &si);
  EXPECT_EQ(si.nMax, (12 + rows - 1) / rows - 1);
  EXPECT_EQ(si.nPos, 1);
}

TEST_F(ListBoxTest, FrameworkListBoxKeepsItemsAcrossTheWindowAndRaisesEvents) {
  form = ShownForm();
  auto* box = TComponent::Create<TListBox>(form);
  box->SetSorted(true);
  box->Items()->Add("乙");
  box->Items()->Add("B");
  box->Items()->Add("a");
  box->SetItemIndex(1);
  box->SetBounds(10, 10, 120, 100);
  box->SetParent(form);  // the window takes the lines made before it
  EXPECT_EQ(box->Items()->Text(), "a\r\nB\r\n乙\r\n");
  EXPECT_EQ(box->ItemIndex(), 1);
  box->SetItemIndex(7);  // outside: unchanged
  EXPECT_EQ(box->ItemIndex(), 1);
  int clicks = 0, doubles = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  box->OnDblClick = [&](TObject*) { ++doubles; };
  const TRect r = box->ItemRect(2);
  const TPoint p = box->ClientToScreen(TPoint{r.Left + 5, r.Top + 3});
  testkit::Click(POINT{p.X, p.Y});
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  Advance(1000);
  testkit::DoubleClick(POINT{p.X, p.Y});
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(box->ItemAtPos(TPoint{5, r.Top + 3}, true), 2);
  EXPECT_EQ(box->ItemAtPos(TPoint{5, 90}, true), -1);
  EXPECT_EQ(box->ItemAtPos(TPoint{5, 90}, false), 3);
  // Type-ahead selects the next item starting with the character.
  box->SetFocus();
  testkit::KeyPress('A');
  EXPECT_EQ(box->ItemIndex(), 0);
  // Owner draw through OnDrawItem, with the selected state.
  std::vector<std::pair<int, bool>> drawn;
  box->OnDrawItem = [&](TWinControl*, int Index, TRect, TOwnerDrawState State) {
    drawn.emplace_back(Index, State.Contains(odSelected));
  };
  box->SetStyle(lbOwnerDrawFixed);
  box->SetItemHeight(20);
  box->Invalidate();
  box->Update();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], std::make_pair(0, true));
  EXPECT_EQ(drawn[2], std::make_pair(2, false));
  EXPECT_EQ(box->ItemHeight(), 20);
  // Multi-select after the fact.
  box->SetMultiSelect(true);
  box->SetSelected(0, true);
  box->SetSelected(2, true);
  EXPECT_EQ(box->SelCount(), 2);
  EXPECT_THROW(box->Selected(5), EListError);
}

}  // namespace
