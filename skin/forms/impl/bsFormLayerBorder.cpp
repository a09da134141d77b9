#include "skin/forms/bsFormLayerBorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

namespace {

constexpr int kMouseTimerInterval = 500;
constexpr int kFadeSteps = 15;
constexpr auto kFadeStepTime = std::chrono::milliseconds(5);

// Copies SrcRect of S scaled onto DstRect of D, pixels and alpha as they are.
void CopyPiece(TbsBitmap& S, TbsBitmap& D, const TRect& DstRect, const TRect& SrcRect) {
  if (DstRect.Width() <= 0 || DstRect.Height() <= 0 || SrcRect.Width() <= 0 || SrcRect.Height() <= 0) return;
  const bool alpha = S.AlphaBlend(), transparent = S.Transparent();
  S.SetAlphaBlend(false);
  S.SetTransparent(false);
  S.Draw(&D, DstRect, SrcRect);
  S.SetAlphaBlend(alpha);
  S.SetTransparent(transparent);
}

// Rounds half to even, as the frame's alpha scaling asks.
int RoundEven(double V) { return static_cast<int>(std::nearbyint(V)); }

bool IsEmptyRect(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }

}  // namespace

TbsFormLayerBorder::TbsFormLayerBorder(TbsSkinForm* AOwner) : BSF(AOwner) {
  MouseTimer = std::make_unique<TTimer>(nullptr);
  MouseTimer->SetEnabled(false);
  MouseTimer->SetInterval(kMouseTimerInterval);
  MouseTimer->OnTimer = [this](TObject*) { MouseTimerTick(); };
}

TbsFormLayerBorder::~TbsFormLayerBorder() {
  MouseTimer->SetEnabled(false);
  for (auto& w : FWindows) w.reset();
  for (auto& i : FImages) i.reset();
}

// ---- The frame --------------------------------------------------------------------------------

void TbsFormLayerBorder::InitFrame(TbsSkinData* ASkinData, TCustomForm* AForm) {
  FForm = AForm;
  FSD = ASkinData;
  FData = ASkinData && !ASkinData->Empty ? ASkinData->LayerFrame.get() : nullptr;
  if (FData && (FData->PictureIndex == -1 || !FData->FSourceBitmap)) FData = nullptr;
  if (!FData) return;
  FCurrentAlphaBlendValue = FData->AlphaBlendValue;
  FCurrentInActiveAlphaBlendValue = FData->InActiveAlphaBlendValue;
  const TRect& B = FData->BorderRect;
  const TRect& C = FData->ClRect;
  if (IsEmptyRect(B)) {
    LeftSize = TopSize = RightSize = BottomSize = 0;
  } else {
    LeftSize = C.Left - B.Left;
    TopSize = C.Top - B.Top;
    RightSize = B.Right - C.Right;
    BottomSize = B.Bottom - C.Bottom;
    HitTopLeftX = FData->HitTestLTPoint.X - B.Left;
    HitTopLeftY = FData->HitTestLTPoint.Y - B.Top;
    HitTopRightX = B.Right - FData->HitTestRTPoint.X;
    HitTopRightY = FData->HitTestRTPoint.Y - B.Top;
    HitBottomLeftX = FData->HitTestLBPoint.X - B.Left;
    HitBottomLeftY = B.Bottom - FData->HitTestLBPoint.Y;
    HitBottomRightX = B.Right - FData->HitTestRBPoint.X;
    HitBottomRightY = B.Bottom - FData->HitTestRBPoint.Y;
  }
  if (FData->FullBorder) OldActiveObject = ActiveObject = MouseCaptureObject = -1;
}

TRect TbsFormLayerBorder::OuterRect(int L, int T, int W, int H, bool AUseCollapse) const {
  if (!FData) return {};
  const TbsBitmap& S = *FData->FSourceBitmap;
  const TRect& C = FData->ClRect;
  const int h = AUseCollapse && BSF->IsLayerFrameCollapsed() ? FData->RollUpFormHeight : H + FData->HeightOffset;
  return Bounds(L + FData->LeftOffset - C.Left, T + FData->TopOffset - C.Top, W + FData->WidthOffset + S.Width() - C.Width(),
                h + S.Height() - C.Height());
}

