// The cascade and the skinned popup menu: commands and the messages around them, delayed
// submenus, keys and accelerators, scrolling, closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

using namespace pl;
using namespace skin;
using namespace menutest;

namespace {

// A control that logs the two menu messages, as a menu button would react to them.
class TLoggingControl : public TCustomControl {
 public:
  PL_CLASS(TLoggingControl, TCustomControl)
  TLoggingControl(TComponent* AOwner, std::vector<std::string>* ALog, std::string AName)
      : TCustomControl(AOwner), log_(ALog), name_(std::move(AName)) {}
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_BSSKINMENUCLOSED) log_->push_back(name_ + ":closed");
    if (Message.Msg == WM_BSMENUCOMMANDDONE) log_->push_back(name_ + ":done");
    TCustomControl::WndProc(Message);
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

class SkinMenuCascade : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 500, 400);
    form->Show();
    host = TComponent::Create<TTestMenuHost>(form);
    popup = TComponent::Create<TbsSkinPopupMenu>(form);
    ProcessMessages();
  }
  TMenuItem* Add(const String& Caption, TMenuItem* Parent = nullptr) {
    auto* m = TComponent::Create<TMenuItem>(form);
    m->SetCaption(Caption);
    (Parent ? Parent : popup->Items())->Add(m);
    return m;
  }
  TbsSkinMenu* Menu() { return host->SkinMenu(); }
  int Open() const { return static_cast<int>(host->SkinMenu()->FPopupList.size()); }
  // The screen centre of item I of window W.
  POINT At(TbsSkinPopupWindow* W, int I) {
    const TRect r = W->Item(I)->ObjectRect;
    return W->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // Moves the cursor and lets the window's mouse timer see it.
  void Hover(POINT P) {
    SetCursorPos(P.X, P.Y);
    Advance(50);
  }
  void ClickAt(POINT P) {
    Hover(P);
    testkit::Click(P);
    ProcessMessages();
  }
  void Key(WORD vk) {
    testkit::KeyPress(vk);
    ProcessMessages();
  }
  TForm* form = nullptr;
  TTestMenuHost* host = nullptr;
  TbsSkinPopupMenu* popup = nullptr;
  std::vector<std::string> log;
};

TEST_F(SkinMenuCascade, LeafFromAMenuButtonClosesThenRunsThenTellsDone) {
  auto* button = TComponent::Create<TLoggingControl>(form, &log, "button");
  button->SetParent(form);
  button->SetBounds(10, 10, 80, 24);
  Add("添加文件");
  TMenuItem* folder = Add("添加文件夹");
  folder->OnClick = [&](TObject*) {
    log.push_back(Open() == 0 && !Menu()->Visible() ? "click:closed" : "click:open");
  };
  popup->PopupFromRect2(button, {110, 134, 190, 134}, false);
  TbsSkinPopupWindow* w = Menu()->DeepestWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(popup->PopupPoint(), (TPoint{110, 134}));
  EXPECT_EQ(host->log, (std::vector<std::string>{"open"}));
  ClickAt(At(w, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"button:closed", "click:closed", "button:done"}));
  EXPECT_EQ(host->log, (std::vector<std::string>{"open", "close"}));
}

TEST_F(SkinMenuCascade, ClickOnSubmenuItemRunsItsHandlerBeforeTheSubmenuOpens) {
  Add("打开");
  TMenuItem* recent = Add("最近的文件");
  Add("a.mp4", recent);
  int clicks = 0, openWhenClicked = -1;
  recent->OnClick = [&](TObject*) {
    ++clicks;
    openWhenClicked = Open();
  };
  popup->Popup(200, 200);
  ClickAt(At(Menu()->DeepestWindow(), 1));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(openWhenClicked, 1);
  EXPECT_EQ(Open(), 2);
  EXPECT_TRUE(Menu()->FPopupList[0]->Item(1)->Down);
}

