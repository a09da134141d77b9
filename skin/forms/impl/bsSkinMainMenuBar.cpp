// TbsSkinMainMenuBar: building the objects, layout, painting, hover tracking and the timers.

#include "skin/forms/bsSkinMainMenuBar.h"

#include <algorithm>

#include "platform/win/Input.h"
#include "skin/controls/bsSkinGeometry.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/core/bsUtils.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

TbsSkinMainMenuBar::TbsSkinMainMenuBar(TComponent* AOwner)
    : TbsSkinControl(AOwner),
      MouseTimer(std::make_unique<TTimer>(nullptr)),
      MorphTimer(std::make_unique<TTimer>(nullptr)),
      AnimateTimer(std::make_unique<TTimer>(nullptr)),
      FDefItemFont(std::make_unique<TFont>()) {
  FSkinDataName = "mainmenubar";
  FDefItemFont->SetName("Tahoma");
  FDefItemFont->SetHeight(13);
  FDefItemFont->SetColor(clBtnText);
  MouseTimer->SetEnabled(false);
  MouseTimer->SetInterval(50);
  MouseTimer->OnTimer = [this](TObject*) { MouseTimerProc(); };
  MorphTimer->SetEnabled(false);
  MorphTimer->SetInterval(25);
  MorphTimer->OnTimer = [this](TObject*) { MorphTimerProc(); };
  AnimateTimer->SetEnabled(false);
  AnimateTimer->SetInterval(25);
  AnimateTimer->OnTimer = [this](TObject*) { AnimateTimerProc(); };
  SetAlign(alTop);
  SetBounds(0, 0, 300, FDefaultHeight);
}

TbsSkinMainMenuBar::~TbsSkinMainMenuBar() {
  MouseTimer->SetEnabled(false);
  MorphTimer->SetEnabled(false);
  AnimateTimer->SetEnabled(false);
  ClearObjects();
  if (FMainMenu) FMainMenu->RemoveFreeNotification(this);
  if (FMergeMenu) FMergeMenu->RemoveFreeNotification(this);
  if (BSF) BSF->RemoveFreeNotification(this);
}

// ---- Properties ---------------------------------------------------------------------------------

void TbsSkinMainMenuBar::SetMainMenu(TMainMenu* Value) {
  if (FMainMenu != Value) {
    if (FMainMenu) FMainMenu->RemoveFreeNotification(this);
    FMainMenu = Value;
    if (FMainMenu) FMainMenu->FreeNotification(this);
  }
  CreateMenu();
  Invalidate();
}

void TbsSkinMainMenuBar::SetSkinForm(TbsSkinForm* Value) {
  if (BSF == Value) return;
  if (BSF) BSF->RemoveFreeNotification(this);
  BSF = Value;
  if (BSF) BSF->FreeNotification(this);
}

void TbsSkinMainMenuBar::SetDefItemFont(TFont* Value) {
  FDefItemFont->Assign(Value);
  if (!FSkinSupport) Invalidate();
}

void TbsSkinMainMenuBar::SetDefaultWidth(int Value) {
  FDefaultWidth = Value;
  if (!FSkinSupport && Value > 0) SetWidth(Value);
}

void TbsSkinMainMenuBar::SetDefaultHeight(int Value) {
  FDefaultHeight = Value;
  if (!FSkinSupport && Value > 0) SetHeight(Value);
}

void TbsSkinMainMenuBar::Notification(TComponent* AComponent, TOperation Operation) {
  // The objects point into the pictures of the skin data going away.
  const bool skinGone = Operation == opRemove && AComponent == FSD && FSD;
  TbsSkinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (skinGone) {
    FSkinSupport = false;
    FIndex = -1;
    Picture = nullptr;
    CreateMenu();
  }
  if (AComponent == FMainMenu) {
    FMainMenu = nullptr;
    ClearObjects();
  }
  if (AComponent == FMergeMenu) {
    FMergeMenu = nullptr;
    CreateMenu();
  }
  if (AComponent == BSF) BSF = nullptr;
}

// ---- Skin ---------------------------------------------------------------------------------------

TbsDataSkinMainMenuBar* TbsSkinMainMenuBar::Element() const {
  return FIndex >= 0 ? dynamic_cast<TbsDataSkinMainMenuBar*>(FSD->CtrlList[FIndex].get()) : nullptr;
}