// ---- Strip images -------------------------------------------------------------------------------

void TbsFormLayerBorder::CreateImages(int AWidth, int AHeight) {
  if (!FData || !BSF) return;
  TbsBitmap& S = !FActive && FData->FSourceInActiveBitMap ? *FData->FSourceInActiveBitMap : *FData->FSourceBitmap;
  for (auto& i : FImages) i = std::make_unique<TbsBitmap>();
  const int sw = S.Width(), sh = S.Height();
  const TPoint lt = FData->LTPoint, rt = FData->RTPoint, lb = FData->LBPoint, rb = FData->RBPoint;
  const int w = std::max(AWidth, 0);
  const int rightW = sw - rt.X, rightBW = sw - rb.X;

  // Top: two corners and a stretched middle.
  const int topH = std::max(lt.Y, rt.Y);
  TbsBitmap& top = *FImages[bsflTop];
  if (w > 0 && topH > 0) {
    top.SetSize(w, topH);
    CopyPiece(S, top, {0, 0, lt.X, topH}, {0, 0, lt.X, topH});
    CopyPiece(S, top, {w - rightW, 0, w, topH}, {rt.X, 0, sw, topH});
    CopyPiece(S, top, {lt.X, 0, w - rightW, topH}, {lt.X, 0, rt.X, topH});
    top.CheckingAlphaBlend();
    if (FData->FullBorder) {
      CalcObjectRects();
      for (auto& o : BSF->ObjectList)
        if (o->Visible) o->DrawAlpha(top.Canvas(), &top);
    }
  }

  // Bottom: cut from the top when the form is too short for both strips.
  const int bh0 = sh - std::min(lb.Y, rb.Y);
  int bh = bh0, cut = 0;
  if (topH + bh0 > AHeight) {
    bh = std::max(AHeight - topH, 0);
    cut = bh0 - bh;
  }
  TbsBitmap& bottom = *FImages[bsflBottom];
  if (w > 0 && bh > 0) {
    bottom.SetSize(w, bh);
    const int srcTop = std::min(sh - bh + cut, sh);
    CopyPiece(S, bottom, {0, 0, lb.X, bh}, {0, srcTop, lb.X, sh});
    CopyPiece(S, bottom, {w - rightBW, 0, w, bh}, {rb.X, srcTop, sw, sh});
    CopyPiece(S, bottom, {lb.X, 0, w - rightBW, bh}, {lb.X, srcTop, rb.X, sh});
    bottom.CheckingAlphaBlend();
  }

  // Sides: the strip between the corner pieces, stretched or repeated down the side height. A
  // strip without rows leaves the side see-through.
  const int sideH = AHeight - topH - bh;
  const auto side = [&](TbsBitmap& Img, int SrcLeft, int SrcRight) {
    const int iw = SrcRight - SrcLeft;
    if (sideH <= 0 || iw <= 0) return;
    Img.SetSize(iw, sideH);
    const TRect src{SrcLeft, topH, SrcRight, sh - bh0};
    if (src.Height() <= 0) return;
    if (FData->FullStretch) {
      CopyPiece(S, Img, {0, 0, iw, sideH}, src);
    } else {
      for (int y = 0; y < sideH; y += src.Height())
        CopyPiece(S, Img, {0, y, iw, std::min(y + src.Height(), sideH)},
                  {src.Left, src.Top, src.Right, src.Top + std::min(src.Height(), sideH - y)});
    }
    Img.CheckingAlphaBlend();
  };
  side(*FImages[bsflLeft], 0, FData->ClRect.Left);
  side(*FImages[bsflRight], FData->ClRect.Right, sw);
  for (auto& i : FImages)
    if (!i->Empty()) i->CheckRGBA();
  FWidth = AWidth;
  FHeight = AHeight;
}

