#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinStrings.h"

namespace skin {

using namespace pl;

namespace {
// Hit-test codes: the edit button (the frame's), the left and right image buttons.
constexpr LRESULT kHTEditButton = 6, kHTLeftImage = 104, kHTRightImage = 105;
constexpr UINT_PTR kHoverTimer = 1;
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }
constexpr TColor kActiveBorder = Rgb(59, 107, 183), kHotFill = Rgb(193, 212, 243),
                 kDownFill = Rgb(162, 188, 228);
}  // namespace

TbsSkinCustomEdit::TbsSkinCustomEdit(TComponent* AOwner) : TbsSkinEditLink(AOwner) {
  FSkinDataName = "edit";
  SetEditTransparent(true);
  SetBounds(Left(), Top(), 121, CalcEditHeight());
}

TbsSkinCustomEdit::~TbsSkinCustomEdit() {
  if (FImages) FImages->RemoveFreeNotification(this);
}

void TbsSkinCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinEditLink::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) {
    FImages = nullptr;
    FLeftButton = FRightButton = TbsCBButtonX{};
  }
}

void TbsSkinCustomEdit::CreateParams(TCreateParams& Params) {
  TbsCustomEdit::CreateParams(Params);
  Params.Style &= ~static_cast<DWORD>(WS_BORDER | ES_CENTER | ES_RIGHT);
  Params.ExStyle &= ~static_cast<DWORD>(WS_EX_TRANSPARENT);
  Params.Style |= FAlignment == taRightJustify ? ES_RIGHT : FAlignment == taCenter ? ES_CENTER : ES_LEFT;
  // A single-line window: the platform edit aligns only single-line text, and changes of the
  // alignment restyle the window it keeps. Enter never reaches the window anyway.
  Params.Style &= ~static_cast<DWORD>(ES_MULTILINE);
}

void TbsSkinCustomEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TbsSkinCustomEdit::SetDefaultColor(TColor Value) {
  if (FDefaultColor == Value) return;
  FDefaultColor = Value;
  GetSkinData();
  if (FIndex == -1) RedrawFrame();
}

void TbsSkinCustomEdit::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  CalcImageRects();
  SetBounds(Left(), Top(), Width(), Height());
  if (HandleAllocated()) RedrawBuffered();
}

void TbsSkinCustomEdit::SetLeftImageIndex(int Value) {
  FLeftImageIndex = Value;
  CalcImageRects();
  if (HandleAllocated()) RedrawBuffered();
}

void TbsSkinCustomEdit::SetRightImageIndex(int Value) {
  FRightImageIndex = Value;
  CalcImageRects();
  if (HandleAllocated()) RedrawBuffered();
}

