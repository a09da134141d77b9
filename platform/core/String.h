#pragma once
// UTF-8 text and the framework's string helpers. Positions and lengths count code points
// (1-based where the framework's functions are); an invalid byte counts as one code point and
// is kept. Case folding is ASCII only. All functions are pure: any thread may call them on
// strings it owns; results are new strings owned by the caller.

#include <cstddef>
#include <string>
#include <string_view>

namespace pl {

using String = std::string;

// --- Code points -----------------------------------------------------------------------------

// One code point of a UTF-8 text. An invalid byte (a stray continuation byte, a truncated or
// overlong sequence, a surrogate, a value above U+10FFFF) is a code point of size 1 with
// valid == false and value U+FFFD.
struct Utf8CodePoint {
  char32_t value = 0;
  std::size_t size = 0;  // bytes; 0 only past the end of the text
  bool valid = false;
};

inline constexpr char32_t kReplacementChar = 0xFFFD;

// The code point starting at byte `offset`. Iterate with
//   for (std::size_t i = 0; i < s.size(); i += DecodeUtf8(s, i).size) ...
Utf8CodePoint DecodeUtf8(std::string_view s, std::size_t offset) noexcept;
std::size_t CodePointCount(std::string_view s) noexcept;
// Byte offset of the code point with 0-based `index`; s.size() when the text is shorter.
std::size_t CodePointOffset(std::string_view s, std::size_t index) noexcept;

// --- 1-based code-point positions --------------------------------------------------------------

int Length(std::string_view s) noexcept;
// `count` code points from `index` (1-based); an index below 1 counts from 1, ranges past the
// end are cut, a negative count gives "".
String Copy(std::string_view s, int index, int count);
// Position of the first `sub` in `s` (1-based), 0 when absent or when `sub` is empty.
int Pos(std::string_view sub, std::string_view s) noexcept;
// As Pos, searching from code point `offset`; 0 when offset < 1 or past the end.
int PosEx(std::string_view sub, std::string_view s, int offset = 1) noexcept;
// Removes `count` code points at `index`; nothing happens when index is outside 1..Length.
void Delete(String& s, int index, int count);
// Inserts `sub` before code point `index`, clamped to 1..Length + 1.
void Insert(std::string_view sub, String& s, int index);

// --- ASCII case and comparison ---------------------------------------------------------------

// One character (a byte or a code point) in the other ASCII case; anything but A-Z / a-z is
// returned unchanged.
template <class C>
constexpr C LowerAscii(C c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<C>(c - 'A' + 'a') : c;
}
template <class C>
constexpr C UpperAscii(C c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<C>(c - 'a' + 'A') : c;
}

String UpperCase(std::string_view s);
String LowerCase(std::string_view s);
// < 0, 0, > 0 as a sorts before, equal to, after b; CompareText folds ASCII letters.
int CompareText(std::string_view a, std::string_view b) noexcept;
bool SameText(std::string_view a, std::string_view b) noexcept;
int CompareStr(std::string_view a, std::string_view b) noexcept;

// --- Trimming, replacing, quoting ------------------------------------------------------------

// Remove blanks and control characters (bytes <= ' ').
String Trim(std::string_view s);
String TrimLeft(std::string_view s);
String TrimRight(std::string_view s);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = unsigned;  // rfReplaceAll | rfIgnoreCase
// Replaces the first (or every) `oldPattern`; an empty pattern changes nothing.
String StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                     TReplaceFlags flags);

// Encloses in `quote`, doubling each quote inside.
String AnsiQuotedStr(std::string_view s, char quote);
String QuotedStr(std::string_view s);  // quote = '\''
// The text inside a leading quote up to its closing quote, doubled quotes made single; `s`
// unchanged when it does not start with `quote` or the closing quote is missing.
String AnsiDequotedStr(std::string_view s, char quote);

// --- UTF-16 at stream edges --------------------------------------------------------------------

// Each invalid byte becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s);
// An unpaired surrogate becomes U+FFFD.
String Utf16ToUtf8(std::u16string_view s);

}  // namespace pl
