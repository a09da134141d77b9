// The mini-HTML renderer: pre-processing, the per-call state, the two passes per line and the
// tag interpreter.
#include "listview/MiniHtml.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "listview/MarkupText.h"
#include "platform/core/Format.h"
#include "platform/gfx/GdiText.h"

namespace pl::listview {

namespace {

constexpr UINT kTextFlags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING;
constexpr int kListIndent = 12;
constexpr int kMaxFontPoints = 400;

// Character references replaced in the whole text before layout, in this order.
constexpr std::string_view kTextReferences[][2] = {
    {"&amp;", "&&"},     {"&quot;", "\""},        {"&sect;", "\u00A7"},
    {"&permil;", "\u2030"}, {"&reg;", "\u00AE"}, {"&copy;", "\u00A9"},
    {"&para;", "\u00B6"}, {"&trade;", "\u2122"}, {"&euro;", "\u20AC"},
};
// References replaced within each text run.
constexpr std::string_view kRunReferences[][2] = {{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}};

String Preprocess(const String& Markup) {
  String s = Markup;
  if (s.find('&') != String::npos) {
    // Every replacement shortens the text, so the passes end.
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& ref : kTextReferences)
        if (ReplaceNoCase(String(ref[0]), String(ref[1]), s)) changed = true;
    }
  }
  String unwrapped;
  UnwrapHashTags(s, unwrapped);
  String result;
  LineBreaksToBR(unwrapped, true, result);
  return result;
}

String DecodeRun(std::string_view run) {
  String s(run);
  if (s.find('&') == String::npos) return s;
  for (const auto& ref : kRunReferences)
    while (ReplaceNoCase(String(ref[0]), String(ref[1]), s)) {
    }
  return s;
}

String UpperAsciiOf(std::string_view s) {
  String r(s);
  for (char& c : r) c = UpperAscii(c);
  return r;
}

// One attribute of a tag: found when its name occurs in the upper-cased attribute text; the value
// lies between the first two double quotes after the name (empty without them), taken from Source
// at the same offsets (the text as written, or upper-cased).
struct Attr {
  bool Found = false;
  String Value;
};
Attr FindAttr(std::string_view Upper, std::string_view Source, std::string_view Name) {
  Attr a;
  std::size_t at = Upper.find(Name);
  if (at == std::string_view::npos) return a;
  a.Found = true;
  std::size_t q1 = Upper.find('"', at + Name.size());
  if (q1 == std::string_view::npos) return a;
  std::size_t q2 = Upper.find('"', q1 + 1);
  if (q2 == std::string_view::npos) return a;
  a.Value = String(Source.substr(q1 + 1, q2 - q1 - 1));
  return a;
}

// The one-letter attribute of IND, OF and R: the first Letter (either case) after the tag's
// first letter, its value between the next two double quotes.
String LetterAttr(std::string_view Tag, char Letter) {
  for (std::size_t i = 2; i < Tag.size(); ++i) {
    if (UpperAscii(Tag[i]) != Letter) continue;
    std::size_t q1 = Tag.find('"', i + 1);
    if (q1 == std::string_view::npos) return {};
    std::size_t q2 = Tag.find('"', q1 + 1);
    if (q2 == std::string_view::npos) return {};
    return String(Tag.substr(q1 + 1, q2 - q1 - 1));
  }
  return {};
}

TColor ParseColor(const String& Value) {
  if (!Value.empty() && Value[0] == '#') return HexToColor(Value);
  return NameToColor(LowerCase(Value));
}

int FontSizeOf(int n) {
  static constexpr int kSizes[] = {8, 10, 12, 14, 16};
  if (n >= 1 && n <= 5) return kSizes[n - 1];
  return std::clamp(n, 1, kMaxFontPoints);
}

// A resolved picture source and its layout size.
struct ImageSource {
  enum Kind { None, ListImage, ShellIcon, Picture } kind = None;
  int Index = 0;
  bool Large = false;
  String ShellName;
  THTMLPicture* Pic = nullptr;
  bool Sized = false;  // WIDTH or HEIGHT given
  int DrawW = 0, DrawH = 0;
  int W = 0, H = 0;  // layout size
};

struct Renderer {
  // Parameters.
  TCanvas* C;
  TRect DR;
  TCustomImageList* Images;
  int HitX, HitY, FocusAnchorIndex, HoverAnchorIndex, ShadowOffset;
  bool HitTestOnly, MeasureOnly, Printing, Selected, BlinkOn, HoverOnly, WordWrap;
  double ScaleFactor;
  TColor AnchorColor, HoverBrushColor, HoverFontColor, ShadowColor;
  String& AnchorHref;
  String& PlainText;
  String& FocusHref;
  int& MeasuredWidth;
  int& MeasuredHeight;
  int& AnchorCount;
  int& AnchorUnderPoint;
  TRect& AnchorRect;
  THTMLPictureCache* Cache;
  TPictureContainer* Container;
  int LineSpacing;
  std::uint8_t RightToLeft;
  const String& Markup;

  bool Run();

  // Per call.
  UINT flags_ = kTextFlags;
  TFont baseFont_{};
  TColor entryBrushColor_ = clNone;
  bool inAnchor_ = false;
  String currentHref_{}, currentTitle_{};
  int anchorStartX_ = 0, anchorStartTop_ = 0, anchorStartLine_ = 0;
  bool hitPending_ = false;
  bool hidden_ = false, superscript_ = false, subscript_ = false, shadow_ = false, errorMark_ = false;
  bool paraBackground_ = false;
  int listLevel_ = 0;
  int alignment_ = 0;  // 0 left, 1 right, 2 centre
  int paragraphIndent_ = 0;
  int xOffset_ = 0;
  TColor fontBrushSave_ = clNone, hiFontColorSave_ = clNone, hiBrushSave_ = clNone,
         pBrushSave_ = clNone, anchorBrushSave_ = clNone, anchorFontColorSave_ = clNone;
  TRotatedFont rotated_{};
  bool focusOpen_ = false;
  int focusLeft_ = 0, focusTop_ = 0;
  bool focusContinues_ = false;
  int lineNo_ = 0;
  int dpiX_ = 96, dpiY_ = 96;