TEST_F(SkinMenuCascade, HoveredSubmenuOpensAfterHalfASecond) {
  Add("打开");
  TMenuItem* recent = Add("最近的文件");
  Add("a.mp4", recent);
  Add("关闭");
  popup->Popup(200, 200);
  TbsSkinPopupWindow* w = Menu()->DeepestWindow();
  Hover(At(w, 1));
  Advance(449);
  EXPECT_EQ(Open(), 1);
  Hover(At(w, 2));  // moving on stops the wait
  Advance(600);
  EXPECT_EQ(Open(), 1);
  Hover(At(w, 1));
  Advance(500);
  ASSERT_EQ(Open(), 2);
  // The submenu stands beside its parent item, its first item level with it.
  TbsSkinPopupWindow* sub = Menu()->DeepestWindow();
  EXPECT_EQ(sub->ShowX, w->Left() + w->Item(1)->ObjectRect.Right + 1);
  EXPECT_EQ(sub->ShowY, w->Top() + w->Item(1)->ObjectRect.Top - sub->NewItemsRect.Top);
  // Hovering a leaf of the same window closes the submenu.
  Hover(At(w, 2));
  EXPECT_EQ(Open(), 1);
}

TEST_F(SkinMenuCascade, KeysWalkTheCascadeAndAcceleratorsRunItems) {
  Add("打开(&O)");
  Add("-");
  TMenuItem* disabled = Add("保存(&S)");
  disabled->SetEnabled(false);
  TMenuItem* recent = Add("最近的文件(&R)");
  Add("a.mp4", recent);
  TMenuItem* b = Add("b.mp4", recent);
  int opened = 0, bRun = 0, saved = 0;
  popup->Items()->Items(0)->OnClick = [&](TObject*) { ++opened; };
  b->OnClick = [&](TObject*) { ++bRun; };
  disabled->OnClick = [&](TObject*) { ++saved; };
  popup->Popup(200, 200);
  TbsSkinPopupWindow* w = Menu()->DeepestWindow();
  EXPECT_EQ(w->ActiveItem, 0);
  Key(VK_DOWN);  // skips the line and the disabled item
  EXPECT_EQ(w->ActiveItem, 3);
  EXPECT_EQ(Open(), 1) << "a submenu reached by keys waits for Right or Enter";
  Key(VK_RIGHT);
  ASSERT_EQ(Open(), 2);
  TbsSkinPopupWindow* sub = Menu()->DeepestWindow();
  Key(VK_DOWN);
  EXPECT_EQ(sub->ActiveItem, 1);
  Key(VK_LEFT);
  EXPECT_EQ(Open(), 1);
  EXPECT_FALSE(w->Item(3)->Down);
  Key(VK_UP);
  EXPECT_EQ(w->ActiveItem, 0);
  Key(VK_UP);  // from the first item to the last
  EXPECT_EQ(w->ActiveItem, 3);
  // The accelerator of a disabled leaf highlights it and runs nothing.
  Key('S');
  EXPECT_EQ(w->ActiveItem, 2);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(Open(), 1);
  // Into the submenu by its accelerator, then Enter runs the chosen leaf.
  Key('R');
  ASSERT_EQ(Open(), 2);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(bRun, 1);
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(host->log.back(), "close");
  // Esc in the only window closes the menu; the form leaves its menu state.
  popup->Popup(200, 200);
  Key(VK_ESCAPE);
  EXPECT_EQ(Open(), 0);
  EXPECT_FALSE(Menu()->Visible());
  EXPECT_EQ(host->log.back(), "close");
  popup->Popup(200, 200);
  Key('O');
  EXPECT_EQ(opened, 1);
}

TEST_F(SkinMenuCascade, ClicksOnLinesHeadersAndDisabledItemsDoNothing) {
  Add("一");
  Add("-");
  TMenuItem* header = Add("-分组-");
  header->SetEnabled(false);
  TMenuItem* off = Add("不可用");
  off->SetEnabled(false);
  int runs = 0;
  for (int i = 0; i < popup->Items()->Count(); ++i) popup->Items()->Items(i)->OnClick = [&](TObject*) { ++runs; };
  popup->Popup(200, 200);
  TbsSkinPopupWindow* w = Menu()->DeepestWindow();
  for (int i = 1; i < 4; ++i) ClickAt(At(w, i));
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(Open(), 1);
}

