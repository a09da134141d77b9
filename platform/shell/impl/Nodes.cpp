// The namespace's nodes: resolving item ID lists, names, attributes and icons.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <cerrno>

#include "platform/core/Files.h"
#include "platform/shell/impl/Model.h"
#include "platform/sys/Environment.h"

namespace pl::impl {
namespace {

bool StatDir(const String& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasSubFolder(const String& path) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // ".", ".." and hidden ones
    if (entry->d_type == DT_DIR || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                    StatDir(JoinPath(path, entry->d_name)))) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

String LastComponent(const String& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == String::npos ? path : path.substr(slash + 1);
}

}  // namespace

const std::vector<VirtualFolderInfo>& VirtualFolders() {
  static const std::vector<VirtualFolderInfo> table = {
      {"computer", "Computer", "::{6B0C57A2-3D14-4E8B-9C51-7A20F3D1C001}", "computer",
       CSIDL_DRIVES},
      {"trash", "Trash", "::{6B0C57A2-3D14-4E8B-9C51-7A20F3D1C002}", "user-trash", CSIDL_BITBUCKET},
      {"network", "Network", "::{6B0C57A2-3D14-4E8B-9C51-7A20F3D1C003}", "network-workgroup",
       CSIDL_NETWORK},
      {"controls", "Control Panel", "::{6B0C57A2-3D14-4E8B-9C51-7A20F3D1C004}",
       "preferences-system", CSIDL_CONTROLS},
      {"printers", "Printers", "::{6B0C57A2-3D14-4E8B-9C51-7A20F3D1C005}", "printer",
       CSIDL_PRINTERS},
      {"internet", "Internet", "::{6B0C57A2-3D14-4E8B-9C51-7A20F3D1C006}", "network-workgroup",
       CSIDL_INTERNET},
  };
  return table;
}

const VirtualFolderInfo* FindVirtualFolder(std::string_view Id) {
  for (const VirtualFolderInfo& info : VirtualFolders())
    if (Id == info.id) return &info;
  return nullptr;
}

String JoinPath(const String& Dir, const String& Name) {
  if (Dir.empty() || Dir.back() == '/') return Dir + Name;
  return Dir + "/" + Name;
}

Node DesktopNode() {
  Node n;
  n.kind = Node::kDesktop;
  n.path = DesktopDirectory();
  return n;
}

bool Child(const Node& Parent, const ItemView& Item, Node& Result) {
  Result = Node{};
  Result.underDesktop = Parent.kind == Node::kDesktop;
  switch (Item.kind) {
    case kItemVirtual: {
      if (Parent.kind != Node::kDesktop) return false;
      const VirtualFolderInfo* info = FindVirtualFolder(Item.data);
      if (!info) return false;
      Result.kind = String(info->id) == "computer" ? Node::kComputer : Node::kVirtual;
      Result.id = info->id;
      return true;
    }
    case kItemJunction:
      if (Parent.kind != Node::kDesktop && Parent.kind != Node::kComputer) return false;
      if (Item.data.empty() || Item.data[0] != '/') return false;
      Result.kind = Node::kFile;
      Result.junction = true;
      Result.path = String(Item.data);
      return true;
    case kItemFile:
      if (!HasPath(Parent) || Item.data.empty() || Item.data.find('/') != std::string_view::npos ||
          Item.data == "." || Item.data == "..")
        return false;
      Result.kind = Node::kFile;
      Result.path = JoinPath(Parent.path, String(Item.data));
      Result.flags = Item.flags;
      return true;
    default:
      return false;
  }
}

bool Resolve(const Node& Base, LPCITEMIDLIST List, Node& Result) {
  Result = Base;
  if (!List) return true;
  const auto* p = reinterpret_cast<const char*>(List);
  for (std::uint16_t n; (n = ItemCount(reinterpret_cast<LPCITEMIDLIST>(p))) != 0; p += n) {
    ItemView item;
    if (!DecodeItem(reinterpret_cast<LPCITEMIDLIST>(p), item)) return false;
    Node next;
    if (!Child(Result, item, next)) return false;
    Result = next;
  }
  return true;
}

bool HasPath(const Node& N) { return N.kind == Node::kDesktop || N.kind == Node::kFile; }

bool IsFolderNode(const Node& N) {
  if (N.kind != Node::kFile || N.junction) return true;
  return StatDir(N.path);
}

bool FindVolume(const String& Path, TVolumeInfo& Volume) {
  for (const TVolumeInfo& v : ShellVolumes())
    if (v.MountPath == Path) {
      Volume = v;
      return true;
    }
  return false;
}

String NodeName(const Node& N) {
  switch (N.kind) {
    case Node::kDesktop:
      return "Desktop";
    case Node::kComputer:
    case Node::kVirtual:
      return FindVirtualFolder(N.id)->name;
    case Node::kFile:
      break;
  }
  if (N.junction) {
    if (N.underDesktop && N.path == HomeDir()) return "Home";
    if (N.path == "/") return "File System";
    TVolumeInfo volume;
    if (FindVolume(N.path, volume) && !volume.Label.empty()) return volume.Label;
  }
  return QFile::decodeName(QByteArray::fromStdString(LastComponent(N.path))).toStdString();
}

String NodeParsingName(const Node& N) {
  if (N.kind == Node::kComputer || N.kind == Node::kVirtual)
    return FindVirtualFolder(N.id)->parsingName;
  return N.path;
}

ULONG NodeAttributes(const Node& N, ULONG Mask) {
  ULONG a = 0;
  const bool file = N.kind == Node::kFile && !N.junction;  // an F item
  const bool path = HasPath(N);
  struct stat lst {};
  const bool exists = !path || ::lstat(N.path.c_str(), &lst) == 0;
  const bool folder =
      (Mask & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET))
          ? IsFolderNode(N)
          : false;
  if (Mask & SFGAO_FOLDER && folder) a |= SFGAO_FOLDER;
  if (Mask & SFGAO_HASSUBFOLDER) {
    if (N.kind == Node::kComputer || N.kind == Node::kDesktop ||
        (N.kind == Node::kFile && folder && HasSubFolder(N.path)))
      a |= SFGAO_HASSUBFOLDER;
  }
  if (Mask & SFGAO_FILESYSTEM && path) a |= SFGAO_FILESYSTEM;
  if (Mask & SFGAO_FILESYSANCESTOR && ((path && folder) || N.kind == Node::kComputer))
    a |= SFGAO_FILESYSANCESTOR;
  if (Mask & SFGAO_REMOVABLE && N.junction) {
    TVolumeInfo volume;
    if (FindVolume(N.path, volume) &&
        (volume.DriveType == dtRemovable || volume.DriveType == dtCDROM))
      a |= SFGAO_REMOVABLE;
  }
  if (Mask & SFGAO_VALIDATE && exists) a |= SFGAO_VALIDATE;
  if (file) a |= Mask & (SFGAO_CANCOPY | SFGAO_CANLINK);
  if (file && (Mask & (SFGAO_CANMOVE | SFGAO_CANDELETE | SFGAO_CANRENAME))) {
    const String parent = N.path.substr(0, N.path.find_last_of('/') + 1);
    if (::access(parent.c_str(), W_OK | X_OK) == 0)
      a |= Mask & (SFGAO_CANMOVE | SFGAO_CANDELETE | SFGAO_CANRENAME);
  }
  if (Mask & SFGAO_DROPTARGET && path && folder && ::access(N.path.c_str(), W_OK) == 0)
    a |= SFGAO_DROPTARGET;
  if (Mask & SFGAO_HASPROPSHEET && path) a |= SFGAO_HASPROPSHEET;
  if (Mask & SFGAO_GHOSTED && file && !LastComponent(N.path).empty() &&
      LastComponent(N.path)[0] == '.')
    a |= SFGAO_GHOSTED;
  if (Mask & SFGAO_LINK && path && exists && S_ISLNK(lst.st_mode)) a |= SFGAO_LINK;
  if (Mask & SFGAO_READONLY && path && exists && ::access(N.path.c_str(), W_OK) != 0)
    a |= SFGAO_READONLY;
  return a;
}