  // Per line and pass.
  TRect lr_{};
  int rtlRight_ = 0;  // right edge of the next run under right-to-left reading
  int x_ = 0, lineWidth_ = 0, lineHeight_ = 0, textHeight_ = 0;
  int subExtra_ = 0, supExtra_ = 0, imgOffset_ = 0, trailSpaceW_ = 0;
  bool lineEnd_ = false, overflow_ = false, liSeen_ = false;
  bool textHit_ = false, imageHit_ = false;
  bool measuring_ = true, firstPass_ = true;
  int xOffsetInForce_ = 0;

  bool Drawing() const { return !measuring_; }
  TColor BrushColor() { return C->Brush()->Style() == bsClear ? clNone : C->Brush()->Color(); }
  void SetBrushColor(TColor c) {
    if (c == clNone) C->Brush()->SetStyle(bsClear);
    else C->Brush()->SetColor(c);
  }
  void SetFontStyle(TFontStyle s, bool on) {
    TFontStyles st = C->Font()->Style();
    if (on == st.Contains(s)) return;
    if (on) st.Include(s);
    else st.Exclude(s);
    C->Font()->SetStyle(st);
  }
  // Metrics of the canvas font, kept per font description: every text height is the font's
  // tmHeight, and the widths of " " and "w" are asked for on every run.
  struct FontMetrics {
    String Name;
    int Height;
    TFontStyles Style;
    int LineHeight, SpaceWidth, WWidth;  // widths -1 until asked for
  };
  std::vector<FontMetrics> metrics_{};
  FontMetrics& Metrics() {
    TFont* f = C->Font();
    for (FontMetrics& m : metrics_)
      if (m.Height == f->Height() && m.Style == f->Style() && m.Name == f->Name()) return m;
    metrics_.push_back({f->Name(), f->Height(), f->Style(), C->TextHeight("gh"), -1, -1});
    return metrics_.back();
  }
  int SpaceWidth() {
    FontMetrics& m = Metrics();
    if (m.SpaceWidth < 0) m.SpaceWidth = C->TextWidth(" ");
    return m.SpaceWidth;
  }
  int WWidth() {
    FontMetrics& m = Metrics();
    if (m.WWidth < 0) m.WWidth = C->TextWidth("w");
    return m.WWidth;
  }
  int LineTextHeight() { return Metrics().LineHeight; }
  // Makes the canvas font equal to Source, touching the font handle only when the description
  // differs (a new handle costs a face lookup).
  void SyncFont(TFont& Source) {
    TFont* f = C->Font();
    if (f->Name() == Source.Name() && f->Height() == Source.Height() && f->Style() == Source.Style() &&
        f->Charset() == Source.Charset() && f->Pitch() == Source.Pitch() &&
        f->Orientation() == Source.Orientation()) {
      f->SetColor(Source.Color());
      return;
    }
    f->Assign(&Source);
  }
  void KeepFont(TFont& Target) {
    TFont* f = C->Font();
    if (f->Name() == Target.Name() && f->Height() == Target.Height() && f->Style() == Target.Style() &&
        f->Charset() == Target.Charset() && f->Pitch() == Target.Pitch() &&
        f->Orientation() == Target.Orientation()) {
      Target.SetColor(f->Color());
      return;
    }
    Target.Assign(f);
  }
  // Run widths by font and text. A width narrower than the rectangle it was measured in had no
  // ellipsis applied, so it holds for any rectangle wider than it (the drawing pass measures the
  // runs of the measuring pass again). Underline and strikeout do not change advances.
  struct RunWidth {
    String Name;
    int Height;
    TFontStyles Style;
    String Text;
    int Width;
  };
  std::vector<RunWidth> widths_{};
  int CalcWidth(const String& Text, TRect R) {
    TFont* f = C->Font();
    TFontStyles style = f->Style();
    style.Exclude(fsUnderline);
    style.Exclude(fsStrikeOut);
    const bool cacheable = !rotated_.Rotated;
    if (cacheable)
      for (const RunWidth& w : widths_)
        if (w.Width < R.Right - R.Left && w.Height == f->Height() && w.Style == style &&
            w.Text == Text && w.Name == f->Name())
          return w.Width;
    const int width = R.Right - R.Left;
    DrawTextEx(C->Handle(), Text, -1, &R, flags_ | DT_CALCRECT, nullptr);
    const int w = R.Right - R.Left;
    if (cacheable && w < width && widths_.size() < 256) widths_.push_back({f->Name(), f->Height(), style, Text, w});
    return w;
  }

  // One line, one pass, over Text; Used receives the bytes taken from it.
  String RenderMarkup(std::string_view Text, TRect LineRect, std::size_t& Used);
  void RunText(std::string_view Markup, const String& Decoded, std::size_t MarkupLen, String& Consumed,
               std::size_t& Pos);
  void Tag(std::string_view T);
  void CloseTag(std::string_view T);
  void OpenAnchor(std::string_view T);
  void CloseAnchor();
  void Body(std::string_view T);
  void Font(std::string_view T);
  void Paragraph(std::string_view T);
  void ListItem(std::string_view T);
  void Image(std::string_view T);
  void HorizontalRule(std::string_view T);
  ImageSource Resolve(const String& Src, int W, int H);
  void DrawImage(const ImageSource& Img, int X, int Y);
  void DrawFocusSegment(int Right, int Bottom, int Top);
};

