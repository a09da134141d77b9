#pragma once
// The output naming rule of the queue: the name a source's output gets in the output folder, with
// "(New_N)" inserted before the extension when the name is taken. A name is taken when anything is
// at it (a file, or a link, also one to nothing; when the naming choice asks for new names), when
// a folder of that name exists, when it is the file of a queued source (whatever the naming
// choice: a conversion never overwrites a source), or when another row of the queue or of the run
// already targets it, so two rows never write the same file.
// Pure functions over the given predicates; the file-system checks run on the caller's thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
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
// link), and with ncNewName also when anything is at the name (a file, a link, also one to
// nothing: the run would write through it); with ncOverwrite any other existing file is
// overwritten.
String NumberedOutputName(const String& ACandidate, TNamingChoice AChoice,
                          const std::function<bool(const String&)>& AQueued,
                          const std::vector<String>& ASources = {});

// The candidate of a source added with others (several files, a folder): the output folder, "/",
// the source's file name without its extension and the extension of the profile's output name
// (a disc profile's "_PAL.mpg" gives ".mpg").
String SeveralFilesCandidate(const String& AOutputFolder, const String& ASource,
                             const String& AProfileOutputName);

// What a name leads to, to tell whether two names lead to one file: the path it resolves to
// (absolute, with its links followed as far as they lead: a link to nothing gives the path it
// names) and, when a file is there, its device and inode (which hard links share).
struct TOutputTarget {
  String Path;
  bool Exists = false;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
};
TOutputTarget OutputTarget(const String& AName);
// Whether two targets are one file: the same path, or the same existing file.
bool SameTarget(const TOutputTarget& A, const TOutputTarget& B);

// OutputTarget of many names that share a few folders, such as a run's outputs: each folder is
// resolved once, at its first name, and a name that is not a link itself then costs two file
// system calls instead of one per part of its path. A link at a name is followed at each call,
// the whole way. Not thread-safe: its owner guards it.
class TOutputTargets {
 public:
  TOutputTarget Of(const String& AName);

 private:
  std::unordered_map<String, std::optional<String>> FFolders;  // a folder, resolved (none: it could not be)
};

// The candidate that a run rebuilds from a queued name: the output folder of the moment, "/" and
// the queued name's file name; a name holding "(New_" is cut before its first "(New_" and gets
// its extension back, so the number is chosen afresh.
String RebuiltCandidate(const String& AOutputFolder, const String& AQueuedName);

}  // namespace app
