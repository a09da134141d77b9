#include "platform/core/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Exceptions.h"

namespace pl {
namespace {

constexpr int kMaxField = 1 << 16;  // the widest width or precision a format may ask for
constexpr int kDefaultFloatDigits = 15;
constexpr int kMaxFloatDigits = 18;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

String HexDigits(std::uint64_t value, int minDigits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  String out;
  do {
    out.insert(out.begin(), kHex[value & 15]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, minDigits - out.size(), '0');
  return out;
}

// A finite double as up to 18 significant decimal digits: d1.d2d3... x 10^exponent.
struct Decimal {
  bool negative = false;
  String digits;  // without trailing zeros; empty for zero
  int exponent = 0;

  bool IsZero() const { return digits.empty(); }
  // The digit standing for 10^power.
  char DigitAt(int power) const {
    const long k = static_cast<long>(exponent) - power;
    return k >= 0 && k < static_cast<long>(digits.size()) ? digits[k] : '0';
  }
  void StripZeros() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) exponent = 0;
  }
  // Keeps `count` significant digits, rounding half away from zero.
  void Round(long count) {
    if (count >= static_cast<long>(digits.size())) return;
    if (count < 0) {
      digits.clear();
      return StripZeros();
    }
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (up) {
      long i = count - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(0, 1, '1');
        ++exponent;
      }
    }
    StripZeros();
  }
};

Decimal ToDecimal(double x) {
  Decimal d;
  d.negative = std::signbit(x);
  if (x == 0) return d;
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                 kMaxFloatDigits - 1).ptr;
  const std::string_view text(buf, end - buf);  // "d.ddde+XX"
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (IsDigit(c)) d.digits += c;
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
  d.StripZeros();
  return d;
}

// Integer and fraction digits of `d` rounded to `decimals` places.
String FixedText(Decimal& d, int decimals, bool thousands) {
  d.Round(static_cast<long>(d.exponent) + 1 + decimals);
  String out;
  for (int p = std::max(d.exponent, 0); p >= 0; --p) {
    out += d.DigitAt(p);
    if (thousands && p > 0 && p % 3 == 0) out += FormatSettings.ThousandSeparator;
  }
  if (decimals > 0) out += FormatSettings.DecimalSeparator;
  for (int p = -1; p >= -decimals; --p) out += d.DigitAt(p);
  return out;
}

// "1.50000000000000E+002" (at least `minDigits` digits, signed 3-digit exponent) or "1.5E20".
String ScientificText(const Decimal& d, std::size_t minDigits, bool fullExponent) {
  String mantissa = d.IsZero() ? "0" : d.digits;
  if (mantissa.size() < minDigits) mantissa.resize(minDigits, '0');
  String out(1, mantissa[0]);
  if (mantissa.size() > 1) out.append(1, FormatSettings.DecimalSeparator).append(mantissa, 1);
  out += 'E';
  if (d.exponent < 0) out += '-';
  else if (fullExponent) out += '+';
  String exponent = std::to_string(std::abs(d.exponent));
  if (fullExponent && exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
  return out + exponent;
}

// Text of `x` for the float types f n e g; a negative precision means the default.
String FloatText(double x, char type, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  Decimal d = ToDecimal(x);
  const int digits = std::clamp(precision < 0 ? kDefaultFloatDigits : precision, 1, kMaxFloatDigits);
  String body;
  if (type == 'f' || type == 'n') {
    body = FixedText(d, precision < 0 ? 2 : precision, type == 'n');
  } else {
    d.Round(digits);
    if (type == 'e')
      body = ScientificText(d, digits, true);
    else if (!d.IsZero() && (d.exponent < -5 || d.exponent >= digits))
      body = ScientificText(d, 0, false);
    else
      body = FixedText(d, std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent), false);
  }
  return d.negative && !d.IsZero() ? "-" + body : body;
}

[[noreturn]] void FormatError(std::string_view format) {
  throw EConvertError(texts::InvalidFormat(String(format)));
}

bool IsInteger(const TVarRec& a) {
  return a.VType() == TVarRec::Type::Signed || a.VType() == TVarRec::Type::Unsigned;
}

// d u x: precision = minimum digits, zero-filled after the sign.
String IntegerText(const TVarRec& a, char type, int precision) {
  const bool negative = type == 'd' && a.VType() == TVarRec::Type::Signed && a.Int() < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(a.Int()) : a.Bits();
  String digits = type == 'x' ? HexDigits(magnitude, 0) : std::to_string(magnitude);
  if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

// ---- FormatFloat ----

// Calls f(c, quoted) for every character of a pattern section, with the quotes removed.
template <typename F>
void WalkPattern(std::string_view section, F f) {
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c != '\'' && c != '"') {
      f(c, false);
      continue;
    }
    const std::size_t close = std::min(section.find(c, i + 1), section.size());
    for (std::size_t k = i + 1; k < close; ++k) f(section[k], true);
    i = close;
  }
}

std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(pattern.substr(start));
  return sections;
}

struct Rendered {
  String text;
  bool zero = true;        // the value rounded to zero
  bool hasDigits = false;  // the section has digit placeholders
};

