// The menu model: shortcut texts, accelerators, line reduction, click and dispatch semantics,
// shortcuts from key messages, change notification, ownership and the native popup.
#include <gtest/gtest.h>

#include "platform/controls/ActnList.h"
#include "platform/controls/Menus.h"
#include "platform/testkit/Testkit.h"

using namespace pl;
using testkit::FakeMenuTracker;

namespace {

class Menus : public testkit::WindowTest {
 protected:
  void TearDown() override {
    owner_.reset();
    testkit::WindowTest::TearDown();
  }
  TComponent* Owner() { return owner_.get(); }
  TMenuItem* Item(const String& caption, TMenuItem* parent = nullptr) {
    TMenuItem* item = TComponent::Create<TMenuItem>(Owner());
    item->SetCaption(caption);
    if (parent) parent->Add(item);
    return item;
  }
  std::vector<String> VisibleCaptions(TMenuItem* parent) {
    std::vector<String> out;
    for (int i = 0; i < parent->Count(); ++i)
      if (parent->Items(i)->Visible()) out.push_back(parent->Items(i)->Caption());
    return out;
  }

 private:
  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
};

TEST_F(Menus, ShortCutTextsRoundTrip) {
  const struct {
    TShortCut shortCut;
    const char* text;
  } cases[] = {
      {'A' | scCtrl, "Ctrl+A"},
      {VK_F4 | scAlt, "Alt+F4"},
      {VK_DELETE | scShift | scCtrl | scAlt, "Shift+Ctrl+Alt+Del"},
      {VK_BACK, "BkSp"},
      {VK_RETURN | scCtrl, "Ctrl+Enter"},
      {VK_SPACE | scAlt, "Alt+Space"},
      {VK_PRIOR | scShift, "Shift+PgUp"},
      {VK_NEXT, "PgDn"},
      {VK_INSERT | scCtrl, "Ctrl+Ins"},
      {VK_F12, "F12"},
      {'0' | scShift, "Shift+0"},
      {VK_ESCAPE, "Esc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.shortCut);
  }
  // Every named key with every modifier set comes back unchanged.
  for (WORD vk = 1; vk <= 0xFF; ++vk) {
    for (TShortCut mods :
         {TShortCut{0}, scShift, scCtrl, scAlt, TShortCut(scShift | scCtrl | scAlt)}) {
      const TShortCut sc = static_cast<TShortCut>(vk | mods);
      const String text = ShortCutToText(sc);
      if (!text.empty()) { EXPECT_EQ(TextToShortCut(text), sc) << text; }
    }
  }
  // Keys without a name, and texts naming no key.
  EXPECT_EQ(ShortCutToText(0), "");
  EXPECT_EQ(ShortCutToText(VK_F13 | scCtrl), "");
  EXPECT_EQ(ShortCutToText(scCtrl), "");
  EXPECT_EQ(TextToShortCut("ctrl+a"), 'A' | scCtrl);
  EXPECT_EQ(TextToShortCut("ALT+ctrl+del"), VK_DELETE | scCtrl | scAlt);
  for (const char* bad : {"", "Ctrl+", "Ctrl", "Ctrl+Foo", "F13", "Shift+Shift", "Ctrl-A", " A"})
    EXPECT_EQ(TextToShortCut(bad), 0) << bad;
}

TEST_F(Menus, AcceleratorsOfCaptions) {
  const struct {
    WORD key;
    const char* caption;
    bool accel;
  } cases[] = {
      {'F', "&File", true},  {'f', "&File", true},    {'I', "F&ile", true},
      {'F', "F&ile", false}, {'D', "R&&D", false},  // "&&" is a literal "&"
      {'D', "R&&&D", true},  {'X', "Exit&", false},   {'X', "", false},
      {'X', "Exit", false},  {0x6587, "&文件", true}, {'1', "&1 最近", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAccel(c.key, c.caption), c.accel) << c.caption;
  EXPECT_EQ(StripHotkey("R&&D &File&"), "R&D File");
  EXPECT_EQ(GetHotkey("&&x&y"), U'y');
}

TEST_F(Menus, RethinkLinesHidesLeadingTrailingAndDoubledLines) {
  TPopupMenu* menu = TComponent::Create<TPopupMenu>(Owner());
  TMenuItem* root = menu->Items();
  for (const char* c : {"-", "A", "-", "-", "B", "-"}) Item(c, root);
  EXPECT_TRUE(root->RethinkLines());
  EXPECT_EQ(VisibleCaptions(root), (std::vector<String>{"A", "-", "B"}));
  EXPECT_TRUE(root->Items(2)->Visible());
  EXPECT_FALSE(root->RethinkLines());  // stable

  // Hiding B makes the kept line trailing; showing B again brings it back.
  root->Items(4)->SetVisible(false);
  EXPECT_TRUE(root->RethinkLines());
  EXPECT_EQ(VisibleCaptions(root), (std::vector<String>{"A"}));
  root->Items(4)->SetVisible(true);
  EXPECT_TRUE(root->RethinkLines());
  EXPECT_EQ(VisibleCaptions(root), (std::vector<String>{"A", "-", "B"}));

  // A line its owner hid stays hidden; the next line takes its place.
  root->Items(2)->SetVisible(false);
  root->RethinkLines();
  EXPECT_FALSE(root->Items(2)->Visible());
  EXPECT_TRUE(root->Items(3)->Visible());
  EXPECT_EQ(VisibleCaptions(root), (std::vector<String>{"A", "-", "B"}));

  // Headers ("--", "-x-") are not lines; only lines are ever hidden.
  TMenuItem* other = Item("other");
  for (const char* c : {"-", "--", "-", "-x-"}) Item(c, other);
  other->RethinkLines();
  EXPECT_EQ(VisibleCaptions(other), (std::vector<String>{"--", "-", "-x-"}));
  TMenuItem* empty = Item("empty");
  Item("-", empty);
  Item("-", empty);
  empty->RethinkLines();
  EXPECT_TRUE(VisibleCaptions(empty).empty());
  delete other;
  delete empty;
}

TEST_F(Menus, ClickAndDispatchSemantics) {
  TMainMenu* menu = TComponent::Create<TMainMenu>(Owner());
  TMenuItem* file = Item("&File", menu->Items());
  TMenuItem* open = Item("&Open", file);
  std::vector<String> clicks;
  for (TMenuItem* i : {file, open})
    i->OnClick = [&clicks](TObject* s) { clicks.push_back(static_cast<TMenuItem*>(s)->Caption()); };

  // Commands are unique and find items at any depth; the parent of a submenu runs its own click.
  EXPECT_NE(file->Command(), open->Command());
  EXPECT_TRUE(menu->DispatchCommand(open->Command()));
  EXPECT_TRUE(menu->DispatchCommand(file->Command()));
  EXPECT_EQ(clicks, (std::vector<String>{"&Open", "&File"}));
  EXPECT_FALSE(menu->DispatchCommand(0));
  TMenuItem* stray = Item("stray");
  EXPECT_FALSE(menu->DispatchCommand(stray->Command()));  // not in this menu
  EXPECT_EQ(menu->FindItem(open->Command(), fkCommand), open);
  EXPECT_EQ(open->GetParentMenu(), menu);
  EXPECT_EQ(stray->GetParentMenu(), nullptr);

  // A disabled item does nothing; AutoCheck toggles before the handler runs.
  clicks.clear();
  open->SetEnabled(false);
  EXPECT_TRUE(menu->DispatchCommand(open->Command()));
  EXPECT_TRUE(clicks.empty());
  open->SetEnabled(true);
  open->SetAutoCheck(true);
  bool checkedInHandler = false;
  open->OnClick = [&](TObject*) { checkedInHandler = open->Checked(); };
  open->Click();
  EXPECT_TRUE(checkedInHandler);
  open->Click();
  EXPECT_FALSE(open->Checked());

  // Radio items: checking one clears the checked radio siblings of its group only.
  TMenuItem* view = Item("View", menu->Items());
  std::vector<TMenuItem*> radios;
  for (int i = 0; i < 4; ++i) {
    TMenuItem* r = Item("r" + std::to_string(i), view);
    r->SetRadioItem(i < 3);
    r->SetGroupIndex(i == 2 ? 2 : 1);
    r->SetChecked(true);
    radios.push_back(r);
  }
  // r0 was cleared by r1; r2 is in another group; r3 is no radio item.
  EXPECT_EQ((std::vector<bool>{radios[0]->Checked(), radios[1]->Checked(), radios[2]->Checked(),
                               radios[3]->Checked()}),
            (std::vector<bool>{false, true, true, true}));
  radios[0]->SetAutoCheck(true);
  radios[0]->Click();
  EXPECT_TRUE(radios[0]->Checked());
  EXPECT_FALSE(radios[1]->Checked());
}

TEST_F(Menus, ItemsFollowAndRunTheirAction) {
  TActionList* list = TComponent::Create<TActionList>(Owner());
  TAction* action = TComponent::Create<TAction>(Owner());
  action->SetActionList(list);
  action->SetCaption("&Save");
  action->SetShortCut('S' | scCtrl);
  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  TPopupMenu* menu = TComponent::Create<TPopupMenu>(Owner());
  TMenuItem* item = Item("", menu->Items());
  item->SetAction(action);
  EXPECT_EQ(item->Caption(), "&Save");
  EXPECT_EQ(item->ShortCut(), 'S' | scCtrl);

  // Without OnClick the action runs; a disabled action stops the item.
  item->Click();
  EXPECT_EQ(executed, 1);
  action->SetEnabled(false);
  EXPECT_FALSE(item->Enabled());
  item->Click();
  EXPECT_EQ(executed, 1);

  // The list's OnUpdate, asked through the item, decides the state before a shortcut runs.
  list->OnUpdate = [](TBasicAction* a, bool& handled) {
    static_cast<TCustomAction*>(a)->SetEnabled(true);
    handled = true;
  };
  EXPECT_TRUE(menu->IsShortCut(TMessage{WM_KEYDOWN, 'S', 0, 0}) == false);  // no Ctrl held
  testkit::KeyDown(VK_CONTROL);
  EXPECT_TRUE(menu->IsShortCut(TMessage{WM_KEYDOWN, 'S', 0, 0}));
  testkit::KeyUp(VK_CONTROL);
  EXPECT_EQ(executed, 2);

  // OnClick, when set, is run instead of the action.
  int clicked = 0;
  item->OnClick = [&](TObject*) { ++clicked; };
  item->Click();
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(executed, 2);

  // A destroyed action unlinks itself.
  delete action;
  EXPECT_EQ(item->Action(), nullptr);
  EXPECT_EQ(list->ActionCount(), 0);
  item->Click();
  EXPECT_EQ(clicked, 2);
}

TEST_F(Menus, IsShortCutSearchesEnabledVisibleItemsOnly) {
  TMainMenu* menu = TComponent::Create<TMainMenu>(Owner());
  TMenuItem* file = Item("File", menu->Items());
  TMenuItem* sub = Item("Sub", file);
  TMenuItem* deep = Item("Deep", sub);
  TMenuItem* hidden = Item("Hidden", file);
  TMenuItem* grey = Item("Grey", file);
  deep->SetShortCut('D' | scAlt);
  hidden->SetShortCut('H' | scAlt);
  hidden->SetVisible(false);
  grey->SetShortCut('G' | scAlt);
  grey->SetEnabled(false);
  std::vector<String> clicks;
  for (TMenuItem* i : {deep, hidden, grey})
    i->OnClick = [&clicks](TObject* s) { clicks.push_back(static_cast<TMenuItem*>(s)->Caption()); };

  constexpr LPARAM kAlt = LPARAM{1} << 29;
  const auto key = [&](WORD vk) { return menu->IsShortCut(TMessage{WM_SYSKEYDOWN, vk, kAlt, 0}); };
  EXPECT_TRUE(key('D'));
  EXPECT_FALSE(key('H'));
  EXPECT_FALSE(key('G'));
  EXPECT_FALSE(key(VK_MENU));
  EXPECT_FALSE(menu->IsShortCut(TMessage{WM_KEYDOWN, 'D', 0, 0}));  // Alt not held
  sub->SetEnabled(false);
  EXPECT_FALSE(key('D'));  // inside a disabled submenu
  EXPECT_EQ(clicks, (std::vector<String>{"Deep"}));
  EXPECT_EQ(menu->FindItem('G' | scAlt, fkShortCut), grey);
  EXPECT_EQ(menu->FindItem(0, fkShortCut), nullptr);
}

TEST_F(Menus, ChangesAreReportedAndOwnershipIsSafe) {
  TMainMenu* menu = TComponent::Create<TMainMenu>(Owner());
  std::vector<std::pair<TMenuItem*, bool>> changes;
  menu->OnChange = [&](TObject* sender, TMenuItem* source, bool rebuild) {
    EXPECT_EQ(sender, menu);
    changes.emplace_back(source, rebuild);
  };
  TMenuItem* file = Item("File");
  menu->Items()->Add(file);
  TMenuItem* open = Item("Open", file);
  EXPECT_EQ(changes,
            (std::vector<std::pair<TMenuItem*, bool>>{{menu->Items(), true}, {file, true}}));
  changes.clear();
  open->SetEnabled(false);
  open->SetCaption("Open…");
  open->SetVisible(false);
  open->SetChecked(true);
  EXPECT_EQ(changes, (std::vector<std::pair<TMenuItem*, bool>>{
                         {open, false}, {open, true}, {open, true}, {open, false}}));

  // Inserting twice or into its own sub-tree is refused.
  EXPECT_THROW(menu->Items()->Add(open), EMenuError);
  EXPECT_THROW(open->Add(file), EMenuError);
  try {
    open->Add(open);
  } catch (const EMenuError& e) {
    EXPECT_EQ(e.Message(), "Menu inserted twice");
  }
  EXPECT_THROW(file->Insert(5, Item("x")), EListError);
  EXPECT_THROW(file->Remove(Item("y")), EMenuError);

  // MenuIndex moves an item; Remove gives it back free; Find ignores "&" and case.
  TMenuItem* save = Item("&Save", file);
  save->SetMenuIndex(0);
  EXPECT_EQ(file->Items(0), save);
  EXPECT_EQ(file->Find("save"), save);
  file->Remove(save);
  EXPECT_EQ(save->Parent(), nullptr);
  EXPECT_EQ(file->Count(), 1);

  // The image list going away clears Images and tells the bar.
  TImageList* images = TComponent::Create<TImageList>(Owner());
  menu->SetImages(images);
  changes.clear();
  delete images;
  EXPECT_EQ(menu->Images(), nullptr);
  EXPECT_EQ(changes, (std::vector<std::pair<TMenuItem*, bool>>{{nullptr, true}}));

  // An item destroyed by its owner leaves its parent; a menu destroyed first takes the items
  // it holds, owned elsewhere, along.
  delete open;
  EXPECT_EQ(file->Count(), 0);
  Item("Close", file);
  const int owned = Owner()->ComponentCount();
  changes.clear();
  delete menu;
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Owner()->ComponentCount(), owned - 3);  // the menu, File and Close
  delete save;
}

TEST_F(Menus, PopupShowsTheVisibleItemsAndDispatchesTheChoice) {
  TPopupMenu* menu = TComponent::Create<TPopupMenu>(Owner());
  TMenuItem* root = menu->Items();
  TMenuItem* open = Item("&Open", root);
  open->SetShortCut('O' | scCtrl);
  open->SetDefault(true);
  Item("-", root);
  TMenuItem* recent = Item("&Recent", root);
  TMenuItem* one = Item("One", recent);
  one->SetChecked(true);
  one->SetRadioItem(true);
  TMenuItem* two = Item("Two", recent);
  TMenuItem* grey = Item("Grey", root);
  grey->SetEnabled(false);
  Item("Hidden", root)->SetVisible(false);
  Item("-", root);  // trailing: reduced away
  std::vector<String> events;
  std::vector<std::size_t> trackedAtPopup;
  menu->OnPopup = [&](TObject* s) {
    EXPECT_EQ(s, menu);
    trackedAtPopup.push_back(Tracker().requests.size());
    events.push_back("popup");
  };
  two->OnClick = [&](TObject*) { events.push_back("two"); };
  grey->OnClick = [&](TObject*) { events.push_back("grey"); };

  Tracker().onTrack = [](const MenuTrackRequest& r) {
    return FakeMenuTracker::IdOf(r.items, "Two");
  };
  menu->Popup(300, 200);
  EXPECT_EQ(events, (std::vector<String>{"popup", "two"}));
  EXPECT_EQ(trackedAtPopup, (std::vector<std::size_t>{0}));  // OnPopup runs before the menu shows
  EXPECT_EQ(menu->PopupPoint(), (TPoint{300, 200}));
  ASSERT_EQ(Tracker().requests.size(), 1u);
  const MenuTrackRequest& r = Tracker().requests[0];
  EXPECT_EQ(r.point, (POINT{300, 200}));
  EXPECT_EQ(FakeMenuTracker::Texts(r.items), (std::vector<String>{"Open", "-", "Recent", "Grey"}));
  EXPECT_EQ(r.items[0].text, "&Open\tCtrl+O");
  EXPECT_TRUE(r.items[0].isDefault);
  EXPECT_FALSE(r.items[3].enabled);
  ASSERT_EQ(r.items[2].items.size(), 2u);
  EXPECT_TRUE(r.items[2].items[0].checked);
  EXPECT_TRUE(r.items[2].items[0].radio);

  // A dismissed menu or a disabled choice runs nothing.
  events.clear();
  Tracker().onTrack = nullptr;
  for (UINT answer : {0u, static_cast<UINT>(grey->Command())}) {
    Tracker().answer = answer;
    menu->Popup(0, 0);
  }
  EXPECT_EQ(events, (std::vector<String>{"popup", "popup"}));

  // The menu destroyed while its native menu is open: the choice is dropped.
  Tracker().onTrack = [&](const MenuTrackRequest& req) {
    const UINT id = FakeMenuTracker::IdOf(req.items, "Two");
    delete menu;
    return id;
  };
  events.clear();
  menu->Popup(0, 0);
  EXPECT_EQ(events, (std::vector<String>{"popup"}));
}

}  // namespace
