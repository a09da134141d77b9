// "RichEdit": a document of attributed characters, read from and written to an RTF subset, and
// rendered with line wrapping (EM_FORMATRANGE and its own paint); TCustomRichEdit over it.
#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/core/Format.h"
#include "platform/gfx/Graphics.h"
#include "platform/stdctrls/RichEdit.h"
#include "platform/stdctrls/impl/Common.h"

namespace pl {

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


struct TDoc {
  std::vector<TChar> Chars;
  std::map<int, String> Fonts{{0, "Arial"}};
  std::vector<TColor> Colors{clNone};  // [0] automatic
};

struct TRichState {
  TDoc Doc;
  TColor Background = clWindow;
  int SelStart = 0, SelEnd = 0;
};

using States = TStandInStates<TRichState>;

void ReadRTF(TDoc& d, const String& Rtf) {
  d = TDoc{};
  const std::u32string s = Decode(Rtf);
  enum TDest { dText, dSkip, dFontTable, dColorTable };
  struct TGroup {
    TAttr Attr;
    TDest Dest;
  };
  std::vector<TGroup> stack{{TAttr{}, dText}};
  d.Colors.clear();
  int fontIndex = 0;
  String fontName;
  int red = 0, green = 0, blue = 0;
  bool colorSeen = false;
  int skipAfterUnicode = 0;
  const size_t kMaxDepth = 256;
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
      stack.push_back(stack.size() < kMaxDepth ? stack.back() : TGroup{stack.back().Attr, dSkip});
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
    ++i;
    if (i >= s.size()) break;
    const char32_t n = s[i];
    if (!((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z'))) {
      ++i;
      if (n == '\'') {
        int value = 0, digits = 0;
        while (digits < 2 && i < s.size() && s[i] < 0x80 && std::isxdigit(static_cast<int>(s[i]))) {
          const char32_t h = s[i];
          value = value * 16 + static_cast<int>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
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
      (word == "red" ? red : word == "green" ? green : blue) = std::clamp(p, 0, 255);
      colorSeen = true;
    } else if (word == "u") {
      put(static_cast<char32_t>(p < 0 ? p + 65536 : p));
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
  // Pair surrogates written as two \uN.
  std::vector<TChar> joined;
  for (size_t k = 0; k < d.Chars.size(); ++k) {
    const char32_t hi = d.Chars[k].Ch;
    if (hi >= 0xD800 && hi < 0xDC00 && k + 1 < d.Chars.size() && d.Chars[k + 1].Ch >= 0xDC00 && d.Chars[k + 1].Ch < 0xE000) {
      joined.push_back({0x10000 + ((hi - 0xD800) << 10) + (d.Chars[k + 1].Ch - 0xDC00), d.Chars[k].Attr});
      ++k;
    } else {
      joined.push_back(d.Chars[k]);
    }
  }
  d.Chars.swap(joined);
  // A final paragraph mark closes the document rather than opening an empty line.
  if (!d.Chars.empty() && d.Chars.back().Ch == '\r') d.Chars.pop_back();
}

String WriteRTF(const TDoc& d) {
  String out = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (auto& [index, name] : d.Fonts) out += "{\\f" + IntToStr(index) + "\\fnil " + name + ";}";
  out += "}{\\colortbl ;";
  for (size_t k = 1; k < d.Colors.size(); ++k) {
    const TColor c = d.Colors[k] == clNone ? 0 : d.Colors[k];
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

String PlainOf(const TDoc& d) {
  String out;
  for (const TChar& ch : d.Chars) {
    if (ch.Ch == '\r' || ch.Ch == '\n') out += "\r\n";
    else AppendUtf8(out, ch.Ch);
  }
  return out;
}

int ColorIndex(TDoc& d, COLORREF rgb) {
  const TColor c = static_cast<TColor>(rgb);
  auto found = std::find(d.Colors.begin() + 1, d.Colors.end(), c);
  if (found != d.Colors.end()) return static_cast<int>(found - d.Colors.begin());
  d.Colors.push_back(c);
  return static_cast<int>(d.Colors.size()) - 1;
}

void ApplyFormat(TRichState& s, const CHARFORMAT& cf, bool all) {
  const int n = static_cast<int>(s.Doc.Chars.size());
  int from = all ? 0 : std::clamp(std::min(s.SelStart, s.SelEnd), 0, n);
  int to = all ? n : std::clamp(std::max(s.SelStart, s.SelEnd), 0, n);
  const int color = (cf.dwMask & CFM_COLOR) && !(cf.dwEffects & CFE_AUTOCOLOR) ? ColorIndex(s.Doc, cf.crTextColor) : 0;
  for (int k = from; k < to; ++k) {
    TAttr& a = s.Doc.Chars[static_cast<size_t>(k)].Attr;
    if (cf.dwMask & CFM_BOLD) a.Bold = (cf.dwEffects & CFE_BOLD) != 0;
    if (cf.dwMask & CFM_ITALIC) a.Italic = (cf.dwEffects & CFE_ITALIC) != 0;
    if (cf.dwMask & CFM_UNDERLINE) a.Underline = (cf.dwEffects & CFE_UNDERLINE) != 0;
    if (cf.dwMask & CFM_STRIKEOUT) a.Strike = (cf.dwEffects & CFE_STRIKEOUT) != 0;
    if (cf.dwMask & CFM_SIZE) a.Size = std::clamp(cf.yHeight / 10, 2, 3276);
    if (cf.dwMask & CFM_OFFSET) a.Offset = std::clamp(cf.yOffset, -32760, 32760);
    if (cf.dwMask & CFM_COLOR) a.Color = color;
  }
}

// Draws characters [From, To) into Rect (device units) of DC; answers the first one that did not
// fit (To when all did).
int Render(const TRichState& st, HDC DC, const RECT& Rect, int From, int To, bool Draw) {
  const TDoc& d = st.Doc;
  const int n = static_cast<int>(d.Chars.size());
  From = std::clamp(From, 0, n);
  To = To < 0 ? n : std::clamp(To, From, n);
  if (!DC || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return From;
  TCanvas canvas;
  canvas.SetHandle(DC);
  const int saved = SaveDC(DC);
  IntersectClipRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  if (Draw && st.Background != clNone) {
    canvas.Brush()->SetColor(st.Background);
    canvas.FillRect(Rect);
  }
  const int dpi = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
  auto applyFont = [&](const TAttr& a) {
    auto font = d.Fonts.find(a.Font);
    canvas.Font()->SetName(font != d.Fonts.end() && !font->second.empty() ? font->second : String("Arial"));
    const int halfPoints = a.Offset ? a.Size * 2 / 3 : a.Size;
    canvas.Font()->SetHeight(-std::max(1, MulDiv(halfPoints, dpi, 144)));
    TFontStyles fs;
    if (a.Bold) fs.Include(fsBold);
    if (a.Italic) fs.Include(fsItalic);
    if (a.Underline) fs.Include(fsUnderline);
    if (a.Strike) fs.Include(fsStrikeOut);
    canvas.Font()->SetStyle(fs);
    const TColor c = a.Color > 0 && a.Color < static_cast<int>(d.Colors.size()) ? d.Colors[static_cast<size_t>(a.Color)] : clNone;
    canvas.Font()->SetColor(c == clNone ? clWindowText : c);
  };
  auto glyph = [](char32_t c) {
    String one;
    AppendUtf8(one, c == '\t' ? U' ' : c);
    return one;
  };
  const int width = Rect.Right - Rect.Left;
  int y = Rect.Top;
  int i = From;
  while (i < To) {
    const int start = i;
    int lastBlank = -1, x = 0, lineHeight = 0;
    while (i < To && d.Chars[static_cast<size_t>(i)].Ch != '\r' && d.Chars[static_cast<size_t>(i)].Ch != '\n') {
      const TChar& ch = d.Chars[static_cast<size_t>(i)];
      applyFont(ch.Attr);
      const int w = canvas.TextWidth(glyph(ch.Ch)) * (ch.Ch == '\t' ? 4 : 1);
      lineHeight = std::max(lineHeight, canvas.TextHeight("Ag"));
      if (x + w > width && i > start) {
        if (lastBlank > start) i = lastBlank + 1;
        break;
      }
      if (ch.Ch == ' ') lastBlank = i;
      x += w;
      ++i;
    }
    const int end = i;
    if (lineHeight == 0) {
      applyFont(i < n ? d.Chars[static_cast<size_t>(i)].Attr : TAttr{});
      lineHeight = canvas.TextHeight("Ag");
    }
    if (y + lineHeight > Rect.Bottom && y > Rect.Top) return start;
    if (Draw) {
      int cx = Rect.Left;
      SetBkMode(DC, TRANSPARENT);
      for (int k = start; k < end;) {
        int r = k;
        String run;
        const TAttr& a = d.Chars[static_cast<size_t>(k)].Attr;
        while (r < end && d.Chars[static_cast<size_t>(r)].Attr == a) {
          const char32_t c = d.Chars[static_cast<size_t>(r)].Ch;
          run += c == '\t' ? String("    ") : glyph(c);
          ++r;
        }
        applyFont(a);
        const int w = canvas.TextWidth(run), h = canvas.TextHeight(run);
        if (a.Highlight > 0 && a.Highlight < static_cast<int>(d.Colors.size()) &&
            d.Colors[static_cast<size_t>(a.Highlight)] != clNone) {
          canvas.Brush()->SetColor(d.Colors[static_cast<size_t>(a.Highlight)]);
          canvas.FillRect(TRect{cx, y, cx + w, y + lineHeight});
        }
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(cx, y + lineHeight - h - MulDiv(a.Offset, dpi, 1440), run);
        cx += w;
        k = r;
      }
    }
    y += lineHeight;
    if (i < To && i == end && (d.Chars[static_cast<size_t>(i)].Ch == '\r' || d.Chars[static_cast<size_t>(i)].Ch == '\n')) ++i;
  }
  RestoreDC(DC, saved);
  canvas.SetHandle(HDC());
  return To;
}

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

LRESULT RichEditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  TRichState* s = States::ForMessage(h, msg);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      return States::Destroy(h, wParam, lParam);
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(h, msg, wParam, lParam);
      const char* text = reinterpret_cast<const char*>(lParam);
      s->Doc = TDoc{};
      for (char32_t c : Decode(text ? text : "")) {
        if (c == '\n' && !s->Doc.Chars.empty() && s->Doc.Chars.back().Ch == '\r') continue;
        s->Doc.Chars.push_back({c == '\n' ? U'\r' : c, TAttr{}});
      }
      s->SelStart = s->SelEnd = 0;
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case EM_STREAMIN:
    case EM_STREAMOUT: {
      auto* es = reinterpret_cast<EDITSTREAM*>(lParam);
      if (!es || !es->pText) return 0;
      const bool rtf = (wParam & SF_RTF) != 0;
      if (msg == EM_STREAMOUT) {
        *es->pText = s->Doc.Chars.empty() ? String() : rtf ? WriteRTF(s->Doc) : PlainOf(s->Doc);
        return static_cast<LRESULT>(es->pText->size());
      }
      if (rtf) {
        ReadRTF(s->Doc, *es->pText);
      } else {
        s->Doc = TDoc{};
        for (char32_t c : Decode(*es->pText)) s->Doc.Chars.push_back({c == '\n' ? U'\r' : c, TAttr{}});
      }
      s->SelStart = s->SelEnd = 0;
      DefWindowProc(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(PlainOf(s->Doc).c_str()));
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(es->pText->size());
    }
    case EM_SETSEL: {
      const int n = static_cast<int>(s->Doc.Chars.size());
      int a = static_cast<int>(static_cast<std::intptr_t>(wParam)), b = static_cast<int>(lParam);
      if (a < 0) a = b = n;  // −1 removes the selection
      s->SelStart = std::clamp(a, 0, n);
      s->SelEnd = b < 0 ? n : std::clamp(b, 0, n);
      return 0;
    }
    case EM_EXSETSEL: {
      auto* cr = reinterpret_cast<const CHARRANGE*>(lParam);
      if (!cr) return 0;
      return SendMessage(h, EM_SETSEL, static_cast<WPARAM>(cr->cpMin), cr->cpMax);
    }
    case EM_GETSEL: {
      if (auto* a = reinterpret_cast<DWORD*>(wParam)) *a = static_cast<DWORD>(s->SelStart);
      if (auto* b = reinterpret_cast<DWORD*>(lParam)) *b = static_cast<DWORD>(s->SelEnd);
      return MAKELRESULT(s->SelStart, s->SelEnd);
    }
    case EM_EXGETSEL: {
      if (auto* cr = reinterpret_cast<CHARRANGE*>(lParam)) cr->cpMin = s->SelStart, cr->cpMax = s->SelEnd;
      return 0;
    }
    case EM_SETCHARFORMAT: {
      auto* cf = reinterpret_cast<const CHARFORMAT*>(lParam);
      if (!cf) return FALSE;
      ApplyFormat(*s, *cf, (wParam & SCF_ALL) != 0);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETBKGNDCOLOR: {
      const TColor old = s->Background;
      s->Background = wParam ? clWindow : static_cast<TColor>(lParam & 0xFFFFFF);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(ColorToRGB(old));
    }
    case EM_FORMATRANGE: {
      auto* fr = reinterpret_cast<const FORMATRANGE*>(lParam);
      if (!fr) return 0;  // nothing is cached
      const HDC dc = fr->hdc;
      const int dx = std::max(1, GetDeviceCaps(dc, LOGPIXELSX)), dy = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
      const RECT r{TwipsToPixels(fr->rc.Left, dx), TwipsToPixels(fr->rc.Top, dy), TwipsToPixels(fr->rc.Right, dx),
                   TwipsToPixels(fr->rc.Bottom, dy)};
      return Render(*s, dc, r, fr->chrg.cpMin, fr->chrg.cpMax, wParam != 0);
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = wParam ? HDC(static_cast<std::uint64_t>(wParam)) : BeginPaint(h, &ps);
      RECT client{};
      GetClientRect(h, &client);
      Render(*s, dc, client, 0, -1, true);
      if (!wParam) EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace

void RegisterRichEditClass() {
  static const bool done = [] {
    RegisterStandInClass(RICHEDIT_CLASS, RichEditProc);
    return true;
  }();
  (void)done;
}

// ---- TCustomRichEdit -----------------------------------------------------------------------------

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(Left(), Top(), 185, 89);
  SetTabStop(true);
  SetColor(clWindow);
}

void TCustomRichEdit::CreateParams(TCreateParams& Params) {
  RegisterRichEditClass();
  TWinControl::CreateParams(Params);
  Params.WinClassName = RICHEDIT_CLASS;
}

void TCustomRichEdit::LoadRTF(const String& Rtf) {
  String text = Rtf;
  EDITSTREAM es;
  es.pText = &text;
  SendMessage(Handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
}

String TCustomRichEdit::SaveRTF() {
  String text;
  EDITSTREAM es;
  es.pText = &text;
  SendMessage(Handle(), EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
  return text;
}

String TCustomRichEdit::PlainText() {
  String text;
  EDITSTREAM es;
  es.pText = &text;
  SendMessage(Handle(), EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&es));
  return text;
}

void TCustomRichEdit::Clear() { SendMessage(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("")); }

int TCustomRichEdit::SelStart() {
  CHARRANGE cr;
  SendMessage(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  return cr.cpMin;
}

int TCustomRichEdit::SelLength() {
  CHARRANGE cr;
  SendMessage(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  return cr.cpMax - cr.cpMin;
}

void TCustomRichEdit::SetSelStart(int Value) {
  SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(Value), Value);
}

void TCustomRichEdit::SetSelLength(int Value) {
  const int start = SelStart();
  SendMessage(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + Value);
}

void TCustomRichEdit::SetSelColor(TColor Value) {
  CHARFORMAT cf;
  cf.dwMask = CFM_COLOR;
  cf.crTextColor = ColorToRGB(Value);
  SendMessage(Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

void TCustomRichEdit::SetBackgroundColor(TColor Value) {
  SendMessage(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Value)));
}

}  // namespace pl
