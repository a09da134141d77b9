#pragma once
// The "Edit" window class (single line, and the memo with ES_MULTILINE) and its framework
// classes TCustomEdit, TEdit, TCustomMaskEdit, TCustomMemo, TMemo.
//
// The native procedure keeps its own text engine (code points, selection, one level of undo,
// word moves, the password mask, memo lines) behind the message model: every key, character,
// clipboard message and input-method commit reaches it only through the window-procedure chain,
// so a subclass or a WindowProc replacement can swallow any of them. Input-method commits arrive
// as one WM_CHAR per code point (the layer's input router sends them to the focus window).
// Clipboard text goes through Clipboard().
// A read-only edit refuses every modifying path (characters, Backspace, Delete, Ctrl+V/X,
// Shift+Ins, Shift+Del, WM_PASTE, WM_CUT, WM_CLEAR, WM_UNDO); EM_REPLACESEL and WM_SETTEXT
// still change it, as the program's own writes. The control paints its background (the
// parent's CN_CTLCOLOREDIT/CN_CTLCOLORSTATIC answer, else the window colour), the text, the
// selection and the caret into its own window image.
//
// Text is UTF-8; lengths for buffers (WM_GETTEXTLENGTH) are bytes, positions (EM_GETSEL,
// EM_SETSEL, EM_LINEINDEX …) are code points. Notifications go to the parent as
// WM_COMMAND(MAKEWPARAM(id, EN_*), hwnd), reflected to the control as CN_COMMAND.
// Threads: UI thread only.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/core/Lists.h"

namespace pl {

// Styles.
constexpr DWORD ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_MULTILINE = 0x0004,
                ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010, ES_PASSWORD = 0x0020,
                ES_AUTOVSCROLL = 0x0040, ES_AUTOHSCROLL = 0x0080, ES_NOHIDESEL = 0x0100,
                ES_READONLY = 0x0800, ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000;

// Messages.
constexpr UINT EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_GETRECT = 0x00B2, EM_SETRECT = 0x00B3,
               EM_SETRECTNP = 0x00B4, EM_SCROLL = 0x00B5, EM_LINESCROLL = 0x00B6,
               EM_SCROLLCARET = 0x00B7, EM_GETMODIFY = 0x00B8, EM_SETMODIFY = 0x00B9,
               EM_GETLINECOUNT = 0x00BA, EM_LINEINDEX = 0x00BB, EM_LINELENGTH = 0x00C1,
               EM_REPLACESEL = 0x00C2, EM_GETLINE = 0x00C4, EM_LIMITTEXT = 0x00C5,
               EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7, EM_LINEFROMCHAR = 0x00C9,
               EM_SETPASSWORDCHAR = 0x00CC, EM_EMPTYUNDOBUFFER = 0x00CD,
               EM_GETFIRSTVISIBLELINE = 0x00CE, EM_SETREADONLY = 0x00CF,
               EM_GETPASSWORDCHAR = 0x00D2, EM_SETMARGINS = 0x00D3, EM_GETMARGINS = 0x00D4,
               EM_SETLIMITTEXT = EM_LIMITTEXT, EM_GETLIMITTEXT = 0x00D5;
// EM_SETMARGINS flags (wParam); lParam = MAKELONG(left, right).
constexpr WPARAM EC_LEFTMARGIN = 0x0001, EC_RIGHTMARGIN = 0x0002, EC_USEFONTINFO = 0xFFFF;

// Notification codes (high word of WM_COMMAND's wParam).
constexpr WORD EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300,
               EN_UPDATE = 0x0400, EN_ERRSPACE = 0x0500, EN_MAXTEXT = 0x0501;

// Registers the "Edit" class (once; later calls do nothing).
void RegisterEditClass();

// ---- Framework classes ---------------------------------------------------------------------------

class TCustomEdit : public TWinControl {
 public:
  PL_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool Value);
  // 0 = no limit (code points).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int Value);
  // 0 shows the text; any other code point masks every character.
  char32_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char32_t Value);
  // Selects the whole text when the control gets the focus by the keyboard.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool Value) { autoSelect_ = Value; }
  bool Modified();
  void SetModified(bool Value);

  // Selection in code points.
  int SelStart();
  void SetSelStart(int Value);
  int SelLength();
  void SetSelLength(int Value);
  String SelText();
  // Replaces the selection (also in a read-only edit: the program's own write).
  void SetSelText(const String& Value);
  void SelectAll();

  bool CanUndo();
  void Undo();
  void ClearUndo();
  void Cut();
  void Copy();
  void Paste();
  // Deletes the selection (WM_CLEAR).
  void ClearSelection();
  void Clear();

  // Text changed, by the user or the program (EN_CHANGE).
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void FontChanged() override;
  virtual void Change();
  virtual DWORD EditStyle() const { return ES_AUTOHSCROLL; }

 private:
  bool readOnly_ = false;
  int maxLength_ = 0;
  char32_t passwordChar_ = 0;
  bool autoSelect_ = true;
};

class TEdit : public TCustomEdit {
 public:
  PL_CLASS(TEdit, TCustomEdit)
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// An edit whose mask is stored and not enforced.
class TCustomMaskEdit : public TCustomEdit {
 public:
  PL_CLASS(TCustomMaskEdit, TCustomEdit)
  explicit TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
  const String& EditMask() const { return editMask_; }
  void SetEditMask(const String& Value) { editMask_ = Value; }

 private:
  String editMask_;
};

// A multi-line edit. Lines() reads and writes the text line by line (CR LF between lines).
// Lines are not wrapped: WordWrap is stored only. ScrollBars gives the window's bar styles.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
 public:
  PL_CLASS(TCustomMemo, TCustomEdit)
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  TStrings* Lines() { return lines_.get(); }
  void SetLines(TStrings* Value) { lines_->Assign(Value); }
  // Enter breaks the line (else it goes to the form, for a default button).
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool Value) { wantReturns_ = Value; }
  // Tab is typed into the text (else it moves the focus).
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool Value) { wantTabs_ = Value; }
  // Long lines wrap at the memo's width (after blanks, around ideographs); off, the memo
  // scrolls sideways. A horizontal scroll bar also turns wrapping off. The line messages
  // (EM_GETLINECOUNT, EM_LINEINDEX …) and Lines count the text's lines, not the wrapped rows;
  // EM_GETFIRSTVISIBLELINE and the vertical scroll bar count rows.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value);
  // Scroll bars that follow the rows and the widest row; the wheel scrolls 3 rows.
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  DWORD EditStyle() const override { return ES_MULTILINE | ES_AUTOVSCROLL; }

 private:
  class TMemoStrings;
  std::unique_ptr<TStrings> lines_;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = ssNone;
};

class TMemo : public TCustomMemo {
 public:
  PL_CLASS(TMemo, TCustomMemo)
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

}  // namespace pl
