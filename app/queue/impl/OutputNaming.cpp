#include "app/queue/OutputNaming.h"

#include <algorithm>

#include "platform/core/Files.h"

namespace app {

namespace {

// The name part and the extension (from the last "." of the file-name part).
void SplitExtension(const String& AName, String& ABase, String& AExt) {
  AExt = pl::ExtractFileExt(AName);
  ABase = AName.substr(0, AName.size() - AExt.size());
}

}  // namespace

String InsertNewNumber(const String& AName, int ANumber) {
  String base, ext;
  SplitExtension(AName, base, ext);
  return base + kNewNameMark + std::to_string(ANumber) + ")" + ext;
}

String NumberedOutputName(const String& ACandidate, TNamingChoice AChoice,
                          const std::function<bool(const String&)>& AQueued,
                          const std::vector<String>& ASources) {
  const auto taken = [&](const String& AName) {
    if (AQueued && AQueued(AName)) return true;
    if (pl::DirectoryExists(AName)) return true;  // no file can take its place
    if (!pl::FileExists(AName)) return false;
    if (AChoice == ncNewName) return true;
    return std::any_of(ASources.begin(), ASources.end(),
                       [&](const String& ASource) { return pl::SameFile(AName, ASource); });
  };
  if (!taken(ACandidate)) return ACandidate;
  for (int n = 1;; ++n) {
    const String name = InsertNewNumber(ACandidate, n);
    if (!taken(name)) return name;
  }
}

String SeveralFilesCandidate(const String& AOutputFolder, const String& ASource,
                             const String& AProfileOutputName) {
  const String file = pl::ExtractFileName(ASource);
  String base, ext;
  SplitExtension(file, base, ext);
  return pl::IncludeTrailingPathDelimiter(AOutputFolder) + base +
         pl::ExtractFileExt(AProfileOutputName);
}

String RebuiltCandidate(const String& AOutputFolder, const String& AQueuedName) {
  String file = pl::ExtractFileName(AQueuedName);
  const std::size_t mark = file.find(kNewNameMark);
  if (mark != String::npos) file = file.substr(0, mark) + pl::ExtractFileExt(file);
  return pl::IncludeTrailingPathDelimiter(AOutputFolder) + file;
}

}  // namespace app
