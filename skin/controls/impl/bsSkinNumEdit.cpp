#include "platform/core/Format.h"
#include "platform/win/Input.h"
#include "skin/controls/bsSkinEdit.h"

namespace skin {

using namespace pl;

TbsSkinNumEdit::TbsSkinNumEdit(TComponent* AOwner) : TbsCustomEdit(AOwner) {}

bool TbsSkinNumEdit::IsValidChar(char32_t Key) {
  const char32_t sep = static_cast<unsigned char>(FormatSettings.DecimalSeparator);
  const bool control = Key < 32 && Key != 13;
  bool valid;
  if (!Float)
    valid = Key == U'-' || (Key >= U'0' && Key <= U'9') || control;
  else
    valid = (Key <= 255 && (Key == U'-' || (Key >= U'0' && Key <= U'9') || Key == sep)) || control;
  if (!FEditorEnabled && valid && (Key >= 32 || Key == 8)) valid = false;
  const String text = Text();
  const int selStart = SelStart(), selLength = SelLength();
  if (Float && Key == sep && text.find(static_cast<char>(sep)) != String::npos) return false;
  if (Key == U'-' && selStart == 0 && selLength > 0) return true;
  if (Key == U'-' && selStart > 0) return false;
  if (Key == U'-' && text.find('-') != String::npos) return false;
  return valid;
}

void TbsSkinNumEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_UP || Key == VK_DOWN) {
    const TNotifyEvent& e = Key == VK_UP ? OnUpClick : OnDownClick;
    if (e) {
      auto h = e;
      h(this);
    }
    return;
  }
  TbsCustomEdit::KeyDown(Key, Shift);
}

void TbsSkinNumEdit::KeyPress(char32_t& Key) {
  if (!IsValidChar(Key)) {
    Key = 0;
    MessageBeep();
  }
  if (Key != 0) TbsCustomEdit::KeyPress(Key);
}

void TbsSkinNumEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEWHEEL: {
      const int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
      const TNotifyEvent& e = delta > 0 ? OnDownClick : OnUpClick;
      if (e) {
        auto h = e;
        h(this);
      }
      Message.Result = 1;
      return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      TComponentRef<TControl> self(this);
      TbsCustomEdit::WndProc(Message);
      const TNotifyEvent& e = Message.Msg == CM_MOUSEENTER ? OnMouseEnter : OnMouseLeave;
      if (self && e) {
        auto h = e;
        h(this);
      }
      return;
    }
    default:
      TbsCustomEdit::WndProc(Message);
  }
}

}  // namespace skin
