#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/NonClient.h"

using namespace pl;

namespace {

class TreeViewTest : public stdtest::ParentWindowTest {
 protected:
  void SetUp() override {
    ParentWindowTest::SetUp();
    MakeParent(300, 300);
    tree = CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          0, 0, 200, 200, parent, 3, nullptr);
  }
  bool OnParent(UINT msg, LPARAM lp, LRESULT& r) override {
    if (msg != WM_NOTIFY) return false;
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    codes.push_back(hdr->code);
    if (hook && hook(hdr, r)) return true;
    if (hdr->code == TVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMTVDISPINFO*>(lp);
      ++dispInfo;
      if (di->item.mask & TVIF_CHILDREN) di->item.cChildren = di->item.lParam == 1 ? 1 : 0;
    } else if (hdr->code == TVN_ITEMEXPANDING) {
      auto* nm = reinterpret_cast<NMTREEVIEW*>(lp);
      if (vetoExpand) {
        r = 1;
        return true;
      }
      // Lazy children: made the first time the folder opens.
      if (nm->action == TVE_EXPAND && !(nm->itemNew.state & TVIS_EXPANDEDONCE) && nm->itemNew.lParam == 1) {
        for (int i = 0; i < 3; ++i) Insert(nm->itemNew.hItem, "子项 " + std::to_string(i), 0);
        ++loads;
      }
    } else if (hdr->code == TVN_SELCHANGING) {
      r = vetoSelect ? 1 : 0;
      return true;
    }
    r = 0;
    return true;
  }

  HTREEITEM Insert(HTREEITEM parentItem, const String& text, LPARAM param, int children = 0) {
    TVINSERTSTRUCT ins;
    ins.hParent = parentItem;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    ins.item.pszText = text;
    ins.item.lParam = param;
    ins.item.cChildren = children;
    return HTREEITEM(static_cast<std::uint64_t>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins))));
  }
  HTREEITEM Next(UINT code, HTREEITEM item = nullptr) {
    return HTREEITEM(static_cast<std::uint64_t>(SendMessage(tree, TVM_GETNEXTITEM, code, static_cast<LPARAM>(item.Value()))));
  }
  UINT State(HTREEITEM item) {
    TVITEM it;
    it.mask = TVIF_STATE;
    it.hItem = item;
    it.stateMask = 0xFFFF;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    return it.state;
  }
  RECT ItemRect(HTREEITEM item, bool textOnly) {
    RECT r{};
    TreeItemToRect(item, &r);
    if (!SendMessage(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r))) return RECT{-1, -1, -1, -1};
    return r;
  }

  HWND tree;
  std::vector<int> codes;
  // Answers a notification first when it returns true.
  std::function<bool(NMHDR*, LRESULT&)> hook;
  int dispInfo = 0, loads = 0;
  bool vetoExpand = false, vetoSelect = false;
};

TEST_F(TreeViewTest, LazyChildrenAndTheExpandingVeto) {
  HTREEITEM folder = Insert(TVI_ROOT, "文件夹", 1, I_CHILDRENCALLBACK);
  HTREEITEM empty = Insert(TVI_ROOT, "空", 2, I_CHILDRENCALLBACK);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT), 2);
  EXPECT_EQ(Next(TVGN_CHILD, folder), HTREEITEM());

  // Vetoed: nothing is loaded and the item stays closed.
  vetoExpand = true;
  EXPECT_FALSE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(folder.Value())));
  EXPECT_EQ(State(folder) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), 0u);
  EXPECT_EQ(loads, 0);

  // By a click on the button: the parent inserts the children while answering.
  vetoExpand = false;
  RECT text = ItemRect(folder, true);
  POINT button{text.Left - 2 - static_cast<int>(SendMessage(tree, TVM_GETINDENT)) / 2, (text.Top + text.Bottom) / 2};
  TVHITTESTINFO hi;
  hi.pt = button;
  SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(hi.hItem, folder);
  EXPECT_EQ(hi.flags, TVHT_ONITEMBUTTON);
  ClientToScreen(tree, &button);
  testkit::Click(button);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(State(folder) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);
  HTREEITEM first = Next(TVGN_CHILD, folder);
  ASSERT_TRUE(first);
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, folder), first);
  EXPECT_EQ(Next(TVGN_PARENT, first), folder);
  HTREEITEM third = Next(TVGN_NEXT, Next(TVGN_NEXT, first));
  ASSERT_TRUE(third);
  EXPECT_EQ(Next(TVGN_NEXT, third), HTREEITEM());
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, third), empty);
  EXPECT_EQ(Next(TVGN_LASTVISIBLE), empty);
  EXPECT_EQ(ItemRect(empty, false).Top, 4 * SendMessage(tree, TVM_GETITEMHEIGHT));
  auto pos = std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDING);
  ASSERT_NE(pos, codes.end());
  EXPECT_NE(std::find(pos, codes.end(), TVN_ITEMEXPANDED), codes.end());

  // Collapsed and opened again: loaded once only; the caret inside moves up to the folder.
  ASSERT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(first.Value())));
  EXPECT_TRUE(SendMessage(tree, TVM_EXPAND, TVE_COLLAPSE, static_cast<LPARAM>(folder.Value())));
  EXPECT_EQ(Next(TVGN_CARET), folder);
  EXPECT_EQ(ItemRect(first, false).Top, -1);  // hidden in a closed branch
  EXPECT_TRUE(SendMessage(tree, TVM_EXPAND, TVE_TOGGLE, static_cast<LPARAM>(folder.Value())));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT), 5);

  // An item whose callback says no children has no button and does not expand.
  EXPECT_FALSE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(empty.Value())));
  EXPECT_GT(dispInfo, 0);
}

