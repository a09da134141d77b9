// The edit style of the combo box: the inner edit, its text kept equal to Text, list keys typed
// into it and completion of the typed text.
#include "platform/gfx/GdiText.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/sys/Clock.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/core/bsFlagGuard.h"

namespace skin {

using namespace pl;

namespace {

constexpr std::uint32_t kCompletionPauseMs = 200;

// Charsets whose text comes through an input method: a key release first drops the selection.
bool IsInputMethodCharset(TFontCharset C) { return C == 128 || C == 134 || C == 136; }

}  // namespace

void TbsSkinCustomComboBox::SetStyle(TbsSkinCustomComboBoxStyle Value) {
  const bool designing = (ComponentState() & csDesigning) != 0;
  if (Value == FStyle && designing) return;
  FStyle = Value;
  if (Value == bscbEditStyle) {
    const bool created = !FEdit;
    if (created) CreateEdit();
    // The tab stop moves to a new edit once; setting the style again keeps it where it is.
    if (!designing && created) {
      if (TabStop()) {
        SetTabStop(false);
        FEdit->SetTabStop(true);
      } else {
        FEdit->SetTabStop(false);
      }
    }
    FEdit->SetText(Text());
    if (Focused() && FEdit->CanFocus()) FEdit->SetFocus();
  } else if (FEdit) {
    FreeEdit();
  }
  CalcLayout();
  PlaceEdit();
  RecreateWnd();
  Invalidate();
}

void TbsSkinCustomComboBox::CreateEdit() {
  FEdit = TComponent::Create<TbsCustomEdit>(this);
  FEdit->SetParent(this);
  FEdit->SetColor(FDefaultColor);
  FEdit->SetAutoSize(false);
  FEdit->SetVisible(true);
  FEdit->SetEditTransparent(false);
  FEdit->OnChange = [this](TObject*) { EditChange(); };
  FEditWindowProc = FEdit->WindowProc;
  FEdit->WindowProc = [this](TMessage& Message) { EditWindowProc(Message); };
  FEdit->OnEditCancelMode = [this](TControl* C) { EditCancelMode(C); };
  FEdit->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) {
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
  };
  FEdit->OnKeyUp = [this](TObject*, WORD& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
  };
  FEdit->OnKeyPress = [this](TObject*, char32_t& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
  };
  GetSkinData();
  if (FIndex == -1) {
    FEdit->Font()->SetName(Font()->Name());
    FEdit->Font()->SetStyle(Font()->Style());
    FEdit->Font()->SetColor(Font()->Color());
    FEdit->Font()->SetHeight(Font()->Height());
  } else {
    FEdit->Font()->SetStyle(FontStyle);
    FEdit->Font()->SetColor(FontColor);
    FEdit->Font()->SetHeight(FontHeight);
    FEdit->Font()->SetName(FontName);
  }
  FEdit->SetEditTransparent(FIndex != -1);
  CalcLayout();
}

void TbsSkinCustomComboBox::FreeEdit() {
  if (!FEdit) return;
  TbsCustomEdit* e = FEdit;
  FEdit = nullptr;
  e->WindowProc = FEditWindowProc;
  e->OnChange = nullptr;
  e->OnEditCancelMode = nullptr;
  e->OnKeyDown = nullptr;
  e->OnKeyUp = nullptr;
  e->OnKeyPress = nullptr;
  // The combo box takes the tab stop back that the edit held.
  if (e->TabStop() && !(ComponentState() & csDestroying)) SetTabStop(true);
  e->SetVisible(false);
  delete e;
}

void TbsSkinCustomComboBox::PlaceEdit() {
  if (!FEdit) return;
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->Font()->Assign(FEdit->Font());
  TEXTMETRIC tm;
  const int h = GetTextMetrics(b.Canvas()->Handle(), &tm) ? tm.tmHeight : FEdit->Height();
  FEdit->SetBounds(CBItem.R.Left, CBItem.R.Top + CBItem.R.Height() / 2 - h / 2, CBItem.R.Width(), h);
}

void TbsSkinCustomComboBox::EditChange() {
  if (!FEdit) return;
  TbsFlagGuard guard(FromEdit);
  const String t = FEdit->Text();
  if (FListBox && !t.empty()) {
    const HWND lb = FListBox->ListBox->Handle();
    const LRESULT i = SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
    if (i >= 0) SendMessage(lb, FAutoComplete ? LB_SETCURSEL : LB_SETTOPINDEX, static_cast<WPARAM>(i), 0);
  }
  SetText(t);
}

void TbsSkinCustomComboBox::EditAutoComplete() {
  if (!FListBox || !FEdit) return;
  const std::uint32_t now = GetTickCount();
  if (now - FLastTime <= kCompletionPauseMs) return;
  FLastTime = now;
  const String typed = Text();
  if (typed.empty()) return;
  const WPARAM from =
      CodePointCount(typed) == 1 ? static_cast<WPARAM>(ItemIndex()) : static_cast<WPARAM>(-1);
  const LRESULT found =
      SendMessage(FListBox->ListBox->Handle(), LB_FINDSTRING, from, reinterpret_cast<LPARAM>(typed.c_str()));
  if (found < 0) return;
  TComponentRef<TControl> self(this);
  SetItemIndex(static_cast<int>(found));
  if (!self || !FEdit) return;
  FEdit->SetSelStart(Length(typed));
  FEdit->SetSelLength(Length(Text()) - Length(typed));
}

void TbsSkinCustomComboBox::EditSelectPrior(bool AChangeText) {
  if (ItemIndex() <= 0) return;
  EditSelectIndex(ItemIndex() - 1, AChangeText);
}

void TbsSkinCustomComboBox::EditSelectNext(bool AChangeText) {
  if (ItemIndex() >= Items()->Count() - 1) return;
  EditSelectIndex(ItemIndex() + 1, AChangeText);
}