bool Renderer::Run() {
  baseFont_.Assign(C->Font());
  TFont measureFont, drawFont;
  measureFont.Assign(C->Font());
  drawFont.Assign(C->Font());
  entryBrushColor_ = BrushColor();
  const TColor entryPenColor = C->Pen()->Color();
  SetBrushColor(clNone);
  MeasuredWidth = MeasuredHeight = AnchorCount = 0;
  AnchorUnderPoint = -1;
  PlainText.clear();
  FocusHref.clear();
  HDC dc = C->Handle();
  SetBkMode(dc, TRANSPARENT);
  dpiX_ = GetDeviceCaps(dc, LOGPIXELSX);
  dpiY_ = GetDeviceCaps(dc, LOGPIXELSY);
  if (dpiX_ <= 0) dpiX_ = 96;
  if (dpiY_ <= 0) dpiY_ = 96;

  flags_ = BiDiDrawTextFlags(kTextFlags, RightToLeft);
  if (Markup.find(" & ") != String::npos) flags_ |= DT_NOPREFIX;
  if (!WordWrap) flags_ |= DT_END_ELLIPSIS;

  const String text = TrimRight(Preprocess(Markup));
  std::size_t at = 0;  // the text from here on remains
  bool result = false;
  int top = DR.Top;
  int anchorsAfter = 0, levelAfter = 0;
  while (at < text.size()) {
    SyncFont(measureFont);
    subExtra_ = supExtra_ = imgOffset_ = 0;
    subscript_ = superscript_ = false;
    lineHeight_ = textHeight_ = LineTextHeight();
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
    if (at >= text.size()) break;

    const bool savedInAnchor = inAnchor_, savedShadow = shadow_, savedHidden = hidden_;
    const String savedHref = currentHref_;
    measuring_ = true;
    firstPass_ = true;
    std::size_t used = 0;
    const String consumed = RenderMarkup(std::string_view(text).substr(at), Rect(DR.Left, top, DR.Right, DR.Bottom), used);
    // A line always takes something; should it not, the rest is dropped rather than looped on.
    at = used > 0 ? at + used : text.size();
    KeepFont(measureFont);
    lineHeight_ += LineSpacing;

    TRect aligned = Rect(DR.Left, top, DR.Right, 0);
    if (alignment_ == 1) {
      if (aligned.Left < aligned.Right - lineWidth_) aligned.Left = aligned.Right - lineWidth_;
    } else if (alignment_ == 2) {
      const int d = aligned.Right - aligned.Left - lineWidth_;
      if (d > 0) aligned.Left += d / 2;
    }
    aligned.Left += paragraphIndent_;
    aligned.Bottom = top + lineHeight_ + subExtra_ + supExtra_;

    if (!MeasureOnly) {
      inAnchor_ = savedInAnchor;
      shadow_ = savedShadow;
      hidden_ = savedHidden;
      currentHref_ = savedHref;
      SyncFont(drawFont);
      AnchorCount = anchorsAfter;
      listLevel_ = levelAfter;
      measuring_ = HitTestOnly;
      firstPass_ = false;
      std::size_t drawn = 0;
      RenderMarkup(consumed, aligned, drawn);
      anchorsAfter = AnchorCount;
      levelAfter = listLevel_;
      const int gh = LineTextHeight();
      const int bottom = aligned.Bottom;
      if (textHit_ && bottom - imgOffset_ - gh < HitY && HitY < bottom - imgOffset_) result = true;
      if (imageHit_) result = true;
      xOffsetInForce_ = xOffset_;
      KeepFont(drawFont);
    }
    const int advance = lineHeight_ + subExtra_ + supExtra_;
    top += advance;
    MeasuredHeight += advance;
    ++lineNo_;
    if (!MeasureOnly && top + textHeight_ > DR.Bottom) break;
  }
  if (MeasuredHeight == 0) MeasuredHeight = LineTextHeight();
  DeleteRotatedFont(C, rotated_);
  SetBrushColor(entryBrushColor_);
  C->Pen()->SetColor(entryPenColor);
  SyncFont(baseFont_);
  return result;
}

String Renderer::RenderMarkup(std::string_view Text, TRect LineRect, std::size_t& Used) {
  String consumed;
  LineRect.Bottom -= subExtra_;
  lr_ = LineRect;
  lineWidth_ = trailSpaceW_ = 0;
  lineEnd_ = overflow_ = liSeen_ = false;
  textHit_ = imageHit_ = false;
  currentTitle_.clear();
  x_ = lr_.Left + (Drawing() ? xOffsetInForce_ : 0);
  rtlRight_ = lr_.Right;
  if (Drawing() && focusOpen_ && focusContinues_) {
    focusLeft_ = lr_.Left + 1;
    focusTop_ = lr_.Top;
    focusContinues_ = false;
  }
  if (paraBackground_ && Drawing()) {
    C->Pen()->SetColor(C->Brush()->Color());
    C->FillRect(Rect(DR.Left, lr_.Top, DR.Right, lr_.Top + lineHeight_));
  }

  std::size_t pos = 0;
  while (pos < Text.size() && !lineEnd_ && !overflow_) {
    std::string_view rest = Text.substr(pos);
    const std::size_t t = rest.find('<');
    const std::size_t s = WordWrap ? rest.find(' ') : std::string_view::npos;
    std::size_t runLen;
    if (t != std::string_view::npos && (s == std::string_view::npos || s > t)) runLen = t;
    else if (s != std::string_view::npos) runLen = s + 1;
    else runLen = rest.size();

    if (runLen > 0) {
      const String decoded = DecodeRun(rest.substr(0, runLen));
      RunText(rest, decoded, runLen, consumed, pos);
    }

    // Tags.
    rest = Text.substr(pos);
    if (!rest.empty() && rest[0] == '<' && rest.size() <= 2) {
      pos = Text.size();
      continue;
    }
    if (lineEnd_ || rest.empty() || rest[0] != '<' || rest.size() < 3) continue;
    const std::size_t gt = rest.find('>');
    const std::string_view tag = gt == std::string_view::npos ? rest : rest.substr(0, gt + 1);
    if (tag[1] == '/' && tag.size() > 3) CloseTag(tag);
    else Tag(tag);
    if (overflow_) break;
    if (gt == std::string_view::npos) {
      pos = Text.size();
    } else {
      consumed.append(rest.substr(0, gt + 1));
      pos += gt + 1;
    }
  }
  Used = pos;

  lineWidth_ -= trailSpaceW_;
  if (MeasuredWidth < lineWidth_) MeasuredWidth = lineWidth_ + 2;
  if (Drawing() && focusOpen_) {
    DrawFocusSegment(x_, lr_.Bottom, focusTop_);
    focusContinues_ = true;
  }
  return consumed;
}

