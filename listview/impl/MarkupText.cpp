#include "listview/MarkupText.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

namespace pl::listview {

namespace {

int CharPos(std::string_view s, std::size_t byteOffset) {
  return static_cast<int>(CodePointCount(s.substr(0, byteOffset))) + 1;
}

// Byte offset of the first case-insensitive (ASCII) occurrence of sub in s at or after from.
std::size_t FindNoCase(std::string_view sub, std::string_view s, std::size_t from = 0) {
  if (sub.empty() || sub.size() > s.size()) return std::string_view::npos;
  for (std::size_t i = from; i + sub.size() <= s.size(); ++i) {
    std::size_t k = 0;
    while (k < sub.size() && UpperAscii(s[i + k]) == UpperAscii(sub[k])) ++k;
    if (k == sub.size()) return i;
  }
  return std::string_view::npos;
}

// Replaces every case-insensitive occurrence of find by repl, left to right.
void ReplaceAllNoCase(String& s, std::string_view find, std::string_view repl) {
  std::size_t p = 0;
  while ((p = FindNoCase(find, s, p)) != String::npos) {
    s.replace(p, find.size(), repl);
    p += repl.size();
  }
}

// The hidden-part step of StripMarkup for one spelling of the tags.
void StripHidden(String& s, String& result, std::string_view open, std::string_view close) {
  while (true) {
    std::size_t a = s.find(open);
    if (a == String::npos) return;
    std::size_t b = s.find(close, a + open.size());
    if (b == String::npos) return;
    result.append(s, 0, a);
    s.erase(0, b + close.size());
  }
}

// Byte offset (start, end) of every plain code point of s, with tags as StripTagsSimple sees them.
struct PlainChar {
  std::size_t begin, end;
};
std::vector<PlainChar> PlainChars(std::string_view s) {
  std::vector<PlainChar> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      std::size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
      // No ">" follows: the rest is plain text.
      while (i < s.size()) {
        std::size_t n = DecodeUtf8(s, i).size;
        out.push_back({i, i + n});
        i += n;
      }
      break;
    }
    std::size_t n = DecodeUtf8(s, i).size;
    out.push_back({i, i + n});
    i += n;
  }
  return out;
}

}  // namespace

String StripMarkup(const String& S) {
  String s = S;
  ReplaceAllNoCase(s, "<BR>", "\r\n");
  ReplaceAllNoCase(s, "<HR>", "\r\n");
  String result;
  StripHidden(s, result, "<z>", "</z>");
  StripHidden(s, result, "<Z>", "</Z>");
  while (true) {
    std::size_t a = s.find('<');
    if (a == String::npos) break;
    std::size_t b = s.find('>', a);
    if (b == String::npos) {
      result.append(s);
      return result;
    }
    result.append(s, 0, a);
    s.erase(0, b + 1);
  }
  result.append(s);
  return result;
}

String StripTagsSimple(const String& S) {
  String result;
  std::size_t i = 0;
  while (true) {
    std::size_t a = S.find('<', i);
    if (a == String::npos) break;
    std::size_t b = S.find('>', a);
    if (b == String::npos) break;  // the rest, "<" included, is kept below
    result.append(S, i, a - i);
    i = b + 1;
  }
  result.append(S, i, String::npos);
  return result;
}

int PlainToMarkupPos(const String& S, int N) {
  int c = 1;
  bool inTag = false;
  int p = 1;
  for (std::size_t i = 0; i < S.size(); i += DecodeUtf8(S, i).size, ++p) {
    if (S[i] == '<') inTag = true;
    if (c == N) return p;
    if (!inTag) ++c;
    if (S[i] == '>') inTag = false;
  }
  return c == N ? p : 0;
}

int FindTextFrom(const String& SubStr, const String& S, int From, int& FoundPos, bool MatchCase) {
  FoundPos = 0;
  if (SubStr.empty()) return 0;
  std::size_t start = From > 0 ? CodePointOffset(S, static_cast<std::size_t>(From)) : 0;
  std::string_view rest = std::string_view(S).substr(start);
  std::size_t q = MatchCase ? rest.find(SubStr) : FindNoCase(SubStr, rest);
  if (q == std::string_view::npos) return 0;
  FoundPos = (From > 0 ? From : 0) + CharPos(rest, q);
  return FoundPos;
}

void InsertMarkTags(const String& S, const String& SubStr, const String& Tag, String& Result,
                    bool MatchCase) {
  String plain = StripTagsSimple(S);
  std::vector<PlainChar> chars = PlainChars(S);
  int len = Length(SubStr);
  struct Match {
    std::size_t open, close;
  };
  std::vector<Match> matches;
  int from = 0, found = 0;
  while (len > 0 && FindTextFrom(SubStr, plain, from, found, MatchCase) > 0) {
    std::size_t first = static_cast<std::size_t>(found - 1);
    std::size_t last = first + static_cast<std::size_t>(len) - 1;
    if (last >= chars.size()) break;  // cannot happen: plain and chars agree
    matches.push_back({chars[first].begin, chars[last].end});
    from = found + len - 1;
  }
  String s = S;
  String open = "<" + Tag + ">", close = "</" + Tag + ">";
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    s.insert(it->close, close);
    s.insert(it->open, open);
  }
  Result = std::move(s);
}

void RemoveMarkTags(const String& S, const String& Tag, String& Result) {
  String s = S;
  String open = "<" + Tag + ">", close = "</" + Tag + ">";
  for (std::size_t p; (p = FindNoCase(open, s)) != String::npos;) s.erase(p, open.size());
  for (std::size_t p; (p = FindNoCase(close, s)) != String::npos;) s.erase(p, close.size());
  Result = std::move(s);
}

void UnwrapHashTags(const String& S, String& Result) {
  String s = S;
  std::size_t from = 0;
  while (true) {
    std::size_t p = s.find("<#", from);
    if (p == String::npos) break;
    s.erase(p, 1);
    std::size_t g = s.find('>', p);
    if (g != String::npos) s.erase(g, 1);
    from = p > 0 ? p - 1 : 0;  // a "<" before the "#" may now start another pair
  }
  Result = std::move(s);
}

void LineBreaksToBR(const String& S, bool ConvertCR, String& Result) {
  String r;
  r.reserve(S.size());
  for (char c : S) {
    if (c == '\r') {
      if (ConvertCR) r += "<BR>";
    } else if (c != '\n') {
      r += c;
    }
  }
  Result = std::move(r);
}

int FindPos(const String& SubStr, const String& S, int& P) {
  P = Pos(SubStr, S);
  return P;
}

int PosNoCase(const String& SubStr, const String& S) {
  std::size_t p = FindNoCase(SubStr, S);
  return p == String::npos ? 0 : CharPos(S, p);
}

bool ReplaceNoCase(const String& Find, const String& Replacement, String& S) {
  std::size_t p = FindNoCase(Find, S);
  if (p == String::npos) return false;
  S.replace(p, Find.size(), Replacement);
  return true;
}

int ValToInt(const String& S) {
  std::size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  int base = 10;
  if (i < S.size() && (S[i] == '$' || S[i] == 'x' || S[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::int64_t v = 0;
  for (; i < S.size(); ++i) {
    int d;
    char c = S[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    v = v * base + d;
    if (v > static_cast<std::int64_t>(INT_MAX) + 1) v = static_cast<std::int64_t>(INT_MAX) + 1;
  }
  bool complete = i >= S.size();
  if (complete && negative) return static_cast<int>(-v);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

bool IsDirectory(const String& Path) { return !Path.empty() && DirectoryExists(Path); }

}  // namespace pl::listview
