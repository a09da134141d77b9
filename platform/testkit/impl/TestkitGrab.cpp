// Grabs of windows' backing images and the message recorder.
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"
#include "platform/win/impl/Widget.h"
#include "platform/win/impl/Wnd.h"

namespace pl::testkit {
namespace {

// The backing image as 32-bit B,G,R,X/A rows, or a null image.
QImage BackingImage(HWND hwnd) {
  impl::Wnd* w = impl::PeekWnd(hwnd);
  if (!w || !impl::Backing(*w)) return {};
  QImage& image = impl::Backing(*w)->Image();
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
      image.format() == QImage::Format_ARGB32_Premultiplied)
    return image;  // shared, read only
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::unique_ptr<TBitmap> Grab(HWND hwnd) {
  const QImage image = BackingImage(hwnd);
  if (image.isNull()) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(image.width(), image.height());
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(bitmap->ScanLine(y), image.constScanLine(y), rowBytes);
  return bitmap;
}

std::unique_ptr<TBitmap> GrabShown(HWND hwnd) {
  impl::Wnd* w = impl::PeekWnd(hwnd);
  if (!w || !w->frame) return nullptr;
  QImage image(w->frame->size(), QImage::Format_RGB32);
  image.fill(Qt::black);
  w->frame->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(image.width(), image.height());
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y) std::memcpy(bitmap->ScanLine(y), image.constScanLine(y), rowBytes);
  return bitmap;
}

std::int64_t GrabPixel(HWND hwnd, int x, int y) {
  impl::Wnd* w = impl::PeekWnd(hwnd);
  if (!w || !impl::Backing(*w)) return -1;
  const QImage& image = impl::Backing(*w)->Image();
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return -1;
  return static_cast<std::int64_t>(image.pixel(x, y) & 0xFFFFFF);
}

// ---- MessageRecorder ---------------------------------------------------------------------------

MessageRecorder::MessageRecorder(Filter filter) : filter_(std::move(filter)) {}

MessageRecorder::~MessageRecorder() {
  // Put the previous procedures back where ours is still the window's current one.
  for (std::size_t i = 0; i < watched_.size(); ++i) {
    if (!IsWindow(watched_[i])) continue;
    if (GetWindowLongPtr(watched_[i], GWLP_WNDPROC) == procs_[i].Value())
      SetWindowLongPtr(watched_[i], GWLP_WNDPROC, previous_[i]);
  }
  for (WNDPROC p : procs_) FreeWndProc(p);
  for (WNDPROC p : wrappers_) FreeWndProc(p);
}

void MessageRecorder::Watch(HWND hwnd) {
  if (!IsWindow(hwnd) || std::find(watched_.begin(), watched_.end(), hwnd) != watched_.end())
    return;
  auto previous = std::make_shared<LONG_PTR>(0);
  const WNDPROC proc = MakeWndProc([this, previous](HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Record({h, msg, wp, lp});
    return CallWindowProc(WNDPROC(*previous), h, msg, wp, lp);
  });
  *previous = SetWindowLongPtr(hwnd, GWLP_WNDPROC, proc.Value());
  watched_.push_back(hwnd);
  previous_.push_back(*previous);
  procs_.push_back(proc);
}

WNDPROC MessageRecorder::Wrap(WNDPROC inner) {
  const WNDPROC proc = MakeWndProc([this, inner](HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Record({h, msg, wp, lp});
    return CallWindowProc(inner, h, msg, wp, lp);
  });
  wrappers_.push_back(proc);
  return proc;
}

std::vector<UINT> MessageRecorder::Ids(HWND only) const {
  std::vector<UINT> ids;
  for (const RecordedMessage& m : messages_)
    if (!only || m.hwnd == only) ids.push_back(m.msg);
  return ids;
}

void MessageRecorder::Record(const RecordedMessage& m) {
  if (!filter_ || filter_(m)) messages_.push_back(m);
}

}  // namespace pl::testkit
