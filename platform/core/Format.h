#pragma once
// Text formatting and number conversion with the framework's rules, always in the C locale:
// Format and its argument type, float texts, integer and float parsing, and the rounding
// helpers. Every function is pure and may be called from any thread; a TVarRec owns a copy of
// its text and results belong to the caller. Conversions that fail raise EConvertError with
// the standard texts; the Try/Def variants never throw.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "platform/core/Exceptions.h"
#include "platform/core/String.h"

namespace pl {

// One argument of Format: an integer (remembering its width and signedness, so "%x" of the
// int -1 is "FFFFFFFF"), a double, a text or a pointer. A null const char* is "".
class TVarRec {
 public:
  enum class Type { Signed, Unsigned, Float, Text, Pointer };

  template <std::integral T>
    requires(!std::same_as<T, bool>)
  TVarRec(T value) noexcept
      : type_(std::is_signed_v<T> ? Type::Signed : Type::Unsigned),
        int_(static_cast<std::int64_t>(value)),
        bits_(static_cast<std::make_unsigned_t<T>>(value)) {}
  template <typename E>
    requires std::is_enum_v<E>
  TVarRec(E value) noexcept : TVarRec(static_cast<std::underlying_type_t<E>>(value)) {}
  TVarRec(bool) = delete;
  TVarRec(double value) noexcept : type_(Type::Float), float_(value) {}
  TVarRec(const char* text) : type_(Type::Text), text_(text ? text : "") {}
  TVarRec(std::string_view text) : type_(Type::Text), text_(text) {}
  TVarRec(const String& text) : type_(Type::Text), text_(text) {}
  TVarRec(const void* pointer) noexcept
      : type_(Type::Pointer), bits_(reinterpret_cast<std::uintptr_t>(pointer)) {}
  TVarRec(std::nullptr_t) noexcept : type_(Type::Pointer) {}

  Type VType() const noexcept { return type_; }
  std::int64_t Int() const noexcept { return int_; }     // Signed: the value
  std::uint64_t Bits() const noexcept { return bits_; }  // integers at their own width; pointers
  double Float() const noexcept { return float_; }
  const String& Text() const noexcept { return text_; }

 private:
  Type type_;
  std::int64_t int_ = 0;
  std::uint64_t bits_ = 0;
  double float_ = 0;
  String text_;
};

// "%[index:][-][width][.prec]type" with '*' for width or precision (taken from the next
// integer argument; a negative one means none) and "%%". Types: d u x (upper case, precision =
// minimum digits), s (precision = maximum code points), f n (precision 2 by default), e, g
// (15 significant digits by default), p (16 hex digits). Widths count code points. A malformed
// format, a missing argument or a wrong argument type raises EConvertError.
String Format(std::string_view format, std::initializer_list<TVarRec> args = {});

// Float texts round the 18-digit decimal expansion half away from zero.
String FloatToStr(double value);  // as "%g"
// Pattern: '0' digit, '#' optional digit, '.' decimal point, ',' thousands grouping, '...' or
// "..." literals, other characters literal; up to three sections "positive;negative;zero".
String FormatFloat(std::string_view pattern, double value);

String IntToStr(std::int64_t value);
namespace impl {
String IntToHexBits(std::uint64_t bits, int digits);
}
// Upper-case hex of the value at its own width, at least `digits` digits.
template <std::integral T>
String IntToHex(T value, int digits) {
  return impl::IntToHexBits(static_cast<std::make_unsigned_t<T>>(value), digits);
}

// Leading blanks, an optional sign, then decimal digits or hex after "$", "0x" or "0X", and
// nothing after. Hex gives the bit pattern of the width ("$FFFFFFFF" is -1 for StrToInt).
int StrToInt(std::string_view s);
std::int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int defaultValue) noexcept;
bool TryStrToInt(std::string_view s, int& value) noexcept;
bool TryStrToInt64(std::string_view s, std::int64_t& value) noexcept;

// Leading blanks, [sign]digits[.digits][E[sign]digits], '.' as the decimal point.
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double defaultValue) noexcept;
bool TryStrToFloat(std::string_view s, double& value) noexcept;

// Round ties to even; Round and Trunc give 0 for NaN and saturate outside the int64 range.
std::int64_t Round(double x) noexcept;
std::int64_t Trunc(double x) noexcept;
// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0 or the result overflows.
int MulDiv(int a, int b, int c) noexcept;
// Rounds to single precision.
float Single(double x) noexcept;

struct TFormatSettings {
  char DecimalSeparator;
  char ThousandSeparator;
  char DateSeparator;
  char TimeSeparator;
  const char* ShortDateFormat;
  const char* LongTimeFormat;
};
inline constexpr TFormatSettings FormatSettings{'.', ',', '-', ':', "yyyy-mm-dd", "hh:nn:ss"};

}  // namespace pl
