#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/stdctrls/ListView.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/NonClient.h"

using namespace pl;

namespace {

// A top-level parent whose procedure hands every message to the running test first.
std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> gParentHook;

LRESULT ParentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (gParentHook && gParentHook(h, msg, wp, lp, r)) return r;
  return DefWindowProc(h, msg, wp, lp);
}

struct TChange {
  int Item;
  UINT Old, New;
  bool operator==(const TChange&) const = default;
};

class ListViewTest : public testkit::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    InitCommonControls();
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = MakeWndProc(ParentProc);
      wc.lpszClassName = "LvTestParent";
      RegisterClass(wc);
      registered = true;
    }
    gParentHook = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) { return OnParent(msg, wp, lp, r); };
    parent = CreateWindowEx(0, "LvTestParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0, nullptr);
  }
  void TearDown() override {
    gParentHook = nullptr;
    WindowTest::TearDown();
  }

  virtual bool OnParent(UINT msg, WPARAM, LPARAM lp, LRESULT& r) {
    if (msg == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      codes.push_back(hdr->code);
      if (hdr->code == LVN_ITEMCHANGED) {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(lp);
        changes.push_back({nm->iItem, nm->uOldState, nm->uNewState});
      } else if (hdr->code == LVN_GETDISPINFO) {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
        ++dispInfoCalls;
        if (di->item.mask & LVIF_TEXT)
          di->item.pszText = "r" + std::to_string(di->item.iItem) + "c" + std::to_string(di->item.iSubItem);
      } else if (hdr->code == LVN_ODCACHEHINT) {
        auto* hint = reinterpret_cast<NMLVCACHEHINT*>(lp);
        hints.push_back({hint->iFrom, hint->iTo});
      } else if (hdr->code == HDN_BEGINTRACK) {
        r = vetoTrack ? 1 : 0;
        return true;
      } else if (hdr->code == HDN_ENDTRACK) {
        endTrackWidth = reinterpret_cast<NMHEADER*>(lp)->pitem->cxy;
      }
      return true;
    }
    if (msg == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mis->CtlType == ODT_LISTVIEW && measuredHeight) mis->itemHeight = measuredHeight;
      return true;
    }
    if (msg == WM_DRAWITEM) {
      draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
      return true;
    }
    return false;
  }

  HWND MakeList(DWORD style, int items = 5, DWORD exStyle = 0) {
    HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 300, 200,
                             parent, 7, nullptr);
    if (exStyle) SendMessage(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(exStyle));
    const char* names[] = {"名称", "大小", "时长"};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMN col;
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.pszText = names[c];
      col.cx = 80;
      SendMessage(lv, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    if (!(style & LVS_OWNERDATA))
      for (int i = 0; i < items; ++i) {
        LVITEM it;
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = i;
        it.pszText = "item " + std::to_string(i);
        it.lParam = 100 + i;
        SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
        it.mask = LVIF_TEXT;
        it.iSubItem = 1;
        it.pszText = std::to_string(i * 10) + " KB";
        SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
      }
    codes.clear();
    changes.clear();
    return lv;
  }

  static POINT Screen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  static RECT ItemRect(HWND lv, int i, int code = LVIR_BOUNDS) {
    RECT r{};
    r.Left = code;
    SendMessage(lv, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  void ClickRow(HWND lv, int i, int x = 40) {
    RECT r = ItemRect(lv, i);
    testkit::Click(Screen(lv, x, (r.Top + r.Bottom) / 2));
  }

  HWND parent;
  std::vector<int> codes;
  std::vector<TChange> changes;
  std::vector<DRAWITEMSTRUCT> draws;
  std::vector<std::pair<int, int>> hints;
  int dispInfoCalls = 0;
  bool vetoTrack = false;
  int endTrackWidth = -1;
  UINT measuredHeight = 0;
};

constexpr UINT kSelFocus = LVIS_SELECTED | LVIS_FOCUSED;

TEST_F(ListViewTest, SelectionMoveReportsTheLosingRowBeforeTheGainingRow) {
  HWND lv = MakeList(LVS_SHOWSELALWAYS);
  ClickRow(lv, 1);
  EXPECT_EQ(changes, (std::vector<TChange>{{1, 0, kSelFocus}}));
  changes.clear();
  ClickRow(lv, 3);
  // Row 1 loses its selection, then its focus, before row 3 gains both.
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), (TChange{3, 0, kSelFocus}));
  for (size_t k = 0; k + 1 < changes.size(); ++k) EXPECT_EQ(changes[k].Item, 1);
  EXPECT_EQ(changes.front().Old, kSelFocus);
  EXPECT_EQ(SendMessage(lv, LVM_GETSELECTEDCOUNT), 1);
  EXPECT_EQ(SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 3);

  // The keyboard moves the same way.
  changes.clear();
  testkit::KeyPress(VK_DOWN);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes.front().Item, 3);
  EXPECT_EQ(changes.back(), (TChange{4, 0, kSelFocus}));

  // Single selection through LVM_SETITEMSTATE: the old row loses first as well.
  HWND single = MakeList(LVS_SINGLESEL);
  LVITEM st;
  st.state = st.stateMask = LVIS_SELECTED;
  SendMessage(single, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&st));
  changes.clear();
  SendMessage(single, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st));
  EXPECT_EQ(changes, (std::vector<TChange>{{0, LVIS_SELECTED, 0}, {2, 0, LVIS_SELECTED}}));
}