void TbsSkinCustomComboBox::EditSelectIndex(int Index, bool AChangeText) {
  SetListIndex(Index);
  if (!AChangeText) return;
  TComponentRef<TControl> self(this);
  SetText(Items()->Strings(ItemIndex()));
  if (!self) return;
  if (FEdit) FEdit->SelectAll();
  if (OnClick) {
    auto h = OnClick;
    h(this);
  }
}

void TbsSkinCustomComboBox::EditCancelMode(TControl* C) {
  if (!IsOwnPart(C)) CloseUp(false);
}

void TbsSkinCustomComboBox::EditWindowProc(TMessage& Message) {
  if (!FEdit || !FEditWindowProc) return;
  TComponentRef<TControl> self(this);
  const bool skinnedActive = FIndex != -1 && !IsNullRect(ActiveSkinRect);
  switch (Message.Msg) {
    case CM_WANTSPECIALKEY:
      // Enter and Esc close an open list before the dialog's buttons see them.
      if ((Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && IsPopupVisible()) {
        Message.Result = 1;
        return;
      }
      break;
    case WM_SETFOCUS:
      if (skinnedActive) {
        SetEditColor(ActiveFontColor);
        Invalidate();
      }
      break;
    case WM_KILLFOCUS:
      if (IsPopupVisible()) CloseUp(false);
      if (!self || !FEdit) return;
      if (skinnedActive) {
        SetEditColor(FontColor);
        Invalidate();
      }
      break;
    case WM_KEYDOWN:
      switch (Message.WParam) {
        case VK_RETURN:
        case VK_ESCAPE:
          // The key's character then belongs to the list too, not to the dialog.
          FListKeyChar = 0;
          if (IsPopupVisible()) {
            FListKeyChar = static_cast<WORD>(Message.WParam);
            CloseUp(Message.WParam == VK_RETURN);
          }
          break;
        case VK_PRIOR:
          if (IsPopupVisible()) SetListIndex(std::max(0, ItemIndex() - FDropDownCount - 1));
          break;
        case VK_NEXT:
          if (IsPopupVisible()) SetListIndex(std::min(Items()->Count() - 1, ItemIndex() + FDropDownCount - 1));
          break;
        case VK_UP:
          EditSelectPrior(true);
          return;
        case VK_DOWN:
          EditSelectNext(true);
          return;
        default:
          break;
      }
      if (!self || !FEdit) return;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool ime = IsInputMethodCharset(TextCharset());
      if (Message.Msg == WM_SYSKEYUP && !ime) break;
      const auto key = static_cast<WORD>(Message.WParam);
      if (ime) {
        if (key == VK_DELETE || key == VK_BACK) break;
        FEdit->ClearSelection();
        if (!self || !FEdit) return;
      } else if (key < 48) {
        break;
      }
      FEditWindowProc(Message);
      if (self && FEdit && FAutoComplete) EditAutoComplete();
      return;
    }
    case WM_CHAR: {
      const bool eaten = FListKeyChar != 0 && Message.WParam == FListKeyChar;
      FListKeyChar = 0;
      if (eaten) return;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (IsPopupVisible()) CloseUp(false);
      if (!self || !FEdit) return;
      break;
    case WM_MOUSEWHEEL: {
      const bool open = IsPopupVisible();
      if (GET_WHEEL_DELTA_WPARAM(Message.WParam) < 1) EditSelectNext(!open);
      else EditSelectPrior(!open);
      if (!self || !FEdit) return;
      break;
    }
    default:
      break;
  }
  FEditWindowProc(Message);
}

void TbsSkinCustomComboBox::SetEditColor(TColor C) {
  if (FEdit) FEdit->Font()->SetColor(C);
}

void TbsSkinCustomComboBox::UpdateEditFontColor() {
  if (!FEdit) return;
  if (!Enabled()) SetEditColor(GetDisabledFontColor());
  else if (FIndex == -1) SetEditColor(DefaultFont()->Color());
  else if (!IsNullRect(ActiveSkinRect) && (FEdit->Focused() || FMouseIn)) SetEditColor(ActiveFontColor);
  else SetEditColor(FontColor);
}

void TbsSkinCustomComboBox::ApplyEditFont() {
  if (!FEdit) return;
  if (FIndex != -1 && FUseSkinFont) {
    FEdit->Font()->SetStyle(FontStyle);
    FEdit->Font()->SetHeight(FontHeight);
    FEdit->Font()->SetName(FontName);
  } else {
    FEdit->Font()->Assign(DefaultFont());
  }
  FEdit->Font()->SetCharset(TextCharset());
  if (FEdit->EditTransparent() != (FIndex != -1)) FEdit->SetEditTransparent(FIndex != -1);
  UpdateEditFontColor();
}

int TbsSkinCustomComboBox::SelStart() { return FEdit ? FEdit->SelStart() : 0; }
void TbsSkinCustomComboBox::SetSelStart(int Value) {
  if (FEdit) FEdit->SetSelStart(Value);
}
int TbsSkinCustomComboBox::SelLength() { return FEdit ? FEdit->SelLength() : 0; }
void TbsSkinCustomComboBox::SetSelLength(int Value) {
  if (FEdit) FEdit->SetSelLength(Value);
}

void TbsSkinCustomComboBox::SetHideSelection(bool Value) { FHideSelection = Value; }
void TbsSkinCustomComboBox::SetCharCase(TEditCharCase Value) { FCharCase = Value; }

void TbsSkinCustomComboBox::SetDefaultColor(TColor Value) {
  FDefaultColor = Value;
  if (FIndex == -1) {
    if (FEdit) FEdit->SetColor(Value);
    Invalidate();
  }
}

}  // namespace skin