void TbsFormLayerBorder::CalcObjectRects() {
  if (!FData || !FSD) return;
  const int d = FImages[bsflTop]->Width() - FData->FSourceBitmap->Width();
  const int gap = FSD->ButtonsOffset;
  TRect caption = FData->CaptionRect;
  caption.Right += d;
  int x, y;
  if (IsEmptyRect(FData->ButtonsRect)) {
    x = FData->CaptionRect.Right + d;
    y = FData->ButtonsTopOffset != 0 ? FData->ButtonsTopOffset : FData->CaptionRect.Top;
  } else {
    x = FData->ButtonsRect.Right + d;
    y = FData->ButtonsRect.Top;
  }
  const auto find = [&](TbsStdCommand C) -> TbsActiveSkinObject* {
    for (auto& o : BSF->ObjectList) {
      if (!o->Visible || !o->SkinRectInAPicture) continue;
      if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o.get()); b && b->Command == C) return b;
      if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o.get()); a && a->Command == C) return a;
    }
    return nullptr;
  };
  for (TbsStdCommand c : {cmClose, cmMaximize, cmMinimize, cmRollUp, cmMinimizeToTray}) {
    auto* b = dynamic_cast<TbsSkinStdButtonObject*>(find(c));
    if (!b) continue;
    const int bw = b->SkinRect.Width(), bh = b->SkinRect.Height();
    b->ObjectRect = {x - bw, y, x, y + bh};
    x -= bw + gap;
  }
  TbsActiveSkinObject* captionObject = nullptr;
  for (auto& o : BSF->ObjectList)
    if (dynamic_cast<TbsSkinCaptionObject*>(o.get())) {
      captionObject = o.get();
      break;
    }
  // The caption ends one gap before the leftmost button (x already stands there).
  TRect cr{caption.Left, caption.Top, x, caption.Bottom};
  if (auto* sys = dynamic_cast<TbsSkinStdButtonObject*>(find(cmSysMenu))) {
    const bool icon = BSF->ShowIcon();
    const TSize is = BSF->GetSmallIconSize();
    const int bw = icon ? is.cx : sys->SkinRect.Width(), bh = icon ? is.cy : sys->SkinRect.Height();
    const TRect& sr = FData->SysMenuButtonRect;
    if (IsEmptyRect(sr)) {
      const int top = FData->SysButtonTopOffset != 0 && !icon ? FData->SysButtonTopOffset
                                                              : caption.Top + caption.Height() / 2 - bh / 2;
      sys->ObjectRect = {caption.Left, top, caption.Left + bw, top + bh};
      cr.Left = caption.Left + bw + gap;
    } else {
      const int top = sr.Top + sr.Height() / 2 - bh / 2;
      sys->ObjectRect = {sr.Left, top, sr.Left + bw, top + bh};
    }
  }
  if (captionObject) captionObject->ObjectRect = cr;
}

// ---- Windows ------------------------------------------------------------------------------------

void TbsFormLayerBorder::ApplyImage(TbsFormLayerBorderType T) {
  TbsFormLayerWindow* w = FWindows[T].get();
  TbsBitmap* img = FImages[T].get();
  const auto update = WindowManagerBinding().UpdateLayeredWindow;
  if (!w || !img || img->Empty() || !update) return;
  const TRect r = w->BoundsRect();
  const POINT dst{r.Left, r.Top}, src{0, 0};
  const SIZE size{img->Width(), img->Height()};
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(CurrentAlpha(), 0, 255)), AC_SRC_ALPHA};
  update(w->Handle(), HDC{}, &dst, &size, img->DC(), &src, 0, &blend, ULW_ALPHA);
}