void Renderer::RunText(std::string_view Markup, const String& Decoded, std::size_t MarkupLen,
                       String& Consumed, std::size_t& Pos) {
  if (Decoded.empty()) return;
  const int h = LineTextHeight();  // TextHeight is the font's line height for any text
  if (subscript_) subExtra_ = std::max(subExtra_, h / 4);
  if (superscript_) supExtra_ = std::max(supExtra_, h / 4);
  lineHeight_ = std::max(lineHeight_, h);
  if (hidden_) {
    if (firstPass_) PlainText += Decoded;
    Pos += MarkupLen;
    return;
  }
  int w;
  if (measuring_) {
    w = CalcWidth(Decoded, Rect(lr_.Left, lr_.Top, lr_.Right, lr_.Bottom));
    lineWidth_ += w;
    const int hx = HitX - lr_.Left;
    if (hx >= lineWidth_ - w && hx <= lineWidth_ && inAnchor_) {
      textHit_ = true;
      if (HitY > lr_.Top) {
        AnchorHref = currentHref_;
        hitPending_ = true;
      }
    }
  } else {
    // Right-to-left reading places the runs from the right edge leftwards.
    const bool rtl = (flags_ & DT_RTLREADING) != 0;
    TRect run = rtl ? Rect(lr_.Left, lr_.Top, rtlRight_, lr_.Bottom) : Rect(x_, lr_.Top, lr_.Right, lr_.Bottom);
    if (superscript_) run.Bottom -= supExtra_;
    if (subscript_) run.Bottom += subExtra_;
    run.Bottom -= imgOffset_;
    TRect drawRect = run;
    if (C->Font()->Style().Contains(fsItalic)) drawRect.Right += 2;
    w = CalcWidth(Decoded, run);
    if (rtl) {
      run.Left = rtlRight_ - w;
      drawRect = run;
      if (C->Font()->Style().Contains(fsItalic)) drawRect.Right += 2;
    }
    const UINT drawFlags = flags_ & ~DT_EXTERNALLEADING;
    // A run of blanks shows nothing unless a solid brush or a line under or through it does.
    const bool blank = Decoded.find_first_not_of(' ') == String::npos &&
                       C->Brush()->Style() == bsClear && !C->Font()->Style().Contains(fsUnderline) &&
                       !C->Font()->Style().Contains(fsStrikeOut);
    if (!blank && (WordWrap || x_ < lr_.Right - WWidth())) {
      if (shadow_) {
        const TColor keep = C->Font()->Color();
        C->Font()->SetColor(ShadowColor);
        TRect sr = drawRect;
        sr.Left += ShadowOffset;
        sr.Right += ShadowOffset;
        sr.Top += ShadowOffset;
        sr.Bottom += ShadowOffset;
        DrawTextEx(C->Handle(), Decoded, -1, &sr, drawFlags, nullptr);
        C->Font()->SetColor(keep);
      }
      DrawTextEx(C->Handle(), Decoded, -1, &drawRect, drawFlags, nullptr);
    }
    if (focusOpen_) FocusHref = currentHref_;
    if (errorMark_) {
      const TColor keep = C->Pen()->Color();
      C->Pen()->SetColor(0x0000FF);
      int zx = x_ & ~1;
      int zy = zx % 4 == 0 ? lr_.Bottom + 1 : lr_.Bottom - 1;
      C->MoveTo(zx, zy);
      while (zx < x_ + w) {
        zx += 2;
        zy = zy == lr_.Bottom + 1 ? lr_.Bottom - 1 : lr_.Bottom + 1;
        C->LineTo(zx, zy);
      }
      C->Pen()->SetColor(keep);
    }
    x_ += w;
    if (rtl) rtlRight_ -= w;
  }
  const int available = lr_.Right - (lr_.Left + xOffsetInForce_);
  const bool fits = lineWidth_ < available || w >= available;
  if (fits || !WordWrap) {
    // Only runs the line takes go to the plain text, so a run moved to the next line counts once.
    if (firstPass_) PlainText += Decoded;
    Consumed.append(Markup.substr(0, MarkupLen));
    Pos += MarkupLen;
    trailSpaceW_ = MarkupLen <= Decoded.size() && Decoded[MarkupLen - 1] == ' ' ? SpaceWidth() : 0;
  } else {
    lineEnd_ = true;
    lineWidth_ -= w;
  }
}