TEST_F(ListViewTest, ItemChangingVetoKeepsTheState) {
  HWND lv = MakeList(0);
  auto base = gParentHook;
  gParentHook = [&](HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == LVN_ITEMCHANGING) {
      r = 1;
      return true;
    }
    return base(h, msg, wp, lp, r);
  };
  LVITEM st;
  st.state = st.stateMask = LVIS_SELECTED;
  EXPECT_FALSE(SendMessage(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&st)));
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMSTATE, 1, LVIS_SELECTED), 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ListViewTest, OwnerDrawFixedSendsOneRecordPerVisibleRow) {
  measuredHeight = 30;
  HWND lv = MakeList(LVS_OWNERDRAWFIXED, 20);
  SetFocus(lv);
  LVITEM st;
  st.state = st.stateMask = kSelFocus;
  SendMessage(lv, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st));
  draws.clear();
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  int perPage = static_cast<int>(SendMessage(lv, LVM_GETCOUNTPERPAGE));
  RECT header{};
  GetClientRect(HWND(SendMessage(lv, LVM_GETHEADER)), &header);
  RECT client{};
  GetClientRect(lv, &client);
  EXPECT_EQ(perPage, (client.Bottom - header.Bottom) / 30);
  // The visible rows, a partly visible last one included, each once and in order.
  ASSERT_EQ(static_cast<int>(draws.size()), (client.Bottom - header.Bottom + 29) / 30);
  for (size_t k = 0; k < draws.size(); ++k) {
    const DRAWITEMSTRUCT& d = draws[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(d.CtlType, ODT_LISTVIEW);
    EXPECT_EQ(d.CtlID, 7u);
    EXPECT_EQ(d.itemID, k);
    EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(d.hwndItem, lv);
    EXPECT_EQ(d.itemData, 100 + k);
    EXPECT_EQ(d.rcItem.Top, header.Bottom + 30 * static_cast<int>(k));
    EXPECT_EQ(d.rcItem.Height(), 30);
    EXPECT_EQ(d.rcItem.Width(), 240);
    EXPECT_EQ(d.itemState, k == 2 ? ODS_SELECTED | ODS_FOCUS : 0u);
  }
}

