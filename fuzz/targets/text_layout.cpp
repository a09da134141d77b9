// DrawText and DrawTextEx: any text, rectangle, flags, tab length and margins lay out without
// fault (no overflow with rectangles that span the int range); DT_MODIFYSTRING changes the text
// only by cutting it at an ellipsis.

#include "fuzz/FuzzTarget.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"

using namespace pl;

namespace {

HDC dc;

std::string Input(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  std::uint32_t format, std::uint8_t tab, const std::string& text) {
  std::string out;
  for (std::uint32_t v : {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                          static_cast<std::uint32_t>(right), static_cast<std::uint32_t>(bottom), format})
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
  out += {0, static_cast<char>(tab), 0, 0, 0, 0, 0, 0, 0, 0};
  return out + text;
}

}  // namespace

void fuzz::Setup() {
  SetupGraphics();
  dc = CreateCompatibleDC(HDC{});
  SelectObject(dc, CreateBitmap(64, 32, 1, 32, nullptr));
  LOGFONT lf;
  lf.lfHeight = -12;
  lf.lfFaceName = "Tahoma";
  SelectObject(dc, CreateFontIndirect(&lf));
}

std::vector<std::string> fuzz::Seeds() {
  return {
      Input(0, 0, 64, 32, DT_WORDBREAK | DT_CENTER, 0, "Hello world, a longer line that wraps"),
      Input(0, 0, 40, 16, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING, 0, "视频转换 and more text"),
      Input(-5, 3, 30, 12, DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE, 0, "/home/user/视频/clip.avi"),
      Input(0, 0, 64, 32, DT_EXPANDTABS | DT_TABSTOP | DT_CALCRECT, 4, "a\tb\tc\r\nd&e&&f"),
      Input(-2000000000, -2000000000, 2000000000, 2000000000, DT_WORDBREAK | DT_VCENTER | DT_RIGHT, 0, "x y z"),
      Input(10, 10, 5, 5, DT_WORD_ELLIPSIS | DT_EDITCONTROL | DT_HIDEPREFIX, 0, "&word &&breaks"),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in(data, size);
  RECT rect;
  rect.Left = in.I32();
  rect.Top = in.I32();
  rect.Right = in.I32();
  rect.Bottom = in.I32();
  const UINT format = in.U32() & ~DT_TABSTOP;  // a tab stop takes its length from the high byte
  DRAWTEXTPARAMS params;
  params.iTabLength = in.Byte() << 8 | in.Byte();
  params.iLeftMargin = in.I32();
  params.iRightMargin = in.I32();
  const std::string_view rest = in.Rest();
  String text(rest.substr(0, 4096));
  const std::size_t before = text.size();
  RECT r = rect;
  DrawTextEx(dc, text, -1, &r, format, &params);
  fuzz::Check(text.size() == before || text.find("...") != String::npos, "DT_MODIFYSTRING changed the text without an ellipsis");
  r = rect;
  DrawText(dc, std::string_view(text), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
  return 0;
}
