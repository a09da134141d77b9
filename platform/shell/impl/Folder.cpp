// The folder objects: enumeration, binding, compare, attributes, names, parse, rename, details.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>

#include "platform/shell/impl/Model.h"
#include "platform/sys/Environment.h"

namespace pl::impl {
namespace {

// ---- Detail columns ----

enum TColumnSet { csPath, csComputer, csVirtual };

struct ColumnInfo {
  const char* caption;
  int fmt;
  int cxChar;
  bool onByDefault;
};
const ColumnInfo kPathColumns[] = {
    {"Name", LVCFMT_LEFT, 30, true},     {"Size", LVCFMT_RIGHT, 10, true},
    {"Type", LVCFMT_LEFT, 18, true},     {"Modified", LVCFMT_LEFT, 20, true},
    {"Created", LVCFMT_LEFT, 20, false}, {"Attributes", LVCFMT_LEFT, 6, false},
};
const ColumnInfo kComputerColumns[] = {
    {"Name", LVCFMT_LEFT, 30, true},
    {"Type", LVCFMT_LEFT, 18, true},
    {"Total Size", LVCFMT_RIGHT, 10, true},
    {"Free Space", LVCFMT_RIGHT, 10, true},
};
const ColumnInfo kVirtualColumns[] = {{"Name", LVCFMT_LEFT, 25, true}};

struct ColumnTable {
  const ColumnInfo* columns;
  UINT count;
};
ColumnTable Columns(TColumnSet set) {
  switch (set) {
    case csPath:
      return {kPathColumns, std::size(kPathColumns)};
    case csComputer:
      return {kComputerColumns, std::size(kComputerColumns)};
    default:
      return {kVirtualColumns, std::size(kVirtualColumns)};
  }
}

const char* const kDriveTypeNames[] = {"Local Disk", "Removable Disk", "Network Drive", "CD Drive"};

String LocaleDateTime(const QDateTime& time) {
  if (!time.isValid()) return "";
  const QLocale locale;
  return (locale.toString(time.date(), QLocale::ShortFormat) + ' ' +
          locale.toString(time.time(), QLocale::ShortFormat))
      .toStdString();
}

String SizeText(std::int64_t bytes) {
  return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat).toStdString();
}

String KiloBytes(std::int64_t bytes) {
  const std::int64_t kb = (bytes + 1023) / 1024;
  return QLocale().toString(static_cast<qlonglong>(kb)).toStdString() + " KB";
}

STRRET Text(const String& text) {
  STRRET r;
  r.uType = STRRET_WSTR;
  r.fLiteral = true;
  r.pOleStr = text;
  return r;
}

int CompareBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int VirtualRank(std::string_view id) {
  const auto& table = VirtualFolders();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (id == table[i].id) return static_cast<int>(i);
  return static_cast<int>(table.size());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names in the locale's order ignoring case, runs of digits by their value ("file9" before
// "file10"), then by their bytes so that only equal names compare equal.
int CompareNames(std::string_view a, std::string_view b) {
  static QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = IsDigit(a[i]), db = IsDigit(b[j]);
    std::size_t ei = i, ej = j;
    while (ei < a.size() && IsDigit(a[ei]) == da) ++ei;
    while (ej < b.size() && IsDigit(b[ej]) == db) ++ej;
    const std::string_view ra = a.substr(i, ei - i), rb = b.substr(j, ej - j);
    int c = 0;
    if (da && db) {
      const std::size_t za = ra.find_first_not_of('0'), zb = rb.find_first_not_of('0');
      const std::string_view va = za == std::string_view::npos ? "" : ra.substr(za),
                             vb = zb == std::string_view::npos ? "" : rb.substr(zb);
      c = va.size() != vb.size() ? (va.size() < vb.size() ? -1 : 1) : va.compare(vb);
    } else {
      c = collator.compare(QString::fromUtf8(ra.data(), static_cast<int>(ra.size())),
                           QString::fromUtf8(rb.data(), static_cast<int>(rb.size())));
    }
    if (c != 0) return c < 0 ? -1 : 1;
    i = ei;
    j = ej;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return CompareBytes(a, b);
}

int CompareItems(const ItemView& a, const ItemView& b) {
  static const auto rank = [](char kind) {
    return kind == kItemVirtual ? 0 : kind == kItemJunction ? 1 : 2;
  };
  if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind) ? -1 : 1;
  if (a.kind == kItemVirtual) {
    const int ra = VirtualRank(a.data), rb = VirtualRank(b.data);
    if (ra != rb) return ra < rb ? -1 : 1;
    return CompareBytes(a.data, b.data);
  }
  if (a.kind == kItemFile) {
    const bool da = a.flags & kFlagDir, db = b.flags & kFlagDir;
    if (da != db) return da ? -1 : 1;
  }
  return CompareNames(a.data, b.data);
}

bool ValidName(const String& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == String::npos &&
         name.find('\0') == String::npos && name.size() <= 255;
}

// Renames without ever replacing an existing target.
int RenameNoReplace(const String& from, const String& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse by itself: a hard link refuses an existing name.
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) {
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
      const int error = errno;
      ::unlink(to.c_str());
      return error;
    }
    return 0;
  }
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// ---- Enumeration ----

