#include "app/queue/OutputNaming.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Files.h"

namespace app {

namespace {

constexpr int kMaxLinkHops = 40;  // as the system follows them

// Anything at the name itself: a file, a folder, a link (also one to nothing).
bool SomethingAt(const String& AName) {
  struct stat info {};
  return ::lstat(AName.c_str(), &info) == 0;
}

// The name part and the extension (from the last "." of the file-name part).
void SplitExtension(const String& AName, String& ABase, String& AExt) {
  AExt = pl::ExtractFileExt(AName);
  ABase = AName.substr(0, AName.size() - AExt.size());
}

// The target at APath, the resolved path of the name AName, with the file there if any.
TOutputTarget TargetAt(const String& APath, const String& AName) {
  struct stat info {};
  if (::stat(AName.c_str(), &info) != 0) return {APath};
  return {APath, true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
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
    if (AChoice == ncNewName) return SomethingAt(AName);
    if (!pl::FileExists(AName)) return false;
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

TOutputTarget OutputTarget(const String& AName) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path = fs::absolute(fs::path(AName), error).lexically_normal();
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (!fs::is_symlink(path, error)) break;
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : fs::weakly_canonical(path.parent_path(), error) / link;
  }
  const fs::path resolved = fs::weakly_canonical(path, error);
  return TargetAt((error ? path.lexically_normal() : resolved).string(), AName);
}

TOutputTarget TOutputTargets::Of(const String& AName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path = fs::absolute(fs::path(AName), error).lexically_normal();
  struct stat link {};
  if (error || !path.has_filename() || (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)))
    return OutputTarget(AName);
  // The name's own part is no link: it resolves to its folder's path and its file name.
  const String folder = path.parent_path().string();
  auto known = FFolders.find(folder);
  if (known == FFolders.end()) {
    const fs::path resolved = fs::weakly_canonical(path.parent_path(), error);
    known = FFolders.emplace(folder, error ? std::nullopt : std::optional<String>(resolved.string())).first;
  }
  return TargetAt(known->second ? (fs::path(*known->second) / path.filename()).string() : path.string(), AName);
}

bool SameTarget(const TOutputTarget& A, const TOutputTarget& B) {
  return A.Path == B.Path || (A.Exists && B.Exists && A.Device == B.Device && A.Inode == B.Inode);
}

String RebuiltCandidate(const String& AOutputFolder, const String& AQueuedName) {
  String file = pl::ExtractFileName(AQueuedName);
  const std::size_t mark = file.find(kNewNameMark);
  if (mark != String::npos) file = file.substr(0, mark) + pl::ExtractFileExt(file);
  return pl::IncludeTrailingPathDelimiter(AOutputFolder) + file;
}

}  // namespace app
