// TControlCanvas, TCustomControl and TGraphicControl: canvases over control DCs and the Paint
// entry of both kinds.

#include <algorithm>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/impl/ControlsInternal.h"

namespace pl {

namespace impl {
namespace {
std::vector<TControlCanvas*>& Tracked() {
  static auto* list = new std::vector<TControlCanvas*>();
  return *list;
}
}  // namespace

void TrackCanvas(TControlCanvas* canvas) {
  if (std::find(Tracked().begin(), Tracked().end(), canvas) == Tracked().end())
    Tracked().push_back(canvas);
}
void UntrackCanvas(TControlCanvas* canvas) {
  auto& t = Tracked();
  t.erase(std::remove(t.begin(), t.end(), canvas), t.end());
}
void FreeCanvasHandles() {
  auto list = Tracked();
  for (TControlCanvas* c : list) c->FreeHandle();
}
}  // namespace impl

// ---- TControlCanvas -----------------------------------------------------------------------------

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* AControl) {
  if (AControl == control_) return;
  FreeHandle();
  control_ = AControl;
}

void TControlCanvas::CreateHandle() {
  if (!control_) return;
  TWinControl* owner = dynamic_cast<TWinControl*>(control_);
  const bool graphic = owner == nullptr;
  if (graphic) owner = control_->Parent();
  if (!owner) return;
  HWND wnd = owner->Handle();
  HDC dc = GetDC(wnd);
  if (!dc) return;
  if (graphic) {
    OffsetViewportOrgEx(dc, control_->Left(), control_->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, control_->Width(), control_->Height());
  }
  ownDc_ = dc;
  ownWnd_ = wnd;
  SetHandle(dc);
  impl::TrackCanvas(this);
}

void TControlCanvas::FreeHandle() {
  if (!ownDc_) return;
  impl::UntrackCanvas(this);
  HDC dc = ownDc_;
  HWND wnd = ownWnd_;
  ownDc_ = HDC();
  ownWnd_ = HWND();
  if (HandleAllocated()) SetHandle(HDC());
  ReleaseDC(wnd, dc);
}

// ---- TCustomControl ------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  canvas_.SetControl(this);
}

TCustomControl::~TCustomControl() {
  canvas_.FreeHandle();
  canvas_.SetControl(nullptr);
}

void TCustomControl::PaintWindow(HDC DC) {
  canvas_.FreeHandle();
  canvas_.Lock();
  canvas_.SetHandle(DC);
  try {
    Paint();
  } catch (...) {
    canvas_.SetHandle(HDC());
    canvas_.Unlock();
    throw;
  }
  canvas_.SetHandle(HDC());
  canvas_.Unlock();
}

// ---- TGraphicControl ----------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  canvas_.SetControl(this);
}

TGraphicControl::~TGraphicControl() {
  canvas_.FreeHandle();
  canvas_.SetControl(nullptr);
}

void TGraphicControl::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PAINT) {
    HDC dc(static_cast<std::uint64_t>(Message.WParam));
    if (!dc) return;
    canvas_.FreeHandle();
    canvas_.Lock();
    canvas_.SetHandle(dc);
    try {
      Paint();
    } catch (...) {
      canvas_.SetHandle(HDC());
      canvas_.Unlock();
      throw;
    }
    canvas_.SetHandle(HDC());
    canvas_.Unlock();
    return;
  }
  TControl::WndProc(Message);
}

}  // namespace pl
