// The form-skinning component: creation, properties, the window-procedure hook and the window
// procedure, message by message (stage 1 before the form's own procedure, stage 2 after it).

#include <algorithm>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

TbsSkinForm* FindSkinForm(TComponent* AForm) {
  if (!AForm) return nullptr;
  for (int i = 0; i < AForm->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TbsSkinForm*>(AForm->Components(i))) return f;
  return nullptr;
}

namespace {

void SetCaptionFontDefaults(TFont& F, TColor Color) {
  F.SetName("Tahoma");
  F.SetHeight(13);
  F.SetStyle(TFontStyles{fsBold});
  F.SetColor(Color);
}

POINT MessagePoint(const TMessage& M) { return LParamToPoint(static_cast<std::uint64_t>(M.LParam)); }

}  // namespace

// ---- Creation and destruction ---------------------------------------------------------------

TbsSkinForm::TbsSkinForm(TComponent* AOwner) : TComponent(AOwner) {
  SetCaptionFontDefaults(FDefCaptionFont, clBtnText);
  SetCaptionFontDefaults(FDefInActiveCaptionFont, clBtnShadow);
  FLayerManager = std::make_unique<TbsLayerManager>(nullptr);
  FMenuLayerManager = std::make_unique<TbsLayerManager>(nullptr);
  FBorderLayer = std::make_unique<TbsFormLayerBorder>(this);
  FQuickButtons = std::make_unique<TbsQuickButtonItems>(this);
  MouseTimer = std::make_unique<TTimer>(nullptr);
  MorphTimer = std::make_unique<TTimer>(nullptr);
  AnimateTimer = std::make_unique<TTimer>(nullptr);
  for (auto* t : {MouseTimer.get(), MorphTimer.get(), AnimateTimer.get()}) t->SetEnabled(false);
  MouseTimer->SetInterval(50);
  MorphTimer->SetInterval(25);
  AnimateTimer->SetInterval(25);
  MouseTimer->OnTimer = [this](TObject*) { MouseTimerProc(); };
  MorphTimer->OnTimer = [this](TObject*) { MorphTimerProc(); };
  AnimateTimer->OnTimer = [this](TObject*) { AnimateTimerProc(); };

  FForm = dynamic_cast<TCustomForm*>(AOwner);
  if (!FForm) throw EInvalidCast(texts::kInvalidCast);
  // The component draws its own caption buttons.
  FForm->SetBorderIcons(TBorderIcons{});
  FForm->SetAutoSize(false);

  FSkinMenu = TComponent::Create<TbsSkinMenu>(this, FForm);
  FDefaultMenuItemFont.Assign(FSkinMenu->DefaultMenuItemFont());
  CreateSysTrayMenu();
  FForm->OnShortCut = [this](TWMKey& Msg, bool& Handled) { ShortCutHandler(Msg, Handled); };

  OldWindowProc = FForm->WindowProc;
  FForm->WindowProc = [this](TMessage& M) { NewWndProc(M); };
  if (FForm->HandleAllocated()) FForm->RecreateWnd();
  if (IsMDIForm()) CreateMDIScrollBars();
}

TbsSkinForm::~TbsSkinForm() {
  FInDestroy = true;
  // A child going with its component leaves the window menu, the tabs bar and the main form's count.
  if (FForm && IsMDIChild() && FForm->HandleAllocated()) MDIChildDestroyed();
  UnsubclassMDIClient();
  HookMenuKeys(false);
  if (FForm) FForm->OnShortCut = nullptr;
  SetTrayIcon(nullptr);
  // The menu closes its windows and tells the form while the component is still whole.
  delete std::exchange(FSkinMenu, nullptr);
  for (auto* t : {MouseTimer.get(), MorphTimer.get(), AnimateTimer.get()}) t->SetEnabled(false);
  if (FSkinHint && ShowObjectHint) FSkinHint->HideHint();
  FBorderLayer->Hide();
  HideClientInActiveEffect();
  ClearObjects();
  if (FForm && OldWindowProc) FForm->WindowProc = OldWindowProc;
  if (FRgn && FForm && FForm->HandleAllocated()) {
    SetWindowRgn(FForm->Handle(), HRGN(), FALSE);
    FRgn = HRGN();
  }
  if (FSD) FSD->RemoveFreeNotification(this);
  if (FMSD) FMSD->RemoveFreeNotification(this);
  if (FSkinHint) FSkinHint->RemoveFreeNotification(this);
}