void TbsSkinCustomEdit::CalcImageRects() {
  if (!FImages) return;
  FLeftButton.R = FRightButton.R = TRect{};
  TRect r{0, 0, FEditRect.Width(), FEditRect.Height()};
  const int w = FImages->Width();
  if (FLeftImageIndex >= 0) {
    FLeftButton.R = TRect{r.Left, r.Top, r.Left + w, r.Bottom};
    r.Left += w + 2;
  }
  if (FRightImageIndex >= 0) {
    FRightButton.R = TRect{r.Right - w, r.Top, r.Right, r.Bottom};
    r.Right -= w + 2;
  }
  if (HandleAllocated()) SendMessage(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

bool TbsSkinCustomEdit::HasHoverEffects() {
  if (FButtonMode || FImages) return true;
  return FIndex != -1 && (!IsNullRect(ActiveSkinRect) || FontColor != ActiveFontColor);
}

void TbsSkinCustomEdit::DrawEditImages(TCanvas* C) {
  if (!FImages) return;
  const auto valid = [&](int i) { return i >= 0 && i < FImages->Count(); };
  const auto draw = [&](const TbsCBButtonX& b, int normal, int hot, int down) {
    if (!valid(normal) || IsNullRect(b.R)) return;
    const int index = b.Down && b.MouseIn && valid(down) ? down : b.MouseIn && valid(hot) ? hot : normal;
    const int y = std::max(b.R.Top, b.R.Top + b.R.Height() / 2 - FImages->Height() / 2);
    FImages->Draw(C, b.R.Left, y, index, Enabled());
  };
  draw(FLeftButton, FLeftImageIndex, LeftImageHotIndex, LeftImageDownIndex);
  draw(FRightButton, FRightImageIndex, RightImageHotIndex, RightImageDownIndex);
}

void TbsSkinCustomEdit::PaintEditBackground(HDC DC, int W, int H) {
  (void)W;
  (void)H;
  if (!DC || Width() <= 0 || Height() <= 0 || FEditRect.Width() <= 0 || FEditRect.Height() <= 0) return;
  GetSkinData();
  CalcEditRects(Width(), Height());
  TBitmap frame;
  frame.SetSize(Width(), Height());
  DrawFrame(&frame);
  TBitmap b;
  b.SetSize(FEditRect.Width(), FEditRect.Height());
  b.Canvas()->CopyRect({0, 0, b.Width(), b.Height()}, frame.Canvas(), FEditRect);
  DrawEditImages(b.Canvas());
  BitBlt(DC, 0, 0, b.Width(), b.Height(), b.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TbsSkinCustomEdit::DoMouseEnter() {
  FMouseIn = true;
  CalcImageRects();
  RedrawFrame();
  if (OnMouseEnter) {
    TComponentRef<TControl> self(this);
    auto h = OnMouseEnter;
    h(this);
    if (!self) return;
  }
  if (HasHoverEffects() && HandleAllocated()) SetTimer(Handle(), kHoverTimer, 100);
}

void TbsSkinCustomEdit::DoMouseLeave() {
  FMouseIn = false;
  if (HandleAllocated()) KillTimer(Handle(), kHoverTimer);
  CalcImageRects();
  if ((FButtonActive || FButtonDown) && GetCapture() != Handle()) FButtonActive = FButtonDown = false;
  RedrawFrame();
  for (TbsCBButtonX* b : {&FLeftButton, &FRightButton})
    if (b->MouseIn && GetCapture() != Handle()) {
      b->MouseIn = false;
      RedrawBuffered();
    }
  if (OnMouseLeave) {
    auto h = OnMouseLeave;
    h(this);
  }
}

LRESULT TbsSkinCustomEdit::ImageButtonHitTest(TPoint P) {
  LRESULT code = 0;
  bool changed = false;
  const auto test = [&](TbsCBButtonX& b, int index, LRESULT hit) {
    const bool in = code == 0 && index >= 0 && !IsNullRect(b.R) && PtInRect(&b.R, P);
    if (in) code = hit;
    if (b.MouseIn != in) {
      b.MouseIn = in;
      changed = true;
    }
  };
  test(FLeftButton, FLeftImageIndex, kHTLeftImage);
  test(FRightButton, FRightImageIndex, kHTRightImage);
  if (changed) RedrawBuffered();
  return code;
}

void TbsSkinCustomEdit::PaintFrameTo(HDC DC, bool ExcludeText) {
  GetSkinData();
  CalcEditRects(Width(), Height());
  if (Width() <= 0 || Height() <= 0) return;
  TBitmap b;
  b.SetSize(Width(), Height());
  DrawFrame(&b);
  const int saved = SaveDC(DC);
  if (ExcludeText) ExcludeClipRect(DC, FEditRect.Left, FEditRect.Top, FEditRect.Right, FEditRect.Bottom);
  BitBlt(DC, 0, 0, Width(), Height(), b.Canvas()->Handle(), 0, 0, SRCCOPY);
  RestoreDC(DC, saved);
}

void TbsSkinCustomEdit::SetSkinData(TbsSkinData* Value) {
  AttachSkinData(Value);
  ChangeSkinData();
}

void TbsSkinCustomEdit::CreateWnd() {
  TbsCustomEdit::CreateWnd();
  // The window gets its frame geometry from WM_NCCALCSIZE.
  SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TbsSkinCustomEdit::SetButtonMode(bool Value) {
  FButtonMode = Value;
  ChangeSkinData();
}

TbsResourceStrData* TbsSkinCustomEdit::ContextMenuStrings() {
  return FSD ? FSD->ResourceStrData() : nullptr;
}

void TbsSkinCustomEdit::GetSkinData() {
  TbsSkinEditLink::GetSkinData();
  const TbsDataSkinEditControl* e = nullptr;
  if (FIndex != -1) e = dynamic_cast<const TbsDataSkinEditControl*>(FSD->CtrlList[FIndex].get());
  if (e) CopyGeometry(*e, *FSD);
  // An element of another kind, or one without a picture, counts as none.
  if (!e || !Picture || ResizeMode == bsrmNoSkinRect) {
    FIndex = -1;
    Picture = nullptr;
    return;
  }
  ActiveSkinRect = e->ActiveSkinRect;
  SkinButtonRect = e->ButtonRect;
  ActiveButtonRect = IsNullRect(e->ActiveButtonRect) ? e->ButtonRect : e->ActiveButtonRect;
  DownButtonRect = IsNullRect(e->DownButtonRect) ? ActiveButtonRect : e->DownButtonRect;
  FontColor = e->FontColor;
  DisabledFontColor = e->DisabledFontColor;
  ActiveFontColor = e->ActiveFontColor;
}

void TbsSkinCustomEdit::ChangeSkinData() {
  GetSkinData();
  SetBounds(Left(), Top(), Width(), Height());
  if (HandleAllocated())
    SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawFrame();
  CalcImageRects();
  Invalidate();
}

int TbsSkinCustomEdit::CalcEditHeight() {
  if (FIndex != -1 && (ResizeMode == bsrmFixed || ResizeMode == bsrmHorz)) return SkinRect.Height();
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->Font()->Assign(Font());
  int h = b.Canvas()->TextHeight("Wq") + 2;
  // A taller image list sets the height.
  if (FImages) h = std::max(h, FImages->Height());
  return h + 4;
}

void TbsSkinCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (Align() != alClient && Align() != alLeft && Align() != alRight) AHeight = CalcEditHeight();
  TbsCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcEditRects(Width(), Height());
}

void TbsSkinCustomEdit::CalcEditRects(int W, int H) {
  if (FIndex != -1) {
    int w = W, h = H;
    CalcGeometry(w, h);
    FEditRect = NewClRect;
  } else {
    FEditRect = TRect{2, 2, W - 2, H - 2};
  }
  FButtonRect = TRect{};
  if (FButtonMode) {
    if (FIndex != -1) {
      const int bw = IsNullRect(SkinButtonRect) ? FEditRect.Height() : SkinButtonRect.Width();
      FButtonRect = TRect{FEditRect.Right - bw, FEditRect.Top, FEditRect.Right, FEditRect.Bottom};
      FEditRect.Right -= bw;
    } else {
      FButtonRect = TRect{W - H, 0, W, H};
      FEditRect.Right = W - H - 2;
    }
  }
  FEditRect.Right = std::max(FEditRect.Right, FEditRect.Left);
  FEditRect.Bottom = std::max(FEditRect.Bottom, FEditRect.Top);
}

bool TbsSkinCustomEdit::FrameActive() { return Focused() || FMouseIn; }

void TbsSkinCustomEdit::DrawButton(TCanvas* C) {
  const TRect& r = FButtonRect;
  if (IsNullRect(r)) return;
  if (FIndex != -1 && !IsNullRect(SkinButtonRect)) {
    const TRect src = FButtonDown && FButtonActive ? DownButtonRect
                      : FButtonActive              ? ActiveButtonRect
                                                   : SkinButtonRect;
    C->CopyRect(r, Picture->Canvas(), src);
    return;
  }
  TColor border = clBtnShadow, fill = clBtnFace;
  if (FButtonDown && FButtonActive) {
    border = kActiveBorder;
    fill = kDownFill;
  } else if (FButtonActive) {
    border = kActiveBorder;
    fill = kHotFill;
  }
  C->Brush()->SetColor(border);
  C->FillRect(r);
  C->Brush()->SetColor(fill);
  C->FillRect(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
  // Three dots: the button opens something.
  const TColor dot = Enabled() ? clBlack : clGray;
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2 + 2;
  C->Brush()->SetColor(dot);
  for (int i = -1; i <= 1; ++i) C->FillRect(TRect{cx + i * 4 - 1, cy - 1, cx + i * 4 + 1, cy + 1});
}

void TbsSkinCustomEdit::DrawFrame(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int w = B->Width(), h = B->Height();
  if (FIndex != -1) {
    const TRect r = FrameActive() && !IsNullRect(ActiveSkinRect) ? ActiveSkinRect : SkinRect;
    TbsSkinGeometry::DrawSkinPicture(B, Picture, r, w, h);
  } else {
    c->Brush()->SetColor(FrameActive() ? kActiveBorder : clBtnShadow);
    c->FillRect(TRect{0, 0, w, h});
    c->Brush()->SetColor(Enabled() ? FDefaultColor : clBtnFace);
    c->FillRect(TRect{1, 1, w - 1, h - 1});
  }
  DrawButton(c);
}

void TbsSkinCustomEdit::RedrawFrame() {
  if (!HandleAllocated() || Width() <= 0 || Height() <= 0) return;
  TBitmap b;
  b.SetSize(Width(), Height());
  DrawFrame(&b);
  HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  ExcludeClipRect(dc, FEditRect.Left, FEditRect.Top, FEditRect.Right, FEditRect.Bottom);
  BitBlt(dc, 0, 0, Width(), Height(), b.Canvas()->Handle(), 0, 0, SRCCOPY);
  ReleaseDC(Handle(), dc);
  // The text area shows the client part of the same state's picture.
  RedrawBuffered();
}

void TbsSkinCustomEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      if (!Message.LParam) return;
      RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                               : reinterpret_cast<RECT*>(Message.LParam);
      CalcEditRects(r->Width(), r->Height());
      *r = TRect{r->Left + FEditRect.Left, r->Top + FEditRect.Top, r->Left + FEditRect.Right,
                 r->Top + FEditRect.Bottom};
      Message.Result = 0;
      return;
    }
    case WM_NCPAINT:
      RedrawFrame();
      Message.Result = 0;
      return;
    case WM_NCHITTEST: {
      if (!FMouseIn) {
        TComponentRef<TControl> self(this);
        DoMouseEnter();
        if (!self) return;
      }
      RECT wr;
      GetWindowRect(Handle(), &wr);
      const TPoint p{static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam))) - wr.Left,
                     static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam))) - wr.Top};
      if (FImages) {
        if (const LRESULT code = ImageButtonHitTest(TPoint{p.X - FEditRect.Left, p.Y - FEditRect.Top})) {
          Message.Result = code;
          return;
        }
      }
      if (!IsNullRect(FButtonRect) && PtInRect(&FButtonRect, p)) {
        Message.Result = kHTEditButton;
        return;
      }
      TbsCustomEdit::WndProc(Message);
      return;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (Message.WParam == static_cast<WPARAM>(kHTEditButton)) {
        FButtonDown = FButtonActive = true;
        SetCapture(Handle());
        RedrawFrame();
        return;
      }
      if (FImages && (Message.WParam == static_cast<WPARAM>(kHTLeftImage) ||
                      Message.WParam == static_cast<WPARAM>(kHTRightImage))) {
        TbsCBButtonX& b = Message.WParam == static_cast<WPARAM>(kHTLeftImage) ? FLeftButton : FRightButton;
        b.Down = b.MouseIn = true;
        if (!Focused() && CanFocus()) SetFocus();
        SetCapture(Handle());
        RedrawBuffered();
        return;
      }
      TbsCustomEdit::WndProc(Message);
      return;
    case WM_TIMER:
      if (Message.WParam == kHoverTimer) {
        POINT p{};
        GetCursorPos(&p);
        if (WindowFromPoint(p) != Handle() && FMouseIn && GetCapture() != Handle()) DoMouseLeave();
        return;
      }
      TbsCustomEdit::WndProc(Message);
      return;
    case WM_DESTROY:
      KillTimer(Handle(), kHoverTimer);
      FMouseIn = false;
      TbsCustomEdit::WndProc(Message);
      return;
    case WM_SIZE:
      TbsCustomEdit::WndProc(Message);
      CalcImageRects();
      RedrawFrame();
      return;
    case WM_BSPAINTTODC:
      // A zero DC: nothing, the result left alone.
      if (const HDC dc(static_cast<std::uint64_t>(Message.WParam)); dc) {
        PaintFrameTo(dc, false);
        Message.Result = BS_PAINTED;
      }
      return;
    case WM_BSPAINTFRAMETODC:
      if (Message.LParam != BS_FRAMEPAINTKEY) {
        TbsCustomEdit::WndProc(Message);
        return;
      }
      if (const HDC dc(static_cast<std::uint64_t>(Message.WParam)); dc) PaintFrameTo(dc, true);
      Message.Result = BS_FRAMEPAINTKEY;
      return;
    case WM_MOUSEMOVE:
      if (FLeftButton.Down || FRightButton.Down) {
        const TPoint p{static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam))),
                       static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam)))};
        TbsCBButtonX& b = FLeftButton.Down ? FLeftButton : FRightButton;
        const bool over = PtInRect(&b.R, p);
        if (over != b.MouseIn) {
          b.MouseIn = over;
          RedrawBuffered();
        }
        return;
      }
      if (FButtonDown) {
        const TPoint p{static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam))) + FEditRect.Left,
                       static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam))) + FEditRect.Top};
        const bool over = PtInRect(&FButtonRect, p);
        if (over != FButtonActive) {
          FButtonActive = over;
          RedrawFrame();
        }
        return;
      }
      TbsCustomEdit::WndProc(Message);
      return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      if (FLeftButton.Down || FRightButton.Down) {
        const bool left = FLeftButton.Down;
        TbsCBButtonX& b = left ? FLeftButton : FRightButton;
        TPoint p{static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam))),
                 static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam)))};
        if (Message.Msg == WM_NCLBUTTONUP) pl::ScreenToClient(Handle(), &p);
        b.Down = false;
        b.MouseIn = PtInRect(&b.R, p);
        if (GetCapture() == Handle()) ReleaseCapture();
        RedrawBuffered();
        const TNotifyEvent& e = left ? OnLeftButtonClick : OnRightButtonClick;
        if (b.MouseIn && e) {
          auto h = e;
          h(this);
        }
        return;
      }
      if (Message.Msg == WM_NCLBUTTONUP) {
        TbsCustomEdit::WndProc(Message);
        return;
      }
      if (FButtonDown) {
        const TPoint p{static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam))) + FEditRect.Left,
                       static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam))) + FEditRect.Top};
        FButtonDown = false;
        FButtonActive = false;
        ReleaseCapture();
        RedrawFrame();
        if (PtInRect(&FButtonRect, p) && OnButtonClick) {
          auto h = OnButtonClick;
          h(this);
        }
        return;
      }
      TbsCustomEdit::WndProc(Message);
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      // The platform's own enter and leave notifications: hover ends even without hover effects.
      TComponentRef<TControl> self(this);
      TbsCustomEdit::WndProc(Message);
      if (!self) return;
      if (Message.Msg == CM_MOUSEENTER && !FMouseIn) DoMouseEnter();
      else if (Message.Msg == CM_MOUSELEAVE && FMouseIn && GetCapture() != Handle()) DoMouseLeave();
      return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      TbsCustomEdit::WndProc(Message);
      RedrawFrame();
      if (FImages) {
        CalcImageRects();
        RedrawBuffered();
      }
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      TbsCustomEdit::WndProc(Message);
      if (FIndex != -1)
        SetTextColor(HDC(static_cast<std::uint64_t>(Message.WParam)),
                     ColorToRGB(!Enabled() ? DisabledFontColor : FrameActive() ? ActiveFontColor : FontColor));
      return;
    case WM_SETFONT:
      TbsCustomEdit::WndProc(Message);
      SetBounds(Left(), Top(), Width(), Height());
      return;
    default:
      TbsCustomEdit::WndProc(Message);
  }
}

}  // namespace skin
