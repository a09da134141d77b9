// "SysListView32" label editing through its "Edit" child, custom-draw stages, finding items
// (LVM_FINDITEM, LVN_ODFINDITEM, type-ahead), and the header's drag and drop and images.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"

using namespace pl;

namespace {

class ListViewEditingTest : public stdtest::ParentWindowTest {
 protected:
  void SetUp() override {
    ParentWindowTest::SetUp();
    MakeParent(500, 400);
  }
  bool OnParent(UINT msg, LPARAM lp, LRESULT& r) override {
    if (msg != WM_NOTIFY) return false;
    r = 0;
    if (hook) hook(reinterpret_cast<NMHDR*>(lp), r);
    return true;
  }
  HWND Make(DWORD style, std::vector<String> names) {
    HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 400, 300, parent, 9, nullptr);
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    for (const char* c : {"名称", "格式", "大小"}) {
      col.pszText = c;
      col.cx = 100;
      SendMessage(lv, LVM_INSERTCOLUMN, 10, reinterpret_cast<LPARAM>(&col));
    }
    for (size_t i = 0; i < names.size(); ++i) {
      LVITEM it;
      it.mask = LVIF_TEXT | LVIF_PARAM;
      it.iItem = static_cast<int>(i);
      it.pszText = names[i];
      it.lParam = 100 + static_cast<LPARAM>(i);
      SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
      it.mask = LVIF_TEXT;
      it.iSubItem = 1;
      it.pszText = "子" + std::to_string(i);
      SendMessage(lv, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
    }
    return lv;
  }
  static String Text(HWND lv, int i) {
    LVITEM it;
    it.iSubItem = 0;
    SendMessage(lv, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    return it.pszText;
  }
  static int Focused(HWND lv) { return static_cast<int>(SendMessage(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

  std::function<void(NMHDR*, LRESULT&)> hook;
};

TEST_F(ListViewEditingTest, LabelEditThroughAReplaceableEditChild) {
  HWND lv = Make(LVS_REPORT | LVS_EDITLABELS, {"旧名字", "b"});
  bool refuse = false, take = true;
  HWND seenAtBegin;
  std::vector<String> ended;
  hook = [&](NMHDR* hdr, LRESULT& r) {
    auto* di = reinterpret_cast<NMLVDISPINFO*>(hdr);
    if (hdr->code == LVN_BEGINLABELEDIT) {
      // The editor already exists: the parent may restyle or subclass it here.
      seenAtBegin = HWND(SendMessage(lv, LVM_GETEDITCONTROL));
      r = refuse;
    } else if (hdr->code == LVN_ENDLABELEDIT) {
      // ...and still exists at the end, with the edited text.
      HWND e = HWND(SendMessage(lv, LVM_GETEDITCONTROL));
      ended.push_back(di->item.mask & LVIF_TEXT ? di->item.pszText + "|" + GetWindowText(e) : String("cancel"));
      r = take;
    }
  };
  refuse = true;
  EXPECT_FALSE(HWND(SendMessage(lv, LVM_EDITLABEL, 0, 0)));
  EXPECT_TRUE(seenAtBegin);
  EXPECT_FALSE(IsWindow(seenAtBegin));
  refuse = false;
  HWND e = HWND(SendMessage(lv, LVM_EDITLABEL, 0, 0));
  ASSERT_TRUE(e);
  EXPECT_EQ(e, seenAtBegin);
  EXPECT_EQ(GetClassName(e), "Edit");
  EXPECT_EQ(GetParent(e), lv);
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(GetWindowText(e), "旧名字");
  RECT label{};
  label.Left = LVIR_LABEL;
  SendMessage(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
  RECT er{};
  GetWindowRect(e, &er);
  POINT at{er.Left, er.Top};
  ScreenToClient(lv, &at);
  EXPECT_EQ(at.X, label.Left);
  EXPECT_EQ(at.Y, label.Top);

  // A subclass of the editor sees every key first (here it swallows "x").
  WNDPROC old(GetWindowLongPtr(e, GWLP_WNDPROC));
  static WNDPROC chained;
  chained = old;
  WNDPROC filter = MakeWndProc([](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_CHAR && wp == 'x') return 0;
    return CallWindowProc(chained, w, m, wp, lp);
  });
  SetWindowLongPtr(e, GWLP_WNDPROC, filter.Value());
  SetWindowText(e, "新");
  SendMessage(e, EM_SETSEL, 1, 1);
  SendMessage(e, WM_CHAR, 'x', 0);
  SendMessage(e, WM_CHAR, 'y', 0);
  SendMessage(e, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(ended, (std::vector<String>{"新y|新y"}));
  EXPECT_EQ(Text(lv, 0), "新y");
  EXPECT_FALSE(HWND(SendMessage(lv, LVM_GETEDITCONTROL)));

  // Cancelled by LVM_CANCELEDITLABEL; refused by the parent; an edited item deleted.
  e = HWND(SendMessage(lv, LVM_EDITLABEL, 1, 0));
  SendMessage(lv, LVM_CANCELEDITLABEL, 0, 0);
  EXPECT_FALSE(IsWindow(e));
  take = false;
  e = HWND(SendMessage(lv, LVM_EDITLABEL, 1, 0));
  SetWindowText(e, "zz");
  SetFocus(lv);  // losing the focus ends the edit
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(Text(lv, 1), "b");
  e = HWND(SendMessage(lv, LVM_EDITLABEL, 1, 0));
  SendMessage(lv, LVM_DELETEITEM, 1, 0);
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(ended, (std::vector<String>{"新y|新y", "cancel", "zz|zz", "cancel"}));
  FreeWndProc(filter);
}

TEST_F(ListViewEditingTest, SecondClickOnTheFocusedLabelEditsAfterTheDoubleClickTime) {
  HWND lv = Make(LVS_REPORT | LVS_EDITLABELS, {"a", "b"});
  SetFocus(lv);
  LVITEM st;
  st.state = st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&st));
  RECT label{};
  label.Left = LVIR_LABEL;
  SendMessage(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
  LPARAM at = MAKELPARAM(label.Left + 5, label.Top + 3);
  SendMessage(lv, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(lv, WM_LBUTTONUP, 0, at);
  EXPECT_FALSE(HWND(SendMessage(lv, LVM_GETEDITCONTROL)));
  Advance(GetDoubleClickTime() + 10);
  EXPECT_TRUE(HWND(SendMessage(lv, LVM_GETEDITCONTROL)));
  SendMessage(lv, LVM_CANCELEDITLABEL, 0, 0);
  // A double click opens nothing.
  SendMessage(lv, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(lv, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  Advance(GetDoubleClickTime() + 10);
  EXPECT_FALSE(HWND(SendMessage(lv, LVM_GETEDITCONTROL)));
}

TEST_F(ListViewEditingTest, CustomDrawStagesPerItemAndSubItem) {
  for (DWORD view : {LVS_REPORT, LVS_ICON}) {
    SCOPED_TRACE(view == LVS_REPORT ? "report" : "icon");
    HWND lv = Make(view, {"a", "b"});
    std::vector<String> stages;
    hook = [&](NMHDR* hdr, LRESULT& r) {
      if (hdr->code != NM_CUSTOMDRAW) return;
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
      const DWORD stage = cd->nmcd.dwDrawStage;
      const int item = static_cast<int>(cd->nmcd.dwItemSpec);
      if (stage == CDDS_PREPAINT) {
        stages.push_back("pre");
        r = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      } else if (stage == CDDS_ITEMPREPAINT) {
        stages.push_back("item " + std::to_string(item));
        r = item == 1 ? CDRF_SKIPDEFAULT : CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      } else if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        stages.push_back("sub " + std::to_string(item) + "." + std::to_string(cd->iSubItem));
        cd->clrText = 0x0000FF;
      } else if (stage == CDDS_ITEMPOSTPAINT) {
        stages.push_back("item post " + std::to_string(item));
      } else if (stage == CDDS_POSTPAINT) {
        stages.push_back("post");
      }
    };
    InvalidateRect(lv, nullptr, TRUE);
    UpdateWindow(lv);
    std::vector<String> want = view == LVS_REPORT
                                   ? std::vector<String>{"pre", "item 0", "sub 0.0", "sub 0.1", "sub 0.2", "item post 0", "item 1", "post"}
                                   : std::vector<String>{"pre", "item 0", "item post 0", "item 1", "post"};
    EXPECT_EQ(stages, want);
    // Skipping the whole paint.
    stages.clear();
    hook = [&](NMHDR* hdr, LRESULT& r) {
      if (hdr->code == NM_CUSTOMDRAW) {
        stages.push_back("stage");
        r = CDRF_SKIPDEFAULT;
      }
    };
    InvalidateRect(lv, nullptr, TRUE);
    UpdateWindow(lv);
    EXPECT_EQ(stages.size(), 1u);
    hook = nullptr;
    DestroyWindow(lv);
  }
}

TEST_F(ListViewEditingTest, FindingItemsAndTypeAhead) {
  HWND lv = Make(LVS_REPORT, {"Apple", "banana", "Blueberry", "视频", "berry"});
  LVFINDINFO fi;
  struct Case {
    UINT flags;
    const char* text;
    LPARAM param;
    int start;
    int found;
  } cases[] = {
      {LVFI_STRING, "BANANA", 0, -1, 1},       {LVFI_STRING, "ban", 0, -1, -1},
      {LVFI_PARTIAL, "b", 0, -1, 1},           {LVFI_PARTIAL, "b", 0, 1, 2},
      {LVFI_PARTIAL, "b", 0, 4, -1},           {LVFI_PARTIAL | LVFI_WRAP, "b", 0, 4, 1},
      {LVFI_PARTIAL, "视", 0, -1, 3},          {LVFI_PARAM, "", 104, -1, 4},
      {LVFI_PARAM, "", 999, -1, -1},
  };
  for (const Case& c : cases) {
    fi.flags = c.flags;
    fi.psz = c.text;
    fi.lParam = c.param;
    EXPECT_EQ(SendMessage(lv, LVM_FINDITEM, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(&fi)), c.found)
        << c.text << " from " << c.start;
  }
  // Typing: "b" to the next b-item, "bl" narrows within the second, a pause starts afresh.
  SetFocus(lv);
  SendMessage(lv, WM_CHAR, 'b', 0);
  EXPECT_EQ(Focused(lv), 1);
  SendMessage(lv, WM_CHAR, 'l', 0);
  EXPECT_EQ(Focused(lv), 2);
  Advance(1500);
  SendMessage(lv, WM_CHAR, 'b', 0);
  EXPECT_EQ(Focused(lv), 4);
  EXPECT_EQ(SendMessage(lv, LVM_GETSELECTEDCOUNT), 1);

  // Owner data: the parent answers LVN_ODFINDITEM.
  HWND od = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0, 200, 200, parent, 10, nullptr);
  SendMessage(od, LVM_SETITEMCOUNT, 1000, 0);
  std::vector<std::pair<int, String>> asked;
  hook = [&](NMHDR* hdr, LRESULT& r) {
    if (hdr->code != LVN_ODFINDITEM) return;
    auto* nm = reinterpret_cast<NMLVFINDITEM*>(hdr);
    asked.push_back({nm->iStart, nm->lvfi.psz});
    r = 777;
  };
  fi.flags = LVFI_STRING;
  fi.psz = "行777";
  EXPECT_EQ(SendMessage(od, LVM_FINDITEM, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&fi)), 777);
  SetFocus(od);
  SendMessage(od, WM_CHAR, 'q', 0);
  EXPECT_EQ(Focused(od), 777);
  EXPECT_EQ(asked, (std::vector<std::pair<int, String>>{{0, "行777"}, {0, "q"}}));
}

TEST_F(ListViewEditingTest, HeaderDragDropReordersColumnsAndEndDragMayRefuse) {
  HWND lv = Make(LVS_REPORT, {"a"});
  SendMessage(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
  HWND header = HWND(SendMessage(lv, LVM_GETHEADER));
  EXPECT_TRUE(GetWindowLong(header, GWL_STYLE) & HDS_DRAGDROP);
  bool refuseBegin = false, refuseEnd = false;
  std::vector<int> endOrders;
  hook = [&](NMHDR* hdr, LRESULT& r) {
    if (hdr->code == HDN_BEGINDRAG) r = refuseBegin;
    if (hdr->code == HDN_ENDDRAG) {
      endOrders.push_back(reinterpret_cast<NMHEADER*>(hdr)->pitem->iOrder);
      r = refuseEnd;
    }
  };
  auto order = [&] {
    std::vector<int> o(3);
    SendMessage(lv, LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(o.data()));
    return o;
  };
  auto drag = [&](int fromX, int toX) {
    SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(fromX, 5));
    SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((fromX + toX) / 2, 5));
    SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, 5));
    SendMessage(header, WM_LBUTTONUP, 0, MAKELPARAM(toX, 5));
  };
  drag(50, 290);  // the first column past the last
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(endOrders, (std::vector<int>{2}));
  refuseEnd = true;
  drag(250, 10);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  refuseEnd = false;
  refuseBegin = true;
  drag(250, 10);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(endOrders.size(), 2u);
  refuseBegin = false;
  drag(250, 10);  // the last shown (column 0) to the front
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
  // A short move is a click, not a drag.
  endOrders.clear();
  drag(50, 52);
  EXPECT_TRUE(endOrders.empty());
  // While dragging, a half see-through copy of the item follows the pointer.
  ProcessMessages();
  PaintPendingWindows();
  const std::int64_t before = testkit::GrabPixel(header, 201, 2);  // column 1's left edge, 200
  SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  SendMessage(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(211, 5));  // column 0 now starts at 201
  ProcessMessages();
  PaintPendingWindows();
  const std::int64_t during = testkit::GrabPixel(header, 201, 2);
  EXPECT_NE(during, before);
  EXPECT_NE(during, 0xFFFFFF);  // blended, not the raised edge's white itself
  SendMessage(header, WM_LBUTTONUP, 0, MAKELPARAM(211, 5));
  SendMessage(lv, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(std::vector<int>{0, 1, 2}.data()));
  ProcessMessages();
  PaintPendingWindows();
  EXPECT_EQ(testkit::GrabPixel(header, 201, 2), before);

  // Header images take room from the text.
  HIMAGELIST images = ImageList_Create(16, 16, 0, 1, 0);
  std::vector<std::uint32_t> pixels(16 * 16, 0xFF00AA00u);
  HBITMAP bm = CreateBitmap(16, 16, 1, 32, pixels.data());
  ImageList_Add(images, bm, HBITMAP());
  DeleteObject(bm);
  EXPECT_EQ(SendMessage(header, HDM_SETIMAGELIST, 0, static_cast<LPARAM>(images.Value())), 0);
  HDITEM hd;
  hd.mask = HDI_FORMAT | HDI_IMAGE;
  hd.fmt = HDF_STRING | HDF_IMAGE;
  hd.iImage = 0;
  SendMessage(header, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&hd));
  InvalidateRect(header, nullptr, TRUE);
  UpdateWindow(header);
  std::unique_ptr<TBitmap> shot = testkit::Grab(header);
  ASSERT_TRUE(shot);
  RECT r{};
  SendMessage(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(shot->Canvas()->Pixels(r.Left + 6 + 8, r.Top + r.Height() / 2), TColor(0x0000AA00));
  ImageList_Destroy(images);
}

TEST_F(ListViewEditingTest, HeaderFilterBarTypingClearingAndTheButton) {
  HWND lv = Make(LVS_REPORT, {"a", "b"});
  HWND header = HWND(SendMessage(lv, LVM_GETHEADER));
  RECT plain{};
  GetClientRect(header, &plain);
  RECT firstRow{};
  firstRow.Left = LVIR_BOUNDS;
  SendMessage(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstRow));
  // The filter bar makes the header taller and the rows move down with it.
  SetWindowLong(header, GWL_STYLE, GetWindowLong(header, GWL_STYLE) | static_cast<LONG>(HDS_FILTERBAR));
  RECT tall{};
  GetClientRect(header, &tall);
  EXPECT_GT(tall.Bottom, plain.Bottom + 10);
  RECT row{};
  row.Left = LVIR_BOUNDS;
  SendMessage(lv, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  EXPECT_EQ(row.Top - firstRow.Top, tall.Bottom - plain.Bottom);

  std::vector<std::pair<int, int>> events;  // (code, item)
  LRESULT buttonAnswer = 0;
  hook = [&](NMHDR* hdr, LRESULT& r) {
    if (hdr->code == HDN_FILTERCHANGE) events.push_back({HDN_FILTERCHANGE, reinterpret_cast<NMHEADER*>(hdr)->iItem});
    if (hdr->code == HDN_FILTERBTNCLICK) {
      events.push_back({HDN_FILTERBTNCLICK, reinterpret_cast<NMHDFILTERBTNCLICK*>(hdr)->iItem});
      r = buttonAnswer;
    }
  };
  auto filterText = [&](int i) {
    HD_TEXTFILTER tf;
    HDITEM hd;
    hd.mask = HDI_FILTER;
    hd.type = HDFT_ISSTRING;
    hd.pvFilter = &tf;
    SendMessage(header, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
    return (hd.type & HDFT_HASNOVALUE) ? String("<none>") : tf.pszText;
  };
  EXPECT_EQ(filterText(1), "<none>");
  EXPECT_EQ(SendMessage(header, HDM_SETFILTERCHANGETIMEOUT, 0, 300), 1000);

  // Typing: the change is reported once typing rests, and again only if the text changed.
  ASSERT_TRUE(SendMessage(header, HDM_EDITFILTER, 1, FALSE));
  HWND e = GetFocus();
  EXPECT_EQ(GetClassName(e), "Edit");
  SendMessage(e, WM_CHAR, 'm', 0);
  SendMessage(e, WM_CHAR, 'p', 0);
  EXPECT_TRUE(events.empty());
  Advance(400);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{HDN_FILTERCHANGE, 1}}));
  EXPECT_EQ(filterText(1), "mp");
  SendMessage(e, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(events.size(), 1u);

  // Esc gives the old filter back.
  SendMessage(header, HDM_EDITFILTER, 1, FALSE);
  e = GetFocus();
  SendMessage(e, WM_CHAR, '4', 0);
  Advance(400);
  SendMessage(e, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(filterText(1), "mp");
  EXPECT_EQ(events.size(), 3u);  // the typed change, then the way back

  // A number filter set by the program; clearing one and all.
  int number = 42;
  HDITEM hd;
  hd.mask = HDI_FILTER;
  hd.type = HDFT_ISNUMBER;
  hd.pvFilter = &number;
  SendMessage(header, HDM_SETITEM, 0, reinterpret_cast<LPARAM>(&hd));
  int got = 0;
  hd.pvFilter = &got;
  SendMessage(header, HDM_GETITEM, 0, reinterpret_cast<LPARAM>(&hd));
  EXPECT_EQ(got, 42);
  events.clear();
  SendMessage(header, HDM_CLEARFILTER, 1, 0);
  EXPECT_EQ(filterText(1), "<none>");
  SendMessage(header, HDM_CLEARFILTER, static_cast<WPARAM>(-1), 0);
  got = 0;
  SendMessage(header, HDM_GETITEM, 0, reinterpret_cast<LPARAM>(&hd));
  EXPECT_TRUE(hd.type & HDFT_HASNOVALUE);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{HDN_FILTERCHANGE, 1}, {HDN_FILTERCHANGE, -1}}));

  // The button: a click reports it; a non-zero answer counts as a change.
  RECT item{};
  SendMessage(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  HDHITTESTINFO hi;
  hi.pt = {item.Right - 6, tall.Bottom - 5};
  SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(hi.flags, HHT_ONFILTERBUTTON);
  EXPECT_EQ(hi.iItem, 2);
  events.clear();
  buttonAnswer = 1;
  SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hi.pt.X, hi.pt.Y));
  SendMessage(header, WM_LBUTTONUP, 0, MAKELPARAM(hi.pt.X, hi.pt.Y));
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{HDN_FILTERBTNCLICK, 2}, {HDN_FILTERCHANGE, 2}}));
  // A click in a box opens it.
  SendMessage(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.Left + 10, tall.Bottom - 5));
  EXPECT_EQ(GetClassName(GetFocus()), "Edit");
  EXPECT_EQ(GetParent(GetFocus()), header);
}

}  // namespace
