// TControl and TSizeConstraints: geometry, properties with their CM notifications, mouse
// handling, capture and the context menu.

#include <algorithm>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/impl/ControlsInternal.h"
#include "platform/core/Threads.h"
#include "platform/win/Input.h"

namespace pl {

using impl::PtrParam;

TShiftState ShiftStateFromMouse(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s = KeyboardShiftState();
  if (HIWORD(static_cast<std::uint64_t>(keyData)) & KF_ALTDOWN) s.Include(ssAlt);
  return s;
}

// ---- TSizeConstraints ---------------------------------------------------------------------------

void TSizeConstraints::SetMinWidth(int Value) {
  if (Value == minWidth_) return;
  minWidth_ = std::max(0, Value);
  if (maxWidth_ > 0 && minWidth_ > maxWidth_) maxWidth_ = minWidth_;
  Changed();
}
void TSizeConstraints::SetMinHeight(int Value) {
  if (Value == minHeight_) return;
  minHeight_ = std::max(0, Value);
  if (maxHeight_ > 0 && minHeight_ > maxHeight_) maxHeight_ = minHeight_;
  Changed();
}
void TSizeConstraints::SetMaxWidth(int Value) {
  if (Value == maxWidth_) return;
  maxWidth_ = std::max(0, Value);
  if (maxWidth_ > 0 && minWidth_ > maxWidth_) minWidth_ = maxWidth_;
  Changed();
}
void TSizeConstraints::SetMaxHeight(int Value) {
  if (Value == maxHeight_) return;
  maxHeight_ = std::max(0, Value);
  if (maxHeight_ > 0 && minHeight_ > maxHeight_) minHeight_ = maxHeight_;
  Changed();
}

void TSizeConstraints::Clamp(int& Width, int& Height) const {
  if (maxWidth_ > 0 && Width > maxWidth_) Width = maxWidth_;
  if (maxHeight_ > 0 && Height > maxHeight_) Height = maxHeight_;
  if (Width < minWidth_) Width = minWidth_;
  if (Height < minHeight_) Height = minHeight_;
}

void TSizeConstraints::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TSizeConstraints*>(Source)) {
    minWidth_ = s->minWidth_;
    minHeight_ = s->minHeight_;
    maxWidth_ = s->maxWidth_;
    maxHeight_ = s->maxHeight_;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

TPersistent* TSizeConstraints::GetOwner() { return control_; }

void TSizeConstraints::Changed() {
  if (control_) control_->SetBounds(control_->Left(), control_->Top(), control_->Width(),
                                    control_->Height());
  if (OnChange) {
    auto handler = OnChange;
    handler(this);
  }
}

// ---- TControl -----------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // Controls built by a form under construction load with it.
  if (AOwner && (AOwner->ComponentState() & csLoading)) BeginLoading();
  WindowProc = [this](TMessage& m) { WndProc(m); };
  controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  font_.OnChange = [this](TObject* s) { FontChange(s); };
}

TControl::~TControl() {
  impl::ForgetCaptureControl(this);
  if (parent_) parent_->RemoveControl(this);
  if (popupMenu_) {
    if (TComponent* m = impl::MenuAsComponent(popupMenu_)) m->RemoveFreeNotification(this);
  }
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!IsMainThread()) throw EThread(texts::NotMainThread("TControl::Perform"));
  TMessage m{Msg, WParam, LParam, 0};
  auto proc = WindowProc;
  if (proc) proc(m);
  else WndProc(m);
  return m.Result;
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTEXT:
      text_ = Message.LParam ? String(impl::ParamPtr<const char>(Message.LParam)) : String();
      Message.Result = 1;
      break;
    case WM_GETTEXTLENGTH:
      Message.Result = static_cast<LRESULT>(text_.size());
      break;
    case WM_RBUTTONUP: {
      // A graphic control has no window to turn the release into WM_CONTEXTMENU: do it here.
      if (!dynamic_cast<TWinControl*>(this)) {
        TPoint p = ClientToScreen(LParamToPoint(static_cast<std::uint64_t>(Message.LParam)));
        Message.Result = Perform(WM_CONTEXTMENU, 0, PointToLParam(p));
      }
      break;
    }
    case WM_CONTEXTMENU:
      // Unanswered by a graphic control: its parent's own handling (not its graphic children's
      // again, which would offer it back here).
      if (!dynamic_cast<TWinControl*>(this) && parent_) parent_->HandleContextMenu(Message);
      break;
    default:
      break;
  }
}

