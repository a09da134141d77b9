#include "listview/RlvUtil.h"

#include <string_view>

namespace pl::listview {

namespace {

String Utf8Of(char32_t Ch) {
  String s;
  if (Ch < 0x80) {
    s += static_cast<char>(Ch);
  } else if (Ch < 0x800) {
    s += static_cast<char>(0xC0 | (Ch >> 6));
    s += static_cast<char>(0x80 | (Ch & 0x3F));
  } else if (Ch < 0x10000) {
    s += static_cast<char>(0xE0 | (Ch >> 12));
    s += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (Ch & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (Ch >> 18));
    s += static_cast<char>(0x80 | ((Ch >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((Ch >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (Ch & 0x3F));
  }
  return s;
}

// Byte offset of the first single occurrence of c in s, or npos: an occurrence followed by c is
// skipped, the last character always counts, any other counts when first or not preceded by c.
std::size_t FindSingle(std::string_view c, std::string_view s) {
  std::size_t from = 0;
  while (true) {
    std::size_t p = s.find(c, from);
    if (p == std::string_view::npos) return p;
    std::size_t next = p + c.size();
    if (next >= s.size()) return p;
    bool doubledAfter = s.compare(next, c.size(), c) == 0;
    bool doubledBefore = p >= c.size() && s.compare(p - c.size(), c.size(), c) == 0;
    if (!doubledAfter && !doubledBefore) return p;
    from = next;
  }
}

}  // namespace

String EncodeLineBreaks(const String& S) {
  String r = S;
  for (char& c : r) {
    if (c == '\r') c = '\t';
    else if (c == '\n') c = '\b';
  }
  return r;
}

String DecodeLineBreaks(const String& S, bool MultiLine) {
  String r = S;
  for (char& c : r) {
    if (c == '\t') c = '\r';
    else if (c == '\b') c = '\n';
  }
  if (MultiLine) return r;
  String line;
  ExtractFirstLine(r, false, line);
  return line;
}

void ExtractFirstLine(String& S, bool KeepRest, String& Line) {
  std::size_t p = S.find('\r');
  if (p == String::npos) {
    Line = S;
    S.clear();
    return;
  }
  Line = S.substr(0, p);
  std::size_t rest = p + 1;
  if (rest < S.size() && S[rest] == '\n') ++rest;
  if (KeepRest) S.erase(0, rest);
  else S.clear();
}

int PosSingleChar(char32_t Ch, const String& S) {
  String c = Utf8Of(Ch);
  std::size_t p = FindSingle(c, S);
  if (p == std::string_view::npos) return 0;
  return static_cast<int>(CodePointCount(std::string_view(S).substr(0, p))) + 1;
}

int CountSingleChars(char32_t Ch, const String& S) {
  String c = Utf8Of(Ch);
  std::string_view rest(S);
  int n = 0;
  while (true) {
    std::size_t p = FindSingle(c, rest);
    if (p == std::string_view::npos) return n;
    ++n;
    rest.remove_prefix(p + c.size());
  }
}

void TFileStringList::Reset() {
  fp = 0;
  cache.clear();
}

void TFileStringList::ReadLn(String& s) {
  s = Strings(fp);  // raises the index error at Eof
  ++fp;
}

void TFileStringList::Write(const String& s) { cache += s; }

void TFileStringList::WriteLn(const String& s) {
  Add(cache + s);
  cache.clear();
}

}  // namespace pl::listview