class ItemEnum final : public IEnumIDList {
 public:
  explicit ItemEnum(std::vector<std::string> items) : items_(std::move(items)) {}
  HRESULT Next(ULONG Count, LPITEMIDLIST* Items, ULONG* Fetched) override {
    ULONG n = 0;
    while (n < Count && at_ < items_.size()) {
      Items[n] = BuildList({items_[at_++]});
      if (!Items[n]) break;
      ++n;
    }
    if (Fetched) *Fetched = n;
    return n == Count ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    at_ = 0;
    return S_OK;
  }

 private:
  std::vector<std::string> items_;
  std::size_t at_ = 0;
};

// ---- The folder ----

class NodeFolder final : public IShellFolder2, public std::enable_shared_from_this<NodeFolder> {
 public:
  explicit NodeFolder(Node base) : base_(std::move(base)) {}

  HRESULT ParseDisplayName(HWND, void*, const String& DisplayName, ULONG* Eaten, LPITEMIDLIST* List,
                           ULONG* Attributes) override {
    if (!List) return E_INVALIDARG;
    *List = nullptr;
    if (base_.kind != Node::kDesktop) return E_NOTIMPL;
    std::vector<std::string> items;
    if (DisplayName.compare(0, 3, "::{") == 0) {
      const VirtualFolderInfo* found = nullptr;
      for (const VirtualFolderInfo& v : VirtualFolders())
        if (DisplayName == v.parsingName) found = &v;
      if (!found) return E_INVALIDARG;
      items.push_back(EncodeItem(kItemVirtual, 0, found->id));
    } else if (!DisplayName.empty() && DisplayName[0] == '/') {
      if (!RouteOfPath(DisplayName, items)) return HResultFromErrno(errno);
    } else {
      return E_INVALIDARG;
    }
    *List = BuildList(items);
    if (!*List) return E_OUTOFMEMORY;
    if (Eaten) *Eaten = static_cast<ULONG>(DisplayName.size());
    if (Attributes && *Attributes) {
      Node node;
      Resolve(base_, *List, node);
      *Attributes = NodeAttributes(node, *Attributes);
    }
    return S_OK;
  }

  HRESULT EnumObjects(HWND, DWORD Flags, std::shared_ptr<IEnumIDList>& Enum) override {
    Enum.reset();
    const bool folders = Flags & SHCONTF_FOLDERS, files = Flags & SHCONTF_NONFOLDERS,
               hidden = Flags & SHCONTF_INCLUDEHIDDEN;
    std::vector<std::string> items;
    if (base_.kind == Node::kDesktop && folders) {
      items.push_back(EncodeItem(kItemVirtual, 0, "computer"));
      const String home = HomeDir();
      if (base_.path != home) items.push_back(EncodeItem(kItemJunction, 0, home));
      items.push_back(EncodeItem(kItemVirtual, 0, "trash"));
      items.push_back(EncodeItem(kItemVirtual, 0, "network"));
    }
    if (base_.kind == Node::kComputer && folders)
      for (const TVolumeInfo& v : ShellVolumes())
        items.push_back(EncodeItem(kItemJunction, 0, v.MountPath));
    if (HasPath(base_)) {
      DIR* dir = ::opendir(base_.path.c_str());
      if (!dir) return HResultFromErrno(errno);
      while (const dirent* entry = ::readdir(dir)) {
        const String name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (name[0] == '.' && !hidden) continue;
        std::string item = FileItem(base_.path, name);
        const bool isDir = static_cast<std::uint8_t>(item[3]) & kFlagDir;
        if (isDir ? folders : files) items.push_back(std::move(item));
      }
      ::closedir(dir);
    }
    Enum = std::make_shared<ItemEnum>(std::move(items));
    return S_OK;
  }

