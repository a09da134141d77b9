// Font objects, the stock fonts and the metric queries of GdiText.h.

#include <utility>
#include <vector>

#include "platform/gfx/impl/Dc.h"
#include "platform/gfx/impl/Font.h"

namespace pl {

namespace impl {

namespace {

struct StockFontSpec {
  int index;
  const char* face;
  LONG height;
  LONG weight;
  BYTE pitchAndFamily;
};
constexpr StockFontSpec kStockFonts[] = {
    {OEM_FIXED_FONT, "Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {ANSI_FIXED_FONT, "Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {ANSI_VAR_FONT, "Tahoma", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FONT, "Tahoma", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS},
    {DEVICE_DEFAULT_FONT, "Tahoma", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FIXED_FONT, "Courier New", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {DEFAULT_GUI_FONT, "Tahoma", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS},
};

// At most LF_FACESIZE - 1 code points of the face name count.
LOGFONT Normalised(const LOGFONT& lf) {
  LOGFONT out = lf;
  out.lfFaceName = String(FirstCodePoints(lf.lfFaceName, LF_FACESIZE - 1));
  return out;
}

}  // namespace

FontObject::FontObject(const LOGFONT& lf) : GdiObject(GdiKind::Font), lf_(Normalised(lf)) {}

int FontObject::Describe(int size, void* buffer) const {
  constexpr int kSize = static_cast<int>(sizeof(LOGFONT));
  if (!buffer) return kSize;
  if (size < kSize) return 0;
  *static_cast<LOGFONT*>(buffer) = lf_;
  return kSize;
}

std::shared_ptr<FontFace> FontObject::Face() const {
  // A plain mutex rather than call_once: glibc's once wakes waiters with a system call on every
  // first use, and canvases make a new font handle on every font change.
  std::lock_guard<std::mutex> lock(faceMutex_);
  if (!face_) face_ = FontFace::Resolve(lf_);
  return face_;
}

std::shared_ptr<FontObject> GetFont(HFONT h) { return Get<FontObject>(h, GdiKind::Font); }

HFONT StockFont(int index) {
  static const std::vector<std::pair<int, HFONT>> fonts = [] {
    std::vector<std::pair<int, HFONT>> out;
    for (const StockFontSpec& spec : kStockFonts) {
      LOGFONT lf;
      lf.lfHeight = spec.height;
      lf.lfWeight = spec.weight;
      lf.lfPitchAndFamily = spec.pitchAndFamily;
      lf.lfFaceName = spec.face;
      auto font = std::make_shared<FontObject>(lf);
      font->stock = true;
      out.emplace_back(spec.index, HFONT(Register(std::move(font))));
    }
    return out;
  }();
  for (const auto& [i, h] : fonts)
    if (i == index) return h;
  return {};
}

std::shared_ptr<FontFace> DcFace(const Dc& dc) {
  const std::shared_ptr<GdiObject>& selected = dc.state.fontObject;
  if (selected && selected->Kind() == GdiKind::Font)
    return static_cast<const FontObject&>(*selected).Face();
  if (auto stock = GetFont(StockFont(SYSTEM_FONT))) return stock->Face();
  return FontFace::Resolve(LOGFONT{});
}

}  // namespace impl

using namespace impl;

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return MakeHandle<HFONT, FontObject>(*lf);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                 DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                 std::string_view faceName) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  lf.lfFaceName = String(faceName);
  return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!tm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<FontFace> face = DcFace(*d);
  const FontMetrics& m = face->Metrics();
  const LOGFONT& lf = face->LogFont();
  TEXTMETRIC out;
  out.tmHeight = m.height;
  out.tmAscent = m.ascent;
  out.tmDescent = m.descent;
  out.tmInternalLeading = m.internalLeading;
  out.tmExternalLeading = m.externalLeading;
  out.tmAveCharWidth = m.aveCharWidth;
  out.tmMaxCharWidth = m.maxCharWidth;
  out.tmWeight = m.weight;
  out.tmItalic = lf.lfItalic ? 1 : 0;
  out.tmUnderlined = lf.lfUnderline ? 1 : 0;
  out.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  out.tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | TMPF_VECTOR |
                                           TMPF_TRUETYPE | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  out.tmCharSet = lf.lfCharSet;
  *tm = out;
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, std::string_view text, int count, SIZE* size) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<FontFace> face = DcFace(*d);
  const std::string_view s = FirstCodePoints(text, count);
  int width = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8CodePoint cp = DecodeUtf8(s, i);
    width += face->Advance(cp.value);
    i += cp.size;
  }
  *size = SIZE{width, face->Height()};
  return TRUE;
}

String GetTextFace(HDC dc) {
  auto d = GetDc(dc);
  return d ? DcFace(*d)->Family() : String();
}

BOOL GetCharWidth32(HDC dc, UINT first, UINT last, int* widths) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!widths || last < first) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<FontFace> face = DcFace(*d);
  for (UINT c = first;; ++c) {
    widths[c - first] = face->Advance(static_cast<char32_t>(c));
    if (c == last) break;
  }
  return TRUE;
}

}  // namespace pl