void TbsSkinForm::Loaded() {
  TComponent::Loaded();
  if (FForm && FForm->WindowState() != FWindowState && !(ComponentState() & csDesigning))
    SetWindowState(FForm->WindowState());
}

void TbsSkinForm::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSD) {
    FSD = nullptr;
    if (!FInDestroy) SetSkinData(nullptr);
  }
  if (AComponent == FMSD) FMSD = nullptr;
  if (AComponent == FSkinHint) FSkinHint = nullptr;
}

// ---- Properties -------------------------------------------------------------------------------

void TbsSkinForm::SetSkinData(TbsSkinData* Value) {
  if (Value != FSD) {
    if (FSD) FSD->RemoveFreeNotification(this);
    FSD = Value;
    if (FSD) FSD->FreeNotification(this);
  }
  if (FSysTrayMenu) FSysTrayMenu->SetSkinData(FSD);
  if (FSD && FForm->FormStyle() != fsMDIChild) FSkinnableForm = FSD->SkinnableForm();
  if (!(ComponentState() & csDesigning)) ChangeSkinData();
}

void TbsSkinForm::SetMenusSkinData(TbsSkinData* Value) {
  if (Value == FMSD) return;
  if (FMSD) FMSD->RemoveFreeNotification(this);
  FMSD = Value;
  if (FMSD) FMSD->FreeNotification(this);
}

void TbsSkinForm::SetSkinHint(TbsSkinHint* Value) {
  if (Value == FSkinHint) return;
  if (FSkinHint) FSkinHint->RemoveFreeNotification(this);
  FSkinHint = Value;
  if (FSkinHint) FSkinHint->FreeNotification(this);
}

void TbsSkinForm::SetBorderIcons(TbsBorderIcons Value) {
  FBorderIcons = Value;
  if ((ComponentState() & csLoading) || (ComponentState() & csDesigning)) return;
  CheckObjects();
  UpDateFormNC();
}

void TbsSkinForm::SetHideCaptionButtons(bool Value) {
  FHideCaptionButtons = Value;
  if ((ComponentState() & csLoading)) return;
  CheckObjects();
  UpDateFormNC();
}

void TbsSkinForm::SetDefCaptionFont(TFont* Value) {
  FDefCaptionFont.Assign(Value);
  if (!(ComponentState() & csLoading) && !FSkinSupport && FForm->HandleAllocated())
    SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
}

void TbsSkinForm::SetDefInActiveCaptionFont(TFont* Value) {
  FDefInActiveCaptionFont.Assign(Value);
  if (!(ComponentState() & csLoading) && !FSkinSupport && FForm->HandleAllocated())
    SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
}

void TbsSkinForm::SetShowIcon(bool Value) {
  FShowIcon = Value;
  if (!(ComponentState() & csLoading)) UpDateFormNC();
}

bool TbsSkinForm::GetFormActive() {
  if (PreviewMode) return true;
  // MDI forms track WM_NCACTIVATE: a child gets it before its WM_MDIACTIVATE, so the platform's
  // Active still names the old state while the caption is repainted.
  if (IsMDIForm() || IsMDIChild()) return FFormActive;
  return FForm->Active();
}

// A skin without a frame picture cannot frame the form: the default frame stands in for it.
bool TbsSkinForm::SkinSupported() const {
  return FSD && !FSD->Empty && FSD->FPicture && !FSD->FPicture->Empty();
}

bool TbsSkinForm::FramePresent() const { return FForm->BorderStyle() != bsNone && !IsMaximizedMDIChild(); }

// ---- Skinned menus --------------------------------------------------------------------------

