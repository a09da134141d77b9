#pragma once
// The list's text formats without the list: the list file and the stream format (cells addressed
// by column and row), CSV records, the text file reader with its byte-order marks, and XML/HTML
// escaping. TReportListView reads and writes through these; the fuzz target drives them directly.
//
// Texts are UTF-8. Pure functions; parsers raise EReportListViewError (the list file, the stream
// format's structure) or EConvertError (the stream format's numbers) and never return half a
// result.

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/String.h"

namespace pl::listview {

// The list's exception class (raised by its file operations).
class EReportListViewError : public Exception {
 public:
  using Exception::Exception;
};

// Counts above these make a file corrupt: the list's per-column tables hold 256 entries, and a
// row count must not make the reader allocate more than the file can plausibly hold.
constexpr int kMaxFileColumns = 256;
constexpr int kMaxFileRows = 1000000;

struct TListFileCell {
  int Column = 0;
  int Row = 0;  // the item index (header rows already taken off)
  int Image = -1;
  String Text;  // decoded, line breaks kept
  bool operator==(const TListFileCell&) const = default;
};

struct TListFileData {
  int Columns = 0;
  int Rows = 0;
  std::vector<std::pair<int, int>> Widths;       // column, width
  std::vector<std::pair<int, String>> Captions;  // column, caption
  std::vector<TListFileCell> Cells;              // Column ≤ Columns (the detail column)
  bool operator==(const TListFileData&) const = default;
};

// The list file's lines (no line ends). Empty cells and captions are not written.
std::vector<String> FormatListFile(const TListFileData& Data, bool SaveHeader);
// Raises EReportListViewError "File contains no data or corrupt file " + FileName for zero or
// implausible counts, a line that is not a width or cell line, or a cell outside the list.
TListFileData ParseListFile(const std::vector<String>& Lines, bool LoadHeader, const String& FileName);

// The stream format's lines: row 0 the captions (Cells with Row −1), items from row 1.
std::vector<String> FormatListStream(const TListFileData& Data);
// An empty input or a zero count gives Columns = Rows = 0.
TListFileData ParseListStream(const std::vector<String>& Lines);

// One CSV line: a field holding the delimiter, a double quote, CR or LF is quoted, inner quotes
// doubled.
String FormatCSVLine(const std::vector<String>& Fields, char Delimiter);
// The records of a CSV text. Quoted fields lose their quotes, doubled quotes are undoubled and
// line breaks inside quotes are kept; records end at CR LF, LF or CR. An empty rest after the last
// delimiter adds no field.
std::vector<std::vector<String>> ParseCSV(const String& Text, char Delimiter);
// The first of ',', ';', '#', TAB and '|' that occurs equally often (not doubled) in the first two
// lines and more often than the ones before it; '\0' when none does.
char DetectCSVDelimiter(const String& Text);

// A text file's contents: a UTF-16 LE/BE or UTF-8 byte-order mark decides the encoding, else the
// bytes are taken as UTF-8.
String ReadTextFile(const String& FileName);
String DecodeTextBytes(const std::string& Bytes);
// Splits at CR LF, LF or CR; a final line end adds no empty line.
std::vector<String> SplitLines(const String& Text);

// "&", "<", ">" and '"' as entities.
String EscapeXML(const String& S);
// True for an XML element name: a letter or "_" first, then letters, digits, "_", "-" and ".".
bool IsXMLName(const String& S);

}  // namespace pl::listview
