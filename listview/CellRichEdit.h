#pragma once
// TCellRichEdit: the hidden rich edit of the report list view that renders and converts rich-text
// cells. It holds one document read from an RTF subset and renders it into a device context.
//
// Ownership: owned by its list. Threads: UI thread only.

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"

namespace pl::listview {

class TCellRichEdit {
 public:
  TCellRichEdit();
  ~TCellRichEdit();
  TCellRichEdit(const TCellRichEdit&) = delete;
  TCellRichEdit& operator=(const TCellRichEdit&) = delete;

  // Reads an RTF document (an empty text clears); unknown control words are skipped.
  void LoadRTF(const String& Rtf);
  // The document as RTF.
  String SaveRTF() const;
  void Clear();
  // The document's text, paragraphs separated by CR LF.
  String PlainText() const;

  // Colours of the whole document: the text colour of every character and the background.
  void SetAllTextColor(TColor Color);
  void SetBackgroundColor(TColor Color) { background_ = Color; }
  TColor BackgroundColor() const { return background_; }
  // Vertical offset of the selected characters (0, −40 and +40 twips).
  void SetSelection(int Start, int Length);
  void SelNormal();
  void SelSubscript();
  void SelSuperscript();
  // Draws the document into Rect (device units) of DC, wrapping at its right edge.
  void Render(HDC DC, const RECT& Rect) const;

 private:
  struct TDoc;
  void SetOffset(int Twips);
  TDoc* doc_;
  TColor background_ = clWindow;
  int selStart_ = 0, selLength_ = 0;
};

}  // namespace pl::listview
