// TCellRichEdit: an RTF subset (\rtf1, \fonttbl, \colortbl, \b, \i, \ul, \strike, \fs, \cf,
// \highlight, \par, \line, \tab, \'hh, \uN, \super, \sub, \up, \dn, \plain) read into a list of
// attributed characters, written back, and drawn with line wrapping.
#include <algorithm>
#include <map>
#include <vector>

#include "listview/CellRichEdit.h"
#include "platform/core/Format.h"
#include "platform/gfx/Graphics.h"

namespace pl::listview {

namespace {

struct TAttr {
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  int Size = 24;           // half-points
  int Font = 0;            // index into the font table
  int Color = 0;           // index into the colour table, 0 = automatic
  int Highlight = 0;       // index into the colour table, 0 = none
  int Offset = 0;          // twips, positive raises
  bool operator==(const TAttr&) const = default;
};

struct TChar {
  char32_t Ch;  // '\r' ends a paragraph, '\n' a line, '\t' a tab
  TAttr Attr;
};

std::u32string Decode(const String& S) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(S.data());
  const auto* end = p + S.size();
  while (p < end) {
    char32_t c = *p;
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || end - p <= extra) {
      out.push_back(c);  // a stray byte counts as Latin-1
      ++p;
      continue;
    }
    c &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (p[k] & 0x3F);
    out.push_back(c);
    p += extra + 1;
  }
  return out;
}

