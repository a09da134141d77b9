#include "skin/controls/bsSkinComboBox.h"

#include <algorithm>

#include "platform/stdctrls/ListBox.h"
#include "platform/sys/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsWindowManager.h"

namespace skin {

using namespace pl;

namespace {

constexpr UINT_PTR kComboScrollTimer = 1;
constexpr UINT kScrollIntervalMs = 25;
constexpr std::uint32_t kKeySearchDelayMs = 500;

String Utf8Char(char32_t c) {
  String s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------------

TbsSkinCustomComboBox::TbsSkinCustomComboBox(TComponent* AOwner)
    : TbsSkinCustomControl(AOwner), FTabWidths(std::make_unique<TStringList>()) {
  SetTabStop(true);
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csOpaque, csDoubleClicks, csReplicatable});
  Font()->SetName("Tahoma");
  Font()->SetColor(clWindowText);
  Font()->SetStyle(TFontStyles{});
  Font()->SetHeight(13);
  SetBounds(Left(), Top(), 120, 20);
  FListBox = TComponent::Create<TbsPopupListBox>(this);
  FListBox->SetVisible(false);
  if (!(ComponentState() & csDesigning)) FListBox->SetParent(this);
  TbsListBox* lb = FListBox->ListBox;
  lb->SetTabStop(false);
  lb->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { ListBoxHoverSelect(X, Y); };
  FListBoxWindowProc = lb->WindowProc;
  lb->WindowProc = [this](TMessage& Message) { ListBoxWindowProcHook(Message); };
  CalcLayout();
  FSkinDataName = "combobox";
}

TbsSkinCustomComboBox::~TbsSkinCustomComboBox() {
  FreeEdit();
  if (FListBox) {
    TbsPopupListBox* l = FListBox;
    l->ListBox->WindowProc = FListBoxWindowProc;
    l->ListBox->OnMouseMove = nullptr;
    FListBox = nullptr;
    delete l;
  }
}

void TbsSkinCustomComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FEdit) FEdit = nullptr;
  if (AComponent == FListBox) FListBox = nullptr;
}

// ---- Properties ----------------------------------------------------------------------------------

TStrings* TbsSkinCustomComboBox::Items() { return FListBox->Items(); }

void TbsSkinCustomComboBox::SetItems(TStrings* Value) { FListBox->SetItems(Value); }

int TbsSkinCustomComboBox::ItemIndex() { return FListBox->ItemIndex(); }

void TbsSkinCustomComboBox::SetItemIndex(int Value) {
  TComponentRef<TControl> self(this);
  FListBox->SetItemIndex(Value);
  const int i = FListBox->ItemIndex();
  if (Items()->Count() > 0 && i != -1) SetText(Items()->Strings(i));
  if (!self) return;
  FOldItemIndex = i;
  if (!FEdit) Invalidate();
  if (ComponentState() & (csDesigning | csLoading)) return;
  if (OnClick) {
    auto h = OnClick;
    h(this);
    if (!self) return;
  }
  Change();
}

void TbsSkinCustomComboBox::SetListIndex(int Value) { FListBox->SetItemIndex(Value); }

void TbsSkinCustomComboBox::SetDropDownCount(int Value) {
  if (Value >= 1) FDropDownCount = Value;
}

void TbsSkinCustomComboBox::SetToolButtonStyle(bool Value) {
  if (FToolButtonStyle == Value) return;
  FToolButtonStyle = Value;
  if (Value) {
    SetStyle(bscbFixedStyle);
    SetUseSkinSize(false);
  }
  Invalidate();
}

void TbsSkinCustomComboBox::SetUseSkinSize(bool Value) {
  if (FUseSkinSize == Value) return;
  FUseSkinSize = Value;
  UpdateSkinRegion();
  CalcLayout();
  Invalidate();
}

void TbsSkinCustomComboBox::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  Invalidate();
}

void TbsSkinCustomComboBox::SetImageIndex(int Value) {
  FImageIndex = Value;
  Invalidate();
}

bool TbsSkinCustomComboBox::IsPopupVisible() const { return FListBox && FListBox->Visible(); }

bool TbsSkinCustomComboBox::CanCancelDropDown() const { return IsPopupVisible() && !FMouseIn; }

void TbsSkinCustomComboBox::Invalidate() {
  TbsSkinCustomControl::Invalidate();
  if (FIndex != -1 && FEdit && FEdit->HandleAllocated()) FEdit->RedrawBuffered();
}

