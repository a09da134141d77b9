#include "skin/core/bsSkinHint.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/sys/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"

namespace skin {

using namespace pl;

namespace {

// The skin's hint section when the skin data has a hint picture, else null (the default look).
TbsDataSkinHintWindow* HintSection(TbsSkinData* SD) {
  if (!SD || SD->Empty || !SD->HintWindow || SD->HintWindow->WindowPictureIndex == -1) return nullptr;
  return SD->ActivePicture(SD->HintWindow->WindowPictureIndex) ? SD->HintWindow.get() : nullptr;
}

}  // namespace

// ---- TbsSkinHintWindow ------------------------------------------------------------------------

TbsSkinHintWindow::TbsSkinHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}

TbsSkinHintWindow::~TbsSkinHintWindow() = default;

void TbsSkinHintWindow::CreateParams(TCreateParams& Params) {
  THintWindow::CreateParams(Params);
  Params.Style &= ~WS_BORDER;
  if (IsWindowsXPOrLater()) Params.WindowClassStyle |= CS_DROPSHADOW;
}

void TbsSkinHintWindow::WndProc(TMessage& Message) {
  if (Message.Msg == WM_NCPAINT) return;
  if (Message.Msg == WM_ERASEBKGND) {
    Message.Result = 1;
    return;
  }
  THintWindow::WndProc(Message);
}

TbsSkinHint* TbsSkinHintWindow::FindSkinHint() {
  TCustomForm* main = Application->MainForm();
  if (!main) return nullptr;
  for (int i = 0; i < main->ComponentCount(); ++i)
    if (auto* h = dynamic_cast<TbsSkinHint*>(main->Components(i)); h && h->Active()) return h;
  return nullptr;
}

void TbsSkinHintWindow::PrepareText(const String& AHint) {
  TFont* f = Canvas()->Font();
  TbsDataSkinHintWindow* hs = HintSection(FSD);
  if (hs && FspHint->FUseSkinFont) {
    f->SetHeight(hs->FontHeight);
    f->SetName(hs->FontName);
    f->SetStyle(hs->FontStyle);
  } else {
    f->Assign(FspHint->FDefaultFont.get());
  }
  TbsSkinData* sd = FspHint->FSD;
  f->SetCharset(sd && sd->ResourceStrData() ? sd->ResourceStrData()->CharSet
                                            : FspHint->FDefaultFont->Charset());
  // A separator holding a line break would be found again in its own replacement.
  String text = AHint;
  const String& sep = FspHint->FLineSeparator;
  if (!sep.empty() && sep.find('\n') == String::npos && sep.find('\r') == String::npos) {
    for (size_t p = text.find(sep); p != String::npos; p = text.find(sep))
      text.replace(p, sep.size(), "\n\r");
  }
  SetCaption(text);
}

TSize TbsSkinHintWindow::SkinnedSize(int W, int H) {
  TbsDataSkinHintWindow* hs = HintSection(FSD);
  TBitmap* pic = FSD->ActivePicture(hs->WindowPictureIndex);
  const int PW = pic->Width(), PH = pic->Height();
  const TRect& cl = hs->ClRect;
  W += cl.Left + PW - cl.Right;
  H += cl.Top + PH - cl.Bottom;
  int DX = W - PW, DY = H - PH;
  if (hs->RTPoint.X + DX < hs->LTPoint.X) {
    W += hs->LTPoint.X - (hs->RTPoint.X + DX);
    DX = W - PW;
  }
  if (hs->RBPoint.X + DX < hs->LBPoint.X) {
    W += hs->LBPoint.X - (hs->RBPoint.X + DX);
    DX = W - PW;
  }
  if (hs->LBPoint.Y + DY < hs->LTPoint.Y) {
    H += hs->LTPoint.Y - (hs->LBPoint.Y + DY);
    DY = H - PH;
  }
  if (hs->RBPoint.Y + DY < hs->RTPoint.Y) {
    H += hs->RTPoint.Y - (hs->RBPoint.Y + DY);
    DY = H - PH;
  }
  NewClRect = {cl.Left, cl.Top, cl.Right + DX, cl.Bottom + DY};
  NewLTPoint = hs->LTPoint;
  NewRTPoint = {hs->RTPoint.X + DX, hs->RTPoint.Y};
  NewLBPoint = {hs->LBPoint.X, hs->LBPoint.Y + DY};
  NewRBPoint = {hs->RBPoint.X + DX, hs->RBPoint.Y + DY};
  return {W, H};
}