void Renderer::Tag(std::string_view T) {
  const char a = UpperAscii(T[1]);
  const char b = UpperAscii(T[2]);
  const String upper = UpperAsciiOf(T.substr(0, std::min<std::size_t>(T.size(), 5)));
  switch (a) {
    case 'A': OpenAnchor(T); break;
    case 'B':
      if (b == '>') SetFontStyle(fsBold, true);
      else if (b == 'L') {
        if (!BlinkOn) C->Font()->SetColor(entryBrushColor_);
      } else if (b == 'O') Body(T);
      else if (b == 'R') {
        lineEnd_ = true;
        if (firstPass_) PlainText += '\r';
      }
      break;
    case 'E':
      if (Drawing()) errorMark_ = true;
      break;
    case 'F': Font(T); break;
    case 'H':
      if (b == 'I') {
        if (Drawing()) {
          hiFontColorSave_ = C->Font()->Color();
          hiBrushSave_ = BrushColor();
          SetBrushColor(clHighlight);
          C->Font()->SetColor(clHighlightText);
        }
      } else if (b == 'R') HorizontalRule(T);
      break;
    case 'I':
      if (b == '>') SetFontStyle(fsItalic, true);
      else if (b == 'N') {
        int n;
        if (TryStrToInt(LetterAttr(T, 'X'), n) && n > lineWidth_) {
          lineWidth_ = n;
          x_ = DR.Left + n;
        }
      } else if (b == 'M') Image(T);
      break;
    case 'L': ListItem(T); break;
    case 'O':
      if (b == 'F') {
        xOffset_ = StrToIntDef(LetterAttr(T, 'X'), 0);
        x_ = xOffset_;
        lineWidth_ = xOffset_;
      }
      break;
    case 'P': Paragraph(T); break;
    case 'R': CreateRotatedFont(C, StrToIntDef(LetterAttr(T, 'A'), 0), rotated_); break;
    case 'S':
      if (upper == "<SUB>") subscript_ = true;
      else if (upper == "<SUP>") superscript_ = true;
      else if (b == '>') SetFontStyle(fsStrikeOut, true);
      else if (b == 'H') shadow_ = true;
      break;
    case 'U':
      if (b == '>') SetFontStyle(fsUnderline, true);
      else {
        ++listLevel_;
        lineEnd_ = true;
      }
      break;
    case 'Z': hidden_ = true; break;
    default: break;
  }
}

void Renderer::CloseTag(std::string_view T) {
  const char a = UpperAscii(T[2]);
  const char b = UpperAscii(T[3]);
  switch (a) {
    case 'A': CloseAnchor(); break;
    case 'B':
      if (b == '>') SetFontStyle(fsBold, false);
      else C->Font()->SetColor(baseFont_.Color());
      break;
    case 'E':
      if (Drawing()) errorMark_ = false;
      break;
    case 'F':
      C->Font()->SetName(baseFont_.Name());
      C->Font()->SetHeight(baseFont_.Height());
      if (!measuring_ && !Selected) {
        C->Font()->SetColor(baseFont_.Color());
        SetBrushColor(fontBrushSave_);
      }
      break;
    case 'H':
      if (Drawing()) {
        C->Font()->SetColor(hiFontColorSave_);
        SetBrushColor(hiBrushSave_);
      }
      break;
    case 'I': SetFontStyle(fsItalic, false); break;
    case 'L': lineEnd_ = true; break;
    case 'O': xOffset_ = 0; break;
    case 'P':
      lineEnd_ = true;
      if (Drawing()) {
        if (!Selected) SetBrushColor(pBrushSave_);
        paraBackground_ = false;
      }
      break;
    case 'R': DeleteRotatedFont(C, rotated_); break;
    case 'S':
      if (b == 'U') subscript_ = superscript_ = false;
      else if (b == 'H') shadow_ = false;
      else SetFontStyle(fsStrikeOut, false);
      break;
    case 'U':
      if (b == '>' || listLevel_ < 1) SetFontStyle(fsUnderline, false);
      else --listLevel_;
      break;
    case 'Z': hidden_ = false; break;
    default: break;
  }
}

void Renderer::OpenAnchor(std::string_view T) {
  if (Drawing() && AnchorCount == FocusAnchorIndex) {
    focusOpen_ = true;
    focusContinues_ = false;
    focusLeft_ = x_;
    focusTop_ = lr_.Top;
  }
  ++AnchorCount;
  const bool hovered = AnchorCount == HoverAnchorIndex;
  if ((!HoverOnly || hovered) && Drawing()) {
    SetFontStyle(fsUnderline, true);
    if (HoverBrushColor != clNone) {
      anchorBrushSave_ = BrushColor();
      SetBrushColor(HoverBrushColor);
    }
    if (HoverFontColor != clNone) {
      anchorFontColorSave_ = C->Font()->Color();
      C->Font()->SetColor(HoverFontColor);
    }
  }
  if (!Selected && !(HoverOnly && hovered && HoverFontColor != clNone)) C->Font()->SetColor(AnchorColor);
  const std::string_view attrs = T.substr(2);
  const String upper = UpperAsciiOf(attrs);
  const Attr href = FindAttr(upper, attrs, "HREF");
  if (href.Found) {
    currentHref_ = href.Value;
    inAnchor_ = true;
  }
  const Attr title = FindAttr(upper, attrs, "TITLE");
  if (title.Found) currentTitle_ = title.Value;
  anchorStartX_ = lineWidth_;
  anchorStartTop_ = lr_.Top;
  anchorStartLine_ = lineNo_;
}

void Renderer::CloseAnchor() {
  const bool hovered = AnchorCount == HoverAnchorIndex;
  if ((!HoverOnly || hovered) && Drawing()) {
    SetFontStyle(fsUnderline, false);
    if (HoverBrushColor != clNone) SetBrushColor(anchorBrushSave_);
    if (HoverFontColor != clNone) C->Font()->SetColor(anchorFontColorSave_);
  }
  if (!Selected) C->Font()->SetColor(baseFont_.Color());
  inAnchor_ = false;
  if (hitPending_) {
    AnchorRect = Rect(lr_.Left + anchorStartX_, anchorStartTop_, lr_.Left + lineWidth_, lr_.Bottom);
    if (anchorStartLine_ != lineNo_) {
      AnchorRect.Left = lr_.Left;
      AnchorRect.Top = lr_.Top;
    }
    AnchorUnderPoint = AnchorCount;
    hitPending_ = false;
  }
  if (Drawing() && focusOpen_) {
    const int bottom = lr_.Bottom - imgOffset_;
    DrawFocusSegment(x_, bottom, bottom - LineTextHeight());
    focusOpen_ = false;
    focusContinues_ = false;
  }
}