TEST_F(ListViewTest, SubItemHitTestFollowsColumnOrderAndScrolling) {
  HWND lv = MakeList(0, 30);
  int order[] = {2, 0, 1};  // shown: col 2 at 0..80, col 0 at 80..160, col 1 at 160..240
  ASSERT_TRUE(SendMessage(lv, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
  RECT r1 = ItemRect(lv, 1);
  int y1 = (r1.Top + r1.Bottom) / 2;
  struct Case {
    int x, y, item, sub;
    UINT flags;
  } cases[] = {
      {10, y1, 1, 2, LVHT_ONITEMLABEL},
      {90, y1, 1, 0, LVHT_ONITEMLABEL},
      {239, y1, 1, 1, LVHT_ONITEMLABEL},
      {260, y1, 1, 0, LVHT_NOWHERE},     // right of the last column
      {10, 5, -1, 0, LVHT_ABOVE},        // on the header
      {10, 500, -1, 0, LVHT_BELOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    LVHITTESTINFO hi;
    hi.pt = {c.x, c.y};
    LRESULT r = SendMessage(lv, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(hi.iItem, c.item);
    EXPECT_EQ(hi.iSubItem, c.sub);
    EXPECT_EQ(hi.flags, c.flags);
    EXPECT_EQ(r, (c.flags & LVHT_ONITEM) ? c.item : -1);
  }
  // Rows past the end are nowhere; after scrolling the same point names a later row.
  HWND small = MakeList(0, 2);
  LVHITTESTINFO hi;
  hi.pt = {10, ItemRect(small, 1).Bottom + 5};
  EXPECT_EQ(SendMessage(small, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hi)), -1);
  EXPECT_EQ(hi.flags, LVHT_NOWHERE);
  int rowH = r1.Height();
  SendMessage(lv, LVM_SETCOLUMNWIDTH, 1, 200);  // wider than the client: col 1 at 160..360
  SendMessage(lv, LVM_SCROLL, 40, rowH * 5);
  EXPECT_EQ(SendMessage(lv, LVM_GETTOPINDEX), 5);
  hi = LVHITTESTINFO{};
  hi.pt = {90 - 40, y1};
  SendMessage(lv, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(hi.iItem, 6);
  EXPECT_EQ(hi.iSubItem, 0);
  // The sub-item rectangle agrees with the hit test.
  RECT sr{};
  sr.Top = 1;
  sr.Left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessage(lv, LVM_GETSUBITEMRECT, 6, reinterpret_cast<LPARAM>(&sr)));
  EXPECT_EQ(sr.Left, 160 - 40);
  EXPECT_EQ(sr.Right, 360 - 40);
  EXPECT_EQ(sr.Top, ItemRect(lv, 6).Top);
  sr.Top = 9;
  EXPECT_FALSE(SendMessage(lv, LVM_GETSUBITEMRECT, 6, reinterpret_cast<LPARAM>(&sr)));
}

int CompareAscending(LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : a > b ? 1 : 0; }
int CompareDescending(LPARAM a, LPARAM b, LPARAM) { return CompareAscending(b, a, 0); }
int CompareAlwaysLess(LPARAM, LPARAM, LPARAM) { return -1; }
int CompareAlwaysGreater(LPARAM, LPARAM, LPARAM) { return 1; }
int CompareFlipping(LPARAM a, LPARAM b, LPARAM param) {
  auto* n = reinterpret_cast<int*>(param);
  return ((*n)++ % 3 == 0) ? CompareAscending(a, b, 0) : ((a ^ b) & 1 ? 1 : -1);
}

TEST_F(ListViewTest, SortItemsSurvivesAnInconsistentComparer) {
  HWND lv = MakeList(0, 37);
  LVITEM st;
  st.state = st.stateMask = LVIS_SELECTED;
  SendMessage(lv, LVM_SETITEMSTATE, 5, reinterpret_cast<LPARAM>(&st));  // lParam 105
  auto params = [&] {
    std::vector<LPARAM> out;
    for (int i = 0; i < SendMessage(lv, LVM_GETITEMCOUNT); ++i) {
      LVITEM it;
      it.mask = LVIF_PARAM;
      it.iItem = i;
      SendMessage(lv, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
      out.push_back(it.lParam);
    }
    return out;
  };
  std::vector<LPARAM> expected = params();
  ASSERT_TRUE(SendMessage(lv, LVM_SORTITEMS, 0, CompareFuncToLParam(CompareDescending)));
  std::vector<LPARAM> got = params();
  EXPECT_TRUE(std::is_sorted(got.rbegin(), got.rend()));
  // The selection travels with its item.
  EXPECT_EQ(SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 36 - 5);

  int counter = 0;
  struct {
    PFNLVCOMPARE f;
    WPARAM param;
  } comparers[] = {{CompareAlwaysLess, 0}, {CompareAlwaysGreater, 0},
                   {CompareFlipping, reinterpret_cast<WPARAM>(&counter)}};
  for (auto& c : comparers) {
    ASSERT_TRUE(SendMessage(lv, LVM_SORTITEMS, c.param, CompareFuncToLParam(c.f)));
    got = params();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);  // every item once, none lost or doubled
    EXPECT_EQ(SendMessage(lv, LVM_GETSELECTEDCOUNT), 1);
  }
  ASSERT_TRUE(SendMessage(lv, LVM_SORTITEMS, 0, CompareFuncToLParam(CompareAscending)));
  EXPECT_EQ(params(), expected);
  EXPECT_FALSE(SendMessage(lv, LVM_SORTITEMS, 0, 0));
}

TEST_F(ListViewTest, HeaderBeginTrackVeto) {
  HWND lv = MakeList(0);
  HWND header = HWND(SendMessage(lv, LVM_GETHEADER));
  ASSERT_TRUE(header);
  RECT hr{};
  GetClientRect(header, &hr);
  int y = hr.Bottom / 2;
  auto drag = [&] {
    testkit::MouseDown(Screen(header, 80, y));
    testkit::MouseMove(Screen(header, 110, y));
    testkit::MouseUp(Screen(header, 110, y));
  };
  vetoTrack = true;
  drag();
  EXPECT_EQ(SendMessage(lv, LVM_GETCOLUMNWIDTH, 0), 80);
  EXPECT_NE(std::find(codes.begin(), codes.end(), HDN_BEGINTRACK), codes.end());
  EXPECT_EQ(std::find(codes.begin(), codes.end(), HDN_TRACK), codes.end());
  EXPECT_EQ(endTrackWidth, -1);

  vetoTrack = false;
  codes.clear();
  Advance(1000);  // no double click
  drag();
  EXPECT_EQ(SendMessage(lv, LVM_GETCOLUMNWIDTH, 0), 110);
  EXPECT_EQ(endTrackWidth, 110);
  // The rows follow the header: column 1 now starts at 110.
  RECT sr{};
  sr.Top = 1;
  SendMessage(lv, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sr));
  EXPECT_EQ(sr.Left, 110);

  // A click on an item (not a divider) is a column click.
  codes.clear();
  Advance(1000);
  testkit::Click(Screen(header, 150, y));
  EXPECT_NE(std::find(codes.begin(), codes.end(), HDN_ITEMCLICK), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), LVN_COLUMNCLICK), codes.end());
}

