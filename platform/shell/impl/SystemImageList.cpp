// The system image list and SHGetFileInfo.
#include <sys/stat.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <map>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/shell/impl/FileIcons.h"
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
int AddImage(HIMAGELIST list, QImage image, int size) {
  image = image.convertToFormat(QImage::Format_ARGB32);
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

// A picture of the theme's icon at Size, or a null image when the theme has none or an empty one.
QImage ThemeImage(const String& name, int size) {
  if (!QIcon::hasThemeIcon(QString::fromStdString(name))) return {};
  const QImage image = QIcon::fromTheme(QString::fromStdString(name)).pixmap(size, size).toImage();
  if (image.isNull()) return {};
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(row[x]) >= 128) return image;
  }
  return {};
}

class SystemImages {
 public:
  SystemImages() {
    small_ = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR32, 16, 16);
    large_ = ImageList_Create(32, 32, ILC_MASK | ILC_COLOR32, 16, 16);
    Add("text-x-generic");  // index 0: the generic document
  }

  HIMAGELIST List(bool large) const { return large ? large_ : small_; }

  // Name may hold alternatives separated by '\n', best first. Without a picture in the theme, a
  // video, audio or image type takes the drawn page of its kind; anything else shares the
  // generic document.
  int Index(const String& Name) {
    const auto cached = index_.find(Name);
    if (cached != index_.end()) return cached->second;
    std::vector<String> names;
    for (std::size_t at = 0; at <= Name.size();) {
      std::size_t end = Name.find('\n', at);
      if (end == String::npos) end = Name.size();
      if (end > at) names.push_back(Name.substr(at, end - at));
      at = end + 1;
    }
    int index = -1;
    for (const String& name : names) {
      const auto known = index_.find(name);
      if (known != index_.end()) {
        index = known->second;
        break;
      }
      if (!ThemeImage(name, 16).isNull() || FindStandard(name)) {
        index = Add(name);
        break;
      }
    }
    if (index < 0) {
      const impl::TFileIconKind kind = names.empty() ? impl::TFileIconKind::Document : impl::FileIconKindOf(names.front());
      index = kind == impl::TFileIconKind::Document ? 0 : Drawn(kind);
    }
    index_[Name] = index;
    return index;
  }

 private:
  int Put(const QImage& small, const QImage& large) {
    const int index = AddImage(small_, small, 16);
    AddImage(large_, large, 32);
    return index < 0 ? 0 : index;
  }

  // The theme's picture, the drawn page for the generic document, or the style's picture.
  int Add(const String& name) {
    QImage small = ThemeImage(name, 16), large = ThemeImage(name, 32);
    if (small.isNull() || large.isNull()) {
      if (name == "text-x-generic") return index_[name] = Drawn(impl::TFileIconKind::Document);
      const StandardIcon* standard = FindStandard(name);
      const QIcon icon = QApplication::style()->standardIcon(standard ? standard->pixmap : QStyle::SP_FileIcon);
      small = icon.pixmap(16, 16).toImage();
      large = icon.pixmap(32, 32).toImage();
    }
    return index_[name] = Put(small, large);
  }

  int Drawn(impl::TFileIconKind Kind) {
    const auto known = drawn_.find(Kind);
    if (known != drawn_.end()) return known->second;
    return drawn_[Kind] = Put(impl::DrawFileIcon(Kind, 16), impl::DrawFileIcon(Kind, 32));
  }

  HIMAGELIST small_, large_;
  std::map<String, int> index_;
  std::map<impl::TFileIconKind, int> drawn_;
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