TEST_F(SkinMenuCascade, ClickOutsideCancelsAndOnMenuCloseFiresOncePerOpening) {
  auto* button = TComponent::Create<TLoggingControl>(form, &log, "button");
  button->SetParent(form);
  button->SetBounds(10, 10, 80, 24);
  Add("一");
  Add("二");
  int closes = 0, runs = 0;
  popup->Items()->Items(0)->OnClick = [&](TObject*) { ++runs; };
  popup->OnMenuClose = [&](TObject*) { ++closes; };
  popup->PopupFromRect2(button, {110, 134, 190, 134}, false);
  ClickAt({450, 450});  // on the form, away from the menu
  EXPECT_EQ(Open(), 0);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"button:closed"}));
  EXPECT_EQ(host->log.back(), "close");
  popup->Popup(200, 200);
  Key(VK_ESCAPE);
  EXPECT_EQ(closes, 2);
  popup->Popup(200, 200);
  Key(VK_RETURN);
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(runs, 1);
  Advance(1000);
  EXPECT_EQ(closes, 3);
  // An opening that shows nothing leaves no handler behind for the next menu of the form.
  auto* empty = TComponent::Create<TbsSkinPopupMenu>(form);
  int emptyCloses = 0;
  empty->OnMenuClose = [&](TObject*) { ++emptyCloses; };
  empty->Popup(200, 200);
  EXPECT_EQ(Open(), 0);
  popup->Popup(200, 200);
  Key(VK_ESCAPE);
  EXPECT_EQ(emptyCloses, 0);
  EXPECT_EQ(closes, 4);
}

TEST_F(SkinMenuCascade, NewMenuOverAnOpenOneTellsEachControlOfItsOwnMenu) {
  auto* first = TComponent::Create<TLoggingControl>(form, &log, "first");
  auto* second = TComponent::Create<TLoggingControl>(form, &log, "second");
  first->SetParent(form);
  second->SetParent(form);
  Add("一");
  popup->PopupFromRect2(first, {110, 134, 190, 134}, false);
  popup->PopupFromRect2(second, {210, 134, 290, 134}, false);
  EXPECT_EQ(log, (std::vector<std::string>{"first:closed"}));
  Key(VK_ESCAPE);
  EXPECT_EQ(log, (std::vector<std::string>{"first:closed", "second:closed"}));
}

TEST_F(SkinMenuCascade, PopupMenuFindsItsFormComponent) {
  Add("一");
  // On a form without a form-skinning component: OnPopup fires, nothing opens.
  TForm* plain = nullptr;
  Application->CreateForm(&plain);
  auto* lonely = TComponent::Create<TbsSkinPopupMenu>(plain);
  auto* item = TComponent::Create<TMenuItem>(plain);
  item->SetCaption("x");
  lonely->Items()->Add(item);
  int popups = 0;
  lonely->OnPopup = [&](TObject*) { ++popups; };
  lonely->Popup(10, 10);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(Open(), 0);
  // Through ComponentForm the host's skin data is taken and kept.
  TbsSkinData* sd = BuildMenuSkin(form);
  host->skinData = sd;
  lonely->SetComponentForm(form);
  lonely->Popup(10, 10);
  EXPECT_EQ(Open(), 1);
  EXPECT_EQ(lonely->SkinData(), sd);
  EXPECT_TRUE(Menu()->DeepestWindow()->Skinned());
  Menu()->Hide();
  // An MDI child's menu opens through the main form's component.
  auto* child = TComponent::Create<TbsSkinPopupMenu>(plain);
  child->Items()->Add(TComponent::Create<TMenuItem>(plain));
  child->Items()->Items(0)->SetCaption("y");
  plain->SetFormStyle(fsMDIChild);
  TComponent::Create<TTestMenuHost>(plain);
  child->Popup(10, 10);
  EXPECT_EQ(Open(), 1);
  Menu()->Hide();
  // Popup2 needs skin data.
  host->skinData = nullptr;
  popup->Popup2(nullptr, 10, 10);
  EXPECT_EQ(Open(), 0);
  // Removing the skin data clears the reference.
  lonely->SetComponentForm(nullptr);
  delete sd;
  EXPECT_EQ(lonely->SkinData(), nullptr);
}

TEST_F(SkinMenuCascade, MenuClosingMessagesAreExactlyThirteen) {
  std::vector<UINT> found;
  for (UINT m = 0; m < 0x400; ++m)
    if (IsMenuClosingMessage(m)) found.push_back(m);
  EXPECT_EQ(found, (std::vector<UINT>{0x3, 0x5, 0x6, 0x8, 0x1F, 0x21, 0xA1, 0xA4, 0xA7, 0x201, 0x204, 0x207, 0x210}));
}

