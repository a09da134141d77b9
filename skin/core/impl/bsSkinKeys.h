#pragma once
// Key tables of the skin element classes: one row per ini key, naming the member it sets. The
// same table drives reading and writing; a missing integer or text key takes the value a newly
// made element holds, the other kinds the missing-key value of their codec.

#include <cstddef>
#include <type_traits>
#include <variant>

#include "platform/core/IniFiles.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinKeywords.h"
#include "skin/core/bsUtils.h"

namespace skin::impl {

template <class C>
struct SkinKey {
  const char* Name;
  std::variant<int C::*, pl::TRect C::*, pl::TPoint C::*, bool C::*, pl::String C::*, pl::TFontStyles C::*,
               pl::TAlignment C::*, TbsStretchType C::*, TbsMorphKind C::*>
      Member;
};

// The missing-key values of integer and text keys: those of an element made with no name (or of
// a new section object).
template <class C>
const C& NewElement() {
  if constexpr (std::is_constructible_v<C, pl::String>) {
    static const C element{pl::String()};
    return element;
  } else {
    static const C element{};
    return element;
  }
}

struct KeyReader {
  pl::TCustomIniFile& Ini;
  const pl::String& Section;
  const char* Key;

  int Read(int Default) const { return Ini.ReadInteger(Section, Key, Default); }
  pl::String Read(const pl::String& Default) const { return Ini.ReadString(Section, Key, Default); }
  pl::TRect Read(const pl::TRect&) const { return IniReadRect(Ini, Section, Key); }
  pl::TPoint Read(const pl::TPoint&) const { return IniReadPoint(Ini, Section, Key); }
  bool Read(bool) const { return IniReadBool(Ini, Section, Key); }
  pl::TFontStyles Read(pl::TFontStyles) const { return IniReadFontStyles(Ini, Section, Key); }
  pl::TAlignment Read(pl::TAlignment) const { return IniReadAlignment(Ini, Section, Key); }
  TbsStretchType Read(TbsStretchType) const { return IniReadStretchType(Ini, Section, Key); }
  TbsMorphKind Read(TbsMorphKind) const { return IniReadMorphKind(Ini, Section, Key); }
};

struct KeyWriter {
  pl::TCustomIniFile& Ini;
  const pl::String& Section;
  const char* Key;

  void Write(int Value) const { Ini.WriteInteger(Section, Key, Value); }
  void Write(const pl::String& Value) const { Ini.WriteString(Section, Key, Value); }
  void Write(const pl::TRect& Value) const { IniWriteRect(Ini, Section, Key, Value); }
  void Write(const pl::TPoint& Value) const { IniWritePoint(Ini, Section, Key, Value); }
  void Write(bool Value) const { IniWriteBool(Ini, Section, Key, Value); }
  void Write(pl::TFontStyles Value) const { IniWriteFontStyles(Ini, Section, Key, Value); }
  void Write(pl::TAlignment Value) const { IniWriteAlignment(Ini, Section, Key, Value); }
  void Write(TbsStretchType Value) const { IniWriteStretchType(Ini, Section, Key, Value); }
  void Write(TbsMorphKind Value) const { IniWriteMorphKind(Ini, Section, Key, Value); }
};

// Reads the keys in table order from Section (by default the section Element.IDName).
template <class C, std::size_t N>
void ReadKeys(C& Element, pl::TCustomIniFile& Ini, const pl::String& Section, const SkinKey<C> (&Keys)[N]) {
  const C& fresh = NewElement<C>();
  for (const SkinKey<C>& key : Keys) {
    const KeyReader reader{Ini, Section, key.Name};
    std::visit([&](auto member) { Element.*member = reader.Read(fresh.*member); }, key.Member);
  }
}

template <class C, std::size_t N>
void ReadKeys(C& Element, pl::TCustomIniFile& Ini, const SkinKey<C> (&Keys)[N]) {
  ReadKeys(Element, Ini, Element.IDName, Keys);
}

template <class C, std::size_t N>
void WriteKeys(const C& Element, pl::TCustomIniFile& Ini, const pl::String& Section, const SkinKey<C> (&Keys)[N]) {
  for (const SkinKey<C>& key : Keys) {
    const KeyWriter writer{Ini, Section, key.Name};
    std::visit([&](auto member) { writer.Write(Element.*member); }, key.Member);
  }
}

template <class C, std::size_t N>
void WriteKeys(const C& Element, pl::TCustomIniFile& Ini, const SkinKey<C> (&Keys)[N]) {
  WriteKeys(Element, Ini, Element.IDName, Keys);
}

}  // namespace skin::impl

// Defines Class::LoadFromFile and Class::SaveToFile: Base's keys first, then the class's own
// table Keys, read from and written to the section IDName.
#define SKIN_ELEMENT_KEYS(Class, Base, Keys)                 \
  void Class::LoadFromFile(pl::TCustomIniFile& IniFile) {    \
    Base::LoadFromFile(IniFile);                             \
    skin::impl::ReadKeys(*this, IniFile, Keys);              \
  }                                                          \
  void Class::SaveToFile(pl::TCustomIniFile& IniFile) {      \
    Base::SaveToFile(IniFile);                               \
    skin::impl::WriteKeys(*this, IniFile, Keys);             \
  }