TEST_F(TreeViewTest, SelectionVetoDeletionAndStaleHandles) {
  HTREEITEM a = Insert(TVI_ROOT, "a", 0);
  HTREEITEM b = Insert(TVI_ROOT, "b", 0);
  HTREEITEM b1 = Insert(b, "b1", 0);
  ASSERT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(a.Value())));
  vetoSelect = true;
  EXPECT_FALSE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(b1.Value())));
  EXPECT_EQ(Next(TVGN_CARET), a);
  vetoSelect = false;
  // Selecting a hidden item opens its branch.
  ASSERT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(b1.Value())));
  EXPECT_EQ(State(b) & TVIS_EXPANDED, TVIS_EXPANDED);
  EXPECT_EQ(State(b1) & TVIS_SELECTED, TVIS_SELECTED);
  EXPECT_EQ(State(a) & TVIS_SELECTED, 0u);
  // Keys walk the visible rows.
  SetFocus(tree);
  testkit::KeyPress(VK_UP);
  EXPECT_EQ(Next(TVGN_CARET), b);
  testkit::KeyPress(VK_LEFT);  // collapses b
  EXPECT_EQ(State(b) & TVIS_EXPANDED, 0u);
  testkit::KeyPress(VK_UP);
  EXPECT_EQ(Next(TVGN_CARET), a);

  // Deleting a branch reports every item, children first; the handles go stale.
  codes.clear();
  ASSERT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(b.Value())));
  EXPECT_EQ(std::count(codes.begin(), codes.end(), TVN_DELETEITEM), 2);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT), 1);
  TVITEM it;
  it.mask = TVIF_TEXT;
  it.hItem = b1;
  EXPECT_FALSE(SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)));
  EXPECT_FALSE(SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(b.Value())));
  EXPECT_FALSE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(b1.Value())));
  EXPECT_EQ(Next(TVGN_NEXT, b), HTREEITEM());
  TVINSERTSTRUCT ins;
  ins.hParent = b;  // a stale parent
  EXPECT_EQ(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETITEM, 0, 0), FALSE);
}

// A folder tree used from the keyboard: typed letters find the shown rows by their beginning, and
// Page Up/Down move by a page.
TEST_F(TreeViewTest, TypeAheadAndPageKeys) {
  HTREEITEM root = Insert(TVI_ROOT, "File System", 0);
  std::vector<HTREEITEM> rows;
  for (const char* name : {"bin", "boot", "dev", "etc", "home", "tmp", "Tolvane", "usr", "中文 文件夹", "var"})
    rows.push_back(Insert(root, name, 0));
  for (int i = 0; i < 30; ++i) Insert(root, "z" + std::to_string(i), 0);
  ASSERT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(rows[0].Value())));
  SetFocus(tree);
  const auto type = [&](const String& text) {
    testkit::TypeText(text);
    ProcessMessages();
    return Next(TVGN_CARET);
  };
  EXPECT_EQ(type("t"), rows[5]);
  EXPECT_EQ(type("o"), rows[6]);  // "to": Tolvane, in either case
  Clock().Advance(1500);
  EXPECT_EQ(type("b"), rows[0]);  // past the last row to the first
  Clock().Advance(1500);
  EXPECT_EQ(type("b"), rows[1]);  // a fresh search starts after the caret: boot, not bin
  EXPECT_EQ(type("b"), rows[0]);  // the same letter again steps on, round
  Clock().Advance(1500);
  EXPECT_EQ(type("中文"), rows[8]);
  Clock().Advance(1500);
  EXPECT_EQ(type("q"), rows[8]);  // nothing begins with it: the caret stays

  const int page = static_cast<int>(SendMessage(tree, TVM_GETVISIBLECOUNT));
  ASSERT_GT(page, 2);
  ASSERT_TRUE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(root.Value())));
  testkit::KeyPress(VK_NEXT);
  EXPECT_NE(Next(TVGN_CARET), root);
  testkit::KeyPress(VK_PRIOR);
  EXPECT_EQ(Next(TVGN_CARET), root);
  for (int i = 0; i < 10; ++i) testkit::KeyPress(VK_NEXT);
  TVITEM it;
  it.mask = TVIF_TEXT;
  it.hItem = Next(TVGN_CARET);
  SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(it.pszText, "z29");  // the last row
}

