#include "platform/gfx/impl/TextLayout.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/GdiText.h"

namespace pl::impl {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr char32_t kEllipsisDot = U'.';
constexpr int kDefaultTabChars = 8;

struct CodeRange {
  char32_t first, last;
};
// Scripts written without blanks between words: any character of them is a break opportunity.
constexpr CodeRange kCjkRanges[] = {
    {0x1100, 0x11FF},    // Hangul Jamo
    {0x2E80, 0xA4CF},    // radicals, CJK punctuation, kana, Bopomofo, ideographs, Yi
    {0xAC00, 0xD7AF},    // Hangul syllables
    {0xF900, 0xFAFF},    // compatibility ideographs
    {0xFE30, 0xFE4F},    // compatibility forms
    {0xFF00, 0xFFEF},    // half-width and full-width forms
    {0x20000, 0x3FFFF},  // supplementary ideographs
};

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsLineBreak(char32_t c) { return c == U'\r' || c == U'\n'; }
bool IsPathSeparator(char32_t c) { return c == U'/' || c == U'\\'; }

using Items = std::vector<TextItem>;

// A line before placement, with the end of its source (for DT_MODIFYSTRING).
struct RawLine {
  Items items;
  std::uint32_t sourceEnd = 0;
  bool cut = false;  // already ends in an ellipsis
};

struct Cut {
  std::uint32_t begin, end;
};

// Resolves '&' prefixes: "&&" is '&', '&x' is x (underlined unless hidden), a last '&' marks
// nothing. Items keep the offset of their '&' so that cuts take the prefix along.
Items ApplyPrefixes(const TextItem* b, const TextItem* e, unsigned format) {
  Items items;
  const bool prefixes = (format & DT_NOPREFIX) == 0;
  const bool show = (format & DT_HIDEPREFIX) == 0;
  for (const TextItem* p = b; p < e; ++p) {
    if (prefixes && p->c == U'&') {
      if (p + 1 == e) break;
      const std::uint32_t at = p->source;
      ++p;
      items.push_back({p->c, at, show && p->c != U'&'});
      continue;
    }
    items.push_back(*p);
  }
  return items;
}

int ItemsWidth(const Items& items, const TextMeasurer& m, const TabStops& tabs) {
  return PlaceItems(items, m, tabs, nullptr);
}

// Splits one paragraph into lines no wider than `width`: after blanks (dropped at the break),
// before and after CJK characters, and inside a word wider than the line (one character at
// least).
void Wrap(const Items& items, std::uint32_t paragraphEnd, int width, const TextMeasurer& m,
          const TabStops& tabs, std::vector<RawLine>* lines) {
  const std::size_t n = items.size();
  auto emit = [&](std::size_t from, std::size_t to) {
    RawLine line;
    line.items.assign(items.begin() + from, items.begin() + to);
    line.sourceEnd = to < n ? items[to].source : paragraphEnd;
    lines->push_back(std::move(line));
  };
  if (n == 0) {
    lines->push_back({{}, paragraphEnd});
    return;
  }
  std::size_t pos = 0;
  while (pos < n) {
    int x = 0;
    std::size_t breakEnd = kNone, resume = kNone;
    bool ink = false;
    std::size_t i = pos;
    for (; i < n; ++i) {
      const char32_t c = items[i].c;
      if (IsBlank(c)) {
        if (ink && !IsBlank(items[i - 1].c)) {
          breakEnd = i;
          resume = i + 1;
        }
        x = c == U'\t' ? tabs.Next(x) : SaturateInt(std::int64_t{x} + m.Advance(c));
        continue;
      }
      const bool cjk = IsCjkBreakChar(c);
      if (cjk && ink && !IsBlank(items[i - 1].c)) {
        breakEnd = i;
        resume = i;
      }
      const int w = m.Advance(c);
      if (ink && std::int64_t{x} + w > width) break;
      x = SaturateInt(std::int64_t{x} + w);
      ink = true;
      if (cjk) {
        breakEnd = i + 1;
        resume = i + 1;
      }
    }
    if (i == n) {
      emit(pos, n);
      return;
    }
    if (breakEnd != kNone) {
      emit(pos, breakEnd);
      pos = resume;
      while (pos < n && IsBlank(items[pos].c)) ++pos;
    } else {
      emit(pos, i);
      pos = i;
    }
  }
}

// The longest prefix [0, k) of `items` that fits in `width` together with "...".
std::size_t FittingPrefix(const Items& items, int width, int ellipsisWidth, const TextMeasurer& m,
                          const TabStops& tabs) {
  std::vector<PlacedGlyph> glyphs;
  PlaceItems(items, m, tabs, &glyphs);
  std::size_t k = 0;
  while (k < glyphs.size() && std::int64_t{glyphs[k].x} + glyphs[k].width + ellipsisWidth <= width) ++k;
  return k;
}

Items Dots() { return Items(3, TextItem{kEllipsisDot, kNoSource, false}); }

// Cuts the line's end so that it ends in "..." within `width`; `force` adds the dots even when
// the line fits (more text follows it). Word mode prefers a cut at a word boundary.
bool EndEllipsis(RawLine* line, int width, bool force, bool words, const TextMeasurer& m,
                 const TabStops& tabs, std::uint32_t cutEnd, std::vector<Cut>* cuts) {
  Items& items = line->items;
  if (!force && ItemsWidth(items, m, tabs) <= width) return false;
  const int dots = 3 * m.Advance(kEllipsisDot);
  std::size_t k = FittingPrefix(items, width, dots, m, tabs);
  if (words && k < items.size()) {
    std::size_t j = k;
    while (j > 0 && !IsBlank(items[j].c) && !IsCjkBreakChar(items[j].c) &&
           !IsCjkBreakChar(items[j - 1].c))
      --j;
    while (j > 0 && IsBlank(items[j - 1].c)) --j;
    if (j > 0) k = j;
  }
  const std::uint32_t begin = k < items.size() ? items[k].source : line->sourceEnd;
  items.resize(k);
  Items dotItems = Dots();
  items.insert(items.end(), dotItems.begin(), dotItems.end());
  cuts->push_back({begin, cutEnd});
  line->cut = true;
  return true;
}

// Keeps what follows the last '/' or '\' and cuts before it; falls back to an end ellipsis.
bool PathEllipsis(RawLine* line, int width, const TextMeasurer& m, const TabStops& tabs,
                  std::vector<Cut>* cuts) {
  Items& items = line->items;
  if (ItemsWidth(items, m, tabs) <= width) return false;
  std::size_t sep = kNone;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (IsPathSeparator(items[i].c)) sep = i;
  if (sep != kNone && sep > 0) {
    const auto at = items.begin() + static_cast<std::ptrdiff_t>(sep);
    const Items head(items.begin(), at), tail(at, items.end());
    const int dotsAndTail = SaturateInt(3 * std::int64_t{m.Advance(kEllipsisDot)} + ItemsWidth(tail, m, tabs));
    const std::size_t k = FittingPrefix(head, width, dotsAndTail, m, tabs);
    Items candidate(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(k));
    Items dotItems = Dots();
    candidate.insert(candidate.end(), dotItems.begin(), dotItems.end());
    candidate.insert(candidate.end(), tail.begin(), tail.end());
    if (ItemsWidth(candidate, m, tabs) <= width) {
      cuts->push_back({items[k].source, items[sep].source});
      items = std::move(candidate);
      line->cut = true;
      return true;
    }
  }
  return EndEllipsis(line, width, false, false, m, tabs, line->sourceEnd, cuts);
}

String ApplyCuts(std::string_view text, std::vector<Cut> cuts) {
  std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.begin < b.begin; });
  String out;
  std::size_t at = 0;
  for (const Cut& cut : cuts) {
    const std::size_t begin = std::max<std::size_t>(at, std::min<std::size_t>(cut.begin, text.size()));
    out.append(text.substr(at, begin - at));
    out += "...";
    at = std::max(begin, std::min<std::size_t>(cut.end, text.size()));
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

unsigned EffectiveFormat(unsigned format) {
  return (format & DT_TABSTOP) ? format & ~0xFF00u : format;
}

std::string_view FirstCodePoints(std::string_view text, int count) {
  if (count < 0) return text;
  return text.substr(0, CodePointOffset(text, static_cast<std::size_t>(count)));
}

std::vector<TextItem> PlainItems(std::string_view text) {
  std::vector<TextItem> items;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8CodePoint cp = DecodeUtf8(text, i);
    items.push_back({cp.value, static_cast<std::uint32_t>(i), false});
    i += cp.size;
  }
  return items;
}