// ---- Layout ------------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::CalcLayout() {
  const int W = Width(), H = Height();
  if (FIndex == -1 || FToolButtonStyle) {
    Button.R = TRect{W - 19, 0, W, H};
    CBItem.R = TRect{2, 2, Button.R.Left - 1, H - 2};
    return;
  }
  const int sw = GetRectWidth(SkinRect), dx = W - sw;
  Button.R = ButtonRect;
  if (ButtonRect.Left >= sw - RTPt.X) {
    Button.R.Left += dx;
    Button.R.Right += dx;
  }
  CBItem.R = ClRect;
  CBItem.R.Right += dx;
  if (!FUseSkinSize) {
    const int dy = H - GetRectHeight(SkinRect);
    CBItem.R.Bottom += dy;
    Button.R.Bottom += dy;
  }
}

// ---- Opening and closing -----------------------------------------------------------------------------

void TbsSkinCustomComboBox::DropDown() {
  if (Items()->Count() == 0) return;
  TComponentRef<TControl> self(this);
  WasInLB = false;
  StopScrollTimer();
  if (OnDropDown) {
    auto h = OnDropDown;
    h(this);
    if (!self || !FListBox) return;
  }
  FListBox->SetWidth(FListBoxWidth > 0 ? FListBoxWidth : Width());
  FListBox->SetRowCount(std::min(Items()->Count(), FDropDownCount));
  TPoint P = Parent() ? Parent()->ClientToScreen(TPoint{Left(), Top() + Height()})
                      : ClientToScreen(TPoint{0, Height()});
  TRect wa{0, 0, 0, 0};
  GetMonitorWorkArea(Handle(), true, wa);
  if (P.Y + FListBox->Height() > wa.Bottom) P.Y = P.Y - Height() - FListBox->Height();
  if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
  FOldItemIndex = ItemIndex();
  if (ItemIndex() == 0 && Items()->Count() > 1) {
    SetListIndex(1);
    SetListIndex(0);
  }
  FDropDown = true;
  if (FToolButtonStyle) Invalidate();
  FListBox->SetTopIndex(FListBox->ItemIndex());
  FListBox->SetSkinData(SkinData());
  FListBox->Show(P);
}

void TbsSkinCustomComboBox::CloseUp(bool Value) {
  StopScrollTimer();
  if (!IsPopupVisible()) return;
  TComponentRef<TControl> self(this);
  FListBox->Hide();
  const int i = FListBox->ItemIndex();
  if (i < 0) {
    SetListIndex(FOldItemIndex);
  } else if (i < Items()->Count() && Value) {
    const String item = Items()->Strings(i);
    if (FEdit) {
      FEdit->SetText(item);
      if (self && FEdit) FEdit->SelectAll();
    } else {
      SetText(item);
      if (self) Invalidate();
    }
    if (!self) return;
    if (OnClick) {
      auto h = OnClick;
      h(this);
      if (!self) return;
    }
    Change();
    if (!self) return;
  } else {
    SetListIndex(FOldItemIndex);
  }
  FDropDown = false;
  Invalidate();
  if (OnCloseUp) {
    auto h = OnCloseUp;
    h(this);
  }
}

// ---- Selection steps -------------------------------------------------------------------------------

void TbsSkinCustomComboBox::SelectPageUp(bool AChange) {
  const int i = std::max(0, ItemIndex() - FDropDownCount - 1);
  if (AChange) SetItemIndex(i);
  else SetListIndex(i);
}

void TbsSkinCustomComboBox::SelectPageDown(bool AChange) {
  const int i = std::min(Items()->Count() - 1, ItemIndex() + FDropDownCount - 1);
  if (AChange) SetItemIndex(i);
  else SetListIndex(i);
}

void TbsSkinCustomComboBox::SelectPrior(bool AChange) {
  if (ItemIndex() <= 0) return;
  if (AChange) SetItemIndex(ItemIndex() - 1);
  else SetListIndex(ItemIndex() - 1);
}

void TbsSkinCustomComboBox::SelectNext(bool AChange) {
  if (ItemIndex() >= Items()->Count() - 1) return;
  if (AChange) SetItemIndex(ItemIndex() + 1);
  else SetListIndex(ItemIndex() + 1);
}

