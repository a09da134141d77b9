#pragma once
// Keyword values of the skin ini files for three enumerations: the stretch type of skin pictures,
// the morph transition of skinned buttons and the effect that renders an inactive form frame.
// Keywords are compared exactly (case-sensitive); a missing key and an unknown word read as
// different values, listed with each reader. Plain functions over an ini object the caller owns;
// any thread may call them on objects it owns.

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "skin/core/bsUtils.h"

namespace skin {

enum TbsMorphKind {
  mkDefault,
  mkGradient,
  mkLeftGradient,
  mkRightGradient,
  mkLeftSlide,
  mkRightSlide,
  mkPush
};
enum TbsInActiveEffect { ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert };

// "stfull", "sthorz", "stvert". Missing: bsstFull; any other text: bsstHorz.
TbsStretchType IniReadStretchType(pl::TCustomIniFile& IniFile, const pl::String& Section,
                                  const pl::String& Ident);
// "mkdefault", "mkgradient", "mkleftgradient", "mkrightgradient", "mkleftslide", "mkrightslide",
// "mkpush". Missing and any other text: mkDefault.
TbsMorphKind IniReadMorphKind(pl::TCustomIniFile& IniFile, const pl::String& Section,
                              const pl::String& Ident);
// "iebrightness", "iedarkness", "iegrayscale", "ienoise", "iesplitblur", "ieinvert". Missing:
// ieBrightness; any other text: ieGrayScale.
TbsInActiveEffect IniReadInActiveEffect(pl::TCustomIniFile& IniFile, const pl::String& Section,
                                        const pl::String& Ident);

// Each writes the keyword of the value.
void IniWriteStretchType(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                         TbsStretchType Value);
void IniWriteMorphKind(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                       TbsMorphKind Value);
void IniWriteInActiveEffect(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                            TbsInActiveEffect Value);

}  // namespace skin
