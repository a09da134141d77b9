#include "media/FFmpegQueue/OptionText.h"

#include "platform/core/Format.h"

namespace media {

namespace {

std::int64_t TimeValue(const String& value) {
  std::int64_t result = kNoPtsValue;
  return pl::TryStrToInt64(value, result) ? result : kNoPtsValue;
}

void AppendExtLine(String& ext, const TOptionLine& line) {
  ext += line.Name + "=" + line.Value + "\n";
}

}  // namespace

std::vector<TOptionLine> SplitOptionText(const String& AText, bool ALowerNames) {
  String text = pl::Trim(AText);
  text = pl::StringReplace(text, "\r\n", "\n", pl::rfReplaceAll);
  text = pl::StringReplace(text, "\r", "\n", pl::rfReplaceAll);
  text = pl::StringReplace(text, "<CRLF>", "\n", pl::rfReplaceAll);

  std::vector<TOptionLine> lines;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == String::npos) end = text.size();
    const String line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    TOptionLine item{line.substr(0, eq), eq == String::npos ? String() : line.substr(eq + 1)};
    if (ALowerNames) item.Name = pl::LowerCase(item.Name);
    lines.push_back(std::move(item));
  }
  return lines;
}

TInputOptions InputOptionsFromText(const String& AText) {
  TInputOptions options;
  InitInputOptions(options);
  for (const TOptionLine& line : SplitOptionText(AText)) {
    if (pl::SameText(line.Name, "TimeStart"))
      options.TimeStart = TimeValue(line.Value);
    else
      AppendExtLine(options.ExtOptions, line);
  }
  return options;
}

TOutputOptions OutputOptionsFromText(const String& AText) {
  TOutputOptions options;
  InitOutputOptions(options);
  for (const TOptionLine& line : SplitOptionText(AText)) {
    if (pl::SameText(line.Name, "Hook") || pl::SameText(line.Name, "CustomHook"))
      options.CustomHook = true;
    else if (pl::SameText(line.Name, "Join"))
      options.Join = true;
    else if (pl::SameText(line.Name, "TimeStart"))
      options.TimeStart = TimeValue(line.Value);
    else if (pl::SameText(line.Name, "TimeLength"))
      options.TimeLength = TimeValue(line.Value);
    else
      AppendExtLine(options.ExtOptions, line);
  }
  return options;
}

}  // namespace media
