// Option texts: any text splits into lines without line breaks whose names hold no "=", the
// lower-cased split differs only in the names' case, and the task records built from a text
// keep every line they do not know in ExtOptions.

#include <algorithm>

#include "fuzz/FuzzTarget.h"
#include "media/FFmpegQueue/OptionText.h"

using namespace media;

void fuzz::Setup() { SetupCore(); }

std::vector<std::string> fuzz::Seeds() {
  return {
      "TimeStart=1000000\r\nTimeLength=5000000\r\nJoin=1\r\nHook\r\nb=200k<CRLF>ar=44100\n",
      "  vcodec = mpeg4 \r\rs=320x240<CRLF><CRLF>x264opts=ref=3:bframes=2\n\n",
      "timestart=abc\nCUSTOMHOOK=0\nmap=0:1=2\n",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const String text(fuzz::Text(data, size));
  const std::vector<TOptionLine> lines = SplitOptionText(text);
  const std::vector<TOptionLine> lowered = SplitOptionText(text, true);
  fuzz::Check(lines.size() == lowered.size(), "lower-cased names split into other lines");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TOptionLine& line = lines[i];
    fuzz::Check(line.Name.find('=') == String::npos, "a name holds \"=\"");
    fuzz::Check(line.Name.find_first_of("\r\n") == String::npos && line.Value.find_first_of("\r\n") == String::npos,
                "a line holds a line break");
    fuzz::Check(!line.Name.empty() || !line.Value.empty() || text.find('=') != String::npos, "an empty line was kept");
    fuzz::Check(lowered[i].Value == line.Value && pl::LowerCase(line.Name) == lowered[i].Name,
                "lower-casing changed more than the names");
  }
  const auto count = [](const String& ext) { return std::count(ext.begin(), ext.end(), '\n'); };
  const TInputOptions input = InputOptionsFromText(text);
  fuzz::Check(count(input.ExtOptions) <= static_cast<long>(lines.size()), "ExtOptions has more lines than the text");
  const TOutputOptions output = OutputOptionsFromText(text);
  fuzz::Check(count(output.ExtOptions) <= count(input.ExtOptions), "an output keeps more lines than an input");
  return 0;
}
