#include "platform/core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/impl/Posix.h"

namespace pl {

namespace impl {
struct FindState {
  String dir;                  // the folder's path with its trailing '/', or ""
  std::vector<String> names;   // matching names, sorted
  std::size_t next = 0;
  int attr = 0;
};
}  // namespace impl

namespace {

std::vector<String> SplitPath(const String& path) {
  std::vector<String> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(PathDelim, start);
    if (end == String::npos) end = path.size();
    const String part = path.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// Position of the extension's '.' in `fileName`, or npos.
std::size_t ExtPos(const String& fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t delim = fileName.rfind(PathDelim);
  return dot != String::npos && (delim == String::npos || dot > delim) ? dot : String::npos;
}

bool Stat(const String& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }

// Fills the attributes, size and time of a directory entry; false when it vanished.
bool Describe(const String& path, const String& name, TSearchRec& rec) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  int attr = 0;
  if (S_ISLNK(st.st_mode)) {
    attr |= faSymLink;
    struct stat target;
    if (::stat(path.c_str(), &target) == 0) st = target;
  }
  if (S_ISDIR(st.st_mode))
    attr |= faDirectory;
  else if (S_ISREG(st.st_mode))
    attr |= faArchive;
  else if (!S_ISLNK(st.st_mode))  // a dangling link is only a link
    attr |= faSysFile;
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= faHidden;
  const bool dangling = S_ISLNK(st.st_mode);
  if (!dangling && ((st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
    attr |= faReadOnly;
  rec.Name = name;
  rec.Attr = attr;
  rec.Size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
  rec.TimeStamp = TimespecToDateTime(st.st_mtim);
  rec.Time = DateTimeToFileDate(rec.TimeStamp);
  return true;
}

bool CopyContent(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (impl::WriteFully(out, buffer, got) != got) return false;
  }
}

}  // namespace

String IncludeTrailingPathDelimiter(const String& path) {
  return !path.empty() && path.back() == PathDelim ? path : path + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& path) {
  return path.size() > 1 && path.back() == PathDelim ? path.substr(0, path.size() - 1) : path;
}

String ExtractFilePath(const String& fileName) {
  const std::size_t delim = fileName.rfind(PathDelim);
  return delim == String::npos ? String() : fileName.substr(0, delim + 1);
}

String ExtractFileDir(const String& fileName) {
  const std::size_t delim = fileName.rfind(PathDelim);
  if (delim == String::npos) return String();
  return fileName.substr(0, delim == 0 ? 1 : delim);
}

String ExtractFileName(const String& fileName) {
  const std::size_t delim = fileName.rfind(PathDelim);
  return delim == String::npos ? fileName : fileName.substr(delim + 1);
}

String ExtractFileExt(const String& fileName) {
  const std::size_t dot = ExtPos(fileName);
  return dot == String::npos ? String() : fileName.substr(dot);
}

String ChangeFileExt(const String& fileName, const String& extension) {
  return fileName.substr(0, std::min(ExtPos(fileName), fileName.size())) + extension;
}

String ExpandFileName(const String& fileName) {
  if (fileName.empty()) return String();
  const String full = fileName[0] == PathDelim ? fileName : IncludeTrailingPathDelimiter(GetCurrentDir()) + fileName;
  String out;
  for (const String& part : SplitPath(full)) out += PathDelim + part;
  return out.empty() || fileName.back() == PathDelim ? out + PathDelim : out;
}

String ExtractRelativePath(const String& baseName, const String& destName) {
  const std::vector<String> base = SplitPath(ExtractFilePath(ExpandFileName(baseName)));
  const std::vector<String> dest = SplitPath(ExpandFileName(destName));
  std::size_t common = 0;
  while (common < base.size() && common < dest.size() && base[common] == dest[common]) ++common;
  String out;
  for (std::size_t i = common; i < base.size(); ++i) out += "../";
  for (std::size_t i = common; i < dest.size(); ++i) out += dest[i] + PathDelim;
  // The destination keeps a trailing '/' only when it had one.
  if (!out.empty() && common < dest.size() && destName.back() != PathDelim) out.pop_back();
  return out;
}

bool FileExists(const String& fileName) {
  struct stat st;
  return Stat(fileName, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& dir) {
  struct stat st;
  return Stat(dir, st) && S_ISDIR(st.st_mode);
}

bool DirectoryWritable(const String& dir) {
  const String d = ExcludeTrailingPathDelimiter(dir);
  if (d.empty() || !DirectoryExists(d) || ::access(d.c_str(), W_OK | X_OK) != 0) return false;
  String probe = IncludeTrailingPathDelimiter(d) + ".write-test-XXXXXX";
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool SameFile(const String& a, const String& b) {
  struct stat sa, sb;
  return Stat(a, sa) && Stat(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool ForceDirectories(const String& dir) {
  if (dir.empty()) throw EInOutError(impl::ErrorText(ENOENT));
  const String path = ExcludeTrailingPathDelimiter(dir);
  for (std::size_t pos = path.find(PathDelim, 1);; pos = path.find(PathDelim, pos + 1)) {
    const String part = path.substr(0, pos);
    if (part.back() != PathDelim && !DirectoryExists(part)) ::mkdir(part.c_str(), 0777);
    if (pos == String::npos) break;
  }
  return DirectoryExists(path);
}

bool CreateDir(const String& dir) { return !dir.empty() && ::mkdir(dir.c_str(), 0777) == 0; }
bool RemoveDir(const String& dir) { return !dir.empty() && ::rmdir(dir.c_str()) == 0; }

bool DeleteFile(const String& fileName) {
  return !fileName.empty() && ::unlink(fileName.c_str()) == 0;
}

bool RenameFile(const String& oldName, const String& newName) {
  if (oldName.empty() || newName.empty()) return false;
  if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse by itself.
  struct stat st;
  return ::lstat(newName.c_str(), &st) != 0 && errno == ENOENT && ::rename(oldName.c_str(), newName.c_str()) == 0;
}

bool CopyFile(const String& existingName, const String& newName, bool failIfExists) {
  if (existingName.empty() || newName.empty()) return false;
  // O_NONBLOCK: opening a pipe would otherwise wait for its other end; regular files ignore it.
  const int in = ::open(existingName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return false;
  struct stat src, dst;
  const bool dstExists = ::stat(newName.c_str(), &dst) == 0;
  if (::fstat(in, &src) != 0 || !S_ISREG(src.st_mode) ||
      (dstExists && (failIfExists || !S_ISREG(dst.st_mode) || (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)))) {
    ::close(in);
    return false;
  }
  const int out = ::open(newName.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | (failIfExists ? O_EXCL : 0),
                         src.st_mode & 07777);
  if (out < 0) {
    ::close(in);
    return false;
  }
  const timespec times[2] = {src.st_atim, src.st_mtim};
  bool ok = CopyContent(in, out) && ::futimens(out, times) == 0;
  ok = ::close(out) == 0 && ok;
  ::close(in);
  if (!ok) ::unlink(newName.c_str());
  return ok;
}

std::int64_t FileSizeByName(const String& fileName) {
  struct stat st;
  return Stat(fileName, st) && !S_ISDIR(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : -1;
}

std::int32_t FileAge(const String& fileName) {
  struct stat st;
  if (!Stat(fileName, st) || S_ISDIR(st.st_mode)) return -1;
  return DateTimeToFileDate(TimespecToDateTime(st.st_mtim));
}

String GetCurrentDir() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return String();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool SetCurrentDir(const String& dir) { return !dir.empty() && ::chdir(dir.c_str()) == 0; }

void ChDir(const String& dir) {
  if (::chdir(dir.c_str()) != 0) throw EInOutError(impl::ErrorText(errno));
}

String GetTempDir() {
  const char* env = std::getenv("TMPDIR");
  return IncludeTrailingPathDelimiter(env && DirectoryExists(env) ? String(env) : String("/tmp"));
}

int FindFirst(const String& pathWithMask, int attr, TSearchRec& rec) {
  FindClose(rec);
  auto state = std::make_shared<impl::FindState>();
  state->dir = ExtractFilePath(pathWithMask);
  state->attr = attr;
  try {
    const TMask mask(ExtractFileName(pathWithMask));
    DIR* dir = ::opendir(state->dir.empty() ? "." : state->dir.c_str());
    if (!dir) return errno;
    while (const dirent* entry = ::readdir(dir))
      if (mask.Matches(entry->d_name)) state->names.emplace_back(entry->d_name);
    ::closedir(dir);
  } catch (const EMaskException&) {
    return EINVAL;
  }
  std::sort(state->names.begin(), state->names.end());
  rec.FindHandle = std::move(state);
  const int result = FindNext(rec);
  if (result != 0) FindClose(rec);
  return result;
}

int FindNext(TSearchRec& rec) {
  if (!rec.FindHandle) return EINVAL;
  impl::FindState& state = *rec.FindHandle;
  constexpr int kExclusive = faHidden | faSysFile | faDirectory;
  while (state.next < state.names.size()) {
    const String& name = state.names[state.next++];
    TSearchRec found;
    if (!Describe(state.dir + name, name, found) || (found.Attr & kExclusive & ~state.attr) != 0) continue;
    found.FindHandle = std::move(rec.FindHandle);
    rec = std::move(found);
    return 0;
  }
  return ENOENT;
}

void FindClose(TSearchRec& rec) { rec.FindHandle.reset(); }

}  // namespace pl