// ---- Keys -------------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::KeyDown(WORD& Key, TShiftState Shift) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::KeyDown(Key, Shift);
  if (!self) return;
  const bool alt = Shift.Contains(ssAlt);
  switch (Key) {
    case VK_RETURN:
      if (IsPopupVisible()) CloseUp(true);
      break;
    case VK_ESCAPE:
      if (IsPopupVisible()) CloseUp(false);
      break;
    case VK_PRIOR:
      SelectPageUp(true);
      break;
    case VK_NEXT:
      SelectPageDown(true);
      break;
    case VK_LEFT:
    case VK_UP:
      if (alt) {
        if (IsPopupVisible()) CloseUp(false);
      } else {
        SelectPrior(true);
      }
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (alt) {
        if (!IsPopupVisible()) DropDown();
      } else {
        SelectNext(true);
      }
      break;
    default:
      break;
  }
}

void TbsSkinCustomComboBox::KeyPress(char32_t& Key) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::KeyPress(Key);
  if (!self || Key == 0) return;
  KeySearch(Utf8Char(Key));
}

void TbsSkinCustomComboBox::KeySearch(const String& Key) {
  if (!FListBox || !FListBox->ListBox) return;
  String s;
  if (FAutoComplete) {
    const std::uint32_t now = GetTickCount();
    if (now - FLastTime >= kKeySearchDelayMs) FFilter.clear();
    FLastTime = now;
    FFilter += Key;
    s = FFilter;
  } else {
    s = Key;
  }
  if (s.empty()) return;
  const WPARAM from = CodePointCount(s) == 1 ? static_cast<WPARAM>(ItemIndex()) : static_cast<WPARAM>(-1);
  const LRESULT found = SendMessage(FListBox->ListBox->Handle(), LB_FINDSTRING, from, reinterpret_cast<LPARAM>(s.c_str()));
  if (found >= 0) SetItemIndex(static_cast<int>(found));
}

// ---- Mouse -------------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::MouseDown(TMouseButton AButton, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseDown(AButton, Shift, X, Y);
  if (!self) return;
  if (!Focused() && !FEdit && CanFocus()) SetFocus();
  if (!self || AButton != mbLeft) return;
  const TPoint p{X, Y};
  // A press on the button counts even when no move announced the mouse over it first.
  const bool hit = Button.MouseIn || PtInRect(&Button.R, p) || (PtInRect(&CBItem.R, p) && !FEdit) ||
                   FToolButtonStyle;
  if (hit) {
    Button.Down = true;
    Invalidate();
    if (IsPopupVisible()) {
      CloseUp(false);
    } else {
      WasInLB = false;
      FLBDown = true;
      DropDown();
    }
  } else if (IsPopupVisible()) {
    CloseUp(false);
  }
}

void TbsSkinCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::MouseMove(Shift, X, Y);
  if (!self) return;
  if (FLBDown) {
    TrackMouseInList(ClientToScreen(TPoint{X, Y}));
    return;
  }
  const bool in = PtInRect(&Button.R, TPoint{X, Y});
  if (in != Button.MouseIn) {
    Button.MouseIn = in;
    Invalidate();
  }
}

void TbsSkinCustomComboBox::TrackMouseInList(TPoint Screen) {
  if (!IsPopupVisible()) return;
  TbsListBox* lb = FListBox->ListBox;
  const int y = lb->ScreenToClient(Screen).Y;
  const bool bar = FListBox->ScrollBar() != nullptr;
  if (y < 0 && bar && WasInLB) {
    if (TimerMode != 1) StartScrollTimer(1);
  } else if (y > lb->Height() && bar && WasInLB) {
    if (TimerMode != 2) StartScrollTimer(2);
  } else if (y >= 0 && y <= lb->Height()) {
    StopScrollTimer();
    lb->Perform(WM_MOUSEMOVE, 0, MAKELONG(1, y));
    WasInLB = true;
  }
}

void TbsSkinCustomComboBox::MouseUp(TMouseButton AButton, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  if (FLBDown && WasInLB) {
    ReleaseCapture();
    FLBDown = false;
    // Where the button went up (the capture brings the release here in client coordinates).
    const HWND under = WindowFromPoint(ClientToScreen(TPoint{X, Y}));
    const bool overList = FListBox->ListBox->HandleAllocated() && under == FListBox->ListBox->Handle();
    CloseUp(overList);
    if (!self) return;
  } else {
    FLBDown = false;
  }
  TbsSkinCustomControl::MouseUp(AButton, Shift, X, Y);
  if (!self) return;
  if (Button.Down) {
    Button.Down = false;
    Invalidate();
  }
}