Rendered RenderSection(std::string_view section, double magnitude) {
  int intPlaces = 0, firstZero = -1, fracPlaces = 0, minFrac = 0;
  bool dot = false, thousands = false;
  WalkPattern(section, [&](char c, bool quoted) {
    if (quoted) return;
    if (c == '0' || c == '#') {
      if (dot) {
        ++fracPlaces;
        if (c == '0') minFrac = fracPlaces;
      } else {
        if (c == '0' && firstZero < 0) firstZero = intPlaces;
        ++intPlaces;
      }
    } else if (c == '.') {
      dot = true;
    } else if (c == ',' && !dot) {
      thousands = true;
    }
  });

  Decimal d = ToDecimal(magnitude);
  d.Round(static_cast<long>(d.exponent) + 1 + fracPlaces);
  String intDigits, fracDigits;
  if (!d.IsZero())
    for (int p = d.exponent; p >= 0; --p) intDigits += d.DigitAt(p);
  const std::size_t minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
  if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
  for (int p = -1; p >= -fracPlaces; --p) fracDigits += d.DigitAt(p);
  while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0') fracDigits.pop_back();

  Rendered r{{}, d.IsZero(), intPlaces + fracPlaces > 0};
  const auto emitInt = [&](std::size_t k) {
    r.text += intDigits[k];
    const std::size_t fromRight = intDigits.size() - 1 - k;
    if (thousands && fromRight > 0 && fromRight % 3 == 0) r.text += FormatSettings.ThousandSeparator;
  };
  // Digits beyond the placeholders go where the first one stands.
  const auto emitLeading = [&] {
    for (std::size_t k = 0; k + intPlaces < intDigits.size(); ++k) emitInt(k);
  };
  int intSeen = 0, fracSeen = 0;
  dot = false;
  WalkPattern(section, [&](char c, bool quoted) {
    if (quoted) {
      r.text += c;
    } else if ((c == '0' || c == '#') && !dot) {
      if (intSeen == 0) emitLeading();
      const std::size_t fromRight = intPlaces - 1 - intSeen++;
      if (fromRight < intDigits.size()) emitInt(intDigits.size() - 1 - fromRight);
    } else if (c == '0' || c == '#') {
      if (fracSeen < static_cast<int>(fracDigits.size())) r.text += fracDigits[fracSeen];
      ++fracSeen;
    } else if (c == '.') {
      if (dot) return;
      dot = true;
      if (intPlaces == 0) emitLeading();
      if (!fracDigits.empty()) r.text += FormatSettings.DecimalSeparator;
    } else if (c != ',') {
      r.text += c;
    }
  });
  return r;
}

// ---- Parsing ----

int DigitValue(char c, int base) {
  const int v = IsDigit(c)                ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : base;
  return v < base ? v : -1;
}

// Decimal within the signed range of `bits`, or hex taken as a bit pattern of `bits`.
bool ParseInteger(std::string_view s, int bits, std::int64_t& value) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16, i += 1;
  } else if (s.size() - i >= 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16, i += 2;
  }
  if (i == s.size()) return false;
  const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint64_t>::max() >> (64 - bits)
                                         : (std::uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    const int digit = DigitValue(s[i], base);
    if (digit < 0 || v > (limit - digit) / base) return false;
    v = v * base + digit;
  }
  const std::uint64_t bitsValue = negative ? 0 - v : v;
  value = bits == 32 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsValue))
                     : static_cast<std::int64_t>(bitsValue);
  return true;
}

bool ParseFloat(std::string_view s, double& value) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - from;
  };
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t number = i;
  std::size_t mantissaDigits = digits();
  if (i < s.size() && s[i] == '.') ++i, mantissaDigits += digits();
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != s.size()) return false;
  double v = 0;
  const auto r = std::from_chars(s.data() + number, s.data() + s.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  value = negative ? -v : v;
  return true;
}