TSize TbsSkinHintWindow::CalcHintSize() {
  TRect r{0, 0, 0, 0};
  DrawText(Canvas()->Handle(), Caption(), -1, &r, DT_CALCRECT);
  if (!HintSection(FSD)) return {r.Width() + 4, r.Height() + 4};
  // The picture's border (the extra 5 of the plain layout is added before the corners' checks).
  const TSize s = SkinnedSize(r.Width() + 5, r.Height());
  return s;
}

TSize TbsSkinHintWindow::TitleExtent() {
  if (FTitle.empty()) return {0, 0};
  // Measured as drawn, in bold: a bold title must not be cut at the window's edge.
  TFont* f = Canvas()->Font();
  const TFontStyles old = f->Style();
  TFontStyles bold = old;
  bold.Include(fsBold);
  f->SetStyle(bold);
  TRect r{0, 0, 0, 0};
  DrawText(Canvas()->Handle(), FTitle, -1, &r, DT_CALCRECT);
  f->SetStyle(old);
  return {r.Width(), r.Height()};
}

bool TbsSkinHintWindow::HasImage() const {
  return FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count();
}

TSize TbsSkinHintWindow::CalcHintSizeEx() {
  TRect r{0, 0, 0, 0};
  DrawText(Canvas()->Handle(), Caption(), -1, &r, DT_CALCRECT);
  int W = r.Width(), H = r.Height();
  const TSize title = TitleExtent();
  if (!FTitle.empty()) {
    H += title.cy + 10;
    W = std::max(W, title.cx);
  }
  if (HasImage()) {
    W += FImageList->Width() + 10;
    H = std::max(H, FImageList->Height() + title.cy + 5);
  }
  if (!HintSection(FSD)) return {W + 4, H + 4};
  return SkinnedSize(W + 10, H);
}

bool TbsSkinHintWindow::Prepare() {
  FspHint = FindSkinHint();
  if (!FspHint) return false;
  FSD = HintSection(FspHint->FSD) ? FspHint->FSD : nullptr;
  return true;
}

TSize TbsSkinHintWindow::HintSize(const String& AHint) {
  if (!Prepare()) return {0, 0};
  AExtendedStyle = false;
  PrepareText(AHint);
  return CalcHintSize();
}

TSize TbsSkinHintWindow::HintSizeEx(const String& AHintTitle, const String& AHint, int AImageIndex,
                                    TCustomImageList* AImageList) {
  if (!Prepare()) return {0, 0};
  AExtendedStyle = true;
  FTitle = AHintTitle;
  FImageIndex = AImageIndex;
  FImageList = AImageList;
  PrepareText(AHint);
  return CalcHintSizeEx();
}

