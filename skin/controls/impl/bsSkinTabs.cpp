#include "skin/controls/bsSkinTabs.h"

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinPageControl.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinData.h"

namespace skin {

using namespace pl;

// ---- Drawing routines ---------------------------------------------------------------------------

void DrawTiledBG(TCanvas* C, TBitmap* P, int W, int H) {
  if (!P || P->Width() < 1 || P->Height() < 1) return;
  for (int i = 0; i <= W / P->Width(); ++i)
    for (int j = 0; j <= H / P->Height(); ++j) C->Draw(i * P->Width(), j * P->Height(), P);
}

void DrawStretchedBG(TCanvas* C, TBitmap* P, int X, int Y, int W, int H, TbsStretchType AType) {
  if (!P || P->Width() < 1 || P->Height() < 1 || W < 1 || H < 1) return;
  switch (AType) {
    case bsstFull:
      C->StretchDraw({X, Y, X + W, Y + H}, P);
      break;
    case bsstHorz: {
      TBitmap b;
      b.SetSize(P->Width(), H);
      b.Canvas()->StretchDraw({0, 0, P->Width(), H}, P);
      for (int i = 0; i <= W / P->Width(); ++i) C->Draw(X + i * P->Width(), Y, &b);
      break;
    }
    case bsstVert: {
      TBitmap b;
      b.SetSize(W, P->Height());
      b.Canvas()->StretchDraw({0, 0, W, P->Height()}, P);
      for (int j = 0; j <= H / P->Height(); ++j) C->Draw(X, Y + j * P->Height(), &b);
      break;
    }
  }
}

namespace {

enum class TTurn { Left, Right, Flip };

// B's picture turned or flipped into a new bitmap.
std::unique_ptr<TBitmap> Turned(TBitmap* B, TTurn ATurn) {
  auto out = std::make_unique<TBitmap>();
  if (!B || B->Width() < 1 || B->Height() < 1) return out;
  auto src = TbsEffectBmp::CreateFromhWnd(B->Handle());
  if (!src || src->Width() < 1) return out;
  const bool swap = ATurn != TTurn::Flip;
  TbsEffectBmp dst(swap ? src->Height() : src->Width(), swap ? src->Width() : src->Height());
  if (ATurn == TTurn::Left)
    src->Rotate90_1(dst);
  else if (ATurn == TTurn::Right)
    src->Rotate90_2(dst);
  else
    src->FlipVert(dst);
  out->SetSize(dst.Width(), dst.Height());
  dst.Draw(out->Canvas()->Handle(), 0, 0);
  out->Canvas()->Refresh();
  return out;
}

void TurnInPlace(TBitmap* B, TTurn ATurn) {
  auto t = Turned(B, ATurn);
  if (t->Width() < 1) return;
  B->SetSize(t->Width(), t->Height());
  B->Canvas()->Draw(0, 0, t.get());
}

}  // namespace

void DrawRotated90_1(TCanvas* C, TBitmap* B, int X, int Y) {
  auto t = Turned(B, TTurn::Left);
  if (t->Width() > 0) C->Draw(X, Y, t.get());
}

void DrawRotated90_2(TCanvas* C, TBitmap* B, int X, int Y) {
  auto t = Turned(B, TTurn::Right);
  if (t->Width() > 0) C->Draw(X, Y, t.get());
}

void Rotate90_1Bitmap(TBitmap* B) { TurnInPlace(B, TTurn::Left); }
void Rotate90_2Bitmap(TBitmap* B) { TurnInPlace(B, TTurn::Right); }
void FlipVertBitmap(TBitmap* B) { TurnInPlace(B, TTurn::Flip); }

void DrawCenteredImageAndText(TCanvas* Canvas, int W, int H, const String& Text, TCustomImageList* Images,
                              int ImageIndex, bool Enabled, int YOffset) {
  const HDC dc = Canvas->Handle();
  RECT m{0, 0, 0, 0};
  String text = Text;
  int tw = 0, th = 0;
  if (!text.empty()) {
    DrawText(dc, text, -1, &m, DT_CALCRECT | DT_SINGLELINE);
    tw = m.Right - m.Left;
    th = m.Bottom - m.Top;
  }
  const int tp = text.empty() ? 0 : tw + 2;
  const int gw = Images ? Images->Width() : 0, gh = Images ? Images->Height() : 0;
  const int x = W / 2 - (tp + gw + 2) / 2;
  const int gy = YOffset + H / 2 - gh / 2;
  if (!text.empty()) {
    RECT r{x + gw + 2, YOffset + H / 2 - th / 2, 0, 0};
    r.Right = r.Left + tp;
    r.Bottom = r.Top + th;
    DrawText(dc, text, -1, &r, DT_CENTER | DT_SINGLELINE);
  }
  if (Images) Images->Draw(Canvas, x, gy, ImageIndex, Enabled);
}

// ---- TbsSkinCustomTabSheet ------------------------------------------------------------------------

TbsSkinCustomTabSheet::TbsSkinCustomTabSheet(TComponent* AOwner)
    : TTabSheet(AOwner), FWallPaper(std::make_unique<TBitmap>()) {
  SetAlign(alClient);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csNoDesignVisible});
  SetVisible(false);
}

