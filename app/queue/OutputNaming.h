#pragma once
// The output naming rule of the queue: the name a source's output gets in the output folder, with
// "(New_N)" inserted before the extension when the name is taken. A name is taken when a file of
// that name exists (and the naming choice asks for new names), when a folder of that name exists,
// when it is the file of a queued source (whatever the naming choice: a conversion never
// overwrites a source), or when another row of the queue or of the run already targets it, so two
// rows never write the same file.
// Pure functions over the given predicates; the file-system checks run on the caller's thread.

#include <functional>
#include <vector>

#include "platform/core/String.h"

namespace app {

using pl::String;

// The naming list's choices (index of suiComboBox4).
enum TNamingChoice { ncNewName = 0, ncOverwrite = 1 };

inline constexpr const char* kNewNameMark = "(New_";

// `AName` with "(New_", ANumber and ")" between its name part and its extension.
String InsertNewNumber(const String& AName, int ANumber);

// The candidate itself when it is free, else the first "(New_N)" form from 1 upward that is
// free. A candidate counts as taken when AQueued says so, when a folder of that name exists or
// when it is one of ASources (the same file by device and inode, also through another path or a
// link), and with ncNewName also when a file of that name exists; with ncOverwrite any other
// existing file is overwritten.
String NumberedOutputName(const String& ACandidate, TNamingChoice AChoice,
                          const std::function<bool(const String&)>& AQueued,
                          const std::vector<String>& ASources = {});

// The candidate of a source added with others (several files, a folder): the output folder, "/",
// the source's file name without its extension and the extension of the profile's output name
// (a disc profile's "_PAL.mpg" gives ".mpg").
String SeveralFilesCandidate(const String& AOutputFolder, const String& ASource,
                             const String& AProfileOutputName);

// The candidate that a run rebuilds from a queued name: the output folder of the moment, "/" and
// the queued name's file name; a name holding "(New_" is cut before its first "(New_" and gets
// its extension back, so the number is chosen afresh.
String RebuiltCandidate(const String& AOutputFolder, const String& AQueuedName);

}  // namespace app