void Renderer::DrawFocusSegment(int Right, int Bottom, int Top) {
  const TRect r = Rect(focusLeft_ - 1, Top, Right + 1, Bottom);
  if (r.Right > r.Left && r.Bottom > r.Top) DrawFocusRect(C->Handle(), &r);
}

void Renderer::Body(std::string_view T) {
  if (!Drawing() || Selected) return;
  const std::string_view attrs = T.size() > 5 ? T.substr(5) : std::string_view();
  const String upper = UpperAsciiOf(attrs);
  auto tiled = [&](const Attr& a, bool rightColumn) {
    if (!a.Found || a.Value.empty()) return;
    const ImageSource img = Resolve(a.Value, 0, 0);
    if (img.kind == ImageSource::None || img.W <= 0 || img.H <= 0) return;
    if (img.kind != ImageSource::Picture) {
      const int imageWidth = Images ? Images->Width() : 0;
      DrawImage(img, rightColumn ? lr_.Right - imageWidth : x_, lr_.Top);
      return;
    }
    // Only the tiles that meet both the rectangle and the canvas's clip are drawn.
    const TRect clip = C->ClipRect();
    const int left = std::max(DR.Left, clip.Left), right = std::min(DR.Right, clip.Right);
    const int topEdge = std::max(DR.Top, clip.Top), bottomEdge = std::min(DR.Bottom, clip.Bottom);
    if (left >= right || topEdge >= bottomEdge) return;
    const int save = SaveDC(C->Handle());
    IntersectClipRect(C->Handle(), DR.Left, DR.Top, DR.Right, DR.Bottom);
    for (int y = DR.Top + (topEdge - DR.Top) / img.H * img.H; y < bottomEdge; y += img.H) {
      if (rightColumn) {
        C->Draw(DR.Right - img.W, y, img.Pic);
      } else {
        for (int x = DR.Left + (left - DR.Left) / img.W * img.W; x < right; x += img.W) C->Draw(x, y, img.Pic);
      }
    }
    RestoreDC(C->Handle(), save);
  };
  tiled(FindAttr(upper, upper, "BACKGROUND"), false);
  tiled(FindAttr(upper, upper, "BGTOPLEFT"), false);
  tiled(FindAttr(upper, upper, "BGTOPRIGHT"), true);
  const Attr bg = FindAttr(upper, upper, "BGCOLOR");
  const Attr bgTo = FindAttr(upper, upper, "BGCOLORTO");
  if (bg.Found && !bg.Value.empty()) {
    const TColor from = ParseColor(bg.Value);
    if (bgTo.Found && !bgTo.Value.empty()) {
      const Attr dir = FindAttr(upper, upper, "DIR");
      DrawGradient(C, from, ParseColor(bgTo.Value), clNone, 64, DR, !dir.Found || dir.Value == "H");
      C->Brush()->SetStyle(bsClear);
    } else {
      fontBrushSave_ = BrushColor();
      const TColor pen = C->Pen()->Color();
      SetBrushColor(from);
      C->Pen()->SetColor(from);
      C->Rectangle(DR.Left - 2, DR.Top, DR.Right, DR.Bottom);
      C->Pen()->SetColor(pen);
    }
  }
}

void Renderer::Font(std::string_view T) {
  if (T.back() != '>') return;
  const std::string_view attrs = T.size() > 5 ? T.substr(5) : std::string_view();
  const String upper = UpperAsciiOf(attrs);
  fontBrushSave_ = BrushColor();
  const Attr face = FindAttr(upper, upper, "FACE");
  if (face.Found) C->Font()->SetName(face.Value);
  const Attr color = FindAttr(upper, upper, " COLOR");
  if (color.Found && !Selected && !color.Value.empty()) C->Font()->SetColor(ParseColor(color.Value));
  const Attr bg = FindAttr(upper, upper, "BGCOLOR");
  if (bg.Found && Drawing() && !Selected && !bg.Value.empty()) SetBrushColor(ParseColor(bg.Value));
  const std::size_t size = upper.find("SIZE");
  if (size != String::npos) {
    const std::size_t eq = upper.find('=', size + 4);
    if (eq != String::npos) {
      String after = upper.substr(eq + 1);
      const std::size_t q = after.find('"');
      if (q != String::npos) after.erase(0, q + 1);
      C->Font()->SetSize(FontSizeOf(ValToInt(after)));
    }
  }
}

void Renderer::Paragraph(std::string_view T) {
  if (T.back() != '>') return;
  const std::string_view attrs = T.substr(2);
  const String upper = UpperAsciiOf(attrs);
  const Attr align = FindAttr(upper, upper, "ALIGN");
  if (align.Found) {
    if (align.Value.find("RIGHT") != String::npos) alignment_ = 1;
    if (align.Value.find("LEFT") != String::npos) alignment_ = 0;
    if (align.Value.find("CENTER") != String::npos) alignment_ = 2;
  }
  const Attr indent = FindAttr(upper, upper, "INDENT");
  if (indent.Found) paragraphIndent_ = StrToIntDef(indent.Value, 0);
  const Attr bg = FindAttr(upper, upper, "BGCOLOR");
  if (bg.Found && !Selected && Drawing()) {
    paraBackground_ = true;
    const TColor from = bg.Value.empty() ? BrushColor() : ParseColor(bg.Value);
    const Attr bgTo = FindAttr(upper, upper, "BGCOLORTO");
    if (bgTo.Found && !bgTo.Value.empty()) {
      DrawGradient(C, from, ParseColor(bgTo.Value), clNone, 64,
                   Rect(DR.Left, lr_.Top, DR.Right, lr_.Bottom + 2), true);
      C->Brush()->SetStyle(bsClear);
    } else {
      pBrushSave_ = BrushColor();
      SetBrushColor(from);
      C->Pen()->SetColor(from);
      C->FillRect(Rect(DR.Left, lr_.Top, DR.Right, lr_.Bottom));
    }
  }
}

