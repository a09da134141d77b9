// The system menu by window state and border icons, its merge into an application menu, Alt+Space
// and the menu's hold on the keyboard, the tray menu and minimize-to-tray through a fake tray.
#include <gtest/gtest.h>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/ShellFakes.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinTrayIcon.h"

using namespace pl;
using namespace skin;

namespace {

class SkinFormSysMenu : public testkit::ControlTest {
 protected:
  TForm* MakeForm(TbsBorderIcons Icons) {
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBounds(100, 100, 300, 200);
    f->SetCaption("窗口");
    sf = TComponent::Create<TbsSkinForm>(f);
    sf->SetBorderIcons(Icons);
    f->Show();
    ProcessMessages();
    return f;
  }
  // The item texts of the shown system menu ("-" for a line).
  static std::vector<String> Texts(TMenuItem* Items) {
    std::vector<String> t;
    for (int i = 0; i < Items->Count(); ++i) t.push_back(Items->Items(i)->Caption());
    return t;
  }
  TbsSkinForm* sf = nullptr;
};

using TextList = std::vector<String>;

TEST_F(SkinFormSysMenu, ItemsFollowTheStateAndBorderIcons) {
  const TbsBorderIcons all{skin::biSystemMenu, skin::biMinimize, skin::biMaximize, skin::biRollUp, skin::biMinimizeToTray};
  MakeForm(all);
  EXPECT_EQ(Texts(sf->GetSysMenuItems()),
            (TextList{"Mi&nimize", "Ma&ximize", "Ro&llUp", "Minimize to &Tray", "-", "&Close"}));
  TMenuItem* close = sf->GetSysMenuItems()->Items(5);
  EXPECT_EQ(close->Name(), "BSF_CLOSE");
  EXPECT_EQ(close->ShortCut(), TextToShortCut("Alt+F4"));
  sf->SetWindowState(wsMaximized);
  EXPECT_EQ(Texts(sf->GetSysMenuItems()),
            (TextList{"Mi&nimize", "&Restore", "Ro&llUp", "Minimize to &Tray", "-", "&Close"}));
  sf->SetWindowState(wsNormal);
  sf->SetWindowState(wsMinimized);
  EXPECT_EQ(Texts(sf->GetSysMenuItems()), (TextList{"Ma&ximize", "&Restore", "Minimize to &Tray", "-", "&Close"}));
  sf->SetWindowState(wsNormal);
  // Rolled up: restore unrolls instead of changing the window state.
  sf->SetRollUpState(true);
  TMenuItem* items = sf->GetSysMenuItems();
  EXPECT_EQ(Texts(items), (TextList{"Mi&nimize", "Ma&ximize", "&Restore", "Minimize to &Tray", "-", "&Close"}));
  items->Items(2)->Click();
  EXPECT_FALSE(sf->RollUpState());
  EXPECT_EQ(sf->WindowState(), wsNormal);
  // Clicks act on the form.
  sf->GetSysMenuItems()->Items(1)->Click();
  EXPECT_EQ(sf->WindowState(), wsMaximized);
}

TEST_F(SkinFormSysMenu, ADialogWithoutBorderIconsHasCloseOnly) {
  TForm* f = MakeForm({});
  EXPECT_EQ(Texts(sf->GetSysMenuItems()), (TextList{"&Close"}));
  bool closed = false;
  f->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  sf->GetSysMenuItems()->Items(0)->Click();
  EXPECT_TRUE(closed);
}

TEST_F(SkinFormSysMenu, DoPopupMenuUsesTheFormsSkin) {
  TForm* f = MakeForm({});
  TbsSkinData frame(nullptr), menus(nullptr);
  sf->SetMenusSkinData(&menus);
  sf->SetSkinData(&frame);
  TPopupMenu pm(nullptr);
  auto* item = TComponent::Create<TMenuItem>(&pm);
  item->SetCaption("添加文件");
  pm.Items()->Add(item);
  bool shownAtPopup = true;
  TObject* sender = nullptr;
  pm.OnPopup = [&](TObject* s) {
    sender = s;
    shownAtPopup = sf->SkinMenu()->Visible();
  };
  sf->DoPopupMenu(&pm, f->Left() + 20, f->Top() + 40);
  EXPECT_EQ(sender, sf);
  EXPECT_FALSE(shownAtPopup);
  EXPECT_TRUE(sf->SkinMenu()->Visible());
  EXPECT_EQ(sf->SkinMenu()->SkinData, &frame);
  EXPECT_TRUE(sf->InMenu);
  // A click on the client area closes it.
  testkit::Click({f->ClientOrigin().X + 150, f->ClientOrigin().Y + 120});
  ProcessMessages();
  EXPECT_FALSE(sf->SkinMenu()->Visible());
  EXPECT_FALSE(sf->InMenu);
  EXPECT_FALSE(sf->InAppHook());
  sf->SetSkinData(nullptr);
  sf->SetMenusSkinData(nullptr);
}

TEST_F(SkinFormSysMenu, ResourceTextsAndTheApplicationsMenu) {
  MakeForm({skin::biSystemMenu, skin::biMinimize, skin::biMaximize});
  TbsSkinData sd(nullptr);
  TbsResourceStrData rs(nullptr);
  rs.ResStrings()->Clear();
  rs.ResStrings()->Add("MI_MINCAPTION=最小化");
  rs.ResStrings()->Add("MI_CLOSECAPTION=关闭");
  sd.SetResourceStrData(&rs);
  sf->SetSkinData(&sd);
  EXPECT_EQ(Texts(sf->GetSysMenuItems()), (TextList{"最小化", "", "-", "关闭"}));
  sf->SetSkinData(nullptr);
  // The standard items are merged into the application's menu once, however often it opens.
  TPopupMenu own(nullptr);
  auto* about = TComponent::Create<TMenuItem>(&own);
  about->SetCaption("关于");
  own.Items()->Add(about);
  sf->SystemMenu = &own;
  sf->GetSysMenuItems();
  EXPECT_EQ(Texts(sf->GetSysMenuItems()), (TextList{"Mi&nimize", "Ma&ximize", "关于", "&Close"}));
  sf->UseDefaultSysMenu = false;
  EXPECT_EQ(Texts(sf->GetSysMenuItems()), (TextList{"Mi&nimize", "Ma&ximize", "关于", "&Close"}));
  sf->SystemMenu = nullptr;
}

TEST_F(SkinFormSysMenu, AltSpaceOpensTheMenuWhichHoldsTheKeyboard) {
  TForm* f = MakeForm({skin::biSystemMenu, skin::biMinimize, skin::biMaximize});
  SetForegroundWindow(f->Handle());
  ProcessMessages();
  int previousCalls = 0;
  Application->OnMessage = [&](TMsg&, bool&) { ++previousCalls; };
  int opened = 0, closed = 0;
  sf->OnSkinMenuOpen = [&](TObject*) { ++opened; };
  sf->OnSkinMenuClose = [&](TObject*) { ++closed; };
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress(VK_SPACE);
  testkit::KeyUp(VK_MENU);
  ProcessMessages();
  EXPECT_TRUE(sf->InMenu);
  EXPECT_TRUE(sf->SkinMenu()->Visible());
  EXPECT_TRUE(sf->InAppHook());
  EXPECT_EQ(opened, 1);
  // A second opening hooks once; the wheel reaches nothing behind the menu.
  sf->HookApp();
  const int before = previousCalls;
  testkit::Wheel({f->Left() + 50, f->Top() + 100}, -120);
  ProcessMessages();
  EXPECT_EQ(previousCalls, before);
  // Esc closes the menu and gives the application its handler back.
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_FALSE(sf->InMenu);
  EXPECT_FALSE(sf->SkinMenu()->Visible());
  EXPECT_FALSE(sf->InAppHook());
  EXPECT_EQ(closed, 1);
  PostMessage(HWND(), WM_NULL, 0, 0);
  ProcessMessages();
  EXPECT_GT(previousCalls, before);
}

TEST_F(SkinFormSysMenu, MinimizeToTrayAndBack) {
  testkit::ScopedTrayHost tray;
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->SetBounds(100, 100, 300, 200);
  sf = TComponent::Create<TbsSkinForm>(main);
  main->Show();
  ProcessMessages();
  auto* icon = TComponent::Create<TbsTrayIcon>(main);
  icon->SetHint("格式转换");
  // Nothing without a linked icon.
  sf->MinimizeToTray();
  EXPECT_TRUE(main->Visible());
  sf->SetTrayIcon(icon);
  EXPECT_FALSE(icon->IconVisible());
  EXPECT_FALSE(icon->MinimizeToTray);
  ASSERT_EQ(icon->PopupMenu(), sf->SysTrayMenu());
  EXPECT_EQ(Texts(sf->SysTrayMenu()->Items()), (TextList{"&Restore", "-", "&Close"}));
  int toTray = 0, fromTray = 0;
  sf->OnMinimizeToTray = [&](TObject*) { ++toTray; };
  sf->OnRestoreFromTray = [&](TObject*) { ++fromTray; };

  sf->MinimizeToTray();
  ProcessMessages();
  EXPECT_FALSE(main->Visible());
  EXPECT_TRUE(icon->IconVisible());
  ASSERT_EQ(tray.icons.size(), 1u);
  EXPECT_EQ(tray.icons.begin()->second.Tip, "格式转换");
  EXPECT_EQ(toTray, 1);
  // A double click on the icon brings the form back and takes the icon away.
  TrayIconActivated(icon->Handle(), TbsTrayIcon::TrayIconID, WM_LBUTTONDBLCLK);
  ProcessMessages();
  EXPECT_TRUE(main->Visible());
  EXPECT_FALSE(icon->IconVisible());
  EXPECT_TRUE(tray.icons.empty());
  EXPECT_EQ(fromTray, 1);
  // Through the tray menu's restore item as well; AlwaysShowInTray keeps the icon.
  sf->AlwaysShowInTray = true;
  sf->MinimizeToTray();
  ProcessMessages();
  EXPECT_FALSE(main->Visible());
  sf->SysTrayMenu()->Items()->Items(0)->Click();
  ProcessMessages();
  EXPECT_TRUE(main->Visible());
  EXPECT_TRUE(icon->IconVisible());
  EXPECT_EQ(tray.icons.size(), 1u);
  // The minimize item goes to the tray under AlwaysMinimizeToTray.
  sf->AlwaysMinimizeToTray = true;
  sf->GetSysMenuItems()->Items(0)->Click();
  ProcessMessages();
  EXPECT_FALSE(main->Visible());
  EXPECT_EQ(toTray, 3);
  sf->RestoreFromTray();
  delete icon;
  EXPECT_EQ(sf->TrayIcon(), nullptr);
  EXPECT_TRUE(tray.icons.empty());
}

TEST_F(SkinFormSysMenu, TrayClicksAndBalloons) {
  testkit::ScopedTrayHost tray;
  TForm* f = MakeForm({});
  auto* icon = TComponent::Create<TbsTrayIcon>(f);
  icon->SetIconVisible(true);
  int clicks = 0, dbl = 0;
  icon->OnClick = [&](TObject*) { ++clicks; };
  icon->OnDblClick = [&](TObject*) { ++dbl; };
  // A click fires once the double-click time has passed.
  TrayIconActivated(icon->Handle(), TbsTrayIcon::TrayIconID, WM_LBUTTONUP);
  ProcessMessages();
  EXPECT_EQ(clicks, 0);
  Advance(GetDoubleClickTime() + 10);
  EXPECT_EQ(clicks, 1);
  // A double click fires the double click only.
  TrayIconActivated(icon->Handle(), TbsTrayIcon::TrayIconID, WM_LBUTTONUP);
  TrayIconActivated(icon->Handle(), TbsTrayIcon::TrayIconID, WM_LBUTTONDBLCLK);
  ProcessMessages();
  Advance(GetDoubleClickTime() + 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dbl, 1);
  // Balloon texts are cut to what the tray keeps; the flags come back afterwards.
  EXPECT_TRUE(icon->ShowBalloonHint("完成", String(300, 'x'), bsbitInfo));
  EXPECT_EQ(icon->IconData().szInfo.size(), 255u);
  EXPECT_EQ(icon->IconData().uFlags, NIF_MESSAGE | NIF_ICON | NIF_TIP);
  ASSERT_EQ(tray.balloons.size(), 1u);
  delete icon;
  EXPECT_TRUE(tray.icons.empty());
}

TEST_F(SkinFormSysMenu, TrayIconCyclingAndTrayRestart) {
  testkit::ScopedTrayHost tray;
  TForm* f = MakeForm({});
  auto* icon = TComponent::Create<TbsTrayIcon>(f);
  TCustomImageList list(nullptr, 16, 16);
  for (TColor c : {clRed, clGreen, clBlue}) {
    TBitmap b;
    b.SetSize(16, 16);
    b.Canvas()->Brush()->SetColor(c);
    b.Canvas()->FillRect({0, 0, 16, 16});
    list.Add(&b, nullptr);
  }
  icon->SetIconList(&list);
  icon->SetIconIndex(7);  // lowered to the last image
  EXPECT_EQ(icon->IconIndex(), 2);
  EXPECT_FALSE(icon->Icon()->Empty());
  std::vector<int> next;
  icon->OnCycle = [&](TObject*, int n) { next.push_back(n); };
  icon->SetAnimateTimerInterval(100);
  icon->SetCycleIcons(true);
  for (int i = 0; i < 3; ++i) Advance(110);
  EXPECT_EQ(next, (std::vector<int>{1, 2, 0}));
  icon->SetCycleIcons(false);
  // A visible icon comes back when the tray restarts.
  icon->SetIconVisible(true);
  const int shows = tray.shows;
  tray.icons.clear();
  SendMessage(Application->Handle(), RegisterWindowMessage("TaskbarCreated"), 0, 0);
  EXPECT_EQ(tray.shows, shows + 1);
  EXPECT_EQ(tray.icons.size(), 1u);
  delete icon;
}

}  // namespace