void TbsSkinForm::ApplyMenuSettings() {
  FSkinMenu->SetUseSkinFont(MenuUseSkinFont);
  FSkinMenu->SetUseSkinSize(MenuUseSkinSize);
  if (DefaultMenuItemHeight > 0) FSkinMenu->SetDefaultMenuItemHeight(DefaultMenuItemHeight);
  FSkinMenu->SetDefaultMenuItemFont(&FDefaultMenuItemFont);
  FSkinMenu->MaxMenuItemsInWindow = std::max(0, MaxMenuItemsInWindow);
  FSkinMenu->AlphaBlend = MenusAlphaBlend;
  FSkinMenu->AlphaBlendAnimation = MenusAlphaBlendAnimation;
  FSkinMenu->AlphaBlendValue = static_cast<BYTE>(std::clamp(MenusAlphaBlendValue, 0, 255));
}

// While a menu is open the application's key-downs go to its deepest window; key-downs and wheel
// turns never reach the focused control. The previous handler is kept and restored.
void TbsSkinForm::HookMenuKeys(bool AOn) {
  if (AOn == FMenuKeysHooked || !Application) return;
  FMenuKeysHooked = AOn;
  if (!AOn) {
    Application->OnMessage = FOldOnMessage;
    FOldOnMessage = nullptr;
    return;
  }
  FOldOnMessage = Application->OnMessage;
  // The previous handler is not called while the hook is in place.
  Application->OnMessage = [this](TMsg& Msg, bool& Handled) {
    if (Msg.message == WM_KEYDOWN) {
      const auto key = static_cast<int>(Msg.wParam);
      Msg.message = 0;
      Handled = true;
      MenuKeyDown(key);
      return;
    }
    if (Msg.message == WM_MOUSEWHEEL) {
      Msg.message = 0;
      Handled = true;
    }
  };
}

void TbsSkinForm::SkinMenuOpen() {
  ApplyMenuSettings();
  HookMenuKeys(true);
  if (InMenu) return;
  InMenu = true;
  if (OnSkinMenuOpen) OnSkinMenuOpen(this);
}

void TbsSkinForm::PopupSkinMenu(const TRect& R, TMenuItem* AItem, bool APopupUp) {
  if (!AItem) return;
  if (!IsMDIChild() || !IsSysMenuItems(AItem)) {
    OpenSkinMenu(nullptr, R, AItem, APopupUp);
    return;
  }
  // An MDI child's system menu opens in the main form's component, in its menus skin (nothing
  // opens without one); the child hears of the closing and releases the object that opened it.
  TComponentRef<TbsSkinForm> self(this);
  TComponentRef<TbsSkinForm> main(MDIMainSkinForm());
  if (main) main->OpenSkinMenu(FForm, R, AItem, APopupUp);
  if (self && !(main && main->FSkinMenu->Visible())) SkinMenuClose();
}

void TbsSkinForm::OpenSkinMenu(TControl* APopupCtrl, const TRect& R, TMenuItem* AItem, bool APopupUp) {
  SkinMenuOpen();
  FSkinMenu->Popup(APopupCtrl, FMSD ? FMSD : FSD, 0, R, AItem, APopupUp);
  if (!FSkinMenu->Visible()) SkinMenuClose();
}

void TbsSkinForm::DoPopupMenu(TPopupMenu* Menu, int X, int Y) {
  if (!Menu) return;
  TComponentRef<TbsSkinForm> self(this);
  if (Menu->OnPopup) Menu->OnPopup(this);
  if (!self) return;
  if (InMenu) SkinMenuClose();
  SkinMenuOpen();
  FSkinMenu->Popup(nullptr, FSD, 0, {X, Y, X, Y}, Menu->Items(), false);
  if (!FSkinMenu->Visible()) SkinMenuClose();
}

void TbsSkinForm::SkinMenuClose() {
  if (FMenuLayerManager) FMenuLayerManager->Hide();
  InMenu = false;
  for (auto& o : ObjectList)
    if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o.get()); c && c->PopupMenuQuickButton != -1) {
      if (TbsQuickButtonItem* q = FQuickButtons->Items(c->PopupMenuQuickButton)) q->Active = q->Down = false;
      c->PopupMenuQuickButton = -1;
      c->RepaintCaption();
    }
  for (auto& o : ObjectList) {
    if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o.get()); a && a->MenuItem && a->FMenuTracking) {
      a->Active = true;
      a->FFrame = a->CountFrames;
      a->FDown = a->FMenuTracking = a->Increment = false;
      AnimateTimer->SetEnabled(true);
      break;
    }
  }
  for (auto& o : ObjectList) {
    if (auto* b = dynamic_cast<TbsSkinButtonObject*>(o.get()); b && b->MenuItem && b->Down()) {
      b->SetDown(false);
      break;
    }
  }
  HookMenuKeys(false);
  if (OnSkinMenuClose) OnSkinMenuClose(this);
  if (InMainMenu) MainMenuExit();
}

