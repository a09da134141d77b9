#pragma once
// The text form of a task's options: "name=value" lines that the application hands over instead
// of (or inside) a TInputOptions / TOutputOptions record. SplitOptionText reads such a text;
// InputOptionsFromText and OutputOptionsFromText build the record of the text overloads of the
// task component (the fields they know by name, every other line kept in ExtOptions).
// Pure functions on values: any thread may call them.

#include <vector>

#include "media/FFmpeg/FFmpegTypes.h"
#include "platform/core/String.h"

namespace media {

// One line of an option text, cut at its first "=" (no "=": the whole line is the name).
// Neither part is trimmed: a blank next to "=" belongs to the name or the value.
struct TOptionLine {
  String Name;
  String Value;
  bool operator==(const TOptionLine&) const = default;
};

// The text trimmed at both ends, CR LF / CR / LF and every "<CRLF>" (exact case) taken as line
// breaks, cut into lines; empty lines are left out. With ALowerNames the names are lower-cased
// (ASCII letters).
std::vector<TOptionLine> SplitOptionText(const String& AText, bool ALowerNames = false);

// A reset TInputOptions whose TimeStart comes from a "TimeStart" line (name in any case; a value
// that is not a 64-bit integer gives kNoPtsValue); every other line is appended to ExtOptions as
// name, "=", value and a line feed, the name's case kept.
TInputOptions InputOptionsFromText(const String& AText);

// A reset TOutputOptions read the same way: "Hook" or "CustomHook" turns CustomHook on and
// "Join" turns Join on whatever their values; "TimeStart" and "TimeLength" as above; every other
// line goes to ExtOptions.
TOutputOptions OutputOptionsFromText(const String& AText);

}  // namespace media