TEST_F(ListViewTest, HeaderItemsOrderAndHitTest) {
  HWND lv = MakeList(0);
  HWND header = HWND(SendMessage(lv, LVM_GETHEADER));
  HDITEM it;
  it.mask = HDI_FORMAT;
  it.fmt = HDF_STRING | HDF_SORTUP | HDF_RIGHT;
  ASSERT_TRUE(SendMessage(header, HDM_SETITEM, 1, reinterpret_cast<LPARAM>(&it)));
  HDITEM back;
  back.mask = HDI_FORMAT | HDI_TEXT | HDI_WIDTH;
  ASSERT_TRUE(SendMessage(header, HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&back)));
  EXPECT_EQ(back.fmt, HDF_STRING | HDF_SORTUP | HDF_RIGHT);
  EXPECT_EQ(back.pszText, "大小");
  EXPECT_EQ(back.cxy, 80);
  // A broken order array is refused and the order kept.
  int bad[] = {0, 0, 1};
  EXPECT_FALSE(SendMessage(header, HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(bad)));
  int wrongSize[2] = {1, 0};
  EXPECT_FALSE(SendMessage(header, HDM_SETORDERARRAY, 2, reinterpret_cast<LPARAM>(wrongSize)));
  int order[3];
  ASSERT_TRUE(SendMessage(header, HDM_GETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{0, 1, 2}));
  struct Case {
    int x;
    UINT flags;
    int item;
  } cases[] = {{10, HHT_ONHEADER, 0}, {79, HHT_ONDIVIDER, 0}, {82, HHT_ONDIVIDER, 0},
               {120, HHT_ONHEADER, 1}, {238, HHT_ONDIVIDER, 2}, {280, HHT_NOWHERE, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    HDHITTESTINFO hi;
    hi.pt = {c.x, 5};
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi)), c.item);
    EXPECT_EQ(hi.flags, c.flags);
  }
  // Owner-drawn header items come to the list view's parent with CtlType ODT_HEADER.
  it.fmt = HDF_OWNERDRAW;
  SendMessage(header, HDM_SETITEM, 2, reinterpret_cast<LPARAM>(&it));
  draws.clear();
  InvalidateRect(header, nullptr, TRUE);
  UpdateWindow(header);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].CtlType, ODT_HEADER);
  EXPECT_EQ(draws[0].itemID, 2u);
  EXPECT_EQ(draws[0].rcItem.Left, 160);
}

