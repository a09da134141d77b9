// The report list's file readers: the list file, the stream format and CSV. The first byte picks
// the reader and its options, the rest is the file's bytes (through the byte-order-mark decoder).
// A reader either raises its own error or gives a result whose cells lie inside the counts, and
// writing that result and reading it back gives the same result.

#include <algorithm>

#include "fuzz/FuzzTarget.h"
#include "listview/ListFormats.h"
#include "platform/core/Exceptions.h"

using namespace pl;
using namespace pl::listview;

void fuzz::Setup() { SetupCore(); }

std::vector<std::string> fuzz::Seeds() {
  return {
      std::string("\x00", 1) + "2,1\r\ncw 0,40\r\ncw 1,120\r\n0,0,-1,a\r\n1,0,-1,b\r\n",
      "\x01" "3,2\r\ncw 0,60\r\n0,0,名称\r\n1,0,a\tb\r\n0,1,-1,x\bY\r\n2,2,3,z\r\n3,1,-1,detail\r\n",
      "\x02" "2,3\r\n0,0,head\r\n1,1,cell\r\n0,2,two\tlines\r\n",
      "\x03" "a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"multi\r\nline\";x;\r\n\"\"\r\n",
      "\x03" "a;b;c\r\nx;y;z\r\n",
      "\x04" "1|2|3\n4|5|6\n",
  };
}

namespace {

TListFileData WithoutEmpties(TListFileData D) {
  std::erase_if(D.Cells, [](const TListFileCell& c) { return c.Text.empty(); });
  std::erase_if(D.Captions, [](const auto& c) { return c.second.empty(); });
  return D;
}

void CheckInside(const TListFileData& D, int MaxColumn) {
  for (const TListFileCell& c : D.Cells)
    fuzz::Check(c.Column >= 0 && c.Column <= MaxColumn && c.Row >= 0 && c.Row < D.Rows, "a cell outside the list");
  for (const auto& [c, text] : D.Captions) fuzz::Check(c >= 0 && c < D.Columns, "a caption outside the list");
  for (const auto& [c, w] : D.Widths) fuzz::Check(c >= 0 && c < D.Columns, "a width outside the list");
}

// Trailing empty fields are not told apart from missing ones.
std::vector<std::vector<String>> Trimmed(std::vector<std::vector<String>> Records) {
  for (auto& r : Records)
    while (r.size() > 1 && r.back().empty()) r.pop_back();
  return Records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in(data, size);
  const std::uint8_t mode = in.Byte();
  const String text = DecodeTextBytes(std::string(in.Rest()));
  const std::vector<String> lines = SplitLines(text);
  switch (mode % 5) {
    case 0:
    case 1: {
      const bool header = mode % 5 == 1;
      TListFileData d;
      try {
        d = ParseListFile(lines, header, "f");
      } catch (const EReportListViewError&) {
        return 0;
      }
      fuzz::Check(d.Columns > 0 && d.Rows > 0 && d.Columns <= kMaxFileColumns && d.Rows <= kMaxFileRows,
                  "implausible counts accepted");
      CheckInside(d, d.Columns);
      const TListFileData again = ParseListFile(FormatListFile(d, header), header, "f");
      TListFileData expected = WithoutEmpties(d);
      if (!header) expected.Captions.clear();
      fuzz::Check(again == expected, "the list file reads back other cells");
      break;
    }
    case 2: {
      TListFileData d;
      try {
        d = ParseListStream(lines);
      } catch (const EReportListViewError&) {
        return 0;
      } catch (const EConvertError&) {
        return 0;
      }
      if (d.Columns == 0) break;
      CheckInside(d, d.Columns - 1);
      fuzz::Check(ParseListStream(FormatListStream(d)) == WithoutEmpties(d), "the stream reads back other cells");
      break;
    }
    default: {
      const char detected = DetectCSVDelimiter(text);
      const char delimiter = mode % 5 == 4 ? "|;#\t,"[mode / 5 % 5] : detected ? detected : ',';
      const auto records = ParseCSV(text, delimiter);
      String written;
      for (const auto& r : records) written += FormatCSVLine(r, delimiter) + "\r\n";
      fuzz::Check(Trimmed(ParseCSV(written, delimiter)) == Trimmed(records), "CSV reads back other fields");
      break;
    }
  }
  return 0;
}