void TbsFormLayerBorder::PlaceWindows(const TRect& Outer, bool AShow) {
  const int topH = FImages[bsflTop] ? FImages[bsflTop]->Height() : 0;
  const auto size = [&](TbsFormLayerBorderType T) {
    const TbsBitmap* i = FImages[T].get();
    return i ? TSize{i->Width(), i->Height()} : TSize{0, 0};
  };
  const TPoint pos[4] = {{Outer.Left, Outer.Top + topH},
                         {Outer.Left, Outer.Top},
                         {Outer.Right - size(bsflRight).cx, Outer.Top + topH},
                         {Outer.Left, Outer.Bottom - size(bsflBottom).cy}};
  const HWND after = FForm && FForm->FormStyle() == fsStayOnTop ? HWND_TOPMOST : HWND{};
  for (int t = 0; t < 4; ++t) {
    TbsFormLayerWindow* w = FWindows[t].get();
    if (!w) continue;
    const TSize s = size(static_cast<TbsFormLayerBorderType>(t));
    if (s.cx <= 0 || s.cy <= 0) {
      ShowWindow(w->Handle(), SW_HIDE);
      continue;
    }
    UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (!AShow) flags |= SWP_NOZORDER;
    else flags |= SWP_SHOWWINDOW;
    if (!AShow && !IsWindowVisible(w->Handle())) flags |= SWP_SHOWWINDOW;
    SetWindowPos(w->Handle(), after, pos[t].X, pos[t].Y, s.cx, s.cy, flags);
    ApplyImage(static_cast<TbsFormLayerBorderType>(t));
  }
}

void TbsFormLayerBorder::Show(int X, int Y, int AWidth, int AHeight) {
  if (!FData || !FForm) return;
  for (auto& w : FWindows) w.reset();
  CreateImages(AWidth, AHeight);
  for (int t = 0; t < 4; ++t) {
    FWindows[t] = std::make_unique<TbsFormLayerWindow>(this, FForm);
    FWindows[t]->BorderType = static_cast<TbsFormLayerBorderType>(t);
  }
  FVisible = true;
  PlaceWindows(Bounds(X, Y, AWidth, AHeight), true);
}

void TbsFormLayerBorder::SetBounds(int X, int Y, int AWidth, int AHeight) {
  if (!FData || !FVisible) return;
  CreateImages(AWidth, AHeight);
  PlaceWindows(Bounds(X, Y, AWidth, AHeight), false);
}

