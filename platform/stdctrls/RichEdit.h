#pragma once
// The minimal "RichEdit" window class and its framework classes TCustomRichEdit and TRichEdit.
//
// The native procedure holds one document of attributed characters (bold, italic, underline,
// strike-out, size, font, colour, highlight, vertical offset) read from and written to an RTF
// subset: \rtf1, \fonttbl, \colortbl, \b, \i, \ul, \ulnone, \strike, \fs, \f, \cf, \highlight,
// \cb, \par, \line, \tab, \'hh (one byte, Latin-1), \uN (with one fallback character skipped),
// \super, \sub, \nosupersub, \up, \dn, \plain; other control words, and the groups \*,
// \stylesheet, \info, \pict and the like, are skipped. Writing gives \uN? for every character
// above 0x7F, so any text survives a round trip. Messages: EM_STREAMIN/EM_STREAMOUT (SF_RTF or
// SF_TEXT; the stand-in's EDITSTREAM carries the whole text), WM_SETTEXT (plain text), EM_SETSEL,
// EM_EXSETSEL, EM_GETSEL, EM_SETCHARFORMAT (SCF_SELECTION or SCF_ALL; CFM_COLOR, CFM_BOLD,
// CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT, CFM_SIZE, CFM_OFFSET), EM_SETBKGNDCOLOR and
// EM_FORMATRANGE (renders a character range into a rectangle in twips of any device context in
// MM_TEXT, wrapping lines at blanks or, for a word wider than the line, between characters).
// The window paints its document into its client area.
//
// Positions are code points. Threads: UI thread only.

#include "platform/controls/Controls.h"
#include "platform/stdctrls/Edit.h"

namespace pl {

constexpr const char* RICHEDIT_CLASS = "RichEdit";

constexpr UINT EM_EXGETSEL = WM_USER + 52, EM_EXSETSEL = WM_USER + 55, EM_FORMATRANGE = WM_USER + 57,
               EM_SETBKGNDCOLOR = WM_USER + 67, EM_SETCHARFORMAT = WM_USER + 68,
               EM_STREAMIN = WM_USER + 73, EM_STREAMOUT = WM_USER + 74;

constexpr UINT SF_TEXT = 0x1, SF_RTF = 0x2;
constexpr UINT SCF_SELECTION = 0x1, SCF_ALL = 0x4;
constexpr DWORD CFM_BOLD = 0x1, CFM_ITALIC = 0x2, CFM_UNDERLINE = 0x4, CFM_STRIKEOUT = 0x8,
                CFM_OFFSET = 0x10000000, CFM_COLOR = 0x40000000, CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x1, CFE_ITALIC = 0x2, CFE_UNDERLINE = 0x4, CFE_STRIKEOUT = 0x8,
                CFE_AUTOCOLOR = 0x40000000;

struct CHARRANGE {
  int cpMin = 0;
  int cpMax = 0;  // −1: to the end
};

struct CHARFORMAT {
  UINT cbSize = sizeof(CHARFORMAT);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  int yHeight = 0;  // twips
  int yOffset = 0;  // twips, positive raises
  COLORREF crTextColor = 0;
};

// EM_FORMATRANGE: rc and rcPage in twips of hdc. wParam non-zero renders, zero only measures; the
// answer is the first character that did not fit. A null record frees cached data.
struct FORMATRANGE {
  HDC hdc;
  HDC hdcTarget;
  RECT rc{};
  RECT rcPage{};
  CHARRANGE chrg;
};

// EM_STREAMIN/EM_STREAMOUT: wParam SF_RTF or SF_TEXT; the whole text passes through pText.
struct EDITSTREAM {
  String* pText = nullptr;
  DWORD dwError = 0;
};

void RegisterRichEditClass();

class TCustomRichEdit : public TWinControl {
 public:
  PL_CLASS(TCustomRichEdit, TWinControl)
  explicit TCustomRichEdit(TComponent* AOwner);

  // Replaces the document with an RTF text (a text the reader cannot use reads as plain text).
  void LoadRTF(const String& Rtf);
  String SaveRTF();
  String PlainText();
  void Clear();
  int SelStart();
  int SelLength();
  void SetSelStart(int Value);
  void SetSelLength(int Value);
  // Text colour of the selected characters.
  void SetSelColor(TColor Value);
  // Background of the whole document (EM_SETBKGNDCOLOR).
  void SetBackgroundColor(TColor Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
};

class TRichEdit : public TCustomRichEdit {
 public:
  PL_CLASS(TRichEdit, TCustomRichEdit)
  explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};

}  // namespace pl
