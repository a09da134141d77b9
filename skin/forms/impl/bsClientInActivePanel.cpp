#include "skin/forms/bsClientInActivePanel.h"

#include "platform/win/Window.h"

using namespace pl;

namespace skin {

namespace {

constexpr int kBlurRadius = 3;
// The form's background covers the snapshot at 170 of 255 parts.
constexpr unsigned kBackgroundAlpha = 170;

TbsColor Mix(TbsColor Top, TbsColor Under) {
  TbsColor r = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const unsigned t = (Top >> shift) & 0xFF, u = (Under >> shift) & 0xFF;
    r |= ((t * kBackgroundAlpha + u * (255 - kBackgroundAlpha) + 127) / 255) << shift;
  }
  return r;
}

}  // namespace

TbsClientInActivePanel::TbsClientInActivePanel(TComponent* AOwner) : TbsSkinPaintPanel(AOwner) {
  SetVisible(false);
}

TbsClientInActivePanel::~TbsClientInActivePanel() = default;

void TbsClientInActivePanel::ShowPanel(TCustomForm* AForm, TbsClientInActiveEffect AEffect) {
  if (!AForm || !AForm->Visible() || !AForm->HandleAllocated()) return;
  const int w = AForm->ClientWidth(), h = AForm->ClientHeight();
  if (w <= 0 || h <= 0) return;
  SetVisible(false);
  SetParent(AForm);
  SetBounds(0, 0, w, h);
  // The client as shown now: the form's face with its controls over it.
  Buffer = std::make_unique<TbsBitmap>();
  Buffer->SetSize(w, h);
  AForm->PaintTo(Buffer->DC(), 0, 0);
  Buffer->SetAlpha(255);
  if (AEffect == bsieBlur) {
    BlurBitmap(*Buffer, kBlurRadius);
  } else {
    TbsBitmap bg;
    bg.SetSize(w, h);
    SendMessage(AForm->Handle(), WM_ERASEBKGND, WPARAM(bg.DC().Value()), 0);
    for (int y = 0; y < h; ++y) {
      TbsColor* d = Buffer->GetScanLine(y);
      const TbsColor* s = bg.GetScanLine(y);
      for (int x = 0; x < w; ++x) d[x] = Mix(s[x], d[x]);
    }
  }
  SetVisible(true);
  BringToFront();
}

void TbsClientInActivePanel::HidePanel() {
  SetVisible(false);
  Buffer.reset();
}

void TbsClientInActivePanel::Paint() {
  if (Buffer && !Buffer->Empty()) Buffer->Draw(Canvas(), 0, 0);
}

}  // namespace skin