class SkinMenuScroll : public SkinMenuCascade {
 protected:
  void SetUp() override {
    SkinMenuCascade::SetUp();
    for (int i = 0; i < 8; ++i) Add("项目 " + std::to_string(i));
    Menu()->MaxMenuItemsInWindow = 3;
    popup->Popup(200, 200);
    w = Menu()->DeepestWindow();
  }
  POINT Marker(bool Up) {
    const TRect& r = w->NewItemsRect;
    return w->ClientToScreen({(r.Left + r.Right) / 2, Up ? r.Top + 5 : r.Bottom - 5});
  }
  TbsSkinPopupWindow* w = nullptr;
};

TEST_F(SkinMenuScroll, MarkersScrollEveryTenthOfASecondUntilTheEnd) {
  EXPECT_EQ(w->VisibleStartIndex, 0);
  Hover(Marker(false));
  EXPECT_EQ(w->ScrollCode, 2);
  // The cursor rests; every 100 ms one more item.
  Advance(100);
  EXPECT_EQ(w->VisibleStartIndex, 1);
  for (int i = 0; i < 10; ++i) Advance(100);
  EXPECT_EQ(w->VisibleStartIndex, 5);  // the last page of 8 items, 3 at a time
  EXPECT_EQ(w->ScrollCode, 0) << "stopped by itself at the end";
  // A cursor that does not move starts nothing, even on the marker.
  Advance(300);
  EXPECT_EQ(w->ScrollCode, 0);
  // Up: moving onto the marker starts, moving off stops at once.
  Hover(Marker(true));
  EXPECT_EQ(w->ScrollCode, 1);
  Advance(100);
  EXPECT_EQ(w->VisibleStartIndex, 4);
  Hover(At(w, 5));
  EXPECT_EQ(w->ScrollCode, 0);
  Advance(300);
  EXPECT_EQ(w->VisibleStartIndex, 4);
}

TEST_F(SkinMenuScroll, KeysScrollAndWrapAround) {
  EXPECT_EQ(w->ActiveItem, 0);
  Key(VK_UP);  // first of the list: the last page, the last item
  EXPECT_EQ(w->VisibleStartIndex, w->GetLastStartIndex());
  EXPECT_EQ(w->VisibleStartIndex, 5);
  EXPECT_EQ(w->ActiveItem, 7);
  EXPECT_TRUE(w->Item(7)->FVisible);
  Key(VK_DOWN);  // last of the list: the first page, the first item
  EXPECT_EQ(w->VisibleStartIndex, 0);
  EXPECT_EQ(w->ActiveItem, 0);
  Key(VK_DOWN);
  Key(VK_DOWN);  // the last item shown
  EXPECT_EQ(w->ActiveItem, 2);
  Key(VK_DOWN);  // scrolls by one and selects the next
  EXPECT_EQ(w->VisibleStartIndex, 1);
  EXPECT_EQ(w->ActiveItem, 3);
  EXPECT_TRUE(w->Item(3)->FVisible);
}

TEST_F(SkinMenuScroll, LastPageShowsTheLastItemWhenTheWindowIsCut) {
  // A skinned window cut to a short work area: its items area starts below a tall frame, and
  // the last page must still end with the last item.
  Menu()->Hide();
  Menu()->MaxMenuItemsInWindow = 0;
  Monitors().monitors[0].work = {0, 0, 1920, 150};
  TbsSkinData* sd = BuildMenuSkin(form);
  sd->PopupWindow->ItemsRect = {3, 13, 37, 37};
  sd->PopupWindow->LTPoint = {3, 13};
  sd->PopupWindow->RTPoint = {37, 13};
  popup->SetSkinData(sd);
  popup->Popup(200, 20);
  w = Menu()->DeepestWindow();
  ASSERT_TRUE(w->Skinned());
  ASSERT_TRUE(w->Scroll);
  w->VisibleStartIndex = w->GetLastStartIndex();
  w->ArrangeItems();
  EXPECT_EQ(w->VisibleStartIndex + w->VisibleCount, w->ItemCount());
  EXPECT_TRUE(w->Item(w->ItemCount() - 1)->FVisible);
}

}  // namespace