void TbsSkinHintWindow::ShowAt(TRect R) {
  const int W = R.Width(), H = R.Height();
  TRect limit{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  TCustomForm* main = Application->MainForm();
  if (TCustomForm* f = Screen->ActiveForm()) {
    GetMonitorWorkArea(f->Handle(), true, limit);
  } else if (main && main->Visible()) {
    GetMonitorWorkArea(main->Handle(), true, limit);
  }
  if (R.Right > limit.Right) OffsetRect(&R, -(W + 2), 0);
  if (R.Bottom > limit.Bottom) OffsetRect(&R, 0, -(H + 2));
  SetBoundsRect(R);
  UpdateAlpha();
  UpdateRegion();
  SetWindowPos(Handle(), HWND_TOPMOST, R.Left, R.Top, 0, 0,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  SetVisible(true);
  Repaint();
  FadeIn();
}

void TbsSkinHintWindow::UpdateAlpha() {
  if (!IsWindows2000OrLater()) return;
  const bool ab = FspHint->FAlphaBlend, anim = ab && FspHint->FAlphaBlendAnimation;
  const BYTE value = FspHint->FAlphaBlendValue;
  const LONG ex = GetWindowLong(Handle(), GWL_EXSTYLE);
  bool added = false;
  if (ab && !FOldAlphaBlend) {
    SetWindowLong(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    added = true;
  } else if (!ab && FOldAlphaBlend) {
    SetWindowLong(Handle(), GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
  FOldAlphaBlend = ab;
  if (anim) SetWindowAlpha(Handle(), 0);
  // A window just made layered gets its alpha too, so that a value of 0 hides it as asked.
  if (ab && (added || value != FOldAlphaBlendValue)) {
    if (!anim) SetWindowAlpha(Handle(), value);
    FOldAlphaBlendValue = value;
  }
}

void TbsSkinHintWindow::UpdateRegion() {
  TbsDataSkinHintWindow* hs = HintSection(FSD);
  TBitmap* mask = hs && hs->MaskPictureIndex != -1 ? FSD->ActivePicture(hs->MaskPictureIndex) : nullptr;
  if (mask) {
    HRGN rgn;
    CreateSkinRegion(rgn, hs->LTPoint, hs->RTPoint, hs->LBPoint, hs->RBPoint, hs->ClRect, NewLTPoint, NewRTPoint,
                     NewLBPoint, NewRBPoint, NewClRect, mask, Width(), Height());
    // The window takes the new region and frees the one it had.
    SetWindowRgn(Handle(), rgn, TRUE);
    FRgn = rgn;
  } else if (FRgn) {
    SetWindowRgn(Handle(), HRGN{}, TRUE);
    FRgn = HRGN{};
  }
}

void TbsSkinHintWindow::FadeIn() {
  if (!IsWindows2000OrLater() || !FspHint->FAlphaBlend || !FspHint->FAlphaBlendAnimation) return;
  const int value = FspHint->FAlphaBlendValue;
  const int step = std::max(1, value / 10);
  int A = 0;
  std::uint32_t last = GetTickCount();
  bool first = true;
  // Blocks the calling thread without handling messages until the full alpha is reached.
  while (A < value) {
    const std::uint32_t now = GetTickCount();
    if (!first && now - last <= 3) continue;
    first = false;
    last = now;
    A = std::min(A + step, value);
    Repaint();
    SetWindowAlpha(Handle(), A);
  }
}

void TbsSkinHintWindow::ActivateHint(TRect Rect, const String& AHint) {
  if (TbsSkinHint* h = FindSkinHint(); h && (!h->FHintTitle.empty() || h->FHintImageList)) {
    ActivateHintEx(Rect, h->FHintTitle, AHint, h->FHintImageIndex, h->FHintImageList);
    return;
  }
  const TSize s = HintSize(AHint);
  if (!FspHint) return;
  ShowAt({Rect.Left, Rect.Top, Rect.Left + s.cx, Rect.Top + s.cy});
}

void TbsSkinHintWindow::ActivateHintEx(TRect Rect, const String& AHintTitle, const String& AHint, int AImageIndex,
                                       TCustomImageList* AImageList) {
  const TSize s = HintSizeEx(AHintTitle, AHint, AImageIndex, AImageList);
  if (!FspHint) return;
  ShowAt({Rect.Left, Rect.Top, Rect.Left + s.cx, Rect.Top + s.cy});
}

void TbsSkinHintWindow::ActivateHintFromRect(TRect ARect, const String& AHint, bool ATop) {
  const TSize s = HintSize(AHint);
  if (!FspHint) return;
  const int left = ARect.Left + ARect.Width() / 2 - s.cx / 2;
  const int top = ATop ? ARect.Top - s.cy : ARect.Bottom;
  ShowAt({left, top, left + s.cx, top + s.cy});
}

void TbsSkinHintWindow::Paint() {
  if (!FspHint) return;
  const int W = Width(), H = Height();
  TBitmap buffer;
  buffer.SetSize(W, H);
  TCanvas* c = buffer.Canvas();
  TbsDataSkinHintWindow* hs = HintSection(FSD);
  c->Font()->Assign(Canvas()->Font());
  c->Brush()->SetStyle(bsClear);
  TRect tr{0, 0, 0, 0};
  if (hs) {
    TBitmap* pic = FSD->ActivePicture(hs->WindowPictureIndex);
    CreateSkinImage2(hs->LTPoint, hs->RTPoint, hs->LBPoint, hs->RBPoint, hs->ClRect, NewLTPoint,
                     NewRTPoint, NewLBPoint, NewRBPoint, NewClRect, &buffer, pic,
                     {0, 0, pic->Width(), pic->Height()}, W, H, true, hs->LeftStretch,
                     hs->TopStretch, hs->RightStretch, hs->BottomStretch, hs->StretchEffect,
                     hs->StretchType);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(hs->FontColor);
    if (AExtendedStyle) {
      PaintEx(c, true);
      Canvas()->Draw(0, 0, &buffer);
      return;
    }
    DrawText(c->Handle(), Caption(), -1, &tr, DT_CALCRECT);
    const int left = NewClRect.Left + NewClRect.Width() / 2 - tr.Width() / 2;
    const int top = NewClRect.Top + NewClRect.Height() / 2 - tr.Height() / 2;
    tr = {left, top, left + tr.Width(), top + tr.Height()};
  } else {
    c->Brush()->SetColor(clInfoBk);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect({0, 0, W, H});
    DrawFrame3D(c, {0, 0, W, H}, clBtnShadow, clBtnShadow);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clInfoText);
    if (AExtendedStyle) {
      PaintEx(c, false);
      Canvas()->Draw(0, 0, &buffer);
      return;
    }
    tr = {2, 2, W - 2, H - 2};
  }
  SetBkMode(c->Handle(), TRANSPARENT);
  SetTextColor(c->Handle(), ColorToRGB(c->Font()->Color()));
  DrawText(c->Handle(), Caption(), -1, &tr, 0);
  Canvas()->Draw(0, 0, &buffer);
}

void TbsSkinHintWindow::PaintEx(TCanvas* C, bool Skinned) {
  SetBkMode(C->Handle(), TRANSPARENT);
  SetTextColor(C->Handle(), ColorToRGB(C->Font()->Color()));
  const TSize title = TitleExtent();
  const int TH = title.cy;
  const bool image = HasImage();
  const int IW = image ? FImageList->Width() : 0, IH = image ? FImageList->Height() : 0;
  TRect text{0, 0, 0, 0};
  DrawText(C->Handle(), Caption(), -1, &text, DT_CALCRECT);
  auto drawTitle = [&](int X, int Y) {
    if (FTitle.empty()) return;
    const TFontStyles normal = C->Font()->Style();
    TFontStyles bold = normal;
    bold.Include(fsBold);
    C->Font()->SetStyle(bold);
    TRect r{X, Y, X + title.cx, Y + TH};
    DrawText(C->Handle(), FTitle, -1, &r, 0);
    C->Font()->SetStyle(normal);
  };
  if (Skinned) {
    const int L = NewClRect.Left + 5, T = NewClRect.Top;
    drawTitle(L, T);
    if (image)
      FImageList->Draw(C, L, FTitle.empty() ? T + NewClRect.Height() / 2 - IH / 2 : T + TH + 5, FImageIndex);
    const int x = image ? L + IW + 5 : L;
    const int y = FTitle.empty() ? T + NewClRect.Height() / 2 - text.Height() / 2 : T + TH + 5;
    TRect r{x, y, x + text.Width(), y + text.Height()};
    DrawText(C->Handle(), Caption(), -1, &r, 0);
    return;
  }
  TRect R{2, 2, Width() - 2, Height() - 2};
  drawTitle(2, 2);
  if (image) FImageList->Draw(C, 2, FTitle.empty() ? 2 + R.Height() / 2 - IH / 2 : TH + 5, FImageIndex);
  if (!FTitle.empty()) R.Top += TH + 5;
  if (image) R.Left += IW + 7;
  DrawText(C->Handle(), Caption(), -1, &R, 0);
}

// ---- TbsSkinHint ------------------------------------------------------------------------------

TbsSkinHint::TbsSkinHint(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(std::make_unique<TFont>()) {
  HW = TComponent::Create<TbsSkinHintWindow>(nullptr);
  HW->SetVisible(false);
  // One timer, disabled while no hint is pending: first the show delay, then the hide delay.
  HintTimer = std::make_unique<TTimer>(nullptr);
  HintTimer->SetEnabled(false);
  HintTimer->OnTimer = [this](TObject*) { TimerFired(); };
  if (ComponentState() & csDesigning) return;
  FOldHintWindowClass = Application->HintWindowClass;
  FOldShowHint = Application->OnShowHint;
  FInstalled = true;
  Application->HintWindowClass = [](TComponent* Owner) -> THintWindow* {
    return TComponent::Create<TbsSkinHintWindow>(Owner);
  };
  const bool show = Application->ShowHint();
  Application->SetShowHint(!show);
  Application->SetShowHint(show);
  Application->OnShowHint = [this](String& S, bool& C, THintInfo& I) { AppShowHint(S, C, I); };
  Application->HintShortPause = 100;
}

TbsSkinHint::~TbsSkinHint() {
  HintTimer.reset();
  delete HW;
  if (FSD) FSD->RemoveFreeNotification(this);
  if (FInstalled) {
    // Our hook and class must not outlive us; a recreated hint window takes the old class.
    Application->OnShowHint = FOldShowHint;
    Application->HintWindowClass = FOldHintWindowClass;
    Application->HideHint();
    const bool show = Application->ShowHint();
    Application->SetShowHint(!show);
    Application->SetShowHint(show);
  }
}

void TbsSkinHint::SetActive(bool Value) {
  FActive = Value;
  if (!Value) return;
  if (TCustomForm* main = Application->MainForm())
    for (int i = 0; i < main->ComponentCount(); ++i)
      if (auto* h = dynamic_cast<TbsSkinHint*>(main->Components(i)); h && h != this && h->FActive)
        h->FActive = false;
  if (!(ComponentState() & csDesigning) && FInstalled)
    Application->OnShowHint = [this](String& S, bool& C, THintInfo& I) { AppShowHint(S, C, I); };
}

void TbsSkinHint::SetSkinData(TbsSkinData* Value) {
  if (FSD == Value) return;
  if (FSD) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
}

void TbsSkinHint::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSD) FSD = nullptr;
  if (AComponent == FHintImageList) FHintImageList = nullptr;
}

void TbsSkinHint::SetHintImage(const String& ATitle, int AIndex, TCustomImageList* AList) {
  FHintTitle = ATitle;
  FHintImageIndex = AIndex;
  if (FHintImageList == AList) return;
  // The list may go before the hint does: its removal clears the reference.
  if (FHintImageList) FHintImageList->RemoveFreeNotification(this);
  FHintImageList = AList;
  if (FHintImageList) FHintImageList->FreeNotification(this);
}

void TbsSkinHint::AppShowHint(String& HintStr, bool& CanShow, THintInfo& HintInfo) {
  SetHintImage("", 0, nullptr);
  if (auto* p = dynamic_cast<TbsSkinHintProperties*>(HintInfo.HintControl))
    SetHintImage(p->HintTitle, p->HintImageIndex, p->HintImageList);
  if (OnShowHint) {
    auto h = OnShowHint;
    h(HintStr, CanShow, HintInfo);
  }
}

void TbsSkinHint::StartTimer(const String& AHint) {
  HintTimer->SetEnabled(false);
  HintText = AHint;
  HintTimer->SetInterval(static_cast<unsigned>(Application->HintPause));
  FTimerShows = true;
  HintTimer->SetEnabled(true);
}

void TbsSkinHint::TimerFired() {
  if (!FTimerShows) {
    HideHint();
    return;
  }
  FTimerShows = false;
  HintTimer->SetInterval(static_cast<unsigned>(Application->HintHidePause));
  if (FFromRect) {
    HW->ActivateHintFromRect(FromRect, HintText, Top);
  } else {
    POINT p{};
    GetCursorPos(&p);
    const int y = p.Y + GetCursorHeightMargin();
    if (!FHintTitle.empty() || FHintImageList)
      HW->ActivateHintEx({p.X, y, p.X, y}, FHintTitle, HintText, FHintImageIndex, FHintImageList);
    else
      HW->ActivateHint({p.X, y, p.X, y}, HintText);
  }
}

void TbsSkinHint::ActivateHint2(const String& AHint) {
  FFromRect = false;
  SetHintImage("", 0, nullptr);
  StartTimer(AHint);
}

void TbsSkinHint::ActivateHintEx2(const String& AHintTitle, const String& AHint, int AImageIndex,
                                  TCustomImageList* AImageList) {
  FFromRect = false;
  SetHintImage(AHintTitle, AImageIndex, AImageList);
  StartTimer(AHint);
}

void TbsSkinHint::ActivateHint3(TRect AFromRect, const String& AHint, bool ATop) {
  FromRect = AFromRect;
  Top = ATop;
  FFromRect = true;
  SetHintImage("", 0, nullptr);
  StartTimer(AHint);
}

void TbsSkinHint::ActivateHint(TPoint P, const String& AHint) {
  SetHintImage("", 0, nullptr);
  HW->ActivateHint({P.X, P.Y, P.X, P.Y}, AHint);
}

void TbsSkinHint::ActivateHintEx(TPoint P, const String& AHintTitle, const String& AHint, int AImageIndex,
                                 TCustomImageList* AImageList) {
  SetHintImage(AHintTitle, AImageIndex, AImageList);
  HW->ActivateHintEx({P.X, P.Y, P.X, P.Y}, AHintTitle, AHint, AImageIndex, AImageList);
}

void TbsSkinHint::HideHint() {
  HintTimer->SetEnabled(false);
  FTimerShows = false;
  if (HW->Visible()) {
    HW->SetVisible(false);
    SetWindowPos(HW->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  }
  SetHintImage("", 0, nullptr);
}

bool TbsSkinHint::IsVisible() const { return HW->Visible(); }

int TbsSkinHint::GetCursorHeightMargin() const {
  const int fallback = GetSystemMetrics(SM_CYCURSOR);
  HCURSOR cursor = GetCursor();
  ICONINFO info{};
  if (!cursor || !GetIconInfo(cursor, &info)) return fallback;
  struct Bitmaps {
    ICONINFO& I;
    ~Bitmaps() {
      if (I.hbmMask) DeleteObject(I.hbmMask);
      if (I.hbmColor) DeleteObject(I.hbmColor);
    }
  } owned{info};
  BITMAP bm{};
  if (!info.hbmMask || !GetObject(info.hbmMask, sizeof bm, &bm) || bm.bmBitsPixel != 1) return fallback;
  const int w = bm.bmWidth, h = std::abs(bm.bmHeight);
  if (w <= 0 || h <= 0) return fallback;
  // The mask read as 32-bit top-down rows: a set bit (transparent in the AND half, inverting in
  // the XOR half) reads white, a clear one black.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(w) * h);
  HDC dc = GetDC(HWND{});
  const int lines = GetDIBits(dc, info.hbmMask, 0, UINT(h), bits.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(HWND{}, dc);
  if (lines != h) return fallback;
  auto set = [&](int x, int y) { return (bits[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu) != 0; };
  const bool twoHalves = h == 2 * w;
  const int andRows = twoHalves ? h / 2 : h;
  // The AND half from its bottom: the lowest row with a visible (clear) pixel.
  for (int y = andRows - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x)
      if (!set(x, y)) return y - int(info.yHotspot);
  // A monochrome cursor drawn only by inverting: the lowest row of the XOR half with a set pixel.
  if (twoHalves)
    for (int y = h - 1; y >= andRows; --y)
      for (int x = 0; x < w; ++x)
        if (set(x, y)) return y - andRows - int(info.yHotspot);
  return fallback;
}

}  // namespace skin
