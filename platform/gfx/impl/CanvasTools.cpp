// TGraphicsObject, TPen, TBrush, TFont: descriptions whose GDI handle is made on first use.
// A change drops the handle after OnChange has run, so a canvas can select the new one first
// (a selected object cannot be deleted).

#include "platform/core/Format.h"
#include "platform/gfx/Graphics.h"

namespace pl {

namespace {

// Forgets `handle`, runs `changed` (which may select a new handle in place of the old one) and
// deletes the old handle.
template <class H, class F>
void Renew(H& handle, F&& changed) {
  const H old = handle;
  handle = H{};
  changed();
  if (old) DeleteObject(old);
}

constexpr UINT kPenStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
constexpr int kHatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};

}  // namespace

void TGraphicsObject::Changed() {
  if (OnChange) {
    const TNotifyEvent handler = OnChange;
    handler(this);
  }
}

// ---- TPen ------------------------------------------------------------------------------------

TPen::~TPen() {
  if (handle_) DeleteObject(handle_);
}

void TPen::Update() {
  Renew(handle_, [this] { Changed(); });
}

void TPen::SetColor(TColor Value) {
  if (color_ == Value) return;
  color_ = Value;
  Update();
}

void TPen::SetWidth(int Value) {
  if (width_ == Value) return;
  width_ = Value;
  Update();
}

void TPen::SetStyle(TPenStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  Update();
}

void TPen::SetMode(TPenMode Value) {
  if (mode_ == Value) return;
  mode_ = Value;
  Changed();  // the mode is DC state (ROP2), not part of the handle
}

HPEN TPen::Handle() {
  if (!handle_) handle_ = CreatePen(kPenStyles[style_], width_ < 1 ? 1 : width_, ColorToRGB(color_));
  return handle_;
}

void TPen::Assign(TPersistent* Source) {
  if (auto* pen = dynamic_cast<TPen*>(Source)) {
    if (pen == this) return;
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    Update();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// ---- TBrush ----------------------------------------------------------------------------------

TBrush::~TBrush() {
  if (handle_) DeleteObject(handle_);
}

void TBrush::Update() {
  Renew(handle_, [this] { Changed(); });
}

void TBrush::SetColor(TColor Value) {
  if (color_ == Value && style_ != bsClear) return;
  color_ = Value;
  if (style_ == bsClear) style_ = bsSolid;
  Update();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  Update();
}

void TBrush::SetBitmap(TBitmap* Value) {
  if (bitmap_ == Value) return;
  bitmap_ = Value;
  Update();
}

HBRUSH TBrush::Handle() {
  if (handle_) return handle_;
  if (bitmap_ && !bitmap_->Empty()) {
    handle_ = CreatePatternBrush(bitmap_->Handle());
  } else if (style_ == bsSolid) {
    handle_ = CreateSolidBrush(ColorToRGB(color_));
  } else if (style_ == bsClear) {
    const LOGBRUSH clear{BS_NULL, 0, 0};
    handle_ = CreateBrushIndirect(&clear);
  } else {
    handle_ = CreateHatchBrush(kHatches[style_], ColorToRGB(color_));
  }
  return handle_;
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* brush = dynamic_cast<TBrush*>(Source)) {
    if (brush == this) return;
    color_ = brush->color_;
    style_ = brush->style_;
    bitmap_ = brush->bitmap_;
    Update();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// ---- TFont -----------------------------------------------------------------------------------

TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

void TFont::Update() {
  Renew(handle_, [this] { Changed(); });
}

void TFont::SetName(const String& Value) {
  if (Value.empty() || name_ == Value) return;
  name_ = Value;
  Update();
}

void TFont::SetHeight(int Value) {
  if (height_ == Value) return;
  height_ = Value;
  Update();
}

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, PixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
  if (style_ == Value) return;
  style_ = Value;
  Update();
}

void TFont::SetColor(TColor Value) {
  if (color_ == Value) return;
  color_ = Value;
  Changed();  // the colour is DC state (text colour), not part of the handle
}

void TFont::SetCharset(TFontCharset Value) {
  if (charset_ == Value) return;
  charset_ = Value;
  Update();
}

void TFont::SetPitch(TFontPitch Value) {
  if (pitch_ == Value) return;
  pitch_ = Value;
  Update();
}

void TFont::SetOrientation(int Value) {
  if (orientation_ == Value) return;
  orientation_ = Value;
  Update();
}

HFONT TFont::Handle() {
  if (handle_) return handle_;
  LOGFONT lf;
  lf.lfHeight = height_;
  lf.lfEscapement = orientation_;
  lf.lfOrientation = orientation_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = charset_;
  lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
  lf.lfFaceName = name_;
  handle_ = CreateFontIndirect(&lf);
  return handle_;
}

void TFont::SetHandle(HFONT Value) {
  LOGFONT lf;
  if (!Value || GetObject(Value, sizeof(LOGFONT), &lf) == 0) return;
  name_ = lf.lfFaceName.empty() ? name_ : lf.lfFaceName;
  height_ = lf.lfHeight;
  orientation_ = lf.lfEscapement ? lf.lfEscapement : lf.lfOrientation;
  TFontStyles style;
  if (lf.lfWeight >= FW_BOLD) style.Include(fsBold);
  if (lf.lfItalic) style.Include(fsItalic);
  if (lf.lfUnderline) style.Include(fsUnderline);
  if (lf.lfStrikeOut) style.Include(fsStrikeOut);
  style_ = style;
  charset_ = lf.lfCharSet;
  const int pitch = lf.lfPitchAndFamily & 0x3;
  pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  Update();
}

void TFont::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TFont*>(Source)) {
    if (font == this) return;
    name_ = font->name_;
    height_ = font->height_;
    style_ = font->style_;
    color_ = font->color_;
    charset_ = font->charset_;
    pitch_ = font->pitch_;
    orientation_ = font->orientation_;
    Update();
    return;
  }
  TGraphicsObject::Assign(Source);
}

}  // namespace pl