// ---- Window procedure -----------------------------------------------------------------------

void TbsSkinForm::CallOld(TMessage& Message) {
  if (OldWindowProc) OldWindowProc(Message);
}

void TbsSkinForm::CloseMenus() {
  if (FSkinHint && ShowObjectHint) FSkinHint->HideHint();
  if (InMainMenu && !InMenu) {
    MainMenuExit();
  } else if (FSkinMenu && FSkinMenu->DeepestWindow()) {
    FSkinMenu->Hide();
  } else if (InMenu) {
    SkinMenuClose();
  }
}

void TbsSkinForm::NewWndProc(TMessage& Message) {
  TComponentRef<TbsSkinForm> self(this);
  if (IsMenuClosingMessage(Message.Msg)) CloseMenus();
  RECT before{}, after{};
  const bool press = Message.Msg == WM_NCLBUTTONDOWN && FForm->HandleAllocated() && GetWindowRect(FForm->Handle(), &before);
  if (!Stage1(Message)) CallOld(Message);
  if (!self) return;
  // A press that moved or sized the form (its move loop has ended) no longer points at an object.
  if (press && FForm->HandleAllocated() && GetWindowRect(FForm->Handle(), &after) && !(after == before)) return;
  Stage2(Message);
}

void TbsSkinForm::NCCalcSize(TMessage& Message) {
  auto* r = reinterpret_cast<RECT*>(Message.LParam);  // rgrc[0] of NCCALCSIZE_PARAMS, or the rect
  // A full layered border draws the whole frame: the window is all client.
  if (!r || !FramePresent() || IsLayerFullBorder()) return;
  if (!FSkinSupport) {
    const int cap = GetDefCaptionHeight();
    r->Left += 3;
    r->Top += cap + 3;
    r->Right -= 3;
    r->Bottom -= 3;
  } else {
    CalcRects();
    const TBitmap* pic = FSD->FPicture.get();
    const int pw = pic ? pic->Width() : 0, ph = pic ? pic->Height() : 0;
    const TRect& cl = FSD->ClRect;
    r->Left += cl.Left;
    r->Top += cl.Top;
    r->Right -= pw - cl.Right;
    r->Bottom -= ph - cl.Bottom;
  }
  r->Right = std::max(r->Right, r->Left);
  r->Bottom = std::max(r->Bottom, r->Top);
}

void TbsSkinForm::DoSizeMessage(TMessage& Message) {
  HMagnetized = VMagnetized = HMagnetized2 = VMagnetized2 = false;
  if (FSizeMove && FFullDrag) {
    if (!FLogoBitMap.Empty()) FForm->Invalidate();
    CallOld(Message);
    return;
  }
  CallOld(Message);
  FFormWidth = FForm->Width();
  FFormHeight = FForm->Height();
  if (FSkinSupport && FSkinnableForm) {
    if (FFormWidth >= GetMinWidth() && FFormHeight >= GetMinHeight()) UpdateFrame(true);
  } else if (FSkinnableForm) {
    SetFormRegion(false);
    SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
  }
  if (!FLogoBitMap.Empty()) FForm->Invalidate();
}

void TbsSkinForm::DoNCActivate(TMessage& Message) {
  FBorderLayerChangeSize = false;
  FLayerManager->Hide();
  FMenuLayerManager->Hide();
  FFormActive = Message.WParam != 0;
  if (!FFormActive) UpdateActiveObject(-1, -1, false);
  if (ClientInActiveEffect && IsWindowVisible(FForm->Handle())) {
    if (FFormActive)
      HideClientInActiveEffect();
    else
      ShowClientInActiveEffect();
  }
  Message.Result = 1;
  if (!FramePresent()) {
    ChangeFormActive(false);
  } else {
    SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
    ChangeFormActive(true);
  }
}

