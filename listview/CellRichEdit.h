#pragma once
// TCellRichEdit: the hidden rich edit of the report list view that renders and converts its
// rich-text cells, with the vertical offset operations of the selection.
//
// Ownership: owned by its list. Threads: UI thread only.

#include "platform/stdctrls/RichEdit.h"

namespace pl::listview {

class TCellRichEdit : public TRichEdit {
 public:
  PL_CLASS(TCellRichEdit, TRichEdit)
  explicit TCellRichEdit(TComponent* AOwner) : TRichEdit(AOwner) {}

  // The vertical offset of the selected characters: 0, −40 and +40 twips.
  void SelNormal() { SetOffset(0); }
  void SelSubscript() { SetOffset(-40); }
  void SelSuperscript() { SetOffset(40); }

 private:
  void SetOffset(int Twips) {
    CHARFORMAT cf;
    cf.dwMask = CFM_OFFSET;
    cf.yOffset = Twips;
    SendMessage(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  }
};

}  // namespace pl::listview
