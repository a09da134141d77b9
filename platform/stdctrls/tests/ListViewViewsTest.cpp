// "SysListView32" outside report view: the icon grid with 48×48 pictures, the list view's columns,
// their rectangles, hit tests, scrolling (pixels, columns) and keys; image lists in report view
// with sub-item images asked through LVN_GETDISPINFO; owner data in the icon view.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/NonClient.h"

using namespace pl;

namespace {

class ListViewViewsTest : public stdtest::ParentWindowTest {
 protected:
  void SetUp() override {
    ParentWindowTest::SetUp();
    MakeParent(500, 400);
  }
  void TearDown() override {
    for (HIMAGELIST l : lists) ImageList_Destroy(l);
    ParentWindowTest::TearDown();
  }
  bool OnParent(UINT msg, LPARAM lp, LRESULT& r) override {
    if (msg != WM_NOTIFY) return false;
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code == LVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
      if (di->item.mask & LVIF_TEXT) di->item.pszText = "行" + std::to_string(di->item.iItem);
      if (di->item.mask & LVIF_IMAGE) {
        asked.push_back({di->item.iItem, di->item.iSubItem});
        di->item.iImage = 1;
      }
    } else if (hdr->code == LVN_ODCACHEHINT) {
      auto* hint = reinterpret_cast<NMLVCACHEHINT*>(lp);
      hints.push_back({hint->iFrom, hint->iTo});
    }
    r = 0;
    return true;
  }
  HIMAGELIST Images(int size, int count) {
    HIMAGELIST l = ImageList_Create(size, size, 0, count, 0);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size) * size * count, 0xFF3366CCu);
    HBITMAP strip = CreateBitmap(size * count, size, 1, 32, pixels.data());
    ImageList_Add(l, strip, HBITMAP());
    DeleteObject(strip);
    lists.push_back(l);
    return l;
  }
  HWND Make(DWORD view, int items, int width = 400, int height = 300, DWORD extra = 0) {
    HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | view | extra, 0, 0, width, height, parent, 9, nullptr);
    for (int i = 0; i < items && !(extra & LVS_OWNERDATA); ++i) {
      LVITEM it;
      it.mask = LVIF_TEXT | LVIF_IMAGE;
      it.iItem = i;
      it.pszText = "配置 " + std::to_string(i);
      it.iImage = i % 2;
      SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
    }
    return lv;
  }
  static RECT Rect(HWND lv, int i, int code) {
    RECT r{};
    r.Left = code;
    SendMessage(lv, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static LVHITTESTINFO Hit(HWND lv, int x, int y) {
    LVHITTESTINFO hi;
    hi.pt = {x, y};
    SendMessage(lv, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
    return hi;
  }
  static SCROLLINFO Bar(HWND lv, int bar) {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    GetScrollInfo(lv, bar, &si);
    return si;
  }
  static int Focused(HWND lv) { return static_cast<int>(SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

  std::vector<HIMAGELIST> lists;
  std::vector<std::pair<int, int>> asked, hints;
};

TEST_F(ListViewViewsTest, IconViewGridOf48PixelPictures) {
  HWND lv = Make(LVS_ICON, 30);
  HIMAGELIST large = Images(48, 2);
  EXPECT_EQ(SendMessage(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(large.Value())), 0);
  EXPECT_EQ(HIMAGELIST(static_cast<std::uint64_t>(SendMessage(lv, LVM_GETIMAGELIST, LVSIL_NORMAL))), large);
  const LRESULT spacing = SendMessage(lv, LVM_GETITEMSPACING, FALSE);
  const int cw = LOWORD(static_cast<std::uint64_t>(spacing)), ch = HIWORD(static_cast<std::uint64_t>(spacing));
  EXPECT_GE(cw, 48 + 20);
  EXPECT_GE(ch, 48 + 20);
  const int perRow = (400 - 4) / cw;

  // Cells fill rows left to right; the picture sits in the icon part, the label under it.
  RECT icon0 = Rect(lv, 0, LVIR_ICON), icon1 = Rect(lv, 1, LVIR_ICON), below = Rect(lv, perRow, LVIR_ICON);
  EXPECT_EQ(icon1.Left - icon0.Left, cw);
  EXPECT_EQ(icon1.Top, icon0.Top);
  EXPECT_EQ(below.Left, icon0.Left);
  EXPECT_EQ(below.Top - icon0.Top, ch);
  EXPECT_GE(icon0.Height(), 48);
  RECT label = Rect(lv, 0, LVIR_LABEL), bounds = Rect(lv, 0, LVIR_BOUNDS);
  EXPECT_EQ(label.Top, icon0.Bottom);
  EXPECT_LE(label.Right - label.Left, cw);
  EXPECT_EQ(bounds.Top, icon0.Top);
  EXPECT_EQ(bounds.Bottom, label.Bottom);
  POINT pos{};
  SendMessage(lv, LVM_GETITEMPOSITION, 1, reinterpret_cast<LPARAM>(&pos));
  EXPECT_EQ(pos.X, icon1.Left);

  // Hit tests: the picture, the label, and the empty cell beside a short label.
  const int mid = (icon0.Left + icon0.Right) / 2;
  LVHITTESTINFO hi = Hit(lv, mid, icon0.Top + 25);
  EXPECT_EQ(hi.iItem, 0);
  EXPECT_EQ(hi.flags, LVHT_ONITEMICON);
  hi = Hit(lv, (label.Left + label.Right) / 2, label.Top + 3);
  EXPECT_EQ(hi.iItem, 0);
  EXPECT_EQ(hi.flags, LVHT_ONITEMLABEL);
  hi = Hit(lv, icon0.Left + 2, icon0.Top + 25);
  EXPECT_EQ(hi.iItem, -1);
  EXPECT_EQ(hi.flags, LVHT_NOWHERE);

  // Scrolled vertically in pixels: the range is the grid's height, the page the client height.
  const int rows = (30 + perRow - 1) / perRow;
  SCROLLINFO si = Bar(lv, SB_VERT);
  EXPECT_EQ(si.nMax + 1, 2 + rows * ch);
  EXPECT_EQ(si.nPage, 300u);
  SendMessage(lv, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  EXPECT_EQ(Rect(lv, 0, LVIR_ICON).Top, icon0.Top - 10);
  SendMessage(lv, LVM_SCROLL, 0, 15);
  EXPECT_EQ(Bar(lv, SB_VERT).nPos, 25);
  EXPECT_EQ(SendMessage(lv, LVM_GETCOUNTPERPAGE), 30);  // the icon views answer every item
  POINT origin{};
  EXPECT_TRUE(SendMessage(lv, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin)));
  EXPECT_EQ(origin.Y, 25);

  // Keys move through the grid; the focused item is scrolled into view.
  SetFocus(lv);
  SendMessage(lv, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(Focused(lv), 0);
  EXPECT_EQ(Bar(lv, SB_VERT).nPos, 0);
  SendMessage(lv, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(lv, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Focused(lv), 1 + perRow);
  SendMessage(lv, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(Focused(lv), 29);
  RECT last = Rect(lv, 29, LVIR_BOUNDS);
  EXPECT_GE(last.Top, 0);
  EXPECT_LE(last.Bottom, 300);
}

// The focused item of a focused icon view shows more of its label, but only as much as its cell
// has room for: never over the row below; a label that fits stays whole.
TEST_F(ListViewViewsTest, AFocusedLabelStaysInsideItsCell) {
  HWND lv = Make(LVS_ICON, 12);
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(Images(48, 2).Value()));
  LVITEM it;
  it.mask = LVIF_TEXT;
  it.iItem = 0;
  it.pszText = "Apple TV H264高清晰视频480P(640X480)(*.mp4) 一个很长很长的名字，要占好几行";
  SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  const RECT cut = Rect(lv, 0, LVIR_LABEL);
  SetFocus(lv);
  SendMessage(lv, WM_KEYDOWN, VK_HOME, 0);
  ASSERT_EQ(Focused(lv), 0);
  const int ch = HIWORD(static_cast<std::uint64_t>(SendMessage(lv, LVM_GETITEMSPACING, FALSE)));
  const RECT focused = Rect(lv, 0, LVIR_LABEL), icon = Rect(lv, 0, LVIR_ICON);
  EXPECT_GE(focused.Bottom, cut.Bottom);
  EXPECT_LE(focused.Bottom, icon.Top + ch);  // the next row's cell starts there
  // A short label shows whole and unchanged.
  EXPECT_EQ(Rect(lv, 1, LVIR_LABEL).Bottom - Rect(lv, 1, LVIR_LABEL).Top,
            Rect(lv, 2, LVIR_LABEL).Bottom - Rect(lv, 2, LVIR_LABEL).Top);
}

TEST_F(ListViewViewsTest, ListViewFillsColumnsAndScrollsByColumns) {
  HWND lv = Make(LVS_LIST, 80, 300, 200);
  RECT r0 = Rect(lv, 0, LVIR_BOUNDS), r1 = Rect(lv, 1, LVIR_BOUNDS), client{};
  GetClientRect(lv, &client);  // less the horizontal bar
  EXPECT_LT(client.Bottom, 200);
  EXPECT_EQ(client.Right, 300);
  const int rowH = r0.Height(), perColumn = client.Bottom / rowH, colW = r0.Width();
  EXPECT_EQ(r1.Top, r0.Bottom);
  EXPECT_EQ(r1.Left, r0.Left);
  RECT next = Rect(lv, perColumn, LVIR_BOUNDS);
  EXPECT_EQ(next.Left, r0.Left + colW);
  EXPECT_EQ(next.Top, r0.Top);
  EXPECT_EQ(SendMessage(lv, LVM_GETCOLUMNWIDTH, 0), colW);
  EXPECT_EQ(SendMessage(lv, LVM_GETCOUNTPERPAGE), perColumn * (client.Right / colW));

  // Horizontal range in columns; no vertical range.
  const int columns = (80 + perColumn - 1) / perColumn;
  SCROLLINFO si = Bar(lv, SB_HORZ);
  EXPECT_EQ(si.nMax + 1, columns);
  EXPECT_EQ(si.nPage, static_cast<UINT>(client.Right / colW));
  EXPECT_EQ(Bar(lv, SB_VERT).nMax, 0);
  SendMessage(lv, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(Rect(lv, perColumn, LVIR_BOUNDS).Left, r0.Left);
  EXPECT_EQ(Bar(lv, SB_HORZ).nPos, 1);
  SendMessage(lv, WM_VSCROLL, SB_LINEDOWN, 0);  // nothing to scroll
  EXPECT_EQ(Rect(lv, perColumn, LVIR_BOUNDS).Top, r0.Top);
  SendMessage(lv, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000), 0);
  EXPECT_EQ(Bar(lv, SB_HORZ).nPos, columns - static_cast<int>(si.nPage));

  // A fixed column width; keys move down a column and across by a whole column.
  EXPECT_TRUE(SendMessage(lv, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(150, 0)));
  EXPECT_EQ(Rect(lv, 0, LVIR_BOUNDS).Width(), 150);
  SetFocus(lv);
  SendMessage(lv, WM_KEYDOWN, VK_HOME, 0);
  SendMessage(lv, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(lv, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Focused(lv), 1 + perColumn);
  LVHITTESTINFO hi = Hit(lv, Rect(lv, 1 + perColumn, LVIR_LABEL).Left + 3, Rect(lv, 1 + perColumn, LVIR_LABEL).Top + 2);
  EXPECT_EQ(hi.iItem, 1 + perColumn);
}

TEST_F(ListViewViewsTest, ReportViewImagesAndSubItemImageCallbacks) {
  HWND lv = Make(LVS_REPORT, 3);
  for (int c = 0; c < 2; ++c) {
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = c ? "格式" : "名称";
    col.cx = 120;
    SendMessage(lv, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  HIMAGELIST small = Images(16, 2), state = Images(12, 2);
  RECT plainLabel = Rect(lv, 0, LVIR_LABEL);
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_SMALL, static_cast<LPARAM>(small.Value()));
  EXPECT_EQ(HIMAGELIST(static_cast<std::uint64_t>(SendMessage(lv, LVM_SETIMAGELIST, LVSIL_SMALL, static_cast<LPARAM>(small.Value())))), small);
  RECT icon = Rect(lv, 0, LVIR_ICON), label = Rect(lv, 0, LVIR_LABEL);
  EXPECT_EQ(icon.Width(), 16);
  EXPECT_EQ(label.Left, icon.Right);
  EXPECT_EQ(label.Left, plainLabel.Left + 16);
  EXPECT_GE(Rect(lv, 0, LVIR_BOUNDS).Height(), 17);
  LVHITTESTINFO hi = Hit(lv, icon.Left + 8, icon.Top + 4);
  EXPECT_EQ(hi.iItem, 0);
  EXPECT_EQ(hi.flags, LVHT_ONITEMICON);

  // A state image list makes room before the icon.
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_STATE, static_cast<LPARAM>(state.Value()));
  EXPECT_EQ(Rect(lv, 0, LVIR_ICON).Left, icon.Left + 13 + 3);
  hi = Hit(lv, Rect(lv, 0, LVIR_ICON).Left - 4, icon.Top + 4);
  EXPECT_EQ(hi.flags, LVHT_ONITEMSTATEICON);

  // Sub-item images: asked while painting only under LVS_EX_SUBITEMIMAGES.
  LVITEM it;
  it.mask = LVIF_IMAGE;
  it.iItem = 1;
  it.iSubItem = 1;
  it.iImage = I_IMAGECALLBACK;
  SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  EXPECT_TRUE(asked.empty());
  SendMessage(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES, LVS_EX_SUBITEMIMAGES);
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}}));
  it.mask = LVIF_IMAGE;
  it.iImage = 0;
  SendMessage(lv, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(it.iImage, I_IMAGECALLBACK);
}

TEST_F(ListViewViewsTest, OwnerDataIconViewHintsOnlyTheVisibleItems) {
  HWND lv = Make(LVS_ICON, 0, 400, 300, LVS_OWNERDATA);
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(Images(48, 2).Value()));
  SendMessage(lv, LVM_SETITEMCOUNT, 10000, 0);
  InvalidateRect(lv, nullptr, TRUE);
  UpdateWindow(lv);
  ASSERT_FALSE(hints.empty());
  const int cw = LOWORD(static_cast<std::uint64_t>(SendMessage(lv, LVM_GETITEMSPACING, FALSE)));
  const int ch = HIWORD(static_cast<std::uint64_t>(SendMessage(lv, LVM_GETITEMSPACING, FALSE)));
  const int perRow = (400 - 4) / cw;
  EXPECT_EQ(hints.back().first, 0);
  EXPECT_EQ(hints.back().second, (300 / ch + 1) * perRow - 1);
  // Far down: the hint follows the scroll position.
  SendMessage(lv, LVM_ENSUREVISIBLE, 9999, FALSE);
  hints.clear();
  UpdateWindow(lv);
  ASSERT_FALSE(hints.empty());
  EXPECT_LE(hints.back().first, 9999);
  EXPECT_EQ(hints.back().second, 9999);
  EXPECT_GE(Rect(lv, 9999, LVIR_BOUNDS).Top, 0);
  EXPECT_LE(Rect(lv, 9999, LVIR_BOUNDS).Bottom, 300);
}

TEST_F(ListViewViewsTest, IconViewItemsKeepTheirFreePositionsUntilArranged) {
  HWND lv = Make(LVS_ICON, 6);
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(Images(32, 2).Value()));
  auto position = [&](int i) {
    POINT p{};
    SendMessage(lv, LVM_GETITEMPOSITION, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&p));
    return p;
  };
  const POINT grid3 = position(3), grid4 = position(4);
  EXPECT_TRUE(SendMessage(lv, LVM_SETITEMPOSITION, 3, MAKELPARAM(250, 180)));
  EXPECT_EQ(position(3), (POINT{250, 180}));
  EXPECT_EQ(position(4), grid4);  // the others keep their cells
  const RECT icon = Rect(lv, 3, LVIR_ICON);
  EXPECT_EQ(Hit(lv, (icon.Left + icon.Right) / 2, icon.Top + 10).iItem, 3);
  EXPECT_NE(Hit(lv, grid3.X + 40, grid3.Y + 10).iItem, 3);
  // Far down: the view scrolls to it.
  POINT far{20, 900};
  EXPECT_TRUE(SendMessage(lv, LVM_SETITEMPOSITION32, 1, reinterpret_cast<LPARAM>(&far)));
  EXPECT_GE(Bar(lv, SB_VERT).nMax, 900);
  EXPECT_TRUE(SendMessage(lv, LVM_ARRANGE, LVA_DEFAULT));
  EXPECT_EQ(position(3), grid3);
  EXPECT_LT(Bar(lv, SB_VERT).nMax, 300);
  // Refused in report view, for a bad item, and not kept under LVS_AUTOARRANGE.
  EXPECT_FALSE(SendMessage(lv, LVM_SETITEMPOSITION, 9, MAKELPARAM(1, 1)));
  HWND report = Make(LVS_REPORT, 2);
  EXPECT_FALSE(SendMessage(report, LVM_SETITEMPOSITION, 0, MAKELPARAM(1, 1)));
  HWND arranged = Make(LVS_ICON, 2, 400, 300, LVS_AUTOARRANGE);
  const POINT cell = POINT{0, 0};
  (void)cell;
  POINT before{};
  SendMessage(arranged, LVM_GETITEMPOSITION, 1, reinterpret_cast<LPARAM>(&before));
  SendMessage(arranged, LVM_SETITEMPOSITION, 1, MAKELPARAM(300, 200));
  POINT after{};
  SendMessage(arranged, LVM_GETITEMPOSITION, 1, reinterpret_cast<LPARAM>(&after));
  EXPECT_EQ(after, before);
}

// The list view's columns and the icon grid follow the window's size: a resize paints the whole
// view again, not only the area it added (the old columns would stay where they were drawn).
TEST_F(ListViewViewsTest, ResizeRepaintsTheReflowedItems) {
  for (DWORD view : {DWORD(LVS_LIST), DWORD(LVS_ICON)}) {
    HWND lv = Make(view, 14, 300, 120);
    SendMessage(lv, LVM_SETIMAGELIST, view == LVS_LIST ? LVSIL_SMALL : LVSIL_NORMAL,
                static_cast<LPARAM>(Images(view == LVS_LIST ? 16 : 32, 2).Value()));
    ProcessMessages();
    PaintPendingWindows();
    // The picture of the first item that moves when the view grows taller (list) or narrower (icons).
    int moved = -1;
    RECT before{};
    const int width = view == LVS_LIST ? 300 : 160, height = view == LVS_LIST ? 400 : 120;
    for (int i = 1; i < 14 && moved < 0; ++i) {
      before = Rect(lv, i, LVIR_ICON);
      if (before.Left > Rect(lv, 0, LVIR_ICON).Left && before.Left < width - 40) moved = i;
    }
    ASSERT_GE(moved, 0);
    const int x = (before.Left + before.Right) / 2, y = before.Top + 8;
    ASSERT_EQ(testkit::GrabPixel(lv, x, y), 0x3366CC);
    SetWindowPos(lv, {}, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ProcessMessages();
    PaintPendingWindows();
    const RECT after = Rect(lv, moved, LVIR_ICON);
    ASSERT_NE(after.Left == before.Left && after.Top == before.Top, true);
    bool covered = false;  // another item's picture took the place
    for (int i = 0; i < 14; ++i) {
      const RECT r = Rect(lv, i, LVIR_ICON);
      covered |= x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
    }
    if (!covered) {
      EXPECT_NE(testkit::GrabPixel(lv, x, y), 0x3366CC) << (view == LVS_LIST ? "list" : "icons");
    }
    EXPECT_EQ(testkit::GrabPixel(lv, (after.Left + after.Right) / 2, after.Top + 8), 0x3366CC);
    DestroyWindow(lv);
  }
}

TEST_F(ListViewViewsTest, SelectedIconsAreTintedWithTheHighlight) {
  HWND lv = Make(LVS_ICON, 3, 400, 300, LVS_SHOWSELALWAYS);
  SendMessage(lv, LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(Images(32, 2).Value()));
  LVITEM sel;
  sel.stateMask = LVIS_SELECTED;
  sel.state = LVIS_SELECTED;
  SendMessage(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
  ProcessMessages();
  PaintPendingWindows();
  auto iconPixel = [&](int i) {
    const RECT r = Rect(lv, i, LVIR_ICON);
    return testkit::GrabPixel(lv, (r.Left + r.Right) / 2, r.Top + 12);
  };
  EXPECT_EQ(iconPixel(0), 0x3366CC);
  // Half way to the highlight colour 0A246A.
  EXPECT_EQ(iconPixel(1), ((0x33 + 0x0A) / 2) << 16 | ((0x66 + 0x24) / 2) << 8 | (0xCC + 0x6A) / 2);
}

}  // namespace