String NodeIconName(const Node& N, bool Open) {
  switch (N.kind) {
    case Node::kDesktop:
      return "user-desktop";
    case Node::kComputer:
    case Node::kVirtual:
      return FindVirtualFolder(N.id)->iconName;
    case Node::kFile:
      break;
  }
  if (N.junction) {
    if (N.underDesktop && N.path == HomeDir()) return "user-home";
    TVolumeInfo volume;
    if (N.path != "/" && FindVolume(N.path, volume)) {
      if (volume.DriveType == dtRemovable) return "drive-removable-media";
      if (volume.DriveType == dtCDROM) return "drive-optical";
      if (volume.DriveType == dtRemote) return "network-workgroup";
    }
    return "drive-harddisk";
  }
  if (IsFolderNode(N)) return Open ? "folder-open" : "folder";
  static QMimeDatabase mimes;
  const QMimeType type =
      mimes.mimeTypeForFile(QString::fromStdString(N.path), QMimeDatabase::MatchExtension);
  return type.iconName().toStdString() + "\n" + type.genericIconName().toStdString();
}

String NodeTypeName(const Node& N) {
  if (N.kind == Node::kComputer || N.kind == Node::kVirtual || N.kind == Node::kDesktop)
    return "System Folder";
  if (N.junction) return N.path == HomeDir() && N.underDesktop ? "Folder" : "Volume";
  if (IsFolderNode(N)) return "Folder";
  static QMimeDatabase mimes;
  return mimes.mimeTypeForFile(QString::fromStdString(N.path), QMimeDatabase::MatchExtension)
      .comment()
      .toStdString();
}

std::string FileItem(const String& Dir, const String& Name) {
  const String path = JoinPath(Dir, Name);
  std::uint8_t flags = 0;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) flags |= kFlagLink;
  if (StatDir(path)) flags |= kFlagDir;
  if (!Name.empty() && Name[0] == '.') flags |= kFlagHidden;
  return EncodeItem(kItemFile, flags, Name);
}

bool RouteOfPath(const String& Path, std::vector<std::string>& Items) {
  Items.clear();
  if (Path.empty() || Path[0] != '/') {
    errno = EINVAL;
    return false;
  }
  const String path =
      ExcludeTrailingPathDelimiter(QDir::cleanPath(QString::fromStdString(Path)).toStdString());
  const String clean = path.empty() ? "/" : path;
  struct stat st {};
  if (::lstat(clean.c_str(), &st) != 0) return false;
  String mount = "/";
  for (const TVolumeInfo& v : ShellVolumes()) {
    const String& m = v.MountPath;
    if (m.size() > mount.size() &&
        (clean == m || (clean.compare(0, m.size(), m) == 0 && clean[m.size()] == '/')))
      mount = m;
  }
  Items.push_back(EncodeItem(kItemVirtual, 0, "computer"));
  Items.push_back(EncodeItem(kItemJunction, 0, mount));
  String dir = mount;
  std::size_t at = mount == "/" ? 1 : mount.size() + 1;
  while (at < clean.size()) {
    std::size_t end = clean.find('/', at);
    if (end == String::npos) end = clean.size();
    const String name = clean.substr(at, end - at);
    Items.push_back(FileItem(dir, name));
    dir = JoinPath(dir, name);
    at = end + 1;
  }
  return true;
}

}  // namespace pl::impl