void AppendUtf8(String& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

struct TCellRichEdit::TDoc {
  std::vector<TChar> Chars;
  std::map<int, String> Fonts{{0, "Arial"}};
  std::vector<TColor> Colors{clNone};  // [0] automatic
};

TCellRichEdit::TCellRichEdit() : doc_(new TDoc) {}
TCellRichEdit::~TCellRichEdit() { delete doc_; }

void TCellRichEdit::Clear() {
  *doc_ = TDoc{};
  selStart_ = selLength_ = 0;
}

void TCellRichEdit::LoadRTF(const String& Rtf) {
  Clear();
  if (Rtf.empty()) return;
  const std::u32string s = Decode(Rtf);
  enum TDest { dText, dSkip, dFontTable, dColorTable };
  struct TGroup {
    TAttr Attr;
    TDest Dest;
  };
  std::vector<TGroup> stack{{TAttr{}, dText}};
  TDoc& d = *doc_;
  d.Colors.clear();
  int fontIndex = 0;
  String fontName;
  int red = 0, green = 0, blue = 0;
  bool colorSeen = false;
  int skipAfterUnicode = 0;
  const int kMaxDepth = 256;
  auto put = [&](char32_t c) {
    TGroup& g = stack.back();
    if (skipAfterUnicode > 0) {
      --skipAfterUnicode;
      return;
    }
    if (g.Dest == dText) {
      d.Chars.push_back({c, g.Attr});
    } else if (g.Dest == dFontTable) {
      if (c == ';') {
        d.Fonts[fontIndex] = fontName;
        fontName.clear();
      } else {
        AppendUtf8(fontName, c);
      }
    } else if (g.Dest == dColorTable && c == ';') {
      d.Colors.push_back(colorSeen ? static_cast<TColor>(red | (green << 8) | (blue << 16)) : clNone);
      red = green = blue = 0;
      colorSeen = false;
    }
  };
  for (size_t i = 0; i < s.size();) {
    const char32_t c = s[i];
    if (c == '{') {
      if (static_cast<int>(stack.size()) < kMaxDepth) stack.push_back(stack.back());
      else stack.push_back({stack.back().Attr, dSkip});
      ++i;
      continue;
    }
    if (c == '}') {
      if (stack.back().Dest == dFontTable && !fontName.empty()) d.Fonts[fontIndex] = fontName, fontName.clear();
      if (stack.size() > 1) stack.pop_back();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c != '\\') {
      put(c);
      ++i;
      continue;
    }
    // A control word or symbol.
    ++i;
    if (i >= s.size()) break;
    const char32_t n = s[i];
    if (!((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z'))) {
      ++i;
      if (n == '\'') {
        int value = 0, digits = 0;
        while (digits < 2 && i < s.size() && std::isxdigit(static_cast<int>(s[i] & 0x7F)) && s[i] < 0x80) {
          const char32_t h = s[i];
          value = value * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          ++i, ++digits;
        }
        put(static_cast<char32_t>(value));  // one byte, read as Latin-1
      } else if (n == '*') {
        stack.back().Dest = dSkip;
      } else if (n == '~') {
        put(0xA0);
      } else if (n == '\\' || n == '{' || n == '}') {
        put(n);
      } else if (n == '\r' || n == '\n') {
        put('\r');
      }
      continue;
    }
    String word;
    while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z')) && word.size() < 32)
      word.push_back(static_cast<char>(s[i++]));
    bool hasParam = false, negative = false;
    long long param = 0;
    if (i < s.size() && s[i] == '-') negative = true, ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      hasParam = true;
      param = std::min<long long>(param * 10 + (s[i] - '0'), 1 << 30);
      ++i;
    }
    if (negative) param = -param;
    if (i < s.size() && s[i] == ' ') ++i;
    const int p = static_cast<int>(param);
    TGroup& g = stack.back();
    TAttr& a = g.Attr;
    if (word == "fonttbl") g.Dest = dFontTable;
    else if (word == "colortbl") g.Dest = dColorTable;
    else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer" ||
             word == "object" || word == "listtable" || word == "generator")
      g.Dest = dSkip;
    else if (g.Dest == dFontTable && word == "f") fontIndex = p;
    else if (g.Dest == dColorTable && (word == "red" || word == "green" || word == "blue")) {
      const int v = std::clamp(p, 0, 255);
      (word == "red" ? red : word == "green" ? green : blue) = v;
      colorSeen = true;
    } else if (word == "u") {
      char32_t ch = static_cast<char32_t>(p < 0 ? p + 65536 : p);
      put(ch);
      skipAfterUnicode = 1;
    } else if (word == "par") put('\r');
    else if (word == "line") put('\n');
    else if (word == "tab") put('\t');
    else if (word == "plain") a = TAttr{};
    else if (word == "b") a.Bold = !hasParam || p != 0;
    else if (word == "i") a.Italic = !hasParam || p != 0;
    else if (word == "ul") a.Underline = !hasParam || p != 0;
    else if (word == "ulnone") a.Underline = false;
    else if (word == "strike") a.Strike = !hasParam || p != 0;
    else if (word == "fs" && hasParam) a.Size = std::clamp(p, 2, 3276);
    else if (word == "f" && hasParam) a.Font = p;
    else if (word == "cf" && hasParam) a.Color = std::max(0, p);
    else if ((word == "highlight" || word == "cb") && hasParam) a.Highlight = std::max(0, p);
    else if (word == "super") a.Offset = 40;
    else if (word == "sub") a.Offset = -40;
    else if (word == "nosupersub") a.Offset = 0;
    else if (word == "up") a.Offset = std::clamp(hasParam ? p : 6, 0, 3276) * 10;
    else if (word == "dn") a.Offset = -std::clamp(hasParam ? p : 6, 0, 3276) * 10;
  }
  if (d.Colors.empty()) d.Colors.push_back(clNone);
  // A final paragraph mark closes the document rather than opening an empty line.
  if (!d.Chars.empty() && d.Chars.back().Ch == '\r') d.Chars.pop_back();
}

String TCellRichEdit::SaveRTF() const {
  const TDoc& d = *doc_;
  if (d.Chars.empty()) return "";
  String out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (auto& [index, name] : d.Fonts) out += "{\\f" + IntToStr(index) + "\\fnil " + name + ";}";
  out += "}";
  out += "{\\colortbl ;";
  for (size_t k = 1; k < d.Colors.size(); ++k) {
    const TColor c = d.Colors[k];
    out += "\\red" + IntToStr(c & 0xFF) + "\\green" + IntToStr((c >> 8) & 0xFF) + "\\blue" + IntToStr((c >> 16) & 0xFF) + ";";
  }
  out += "}\n";
  TAttr last{};
  bool first = true;
  for (const TChar& ch : d.Chars) {
    if (first || !(ch.Attr == last)) {
      const TAttr& a = ch.Attr;
      out += "\\plain\\f" + IntToStr(a.Font) + "\\fs" + IntToStr(a.Size);
      if (a.Bold) out += "\\b";
      if (a.Italic) out += "\\i";
      if (a.Underline) out += "\\ul";
      if (a.Strike) out += "\\strike";
      if (a.Color) out += "\\cf" + IntToStr(a.Color);
      if (a.Highlight) out += "\\highlight" + IntToStr(a.Highlight);
      if (a.Offset > 0) out += "\\up" + IntToStr(a.Offset / 10);
      if (a.Offset < 0) out += "\\dn" + IntToStr(-a.Offset / 10);
      out += " ";
      last = a;
      first = false;
    }
    const char32_t c = ch.Ch;
    if (c == '\r') out += "\\par ";
    else if (c == '\n') out += "\\line ";
    else if (c == '\t') out += "\\tab ";
    else if (c == '\\' || c == '{' || c == '}') out += String("\\") + static_cast<char>(c);
    else if (c < 0x80) out.push_back(static_cast<char>(c));
    else if (c < 0x10000) out += "\\u" + IntToStr(static_cast<std::int16_t>(c)) + "?";
    else {
      const char32_t v = c - 0x10000;
      out += "\\u" + IntToStr(static_cast<std::int16_t>(0xD800 + (v >> 10))) + "?";
      out += "\\u" + IntToStr(static_cast<std::int16_t>(0xDC00 + (v & 0x3FF))) + "?";
    }
  }
  out += "}";
  return out;
}

String TCellRichEdit::PlainText() const {
  String out;
  for (const TChar& ch : doc_->Chars) {
    if (ch.Ch == '\r' || ch.Ch == '\n') out += "\r\n";
    else AppendUtf8(out, ch.Ch);
  }
  return out;
}

void TCellRichEdit::SetAllTextColor(TColor Color) {
  TDoc& d = *doc_;
  const TColor rgb = static_cast<TColor>(ColorToRGB(Color));
  auto found = std::find(d.Colors.begin() + 1, d.Colors.end(), rgb);
  int index = static_cast<int>(found - d.Colors.begin());
  if (found == d.Colors.end()) d.Colors.push_back(rgb);
  for (TChar& ch : d.Chars) ch.Attr.Color = index;
}

void TCellRichEdit::SetSelection(int Start, int Length) {
  selStart_ = std::max(0, Start);
  selLength_ = Length;
}

void TCellRichEdit::SetOffset(int Twips) {
  const int n = static_cast<int>(doc_->Chars.size());
  const int from = std::min(selStart_, n);
  const int to = selLength_ < 0 ? n : std::min(n, from + selLength_);
  for (int k = from; k < to; ++k) doc_->Chars[static_cast<size_t>(k)].Attr.Offset = Twips;
}

void TCellRichEdit::SelNormal() { SetOffset(0); }
void TCellRichEdit::SelSubscript() { SetOffset(-40); }
void TCellRichEdit::SelSuperscript() { SetOffset(40); }

void TCellRichEdit::Render(HDC DC, const RECT& Rect) const {
  const TDoc& d = *doc_;
  if (!DC || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  TCanvas canvas;
  canvas.SetHandle(DC);
  const int saved = SaveDC(DC);
  IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  if (background_ != clNone) {
    canvas.Brush()->SetColor(background_);
    canvas.FillRect(Rect);
  }
  const int dpi = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
  auto applyFont = [&](const TAttr& a) {
    auto font = d.Fonts.find(a.Font);
    canvas.Font()->SetName(font != d.Fonts.end() && !font->second.empty() ? font->second : String("Arial"));
    int halfPoints = a.Offset ? a.Size * 2 / 3 : a.Size;
    canvas.Font()->SetHeight(-std::max(1, MulDiv(halfPoints, dpi, 144)));
    TFontStyles st;
    if (a.Bold) st.Include(fsBold);
    if (a.Italic) st.Include(fsItalic);
    if (a.Underline) st.Include(fsUnderline);
    if (a.Strike) st.Include(fsStrikeOut);
    canvas.Font()->SetStyle(st);
    const TColor c = a.Color > 0 && a.Color < static_cast<int>(d.Colors.size()) ? d.Colors[static_cast<size_t>(a.Color)] : clNone;
    canvas.Font()->SetColor(c == clNone ? clWindowText : c);
  };
  struct TPiece {
    size_t From, To;
    int Width;
  };
  // Lines: greedy wrapping at blanks, or between characters where a word does not fit.
  int y = Rect.Top;
  size_t i = 0;
  const int width = Rect.Right - Rect.Left;
  while (i < d.Chars.size() && y < Rect.Bottom) {
    size_t start = i, lastBlank = SIZE_MAX;
    int x = 0, lineHeight = 0;
    std::vector<int> widths;
    while (i < d.Chars.size() && d.Chars[i].Ch != '\r' && d.Chars[i].Ch != '\n') {
      applyFont(d.Chars[i].Attr);
      String one;
      AppendUtf8(one, d.Chars[i].Ch == '\t' ? U' ' : d.Chars[i].Ch);
      int w = canvas.TextWidth(one) * (d.Chars[i].Ch == '\t' ? 4 : 1);
      lineHeight = std::max(lineHeight, canvas.TextHeight("Ag"));
      if (x + w > width && i > start) {
        if (lastBlank != SIZE_MAX && lastBlank > start) i = lastBlank + 1;
        break;
      }
      if (d.Chars[i].Ch == ' ') lastBlank = i;
      x += w;
      ++i;
    }
    size_t end = i;
    if (lineHeight == 0) {
      applyFont(i < d.Chars.size() ? d.Chars[i].Attr : TAttr{});
      lineHeight = canvas.TextHeight("Ag");
    }
    // Draw the line run by run.
    int cx = Rect.Left;
    SetBkMode(DC, TRANSPARENT);
    for (size_t k = start; k < end;) {
      size_t r = k;
      String run;
      while (r < end && d.Chars[r].Attr == d.Chars[k].Attr) {
        AppendUtf8(run, d.Chars[r].Ch == '\t' ? U' ' : d.Chars[r].Ch);
        if (d.Chars[r].Ch == '\t') run += "   ";
        ++r;
      }
      const TAttr& a = d.Chars[k].Attr;
      applyFont(a);
      const int w = canvas.TextWidth(run);
      const int h = canvas.TextHeight(run);
      if (a.Highlight > 0 && a.Highlight < static_cast<int>(d.Colors.size()) && d.Colors[static_cast<size_t>(a.Highlight)] != clNone) {
        canvas.Brush()->SetColor(d.Colors[static_cast<size_t>(a.Highlight)]);
        canvas.FillRect(TRect{cx, y, cx + w, y + lineHeight});
      }
      canvas.Brush()->SetStyle(bsClear);
      const int shift = MulDiv(a.Offset, dpi, 1440);
      canvas.TextOut(cx, y + lineHeight - h - shift, run);
      cx += w;
      k = r;
    }
    y += lineHeight;
    if (i < d.Chars.size() && (d.Chars[i].Ch == '\r' || d.Chars[i].Ch == '\n') && i == end) ++i;
  }
  RestoreDC(DC, saved);
  canvas.SetHandle(HDC());
}

}  // namespace pl::listview