  HRESULT BindToObject(LPCITEMIDLIST List, void*, TIID Riid, IUnknownPtr& Object) override {
    Object.reset();
    if (Riid != IID_IShellFolder && Riid != IID_IShellFolder2) return E_NOINTERFACE;
    if (!List || ItemCount(List) == 0) {
      Object = shared_from_this();
      return S_OK;
    }
    Node node;
    if (!Resolve(base_, List, node)) return E_INVALIDARG;
    if (!IsFolderNode(node)) return E_FAIL;
    Object = MakeFolder(node);
    return S_OK;
  }

  HRESULT BindToStorage(LPCITEMIDLIST, void*, TIID, IUnknownPtr& Object) override {
    Object.reset();
    return E_NOTIMPL;
  }

  HRESULT CompareIDs(LPARAM, LPCITEMIDLIST A, LPCITEMIDLIST B) override {
    const std::vector<std::string> a = SplitList(A), b = SplitList(B);
    int result = 0;
    for (std::size_t i = 0; result == 0; ++i) {
      if (i == a.size() || i == b.size()) {
        result = a.size() == b.size() ? 0 : i == a.size() ? -1 : 1;
        break;
      }
      ItemView va, vb;
      const bool okA = DecodeItem(reinterpret_cast<LPCITEMIDLIST>(a[i].data()), va),
                 okB = DecodeItem(reinterpret_cast<LPCITEMIDLIST>(b[i].data()), vb);
      if (!okA || !okB) return E_INVALIDARG;
      result = CompareItems(va, vb);
    }
    return static_cast<HRESULT>(static_cast<std::uint16_t>(static_cast<std::int16_t>(result)));
  }

  HRESULT CreateViewObject(HWND, TIID, IUnknownPtr& Object) override {
    Object.reset();
    return E_NOTIMPL;
  }

  HRESULT GetAttributesOf(UINT Count, LPCITEMIDLIST* Items, ULONG* InOut) override {
    if (!InOut) return E_INVALIDARG;
    const ULONG mask = *InOut;
    ULONG result = mask;
    if (Count == 0 || !Items) result = NodeAttributes(base_, mask);
    for (UINT i = 0; i < Count && Items; ++i) {
      Node node;
      if (!Resolve(base_, Items[i], node)) return E_INVALIDARG;
      result &= NodeAttributes(node, mask);
    }
    *InOut = result;
    return S_OK;
  }

  HRESULT GetUIObjectOf(HWND, UINT Count, LPCITEMIDLIST* Items, TIID Riid, UINT*,
                        IUnknownPtr& Object) override {
    Object.reset();
    if (Riid != IID_IContextMenu && Riid != IID_IContextMenu2) return E_NOINTERFACE;
    if (Count < 1 || !Items) return E_INVALIDARG;
    Node node;
    if (!Resolve(base_, Items[0], node)) return E_INVALIDARG;
    Object = MakeContextMenu(node);
    return S_OK;
  }

  HRESULT GetDisplayNameOf(LPCITEMIDLIST List, DWORD Flags, STRRET* Name) override {
    if (!Name) return E_INVALIDARG;
    Node node;
    if (!Resolve(base_, List, node)) return E_INVALIDARG;
    *Name = Text((Flags & SHGDN_FORPARSING) ? NodeParsingName(node) : NodeName(node));
    return S_OK;
  }