TEST_F(ListViewTest, TenThousandOwnerDataRows) {
  HWND lv = MakeList(LVS_OWNERDATA);
  ASSERT_TRUE(SendMessage(lv, LVM_SETITEMCOUNT, 10000));
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMCOUNT), 10000);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(lv, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 9999);
  int perPage = static_cast<int>(SendMessage(lv, LVM_GETCOUNTPERPAGE));
  EXPECT_EQ(si.nPage, static_cast<UINT>(perPage));

  // A paint asks only for the rows on the page, after a cache hint for them.
  dispInfoCalls = 0;
  hints.clear();
  SetFocus(lv);
  testkit::KeyPress(VK_END);
  UpdateWindow(lv);
  EXPECT_EQ(SendMessage(lv, LVM_GETTOPINDEX), 10000 - perPage);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), (std::pair<int, int>{10000 - perPage, 9999}));
  EXPECT_LE(dispInfoCalls, (perPage + 1) * 3);
  EXPECT_EQ(SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 9999);

  LVITEM it;
  it.iSubItem = 2;
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMTEXT, 4321, reinterpret_cast<LPARAM>(&it)), 7);
  EXPECT_EQ(it.pszText, "r4321c2");

  // Shift+Home selects every row; shrinking the count drops the states past the end.
  changes.clear();
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyPress(VK_HOME);
  testkit::KeyUp(VK_SHIFT);
  EXPECT_EQ(SendMessage(lv, LVM_GETSELECTEDCOUNT), 10000);
  SendMessage(lv, LVM_SETITEMCOUNT, 100);
  EXPECT_EQ(SendMessage(lv, LVM_GETSELECTEDCOUNT), 100);
  EXPECT_EQ(SendMessage(lv, LVM_GETTOPINDEX), 0);
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMSTATE, 5000, LVIS_SELECTED), 0);
}