void TbsSkinCustomComboBox::ListBoxWindowProcHook(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      FLBDown = true;
      WasInLB = true;
      SetCapture(Handle());
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return;
    case WM_MOUSEACTIVATE:
      if (FListBoxWindowProc) FListBoxWindowProc(Message);
      Message.Result = MA_NOACTIVATE;
      return;
    default:
      if (FListBoxWindowProc) FListBoxWindowProc(Message);
      return;
  }
}

void TbsSkinCustomComboBox::ListBoxHoverSelect(int X, int Y) {
  if (!FListBox) return;
  const int i = FListBox->ListBox->ItemAtPos(TPoint{X, Y}, true);
  if (i >= 0 && i < Items()->Count()) SetListIndex(i);
}

// ---- Auto-scroll -------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::StartScrollTimer(int Mode) {
  if (!HandleAllocated()) return;
  KillTimer(Handle(), kComboScrollTimer);
  TimerMode = Mode;
  SetTimer(Handle(), kComboScrollTimer, kScrollIntervalMs);
}

void TbsSkinCustomComboBox::StopScrollTimer() {
  if (HandleAllocated()) KillTimer(Handle(), kComboScrollTimer);
  TimerMode = 0;
}

void TbsSkinCustomComboBox::TimerStep() {
  const int i = FListBox->ItemIndex();
  if (TimerMode == 1 && i >= 1) SetListIndex(i - 1);
  else if (TimerMode == 2 && i < Items()->Count() - 1) SetListIndex(i + 1);
}

// ---- Messages ----------------------------------------------------------------------------------------

bool TbsSkinCustomComboBox::IsOwnPart(TControl* C) const {
  if (!C) return false;
  return C == this || (FListBox && (C == FListBox || C == FListBox->ScrollBar() || C == FListBox->ListBox));
}

void TbsSkinCustomComboBox::TextChanged() {
  TComponentRef<TControl> self(this);
  Invalidate();
  if (FEdit && !FromEdit) {
    FEdit->SetText(Text());
    if (!self) return;
  }
  if (OnChange) {
    auto h = OnChange;
    h(this);
    if (!self) return;
  }
  if (FromEdit) Change();
}

void TbsSkinCustomComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
      // The arrows always; Enter and Esc while the list is open, which they close.
      if ((Message.WParam >= VK_LEFT && Message.WParam <= VK_DOWN) ||
          ((Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && IsPopupVisible()))
        Message.Result = 1;
      else
        TbsSkinCustomControl::WndProc(Message);
      return;
    case WM_MOUSEWHEEL: {
      if (FEdit) return;
      const bool open = IsPopupVisible();
      if (GET_WHEEL_DELTA_WPARAM(Message.WParam) <= 0) SelectNext(!open);
      else SelectPrior(!open);
      Message.Result = 1;
      return;
    }
    case WM_TIMER:
      TbsSkinCustomControl::WndProc(Message);
      if (Message.WParam == kComboScrollTimer && TimerMode != 0) TimerStep();
      return;
    case WM_ERASEBKGND:
      if (!FromWMPaint) PaintWindow(HDC(static_cast<std::uint64_t>(Message.WParam)));
      Message.Result = 1;
      return;
    case WM_SIZE: {
      TbsSkinCustomControl::WndProc(Message);
      CalcLayout();
      PlaceEdit();
      return;
    }
    case WM_SETFOCUS:
      if (FEdit) {
        if (FEdit->CanFocus()) FEdit->SetFocus();
        UpdateEditFontColor();
        return;
      }
      TbsSkinCustomControl::WndProc(Message);
      Invalidate();
      return;
    case WM_KILLFOCUS: {
      TComponentRef<TControl> self(this);
      TbsSkinCustomControl::WndProc(Message);
      if (!self) return;
      if (IsPopupVisible() && !FEdit) CloseUp(false);
      if (!self) return;
      Invalidate();
      UpdateEditFontColor();
      return;
    }
    case CM_CANCELMODE: {
      TbsSkinCustomControl::WndProc(Message);
      auto* c = reinterpret_cast<TControl*>(static_cast<std::uintptr_t>(Message.LParam));
      if (!IsOwnPart(c)) CloseUp(false);
      return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      TComponentRef<TControl> self(this);
      TbsSkinCustomControl::WndProc(Message);
      if (!self || (ComponentState() & csDesigning)) return;
      FMouseIn = Message.Msg == CM_MOUSEENTER;
      if (!FMouseIn && Button.MouseIn) {
        Button.MouseIn = false;
        Invalidate();
      }
      UpdateEditFontColor();
      if ((FIndex != -1 && !IsNullRect(ActiveSkinRect)) || FToolButtonStyle) Invalidate();
      return;
    }
    case CM_ENABLEDCHANGED:
      TbsSkinCustomControl::WndProc(Message);
      UpdateEditFontColor();
      Invalidate();
      return;
    case CM_TEXTCHANGED:
      TextChanged();
      return;
    default:
      TbsSkinCustomControl::WndProc(Message);
      return;
  }
}