void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      HandleMouse(Message);
      return;
    case WM_CONTEXTMENU:
      HandleContextMenu(Message);
      return;
    case WM_CANCELMODE:
      if (MouseCapture()) SetMouseCapture(false);
      controlState_.Exclude(csClicked).Exclude(csLButtonDown);
      break;
    case CM_MOUSEENTER:
      if (OnMouseEnter) {
        auto h = OnMouseEnter;
        h(this);
      }
      return;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) {
        auto h = OnMouseLeave;
        h(this);
      }
      return;
    case CM_PARENTFONTCHANGED:
      if (parentFont_ && parent_) {
        inFontChange_ = true;
        font_.Assign(parent_->Font());
        inFontChange_ = false;
        FontChanged();
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_ && parent_) {
        color_ = parent_->Color();
        ColorChanged();
        Invalidate();
      }
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_ && parent_) showHint_ = parent_->ShowHint();
      return;
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      return;
    case CM_FONTCHANGED:
      Invalidate();
      return;
    case CM_VISIBLECHANGED:
    case CM_HINTSHOW:
    case CM_CANCELMODE:
    case CM_ENTER:
    case CM_EXIT:
    case CM_FOCUSCHANGED:
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_WANTSPECIALKEY:
      return;
    default:
      break;
  }
  DefaultHandler(Message);
}

void TControl::HandleMouse(TMessage& Message) {
  const int x = GET_X_LPARAM(static_cast<std::uint64_t>(Message.LParam));
  const int y = GET_Y_LPARAM(static_cast<std::uint64_t>(Message.LParam));
  TShiftState shift = ShiftStateFromMouse(Message.WParam);
  TComponentRef<TControl> self(this);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SendCancelMode();
      if (!self) return;
      if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
      if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
      controlState_.Include(csLButtonDown);
      if (Message.Msg == WM_LBUTTONDBLCLK) {
        shift.Include(ssDouble);
        if (controlStyle_.Contains(csDoubleClicks)) DblClick();
      }
      if (self) MouseDown(mbLeft, shift, x, y);
      break;
    }
    case WM_LBUTTONUP: {
      bool clicked = controlState_.Contains(csClicked);
      controlState_.Exclude(csClicked).Exclude(csLButtonDown);
      if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
      if (clicked) {
        TRect r = ClientRect();
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) Click();
      }
      if (self) MouseUp(mbLeft, shift, x, y);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      SendCancelMode();
      if (!self) return;
      bool right = Message.Msg == WM_RBUTTONDOWN || Message.Msg == WM_RBUTTONDBLCLK;
      if (Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(right ? mbRight : mbMiddle, shift, x, y);
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    default:
      break;
  }
  if (self) DefaultHandler(Message);
}

void TControl::HandleContextMenu(TMessage& Message) {
  if (Message.Result != 0) return;
  TPoint screen = LParamToPoint(static_cast<std::uint64_t>(Message.LParam));
  // (-1, -1): from the keyboard; the menu then opens at the control's client origin.
  TPoint local = (screen.X == -1 && screen.Y == -1) ? TPoint{0, 0} : ScreenToClient(screen);
  bool handled = false;
  DoContextPopup(local, handled);
  if (handled) {
    Message.Result = 1;
    return;
  }
  if (popupMenu_) {
    TPoint at = (screen.X == -1 && screen.Y == -1) ? ClientToScreen({0, 0}) : screen;
    if (impl::PopupControlMenu(popupMenu_, this, at)) {
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) {
    auto h = OnContextPopup;
    h(this, MousePos, Handled);
  }
}

void TControl::SendCancelMode() {
  if (TCustomForm* form = GetParentForm(this)) {
    TWinControl* active = form->ActiveControl();
    if (active && active != this) active->Perform(CM_CANCELMODE, 0, PtrParam(this));
  }
}

void TControl::Click() {
  if (OnClick) {
    auto h = OnClick;
    h(this);
  }
}
void TControl::DblClick() {
  if (OnDblClick) {
    auto h = OnDblClick;
    h(this);
  }
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) {
    auto h = OnMouseDown;
    h(this, Button, Shift, X, Y);
  }
}
void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) {
    auto h = OnMouseMove;
    h(this, Shift, X, Y);
  }
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) {
    auto h = OnMouseUp;
    h(this, Button, Shift, X, Y);
  }
}
void TControl::Resize() {
  if (OnResize) {
    auto h = OnResize;
    h(this);
  }
}

// ---- Parent and geometry --------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  constraints_.Clamp(AWidth, AHeight);
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  const bool sized = AWidth != width_ || AHeight != height_;
  Invalidate();
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  UpdateAnchorRules();
  Invalidate();
  RequestAlign();
  if (sized && !(ComponentState() & csLoading)) Resize();
}

void TControl::UpdateBoundsRect(const TRect& R) {
  const bool sized = R.Width() != width_ || R.Height() != height_;
  left_ = R.Left;
  top_ = R.Top;
  width_ = R.Width();
  height_ = R.Height();
  UpdateAnchorRules();
  if (sized && !(ComponentState() & csLoading)) Resize();
}