void Renderer::ListItem(std::string_view T) {
  lineWidth_ += listLevel_ * kListIndent;
  if (liSeen_) {
    overflow_ = true;
    return;
  }
  liSeen_ = true;
  x_ += (listLevel_ - 1) * kListIndent;
  if (Drawing() && !hidden_) {
    const std::string_view attrs = T.substr(2);
    const String upper = UpperAsciiOf(attrs);
    const Attr type = FindAttr(upper, upper, "TYPE");
    const Attr color = FindAttr(upper, upper, "COLOR");
    const bool hasColor = color.Found && !color.Value.empty();
    if (type.Found && (type.Value == "SQUARE" || type.Value == "CIRCLE")) {
      const TColor save = BrushColor();
      const TColor c = hasColor ? ParseColor(color.Value) : C->Font()->Color();
      C->Pen()->SetColor(c);
      C->Pen()->SetStyle(psSolid);
      SetBrushColor(c);
      if (type.Value == "SQUARE") C->Rectangle(x_, lr_.Top + 2, x_ + 8, lr_.Top + 10);
      else C->Ellipse(x_, lr_.Top + 2, x_ + 8, lr_.Top + 10);
      SetBrushColor(save);
      C->Brush()->SetStyle(bsClear);
    } else {
      const TColor keepColor = C->Font()->Color();
      const String keepName = C->Font()->Name();
      if (hasColor) C->Font()->SetColor(ParseColor(color.Value));
      C->Font()->SetName("Symbol");
      TRect r = Rect(x_, lr_.Top, lr_.Right, lr_.Bottom);
      DrawText(C->Handle(), listLevel_ % 2 == 0 ? "o" : "\u2022", -1, &r, 0);
      C->Font()->SetName(keepName);
      C->Font()->SetColor(keepColor);
    }
  }
  x_ += kListIndent;
}

void Renderer::HorizontalRule(std::string_view T) {
  lineEnd_ = true;
  if (!Drawing()) return;
  const std::string_view attrs = T.size() > 3 ? T.substr(3) : std::string_view();
  const String upper = UpperAsciiOf(attrs);
  const Attr color = FindAttr(upper, attrs, "COLOR");
  const TColor keep = C->Pen()->Color();
  C->Pen()->SetColor(color.Found && !color.Value.empty() ? ParseColor(color.Value) : clBlack);
  C->MoveTo(lr_.Left, lr_.Bottom + 1);
  C->LineTo(lr_.Right, lr_.Bottom + 1);
  C->Pen()->SetColor(keep);
}

ImageSource Renderer::Resolve(const String& Src, int W, int H) {
  ImageSource img;
  const String upper = UpperAsciiOf(Src);
  if (upper.rfind("IDX:", 0) == 0) {
    const int n = ValToInt(Src.substr(4));
    if (Images && n >= 0 && n < Images->Count()) {
      img.kind = ImageSource::ListImage;
      img.Index = n;
      img.W = MulDiv(Images->Width(), dpiX_, 96);
      img.H = MulDiv(Images->Height(), dpiY_, 96);
    }
  }
  if (upper.rfind("SSYS:", 0) == 0 || upper.rfind("LSYS:", 0) == 0) {
    TSize size;
    const bool large = upper[0] == 'L';
    const String name = Src.substr(5);
    DrawShellIcon(C, 0, 0, size, ScaleFactor, Printing, false, large, name);
    if (size.cx > 0 && size.cy > 0) {
      img.kind = ImageSource::ShellIcon;
      img.Large = large;
      img.ShellName = name;
      img.W = MulDiv(size.cx, dpiX_, 96);
      img.H = MulDiv(size.cy, dpiY_, 96);
    }
  }
  THTMLPicture* pic = nullptr;
  if (Src.find(':') == String::npos && Container) pic = Container->FindPicture(Src);
  if (Src.find("://") != String::npos && Cache) {
    pic = Cache->FindPicture(Src);
    if (!pic) {
      pic = Cache->AddPicture();
      pic->SetAsynch(false);
      pic->LoadFromURL(Src);
    }
  }
  if (pic && !pic->Empty() && pic->Width() > 0 && pic->Height() > 0) {
    const int pw = pic->Width(), ph = pic->Height();
    img.kind = ImageSource::Picture;
    img.Pic = pic;
    img.Sized = W > 0 || H > 0;
    if (W > 0 && H > 0) {
      img.DrawW = W;
      img.DrawH = H;
    } else if (W > 0) {
      img.DrawW = W;
      img.DrawH = static_cast<int>(Round(static_cast<double>(ph) * W / pw));
    } else if (H > 0) {
      img.DrawW = static_cast<int>(Round(static_cast<double>(pw) * H / ph));
      img.DrawH = H;
    } else {
      img.DrawW = pw;
      img.DrawH = ph;
    }
    img.W = MulDiv(img.Sized ? img.DrawW : pic->MaxWidth(), dpiX_, 96);
    img.H = MulDiv(img.Sized ? img.DrawH : pic->MaxHeight(), dpiY_, 96);
  }
  return img;
}