// ---- Skin --------------------------------------------------------------------------------------------

void TbsSkinCustomComboBox::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinComboBox*>(FSD->CtrlList[FIndex].get());
  if (!e || !Picture) {
    // Another kind of element under the name, or no picture: the default look.
    FIndex = -1;
    return;
  }
  ActiveSkinRect = e->ActiveSkinRect;
  ActiveFontColor = e->ActiveFontColor;
  SItemRect = e->SItemRect;
  ActiveItemRect = e->ActiveItemRect;
  FocusItemRect = IsNullRect(e->FocusItemRect) ? e->SItemRect : e->FocusItemRect;
  ItemLeftOffset = e->ItemLeftOffset;
  ItemRightOffset = e->ItemRightOffset;
  ItemTextRect = e->ItemTextRect;
  FontName = e->FontName;
  FontStyle = e->FontStyle;
  FontHeight = e->FontHeight;
  FontColor = e->FontColor;
  FocusFontColor = e->FocusFontColor;
  ButtonRect = e->ButtonRect;
  ActiveButtonRect = e->ActiveButtonRect;
  DownButtonRect = e->DownButtonRect;
  UnEnabledButtonRect = e->UnEnabledButtonRect;
  ListBoxName = e->ListBoxName;
  ItemStretchEffect = e->ItemStretchEffect;
  FocusItemStretchEffect = e->FocusItemStretchEffect;
  ShowFocus = e->ShowFocus;
}

void TbsSkinCustomComboBox::ChangeSkinData() {
  TComponentRef<TControl> self(this);
  TbsSkinCustomControl::ChangeSkinData();
  if (!self) return;
  CalcLayout();
  ApplyEditFont();
  Invalidate();
  FListBox->SetSkinDataName(FIndex != -1 ? ListBoxName : String());
  FListBox->SetSkinData(SkinData());
  FListBox->UpDateScrollBar();
  CalcLayout();
  PlaceEdit();
  if (FEdit && FIndex != -1) {
    int w = Width(), h = Height();
    CalcSizeFromSkin(w, h);
    if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
  }
}

void TbsSkinCustomComboBox::CalcSizeFromSkin(int& W, int& H) {
  if (FUseSkinSize) {
    TbsSkinCustomControl::CalcSizeFromSkin(W, H);
    return;
  }
  if (FIndex == -1) return;
  const int sw = GetRectWidth(SkinRect);
  NewLTPoint = LTPt;
  NewRTPoint = TPoint{W + RTPt.X - sw, RTPt.Y};
  NewClRect = ClRect;
  NewClRect.Right += W - sw;
}

void TbsSkinCustomComboBox::UpdateSkinRegion() {
  if (FUseSkinSize) {
    TbsSkinCustomControl::UpdateSkinRegion();
  } else if (FRgn && HandleAllocated()) {
    // A stretched control keeps no region cut for the skin's own size.
    SetWindowRgn(Handle(), HRGN(), TRUE);
    FRgn = false;
  }
}

void TbsSkinCustomComboBox::DefaultFontChanged() { Font()->Assign(DefaultFont()); }

TFontCharset TbsSkinCustomComboBox::TextCharset() { return SkinCharset(); }

bool TbsSkinCustomComboBox::Hot() {
  return FMouseIn || (FEdit && FEdit->Focused()) || Focused();
}

int TbsSkinCustomComboBox::ShownIndex() { return IsPopupVisible() ? FOldItemIndex : ItemIndex(); }

TColor TbsSkinCustomComboBox::GetDisabledFontColor() {
  if (FSD && !FSD->Empty) {
    const int i = FSD->GetControlIndex("edit");
    if (i != -1)
      if (const auto* e = dynamic_cast<const TbsDataSkinEditControl*>(FSD->CtrlList[i].get()))
        return e->DisabledFontColor;
  }
  return clGrayText;
}

}  // namespace skin