bool TbsSkinForm::Stage1(TMessage& Message) {
  const bool skinnable = FSkinnableForm;
  if (Message.Msg >= WM_BSMDICHILDRESIZE && Message.Msg <= WM_BSQUERYMDICHILDMAXIMIZED) return MDIMessage(Message);
  switch (Message.Msg) {
    case WM_DESTROY:
      for (auto* t : {MouseTimer.get(), MorphTimer.get(), AnimateTimer.get()}) t->SetEnabled(false);
      if (IsMDIChild()) MDIChildDestroyed();
      return false;
    case WM_MDIACTIVATE:
      // Sent to the child losing and the one gaining the activation (lParam).
      if (IsMDIChild()) MDIChildActivated(HWND(static_cast<std::uint64_t>(Message.LParam)) == FForm->Handle());
      return false;
    case WM_SIZE:
      DoSizeMessage(Message);
      return true;
    case WM_ACTIVATE:
      if (!skinnable) return false;
      CallOld(Message);
      SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
      ResetObjectsState();
      ChangeFormActive(true);
      if (FBorderLayer->Visible()) {
        if (IsWindowVisible(FForm->Handle()))
          FBorderLayer->SetActive(LOWORD(static_cast<std::uint64_t>(Message.WParam)) != WA_INACTIVE, true);
        else
          FBorderLayer->Hide();
      }
      return true;
    case WM_SETTEXT:
      if (!skinnable) return false;
      CallOld(Message);
      if (FramePresent()) UpDateFormNC();
      if (IsMDIChild()) {
        UpDateChildCaptionInMenu(FForm);
        RefreshMDIBarTab(FForm);
        if (IsMaximizedMDIChild())
          if (TbsSkinForm* m = FindSkinForm(Application->MainForm()); m && m != this) m->UpDateFormNC();
      }
      return true;
    case WM_ERASEBKGND: {
      // The MDI client window paints the MDI form's background.
      if (IsMDIForm() && !FClientInActiveDraw) return true;
      const HDC dc(static_cast<std::uint64_t>(Message.WParam));
      if (!FSkinSupport)
        PaintBGDefault(dc);
      else if (FSD->BGPictureIndex == -1)
        PaintBG(dc);
      else
        PaintBG2(dc);
      return true;
    }
    case WM_SHOWWINDOW:
      if (Message.WParam && !FFirstShowDone) {
        // The first showing places the form in its monitor (a form shown in another state is
        // placed by its first restore).
        FFirstShowDone = true;
        if (FWindowState == wsNormal)
          ApplyPositionInMonitor();
        else
          FStartShow = PositionInMonitor != bspDefault;
      }
      if (!skinnable && Message.WParam && IsMDIForm()) {
        CallOld(Message);
        SubclassMDIClient();
        return true;
      }
      if (!Message.WParam && IsMDIChild()) MDIChildHidden();
      if (skinnable && Message.WParam) {
        // Shown: the platform computes and paints the frame again.
        CallOld(Message);
        if (IsMDIForm())
          SubclassMDIClient();
        else
          RefreshFormSize();
        if (IsMDIChild()) MDIChildShown();
        if (CheckLayeredBorders() && !FBorderLayer->Visible()) {
          FBorderLayer->SetActive(GetFormActive(), false);
          if (FAlphaBlend) FBorderLayer->CheckFormAlpha(FAlphaBlendValue, false);
          FBorderLayer->ShowWithForm();
        }
        return true;
      }
      if (skinnable) {
        FBorderLayer->Hide();
        FLayerManager->Hide();
        FMenuLayerManager->Hide();
      }
      return false;
    case WM_SETCURSOR:
      if (skinnable && UseFormCursorInNCArea) {
        const int hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uint64_t>(Message.LParam)));
        if (hit != HTCLIENT && (hit < HTLEFT || hit > HTBOTTOMRIGHT))
          Message.LParam = MAKELPARAM(HTCLIENT, HIWORD(static_cast<std::uint64_t>(Message.LParam)));
      }
      return false;
    case WM_GETMINMAXINFO:
      if (skinnable) {
        if (auto* mmi = reinterpret_cast<MINMAXINFO*>(Message.LParam)) {
          mmi->ptMinTrackSize = {GetMinWidth(), GetMinHeight()};
          mmi->ptMaxTrackSize = {GetMaxWidth(), GetMaxHeight()};
        }
      }
      return false;
    case WM_WINDOWPOSCHANGED:
      if (auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam)) {
        if (!(wp->flags & SWP_NOMOVE)) {
          FFormLeft = wp->x;
          FFormTop = wp->y;
        }
        if (!FSizing) {
          FOldFormLeft = FFormLeft;
          FOldFormTop = FFormTop;
        }
        if (FBorderLayer->Visible()) {
          if (!(wp->flags & SWP_NOSIZE))
            FBorderLayer->SetBoundsWithForm3(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
          else if (!(wp->flags & SWP_NOMOVE))
            FBorderLayer->MoveWithForm2(FForm->Left(), FForm->Top());
        }
      }
      return false;
    case WM_DISPLAYCHANGE:
      if (FramePresent() && (FForm->Width() > GetMaxWidth() || FForm->Height() > GetMaxHeight()))
        RefreshFormSize();
      return false;
    case WM_NCCALCSIZE:
      if (!skinnable) return false;
      NCCalcSize(Message);
      Message.Result = 0;
      return true;
    case WM_NCHITTEST: {
      if (!skinnable) return false;
      if (IsMaximizedMDIChild()) {
        Message.Result = HTCLIENT;
        return true;
      }
      TPoint p = MessagePoint(Message);
      ScreenToFormPoint(p);
      Message.Result = FSkinSupport ? SkinHitTest(p) : DefaultHitTest(p);
      if (Message.Result == HTOBJECT && !MouseTimer->Enabled()) {
        UpdateActiveObject(p.X, p.Y, true);
        MouseTimer->SetEnabled(true);
      }
      return true;
    }
    case WM_NCPAINT:
      if (!skinnable) return false;
      if (FramePresent() && !IsLayerFullBorder()) {
        if (FSkinSupport)
          PaintNCSkin(HDC(), false);
        else if (!FStopPainting)
          PaintNCDefault(HDC(), false);
      }
      Message.Result = 0;
      return true;
    case WM_NCACTIVATE:
      if (!skinnable) return false;
      DoNCActivate(Message);
      return true;
    case WM_SYNCPAINT:
      if (skinnable && FRollUpState) {
        Message.Result = SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
        return true;
      }
      return false;
    case WM_SYSCOMMAND:
      if (Message.WParam == SC_RESTORE) {
        if (OnRestore) OnRestore(this);
        return true;
      }
      if (Message.WParam == SC_KEYMENU) {
        // The platform's own menu bar never activates; the skinned menu bar runs keyboard mode,
        // the ribbon takes the keyboard (before the bar, whose mode its focus change would end).
        TComponentRef<TbsSkinForm> self(this);
        const bool inMainMenu = InMainMenu;
        if (InMenu) SkinMenuClose();
        if (self && !inMainMenu) RibbonKeyMenu();
        if (self && Message.LParam == 0) ToggleMainMenuMode();
        return true;
      }
      return false;
    case WM_SIZING:
      HMagnetized = VMagnetized = HMagnetized2 = VMagnetized2 = false;
      if (FSizeMove && FFullDrag) {
        FSizing = true;
        FBorderLayerChangeSize = false;
        CallOld(Message);
        if (auto* r = reinterpret_cast<RECT*>(Message.LParam)) {
          FFormWidth = std::max(r->Width(), GetMinWidth());
          FFormHeight = std::max(r->Height(), GetMinHeight());
        }
        if (!FSkinSupport && skinnable) {
          SetFormRegion(false);
        } else if (FSkinSupport && skinnable && FForm->Width() >= GetMinWidth() &&
                   FForm->Height() >= GetMinHeight() &&
                   (FForm->Width() != FFormWidth || FForm->Height() != FFormHeight)) {
          FOldFormLeft = FFormLeft;
          FOldFormTop = FFormTop;
          UpdateFrame(true);
        }
        return true;
      }
      return false;
    case WM_MOVING:
      if (skinnable && FWindowState == wsMaximized) {
        if (auto* r = reinterpret_cast<RECT*>(Message.LParam)) *r = FForm->BoundsRect();
      } else if (skinnable && Magnetic) {
        if (auto* r = reinterpret_cast<RECT*>(Message.LParam)) {
          const int w = r->Right - r->Left, h = r->Bottom - r->Top;
          int l = r->Left, t = r->Top;
          ApplyMagnetic(l, t, w, h);
          *r = TRect(l, t, l + w, t + h);
        }
      }
      return false;
    case WM_ENTERSIZEMOVE:
      if (skinnable) {
        POINT p;
        GetCursorPos(&p);
        FOnMouseDownCoord = p;
        ResetObjectsState();
        MouseTimer->SetEnabled(false);
        ActiveObject = MouseCaptureObject = -1;
        FSizeMove = true;
        FFullDrag = GetFullDrag();
      }
      return false;
    case WM_EXITSIZEMOVE:
      if (skinnable) {
        if (FSizing && (FForm->Width() != FFormWidth || FForm->Height() != FFormHeight)) {
          FFormLeft = FForm->Left();
          FFormTop = FForm->Top();
          FFormWidth = FForm->Width();
          FFormHeight = FForm->Height();
          UpdateFrame(true);
        }
        FSizing = FSizeMove = false;
        MouseTimer->SetEnabled(false);
        ActiveObject = OldActiveObject = MouseCaptureObject = -1;
        if (FSkinSupport) SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
      }
      return false;
    case WM_BSBEFORECHANGESKINDATA:
      if (FSD && reinterpret_cast<TbsSkinData*>(Message.WParam) == FSD) DoBeforeChangeSkinData(FSD);
      return false;
    case WM_BSCHANGESKINDATA: {
      // Frame, objects and region follow the own skin; controls follow whichever skin changed.
      auto* sd = reinterpret_cast<TbsSkinData*>(Message.WParam);
      FStopPainting = false;
      if (FSD && sd == FSD) ChangeSkinData();
      if (sd) ChangeControlsSkinData(sd, FForm);
      return false;
    }
    case WM_BSAFTERCHANGESKINDATA:
      if (OnAfterChangeSkinData) OnAfterChangeSkinData(this);
      return false;
    case WM_BSLAYEREDBORDERSCHANGED:
      if (CheckLayeredBorders() && IsWindowVisible(FForm->Handle())) {
        if (!FBorderLayer->Data()) FBorderLayer->InitFrame(FSD, FForm);
        FBorderLayer->SetActive(GetFormActive(), false);
        FBorderLayer->ShowWithForm();
      } else {
        FBorderLayer->Hide();
      }
      return false;
    case WM_BSAEROBLURCHANGED:
      if (FBorderLayer->Visible()) {
        FBorderLayer->Hide();
        FBorderLayer->ShowWithForm();
      }
      return false;
    case WM_BSSKINNABLEFORMCHANGED:
      if (FSD && reinterpret_cast<TbsSkinData*>(Message.WParam) == FSD && FForm->FormStyle() != fsMDIChild)
        SetSkinnableForm(FSD->SkinnableForm());
      return false;
    case WM_BSSKINMENUCLOSED:
      SkinMenuClose();
      return false;
    case WM_BSSKINSTRINGSCHANGED:
      SetDefaultObjectHints();
      return false;
    case WM_BSSHOWFROMTRAY:
      if (FForm->Tag() == -10000) FForm->SetTag(0);
      return false;
    case WM_BSQUERYSKINNABLE:
      Message.Result = (!skinnable && IsWindowsVistaOrLater()) ? BS_NOTSKINNABLE : BS_SKINNABLE;
      return true;
    case WM_BSPAINTTODC:
    case WM_BSPAINTFRAMETODC: {
      if (!skinnable) return false;
      const bool frameKey = Message.Msg == WM_BSPAINTFRAMETODC;
      if (frameKey && Message.LParam != BS_FRAMEPAINTKEY) return false;
      const HDC dc(static_cast<std::uint64_t>(Message.WParam));
      const bool painted = dc && FramePresent();
      if (painted) {
        if (FSkinSupport)
          PaintNCSkin(dc, true);
        else
          PaintNCDefault(dc, true);
      }
      Message.Result = frameKey ? BS_FRAMEPAINTKEY : (painted ? BS_PAINTED : 0);
      return true;
    }
    default:
      return false;
  }
}

