// Qt keys to virtual keys (US layout), with the keys' set-1 scan codes.
#include <Qt>

#include "platform/win/impl/InputState.h"

namespace pl::impl {
namespace {

struct KeyRow {
  int qt;
  WORD vk;
  BYTE scan;
  bool extended;
  char32_t plain;    // the character the key types on the US layout (0: none)
  char32_t shifted;  // with Shift
};

// One row per key; letters and digits are generated below.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE, 0x01, false, 0x1B, 0x1B},
    {Qt::Key_Backspace, VK_BACK, 0x0E, false, 0x08, 0x08},
    {Qt::Key_Tab, VK_TAB, 0x0F, false, 0x09, 0x09},
    {Qt::Key_Backtab, VK_TAB, 0x0F, false, 0x09, 0x09},
    {Qt::Key_Return, VK_RETURN, 0x1C, false, 0x0D, 0x0D},
    {Qt::Key_Enter, VK_RETURN, 0x1C, true, 0x0D, 0x0D},
    {Qt::Key_Space, VK_SPACE, 0x39, false, U' ', U' '},
    {Qt::Key_Shift, VK_SHIFT, 0x2A, false, 0, 0},
    {Qt::Key_Control, VK_CONTROL, 0x1D, false, 0, 0},
    {Qt::Key_Alt, VK_MENU, 0x38, false, 0, 0},
    {Qt::Key_AltGr, VK_MENU, 0x38, true, 0, 0},
    {Qt::Key_Meta, VK_LWIN, 0x5B, true, 0, 0},
    {Qt::Key_Super_L, VK_LWIN, 0x5B, true, 0, 0},
    {Qt::Key_Super_R, VK_RWIN, 0x5C, true, 0, 0},
    {Qt::Key_Menu, VK_APPS, 0x5D, true, 0, 0},
    {Qt::Key_CapsLock, VK_CAPITAL, 0x3A, false, 0, 0},
    {Qt::Key_NumLock, VK_NUMLOCK, 0x45, true, 0, 0},
    {Qt::Key_ScrollLock, VK_SCROLL, 0x46, false, 0, 0},
    {Qt::Key_Pause, VK_PAUSE, 0x45, false, 0, 0},
    {Qt::Key_Print, VK_SNAPSHOT, 0x37, true, 0, 0},
    {Qt::Key_Insert, VK_INSERT, 0x52, true, 0, 0},
    {Qt::Key_Delete, VK_DELETE, 0x53, true, 0, 0},
    {Qt::Key_Home, VK_HOME, 0x47, true, 0, 0},
    {Qt::Key_End, VK_END, 0x4F, true, 0, 0},
    {Qt::Key_PageUp, VK_PRIOR, 0x49, true, 0, 0},
    {Qt::Key_PageDown, VK_NEXT, 0x51, true, 0, 0},
    {Qt::Key_Left, VK_LEFT, 0x4B, true, 0, 0},
    {Qt::Key_Up, VK_UP, 0x48, true, 0, 0},
    {Qt::Key_Right, VK_RIGHT, 0x4D, true, 0, 0},
    {Qt::Key_Down, VK_DOWN, 0x50, true, 0, 0},
    {Qt::Key_Clear, VK_CLEAR, 0x4C, false, 0, 0},
    {Qt::Key_Help, VK_HELP, 0, false, 0, 0},
    {Qt::Key_F1, VK_F1, 0x3B, false, 0, 0},
    {Qt::Key_F2, VK_F2, 0x3C, false, 0, 0},
    {Qt::Key_F3, VK_F3, 0x3D, false, 0, 0},
    {Qt::Key_F4, VK_F4, 0x3E, false, 0, 0},
    {Qt::Key_F5, VK_F5, 0x3F, false, 0, 0},
    {Qt::Key_F6, VK_F6, 0x40, false, 0, 0},
    {Qt::Key_F7, VK_F7, 0x41, false, 0, 0},
    {Qt::Key_F8, VK_F8, 0x42, false, 0, 0},
    {Qt::Key_F9, VK_F9, 0x43, false, 0, 0},
    {Qt::Key_F10, VK_F10, 0x44, false, 0, 0},
    {Qt::Key_F11, VK_F11, 0x57, false, 0, 0},
    {Qt::Key_F12, VK_F12, 0x58, false, 0, 0},
    {Qt::Key_Semicolon, VK_OEM_1, 0x27, false, U';', U':'},
    {Qt::Key_Colon, VK_OEM_1, 0x27, false, U';', U':'},
    {Qt::Key_Equal, VK_OEM_PLUS, 0x0D, false, U'=', U'+'},
    {Qt::Key_Plus, VK_OEM_PLUS, 0x0D, false, U'=', U'+'},
    {Qt::Key_Comma, VK_OEM_COMMA, 0x33, false, U',', U'<'},
    {Qt::Key_Less, VK_OEM_COMMA, 0x33, false, U',', U'<'},
    {Qt::Key_Minus, VK_OEM_MINUS, 0x0C, false, U'-', U'_'},
    {Qt::Key_Underscore, VK_OEM_MINUS, 0x0C, false, U'-', U'_'},
    {Qt::Key_Period, VK_OEM_PERIOD, 0x34, false, U'.', U'>'},
    {Qt::Key_Greater, VK_OEM_PERIOD, 0x34, false, U'.', U'>'},
    {Qt::Key_Slash, VK_OEM_2, 0x35, false, U'/', U'?'},
    {Qt::Key_Question, VK_OEM_2, 0x35, false, U'/', U'?'},
    {Qt::Key_QuoteLeft, VK_OEM_3, 0x29, false, U'`', U'~'},
    {Qt::Key_AsciiTilde, VK_OEM_3, 0x29, false, U'`', U'~'},
    {Qt::Key_BracketLeft, VK_OEM_4, 0x1A, false, U'[', U'{'},
    {Qt::Key_BraceLeft, VK_OEM_4, 0x1A, false, U'[', U'{'},
    {Qt::Key_Backslash, VK_OEM_5, 0x2B, false, U'\\', U'|'},
    {Qt::Key_Bar, VK_OEM_5, 0x2B, false, U'\\', U'|'},
    {Qt::Key_BracketRight, VK_OEM_6, 0x1B, false, U']', U'}'},
    {Qt::Key_BraceRight, VK_OEM_6, 0x1B, false, U']', U'}'},
    {Qt::Key_Apostrophe, VK_OEM_7, 0x28, false, U'\'', U'"'},
    {Qt::Key_QuoteDbl, VK_OEM_7, 0x28, false, U'\'', U'"'},
    {Qt::Key_Exclam, '1', 0x02, false, U'1', U'!'},
    {Qt::Key_At, '2', 0x03, false, U'2', U'@'},
    {Qt::Key_NumberSign, '3', 0x04, false, U'3', U'#'},
    {Qt::Key_Dollar, '4', 0x05, false, U'4', U'$'},
    {Qt::Key_Percent, '5', 0x06, false, U'5', U'%'},
    {Qt::Key_AsciiCircum, '6', 0x07, false, U'6', U'^'},
    {Qt::Key_Ampersand, '7', 0x08, false, U'7', U'&'},
    {Qt::Key_Asterisk, '8', 0x09, false, U'8', U'*'},
    {Qt::Key_ParenLeft, '9', 0x0A, false, U'9', U'('},
    {Qt::Key_ParenRight, '0', 0x0B, false, U'0', U')'},
};

// Keys of the numeric keypad (Qt marks them with KeypadModifier).
constexpr KeyRow kKeypad[] = {
    {Qt::Key_0, VK_NUMPAD0, 0x52, false, U'0', U'0'}, {Qt::Key_1, VK_NUMPAD1, 0x4F, false, U'1', U'1'},
    {Qt::Key_2, VK_NUMPAD2, 0x50, false, U'2', U'2'}, {Qt::Key_3, VK_NUMPAD3, 0x51, false, U'3', U'3'},
    {Qt::Key_4, VK_NUMPAD4, 0x4B, false, U'4', U'4'}, {Qt::Key_5, VK_NUMPAD5, 0x4C, false, U'5', U'5'},
    {Qt::Key_6, VK_NUMPAD6, 0x4D, false, U'6', U'6'}, {Qt::Key_7, VK_NUMPAD7, 0x47, false, U'7', U'7'},
    {Qt::Key_8, VK_NUMPAD8, 0x48, false, U'8', U'8'}, {Qt::Key_9, VK_NUMPAD9, 0x49, false, U'9', U'9'},
    {Qt::Key_Asterisk, VK_MULTIPLY, 0x37, false, U'*', U'*'},
    {Qt::Key_Plus, VK_ADD, 0x4E, false, U'+', U'+'},
    {Qt::Key_Minus, VK_SUBTRACT, 0x4A, false, U'-', U'-'},
    {Qt::Key_Period, VK_DECIMAL, 0x53, false, U'.', U'.'},
    {Qt::Key_Slash, VK_DIVIDE, 0x35, true, U'/', U'/'},
};

// Scan codes of the letter rows (A..Z) and the digit row (0..9).
constexpr BYTE kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                  0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                  0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr BYTE kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr char32_t kShiftedDigits[] = U")!@#$%^&*(";

}  // namespace

