#include "skin/forms/bsRibbon.h"

#include "skin/controls/bsSkinMenuButton.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

// ---- Buttons --------------------------------------------------------------------------------

TbsRibbonButtonItem::TbsRibbonButtonItem(TCollection* Collection) : TCollectionItem(Collection) {}

void TbsRibbonButtonItem::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TbsRibbonButtonItem*>(Source)) {
    FImageIndex = b->FImageIndex;
    Hint = b->Hint;
    FEnabled = b->FEnabled;
    FVisible = b->FVisible;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

void TbsRibbonButtonItem::SetImageIndex(int Value) {
  FImageIndex = Value;
  Changed(false);
}

void TbsRibbonButtonItem::SetEnabled(bool Value) {
  FEnabled = Value;
  Changed(false);
}

void TbsRibbonButtonItem::SetVisible(bool Value) {
  FVisible = Value;
  Changed(false);
}

TbsRibbonButtonItems::TbsRibbonButtonItems(TbsRibbon* ARibbon)
    : TCollection(ItemClass<TbsRibbonButtonItem>(), ARibbon), Ribbon(ARibbon) {}

void TbsRibbonButtonItems::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (Ribbon && !(Ribbon->ComponentState() & csLoading)) Ribbon->Invalidate();
}

// ---- Construction ---------------------------------------------------------------------------

TbsRibbon::TbsRibbon(TComponent* AOwner) : TbsSkinControl(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  SetControlStyle(s);
  FButtons = std::make_unique<TbsRibbonButtonItems>(this);
  FMDIButtons = std::make_unique<TbsRibbonButtonItems>(this);
  FTabs = std::make_unique<TbsRibbonTabs>(this);
  CreateAppButton();
  SetHeight(115);
  SetAlign(alTop);
  FSkinDataName = "officetab";
}

TbsRibbon::~TbsRibbon() {
  PrepareDestroy();
  UnHookApp();
  FTabs.reset();
  FButtons.reset();
  FMDIButtons.reset();
}

void TbsRibbon::CreateAppButton() {
  delete FAppButton;
  auto* b = TComponent::Create<TbsAppButton>(this);
  b->Ribbon = this;
  FAppButton = b;
  FAppButton->SetCanFocused(true);
  FAppButton->SetTabStop(false);
  FAppButton->SetBounds(0, 1, FAppButtonWidth, 24);
  FAppButton->SetParent(this);
  FAppButton->SetSkinDataName("officemenubutton");
  FAppButton->SetSkinData(FSD);
  FAppButton->OnHideTrackMenu = [this](TObject* Sender) { AppButtonMenuClose(Sender); };
  FLeftOffset = FAppButtonWidth + 3;
}

void TbsRibbon::AppButtonMenuClose(TObject*) {
  if (OnMenuClose) OnMenuClose(this);
}

void TbsRibbon::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAppButton) FAppButton = nullptr;
}

