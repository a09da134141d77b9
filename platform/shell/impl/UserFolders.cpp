// Special folders from the XDG user folders, and paths of item ID lists.
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <fstream>

#include "platform/core/Files.h"
#include "platform/shell/impl/Model.h"
#include "platform/sys/Environment.h"

namespace pl {
namespace {

String ConfigHome() {
  const String value = GetEnvironmentVariable("XDG_CONFIG_HOME");
  return !value.empty() && value[0] == '/' ? value : HomeDir() + "/.config";
}

String DataHome() {
  const String value = GetEnvironmentVariable("XDG_DATA_HOME");
  return !value.empty() && value[0] == '/' ? value : HomeDir() + "/.local/share";
}

// The path-backed special folders.
struct PathFolder {
  int csidl;
  String (*path)();
};
const PathFolder kPathFolders[] = {
    {CSIDL_PERSONAL, [] { return XdgUserDir("DOCUMENTS", "Documents"); }},
    {CSIDL_DESKTOPDIRECTORY, [] { return DesktopDirectory(); }},
    {CSIDL_APPDATA, [] { return ConfigHome(); }},
    {CSIDL_FONTS, [] { return DataHome() + "/fonts"; }},
    {CSIDL_TEMPLATES, [] { return XdgUserDir("TEMPLATES", "Templates"); }},
    {CSIDL_PROGRAMS, [] { return DataHome() + "/applications"; }},
    {CSIDL_STARTMENU, [] { return DataHome() + "/applications"; }},
    {CSIDL_STARTUP, [] { return ConfigHome() + "/autostart"; }},
};

}  // namespace

HRESULT HResultFromErrno(int Errno) {
  switch (Errno) {
    case 0:
      return S_OK;
    case ENOENT:
      return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM:
    case EROFS:
      return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case EEXIST:
    case ENOTEMPTY:
      return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
    case ENOMEM:
      return E_OUTOFMEMORY;
    case ENAMETOOLONG:
      return HRESULT_FROM_WIN32(206);  // ERROR_FILENAME_EXCED_RANGE
    case EXDEV:
      return HRESULT_FROM_WIN32(17);  // ERROR_NOT_SAME_DEVICE
    case ENOSPC:
      return HRESULT_FROM_WIN32(112);  // ERROR_DISK_FULL
    case EBUSY:
      return HRESULT_FROM_WIN32(32);  // ERROR_SHARING_VIOLATION
    default:
      return E_FAIL;
  }
}

String ParseXdgUserDir(const String& Contents, const String& Key, const String& Home) {
  const String name = "XDG_" + Key + "_DIR";
  std::size_t at = 0;
  while (at < Contents.size()) {
    std::size_t end = Contents.find('\n', at);
    if (end == String::npos) end = Contents.size();
    String line = Contents.substr(at, end - at);
    at = end + 1;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == String::npos || line[first] == '#') continue;
    line.erase(0, first);
    if (line.compare(0, name.size(), name) != 0) continue;
    std::size_t p = name.size();
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (p >= line.size() || line[p] != '=') continue;
    ++p;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (p >= line.size() || line[p] != '"') continue;
    String value;
    bool closed = false;
    for (++p; p < line.size(); ++p) {
      if (line[p] == '\\' && p + 1 < line.size()) {
        value += line[++p];
      } else if (line[p] == '"') {
        closed = true;
        break;
      } else {
        value += line[p];
      }
    }
    if (!closed) continue;
    if (value.compare(0, 6, "$HOME/") == 0 || value == "$HOME") value = Home + value.substr(5);
    if (value.empty() || value[0] != '/') continue;
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return "";
}

String XdgUserDir(const String& Key, const String& Fallback) {
  const String env = GetEnvironmentVariable("XDG_" + Key + "_DIR");
  if (!env.empty() && env[0] == '/') return ExcludeTrailingPathDelimiter(env);
  const String file = ConfigHome() + "/user-dirs.dirs";
  // An unreadable file counts as missing; only its first 64 KiB are read.
  String contents(64 * 1024, '\0');
  std::ifstream in(file, std::ios::binary);
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  contents.resize(in ? contents.size()
                     : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  const String value = ParseXdgUserDir(contents, Key, HomeDir());
  return value.empty() ? HomeDir() + "/" + Fallback : value;
}

String DesktopDirectory() {
  const String desktop = XdgUserDir("DESKTOP", "Desktop");
  return DirectoryExists(desktop) ? desktop : HomeDir();
}

String LocaleTimeSeparator() {
  const QString format = QLocale().timeFormat(QLocale::ShortFormat);
  bool quoted = false;
  for (const QChar c : format) {
    if (c == '\'') quoted = !quoted;
    if (quoted || c.isLetter() || c == '\'') continue;
    if (!c.isSpace()) return QString(c).toStdString();
  }
  return ":";
}

HRESULT SHGetSpecialFolderLocation(HWND /*Owner*/, int Folder, LPITEMIDLIST* List) {
  if (!List) return E_INVALIDARG;
  *List = nullptr;
  std::vector<std::string> items;
  if (Folder == CSIDL_DESKTOP) {
    // The empty list.
  } else if (const auto* info = [&]() -> const impl::VirtualFolderInfo* {
               for (const auto& v : impl::VirtualFolders())
                 if (v.csidl == Folder) return &v;
               return nullptr;
             }()) {
    items.push_back(impl::EncodeItem(impl::kItemVirtual, 0, info->id));
  } else {
    const PathFolder* found = nullptr;
    for (const PathFolder& f : kPathFolders)
      if (f.csidl == Folder) found = &f;
    if (!found) return E_FAIL;
    const String path = found->path();
    if (!DirectoryExists(path) || !impl::RouteOfPath(path, items))
      return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  }
  *List = impl::BuildList(items);
  return *List ? S_OK : E_OUTOFMEMORY;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST List, String& Path) {
  Path.clear();
  if (!List) return FALSE;
  impl::Node node;
  if (!impl::Resolve(impl::DesktopNode(), List, node) || !impl::HasPath(node)) return FALSE;
  Path = node.path;
  return TRUE;
}

}  // namespace pl
