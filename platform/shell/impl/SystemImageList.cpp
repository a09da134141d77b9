// The system image list and SHGetFileInfo.
#include <sys/stat.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <map>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/shell/impl/Model.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

// The style's picture for the icons an offscreen machine without a theme must still tell apart.
struct StandardIcon {
  const char* name;
  QStyle::StandardPixmap pixmap;
};
const StandardIcon kStandardIcons[] = {
    {"text-x-generic", QStyle::SP_FileIcon},    {"folder", QStyle::SP_DirIcon},
    {"folder-open", QStyle::SP_DirOpenIcon},    {"computer", QStyle::SP_ComputerIcon},
    {"user-desktop", QStyle::SP_DesktopIcon},   {"user-home", QStyle::SP_DirHomeIcon},
    {"user-trash", QStyle::SP_TrashIcon},       {"network-workgroup", QStyle::SP_DriveNetIcon},
    {"drive-harddisk", QStyle::SP_DriveHDIcon}, {"drive-removable-media", QStyle::SP_DriveFDIcon},
    {"drive-optical", QStyle::SP_DriveCDIcon},  {"preferences-system", QStyle::SP_DesktopIcon},
    {"printer", QStyle::SP_FileIcon},
};

const StandardIcon* FindStandard(const String& name) {
  for (const StandardIcon& s : kStandardIcons)
    if (name == s.name) return &s;
  return nullptr;
}

// One size of pictures as 24-bit colour with a mask: semi-transparent pixels are blended over
// white, those below half coverage become see-through.
int AddIcon(HIMAGELIST list, const QIcon& icon, int size) {
  QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.width() != size || image.height() != size)
    image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
  TBitmap picture, mask;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(size, size);
  mask.SetPixelFormat(pf32bit);
  mask.SetSize(size, size);
  for (int y = 0; y < size; ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    auto* dst = static_cast<std::uint8_t*>(picture.ScanLine(y));
    auto* m = static_cast<std::uint8_t*>(mask.ScanLine(y));
    for (int x = 0; x < size; ++x) {
      const QRgb p = src[x];
      const int a = qAlpha(p);
      const auto blend = [a](int c) {
        return static_cast<std::uint8_t>((c * a + 255 * (255 - a)) / 255);
      };
      dst[4 * x + 0] = blend(qBlue(p));
      dst[4 * x + 1] = blend(qGreen(p));
      dst[4 * x + 2] = blend(qRed(p));
      dst[4 * x + 3] = 0;
      const std::uint8_t see = a < 128 ? 255 : 0;
      m[4 * x + 0] = m[4 * x + 1] = m[4 * x + 2] = see;
      m[4 * x + 3] = 0;
    }
  }
  return ImageList_Add(list, picture.Handle(), mask.Handle());
}

class SystemImages {
 public:
  SystemImages() {
    small_ = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 16, 16);
    large_ = ImageList_Create(32, 32, ILC_MASK | ILC_COLOR32, 16, 16);
    Add("text-x-generic");  // index 0: the generic document
  }

  HIMAGELIST List(bool large) const { return large ? large_ : small_; }

  // Name may hold alternatives separated by '\n', best first.
  int Index(const String& Name) {
    const auto cached = index_.find(Name);
    if (cached != index_.end()) return cached->second;
    int index = 0;
    std::size_t at = 0;
    bool found = false;
    while (!found && at <= Name.size()) {
      std::size_t end = Name.find('\n', at);
      if (end == String::npos) end = Name.size();
      const String name = Name.substr(at, end - at);
      at = end + 1;
      if (name.empty()) continue;
      const auto known = index_.find(name);
      if (known != index_.end()) {
        index = known->second;
        found = true;
      } else if (QIcon::hasThemeIcon(QString::fromStdString(name)) || FindStandard(name)) {
        index = Add(name);
        found = true;
      }
    }
    index_[Name] = index;  // a name without any picture shares the generic document
    return index;
  }

 private:
  int Add(const String& name) {
    QIcon icon = QIcon::fromTheme(QString::fromStdString(name));
    if (icon.isNull()) {
      const StandardIcon* standard = FindStandard(name);
      icon = QApplication::style()->standardIcon(standard ? standard->pixmap : QStyle::SP_FileIcon);
    }
    const int index = AddIcon(small_, icon, 16);
    AddIcon(large_, icon, 32);
    index_[name] = index < 0 ? 0 : index;
    return index_[name];
  }

  HIMAGELIST small_, large_;
  std::map<String, int> index_;
};

SystemImages& Images() {
  static SystemImages images;
  return images;
}

std::uintptr_t FileInfo(const impl::Node& node, DWORD attributes, SHFILEINFO* info, UINT flags) {
  if (!info) return 0;
  *info = SHFILEINFO{};
  if (impl::HasPath(node) && !node.path.empty()) {
    struct stat st {};
    if (::lstat(node.path.c_str(), &st) != 0) return 0;
  }
  if (flags & SHGFI_DISPLAYNAME) info->szDisplayName = impl::NodeName(node);
  if (flags & SHGFI_TYPENAME) info->szTypeName = impl::NodeTypeName(node);
  if (flags & SHGFI_ATTRIBUTES)
    info->dwAttributes = impl::NodeAttributes(node, attributes ? attributes : 0xFFFFFFFF);
  if (flags & SHGFI_SYSICONINDEX) {
    info->iIcon = SystemIconIndex(impl::NodeIconName(node, flags & SHGFI_OPENICON));
    return static_cast<std::uintptr_t>(SystemImageList(!(flags & SHGFI_SMALLICON)).Value());
  }
  return 1;
}

}  // namespace

HIMAGELIST SystemImageList(bool Large) {
  impl::CheckUiThread("SystemImageList");
  return Images().List(Large);
}

int SystemIconIndex(const String& IconName) {
  impl::CheckUiThread("SystemIconIndex");
  return Images().Index(IconName);
}

std::uintptr_t SHGetFileInfo(LPCITEMIDLIST List, DWORD Attributes, SHFILEINFO* Info, UINT Flags) {
  impl::CheckUiThread("SHGetFileInfo");
  impl::Node node;
  if (!List || !impl::Resolve(impl::DesktopNode(), List, node)) return 0;
  return FileInfo(node, Attributes, Info, Flags);
}

std::uintptr_t SHGetFileInfo(const String& Path, DWORD Attributes, SHFILEINFO* Info, UINT Flags) {
  impl::CheckUiThread("SHGetFileInfo");
  std::vector<std::string> items;
  impl::Node node;
  if (!impl::RouteOfPath(Path, items)) return 0;
  const TItemIDListPtr list(impl::BuildList(items));
  if (!list || !impl::Resolve(impl::DesktopNode(), list.get(), node)) return 0;
  return FileInfo(node, Attributes, Info, Flags);
}

}  // namespace pl
