#include "platform/stdctrls/Edit.h"

#include "platform/core/Exceptions.h"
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

namespace pl {

// ---- TCustomMemo ----------------------------------------------------------------------------------

// The memo's lines over the edit messages (the text when there is no window yet). With a window,
// counting the lines and adding one at the end ask the edit for its line count and append the
// line at its end: their cost does not grow with the text (a log memo takes a line at a time).
class TCustomMemo::TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}
  int Count() const override {
    if (memo_->HandleAllocated()) return Shape().lines;
    const String t = memo_->Text();
    if (t.empty()) return 0;
    int n = 1;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i] == '\n') ++n;
    // A final line break adds no empty line.
    if (t.back() == '\n') --n;
    return n;
  }
  String Strings(int Index) const override {
    const auto [start, end] = Span(Index);
    const String t = memo_->Text();
    return t.substr(start, end - start);
  }
  void Insert(int Index, const String& S) override {
    if (memo_->HandleAllocated()) {
      const TShape shape = Shape();
      if (Index < 0 || Index > shape.lines) throw EStringListError(texts::ListIndexError(Index));
      if (Index == shape.lines) {
        Append((shape.empty || shape.endsWithBreak ? String() : String("\r\n")) + S + "\r\n");
        return;
      }
    }
    const int n = Count();
    if (Index < 0 || Index > n) throw EStringListError(texts::ListIndexError(Index));
    String t = memo_->Text();
    if (Index == n) {
      if (!t.empty() && t.back() != '\n') t += "\r\n";
      t += S + "\r\n";
    } else {
      t.insert(Span(Index).first, S + "\r\n");
    }
    memo_->SetText(t);
  }
  void Delete(int Index) override {
    if (Index < 0 || Index >= Count()) throw EStringListError(texts::ListIndexError(Index));
    const String t = memo_->Text();
    auto [start, end] = Span(Index);
    if (end < t.size() && t[end] == '\r') ++end;
    if (end < t.size() && t[end] == '\n') ++end;
    memo_->SetText(t.substr(0, start) + t.substr(end));
  }
  void SetStrings(int Index, const String& S) override {
    if (Index < 0 || Index >= Count()) throw EStringListError(texts::ListIndexError(Index));
    const auto [start, end] = Span(Index);
    const String t = memo_->Text();
    memo_->SetText(t.substr(0, start) + S + t.substr(end));
  }
  void Clear() override { memo_->SetText(""); }
  void SetText(const String& Value) override { memo_->SetText(Value); }

 private:
  struct TShape {
    int lines = 0;  // as Count gives them
    bool empty = true;
    bool endsWithBreak = false;
  };
  // The text's lines from the edit's line messages.
  TShape Shape() const {
    const HWND h = memo_->Handle();
    TShape shape;
    shape.empty = SendMessage(h, WM_GETTEXTLENGTH) == 0;
    if (shape.empty) return shape;
    const auto lines = static_cast<int>(SendMessage(h, EM_GETLINECOUNT));
    const LRESULT lastStart = SendMessage(h, EM_LINEINDEX, static_cast<WPARAM>(lines - 1));
    // The edit's last line is empty exactly when the text ends with a line break.
    shape.endsWithBreak = lines > 1 && SendMessage(h, EM_LINELENGTH, static_cast<WPARAM>(lastStart)) == 0;
    shape.lines = shape.endsWithBreak ? lines - 1 : lines;
    return shape;
  }
  // Puts AText at the end as the program's own write: the modified flag stays as it was.
  void Append(const String& AText) {
    const HWND h = memo_->Handle();
    const LRESULT modified = SendMessage(h, EM_GETMODIFY);
    SendMessage(h, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);  // past the end: the end
    SendMessage(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(AText.c_str()));
    SendMessage(h, EM_SETMODIFY, static_cast<WPARAM>(modified));
  }
  // Byte range of line Index (without its break).
  std::pair<std::size_t, std::size_t> Span(int Index) const {
    if (Index < 0 || Index >= Count()) throw EStringListError(texts::ListIndexError(Index));
    const String t = memo_->Text();
    std::size_t start = 0;
    for (int i = 0; i < Index; ++i) start = t.find('\n', start) + 1;
    std::size_t end = t.find('\n', start);
    if (end == String::npos) end = t.size();
    if (end > start && t[end - 1] == '\r') --end;
    return {start, end};
  }
  TCustomMemo* memo_;
};

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), lines_(std::make_unique<TMemoStrings>(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSelect(false);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  RecreateWnd();
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style &= ~ES_AUTOHSCROLL;
  if (!wordWrap_) Params.Style |= ES_AUTOHSCROLL;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) Params.Style |= WS_VSCROLL;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) Params.Style |= WS_HSCROLL;
  if (wantReturns_) Params.Style |= ES_WANTRETURN;
}

void TCustomMemo::WndProc(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    TCustomEdit::WndProc(Message);
    if (wantTabs_) Message.Result |= DLGC_WANTTAB;
    else Message.Result &= ~DLGC_WANTTAB;
    if (!wantReturns_) Message.Result &= ~DLGC_WANTALLKEYS;
    return;
  }
  if (Message.Msg == WM_CHAR && ((Message.WParam == '\r' && !wantReturns_) ||
                                 (Message.WParam == '\t' && !wantTabs_)))
    return;  // a key the memo leaves to the form
  TCustomEdit::WndProc(Message);
}

}  // namespace pl