// Choosing rows apart from the keyboard: Ctrl with an arrow moves the focus alone, Ctrl+Space adds
// the focused row or takes it out; a plain arrow selects its row alone again.
TEST_F(ListViewTest, CtrlArrowsMoveTheFocusAndCtrlSpaceTogglesTheRow) {
  HWND lv = MakeList(0, 6);
  SetFocus(lv);
  testkit::KeyPress(VK_HOME);
  const auto selected = [&] {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
      rows.push_back(i);
    return rows;
  };
  const auto focused = [&] { return SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED); };
  testkit::KeyDown(VK_CONTROL);
  testkit::KeyPress(VK_DOWN);
  testkit::KeyPress(VK_DOWN);
  EXPECT_EQ(selected(), std::vector<int>{0});
  EXPECT_EQ(focused(), 2);
  testkit::KeyPress(VK_SPACE);
  testkit::KeyPress(VK_END);
  testkit::KeyPress(VK_SPACE);
  EXPECT_EQ(selected(), (std::vector<int>{0, 2, 5}));
  testkit::KeyPress(VK_SPACE);  // out again
  testkit::KeyUp(VK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<int>{0, 2}));
  testkit::KeyPress(VK_UP);
  EXPECT_EQ(selected(), std::vector<int>{4});
  // A single-selection list keeps the arrows selecting.
  SetWindowLongPtr(lv, GWL_STYLE, GetWindowLongPtr(lv, GWL_STYLE) | LVS_SINGLESEL);
  testkit::KeyDown(VK_CONTROL);
  testkit::KeyPress(VK_UP);
  testkit::KeyUp(VK_CONTROL);
  EXPECT_EQ(selected(), std::vector<int>{3});
}

TEST_F(ListViewTest, CheckBoxesToggleByClickAndSpace) {
  HWND lv = MakeList(0, 3, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  auto checked = [&](int i) {
    return SendMessage(lv, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_STATEIMAGEMASK) ==
           static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2));
  };
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(1)));
  ClickRow(lv, 1, 8);  // on the box
  EXPECT_TRUE(checked(1));
  EXPECT_EQ(changes, (std::vector<TChange>{{1, INDEXTOSTATEIMAGEMASK(1), INDEXTOSTATEIMAGEMASK(2)}}));
  EXPECT_EQ(SendMessage(lv, LVM_GETSELECTEDCOUNT), 0);  // the box does not select
  ClickRow(lv, 2, 100);  // on the row
  EXPECT_FALSE(checked(2));
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMSTATE, 2, LVIS_SELECTED), LVIS_SELECTED);
  testkit::KeyPress(VK_SPACE);
  EXPECT_TRUE(checked(2));
  testkit::KeyPress(VK_SPACE);
  EXPECT_FALSE(checked(2));
}

TEST_F(ListViewTest, ItemsAndBadArguments) {
  HWND lv = MakeList(0, 3);
  LVITEM it;
  it.mask = LVIF_TEXT;
  it.iItem = 1;
  it.iSubItem = 1;
  ASSERT_TRUE(SendMessage(lv, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)));
  EXPECT_EQ(it.pszText, "10 KB");
  it.iSubItem = 2;  // never set
  ASSERT_TRUE(SendMessage(lv, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)));
  EXPECT_EQ(it.pszText, "");
  // Out-of-range rows, null records and negative sub-items fail without touching anything.
  it.iItem = 3;
  EXPECT_FALSE(SendMessage(lv, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)));
  EXPECT_FALSE(SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it)));
  it.iItem = 0;
  it.iSubItem = -1;
  EXPECT_FALSE(SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it)));
  EXPECT_FALSE(SendMessage(lv, LVM_GETITEM, 0, 0));
  EXPECT_EQ(SendMessage(lv, LVM_INSERTCOLUMN, 0, 0), -1);
  EXPECT_FALSE(SendMessage(lv, LVM_DELETEITEM, 9));
  EXPECT_FALSE(SendMessage(lv, LVM_SETCOLUMNWIDTH, 9, 50));
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMCOUNT), 3);
  // Deleting moves the later rows up.
  ASSERT_TRUE(SendMessage(lv, LVM_DELETEITEM, 0));
  it = LVITEM{};
  it.iSubItem = 0;
  SendMessage(lv, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(it.pszText, "item 1");
  codes.clear();
  ASSERT_TRUE(SendMessage(lv, LVM_DELETEALLITEMS));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LVN_DELETEITEM), 2);
  EXPECT_EQ(SendMessage(lv, LVM_GETITEMCOUNT), 0);
}

}  // namespace
