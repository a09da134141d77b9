// TCustomTreeView with TTreeNodes/TTreeNode: node relations, events behind the notifications
// (changing veto, lazy expansion, deletion order, label editing), sorting, custom draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/stdctrls/tests/StdTest.h"

using namespace pl;
using namespace stdtest;

namespace {

class TreeViewControlTest : public StdControlTest {
 protected:
  TTreeView* Make() {
    form = ShownForm();
    tree = Child<TTreeView>(form, form, TRect{10, 10, 210, 190});
    return tree;
  }
  static std::vector<String> Texts(TTreeNode* first) {
    std::vector<String> out;
    for (TTreeNode* n = first; n; n = n->getNextSibling()) out.push_back(n->Text());
    return out;
  }
  TForm* form = nullptr;
  TTreeView* tree = nullptr;
};

TEST_F(TreeViewControlTest, NodesAndTheirRelations) {
  Make();
  TTreeNodes* items = tree->Items();
  TTreeNode* music = items->Add(nullptr, "音乐");
  TTreeNode* video = items->Add(music, "视频");
  TTreeNode* rock = items->AddChild(music, "摇滚");
  TTreeNode* jazz = items->AddChildFirst(music, "爵士");
  TTreeNode* live = items->AddChild(rock, "现场");
  TTreeNode* pop = items->Insert(rock, "流行");  // before rock
  TTreeNode* first = items->AddFirst(video, "首");
  EXPECT_EQ(items->Count(), 7);
  EXPECT_EQ(Texts(items->GetFirstNode()), (std::vector<String>{"首", "音乐", "视频"}));
  EXPECT_EQ(Texts(music->getFirstChild()), (std::vector<String>{"爵士", "流行", "摇滚"}));
  EXPECT_EQ(live->Parent(), rock);
  EXPECT_EQ(live->Level(), 2);
  EXPECT_EQ(rock->Index(), 2);
  EXPECT_EQ(music->Count(), 3);
  EXPECT_EQ(music->Item(1), pop);
  EXPECT_EQ(music->IndexOf(rock), 2);
  EXPECT_EQ(music->GetLastChild(), rock);
  EXPECT_TRUE(live->HasAsParent(music));
  EXPECT_FALSE(music->HasAsParent(live));
  // GetNext: depth first; Item and AbsoluteIndex agree with it.
  std::vector<TTreeNode*> order;
  for (TTreeNode* n = items->GetFirstNode(); n; n = n->GetNext()) order.push_back(n);
  EXPECT_EQ(order, (std::vector<TTreeNode*>{first, music, jazz, pop, rock, live, video}));
  for (int i = 0; i < items->Count(); ++i) {
    EXPECT_EQ(items->Item(i), order[i]);
    EXPECT_EQ(order[i]->AbsoluteIndex(), i);
  }
  EXPECT_EQ(video->GetPrev(), live);
  EXPECT_THROW(items->Item(7), EListError);
  EXPECT_EQ(items->GetNode(rock->ItemId()), rock);

  // Visible order follows expansion.
  EXPECT_FALSE(live->IsVisible());
  EXPECT_EQ(music->GetNextVisible(), video);
  music->Expand(true);
  EXPECT_TRUE(live->IsVisible());
  EXPECT_EQ(music->GetNextVisible(), jazz);
  EXPECT_GT(live->DisplayRect(true).Width(), 0);
  music->Collapse(false);
  EXPECT_EQ(live->DisplayRect(false), TRect{});
  rock->SetText("金属");
  EXPECT_EQ(rock->Text(), "金属");
  TVITEM it;
  it.mask = TVIF_TEXT;
  it.hItem = rock->ItemId();
  SendMessage(tree->Handle(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ(it.pszText, "金属");
}

TEST_F(TreeViewControlTest, DeletionRunsOnDeletionChildrenFirstAndFreesTheNodes) {
  Make();
  TTreeNode* a = tree->Items()->Add(nullptr, "a");
  TTreeNode* b = tree->Items()->AddChild(a, "b");
  tree->Items()->AddChild(b, "c");
  tree->Items()->Add(nullptr, "d");
  std::vector<String> deleted;
  tree->OnDeletion = [&](TObject*, TTreeNode* n) {
    EXPECT_TRUE(n->Deleting());
    deleted.push_back(n->Text() + "@" + std::to_string(n->Level()));  // the node still answers
  };
  tree->Selected();
  a->Delete();
  EXPECT_EQ(deleted, (std::vector<String>{"c@2", "b@1", "a@0"}));
  EXPECT_EQ(tree->Items()->Count(), 1);
  tree->Items()->Clear();
  EXPECT_EQ(deleted.back(), "d@0");
  EXPECT_EQ(tree->Items()->Count(), 0);
  EXPECT_EQ(tree->Items()->GetFirstNode(), nullptr);
  // The tree going with nodes in it runs no handler of a half-destroyed tree.
  tree->Items()->Add(nullptr, "e");
  deleted.clear();
  delete tree;
  EXPECT_TRUE(deleted.empty());
}

TEST_F(TreeViewControlTest, SelectionAndLazyExpansionEvents) {
  Make();
  TTreeNode* folder = tree->Items()->Add(nullptr, "文件夹");
  TTreeNode* other = tree->Items()->Add(nullptr, "其他");
  folder->SetHasChildren(true);
  std::vector<String> events;
  bool allowChange = true, allowExpand = true;
  tree->OnChanging = [&](TObject*, TTreeNode* n, bool& allow) {
    events.push_back("changing " + n->Text());
    allow = allowChange;
  };
  tree->OnChange = [&](TObject*, TTreeNode* n) { events.push_back("change " + n->Text()); };
  tree->OnExpanding = [&](TObject*, TTreeNode* n, bool& allow) {
    events.push_back("expanding " + n->Text());
    allow = allowExpand;
    if (allow && !n->getFirstChild()) tree->Items()->AddChild(n, "子");
  };
  tree->OnExpanded = [&](TObject*, TTreeNode* n) { events.push_back("expanded " + n->Text()); };
  tree->OnCollapsed = [&](TObject*, TTreeNode* n) { events.push_back("collapsed " + n->Text()); };

  tree->SetSelected(other);
  EXPECT_EQ(tree->Selected(), other);
  allowChange = false;
  folder->SetSelected(true);
  EXPECT_EQ(tree->Selected(), other);
  EXPECT_EQ(events, (std::vector<String>{"changing 其他", "change 其他", "changing 文件夹"}));

  events.clear();
  allowExpand = false;
  folder->Expand(false);
  EXPECT_FALSE(folder->Expanded());
  allowExpand = true;
  folder->SetExpanded(true);
  EXPECT_TRUE(folder->Expanded());
  EXPECT_EQ(folder->Count(), 1);
  folder->Collapse(false);
  EXPECT_EQ(events, (std::vector<String>{"expanding 文件夹", "expanding 文件夹", "expanded 文件夹", "collapsed 文件夹"}));
}

TEST_F(TreeViewControlTest, LabelEditingEvents) {
  Make();
  TTreeNode* n = tree->Items()->Add(nullptr, "旧");
  std::vector<String> events;
  tree->OnEditing = [&](TObject*, TTreeNode* node, bool&) { events.push_back("editing " + node->Text()); };
  tree->OnEdited = [&](TObject*, TTreeNode*, String& s) {
    events.push_back("edited " + s);
    s += "!";
  };
  tree->OnCancelEdit = [&](TObject*) { events.push_back("cancel"); };

  ASSERT_TRUE(n->EditText());
  EXPECT_TRUE(tree->IsEditing());
  HWND e = HWND(SendMessage(tree->Handle(), TVM_GETEDITCONTROL));
  SetWindowText(e, "新");
  SendMessage(e, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(n->Text(), "新!");

  ASSERT_TRUE(n->EditText());
  n->EndEdit(true);
  EXPECT_EQ(n->Text(), "新!");
  EXPECT_EQ(events, (std::vector<String>{"editing 旧", "edited 新", "editing 新!", "cancel"}));

  tree->SetReadOnly(true);
  EXPECT_FALSE(n->EditText());
}

TEST_F(TreeViewControlTest, SortingKeepsEveryNode) {
  Make();
  TTreeNode* root = tree->Items()->Add(nullptr, "根");
  for (const char* s : {"c", "A", "b", "D"}) tree->Items()->AddChild(root, s);
  tree->AlphaSort(true);
  EXPECT_EQ(Texts(root->getFirstChild()), (std::vector<String>{"A", "b", "c", "D"}));
  // OnCompare decides AlphaSort; here: longest first, then reverse text.
  tree->OnCompare = [](TObject*, TTreeNode* a, TTreeNode* b, LPARAM, int& c) { c = -CompareText(a->Text(), b->Text()); };
  root->AlphaSort();
  EXPECT_EQ(Texts(root->getFirstChild()), (std::vector<String>{"D", "c", "b", "A"}));
  // A comparer of its own, over the node pointers.
  root->CustomSort([](LPARAM a, LPARAM b, LPARAM) {
    return CompareText(reinterpret_cast<TTreeNode*>(a)->Text(), reinterpret_cast<TTreeNode*>(b)->Text());
  }, 0);
  EXPECT_EQ(Texts(root->getFirstChild()), (std::vector<String>{"A", "b", "c", "D"}));
  // stText keeps new nodes in place.
  tree->OnCompare = nullptr;
  tree->SetSortType(stText);
  tree->Items()->AddChild(root, "Bb");
  EXPECT_EQ(Texts(root->getFirstChild()), (std::vector<String>{"A", "b", "Bb", "c", "D"}));
}

TEST_F(TreeViewControlTest, AdvancedCustomDrawReplacesTheItemsAndAsksForImages) {
  Make();
  TTreeNode* a = tree->Items()->Add(nullptr, "a");
  tree->Items()->Add(nullptr, "b");
  auto* images = TComponent::Create<TImageList>(form);
  images->SetWidth(16);
  tree->SetImages(images);
  std::vector<String> calls;
  tree->OnGetImageIndex = [&](TObject*, TTreeNode* n) {
    calls.push_back("image " + n->Text());
    n->SetImageIndex(0);
  };
  tree->OnAdvancedCustomDraw = [&](TCustomTreeView*, const TRect&, TCustomDrawStage stage, bool&) {
    calls.push_back(stage == cdPrePaint ? "pre" : "post");
  };
  tree->OnAdvancedCustomDrawItem = [&](TCustomTreeView* sender, TTreeNode* n, TCustomDrawState, TCustomDrawStage stage,
                                       bool&, bool& defaultDraw) {
    calls.push_back((stage == cdPrePaint ? "item pre " : "item post ") + n->Text());
    if (n == a && stage == cdPrePaint) {
      defaultDraw = false;
      sender->Canvas()->TextOut(0, 0, "自画");
    }
  };
  tree->Invalidate();
  UpdateWindow(tree->Handle());
  EXPECT_EQ(calls, (std::vector<String>{"pre", "item pre a", "item post a", "item pre b", "image b", "item post b", "post"}));
  delete images;
  EXPECT_EQ(tree->Images(), nullptr);
}

TEST_F(TreeViewControlTest, RightClickSelectsBeforeTheContextMenu) {
  Make();
  tree->Items()->Add(nullptr, "a");
  TTreeNode* b = tree->Items()->Add(nullptr, "b");
  tree->SetRightClickSelect(true);
  TPoint popupAt{-1, -1};
  TTreeNode* selectedAtPopup = nullptr;
  tree->OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
    popupAt = p;
    selectedAtPopup = tree->Selected();
    handled = true;
  };
  TRect r = b->DisplayRect(true);
  LPARAM at = MAKELPARAM(r.Left + 3, r.Top + 3);
  SendMessage(tree->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
  SendMessage(tree->Handle(), WM_RBUTTONUP, 0, at);
  EXPECT_EQ(tree->Selected(), b);
  EXPECT_EQ(selectedAtPopup, b);
  EXPECT_EQ(popupAt, (TPoint{r.Left + 3, r.Top + 3}));
}

}  // namespace

namespace {

// The tree paints its background and default text in the control's Color and font colour, set
// before the window exists and changed after; the system colours come back with clWindow.
TEST_F(TreeViewControlTest, PaintsItsColorAndFontColor) {
  form = ShownForm();
  tree = TComponent::Create<TTreeView>(form);
  tree->SetBounds(10, 10, 200, 180);
  constexpr TColor dark = static_cast<TColor>(RGB(0x1E, 0x1F, 0x22)), light = static_cast<TColor>(RGB(0xE6, 0xE6, 0xE6));
  constexpr TColor green = static_cast<TColor>(RGB(0x20, 0x60, 0x30));
  tree->SetColor(dark);
  tree->Font()->SetColor(light);
  tree->SetParent(form);
  TTreeNode* root = tree->Items()->Add(nullptr, "视频文件夹");
  tree->Items()->AddChild(root, "电影");
  tree->Items()->Add(nullptr, "音乐");
  ProcessMessages();
  const HWND h = tree->Handle();
  const auto rgb = [](TColor C) { return static_cast<std::int64_t>(GetRValue(C)) << 16 | GetGValue(C) << 8 | GetBValue(C); };
  // The first label's ink, the pixel farthest from the background, has the text colour (within
  // the text's blending).
  const auto distance = [](std::int64_t A, std::int64_t B) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, static_cast<int>(std::abs(((A >> shift) & 0xFF) - ((B >> shift) & 0xFF))));
    return d;
  };
  const auto ink = [&](std::int64_t Back) {
    const TRect r = root->DisplayRect(true);
    std::int64_t best = Back;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (const std::int64_t p = testkit::GrabPixel(h, x, y); distance(p, Back) > distance(best, Back)) best = p;
    return best;
  };
  EXPECT_EQ(testkit::GrabPixel(h, 190, 170), rgb(dark));
  EXPECT_LE(distance(ink(rgb(dark)), rgb(light)), 6);
  tree->SetColor(green);
  tree->Font()->SetColor(clWhite);
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(h, 190, 170), rgb(green));
  EXPECT_LE(distance(ink(rgb(green)), 0xFFFFFF), 6);
  EXPECT_EQ(static_cast<COLORREF>(SendMessage(h, TVM_GETBKCOLOR, 0, 0)), static_cast<COLORREF>(ColorToRGB(green)));
  // CLR_DEFAULT hands the background back to the system colour.
  SendMessage(h, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(static_cast<std::int32_t>(0xFFFFFFFF)));
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(h, 190, 170), rgb(static_cast<TColor>(GetSysColor(COLOR_WINDOW))));
}

}  // namespace