void TbsFormLayerBorder::Update(int, int, int AWidth, int AHeight) {
  if (!FData || !FVisible) return;
  CreateImages(AWidth, AHeight);
  for (int t = 0; t < 4; ++t) {
    TbsFormLayerWindow* w = FWindows[t].get();
    if (!w || FImages[t]->Empty()) continue;
    const TRect r = w->BoundsRect();
    if (r.Width() != FImages[t]->Width() || r.Height() != FImages[t]->Height())
      SetWindowPos(w->Handle(), HWND{}, r.Left, r.Top, FImages[t]->Width(), FImages[t]->Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
    ApplyImage(static_cast<TbsFormLayerBorderType>(t));
  }
}

void TbsFormLayerBorder::Draw(TCanvas* C, int X, int Y, int AWidth, int AHeight) {
  if (!FData || !C) return;
  CreateImages(AWidth, AHeight);
  const int topH = FImages[bsflTop]->Empty() ? 0 : FImages[bsflTop]->Height();
  const auto put = [&](TbsFormLayerBorderType T, int PX, int PY) {
    TbsBitmap& i = *FImages[T];
    if (i.Empty()) return;
    i.SetAlphaBlend(true);
    i.Draw(C, PX, PY);
  };
  put(bsflTop, X, Y);
  if (!FImages[bsflBottom]->Empty()) put(bsflBottom, X, Y + AHeight - FImages[bsflBottom]->Height());
  put(bsflLeft, X, Y + topH);
  if (!FImages[bsflRight]->Empty()) put(bsflRight, X + AWidth - FImages[bsflRight]->Width(), Y + topH);
}

void TbsFormLayerBorder::Hide() {
  FVisible = false;
  MouseTimer->SetEnabled(false);
  for (auto& w : FWindows) w.reset();
  for (auto& i : FImages) i.reset();
}

void TbsFormLayerBorder::ShowWithForm() {
  if (!FData || !FForm) return;
  const TRect r = OuterRect(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
  Show(r.Left, r.Top, r.Width(), r.Height());
}

void TbsFormLayerBorder::UpdateBorder() {
  if (!FData || !FVisible || !FForm) return;
  const TRect r = OuterRect(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
  Update(r.Left, r.Top, r.Width(), r.Height());
}

void TbsFormLayerBorder::SetBoundsWithForm() {
  if (!FForm) return;
  SetBoundsWithForm3(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
}

void TbsFormLayerBorder::SetBoundsWithForm2(int AW, int AH) {
  if (!FForm) return;
  SetBoundsWithForm3(FForm->Left(), FForm->Top(), AW, AH);
}

void TbsFormLayerBorder::SetBoundsWithForm3(int ALeft, int ATop, int AW, int AH) {
  if (!FData || !FVisible) return;
  const TRect r = OuterRect(ALeft, ATop, AW, AH);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TbsFormLayerBorder::MoveWithForm() {
  if (!FForm) return;
  MoveWithForm2(FForm->Left(), FForm->Top());
}

void TbsFormLayerBorder::MoveWithForm2(int ALeft, int ATop) {
  if (!FData || !FVisible || !FForm) return;
  const TRect r = OuterRect(ALeft, ATop, FForm->Width(), FForm->Height());
  const int topH = FImages[bsflTop]->Empty() ? 0 : FImages[bsflTop]->Height();
  const int rightW = FImages[bsflRight]->Empty() ? 0 : FImages[bsflRight]->Width();
  const int bottomH = FImages[bsflBottom]->Empty() ? 0 : FImages[bsflBottom]->Height();
  // The bottom strip keeps its place against the outer bottom of the last build.
  const TPoint pos[4] = {{r.Left, r.Top + topH},
                         {r.Left, r.Top},
                         {r.Left + FWidth - rightW, r.Top + topH},
                         {r.Left, r.Top + FHeight - bottomH}};
  for (int t = 0; t < 4; ++t) {
    TbsFormLayerWindow* w = FWindows[t].get();
    if (!w) continue;
    if (t != bsflTop && t != bsflBottom && !IsWindowVisible(w->Handle())) continue;
    SetWindowPos(w->Handle(), HWND{}, pos[t].X, pos[t].Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// ---- Alpha and activation -------------------------------------------------------------------------

void TbsFormLayerBorder::SetAlphaBlend() {
  if (!FData || !FVisible) return;
  for (int t = 0; t < 4; ++t) {
    TbsFormLayerWindow* w = FWindows[t].get();
    if (!w) continue;
    if ((t == bsflLeft || t == bsflRight) && !IsWindowVisible(w->Handle())) continue;
    ApplyImage(static_cast<TbsFormLayerBorderType>(t));
  }
}

void TbsFormLayerBorder::SetAlphaBlend2() {
  if (!FData || !FVisible || !FForm) return;
  SetAlphaBlend();
  PlaceWindows(OuterRect(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height()), true);
}

void TbsFormLayerBorder::CheckFormAlpha(int AFormAlpha, bool AUpdate) {
  if (!FData) return;
  const double k = static_cast<double>(AFormAlpha) / 255.0;
  FCurrentAlphaBlendValue = RoundEven(FData->AlphaBlendValue * k);
  FCurrentInActiveAlphaBlendValue = RoundEven(FData->InActiveAlphaBlendValue * k);
  if (AUpdate) SetAlphaBlend();
}

void TbsFormLayerBorder::ShowWithFormAnimation() {
  if (!FData || !FForm) return;
  const int target = FCurrentAlphaBlendValue;
  FCurrentAlphaBlendValue = 0;
  const TRect r = OuterRect(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height(), false);
  Show(r.Left, r.Top, r.Width(), r.Height());
  Application->ProcessMessages();
  const int step = std::max(1, target / kFadeSteps);
  auto last = std::chrono::steady_clock::now() - kFadeStepTime * 2;
  while (FCurrentAlphaBlendValue < target) {
    const auto now = std::chrono::steady_clock::now();
    if (now - last <= kFadeStepTime) continue;
    last = now;
    FCurrentAlphaBlendValue = std::min(FCurrentAlphaBlendValue + step, target);
    SetAlphaBlend();
  }
  // A target of 0 is applied once.
  if (target <= 0) {
    FCurrentAlphaBlendValue = target;
    SetAlphaBlend();
  }
}

void TbsFormLayerBorder::ReleaseButtonObjects() {
  for (auto& o : BSF->ObjectList)
    if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o.get())) {
      b->FDown = false;
      b->FMouseIn = false;
    }
}

void TbsFormLayerBorder::SetActive(bool AValue, bool AUpdate) {
  FActive = AValue;
  if (!AValue) {
    if (ActiveObject >= 0 && ActiveObject < static_cast<int>(BSF->ObjectList.size()))
      if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(BSF->ObjectList[static_cast<std::size_t>(ActiveObject)].get());
          c && c->ActiveQuickButton >= 0 && BSF->HasQuickButtons())
        if (TbsQuickButtonItem* q = BSF->QuickButtons()->Items(c->ActiveQuickButton)) q->Active = q->Down = false;
    ReleaseButtonObjects();
    MouseCaptureObject = -1;
    UpdateActiveObject(-1, -1);
    ActiveObject = -1;
  }
  if (!FVisible || !FData) return;
  if (FData->FullBorder || FData->FSourceInActiveBitMap) SetBoundsWithForm();
  if (AUpdate) SetAlphaBlend2();
}

// ---- The object under the mouse (full-border frames) ------------------------------------------------

void TbsFormLayerBorder::UpdateActiveObject(int X, int Y) {
  if (BSF->ObjectList.empty() || !BSF->GetFormActive() || BSF->FSizeMove || BSF->FBorderLayerChangeSize ||
      BSF->PreviewMode || !BSF->FramePresent())
    return;
  if (FData && !FData->FullBorder) return;
  OldActiveObject = ActiveObject;
  ActiveObject = -1;
  const int n = static_cast<int>(BSF->ObjectList.size());
  for (int i = 0; i < n; ++i) {
    TbsActiveSkinObject* o = BSF->ObjectList[static_cast<std::size_t>(i)].get();
    if (!o->Enabled || !o->Visible || !PtInRect(&o->ObjectRect, POINT{X, Y})) continue;
    if (!o->PointInMask(X - o->ObjectRect.Left, Y - o->ObjectRect.Top)) continue;
    ActiveObject = i;
    break;
  }
  if (MouseCaptureObject != -1 && ActiveObject != MouseCaptureObject) ActiveObject = -1;
  if (ActiveObject >= n) ActiveObject = -1;
  if (ActiveObject == OldActiveObject) return;
  TbsSkinHint* hint = BSF->ShowObjectHint ? BSF->SkinHint() : nullptr;
  if (OldActiveObject >= 0 && OldActiveObject < n) {
    TbsActiveSkinObject* o = BSF->ObjectList[static_cast<std::size_t>(OldActiveObject)].get();
    if (o->Enabled && o->Visible) {
      o->MouseLeave();
      if (hint && !o->Hint.empty()) hint->HideHint();
    }
  }
  if (ActiveObject >= 0) {
    TbsActiveSkinObject* o = BSF->ObjectList[static_cast<std::size_t>(ActiveObject)].get();
    if (o->Enabled && o->Visible) {
      o->MouseEnter();
      if (hint && !o->Hint.empty() && BSF->GetFormActive()) hint->ActivateHint2(o->Hint);
    }
  }
}

void TbsFormLayerBorder::MouseTimerTick() {
  if (FData && !FData->FullBorder) {
    MouseTimer->SetEnabled(false);
    return;
  }
  TbsFormLayerWindow* top = FWindows[bsflTop].get();
  if (!top) return;
  POINT p{};
  GetCursorPos(&p);
  if (WindowFromPoint(p) == top->Handle()) return;
  MouseTimer->SetEnabled(false);
  MouseCaptureObject = -1;
  UpdateActiveObject(-1, -1);
}

}  // namespace skin