void TControl::UpdateAnchorRules() {
  if (!parent_ || parent_->aligning_ > 0) return;
  TRect pr = parent_->ClientRect();
  anchorRight_ = pr.Width() - (left_ + width_);
  anchorBottom_ = pr.Height() - (top_ + height_);
}

TRect TControl::ClientRect() { return Rect(0, 0, width_, height_); }

void TControl::SetClientWidth(int Value) { SetWidth(width_ - ClientWidth() + Value); }
void TControl::SetClientHeight(int Value) { SetHeight(height_ - ClientHeight() + Value); }

TPoint TControl::ClientOrigin() {
  if (!parent_) return {left_, top_};
  TPoint o = parent_->ClientOrigin();
  return {o.X + left_, o.Y + top_};
}

void TControl::SetAlign(TAlign Value) {
  if (Value == align_) return;
  align_ = Value;
  if (Value != alNone && Value != alCustom) anchors_ = {akLeft, akTop};
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (Value == anchors_) return;
  anchors_ = Value;
  UpdateAnchorRules();
}

void TControl::RequestAlign() {
  if (parent_) parent_->AlignControl(this);
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  VisibleChanging();
  Invalidate();
  visible_ = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  Invalidate();
  RequestAlign();
}

bool TControl::IsVisibleOnScreen() {
  TControl* c = this;
  while (c) {
    if (!c->visible_) return false;
    if (!c->parent_) {
      auto* w = dynamic_cast<TWinControl*>(c);
      return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
    }
    c = c->parent_;
  }
  return false;
}

void TControl::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

String TControl::Text() { return text_; }

void TControl::SetText(const String& Value) {
  if (Value == Text()) return;
  Perform(WM_SETTEXT, 0, PtrParam(Value.c_str()));
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::FontChange(TObject*) {
  if (inFontChange_) return;
  parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED, 0, 0); }

void TControl::SetParentFont(bool Value) {
  if (Value == parentFont_) return;
  parentFont_ = Value;
  if (Value && parent_) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  parentColor_ = false;
  ColorChanged();
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (Value == parentColor_) return;
  parentColor_ = Value;
  if (Value && parent_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
  if (Value == showHint_) return;
  showHint_ = Value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (Value == parentShowHint_) return;
  parentShowHint_ = Value;
  if (Value && parent_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
  if (Value == cursor_) return;
  cursor_ = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

TPopupMenu* TControl::PopupMenu() const { return popupMenu_; }

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == popupMenu_) return;
  if (popupMenu_) {
    if (TComponent* m = impl::MenuAsComponent(popupMenu_)) m->RemoveFreeNotification(this);
  }
  popupMenu_ = Value;
  if (popupMenu_) {
    if (TComponent* m = impl::MenuAsComponent(popupMenu_)) m->FreeNotification(this);
  }
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && popupMenu_ && AComponent == impl::MenuAsComponent(popupMenu_))
    popupMenu_ = nullptr;
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (parent_) {
    if (parentFont_) Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (parentColor_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (parentShowHint_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
}

// ---- Painting and z-order ------------------------------------------------------------------------

void TControl::Invalidate() {
  if (!parent_ || !visible_ || !parent_->HandleAllocated()) return;
  RECT r = BoundsRect();
  InvalidateRect(parent_->Handle(), &r, !controlStyle_.Contains(csOpaque));
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

namespace {
template <class T>
bool MoveInList(std::vector<T*>& list, T* item, bool toFront) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  if (toFront) list.push_back(item);
  else list.insert(list.begin(), item);
  return true;
}
}  // namespace

void TControl::BringToFront() {
  auto* self = dynamic_cast<TWinControl*>(this);
  if (!parent_) {
    if (self && self->HandleAllocated()) BringWindowToTop(self->Handle());
    return;
  }
  if (self) {
    if (MoveInList(parent_->winControls_, self, true)) parent_->ApplyZOrder();
  } else if (MoveInList(parent_->controls_, this, true)) {
    Invalidate();
  }
}

void TControl::SendToBack() {
  auto* self = dynamic_cast<TWinControl*>(this);
  if (!parent_) {
    if (self && self->HandleAllocated())
      SetWindowPos(self->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  if (self) {
    if (MoveInList(parent_->winControls_, self, false)) parent_->ApplyZOrder();
  } else if (MoveInList(parent_->controls_, this, false)) {
    Invalidate();
  }
}

// ---- Capture ------------------------------------------------------------------------------------

bool TControl::MouseCapture() { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  if (Value == MouseCapture()) return;
  SetCaptureControl(Value ? this : nullptr);
}

}  // namespace pl
