#include "platform/stdctrls/Edit.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace pl {

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(Left(), Top(), 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::CreateParams(TCreateParams& Params) {
  RegisterEditClass();
  TWinControl::CreateParams(Params);
  Params.WinClassName = "Edit";
  Params.ExStyle |= WS_EX_CLIENTEDGE;
  Params.Style |= EditStyle();
  if (readOnly_) Params.Style |= ES_READONLY;
  if (passwordChar_) Params.Style |= ES_PASSWORD;
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessage(Handle(), WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 0);
  SendMessage(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  SendMessage(Handle(), EM_SETPASSWORDCHAR, static_cast<WPARAM>(passwordChar_), 0);
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  if (HandleAllocated())
    SendMessage(Handle(), WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 1);
}

void TCustomEdit::SetReadOnly(bool Value) {
  readOnly_ = Value;
  if (HandleAllocated()) SendMessage(Handle(), EM_SETREADONLY, Value ? 1 : 0, 0);
}

void TCustomEdit::SetMaxLength(int Value) {
  maxLength_ = Value < 0 ? 0 : Value;
  if (HandleAllocated()) SendMessage(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetPasswordChar(char32_t Value) {
  if (passwordChar_ == Value) return;
  passwordChar_ = Value;
  if (HandleAllocated()) SendMessage(Handle(), EM_SETPASSWORDCHAR, static_cast<WPARAM>(Value), 0);
}

bool TCustomEdit::Modified() { return SendMessage(Handle(), EM_GETMODIFY) != 0; }
void TCustomEdit::SetModified(bool Value) { SendMessage(Handle(), EM_SETMODIFY, Value ? 1 : 0); }

int TCustomEdit::SelStart() {
  DWORD a = 0, b = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  return static_cast<int>(a);
}

int TCustomEdit::SelLength() {
  DWORD a = 0, b = 0;
  SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  return static_cast<int>(b - a);
}

void TCustomEdit::SetSelStart(int Value) {
  SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(Value), static_cast<LPARAM>(Value));
}

void TCustomEdit::SetSelLength(int Value) {
  const int start = SelStart();
  SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(start),
              static_cast<LPARAM>(start + (Value < 0 ? 0 : Value)));
}

String TCustomEdit::SelText() {
  const int start = SelStart(), length = SelLength();
  return pl::Copy(Text(), start + 1, length);
}

void TCustomEdit::SetSelText(const String& Value) {
  SendMessage(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomEdit::SelectAll() { SendMessage(Handle(), EM_SETSEL, 0, -1); }
bool TCustomEdit::CanUndo() { return SendMessage(Handle(), EM_CANUNDO) != 0; }
void TCustomEdit::Undo() { SendMessage(Handle(), WM_UNDO); }
void TCustomEdit::ClearUndo() { SendMessage(Handle(), EM_EMPTYUNDOBUFFER); }
void TCustomEdit::Cut() { SendMessage(Handle(), WM_CUT); }
void TCustomEdit::Copy() { SendMessage(Handle(), WM_COPY); }
void TCustomEdit::Paste() { SendMessage(Handle(), WM_PASTE); }
void TCustomEdit::ClearSelection() { SendMessage(Handle(), WM_CLEAR); }
void TCustomEdit::Clear() { SetText(""); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      if (HIWORD(Message.WParam) == EN_CHANGE) Change();
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC: {
      const HDC dc(static_cast<std::uint64_t>(Message.WParam));
      SetTextColor(dc, ColorToRGB(Font()->Color()));
      SetBkColor(dc, ColorToRGB(Brush()->Color()));
      Message.Result = static_cast<LRESULT>(Brush()->Handle().Value());
      return;
    }
    case WM_SETFOCUS:
      TWinControl::WndProc(Message);
      if (autoSelect_ && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

}  // namespace pl
