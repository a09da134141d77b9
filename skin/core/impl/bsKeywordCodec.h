#pragma once
// Keyword values of enumerations in skin ini files: one word per enumeration value, compared
// exactly (case-sensitive).

#include <array>
#include <cstddef>

#include "platform/core/IniFiles.h"

namespace skin::impl {

template <class E, std::size_t N>
struct KeywordSet {
  std::array<const char*, N> Words;  // indexed by the enumeration value
  E Missing;                         // the value of a missing key
  E Unknown;                         // the value of any text not in Words
};

template <class E, std::size_t N>
E ReadKeyword(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
              const KeywordSet<E, N>& Set) {
  const pl::String text = IniFile.ReadString(Section, Ident, Set.Words[Set.Missing]);
  for (std::size_t i = 0; i < N; ++i)
    if (text == Set.Words[i]) return static_cast<E>(i);
  return Set.Unknown;
}

// A value outside the enumeration writes the keyword of the missing-key value.
template <class E, std::size_t N>
void WriteKeyword(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                  E Value, const KeywordSet<E, N>& Set) {
  const auto index = static_cast<std::size_t>(Value);
  IniFile.WriteString(Section, Ident, Set.Words[index < N ? index : static_cast<std::size_t>(Set.Missing)]);
}

}  // namespace skin::impl
