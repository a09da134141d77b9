// Info tips of the list and tree views: the parent is asked once the pointer rests on an item,
// the tip shows its answer, and moving away hides it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/win/Input.h"

using namespace pl;

namespace {

class InfoTipTest : public stdtest::ParentWindowTest {
 protected:
  bool OnParent(UINT msg, LPARAM lp, LRESULT&) override {
    if (msg != WM_NOTIFY) return false;
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (static_cast<int>(hdr->code) == LVN_GETINFOTIP) {
      auto* tip = reinterpret_cast<NMLVGETINFOTIP*>(lp);
      asked.push_back({tip->iItem, tip->dwFlags, tip->pszText});
      if (tip->iItem != 1) tip->pszText = "提示 " + tip->pszText + (tip->iItem == 2 ? String(2000, 'x') : String());
      return true;
    }
    if (static_cast<int>(hdr->code) == TVN_GETINFOTIP) {
      auto* tip = reinterpret_cast<NMTVGETINFOTIP*>(lp);
      asked.push_back({0, 0, tip->pszText});
      tip->pszText = "节点: " + tip->pszText;
      return true;
    }
    return false;
  }

  // The visible hint window's text, or "" when none is shown.
  static String ShownTip() {
    String text;
    EnumWindows([&](HWND w) {
      if (IsWindowVisible(w) && GetClassName(w) == "THintWindow") text = GetWindowText(w);
      return TRUE;
    });
    return text;
  }

  void Rest(HWND view, POINT client) {
    ClientToScreen(view, &client);
    testkit::MouseMove(client);
    Advance(600);
  }

  struct Asked {
    int item;
    DWORD flags;
    String text;
  };
  std::vector<Asked> asked;
};

TEST_F(InfoTipTest, ListViewAsksItsParentAfterTheHoverTime) {
  MakeParent(400, 300);
  HWND lv = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 200, parent, 7, nullptr);
  LVCOLUMN col;
  col.mask = LVCF_WIDTH | LVCF_TEXT;
  col.cx = 60;
  col.pszText = "名称";
  SendMessage(lv, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
  for (const char* text : {"短", "a label much wider than its column", "第三项"}) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = 99;
    it.pszText = text;
    SendMessage(lv, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
  }
  ProcessMessages();
  auto at = [&](int i) {
    RECT r{};
    r.Left = LVIR_LABEL;
    SendMessage(lv, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return POINT{r.Left + 5, (r.Top + r.Bottom) / 2};
  };
  Rest(lv, at(0));
  EXPECT_TRUE(asked.empty());  // LVS_EX_INFOTIP is off
  SendMessage(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_INFOTIP, LVS_EX_INFOTIP);
  Rest(lv, at(0));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].item, 0);
  EXPECT_EQ(asked[0].flags, LVGIT_UNFOLDED);  // the whole label is visible: no text offered
  EXPECT_EQ(asked[0].text, "");
  EXPECT_EQ(ShownTip(), "提示 ");
  // Another item hides the tip; resting there asks again, with the cut-off label's text.
  POINT p = at(1);
  ClientToScreen(lv, &p);
  testkit::MouseMove(p);
  EXPECT_EQ(ShownTip(), "");
  Advance(600);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].flags, 0u);
  EXPECT_EQ(asked[1].text, "a label much wider than its column");
  EXPECT_EQ(ShownTip(), "a label much wider than its column");
  // A click hides it; an over-long answer is cut to cchTextMax bytes.
  testkit::Click(p);
  EXPECT_EQ(ShownTip(), "");
  Rest(lv, at(2));
  EXPECT_EQ(ShownTip().size(), 1024u);
  EXPECT_EQ(ShownTip().substr(0, 9), "提示 xx");
  // Leaving the view hides it.
  testkit::MouseMove(POINT{390, 290});
  ProcessMessages();
  EXPECT_EQ(ShownTip(), "");
}

TEST_F(InfoTipTest, TreeViewAsksForItsItemsWithTvsInfoTip) {
  MakeParent(400, 300);
  HWND tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_INFOTIP, 0, 0, 300, 200, parent, 8, nullptr);
  TVINSERTSTRUCT ins;
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = "视频格式";
  const auto item = HTREEITEM(static_cast<std::uint64_t>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins))));
  ProcessMessages();
  RECT r{};
  *reinterpret_cast<HTREEITEM*>(&r) = item;
  SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  Rest(tree, POINT{r.Left + 3, (r.Top + r.Bottom) / 2});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "视频格式");
  EXPECT_EQ(ShownTip(), "节点: 视频格式");
  Rest(tree, POINT{290, 190});  // below the items
  EXPECT_EQ(ShownTip(), "");
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
