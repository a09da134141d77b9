// Shortcut texts and caption accelerators.
#include <array>

#include "platform/controls/Menus.h"
#include "platform/win/Input.h"

namespace pl {
namespace {

// Names of the keys that are not letters, digits or function keys.
struct KeyName {
  WORD vk;
  const char* name;
};
constexpr std::array<KeyName, 15> kKeyNames{{
    {VK_BACK, "BkSp"},
    {VK_TAB, "Tab"},
    {VK_ESCAPE, "Esc"},
    {VK_RETURN, "Enter"},
    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},
}};

// Modifier prefixes, in the order ShortCutToText writes them.
struct Modifier {
  TShortCut bit;
  const char* text;
};
constexpr std::array<Modifier, 3> kModifiers{
    {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}}};

String NameOfKey(WORD vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return String(1, static_cast<char>(vk));
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  for (const KeyName& k : kKeyNames)
    if (k.vk == vk) return k.name;
  return {};
}

char32_t FoldAscii(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

}  // namespace

String ShortCutToText(TShortCut ShortCut) {
  const String name = NameOfKey(ShortCut & 0xFF);
  if (name.empty()) return {};
  String text;
  for (const Modifier& m : kModifiers)
    if (ShortCut & m.bit) text += m.text;
  return text + name;
}

TShortCut TextToShortCut(const String& Text) {
  std::string_view rest = Text;
  TShortCut modifiers = 0;
  for (bool found = true; found;) {
    found = false;
    for (const Modifier& m : kModifiers) {
      const std::string_view prefix = m.text;
      if (rest.size() > prefix.size() && SameText(rest.substr(0, prefix.size()), prefix)) {
        modifiers |= m.bit;
        rest.remove_prefix(prefix.size());
        found = true;
      }
    }
  }
  for (WORD vk = 1; vk <= 0xFF; ++vk) {
    const String name = NameOfKey(vk);
    if (!name.empty() && SameText(name, rest)) return static_cast<TShortCut>(vk | modifiers);
  }
  return 0;
}

TShortCut ShortCutFromMessage(const TMessage& Message) {
  TShortCut shortCut = static_cast<TShortCut>(Message.WParam & 0xFF);
  if (GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
  if (GetKeyState(VK_CONTROL) < 0) shortCut |= scCtrl;
  if (Message.LParam & (LPARAM{1} << 29)) shortCut |= scAlt;
  return shortCut;
}

char32_t GetHotkey(const String& Caption) {
  for (std::size_t i = 0; i < Caption.size();) {
    if (Caption[i] != '&') {
      i += DecodeUtf8(Caption, i).size;
      continue;
    }
    if (i + 1 >= Caption.size()) return 0;
    if (Caption[i + 1] == '&') {
      i += 2;
      continue;
    }
    return DecodeUtf8(Caption, i + 1).value;
  }
  return 0;
}

String StripHotkey(const String& Caption) {
  String out;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&') {
      if (i + 1 >= Caption.size()) break;
      ++i;
    }
    out += Caption[i];
  }
  return out;
}

bool IsAccel(WORD VK, const String& Caption) {
  const char32_t key = GetHotkey(Caption);
  return key != 0 && FoldAscii(key) == FoldAscii(VK);
}

}  // namespace pl