TbsSkinCustomTabSheet::~TbsSkinCustomTabSheet() { SetPageControl(nullptr); }

void TbsSkinCustomTabSheet::SetWallPaper(TBitmap* Value) {
  FWallPaper->Assign(Value);
  Invalidate();
}

TbsSkinPageControl* TbsSkinCustomTabSheet::SkinPageControl() const {
  return dynamic_cast<TbsSkinPageControl*>(PageControl());
}

void TbsSkinCustomTabSheet::CreateParams(TCreateParams& Params) {
  TTabSheet::CreateParams(Params);
  Params.WindowClassStyle &= ~static_cast<UINT>(CS_VREDRAW | CS_HREDRAW);
}

void TbsSkinCustomTabSheet::PaintBG(HDC DC) {
  if (Width() < 1 || Height() < 1 || !Parent() || !DC) return;
  TbsSkinPageControl* pc = SkinPageControl();
  if (pc) pc->GetSkinData();
  TCanvas c;
  c.SetHandle(DC);
  const int W = Width(), H = Height();
  if (FWallPaper->Width() > 0 && FWallPaper->Height() > 0) {
    DrawTiledBG(&c, FWallPaper.get(), W, H);
  } else if (pc && pc->SkinData() && !pc->SkinData()->Empty && pc->SkinIndex() != -1 &&
             pc->BGPictureIndex != -1 && pc->SkinData()->ActivePicture(pc->BGPictureIndex)) {
    TBitmap* bg = pc->SkinData()->ActivePicture(pc->BGPictureIndex);
    if (pc->StretchEffect)
      DrawStretchedBG(&c, bg, 0, 0, W, H, pc->StretchType);
    else
      DrawTiledBG(&c, bg, W, H);
  } else if (!pc || pc->SkinIndex() == -1 || !pc->Picture || IsNullRect(pc->ClRect)) {
    c.Brush()->SetColor(clBtnFace);
    c.FillRect({0, 0, W, H});
  } else {
    const TRect& cl = pc->ClRect;
    TBitmap buf;
    buf.SetSize(GetRectWidth(cl), GetRectHeight(cl));
    buf.Canvas()->CopyRect({0, 0, buf.Width(), buf.Height()}, pc->Picture->Canvas(),
                           {pc->SkinRect.Left + cl.Left, pc->SkinRect.Top + cl.Top, pc->SkinRect.Left + cl.Right,
                            pc->SkinRect.Top + cl.Bottom});
    if (pc->StretchEffect)
      DrawStretchedBG(&c, &buf, 0, 0, pc->Width(), pc->Height(), pc->StretchType);
    else
      DrawTiledBG(&c, &buf, W, H);
  }
  c.SetHandle(HDC());
}

void TbsSkinCustomTabSheet::BroadcastCheckParentBackground() {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(Controls(i)); w && w->HandleAllocated())
      SendMessage(w->Handle(), WM_BSCHECKPARENTBG, 0, 0);
}

void TbsSkinCustomTabSheet::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      PaintBG(HDC(static_cast<std::uint64_t>(Message.WParam)));
      Message.Result = 1;
      return;
    case WM_BSPAINTTODC:
      Message.Result = BS_PAINTED;
      return;
    case WM_SIZE: {
      TTabSheet::WndProc(Message);
      Repaint();
      TbsSkinPageControl* pc = SkinPageControl();
      if (pc && pc->SkinData() && !pc->SkinData()->Empty && pc->SkinIndex() != -1 && pc->StretchEffect)
        BroadcastCheckParentBackground();
      return;
    }
    default:
      TTabSheet::WndProc(Message);
  }
}

}  // namespace skin
