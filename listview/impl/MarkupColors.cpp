#include "listview/MiniHtml.h"

namespace pl::listview {

namespace {

struct NamedColor {
  const char* Name;
  TColor Value;
};

constexpr NamedColor kColorNames[] = {
    {"clred", 0x0000FF}, {"clblack", 0x000000}, {"clblue", 0xFF0000}, {"clgreen", 0x008000},
    {"claqua", 0xFFFF00}, {"clyellow", 0x00FFFF}, {"clfuchsia", 0xFF00FF}, {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00}, {"clsilver", 0xC0C0C0}, {"clgray", 0x808080}, {"clolive", 0x008080},
    {"clnavy", 0x800000}, {"clpurple", 0x800080}, {"clteal", 0x808000}, {"clmaroon", 0x000080},
    {"clbackground", clBackground}, {"clactivecaption", clActiveCaption},
    {"clinactivecaption", clInactiveCaption}, {"clmenu", clMenu}, {"clwindow", clWindow},
    {"clwindowframe", clWindowFrame}, {"clmenutext", clMenuText}, {"clwindowtext", clWindowText},
    {"clcaptiontext", clCaptionText}, {"clactiveborder", clActiveBorder},
    {"clinactiveborder", clInactiveBorder}, {"clappworkspace", clAppWorkSpace},
    {"clhighlight", clHighlight}, {"clhighlighttext", clHighlightText}, {"clbtnface", clBtnFace},
    {"clbtnshadow", clBtnShadow}, {"clgraytext", clGrayText}, {"clbtntext", clBtnText},
    {"clinactivecaptiontext", clInactiveCaptionText}, {"clbtnhighlight", clBtnHighlight},
    {"cl3ddkshadow", cl3DDkShadow}, {"cl3dlight", cl3DLight}, {"clinfotext", clInfoText},
    {"clinfobk", clInfoBk},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

TColor NameToColor(const String& Name) {
  for (const NamedColor& c : kColorNames)
    if (Name == c.Name) return c.Value;
  return 0;
}

int HexByteToInt(const String& S) {
  if (S.size() < 2) return 0;
  return HexDigit(S[0]) * 16 + HexDigit(S[1]);
}

TColor HexToColor(const String& S) {
  auto pair = [&](std::size_t at) { return at < S.size() ? HexByteToInt(S.substr(at, 2)) : 0; };
  return pair(1) + pair(3) * 256 + pair(5) * 65536;
}

}  // namespace pl::listview
