#include "skin/core/bsUtils.h"

#include <algorithm>
#include <array>

#include "platform/core/Format.h"
#include "platform/core/Lists.h"
#include "platform/gfx/Graphics.h"
#include "skin/core/impl/bsKeywordCodec.h"

using namespace pl;

namespace skin {

namespace {

// Splits at ',' keeping only the digits of each field, converts the first Count fields strictly
// and ignores the rest.
template <std::size_t Count>
std::array<int, Count> ParseFields(const String& S) {
  std::array<String, Count> fields;
  std::size_t field = 0;
  for (char c : S) {
    if (c == ',') {
      ++field;
      if (field >= Count) break;
    } else if (c >= '0' && c <= '9') {
      fields[field] += c;
    }
  }
  std::array<int, Count> values{};
  for (std::size_t i = 0; i < Count; ++i) values[i] = StrToInt(fields[i]);
  return values;
}

constexpr impl::KeywordSet<TAlignment, 3> kAlignments{
    {"taleftjustify", "tarightjustify", "tacenter"}, taCenter, taRightJustify};

// In set order: bold, italic, underline, strikeout.
constexpr std::array<const char*, 4> kStyleWords{"fsbold", "fsitalic", "fsunderline", "fsstrikeout"};

}  // namespace

TPoint TextToPoint(const String& S) {
  const auto v = ParseFields<2>(S);
  return {v[0], v[1]};
}

TRect TextToRect(const String& S) {
  const auto v = ParseFields<4>(S);
  return {v[0], v[1], v[2], v[3]};
}

TRect IniReadRect(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return TextToRect(IniFile.ReadString(Section, Ident, "0,0,0,0"));
}

TPoint IniReadPoint(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return TextToPoint(IniFile.ReadString(Section, Ident, "0,0"));
}

bool IniReadBool(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return IniFile.ReadInteger(Section, Ident, 0) == 1;
}

TFontStyles IniReadFontStyles(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  const String text = IniFile.ReadString(Section, Ident, "");
  TFontStyles styles;
  for (std::size_t i = 0; i < kStyleWords.size(); ++i)
    if (text.find(kStyleWords[i]) != String::npos) styles.Include(static_cast<TFontStyle>(i));
  return styles;
}

TAlignment IniReadAlignment(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return impl::ReadKeyword(IniFile, Section, Ident, kAlignments);
}

void IniReadStrings(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                    TStrings& Strings) {
  int count = IniFile.ReadInteger(Section, Ident + "count", 0);
  if (count <= 0) return;
  TStringList keys;
  IniFile.ReadSection(Section, keys);
  count = std::min(count, keys.Count());
  for (int i = 0; i < count; ++i) Strings.Add(IniFile.ReadString(Section, IntToStr(i), ""));
}

void IniWriteRect(TCustomIniFile& IniFile, const String& Section, const String& Ident, const TRect& R) {
  IniFile.WriteString(Section, Ident,
                      Format("%d,%d,%d,%d", {R.Left, R.Top, R.Right, R.Bottom}));
}

void IniWritePoint(TCustomIniFile& IniFile, const String& Section, const String& Ident, const TPoint& P) {
  IniFile.WriteString(Section, Ident, Format("%d,%d", {P.X, P.Y}));
}

void IniWriteBool(TCustomIniFile& IniFile, const String& Section, const String& Ident, bool Value) {
  IniFile.WriteInteger(Section, Ident, Value ? 1 : 0);
}

void IniWriteFontStyles(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                        TFontStyles Styles) {
  String text;
  for (std::size_t i = 0; i < kStyleWords.size(); ++i) {
    if (!Styles.Contains(static_cast<TFontStyle>(i))) continue;
    if (!text.empty()) text += ',';
    text += kStyleWords[i];
  }
  IniFile.WriteString(Section, Ident, text);
}

void IniWriteAlignment(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                       TAlignment Value) {
  impl::WriteKeyword(IniFile, Section, Ident, Value, kAlignments);
}

void IniWriteStrings(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                     const TStrings& Strings) {
  IniFile.WriteInteger(Section, Ident + "count", Strings.Count());
  for (int i = 0; i < Strings.Count(); ++i) IniFile.WriteString(Section, IntToStr(i), Strings.Strings(i));
}

std::unique_ptr<pl::TFont> NewDefaultSkinFont(pl::TFontStyles Style) {
  auto f = std::make_unique<pl::TFont>();
  f->SetName("Tahoma");
  f->SetHeight(13);
  f->SetStyle(Style);
  return f;
}

}  // namespace skin