void TbsSkinMainMenuBar::GetSkinData() {
  TbsSkinControl::GetSkinData();
  TbsDataSkinMainMenuBar* e = Element();
  if (!e) {
    FIndex = -1;
    return;
  }
  SkinRect = e->SkinRect;
  ItemsRect = e->ItemsRect;
  MenuBarItem = e->MenuBarItem;
  CloseButton = e->CloseButton;
  MaxButton = e->MaxButton;
  MinButton = e->MinButton;
  SysMenuButton = e->SysMenuButton;
  TrackMarkColor = static_cast<TColor>(e->TrackMarkColor);
  TrackMarkActiveColor = static_cast<TColor>(e->TrackMarkActiveColor);
  Picture = FSD->ActivePicture(e->PictureIndex);
  StretchEffect = e->StretchEffect;
  ItemTransparent = e->ItemTransparent;
}

void TbsSkinMainMenuBar::ChangeSkinData() {
  GetSkinData();
  FSkinSupport = FIndex != -1 && Picture && !IsNullRect(SkinRect);
  CreateMenu();
  if (FSkinSupport && UseSkinSize)
    SetHeight(SkinRect.Height());
  else if (FDefaultHeight > 0)
    SetHeight(FDefaultHeight);
  Invalidate();
}

void TbsSkinMainMenuBar::BeforeChangeSkinData() {
  FSkinSupport = false;
  TbsSkinControl::BeforeChangeSkinData();
  ClearObjects();
}

void TbsSkinMainMenuBar::CheckParentBackground() {
  if (FSkinSupport && FSD && FSD->MainMenuBarTransparent) Invalidate();
}

void TbsSkinMainMenuBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  GetSkinData();
  if (FIndex != -1 && Picture && !IsNullRect(SkinRect) && UseSkinSize) AHeight = SkinRect.Height();
  TbsSkinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  Invalidate();
}

// ---- Objects ------------------------------------------------------------------------------------

void TbsSkinMainMenuBar::ClearObjects() {
  ObjectList.clear();
  ButtonsCount = 0;
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
}

int TbsSkinMainMenuBar::IndexOf(const TbsMenuBarObject* Obj) const {
  for (int i = 0; i < ObjectCount(); ++i)
    if (ObjectList[i].get() == Obj) return i;
  return -1;
}

TbsSkinMainMenuBarItem* TbsSkinMainMenuBar::FindItem(TMenuItem* AMenuItem) const {
  for (auto& o : ObjectList)
    if (auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(o.get()); it && it->MenuItem == AMenuItem) return it;
  return nullptr;
}

void TbsSkinMainMenuBar::Merge(TMainMenu* Menu) {
  if (FMergeMenu) FMergeMenu->RemoveFreeNotification(this);
  FMergeMenu = Menu;
  if (FMergeMenu) FMergeMenu->FreeNotification(this);
  UpDateItems();
}

void TbsSkinMainMenuBar::UnMerge() { Merge(nullptr); }

TMainMenu* TbsSkinMainMenuBar::GetChildMainMenu() {
  if (FMergeMenu) return FMergeMenu;
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  TCustomForm* child = main ? main->ActiveMDIChild() : nullptr;
  if (!child) return nullptr;
  for (int i = 0; i < child->ComponentCount(); ++i)
    if (auto* m = dynamic_cast<TMainMenu*>(child->Components(i))) return m;
  return nullptr;
}

TbsSkinForm* TbsSkinMainMenuBar::MaximizedChild() {
  return FindMaximizedChild ? FindMaximizedChild() : FindMaximizedChildSkinForm();
}

std::vector<TMenuItem*> TbsSkinMainMenuBar::BarItems(TMainMenu* AChild) const {
  std::vector<TMenuItem*> list;
  TMenuItem* main = FMainMenu->Items();
  if (!AChild) {
    for (int i = 0; i < main->Count(); ++i) list.push_back(main->Items(i));
    return list;
  }
  TMenuItem* child = AChild->Items();
  auto inChild = [child](BYTE g) {
    for (int i = 0; i < child->Count(); ++i)
      if (child->Items(i)->GroupIndex() == g) return true;
    return false;
  };
  for (int i = 0; i < main->Count(); ++i)
    if (!inChild(main->Items(i)->GroupIndex())) list.push_back(main->Items(i));
  for (int i = 0; i < child->Count(); ++i) list.push_back(child->Items(i));
  std::stable_sort(list.begin(), list.end(),
                   [](TMenuItem* a, TMenuItem* b) { return a->GroupIndex() < b->GroupIndex(); });
  return list;
}

