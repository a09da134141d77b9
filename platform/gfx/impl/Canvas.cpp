// TCanvas: drawing through a DC with the canvas's pen, brush and font selected.

#include "platform/core/Exceptions.h"
#include "platform/gfx/Graphics.h"

namespace pl {

namespace {
constexpr const char* kNoDrawing = "Canvas does not allow drawing";
}

TCanvas::TCanvas() {
  pen_.OnChange = [this](TObject*) {
    if (dc_) SelectPen();
  };
  brush_.OnChange = [this](TObject*) {
    if (dc_) SelectBrush();
  };
  font_.OnChange = [this](TObject*) {
    if (dc_) SelectFont();
  };
}

TCanvas::~TCanvas() {
  if (dc_) Deselect();
}

void TCanvas::SelectPen() {
  const HGDIOBJ old = SelectObject(dc_, pen_.Handle());
  if (!penSelected_) oldPen_ = old;
  penSelected_ = true;
  SetROP2(dc_, pen_.Rop2());
}

void TCanvas::SelectBrush() {
  const HGDIOBJ old = SelectObject(dc_, brush_.Handle());
  if (!brushSelected_) oldBrush_ = old;
  brushSelected_ = true;
  SetBkColor(dc_, ColorToRGB(brush_.Color()));
  SetBkMode(dc_, brush_.Style() == bsSolid ? OPAQUE : TRANSPARENT);
}

void TCanvas::SelectFont() {
  const HGDIOBJ old = SelectObject(dc_, font_.Handle());
  if (!fontSelected_) oldFont_ = old;
  fontSelected_ = true;
  SetTextColor(dc_, ColorToRGB(font_.Color()));
}

void TCanvas::Deselect() {
  if (penSelected_ && oldPen_) SelectObject(dc_, oldPen_);
  if (brushSelected_ && oldBrush_) SelectObject(dc_, oldBrush_);
  if (fontSelected_ && oldFont_) SelectObject(dc_, oldFont_);
  penSelected_ = brushSelected_ = fontSelected_ = false;
  oldPen_ = oldBrush_ = oldFont_ = HGDIOBJ{};
}

void TCanvas::RequireDc() {
  if (!dc_) CreateHandle();
  if (!dc_) throw EInvalidOperation(kNoDrawing);
  if (!penSelected_) SelectPen();
  if (!brushSelected_) SelectBrush();
  if (!fontSelected_) SelectFont();
}

HDC TCanvas::Handle() {
  RequireDc();
  return dc_;
}

void TCanvas::SetHandle(HDC Value) {
  if (dc_ == Value) return;
  if (dc_) Deselect();
  dc_ = Value;
}

HDC TCanvas::DetachHandle() {
  if (dc_) Deselect();
  const HDC dc = dc_;
  dc_ = HDC{};
  return dc;
}

void TCanvas::Refresh() {
  if (dc_) Deselect();
}

void TCanvas::Changing() {
  if (OnChanging) {
    const TNotifyEvent handler = OnChanging;
    handler(this);
  }
}

void TCanvas::Changed() {
  if (OnChange) {
    const TNotifyEvent handler = OnChange;
    handler(this);
  }
}

TPoint TCanvas::PenPos() {
  POINT p;
  GetCurrentPositionEx(Handle(), &p);
  return p;
}

void TCanvas::MoveTo(int X, int Y) { MoveToEx(Handle(), X, Y, nullptr); }

void TCanvas::LineTo(int X, int Y) {
  const HDC dc = Handle();
  Changing();
  pl::LineTo(dc, X, Y);
  Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  const HDC dc = Handle();
  Changing();
  pl::Rectangle(dc, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
  const HDC dc = Handle();
  Changing();
  pl::FillRect(dc, &Rect, brush_.Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
  const HDC dc = Handle();
  Changing();
  pl::FrameRect(dc, &Rect, brush_.Handle());
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  const HDC dc = Handle();
  Changing();
  pl::Ellipse(dc, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  const HDC dc = Handle();
  Changing();
  pl::RoundRect(dc, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  const HDC dc = Handle();
  Changing();
  pl::Polygon(dc, Points.data(), static_cast<int>(Points.size()));
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  const HDC dc = Handle();
  Changing();
  pl::Polyline(dc, Points.data(), static_cast<int>(Points.size()));
  Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Handle();
  Changing();
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Handle();
  Changing();
  Graphic->Draw(this, Rect);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  const HDC dc = Handle();
  const HDC src = Canvas->Handle();
  Changing();
  StretchBlt(dc, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), src, Source.Left, Source.Top,
             Source.Width(), Source.Height(), copyMode_);
  Changed();
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  const HDC dc = Handle();
  Changing();
  pl::TextOut(dc, X, Y, Text, -1);
  MoveToEx(dc, X + TextWidth(Text), Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
  const HDC dc = Handle();
  Changing();
  const UINT options = ETO_CLIPPED | (brush_.Style() != bsClear ? ETO_OPAQUE : 0);
  ExtTextOut(dc, X, Y, options, &Rect, Text, -1, nullptr);
  Changed();
}

TSize TCanvas::TextExtent(const String& Text) {
  SIZE size;
  if (!GetTextExtentPoint32(Handle(), Text, -1, &size)) return TSize{};
  return size;
}

int TCanvas::TextWidth(const String& Text) { return TextExtent(Text).cx; }

int TCanvas::TextHeight(const String& Text) { return TextExtent(Text).cy; }

TColor TCanvas::Pixels(int X, int Y) { return static_cast<TColor>(GetPixel(Handle(), X, Y)); }

void TCanvas::SetPixels(int X, int Y, TColor Color) {
  const HDC dc = Handle();
  Changing();
  SetPixel(dc, X, Y, ColorToRGB(Color));
  Changed();
}

TRect TCanvas::ClipRect() {
  RECT box;
  if (GetClipBox(Handle(), &box) == ERROR) return TRect{};
  return box;
}

void TCanvas::Lock() {
  lock_.Enter();
  ++lockCount_;
}

void TCanvas::Unlock() {
  --lockCount_;
  lock_.Leave();
}

bool TCanvas::TryLock() {
  if (!lock_.TryEnter()) return false;
  ++lockCount_;
  return true;
}

}  // namespace pl
