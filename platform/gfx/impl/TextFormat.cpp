// DrawText and DrawTextEx: the layout of TextLayout drawn line by line.

#include "platform/gfx/impl/TextDraw.h"

namespace pl {

using namespace impl;

namespace {

int FormatText(HDC dc, std::string_view text, int count, RECT* rect, UINT format,
               DRAWTEXTPARAMS* params, String* modify) {
  auto d = GetDc(dc);
  if (!d) return 0;
  if (!rect || (params && params->cbSize != sizeof(DRAWTEXTPARAMS))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::shared_ptr<FontFace> face = DcFace(*d);
  DrawTextInput in;
  in.text = FirstCodePoints(text, count);
  in.rect = *rect;
  in.format = format;
  if (params) {
    in.tabLength = params->iTabLength;
    in.leftMargin = params->iLeftMargin;
    in.rightMargin = params->iRightMargin;
  }
  const TextLayout layout = LayoutDrawText(in, *face);
  if (params) params->uiLengthDrawn = layout.processed;

  const UINT flags = EffectiveFormat(format);
  if (flags & DT_CALCRECT) {
    *rect = layout.calcRect;
  } else {
    RunStyle style;
    style.opaque = d->state.bkMode == OPAQUE;
    style.glyphs = (flags & DT_PREFIXONLY) == 0;
    if (!(flags & DT_NOCLIP)) style.clip = d->ToDevice(*rect);
    for (const LaidLine& line : layout.lines)
      DrawRun(*d, *face, d->ToDevice(line.left, line.top), QPoint(0, 0), line.glyphs, line.width,
              style);
  }
  if (modify && (flags & DT_MODIFYSTRING) && layout.modified)
    *modify = layout.modifiedText + String(text.substr(in.text.size()));
  return layout.result;
}

}  // namespace

int DrawText(HDC dc, std::string_view text, int count, RECT* rect, UINT format) {
  return FormatText(dc, text, count, rect, format, nullptr, nullptr);
}

int DrawText(HDC dc, String& text, int count, RECT* rect, UINT format) {
  return FormatText(dc, text, count, rect, format, nullptr, &text);
}

int DrawTextEx(HDC dc, std::string_view text, int count, RECT* rect, UINT format,
               DRAWTEXTPARAMS* params) {
  return FormatText(dc, text, count, rect, format, params, nullptr);
}

int DrawTextEx(HDC dc, String& text, int count, RECT* rect, UINT format,
               DRAWTEXTPARAMS* params) {
  return FormatText(dc, text, count, rect, format, params, &text);
}

}  // namespace pl