void TbsSkinMainMenuBar::CreateMenu() {
  ClearObjects();
  if (!FMainMenu) return;
  TMainMenu* child = nullptr;
  if (BSF && (BSF->Form()->FormStyle() == fsMDIForm || FMergeMenu)) child = GetChildMainMenu();
  TbsDataSkinMainMenuBarItem* data = nullptr;
  if (FSD && !FSD->Empty && FSkinSupport) {
    const int i = FSD->GetIndex(MenuBarItem);
    if (i >= 0) data = dynamic_cast<TbsDataSkinMainMenuBarItem*>(FSD->ObjectList[i].get());
  }
  ChildMenuIn = child != nullptr;
  if (child) ScrollMenu = false;
  for (TMenuItem* m : BarItems(child)) {
    if (!m->Visible()) continue;
    auto item = std::make_unique<TbsSkinMainMenuBarItem>(this, data);
    item->IDName = m->Name();
    item->Enabled = item->OldEnabled = m->Enabled();
    item->MenuItem = m;
    ObjectList.push_back(std::move(item));
  }
  if (FMDIChildMax) {
    AddChildButtons();
    if (TbsSkinForm* c = MaximizedChild()) SetChildButtonsEnabled(c->BorderIcons());
  }
}

void TbsSkinMainMenuBar::UpDateItems() {
  CreateMenu();
  Invalidate();
  ActiveObject = OldActiveObject = -1;
  MouseTimer->SetEnabled(true);
}

void TbsSkinMainMenuBar::UpDateEnabledItems() {
  for (auto& o : ObjectList)
    if (auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(o.get()); it && it->MenuItem) {
      if (it->Visible)
        it->Enabled = it->MenuItem->Enabled();
      else
        it->OldEnabled = it->MenuItem->Enabled();
    }
  Invalidate();
}

// ---- Layout and painting ------------------------------------------------------------------------

TRect TbsSkinMainMenuBar::MarkerRect() const {
  return {NewItemsRect.Right - 5, NewItemsRect.Top, NewItemsRect.Right, NewItemsRect.Bottom};
}

bool TbsSkinMainMenuBar::InMarker(int X, int Y) const {
  const TRect r = MarkerRect();
  return PtInRect(&r, {X, Y});
}

void TbsSkinMainMenuBar::CalcObjectsRects() {
  Scroll = false;
  if (FSkinSupport) {
    NewItemsRect = {ItemsRect.Left, ItemsRect.Top, Width() + ItemsRect.Right - SkinRect.Width(), ItemsRect.Bottom};
    if (!UseSkinSize) NewItemsRect.Bottom = Height() + ItemsRect.Bottom - SkinRect.Height();
  } else {
    NewItemsRect = {2, 2, Width() - 2, Height() - 2};
  }
  const int ih = NewItemsRect.Height();
  auto placeButton = [&](TbsMenuBarObject* o, bool AtLeft) {
    auto* b = static_cast<TbsSkinMainMenuBarButton*>(o);
    const bool skin = b->FSkinSupport && b->Picture;
    const int w = skin ? b->SkinRect.Width() : ih, h = skin ? b->SkinRect.Height() : ih;
    const int top = NewItemsRect.Top + (ih - h) / 2;
    const int left = AtLeft ? NewItemsRect.Left : NewItemsRect.Right - w;
    b->ObjectRect = {left, top, left + w, top + h};
    if (AtLeft)
      NewItemsRect.Left += w + 2;
    else
      NewItemsRect.Right -= w + 2;
  };
  if (FMDIChildMax && ButtonsCount == 4) {
    placeButton(ObjectList[0].get(), true);
    for (int i = 1; i <= 3; ++i) placeButton(ObjectList[i].get(), false);
  }
  for (auto& o : ObjectList)
    if (auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(o.get())) it->Place(), (void)0;
}

