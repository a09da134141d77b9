#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinStrings.h"

namespace skin {

using namespace pl;

namespace {
// Hit-test code of the edit button in the non-client area.
constexpr LRESULT kHTEditButton = 104;
constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(RGB(r, g, b)); }
constexpr TColor kActiveBorder = Rgb(59, 107, 183), kHotFill = Rgb(193, 212, 243),
                 kDownFill = Rgb(162, 188, 228);
}  // namespace

TbsSkinCustomEdit::TbsSkinCustomEdit(TComponent* AOwner) : TbsCustomEdit(AOwner) {
  SetBounds(Left(), Top(), 121, CalcEditHeight());
}

TbsSkinCustomEdit::~TbsSkinCustomEdit() {
  if (FSD) FSD->RemoveFreeNotification(this);
}

void TbsSkinCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TbsCustomEdit::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSD) {
    FSD = nullptr;
    FIndex = -1;
  }
}

void TbsSkinCustomEdit::SetSkinData(TbsSkinData* Value) {
  if (FSD != Value) {
    if (FSD) FSD->RemoveFreeNotification(this);
    FSD = Value;
    if (FSD) FSD->FreeNotification(this);
  }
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
  FIndex = FSD && !FSD->Empty ? FSD->GetControlIndex(FSkinDataName) : -1;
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
}

void TbsSkinCustomEdit::ChangeSkinData() {
  GetSkinData();
  SetBounds(Left(), Top(), Width(), Height());
  if (HandleAllocated())
    SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawFrame();
  Invalidate();
}

int TbsSkinCustomEdit::CalcEditHeight() {
  if (FIndex != -1 && (ResizeMode == bsrmFixed || ResizeMode == bsrmHorz)) return SkinRect.Height();
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->Font()->Assign(Font());
  return b.Canvas()->TextHeight("Wq") + 6;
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
    c->Brush()->SetColor(Enabled() ? clWindow : clBtnFace);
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
      RECT wr;
      GetWindowRect(Handle(), &wr);
      const TPoint p{static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam))) - wr.Left,
                     static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam))) - wr.Top};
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
      TbsCustomEdit::WndProc(Message);
      return;
    case WM_MOUSEMOVE:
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
      FMouseIn = Message.Msg == CM_MOUSEENTER;
      TComponentRef<TControl> self(this);
      TbsCustomEdit::WndProc(Message);
      if (!self) return;
      const TNotifyEvent& e = FMouseIn ? OnMouseEnter : OnMouseLeave;
      if (e) {
        auto h = e;
        h(this);
      }
      if (self) RedrawFrame();
      return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      TbsCustomEdit::WndProc(Message);
      RedrawFrame();
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      TbsCustomEdit::WndProc(Message);
      if (FIndex != -1)
        SetTextColor(HDC(static_cast<std::uint64_t>(Message.WParam)),
                     ColorToRGB(Enabled() ? FontColor : DisabledFontColor));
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