TEST_F(TreeViewTest, VisibleCountAndScrollRangeInRows) {
  for (int i = 0; i < 40; ++i) Insert(TVI_ROOT, "行 " + std::to_string(i), 0);
  int ih = static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT));
  RECT c{};
  GetClientRect(tree, &c);
  int visible = static_cast<int>(SendMessage(tree, TVM_GETVISIBLECOUNT));
  EXPECT_EQ(visible, c.Bottom / ih);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(tree, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 39);
  EXPECT_EQ(si.nPage, static_cast<UINT>(visible));
  SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  GetScrollInfo(tree, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 10);
  HTREEITEM top = Next(TVGN_FIRSTVISIBLE);
  TVITEM it;
  it.mask = TVIF_TEXT;
  it.hItem = top;
  SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(it.pszText, "行 10");
  SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000), 0);  // clamped to the last page
  GetScrollInfo(tree, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 40 - visible);
}


TEST_F(TreeViewTest, SortingByTextAndBySurvivingAnInconsistentComparer) {
  HTREEITEM root = Insert(TVI_ROOT, "根", 0);
  std::vector<String> names{"delta", "Alpha", "charlie", "Bravo", "echo", "alpha2"};
  for (size_t i = 0; i < names.size(); ++i) Insert(root, names[i], static_cast<LPARAM>(i));
  HTREEITEM sub = Next(TVGN_CHILD, root);
  Insert(sub, "z", 10);
  Insert(sub, "y", 11);
  auto texts = [&](HTREEITEM parentItem) {
    std::vector<String> out;
    for (HTREEITEM c = Next(TVGN_CHILD, parentItem); c; c = Next(TVGN_NEXT, c)) {
      TVITEM it;
      it.mask = TVIF_TEXT;
      it.hItem = c;
      SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
      out.push_back(it.pszText);
    }
    return out;
  };
  EXPECT_TRUE(SendMessage(tree, TVM_SORTCHILDREN, TRUE, static_cast<LPARAM>(root.Value())));
  EXPECT_EQ(texts(root), (std::vector<String>{"Alpha", "alpha2", "Bravo", "charlie", "delta", "echo"}));
  EXPECT_EQ(texts(sub), (std::vector<String>{"y", "z"}));  // recursed

  // A comparer that answers at random: the same items come back, in some order.
  static unsigned seed = 7;
  TVSORTCB cb;
  cb.hParent = root;
  cb.lpfnCompare = [](LPARAM, LPARAM, LPARAM) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 3 - 1; };
  for (int round = 0; round < 20; ++round) {
    EXPECT_TRUE(SendMessage(tree, TVM_SORTCHILDRENCB, FALSE, reinterpret_cast<LPARAM>(&cb)));
    std::vector<String> got = texts(root);
    std::sort(got.begin(), got.end());
    std::vector<String> want = names;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
  // By lParam, descending, at the top level.
  cb.hParent = TVI_ROOT;
  Insert(TVI_ROOT, "后", 5);
  cb.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); };
  EXPECT_TRUE(SendMessage(tree, TVM_SORTCHILDRENCB, FALSE, reinterpret_cast<LPARAM>(&cb)));
  EXPECT_EQ(texts(TVI_ROOT), (std::vector<String>{"后", "根"}));
}