void TbsSkinForm::Stage2(TMessage& Message) {
  if ((Message.Msg == WM_MOVE || Message.Msg == WM_SIZE) && IsMDIChild()) SendToMainForm(WM_BSMDICHILDVISIBLECHANGED);
  if (Message.Msg == WM_SHOWWINDOW && Message.WParam && IsMDIChild()) SendToMainForm(WM_BSMDICHILDVISIBLECHANGED);
  if (!FSkinnableForm) return;
  switch (Message.Msg) {
    case WM_NCMOUSEMOVE: {
      TPoint p = MessagePoint(Message);
      ScreenToFormPoint(p);
      ObjectMouseMove(p.X, p.Y);
      break;
    }
    case WM_NCLBUTTONDOWN: {
      if (FSizeMove) {
        FSizeMove = false;
        break;
      }
      TPoint p = MessagePoint(Message);
      ScreenToFormPoint(p);
      UpdateActiveObject(p.X, p.Y, true);
      ObjectMouseDown(mbLeft, p.X, p.Y);
      if (Message.WParam == static_cast<WPARAM>(HTCAPTION)) MouseCaptureObject = -1;
      break;
    }
    case WM_NCLBUTTONUP: {
      TPoint p = MessagePoint(Message);
      ScreenToFormPoint(p);
      ObjectMouseUp(mbLeft, p.X, p.Y);
      break;
    }
    case WM_NCLBUTTONDBLCLK: {
      TPoint p = MessagePoint(Message);
      ScreenToFormPoint(p);
      UpdateActiveObject(p.X, p.Y, true);
      ObjectMouseDown(mbLeft, p.X, p.Y);
      ObjectDblClick();
      if (Message.WParam == static_cast<WPARAM>(HTCAPTION)) {
        if (IsSizeable() && FWindowState == wsMinimized)
          SetWindowState(wsNormal);
        else if (IsSizeable() && FWindowState != wsMaximized && !FRollUpState &&
                 FBorderIcons.Contains(biMaximize))
          SetWindowState(wsMaximized);
        else if (IsSizeable() && FWindowState == wsMaximized && !MaxRollUpState)
          SetWindowState(wsNormal);
        else
          SetRollUpState(!FRollUpState);
        MouseCaptureObject = -1;
      }
      break;
    }
    case WM_NCRBUTTONDOWN:
      if (Message.WParam == static_cast<WPARAM>(HTCAPTION)) {
        MouseCaptureObject = -1;
        if (!DisableSystemMenu) {
          POINT p;
          GetCursorPos(&p);
          PopupSysMenu(p.X, p.Y);
        }
      }
      break;
    case WM_NCRBUTTONDBLCLK:
      if (Message.WParam == static_cast<WPARAM>(HTCAPTION)) MouseCaptureObject = -1;
      break;
    case WM_LBUTTONUP:
      ObjectMouseUp(mbLeft, -1, -1);
      break;
    case WM_RBUTTONUP:
      ObjectMouseUp(mbRight, -1, -1);
      break;
    default:
      break;
  }
}