void TbsSkinMainMenuBar::PaintBackground(TCanvas* C) {
  const int w = Width(), h = Height();
  if (!FSkinSupport) {
    C->Brush()->SetColor(clBtnFace);
    C->FillRect({0, 0, w, h});
  } else if (FSD->MainMenuBarTransparent) {
    DrawParentImage(this, C);
  } else if (UseSkinSize) {
    TBitmap b;
    CreateHSkinImage(ItemsRect.Left, SkinRect.Width() - ItemsRect.Right, &b, Picture, SkinRect, w, h, StretchEffect);
    C->Draw(0, 0, &b);
  } else {
    TBitmap b;
    b.SetSize(w, h);
    const int idx = ToolBarMode ? FSD->GetControlIndex("resizetoolpanel") : -1;
    const int panel = idx >= 0 ? idx : ToolBarMode ? FSD->GetControlIndex("panel") : -1;
    auto* e = panel >= 0 ? dynamic_cast<TbsDataSkinCustomControl*>(FSD->CtrlList[panel].get()) : nullptr;
    if (e) {
      TbsSkinGeometry g;
      g.CopyGeometry(*e, *FSD);
      int gw = w, gh = h;
      g.CalcGeometry(gw, gh);
      g.DrawSkinPicture(&b, g.Picture, e->SkinRect, w, h);
    } else {
      const int q = SkinRect.Height() / 4;
      DrawSkinImageSizeTo(&b, Picture, SkinRect,
                          {ItemsRect.Left, q, SkinRect.Width() - (SkinRect.Width() - ItemsRect.Right), SkinRect.Height() - q},
                          true);
    }
    C->Draw(0, 0, &b);
  }
  FBackground.SetSize(w, h);
  FBackground.Canvas()->CopyRect({0, 0, w, h}, C, {0, 0, w, h});
}

void TbsSkinMainMenuBar::PaintBar(TCanvas* C) {
  GetSkinData();
  // A skin that lost (or gained) the element since the last change: the objects follow.
  if (const bool skin = FIndex != -1 && Picture && !IsNullRect(SkinRect); skin != FSkinSupport) {
    FSkinSupport = skin;
    CreateMenu();
  }
  PaintBackground(C);
  CalcObjectsRects();
  for (auto& o : ObjectList)
    if (o->Visible) o->Draw(C);
  if (Scroll && ScrollMenu) {
    const TColor color = FSkinSupport ? (MarkerActive ? TrackMarkActiveColor : TrackMarkColor)
                                      : (MarkerActive ? clBtnText : clBtnShadow);
    DrawSmallArrow(C, MarkerRect(), color, 2);
  }
}

void TbsSkinMainMenuBar::Paint() {
  if (Width() <= 0 || Height() <= 0) return;
  TBitmap b;
  b.SetSize(Width(), Height());
  PaintBar(b.Canvas());
  Canvas()->Draw(0, 0, &b);
}

void TbsSkinMainMenuBar::DrawSkinObject(TbsMenuBarObject* Obj) {
  if (!Obj || !HandleAllocated()) return;
  const bool item = dynamic_cast<TbsSkinMainMenuBarItem*>(Obj) != nullptr;
  if (item && FSkinSupport && (ItemTransparent || (ToolBarMode && ToolBarModeItemTransparent))) {
    Repaint();
    return;
  }
  if (Obj->Visible) Obj->Draw(Canvas());
}

// ---- Mouse --------------------------------------------------------------------------------------

void TbsSkinMainMenuBar::TestActive(int X, int Y) {
  if (ObjectList.empty()) return;
  OldActiveObject = ActiveObject;
  int candidate = -1;
  for (int i = 0; i < ObjectCount(); ++i)
    if (ObjectList[i]->Enabled && PtInRect(&ObjectList[i]->ObjectRect, {X, Y})) {
      candidate = i;
      break;
    }
  const bool keep = candidate == -1 && MenuActive && OldActiveObject >= 0 && OldActiveObject < ObjectCount() &&
                    dynamic_cast<TbsSkinMainMenuBarItem*>(ObjectList[OldActiveObject].get());
  if (!keep) ActiveObject = candidate;
  if (MouseCaptureObject != -1 && ActiveObject != MouseCaptureObject) ActiveObject = -1;
  if (ActiveObject >= ObjectCount()) ActiveObject = -1;
  if (OldActiveObject >= ObjectCount()) OldActiveObject = -1;
  if (ActiveObject != OldActiveObject) {
    TComponentRef<TbsSkinMainMenuBar> self(this);
    if (OldActiveObject != -1 && ObjectList[OldActiveObject]->Enabled) ObjectList[OldActiveObject]->MouseLeave();
    if (!self) return;
    if (ActiveObject != -1 && ActiveObject < ObjectCount() && ObjectList[ActiveObject]->Enabled)
      ObjectList[ActiveObject]->MouseEnter();
    if (!self) return;
  }
  if (Scroll && ScrollMenu) {
    const bool on = InMarker(X, Y);
    if (on != MarkerActive) {
      MarkerActive = on;
      Invalidate();
    }
  }
}