std::int64_t Saturate(double x) noexcept {
  if (std::isnan(x)) return 0;
  if (x >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  if (x < -0x1p63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

}  // namespace

String Format(std::string_view format, std::initializer_list<TVarRec> args) {
  std::size_t i = 0, next = 0;
  const auto nextArg = [&]() -> const TVarRec& {
    if (next >= args.size()) FormatError(format);
    return args.begin()[next++];
  };
  const auto number = [&](int& value) {
    if (i >= format.size() || !IsDigit(format[i])) return false;
    for (value = 0; i < format.size() && IsDigit(format[i]); ++i)
      if ((value = value * 10 + (format[i] - '0')) > kMaxField) FormatError(format);
    return true;
  };
  // A width or precision: digits, '*' (the next argument), or none (-1).
  const auto field = [&]() -> int {
    int value = -1;
    if (i < format.size() && format[i] == '*') {
      ++i;
      const TVarRec& a = nextArg();
      if (!IsInteger(a)) FormatError(format);
      const bool isSigned = a.VType() == TVarRec::Type::Signed;
      if (isSigned ? a.Int() > kMaxField : a.Bits() > kMaxField) FormatError(format);
      value = static_cast<int>(isSigned ? std::max<std::int64_t>(a.Int(), -1) : a.Bits());
    } else {
      number(value);
    }
    return value;
  };

  String out;
  while (i < format.size()) {
    const std::size_t percent = format.find('%', i);
    out.append(format.substr(i, percent - i));
    if (percent == std::string_view::npos) break;
    i = percent + 1;
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const std::size_t mark = i;
    int index = 0;
    if (number(index) && i < format.size() && format[i] == ':') {
      next = static_cast<std::size_t>(index);
      ++i;
    } else {
      i = mark;
    }
    const bool left = i < format.size() && format[i] == '-';
    if (left) ++i;
    const int width = field();
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = field();
    }
    if (i >= format.size()) FormatError(format);
    const char type = LowerAscii(format[i]);
    ++i;

    String body;
    switch (type) {
      case 'd':
      case 'u':
      case 'x': {
        const TVarRec& a = nextArg();
        if (!IsInteger(a)) FormatError(format);
        body = IntegerText(a, type, precision);
        break;
      }
      case 's': {
        const TVarRec& a = nextArg();
        if (a.VType() != TVarRec::Type::Text) FormatError(format);
        body = precision < 0 ? a.Text() : a.Text().substr(0, CodePointOffset(a.Text(), precision));
        break;
      }
      case 'f':
      case 'n':
      case 'e':
      case 'g': {
        const TVarRec& a = nextArg();
        if (a.VType() != TVarRec::Type::Float) FormatError(format);
        body = FloatText(a.Float(), type, precision);
        break;
      }
      case 'p': {
        const TVarRec& a = nextArg();
        if (a.VType() != TVarRec::Type::Pointer) FormatError(format);
        body = HexDigits(a.Bits(), 16);
        break;
      }
      default:
        FormatError(format);
    }
    const std::size_t length = CodePointCount(body);
    if (width > static_cast<int>(length)) {
      const String pad(width - length, ' ');
      body = left ? body + pad : pad + body;
    }
    out += body;
  }
  return out;
}

String FloatToStr(double value) { return FloatText(value, 'g', -1); }

String FormatFloat(std::string_view pattern, double value) {
  if (std::isnan(value) || std::isinf(value)) return FloatText(value, 'g', -1);
  const std::vector<std::string_view> sections = SplitSections(pattern);
  const auto usable = [&](std::size_t k) { return k < sections.size() && !sections[k].empty(); };
  const std::size_t chosen = value < 0 && usable(1) ? 1 : value == 0 && usable(2) ? 2 : 0;
  if (sections[chosen].empty()) return FloatToStr(value);
  Rendered r = RenderSection(sections[chosen], std::fabs(value));
  if (r.zero && chosen != 2 && usable(2)) return RenderSection(sections[2], 0).text;
  if (value < 0 && chosen == 0 && !r.zero && r.hasDigits) r.text.insert(0, 1, '-');
  return r.text;
}

String IntToStr(std::int64_t value) { return std::to_string(value); }

String impl::IntToHexBits(std::uint64_t bits, int digits) { return HexDigits(bits, digits); }

int StrToInt(std::string_view s) {
  int value = 0;
  if (!TryStrToInt(s, value)) throw EConvertError(texts::InvalidInteger(String(s)));
  return value;
}

std::int64_t StrToInt64(std::string_view s) {
  std::int64_t value = 0;
  if (!TryStrToInt64(s, value)) throw EConvertError(texts::InvalidInteger(String(s)));
  return value;
}

int StrToIntDef(std::string_view s, int defaultValue) noexcept {
  int value = 0;
  return TryStrToInt(s, value) ? value : defaultValue;
}

bool TryStrToInt(std::string_view s, int& value) noexcept {
  std::int64_t v = 0;
  if (!ParseInteger(s, 32, v)) return false;
  value = static_cast<int>(v);
  return true;
}

bool TryStrToInt64(std::string_view s, std::int64_t& value) noexcept {
  return ParseInteger(s, 64, value);
}

double StrToFloat(std::string_view s) {
  double value = 0;
  if (!ParseFloat(s, value)) throw EConvertError(texts::InvalidFloat(String(s)));
  return value;
}

double StrToFloatDef(std::string_view s, double defaultValue) noexcept {
  double value = 0;
  return ParseFloat(s, value) ? value : defaultValue;
}

bool TryStrToFloat(std::string_view s, double& value) noexcept { return ParseFloat(s, value); }

std::int64_t Round(double x) noexcept { return Saturate(std::nearbyint(x)); }

std::int64_t Trunc(double x) noexcept { return Saturate(std::trunc(x)); }

int MulDiv(int a, int b, int c) noexcept {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  std::int64_t quotient = product / c;
  const std::int64_t remainder = product % c;
  if (2 * std::abs(remainder) >= std::abs(static_cast<std::int64_t>(c)))
    quotient += (product < 0) != (c < 0) ? -1 : 1;
  return quotient < INT_MIN || quotient > INT_MAX ? -1 : static_cast<int>(quotient);
}

float Single(double x) noexcept { return static_cast<float>(x); }

}  // namespace pl
