// The list file, stream, CSV and text-file helpers of ListFormats.h.
#include "listview/ListFormats.h"

#include <algorithm>
#include <array>

#include "listview/MarkupText.h"
#include "listview/RlvUtil.h"
#include "platform/core/Format.h"
#include "platform/core/Streams.h"

namespace pl::listview {

namespace {

// Splits off the text before the n-th comma (1-based); false when the line has fewer commas.
bool Field(const String& Line, std::size_t& From, String& Out) {
  const std::size_t comma = Line.find(',', From);
  if (comma == String::npos) return false;
  Out = Line.substr(From, comma - From);
  From = comma + 1;
  return true;
}

[[noreturn]] void Corrupt(const String& FileName) {
  throw EReportListViewError("File contains no data or corrupt file " + FileName);
}

bool PlausibleCounts(int Columns, int Rows) {
  return Columns > 0 && Rows > 0 && Columns <= kMaxFileColumns && Rows <= kMaxFileRows;
}

}  // namespace

// ---- List file -----------------------------------------------------------------------------------

std::vector<String> FormatListFile(const TListFileData& Data, bool SaveHeader) {
  std::vector<String> lines;
  lines.push_back(IntToStr(Data.Columns) + "," + IntToStr(Data.Rows));
  for (const auto& [c, w] : Data.Widths) lines.push_back("cw " + IntToStr(c) + "," + IntToStr(w));
  if (SaveHeader)
    for (const auto& [c, caption] : Data.Captions)
      if (!caption.empty()) lines.push_back(IntToStr(c) + ",0," + EncodeLineBreaks(caption));
  for (const TListFileCell& cell : Data.Cells) {
    if (cell.Text.empty()) continue;
    lines.push_back(IntToStr(cell.Column) + "," + IntToStr(SaveHeader ? cell.Row + 1 : cell.Row) + "," +
                    IntToStr(cell.Image) + "," + EncodeLineBreaks(cell.Text));
  }
  return lines;
}

TListFileData ParseListFile(const std::vector<String>& Lines, bool LoadHeader, const String& FileName) {
  TListFileData data;
  if (Lines.empty()) Corrupt(FileName);
  const String& first = Lines[0];
  const std::size_t comma = first.find(',');
  data.Columns = ValToInt(first.substr(0, comma));
  data.Rows = comma == String::npos ? 0 : ValToInt(first.substr(comma + 1));
  if (!PlausibleCounts(data.Columns, data.Rows)) Corrupt(FileName);
  for (std::size_t i = 1; i < Lines.size(); ++i) {
    const String& line = Lines[i];
    if (line.empty()) continue;
    std::size_t from = 0;
    String a, b, img;
    if (line.starts_with("cw")) {
      from = line.starts_with("cw ") ? 3 : 2;
      if (!Field(line, from, a)) Corrupt(FileName);
      const int c = ValToInt(a);
      if (c >= 0 && c < data.Columns) data.Widths.emplace_back(c, ValToInt(line.substr(from)));
      continue;
    }
    if (!Field(line, from, a) || !Field(line, from, b)) Corrupt(FileName);
    const int c = ValToInt(a), row = ValToInt(b);
    if (LoadHeader && row == 0) {
      if (c < 0 || c >= data.Columns) Corrupt(FileName);
      data.Captions.emplace_back(c, DecodeLineBreaks(line.substr(from), true));
      continue;
    }
    if (!Field(line, from, img)) Corrupt(FileName);
    // The detail view's extra column is the sub-item after the last column's.
    if (c < 0 || c > data.Columns || row < (LoadHeader ? 1 : 0) || row > data.Rows) Corrupt(FileName);
    TListFileCell cell;
    cell.Column = c;
    cell.Row = LoadHeader ? row - 1 : row;
    cell.Image = ValToInt(img);
    cell.Text = DecodeLineBreaks(line.substr(from), true);
    // The detail view's extra column is the sub-item after the last column's.
    if (c < 0 || c > data.Columns || cell.Row < 0 || cell.Row >= data.Rows) Corrupt(FileName);
    data.Cells.push_back(std::move(cell));
  }
  return data;
}

// ---- Stream format -------------------------------------------------------------------------------

std::vector<String> FormatListStream(const TListFileData& Data) {
  std::vector<String> lines;
  lines.push_back(IntToStr(Data.Columns) + "," + IntToStr(Data.Rows + 1));
  for (const auto& [c, caption] : Data.Captions)
    if (!caption.empty()) lines.push_back(IntToStr(c) + ",0," + EncodeLineBreaks(caption));
  for (const TListFileCell& cell : Data.Cells)
    if (!cell.Text.empty())
      lines.push_back(IntToStr(cell.Column) + "," + IntToStr(cell.Row + 1) + "," + EncodeLineBreaks(cell.Text));
  return lines;
}

TListFileData ParseListStream(const std::vector<String>& Lines) {
  TListFileData data;
  if (Lines.empty()) return data;
  const String& first = Lines[0];
  const std::size_t comma = first.find(',');
  if (comma == String::npos) throw EConvertError("'" + first + "' is not a valid integer value");
  const int columns = StrToInt(first.substr(0, comma));
  const int rows = StrToInt(first.substr(comma + 1));
  if (columns == 0 || rows == 0) return data;
  if (columns < 0 || rows < 0 || !PlausibleCounts(columns, rows - 1 > 0 ? rows - 1 : 1))
    throw EReportListViewError("Stream contains no data or corrupt data");
  data.Columns = columns;
  data.Rows = rows - 1;
  for (std::size_t i = 1; i < Lines.size(); ++i) {
    const String& line = Lines[i];
    if (line.empty()) continue;
    std::size_t from = 0;
    String a, b;
    if (!Field(line, from, a) || !Field(line, from, b))
      throw EReportListViewError("Stream contains no data or corrupt data");
    const int c = StrToInt(a), r = StrToInt(b);
    const String text = DecodeLineBreaks(line.substr(from), true);
    if (c < 0 || c >= columns || r < 0 || r > data.Rows)
      throw EReportListViewError("Stream contains no data or corrupt data");
    if (r == 0) data.Captions.emplace_back(c, text);
    else data.Cells.push_back({c, r - 1, -1, text});
  }
  return data;
}

// ---- CSV -----------------------------------------------------------------------------------------

String FormatCSVLine(const std::vector<String>& Fields, char Delimiter) {
  String line;
  for (std::size_t i = 0; i < Fields.size(); ++i) {
    if (i) line += Delimiter;
    const String& f = Fields[i];
    if (f.find_first_of(String{Delimiter, '"', '\r', '\n'}) == String::npos) {
      line += f;
      continue;
    }
    line += '"';
    for (char ch : f) {
      if (ch == '"') line += '"';
      line += ch;
    }
    line += '"';
  }
  return line;
}

std::vector<std::vector<String>> ParseCSV(const String& Text, char Delimiter) {
  std::vector<std::vector<String>> records;
  const std::size_t n = Text.size();
  std::size_t i = 0;
  while (i < n) {
    std::vector<String> fields;
    bool lineEnd = false;
    while (!lineEnd) {
      String field;
      bool quoted = false;
      if (i < n && Text[i] == '"') {
        quoted = true;
        ++i;
        while (i < n) {
          if (Text[i] == '"') {
            if (i + 1 < n && Text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          field += Text[i++];
        }
      }
      // Text after a closing quote, or an unquoted field, runs to the delimiter or the line end.
      while (i < n && Text[i] != Delimiter && Text[i] != '\r' && Text[i] != '\n') field += Text[i++];
      const bool atDelimiter = i < n && Text[i] == Delimiter;
      if (atDelimiter || quoted || !field.empty() || fields.empty()) fields.push_back(std::move(field));
      if (atDelimiter) {
        ++i;
        // An empty rest after the last delimiter adds nothing.
        if (i >= n || Text[i] == '\r' || Text[i] == '\n') lineEnd = true;
      } else {
        lineEnd = true;
      }
    }
    if (i < n && Text[i] == '\r') ++i;
    if (i < n && Text[i] == '\n') ++i;
    records.push_back(std::move(fields));
  }
  return records;
}

char DetectCSVDelimiter(const String& Text) {
  const std::vector<String> lines = SplitLines(Text);
  const String first = lines.empty() ? String() : lines[0];
  const String second = lines.size() > 1 ? lines[1] : String();
  char best = '\0';
  int bestCount = 0;
  for (char candidate : {',', ';', '#', '\t', '|'}) {
    const int a = CountSingleChars(static_cast<char32_t>(candidate), first);
    const int b = CountSingleChars(static_cast<char32_t>(candidate), second);
    if (a == b && a > bestCount) {
      best = candidate;
      bestCount = a;
    }
  }
  return best;
}

// ---- Text files ----------------------------------------------------------------------------------

String DecodeTextBytes(const std::string& Bytes) {
  auto utf16 = [&](std::size_t from, bool little) {
    std::u16string u;
    for (std::size_t i = from; i + 1 < Bytes.size(); i += 2) {
      const auto lo = static_cast<unsigned char>(Bytes[little ? i : i + 1]);
      const auto hi = static_cast<unsigned char>(Bytes[little ? i + 1 : i]);
      u += static_cast<char16_t>(lo | (hi << 8));
    }
    return Utf16ToUtf8(u);
  };
  if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFF && static_cast<unsigned char>(Bytes[1]) == 0xFE)
    return utf16(2, true);
  if (Bytes.size() >= 2 && static_cast<unsigned char>(Bytes[0]) == 0xFE && static_cast<unsigned char>(Bytes[1]) == 0xFF)
    return utf16(2, false);
  if (Bytes.starts_with("\xEF\xBB\xBF")) return Bytes.substr(3);
  return Bytes;
}

String ReadTextFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
  if (!bytes.empty()) bytes.resize(static_cast<std::size_t>(file.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return DecodeTextBytes(bytes);
}

std::vector<String> SplitLines(const String& Text) {
  std::vector<String> lines;
  std::size_t i = 0;
  while (i < Text.size()) {
    const std::size_t end = Text.find_first_of("\r\n", i);
    if (end == String::npos) {
      lines.push_back(Text.substr(i));
      break;
    }
    lines.push_back(Text.substr(i, end - i));
    i = end + 1;
    if (Text[end] == '\r' && i < Text.size() && Text[i] == '\n') ++i;
  }
  return lines;
}

String EscapeXML(const String& S) {
  String out;
  out.reserve(S.size());
  for (char ch : S) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

bool IsXMLName(const String& S) {
  if (S.empty()) return false;
  auto letter = [](unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_' || ch >= 0x80; };
  if (!letter(static_cast<unsigned char>(S[0]))) return false;
  for (char ch : S) {
    const auto u = static_cast<unsigned char>(ch);
    if (!letter(u) && !(u >= '0' && u <= '9') && u != '-' && u != '.') return false;
  }
  return true;
}

}  // namespace pl::listview