void TbsRibbon::CreateParams(TCreateParams& Params) {
  TbsSkinControl::CreateParams(Params);
  Params.WindowClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TbsRibbon::Loaded() {
  TbsSkinControl::Loaded();
  for (int i = 0; i < FTabs->Count(); ++i)
    if (TbsRibbonPage* p = FTabs->Items(i)->Page()) {
      p->SetRibbon(this);
      if (i != FTabIndex) p->SetVisible(false);
    }
  if (auto* m = dynamic_cast<IbsRibbonAppMenu*>(AppMenu())) m->SetMenuRibbon(this);
  LinkSkinForm();
}

void TbsRibbon::SetParent(TWinControl* AParent) {
  const bool moves = AParent != Parent();
  if (moves) LinkSkinForm(false);
  TbsSkinControl::SetParent(AParent);
  if (moves) LinkSkinForm();
}

// ---- Properties -----------------------------------------------------------------------------

void TbsRibbon::SetTabs(TbsRibbonTabs* Value) {
  FTabs->Assign(Value);
  Invalidate();
}

void TbsRibbon::SetButtons(TbsRibbonButtonItems* Value) {
  FButtons->Assign(Value);
  Invalidate();
}

void TbsRibbon::SetButtonsImageList(TCustomImageList* Value) {
  FButtonsImageList = Value;
  Invalidate();
}

void TbsRibbon::SetTabBoldStyle(bool Value) {
  if (FTabBoldStyle == Value) return;
  FTabBoldStyle = Value;
  Repaint();
}

void TbsRibbon::SetAppButtonWidth(int Value) {
  if (Value == FAppButtonWidth || Value < 35) return;
  FAppButtonWidth = Value;
  if (FAppButton) FAppButton->SetWidth(Value);
  FLeftOffset = Value + 3;
  Invalidate();
}

void TbsRibbon::SetAppButtonImageList(TCustomImageList* Value) {
  FAppButtonImageList = Value;
  if (FAppButton) FAppButton->SetImageList(Value);
  Invalidate();
}

void TbsRibbon::SetAppButtonImageIndex(int Value) {
  FAppButtonImageIndex = Value < 0 ? 0 : Value;
  if (FAppButton) {
    FAppButton->SetImageIndex(FAppButtonImageIndex);
    FAppButton->Repaint();
  }
}

void TbsRibbon::SetAppButtonPopupMenu(TPopupMenu* Value) {
  FAppButtonPopupMenu = Value;
  if (FAppButton) FAppButton->SetSkinPopupMenu(Value);
}

String TbsRibbon::AppButtonCaption() const { return FAppButton ? FAppButton->Caption() : String(); }

void TbsRibbon::SetAppButtonCaption(const String& Value) {
  if (FAppButton) FAppButton->SetCaption(Value);
}

int TbsRibbon::AppButtonSpacing() const { return FAppButton ? FAppButton->Spacing() : 0; }

void TbsRibbon::SetAppButtonSpacing(int Value) {
  if (FAppButton) FAppButton->SetSpacing(Value);
}

int TbsRibbon::AppButtonMargin() const { return FAppButton ? FAppButton->Margin() : 0; }

void TbsRibbon::SetAppButtonMargin(int Value) {
  if (FAppButton) FAppButton->SetMargin(Value);
}

void TbsRibbon::SetSkinData(TbsSkinData* Value) {
  TbsSkinControl::SetSkinData(Value);
  if (FAppButton) FAppButton->SetSkinData(Value);
}

void TbsRibbon::GetSkinData() {
  TbsSkinControl::GetSkinData();
  FData = nullptr;
  FDataPicture = nullptr;
  if (FIndex == -1) return;
  FData = dynamic_cast<const TbsDataSkinTabControl*>(FSD->CtrlList[FIndex].get());
  if (!FData) {
    FIndex = -1;
    return;
  }
  FDataPicture = FSD->ActivePicture(FData->PictureIndex);
}

void TbsRibbon::ChangeSkinData() {
  TbsSkinControl::ChangeSkinData();
  if (TbsRibbonPage* p = ActivePage()) {
    p->UpDateSize();
    p->Invalidate();
  }
  if (FAppButton) FAppButton->SetBounds(0, 1, FAppButton->Width(), FAppButton->Height());
  if (AppMenuVisible()) PlaceAppMenu();
  Invalidate();
}

// ---- Tabs and pages -------------------------------------------------------------------------

bool TbsRibbon::AnyTabVisible() const {
  for (int i = 0; i < FTabs->Count(); ++i)
    if (FTabs->Items(i)->Visible()) return true;
  return false;
}

void TbsRibbon::SetTabIndex(int Value) {
  if ((FTabs->Count() == 0 || !AnyTabVisible()) && !FStopCheckTabIndex) {
    FTabIndex = -1;
    Invalidate();
    return;
  }
  if (Value < 0 || Value > FTabs->Count() - 1) return;
  TbsRibbonTab* tab = FTabs->Items(Value);
  tab->FVisible = true;
  if (Value != FTabIndex) {
    if (OnChangingPage) OnChangingPage(this);
    const int old = FTabIndex;
    FTabIndex = Value;
    if (TbsRibbonPage* p = tab->Page()) {
      p->SetParent(this);
      p->SetVisible(true);
      p->BringToFront();
    }
    if (old >= 0 && old < FTabs->Count())
      if (TbsRibbonPage* p = FTabs->Items(old)->Page()) p->SetVisible(false);
    if (OnChangePage) OnChangePage(this);
  } else if (TbsRibbonPage* p = tab->Page(); p && !p->Visible()) {
    p->SetVisible(true);
  }
  Invalidate();
}

TbsRibbonPage* TbsRibbon::ActivePage() const {
  if (FTabIndex < 0 || FTabIndex >= FTabs->Count()) return nullptr;
  return FTabs->Items(FTabIndex)->Page();
}

int TbsRibbon::IndexOfPage(const TbsRibbonPage* APage) const {
  for (int i = 0; i < FTabs->Count(); ++i)
    if (FTabs->Items(i)->Page() == APage) return i;
  return -1;
}

void TbsRibbon::SetActivePage(TbsRibbonPage* Value) {
  if (!Value || !AnyTabVisible()) return;
  const int i = IndexOfPage(Value);
  if (i == -1) return;
  FTabs->Items(i)->FVisible = true;
  SetTabIndex(i);
}

int TbsRibbon::GetTabsHeight() {
  GetSkinData();
  return FIndex != -1 && FData ? FData->TabRect.Height() + 1 : 24;
}

TRect TbsRibbon::GetPageBounds() {
  const int T = GetTabsHeight();
  if (FIndex != -1 && FData) {
    const TRect& cl = FData->ClRect;
    const int w = Width() + cl.Width() - FData->SkinRect.Width();
    const int h = Height() + cl.Height() - FData->SkinRect.Height() - T;
    return {cl.Left, T + cl.Top, cl.Left + w, T + cl.Top + h};
  }
  return {1, T + 2, Width() - 1, Height() - 3};
}

void TbsRibbon::SelectVisibleTab(int AFrom, int AStep) {
  for (int i = AFrom; i >= 0 && i < FTabs->Count(); i += AStep)
    if (FTabs->Items(i)->Visible()) {
      SetTabIndex(i);
      return;
    }
}

void TbsRibbon::SelectNextTab() {
  if (FTabIndex != -1) SelectVisibleTab(FTabIndex + 1, 1);
}

void TbsRibbon::SelectPriorTab(bool AFocusAppButton) {
  if (FTabIndex == 0 || FTabIndex == -1) {
    if (AFocusAppButton && FTabIndex == 0 && FAppButton && FAppButton->CanFocus()) FAppButton->SetFocus();
    return;
  }
  SelectVisibleTab(FTabIndex - 1, -1);
}

void TbsRibbon::SelectFirstTab() { SelectVisibleTab(0, 1); }

void TbsRibbon::SelectLastTab() { SelectVisibleTab(FTabs->Count() - 1, -1); }

// ---- Application menu -----------------------------------------------------------------------

TbsSkinForm* TbsRibbon::SkinForm() const {
  if (TbsSkinForm* f = BSF.get()) return f;
  TCustomForm* form = GetParentForm(const_cast<TbsRibbon*>(this));
  return form ? FindSkinForm(form) : nullptr;
}

void TbsRibbon::LinkSkinForm(bool ALink) {
  if (ComponentState() & csDestroying) return;
  TbsSkinForm* f = SkinForm();
  if (!f) return;
  if (ALink)
    f->SetSkinRibbon(this);
  else if (f->SkinRibbon() == this)
    f->SetSkinRibbon(nullptr);
}

void TbsRibbon::SetAppMenu(TWinControl* Value) {
  FAppMenu = Value;
  if (Value) {
    Value->SetVisible(false);
    if (auto* m = dynamic_cast<IbsRibbonAppMenu*>(Value)) m->SetMenuRibbon(this);
  }
  LinkSkinForm();
}

bool TbsRibbon::AppMenuVisible() const { return FAppMenu && FAppMenu->Visible(); }

void TbsRibbon::HookApp() {
  if (FInAppHook) return;
  OldAppMessage = Application->OnMessage;
  Application->OnMessage = [this](TMsg& Msg, bool& Handled) { ApplicationMessageHandler(Msg, Handled); };
  FInAppHook = true;
}

void TbsRibbon::UnHookApp() {
  if (!FInAppHook) return;
  FInAppHook = false;
  Application->OnMessage = OldAppMessage;
  OldAppMessage = nullptr;
}

void TbsRibbon::ApplicationMessageHandler(TMsg& Msg, bool& Handled) {
  if (Msg.message != WM_KEYDOWN || Msg.wParam != VK_ESCAPE || !AppMenuVisible()) return;
  // The form must be active (without a form-skinning component: the form itself).
  TbsSkinForm* f = SkinForm();
  TCustomForm* form = GetParentForm(this);
  if (f ? !f->GetFormActive() : !(form && form->Active())) return;
  HideAppMenu();
  Msg.message = 0;
  Handled = true;
}

void TbsRibbon::PlaceAppMenu() {
  TWinControl* menu = FAppMenu.get();
  TCustomForm* form = GetParentForm(this);
  if (!menu || !form) return;
  auto* m = dynamic_cast<IbsRibbonAppMenu*>(menu);
  const int ch = form->ClientHeight();
  int top = 0, height = ch;
  if (!(FIndex != -1 && m && m->CoversRibbon())) {
    const int bt = FAppButton ? FAppButton->Top() : 0, bh = FAppButton ? FAppButton->Height() : 0;
    // The menu hangs from the application button's bottom down to the client area's bottom.
    top = Top() + bt + bh;
    height = ch - top;
  }
  menu->SetAnchors({});
  menu->SetBounds(0, top, form->ClientWidth(), height);
  menu->SetAnchors({akLeft, akTop, akRight, akBottom});
}

void TbsRibbon::ShowAppMenu() {
  TWinControl* menu = FAppMenu.get();
  TCustomForm* form = GetParentForm(this);
  if (!menu || !form) return;
  TComponentRef<TWinControl> keep(menu);
  auto* m = dynamic_cast<IbsRibbonAppMenu*>(menu);
  GetSkinData();
  if (m) m->MenuShowing(this);
  if (!keep) return;
  HookApp();
  LinkSkinForm();
  menu->SetParent(form);
  PlaceAppMenu();
  if (m) m->SelectStartItem();
  menu->SetVisible(true);
  menu->BringToFront();
  if (menu->CanFocus()) menu->SetFocus();
  Invalidate();
  if (TbsSkinForm* f = SkinForm()) f->UpDateFormNC();
  if (m && keep) m->MenuShown(this);
}

void TbsRibbon::HideAppMenu(TNotifyEvent AItemClick) {
  TWinControl* menu = FAppMenu.get();
  if (!menu) return;
  TComponentRef<TControl> self(this);
  auto* m = dynamic_cast<IbsRibbonAppMenu*>(menu);
  UnHookApp();
  if (m) m->MenuHiding(this);
  if (!self) return;
  if (TWinControl* mm = FAppMenu.get()) {
    mm->SetAnchors({});
    mm->SetVisible(false);
  }
  Invalidate();
  if (FAppButton) FAppButton->EndMenuTracking();
  // The menu leaves the screen before the command runs.
  Application->ProcessMessages();
  if (!self) return;
  if (AItemClick) AItemClick(this);
  if (!self) return;
  if (OnMenuClose) OnMenuClose(this);
  if (!self) return;
  if (TbsSkinForm* f = SkinForm()) f->UpDateFormNC();
  if (auto* mm = dynamic_cast<IbsRibbonAppMenu*>(FAppMenu.get())) mm->MenuHidden(this);
}

// ---- MDI child buttons ----------------------------------------------------------------------

TbsSkinForm* TbsRibbon::MaximizedChildSkinForm() const {
  return FindMaximizedChildSkinForm(GetParentForm(const_cast<TbsRibbon*>(this)));
}

void TbsRibbon::MDIChildMaximize() {
  if (FMDIButtons->Count() > 0) return;
  FMDIButtons->BeginUpdate();
  FMDIButtons->Clear();
  for (int code = 1; code <= 3; ++code) {
    TbsRibbonButtonItem* b = FMDIButtons->Add();
    b->Code = code;
    b->OnClick = [this, code](TObject*) {
      TbsSkinForm* s = MaximizedChildSkinForm();
      if (!s) return;
      if (code == 1) {
        if (auto* f = dynamic_cast<TCustomForm*>(s->Owner())) f->Close();
      } else {
        s->SetWindowState(code == 2 ? wsNormal : wsMinimized);
      }
    };
  }
  FMDIButtons->EndUpdate();
  Invalidate();
}

void TbsRibbon::MDIChildRestore() {
  if (MaximizedChildSkinForm() || FMDIButtons->Count() == 0) return;
  ClearMDIButtons();
  Invalidate();
}

void TbsRibbon::ClearMDIButtons() {
  FMDIButtons->Clear();
  FMDIActiveButton = FMDIOldActiveButton = FMouseCaptureMDIButton = -1;
}

}  // namespace skin