KeyInfo KeyOfQtKey(int qtKey, bool keypad) {
  if (keypad)
    for (const KeyRow& row : kKeypad)
      if (row.qt == qtKey) return {row.vk, row.scan, row.extended};
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
    return {static_cast<WORD>('A' + (qtKey - Qt::Key_A)), kLetterScan[qtKey - Qt::Key_A], false};
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return {static_cast<WORD>('0' + (qtKey - Qt::Key_0)), kDigitScan[qtKey - Qt::Key_0], false};
  for (const KeyRow& row : kKeys)
    if (row.qt == qtKey) return {row.vk, row.scan, row.extended};
  return {};
}

int QtKeyOfVk(WORD vk) {
  for (const KeyRow& row : kKeypad)
    if (row.vk == vk) return row.qt;
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  for (const KeyRow& row : kKeys)
    if (row.vk == vk) return row.qt;
  return 0;
}

bool IsKeypadVk(WORD vk) {
  for (const KeyRow& row : kKeypad)
    if (row.vk == vk) return true;
  return false;
}

char32_t CharOfVk(WORD vk, bool shift) {
  for (const KeyRow& row : kKeypad)
    if (row.vk == vk) return row.plain;
  if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + U'a';
  if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : vk;
  for (const KeyRow& row : kKeys)
    if (row.vk == vk) return shift ? row.shifted : row.plain;
  return 0;
}

}  // namespace pl::impl