// Caption objects follow the form's activation; the events fire either way.
void TbsSkinForm::ChangeFormActive(bool ARepaint) {
  const bool active = GetFormActive();
  if (!active && FQuickButtons)
    for (int i = 0; i < FQuickButtons->Count(); ++i) FQuickButtons->Items(i)->Active = FQuickButtons->Items(i)->Down = false;
  for (auto& o : ObjectList) {
    auto* c = dynamic_cast<TbsSkinCaptionObject*>(o.get());
    if (!c || c->Active == active) continue;
    c->Active = active;
    if (ARepaint) {
      if (c->EnableAnimation()) {
        c->FIncTime = 25;
        c->CurrentFrame = active ? 1 : (c->InActiveAnimation ? c->FrameCount : 0);
        AnimateTimer->SetEnabled(true);
      }
      if (FForm->HandleAllocated()) SendMessage(FForm->Handle(), WM_NCPAINT, 0, 0);
      if (c->EnableMorphing()) MorphTimer->SetEnabled(true);
    } else if (c->EnableMorphing()) {
      c->SetMorphKf(active ? 1 : 0);
    }
    break;
  }
  if (active) {
    if (OnActivate) OnActivate(this);
  } else if (OnDeActivate) {
    OnDeActivate(this);
  }
}

}  // namespace skin