TEST_F(TreeViewTest, LabelEditingThroughAnEditChild) {
  HTREEITEM a = Insert(TVI_ROOT, "旧名字", 0);
  HTREEITEM b = Insert(TVI_ROOT, "b", 0);
  bool refuse = true, take = true;
  std::vector<String> ended;  // "<text>" or "cancel"
  hook = [&](NMHDR* hdr, LRESULT& r) {
    auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
    if (hdr->code == TVN_BEGINLABELEDIT) {
      r = refuse ? 1 : 0;
      return true;
    }
    if (hdr->code == TVN_ENDLABELEDIT) {
      ended.push_back(di->item.mask & TVIF_TEXT ? di->item.pszText : String("cancel"));
      r = take ? 1 : 0;
      return true;
    }
    return false;
  };
  auto edit = [&](HTREEITEM item) { return HWND(SendMessage(tree, TVM_EDITLABEL, 0, static_cast<LPARAM>(item.Value()))); };
  auto text = [&](HTREEITEM item) {
    TVITEM it;
    it.mask = TVIF_TEXT;
    it.hItem = item;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    return it.pszText;
  };
  EXPECT_FALSE(edit(a));  // refused by the parent
  refuse = false;
  HWND e = edit(a);
  ASSERT_TRUE(e);
  EXPECT_EQ(GetClassName(e), "Edit");
  EXPECT_EQ(GetParent(e), tree);
  EXPECT_EQ(HWND(SendMessage(tree, TVM_GETEDITCONTROL)), e);
  EXPECT_EQ(GetWindowText(e), "旧名字");
  EXPECT_EQ(GetFocus(), e);
  SetWindowText(e, "新名字");
  SendMessage(e, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(ended, (std::vector<String>{"新名字"}));
  EXPECT_EQ(text(a), "新名字");

  // Esc cancels; a refused end keeps the text; focus loss ends.
  e = edit(a);
  SetWindowText(e, "x");
  SendMessage(e, WM_KEYDOWN, VK_ESCAPE, 0);
  take = false;
  e = edit(a);
  SetWindowText(e, "y");
  SetFocus(tree);
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(ended, (std::vector<String>{"新名字", "cancel", "y"}));
  EXPECT_EQ(text(a), "新名字");

  // The edited item deleted: the editor goes, cancelled.
  e = edit(b);
  SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(b.Value()));
  EXPECT_FALSE(IsWindow(e));
  EXPECT_EQ(ended.back(), "cancel");
  EXPECT_FALSE(HWND(SendMessage(tree, TVM_GETEDITCONTROL)));
}

TEST_F(TreeViewTest, ImagesCallbacksCustomDrawAndHorizontalScroll) {
  HTREEITEM a = Insert(TVI_ROOT, "a", 0);
  HTREEITEM b = Insert(a, "一个很长很长很长很长很长很长很长很长很长很长很长的名字", 1);
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(a.Value()));
  RECT before = ItemRect(a, true);
  HIMAGELIST images = ImageList_Create(20, 20, 0, 2, 0);
  SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(images.Value()));
  EXPECT_EQ(HIMAGELIST(static_cast<std::uint64_t>(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL))), images);
  EXPECT_GE(SendMessage(tree, TVM_GETITEMHEIGHT), 22);
  RECT after = ItemRect(a, true);
  EXPECT_EQ(after.Left, before.Left + 21);
  TVHITTESTINFO hi;
  hi.pt = {after.Left - 10, (after.Top + after.Bottom) / 2};
  SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(hi.flags, TVHT_ONITEMICON);

  // Callback images are asked while painting; custom draw sees each row with its level.
  TVITEM it;
  it.mask = TVIF_IMAGE;
  it.hItem = b;
  it.iImage = I_IMAGECALLBACK;
  SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
  std::vector<std::pair<DWORD, int>> stages;  // (stage, level)
  int asked = 0;
  hook = [&](NMHDR* hdr, LRESULT& r) {
    if (hdr->code == TVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMTVDISPINFO*>(hdr);
      if (di->item.mask & TVIF_IMAGE) {
        ++asked;
        di->item.iImage = 1;
      }
      return true;
    }
    if (hdr->code != NM_CUSTOMDRAW) return false;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
    stages.emplace_back(cd->nmcd.dwDrawStage, cd->iLevel);
    r = cd->nmcd.dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT
        : cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == a.Value() ? CDRF_SKIPDEFAULT
                                                                                        : CDRF_DODEFAULT;
    return true;
  };
  InvalidateRect(tree, nullptr, TRUE);
  UpdateWindow(tree);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(stages, (std::vector<std::pair<DWORD, int>>{
                        {CDDS_PREPAINT, 0}, {CDDS_ITEMPREPAINT, 0}, {CDDS_ITEMPREPAINT, 1}, {CDDS_POSTPAINT, 0}}));

  // The long label gives a horizontal range in pixels; the thumb moves the rows.
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(tree, SB_HORZ, &si);
  RECT client{};
  GetClientRect(tree, &client);
  EXPECT_GT(si.nMax + 1, client.Right);
  EXPECT_EQ(si.nPage, static_cast<UINT>(client.Right));
  RECT label = ItemRect(b, true);
  SendMessage(tree, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
  EXPECT_EQ(ItemRect(b, true).Left, label.Left - 30);
  GetScrollInfo(tree, SB_HORZ, &si);
  EXPECT_EQ(si.nPos, 30);
  SendMessage(tree, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000), 0);  // clamped to the range
  GetScrollInfo(tree, SB_HORZ, &si);
  EXPECT_EQ(si.nPos + static_cast<int>(si.nPage), si.nMax + 1);
  ImageList_Destroy(images);
}

}  // namespace