void TbsSkinMainMenuBar::MouseTimerProc() {
  if (!HandleAllocated()) return;
  POINT p{};
  GetCursorPos(&p);
  const TPoint c = ScreenToClient(p);
  if (c.X < 0 || c.Y < 0 || c.X > Width() || c.Y > Height()) {
    // With a submenu open the bar keeps watching: the cursor comes back from the submenu.
    if (!MenuActive) MouseTimer->SetEnabled(false);
    TestActive(-1, -1);
    return;
  }
  TestActive(c.X, c.Y);
}

void TbsSkinMainMenuBar::MorphTimerProc() {
  bool any = false;
  for (auto& o : ObjectList)
    if (o->Visible && o->EnableMorphing() && o->CanMorphing()) {
      o->DoMorphing();
      any = true;
    }
  if (!any) MorphTimer->SetEnabled(false);
}

void TbsSkinMainMenuBar::AnimateTimerProc() {
  bool any = false;
  for (auto& o : ObjectList) {
    auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(o.get());
    if (!it || !it->Visible || !it->EnableAnimation()) continue;
    if (it->Active && it->CurrentFrame <= it->FrameCount) {
      ++it->CurrentFrame;
    } else if (!it->Active && it->CurrentFrame > 0) {
      --it->CurrentFrame;
    } else {
      continue;
    }
    it->Draw(Canvas());
    any = true;
  }
  if (!any) AnimateTimer->SetEnabled(false);
}

void TbsSkinMainMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TbsSkinMainMenuBar> self(this);
  TbsSkinControl::MouseDown(Button, Shift, X, Y);
  if (!self) return;
  TestActive(X, Y);
  if (!self) return;
  if (ActiveObject != -1) {
    MouseCaptureObject = ActiveObject;
    TbsMenuBarObject* o = ObjectList[ActiveObject].get();
    o->MouseDown(X, Y, Button);
    if (self && Shift.Contains(ssDouble) && IndexOf(o) != -1) o->DblClick();
  } else if (Scroll && ScrollMenu && InMarker(X, Y)) {
    PopupHiddenItems();
  }
}

void TbsSkinMainMenuBar::MouseMove(TShiftState Shift, int X, int Y) {
  TbsSkinControl::MouseMove(Shift, X, Y);
  MouseTimer->SetEnabled(true);
}

void TbsSkinMainMenuBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TbsSkinMainMenuBar> self(this);
  if (MouseCaptureObject != -1 && MouseCaptureObject < ObjectCount()) {
    // The pressed object learns whether the release is over it before it acts.
    TestActive(X, Y);
    if (!self) return;
    const int i = MouseCaptureObject;
    MouseCaptureObject = -1;
    ObjectList[i]->MouseUp(X, Y, Button);
  }
  MouseCaptureObject = -1;
  if (self) TbsSkinControl::MouseUp(Button, Shift, X, Y);
}

void TbsSkinMainMenuBar::PopupHiddenItems() {
  if (!BSF || !FMainMenu) return;
  // The popup starts at the menu item of the first item that did not fit.
  int start = -1;
  for (auto& o : ObjectList)
    if (auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(o.get()); it && !it->Visible && it->MenuItem) {
      start = it->MenuItem->MenuIndex();
      break;
    }
  if (start < 0) return;
  const TRect m = MarkerRect();
  const TPoint p = ClientToScreen({m.Left, m.Top});
  BSF->SkinMenuOpen();
  BSF->SkinMenu()->Popup(nullptr, FSD, start, {p.X, p.Y, p.X + m.Width(), p.Y + m.Height()}, FMainMenu->Items(),
                         false);
  if (!BSF->SkinMenu()->Visible()) BSF->SkinMenuClose();
}

void TbsSkinMainMenuBar::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      TbsSkinControl::WndProc(Message);
      MouseTimer->SetEnabled(true);
      if (OnMouseEnter) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      TbsSkinControl::WndProc(Message);
      if (!MenuActive) MouseTimer->SetEnabled(false);
      TestActive(-1, -1);
      if (OnMouseLeave) OnMouseLeave(this);
      return;
    case WM_SIZE:
      TbsSkinControl::WndProc(Message);
      CalcObjectsRects();
      return;
    case WM_MOVE:
      TbsSkinControl::WndProc(Message);
      if (FSkinSupport && FSD && FSD->MainMenuBarTransparent && Align() == alNone) Invalidate();
      return;
    case WM_BSSKINMENUCLOSED:
      ReleaseSysMenuButton();
      return;
    default:
      TbsSkinControl::WndProc(Message);
  }
}

}  // namespace skin