bool IsCjkBreakChar(char32_t c) {
  for (const CodeRange& r : kCjkRanges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

int TabStops::Next(int x) const {
  // Wide sums, saturated: a stop past the int range lies at its end.
  using Wide = std::int64_t;
  for (int p : positions)
    if (Wide{origin} + p > x) return SaturateInt(Wide{origin} + p);
  if (interval <= 0) return x;
  const Wide rel = Wide{x} - origin;
  const Wide steps = rel >= 0 ? rel / interval + 1 : -((-rel) / interval);
  const Wide next = origin + steps * interval;
  return SaturateInt(next > x ? next : next + interval);
}

int PlaceItems(const std::vector<TextItem>& items, const TextMeasurer& m, const TabStops& tabs,
               std::vector<PlacedGlyph>* out) {
  int x = 0;
  if (out) out->clear();
  for (const TextItem& item : items) {
    const int next = item.c == U'\t' ? tabs.Next(x) : SaturateInt(std::int64_t{x} + m.Advance(item.c));
    if (out) out->push_back({item.c, x, next - x, item.underline});
    x = next;
  }
  return x;
}

TextLayout LayoutDrawText(const DrawTextInput& in, const TextMeasurer& m) {
  TextLayout layout;
  const unsigned format = EffectiveFormat(in.format);
  int tabChars = in.tabLength > 0 ? in.tabLength : kDefaultTabChars;
  if (in.format & DT_TABSTOP) {
    const int chars = static_cast<int>((in.format >> 8) & 0xFF);
    tabChars = chars > 0 ? chars : kDefaultTabChars;
  }
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const bool wordBreak = (format & DT_WORDBREAK) != 0 && !singleLine;
  const bool calcRect = (format & DT_CALCRECT) != 0;
  TabStops tabs;
  if (format & DT_EXPANDTABS) tabs.interval = SaturateInt(std::int64_t{tabChars} * m.AveCharWidth());

  // Positions are summed in 64 bits and saturated: a rectangle may span the whole int range.
  using Wide = std::int64_t;
  TRect box = in.rect;
  box.Left = SaturateInt(Wide{box.Left} + in.leftMargin);
  box.Right = SaturateInt(Wide{box.Right} - in.rightMargin);
  const int width = box.Width();
  layout.clipRect = box;
  layout.lineHeight = m.Height() + ((format & DT_EXTERNALLEADING) ? m.ExternalLeading() : 0);

  // Paragraphs and lines.
  const Items chars = PlainItems(in.text);
  layout.processed = static_cast<unsigned>(chars.size());
  const auto textEnd = static_cast<std::uint32_t>(in.text.size());
  std::vector<RawLine> lines;
  if (singleLine) {
    if (!chars.empty()) {
      Items kept;
      for (const TextItem& item : chars)
        if (!IsLineBreak(item.c)) kept.push_back(item);
      lines.push_back({ApplyPrefixes(kept.data(), kept.data() + kept.size(), format), textEnd});
    }
  } else {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
      const bool end = i == chars.size();
      if (end && start == chars.size()) break;  // a final break starts no line
      if (!end && !IsLineBreak(chars[i].c)) continue;
      const std::uint32_t paragraphEnd = end ? textEnd : chars[i].source;
      Items items = ApplyPrefixes(chars.data() + start, chars.data() + i, format);
      if (wordBreak) {
        Wrap(items, paragraphEnd, width, m, tabs, &lines);
      } else {
        lines.push_back({std::move(items), paragraphEnd});
      }
      // CR LF and LF CR are one break.
      if (!end && i + 1 < chars.size() && IsLineBreak(chars[i + 1].c) &&
          chars[i + 1].c != chars[i].c)
        ++i;
      start = i + 1;
    }
  }

  // Ellipses: each line wider than the box, and the last visible line when more lines follow it
  // (DT_EDITCONTROL also hides a partial last line).
  std::vector<Cut> cuts;
  const bool endEllipsis = (format & DT_END_ELLIPSIS) != 0;
  const bool wordEllipsis = (format & DT_WORD_ELLIPSIS) != 0;
  const bool pathEllipsis = (format & DT_PATH_ELLIPSIS) != 0;
  const bool anyEllipsis = endEllipsis || wordEllipsis || pathEllipsis;
  const bool editControl = (format & DT_EDITCONTROL) != 0;
  if (!singleLine && !calcRect && !lines.empty() && layout.lineHeight > 0) {
    std::size_t visible = 0;  // lines kept: the first always
    while (visible < lines.size()) {
      const Wide top = in.rect.Top + static_cast<Wide>(visible) * layout.lineHeight;
      const bool shown = editControl ? top + layout.lineHeight <= in.rect.Bottom : top < in.rect.Bottom;
      if (!shown && visible > 0) break;
      ++visible;
    }
    if (visible < lines.size() && (anyEllipsis || editControl)) {
      lines.resize(visible);
      if (anyEllipsis)
        EndEllipsis(&lines.back(), width, true, wordEllipsis && !endEllipsis, m, tabs, textEnd,
                    &cuts);
    }
  }
  if (anyEllipsis) {
    for (RawLine& line : lines) {
      if (line.cut) continue;
      if (pathEllipsis)
        PathEllipsis(&line, width, m, tabs, &cuts);
      else
        EndEllipsis(&line, width, false, wordEllipsis && !endEllipsis, m, tabs, line.sourceEnd,
                    &cuts);
    }
  }
  if (!cuts.empty()) {
    layout.modified = true;
    layout.modifiedText = ApplyCuts(in.text, std::move(cuts));
  }

  // Placement.
  const int count = static_cast<int>(lines.size());
  Wide top = in.rect.Top;
  if (singleLine && (format & DT_VCENTER))
    top = in.rect.Top + (Wide{in.rect.Bottom} - in.rect.Top - layout.lineHeight) / 2;
  else if (singleLine && (format & DT_BOTTOM))
    top = Wide{in.rect.Bottom} - layout.lineHeight;
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    LaidLine laid;
    laid.width = PlaceItems(lines[i].items, m, tabs, &laid.glyphs);
    if (wordBreak) {
      // Blanks at a line's end that overhang the box are not part of it.
      while (!laid.glyphs.empty() && laid.width > width && IsBlank(laid.glyphs.back().c)) {
        laid.width = laid.glyphs.back().x;
        laid.glyphs.pop_back();
      }
    }
    if (format & DT_CENTER)
      laid.left = SaturateInt(box.Left + (Wide{box.Right} - box.Left - laid.width) / 2);
    else if (format & DT_RIGHT)
      laid.left = SaturateInt(Wide{box.Right} - laid.width);
    else
      laid.left = box.Left;
    laid.top = SaturateInt(top + Wide{i} * layout.lineHeight);
    widest = std::max(widest, laid.width);
    layout.lines.push_back(std::move(laid));
  }
  const Wide textHeight = Wide{count} * layout.lineHeight;
  layout.result = SaturateInt(singleLine && (format & (DT_VCENTER | DT_BOTTOM)) && count > 0
                                  ? top + layout.lineHeight - in.rect.Top
                                  : textHeight);
  layout.calcRect = in.rect;
  layout.calcRect.Right = SaturateInt(Wide{in.rect.Left} + in.leftMargin + widest + in.rightMargin);
  layout.calcRect.Bottom = SaturateInt(in.rect.Top + textHeight);
  return layout;
}

}  // namespace pl::impl
