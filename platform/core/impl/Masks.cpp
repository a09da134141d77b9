#include <cstddef>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

namespace pl {
namespace {

// UTF-8 to code points; an invalid byte becomes one value above the Unicode range, so it only
// ever equals the same invalid byte.
std::u32string Decode(const String& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8CodePoint cp = DecodeUtf8(text, i);
    out += cp.valid ? cp.value : 0x110000 + static_cast<unsigned char>(text[i]);
    i += cp.size;
  }
  return out;
}

}  // namespace

TMask::TMask(const String& mask) {
  const std::u32string text = Decode(mask == "*.*" ? String("*") : mask);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == '*') {
      if (tokens_.empty() || tokens_.back().kind != Token::kAnyRun) tokens_.push_back({Token::kAnyRun, false, {}});
    } else if (c == '?') {
      tokens_.push_back({Token::kAnyChar, false, {}});
    } else if (c != '[') {
      tokens_.push_back({Token::kChar, false, std::u32string(1, LowerAscii(c))});
    } else {
      Token set{Token::kSet, false, {}};
      std::size_t j = i + 1;
      if (j < text.size() && text[j] == '!') {
        set.negate = true;
        ++j;
      }
      for (; j < text.size() && text[j] != ']'; ++j) {
        const bool range = j + 2 < text.size() && text[j + 1] == '-' && text[j + 2] != ']';
        set.chars += text[j];
        set.chars += range ? text[j + 2] : text[j];
        if (range) j += 2;
      }
      if (j >= text.size()) throw EMaskException(texts::InvalidMask(mask, static_cast<int>(text.size()) + 1));
      tokens_.push_back(std::move(set));
      i = j;
    }
  }
}

bool TMask::Matches(const String& fileName) const {
  const std::u32string name = Decode(fileName);
  auto matchesOne = [](const Token& token, char32_t c) {
    switch (token.kind) {
      case Token::kChar: return LowerAscii(c) == token.chars[0];
      case Token::kAnyChar: return true;
      case Token::kSet:
        for (std::size_t k = 0; k + 1 < token.chars.size(); k += 2)
          for (char32_t v : {c, LowerAscii(c), UpperAscii(c)})
            if (v >= token.chars[k] && v <= token.chars[k + 1]) return !token.negate;
        return token.negate;
      case Token::kAnyRun: break;
    }
    return false;
  };
  // Greedy scan that backs up to the last '*' on a mismatch.
  std::size_t t = 0, s = 0, starToken = tokens_.size(), starName = 0;
  while (s < name.size()) {
    if (t < tokens_.size() && tokens_[t].kind == Token::kAnyRun) {
      starToken = t++;
      starName = s;
    } else if (t < tokens_.size() && matchesOne(tokens_[t], name[s])) {
      ++t;
      ++s;
    } else if (starToken < tokens_.size()) {
      t = starToken + 1;
      s = ++starName;
    } else {
      return false;
    }
  }
  while (t < tokens_.size() && tokens_[t].kind == Token::kAnyRun) ++t;
  return t == tokens_.size();
}

bool MatchesMask(const String& fileName, const String& mask) { return TMask(mask).Matches(fileName); }

bool MatchesMaskList(const String& fileName, const String& masks) {
  std::size_t start = 0;
  while (start <= masks.size()) {
    std::size_t end = masks.find(';', start);
    if (end == String::npos) end = masks.size();
    const String mask = Trim(std::string_view(masks).substr(start, end - start));
    if (!mask.empty() && MatchesMask(fileName, mask)) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace pl
