#include "skin/core/bsSkinKeywords.h"

#include "skin/core/impl/bsKeywordCodec.h"

using namespace pl;

namespace skin {

namespace {

constexpr impl::KeywordSet<TbsStretchType, 3> kStretchTypes{
    {"stfull", "sthorz", "stvert"}, bsstFull, bsstHorz};
constexpr impl::KeywordSet<TbsMorphKind, 7> kMorphKinds{
    {"mkdefault", "mkgradient", "mkleftgradient", "mkrightgradient", "mkleftslide", "mkrightslide", "mkpush"},
    mkDefault,
    mkDefault};
constexpr impl::KeywordSet<TbsInActiveEffect, 6> kInActiveEffects{
    {"iebrightness", "iedarkness", "iegrayscale", "ienoise", "iesplitblur", "ieinvert"},
    ieBrightness,
    ieGrayScale};

}  // namespace

TbsStretchType IniReadStretchType(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return impl::ReadKeyword(IniFile, Section, Ident, kStretchTypes);
}

TbsMorphKind IniReadMorphKind(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return impl::ReadKeyword(IniFile, Section, Ident, kMorphKinds);
}

TbsInActiveEffect IniReadInActiveEffect(TCustomIniFile& IniFile, const String& Section, const String& Ident) {
  return impl::ReadKeyword(IniFile, Section, Ident, kInActiveEffects);
}

void IniWriteStretchType(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                         TbsStretchType Value) {
  impl::WriteKeyword(IniFile, Section, Ident, Value, kStretchTypes);
}

void IniWriteMorphKind(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                       TbsMorphKind Value) {
  impl::WriteKeyword(IniFile, Section, Ident, Value, kMorphKinds);
}

void IniWriteInActiveEffect(TCustomIniFile& IniFile, const String& Section, const String& Ident,
                            TbsInActiveEffect Value) {
  impl::WriteKeyword(IniFile, Section, Ident, Value, kInActiveEffects);
}

}  // namespace skin
