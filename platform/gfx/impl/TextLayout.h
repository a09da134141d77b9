#pragma once
// DrawText's layout as a pure function over a font's advances: line breaking, prefixes, tabs,
// ellipses and placement. Drawing the result is TextDraw's job. Any thread.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/String.h"
#include "platform/gfx/Types.h"

namespace pl::impl {

// What layout needs of a font.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual int Advance(char32_t c) const = 0;  // integer advance of one code point
  virtual int Height() const = 0;             // tmHeight
  virtual int ExternalLeading() const = 0;
  virtual int AveCharWidth() const = 0;
};

// Where tabs stop, in pixels from the start of a run.
struct TabStops {
  int interval = 0;            // every `interval` pixels; 0: a tab has no width
  std::vector<int> positions;  // explicit stops, ascending (they take precedence)
  int origin = 0;              // stops count from this x
  int Next(int x) const;       // the stop after x, or x itself when there is none
};

constexpr std::uint32_t kNoSource = 0xFFFFFFFFu;

// One code point of a laid-out line.
struct TextItem {
  char32_t c = 0;
  std::uint32_t source = kNoSource;  // byte offset in the text, kNoSource for an inserted "..."
  bool underline = false;            // marked by a '&' prefix
};

// A placed code point: x from the line's left edge; tabs are placed with their width, not drawn.
struct PlacedGlyph {
  char32_t c = 0;
  int x = 0;
  int width = 0;
  bool underline = false;
};

struct LaidLine {
  std::vector<PlacedGlyph> glyphs;
  int left = 0, top = 0;  // the line's cell, in the rectangle's coordinates
  int width = 0;
};

struct TextLayout {
  std::vector<LaidLine> lines;
  int lineHeight = 0;
  int result = 0;       // DrawText's return value
  TRect calcRect;       // the rectangle DT_CALCRECT returns
  TRect clipRect;       // the formatting rectangle (margins applied)
  bool modified = false;
  String modifiedText;  // the text with each cut replaced by "..." (when `modified`)
  unsigned processed = 0;  // code points processed
};

struct DrawTextInput {
  std::string_view text;  // already cut to the caller's count
  TRect rect;
  unsigned format = 0;
  int tabLength = 0;      // DRAWTEXTPARAMS::iTabLength
  int leftMargin = 0, rightMargin = 0;
};

// Code points laid out in a row, with tab expansion; returns the total width.
int PlaceItems(const std::vector<TextItem>& items, const TextMeasurer& m, const TabStops& tabs,
               std::vector<PlacedGlyph>* out);

TextLayout LayoutDrawText(const DrawTextInput& in, const TextMeasurer& m);

// The DrawText flags in effect: with DT_TABSTOP, bits 8-15 hold the tab size, not flags.
unsigned EffectiveFormat(unsigned format);

// The first `count` code points of text (all of it when count < 0).
std::string_view FirstCodePoints(std::string_view text, int count);

// The code points of a text as layout items with their byte offsets (no prefix handling).
std::vector<TextItem> PlainItems(std::string_view text);

// Break opportunities before and after these code points (Han, kana, Hangul, full-width forms).
bool IsCjkBreakChar(char32_t c);

}  // namespace pl::impl