  HRESULT SetNameOf(HWND, LPCITEMIDLIST List, const String& Name, DWORD,
                    LPITEMIDLIST* NewList) override {
    if (NewList) *NewList = nullptr;
    std::vector<std::string> items = SplitList(List);
    if (items.empty() || !ValidName(Name)) return E_INVALIDARG;
    ItemView last;
    if (!DecodeItem(reinterpret_cast<LPCITEMIDLIST>(items.back().data()), last) ||
        last.kind != kItemFile)
      return E_INVALIDARG;
    Node node;
    if (!Resolve(base_, List, node)) return E_INVALIDARG;
    const String dir = node.path.substr(0, node.path.find_last_of('/') + 1);
    if (const int error = RenameNoReplace(node.path, dir + Name)) return HResultFromErrno(error);
    items.back() = FileItem(dir, Name);
    if (NewList) {
      *NewList = BuildList(items);
      if (!*NewList) return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  HRESULT GetDefaultColumnState(UINT Column, DWORD* State) override {
    const ColumnTable table = Columns(Set());
    if (!State || Column >= table.count) return E_INVALIDARG;
    *State = table.columns[Column].onByDefault ? SHCOLSTATE_ONBYDEFAULT : 0;
    return S_OK;
  }

  HRESULT GetDetailsOf(LPCITEMIDLIST List, UINT Column, SHELLDETAILS* Details) override {
    const TColumnSet set = Set();
    const ColumnTable table = Columns(set);
    if (!Details || Column >= table.count) return E_INVALIDARG;
    Details->fmt = table.columns[Column].fmt;
    Details->cxChar = table.columns[Column].cxChar;
    if (!List) {
      Details->str = Text(table.columns[Column].caption);
      return S_OK;
    }
    Node node;
    if (!Resolve(base_, List, node)) return E_INVALIDARG;
    Details->str = Text(set == csComputer ? ComputerText(node, Column) : PathText(node, Column));
    return S_OK;
  }

 private:
  TColumnSet Set() const {
    return HasPath(base_) ? csPath : base_.kind == Node::kComputer ? csComputer : csVirtual;
  }

  static String ComputerText(const Node& node, UINT column) {
    if (column == 0) return NodeName(node);
    TVolumeInfo volume;
    if (!node.junction || !FindVolume(node.path, volume)) return "";
    switch (column) {
      case 1:
        return kDriveTypeNames[volume.DriveType];
      case 2:
        return SizeText(volume.TotalBytes);
      default:
        return SizeText(volume.FreeBytes);
    }
  }

  static String PathText(const Node& node, UINT column) {
    if (column == 0) return NodeName(node);
    if (column == 2) return NodeTypeName(node);
    if (!HasPath(node)) return "";
    const QFileInfo info(QString::fromStdString(node.path));
    switch (column) {
      case 1:
        return info.exists() && !info.isDir() ? KiloBytes(info.size()) : "";
      case 3:
        return LocaleDateTime(info.lastModified());
      case 4: {
        const QDateTime birth = info.birthTime();
        return LocaleDateTime(birth.isValid() ? birth : info.metadataChangeTime());
      }
      default: {
        const ULONG a = NodeAttributes(node, SFGAO_READONLY | SFGAO_GHOSTED | SFGAO_LINK);
        String letters;
        if (a & SFGAO_READONLY) letters += 'R';
        if (a & SFGAO_GHOSTED) letters += 'H';
        if (a & SFGAO_LINK) letters += 'L';
        return letters;
      }
    }
  }

  Node base_;
};

}  // namespace

std::shared_ptr<IShellFolder2> MakeFolder(const Node& Base) {
  return std::make_shared<NodeFolder>(Base);
}

}  // namespace pl::impl

namespace pl {

HRESULT SHGetDesktopFolder(IShellFolderPtr& Folder) {
  // The desktop folder follows the environment, so it is made afresh when that changed.
  static std::shared_ptr<IShellFolder2> desktop;
  static String path;
  const impl::Node node = impl::DesktopNode();
  if (!desktop || path != node.path) {
    desktop = impl::MakeFolder(node);
    path = node.path;
  }
  Folder = desktop;
  return S_OK;
}

}  // namespace pl
