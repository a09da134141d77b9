// Notification-area icons and the default host over QSystemTrayIcon.
#include "platform/shell/TrayIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <map>
#include <memory>

#include "platform/gfx/impl/Objects.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

using Key = std::pair<std::uint32_t, UINT>;

// The icon's picture: its colour image with the mask's set bits see-through.
QIcon ToQIcon(HICON icon) {
  const auto object = impl::Get<impl::IconObject>(icon, impl::GdiKind::Icon);
  if (!object || !object->mask) return {};
  const QImage mask = object->mask->Image().convertToFormat(QImage::Format_Mono);
  QImage image = object->color ? object->color->Image().convertToFormat(QImage::Format_ARGB32)
                               : QImage(mask.width(), mask.height() / 2, QImage::Format_ARGB32);
  if (!object->color) image.fill(Qt::black);
  for (int y = 0; y < image.height() && y < mask.height(); ++y)
    for (int x = 0; x < image.width() && x < mask.width(); ++x)
      if (mask.pixelIndex(x, y) != 0 && qGray(mask.pixel(x, y)) > 127)
        image.setPixel(x, y, qRgba(0, 0, 0, 0));
  return QIcon(QPixmap::fromImage(image));
}

class SystemTray final : public TrayHost {
 public:
  bool Available() override {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    return QSystemTrayIcon::isSystemTrayAvailable();
  }
  bool Show(const TTrayIconState& Icon) override {
    if (!Available()) return false;
    auto& tray = icons_[{Icon.Wnd.Value(), Icon.ID}];
    if (!tray) {
      tray = std::make_unique<QSystemTrayIcon>();
      const HWND wnd = Icon.Wnd;
      const UINT id = Icon.ID;
      QObject::connect(tray.get(), &QSystemTrayIcon::activated,
                       [wnd, id](QSystemTrayIcon::ActivationReason reason) {
                         switch (reason) {
                           case QSystemTrayIcon::DoubleClick:
                             TrayIconActivated(wnd, id, WM_LBUTTONDBLCLK);
                             break;
                           case QSystemTrayIcon::Context:
                             TrayIconActivated(wnd, id, WM_RBUTTONUP);
                             break;
                           case QSystemTrayIcon::MiddleClick:
                             TrayIconActivated(wnd, id, WM_MBUTTONUP);
                             break;
                           default:
                             TrayIconActivated(wnd, id, WM_LBUTTONUP);
                             break;
                         }
                       });
    }
    tray->setIcon(ToQIcon(Icon.Icon));
    tray->setToolTip(QString::fromStdString(Icon.Tip));
    tray->show();
    return true;
  }
  void Remove(HWND Wnd, UINT ID) override { icons_.erase({Wnd.Value(), ID}); }
  void Balloon(HWND Wnd, UINT ID, const String& Title, const String& Text,
               DWORD InfoFlags) override {
    const auto it = icons_.find({Wnd.Value(), ID});
    if (it == icons_.end()) return;
    const QSystemTrayIcon::MessageIcon kind = InfoFlags == NIIF_INFO ? QSystemTrayIcon::Information
                                              : InfoFlags == NIIF_WARNING ? QSystemTrayIcon::Warning
                                              : InfoFlags == NIIF_ERROR ? QSystemTrayIcon::Critical
                                                                        : QSystemTrayIcon::NoIcon;
    it->second->showMessage(QString::fromStdString(Title), QString::fromStdString(Text), kind);
  }

 private:
  std::map<Key, std::unique_ptr<QSystemTrayIcon>> icons_;
};

struct IconRecord {
  UINT callbackMessage = 0;
  TTrayIconState state;
};

TrayHost* gHost = nullptr;
std::map<Key, IconRecord> gIcons;

TrayHost& Host() {
  static SystemTray tray;
  return gHost ? *gHost : tray;
}

// At most 127 bytes, not cutting a UTF-8 sequence.
String CutTip(const String& tip) {
  if (tip.size() <= 127) return tip;
  std::size_t n = 127;
  while (n > 0 && (static_cast<unsigned char>(tip[n]) & 0xC0) == 0x80) --n;
  return tip.substr(0, n);
}

void Apply(IconRecord& record, const NOTIFYICONDATA& data) {
  if (data.uFlags & NIF_MESSAGE) record.callbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) record.state.Icon = data.hIcon;
  if (data.uFlags & NIF_TIP) record.state.Tip = CutTip(data.szTip);
}

}  // namespace

TrayHost* SetTrayHost(TrayHost* Host) {
  impl::CheckUiThread("SetTrayHost");
  TrayHost* previous = gHost;
  gHost = Host;
  return previous;
}

BOOL Shell_NotifyIcon(DWORD Message, const NOTIFYICONDATA* Data) {
  impl::CheckUiThread("Shell_NotifyIcon");
  if (!Data || Data->cbSize != sizeof(NOTIFYICONDATA) || !Data->hWnd) return FALSE;
  const Key key{Data->hWnd.Value(), Data->uID};
  const auto it = gIcons.find(key);
  switch (Message) {
    case NIM_ADD: {
      if (it != gIcons.end() || !Host().Available()) return FALSE;
      IconRecord record;
      record.state.Wnd = Data->hWnd;
      record.state.ID = Data->uID;
      Apply(record, *Data);
      if (!Host().Show(record.state)) return FALSE;
      gIcons[key] = record;
      break;
    }
    case NIM_MODIFY:
      if (it == gIcons.end()) return FALSE;
      Apply(it->second, *Data);
      if (!Host().Show(it->second.state)) return FALSE;
      break;
    case NIM_DELETE:
      if (it == gIcons.end()) return FALSE;
      gIcons.erase(it);
      Host().Remove(Data->hWnd, Data->uID);
      return TRUE;
    default:
      return FALSE;
  }
  if ((Data->uFlags & NIF_INFO) && !Data->szInfo.empty())
    Host().Balloon(Data->hWnd, Data->uID, Data->szInfoTitle, Data->szInfo, Data->dwInfoFlags);
  return TRUE;
}

void TrayIconActivated(HWND Wnd, UINT ID, UINT MouseMessage) {
  const auto it = gIcons.find({Wnd.Value(), ID});
  if (it == gIcons.end() || it->second.callbackMessage == 0) return;
  PostMessage(Wnd, it->second.callbackMessage, ID, static_cast<LPARAM>(MouseMessage));
}

}  // namespace pl
