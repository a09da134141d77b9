// The application button, the application menu's items and its vertically scrolling pages.
#include "platform/core/Format.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/forms/bsAppMenu.h"

namespace skin {

using namespace pl;

// ---- Application button ---------------------------------------------------------------------

TbsAppButton::TbsAppButton(TComponent* AOwner) : TbsSkinMenuButton(AOwner) {}

bool TbsAppButton::HasAppMenu() const { return Ribbon && Ribbon->AppMenu(); }

bool TbsAppButton::CanMenuTrack(int X, int Y) {
  if (HasAppMenu()) return true;
  return TbsSkinMenuButton::CanMenuTrack(X, Y);
}

void TbsAppButton::TrackMenu() {
  if (!HasAppMenu()) {
    TbsSkinMenuButton::TrackMenu();
    return;
  }
  FDownState = true;
  Ribbon->ShowAppMenu();
}

void TbsAppButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft && Ribbon && Ribbon->AppMenuVisible()) {
    Ribbon->HideAppMenu(nullptr);
    return;
  }
  TbsSkinMenuButton::MouseDown(Button, Shift, X, Y);
}

void TbsAppButton::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS;
      return;
    case WM_KEYUP: {
      TComponentRef<TControl> self(this);
      TbsSkinMenuButton::WndProc(Message);
      if (self && Message.WParam == VK_RETURN && HasAppMenu() && !MenuTracked()) DropDown();
      return;
    }
    default:
      break;
  }
  TbsSkinMenuButton::WndProc(Message);
}

void TbsAppButton::KeyDown(WORD& Key, TShiftState Shift) {
  TbsSkinMenuButton::KeyDown(Key, Shift);
  switch (Key) {
    case VK_DOWN:
    case VK_SPACE:
      if (!MenuTracked()) DropDown();
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
      if (Ribbon && Ribbon->CanFocus()) Ribbon->SetFocus();
      break;
    default:
      break;
  }
}

// ---- Items ----------------------------------------------------------------------------------

TbsAppMenuItem::TbsAppMenuItem(TCollection* Collection) : TCollectionItem(Collection) {
  FCaption = "TbsAppMenuItem" + IntToStr(Index());
  // The collection heard of the item before it was complete: now the menu may look at it.
  Changed(false);
}

TbsAppMenuPage* TbsAppMenuItem::Page() const { return FPage.get(); }

void TbsAppMenuItem::Assign(TPersistent* Source) {
  if (auto* i = dynamic_cast<TbsAppMenuItem*>(Source)) {
    FPage = i->FPage.get();
    FCaption = i->FCaption;
    FImageIndex = i->FImageIndex;
    FVisible = i->FVisible;
    FEnabled = i->FEnabled;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TbsAppMenuItem::SetPage(TbsAppMenuPage* Value) {
  if (FPage.get() == Value) return;
  FPage = Value;
  if (Value && Value->AppMenu()) Value->AppMenu()->SetActivePage(Value);
}

void TbsAppMenuItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

void TbsAppMenuItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed(false);
}

void TbsAppMenuItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(false);
}

void TbsAppMenuItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

TbsAppMenuItems::TbsAppMenuItems(TbsAppMenu* AAppMenu)
    : TCollection(ItemClass<TbsAppMenuItem>(), AAppMenu), AppMenu(AAppMenu) {}

void TbsAppMenuItems::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (!AppMenu) return;
  // An item still under construction reports itself again when complete.
  for (int i = 0; i < Count(); ++i)
    if (!dynamic_cast<TbsAppMenuItem*>(pl::TCollection::Items(i))) return;
  if (AppMenu->Visible()) AppMenu->UpdateScrollInfo();
  AppMenu->Invalidate();
}

// ---- Custom page ----------------------------------------------------------------------------

TbsAppMenuCustomPage::TbsAppMenuCustomPage(TComponent* AOwner) : TbsNCScrollPage(AOwner, bssaVertical, false, true) {}

TbsAppMenu* TbsAppMenuCustomPage::AppMenu() const { return FAppMenu.get(); }

void TbsAppMenuCustomPage::SetAppMenu(TbsAppMenu* Value) { FAppMenu = Value; }

TbsSkinControl* TbsAppMenuCustomPage::SkinOwner() const { return AppMenu(); }

bool TbsAppMenuCustomPage::Measuring() const { return FCanScroll && !FStopScroll; }

bool TbsAppMenuCustomPage::Scrolling(UINT AMsg) const { return FCanScroll && (AMsg != WM_SIZE || AppMenu()); }

// ---- Page -----------------------------------------------------------------------------------

TbsAppMenuPage::TbsAppMenuPage(TComponent* AOwner) : TbsAppMenuCustomPage(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  SetControlStyle(s);
}

void TbsAppMenuPage::SetDefaultWidth(int Value) {
  if (FDefaultWidth == Value) return;
  FDefaultWidth = Value;
  SetWidth(Value);
}

void TbsAppMenuPage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TbsAppMenu* m = AppMenu();
  if (!Parent() || !m) {
    TbsAppMenuCustomPage::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  const TRect b = m->GetPageBounds();
  const int W = b.Width(), H = b.Height();
  int w = W;
  if (AWidth <= W && FDefaultWidth > 0 && FDefaultWidth <= W) w = FDefaultWidth;
  w = std::max(w, 100);
  TbsAppMenuCustomPage::SetBounds(b.Left, b.Top, w, std::max(H, 100));
}

void TbsAppMenuPage::CreateParams(TCreateParams& Params) {
  TbsAppMenuCustomPage::CreateParams(Params);
  Params.WindowClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TbsAppMenuPage::WndProc(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) {
    if (Message.WParam) DrawBackground(HDC(Message.WParam));
    Message.Result = 1;
    return;
  }
  TbsAppMenuCustomPage::WndProc(Message);
  if (Message.Msg == WM_SIZE) Invalidate();
}

void TbsAppMenuPage::DrawBackground(HDC DC) {
  TCanvas c;
  c.SetHandle(DC);
  const int W = Width(), H = Height();
  TbsAppMenu* m = AppMenu();
  if (m) m->GetSkinData();
  const TbsDataSkinAppMenu* e = m ? m->FData : nullptr;
  TBitmap* pic = m ? m->FDataPicture : nullptr;
  const TRect src = e ? TRect{e->SkinRect.Left + e->ClRect.Left, e->SkinRect.Top + e->ClRect.Top,
                              e->SkinRect.Left + e->ClRect.Right, e->SkinRect.Top + e->ClRect.Bottom}
                      : TRect{};
  if (!e || !pic || src.Width() <= 0 || src.Height() <= 0) {
    c.Brush()->SetColor(clWindow);
    c.FillRect({0, 0, W, H});
  } else {
    FillWithTile(&c, pic, src, {0, 0, W, H}, e->StretchEffect, e->StretchType);
  }
  c.SetHandle(HDC());
}

}  // namespace skin
