// The mounts shown under Computer, and find data from stat.
#include <sys/stat.h>
#include <unistd.h>

#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include "platform/core/Files.h"
#include "platform/shell/ShellFolder.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

bool PseudoFileSystem(const String& type) {
  static const std::set<String> pseudo = {
      "proc",    "sysfs",       "devtmpfs",        "devpts",     "tmpfs",   "cgroup",
      "cgroup2", "overlay",     "squashfs",        "securityfs", "pstore",  "bpf",
      "tracefs", "debugfs",     "mqueue",          "hugetlbfs",  "fusectl", "configfs",
      "autofs",  "binfmt_misc", "efivarfs",        "nsfs",       "ramfs",   "rpc_pipefs",
      "nfsd",    "fuse.portal", "fuse.gvfsd-fuse", "selinuxfs",  "none"};
  return pseudo.count(type) != 0;
}

bool SystemPath(const String& path) {
  for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib"}) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    if (path.compare(0, n, prefix) == 0 && (path.size() == n || path[n] == '/'))
      return path.compare(0, 10, "/run/media") != 0;
  }
  return false;
}

// "/dev/sdb1" → whether /sys/block/sdb/removable says 1.
bool RemovableDevice(const String& device) {
  if (device.compare(0, 5, "/dev/") != 0) return false;
  String name = device.substr(5);
  for (std::size_t len = name.size(); len > 0; --len) {
    std::ifstream in("/sys/block/" + name.substr(0, len) + "/removable");
    char c = 0;
    if (in.get(c)) return c == '1';
  }
  return false;
}

class SystemVolumes final : public VolumeSource {
 public:
  std::vector<TVolumeInfo> Volumes() override {
    std::vector<TVolumeInfo> volumes;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
      if (!s.isValid() || !s.isReady()) continue;
      TVolumeInfo v;
      v.MountPath = s.rootPath().toStdString();
      v.FileSystem = s.fileSystemType().toStdString();
      v.Device = s.device().toStdString();
      if (v.MountPath != "/" && (PseudoFileSystem(v.FileSystem) || SystemPath(v.MountPath)))
        continue;
      v.Label = v.MountPath == "/" ? "" : s.name().toStdString();
      v.TotalBytes = s.bytesTotal();
      v.FreeBytes = s.bytesAvailable();
      const String& fs = v.FileSystem;
      if (fs == "iso9660" || fs == "udf" || v.Device.compare(0, 7, "/dev/sr") == 0)
        v.DriveType = dtCDROM;
      else if (fs == "nfs" || fs == "nfs4" || fs == "cifs" || fs == "smb3" || fs == "fuse.sshfs" ||
               fs == "9p")
        v.DriveType = dtRemote;
      else if (RemovableDevice(v.Device))
        v.DriveType = dtRemovable;
      volumes.push_back(std::move(v));
    }
    return volumes;
  }
};

VolumeSource* gVolumes = nullptr;

}  // namespace

VolumeSource* SetVolumeSource(VolumeSource* Source) {
  impl::CheckUiThread("SetVolumeSource");
  VolumeSource* previous = gVolumes;
  gVolumes = Source;
  return previous;
}

std::vector<TVolumeInfo> ShellVolumes() {
  static SystemVolumes system;
  std::vector<TVolumeInfo> all =
      (gVolumes ? *gVolumes : static_cast<VolumeSource&>(system)).Volumes();
  std::vector<TVolumeInfo> volumes;
  std::set<String> seen;
  TVolumeInfo root;
  root.MountPath = "/";
  for (TVolumeInfo& v : all) {
    if (v.MountPath.empty() || v.MountPath[0] != '/') continue;
    v.MountPath = ExcludeTrailingPathDelimiter(v.MountPath);
    if (v.MountPath.empty()) v.MountPath = "/";
    if (v.MountPath == "/") {
      root = v;
      continue;
    }
    if (seen.insert(v.MountPath).second) volumes.push_back(v);
  }
  volumes.insert(volumes.begin(), root);
  return volumes;
}

bool ReadFindData(const String& Path, WIN32_FIND_DATA& Data) {
  Data = WIN32_FIND_DATA{};
  struct stat lst {};
  if (::lstat(Path.c_str(), &lst) != 0) return false;
  struct stat st = lst;
  const bool link = S_ISLNK(lst.st_mode);
  if (link && ::stat(Path.c_str(), &st) != 0) st = lst;  // a dangling link describes itself
  const String name = ExtractFileName(ExcludeTrailingPathDelimiter(Path));
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (S_ISREG(st.st_mode)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
  if (::access(Path.c_str(), W_OK) != 0 && errno != ENOENT) attributes |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.') attributes |= FILE_ATTRIBUTE_HIDDEN;
  if (link) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
  Data.dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  const auto fileTime = [](const timespec& t) {
    const std::uint64_t v = static_cast<std::uint64_t>(t.tv_sec) * 10000000ull +
                            static_cast<std::uint64_t>(t.tv_nsec) / 100 + 116444736000000000ull;
    return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(v >> 32)};
  };
  Data.ftCreationTime = fileTime(st.st_ctim);
  Data.ftLastAccessTime = fileTime(st.st_atim);
  Data.ftLastWriteTime = fileTime(st.st_mtim);
  const auto size = static_cast<std::uint64_t>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
  Data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  Data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
  Data.cFileName = name;
  return true;
}

bool FileTimeToLocalDateTime(const FILETIME& Time, TDateTime& Value) {
  const std::uint64_t v =
      (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
  if (v < 116444736000000000ull) return false;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>((v - 116444736000000000ull) / 10000000ull);
  ts.tv_nsec = static_cast<long>(((v - 116444736000000000ull) % 10000000ull) * 100);
  Value = TimespecToDateTime(ts);
  return true;
}

}  // namespace pl