void Renderer::DrawImage(const ImageSource& Img, int X, int Y) {
  switch (Img.kind) {
    case ImageSource::ListImage:
      if (!Printing) {
        Images->Draw(C, X, Y, Img.Index, true);
      } else {
        TBitmap bmp;
        bmp.SetSize(Images->Width(), Images->Height());
        bmp.Canvas()->Brush()->SetColor(clWhite);
        bmp.Canvas()->FillRect(Rect(0, 0, Images->Width(), Images->Height()));
        if (Images->GetBitmap(Img.Index, &bmp))
          StretchBitmapDIB(C,
                           Rect(X, Y, X + static_cast<int>(Round(Images->Width() * ScaleFactor)),
                                Y + static_cast<int>(Round(Images->Height() * ScaleFactor))),
                           &bmp);
      }
      break;
    case ImageSource::ShellIcon: {
      TSize size;
      DrawShellIcon(C, X, Y, size, ScaleFactor, Printing, true, Img.Large, Img.ShellName);
      break;
    }
    case ImageSource::Picture:
      if (Img.Sized) {
        Img.Pic->SetStretch(true);
        C->StretchDraw(Rect(X, Y, X + Img.DrawW, Y + Img.DrawH), Img.Pic);
      } else {
        Img.Pic->FrameCount();
        C->Draw(X + Img.Pic->FrameXPos(), Y + Img.Pic->FrameYPos(), Img.Pic);
      }
      break;
    case ImageSource::None: break;
  }
}

void Renderer::Image(std::string_view T) {
  const std::string_view attrs = T.substr(2);
  const String upper = UpperAsciiOf(attrs);
  const Attr src = FindAttr(upper, attrs, "SRC");
  const int w = StrToIntDef(FindAttr(upper, upper, "WIDTH").Value, 0);
  const int h = StrToIntDef(FindAttr(upper, upper, "HEIGHT").Value, 0);
  const ImageSource img = src.Found && !src.Value.empty() ? Resolve(src.Value, w, h) : ImageSource{};
  if (img.kind == ImageSource::None || img.W <= 0 || img.H <= 0) return;

  const int hx = HitX - lr_.Left;
  if (hx > lineWidth_ && hx < lineWidth_ + img.W && HitY > lr_.Top && HitY < lr_.Top + img.H &&
      inAnchor_) {
    imageHit_ = true;
    AnchorHref = currentHref_;
    if (!currentTitle_.empty()) FocusHref = currentTitle_;
  }
  const int rectWidth = lr_.Right - lr_.Left;
  if (rectWidth < lineWidth_ + img.W && img.W < rectWidth) {
    overflow_ = true;
    return;
  }
  if (Drawing()) DrawImage(img, x_, lr_.Top);
  lineWidth_ += img.W;
  x_ += img.W;
  lineHeight_ = std::max(lineHeight_, img.H);
  if (upper.find("ALIGN") != String::npos) {
    const int gh = LineTextHeight();
    if (upper.find("\"TOP") != String::npos) imgOffset_ = lineHeight_ - gh;
    else if (upper.find("\"MIDDLE") != String::npos) imgOffset_ = (lineHeight_ - gh) / 2;
  }
  if (upper.find("WRAP") != String::npos) {
    lineHeight_ = LineTextHeight();
    imgOffset_ = 0;
  }
}

}  // namespace

bool DrawMarkupText(TCanvas* Canvas, const String& Markup, TRect DrawRect, TCustomImageList* Images,
                    int HitX, int HitY, int FocusAnchorIndex, int HoverAnchorIndex, int ShadowOffset,
                    bool HitTestOnly, bool MeasureOnly, bool Printing, bool Selected, bool BlinkOn,
                    bool HoverOnly, bool WordWrap, double ScaleFactor, TColor AnchorColor,
                    TColor HoverBrushColor, TColor HoverFontColor, TColor ShadowColor,
                    String& AnchorHref, String& PlainText, String& FocusHref, int& MeasuredWidth,
                    int& MeasuredHeight, int& AnchorCount, int& AnchorUnderPoint, TRect& AnchorRect,
                    THTMLPictureCache* PictureCache, TPictureContainer* PictureContainer,
                    int LineSpacing, std::uint8_t RightToLeft) {
  if (!Canvas) return false;
  Renderer r{Canvas, DrawRect, Images, HitX, HitY, FocusAnchorIndex, HoverAnchorIndex, ShadowOffset,
             HitTestOnly, MeasureOnly, Printing, Selected, BlinkOn, HoverOnly, WordWrap, ScaleFactor,
             AnchorColor, HoverBrushColor, HoverFontColor, ShadowColor, AnchorHref, PlainText,
             FocusHref, MeasuredWidth, MeasuredHeight, AnchorCount, AnchorUnderPoint, AnchorRect,
             PictureCache, PictureContainer, LineSpacing, RightToLeft, Markup};
  return r.Run();
}

bool DrawMarkupSimple(TCanvas* Canvas, const String& Markup, TRect DrawRect, TCustomImageList* Images,
                      int HitX, int HitY, bool HitTestOnly, bool MeasureOnly, bool Printing,
                      bool Selected, bool BlinkOn, double ScaleFactor, TColor AnchorColor,
                      String& AnchorHref, String& PlainText, int& MeasuredWidth, int& MeasuredHeight) {
  String focusHref;
  int anchorCount = 0, anchorUnderPoint = -1;
  TRect anchorRect{};
  return DrawMarkupText(Canvas, Markup, DrawRect, Images, HitX, HitY, -1, -1, 1, HitTestOnly,
                        MeasureOnly, Printing, Selected, BlinkOn, false, false, ScaleFactor,
                        AnchorColor, clNone, clNone, clGray, AnchorHref, PlainText, focusHref,
                        MeasuredWidth, MeasuredHeight, anchorCount, anchorUnderPoint, anchorRect,
                        nullptr, nullptr, 0, 0);
}

}  // namespace pl::listview
