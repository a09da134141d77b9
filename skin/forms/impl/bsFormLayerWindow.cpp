#include <algorithm>

#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/forms/bsFormLayerBorder.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

namespace {

constexpr const char* kLayerBorderClass = "TbsFormLayerWindow";

void RegisterLayerBorderClass() {
  WNDCLASS wc;
  if (GetClassInfo(kLayerBorderClass, &wc)) return;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcProc();
  wc.lpszClassName = kLayerBorderClass;
  RegisterClass(wc);
}

// Right and bottom edges are outside.
bool In(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

int CursorOf(TbsFormLayerBorderHit H) {
  switch (H) {
    case bsflhLeft:
    case bsflhRight:
      return IDC_SIZEWE;
    case bsflhTop:
    case bsflhBottom:
      return IDC_SIZENS;
    case bsflhTopLeft:
    case bsflhBottomRight:
      return IDC_SIZENWSE;
    case bsflhTopRight:
    case bsflhBottomLeft:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

TPoint CursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return {p.X, p.Y};
}

}  // namespace

TbsFormLayerWindow::TbsFormLayerWindow(TbsFormLayerBorder* AOwner, TCustomForm* AForm)
    : FLayerBorder(AOwner), FForm(AForm) {
  RegisterLayerBorderClass();
  DWORD ex = WS_EX_TOOLWINDOW | WS_EX_LAYERED;
  if (FForm && FForm->FormStyle() == fsStayOnTop) ex |= WS_EX_TOPMOST;
  const TbsDataSkinLayerFrame* d = FLayerBorder->Data();
  if (d && (d->BorderRect.Width() <= 0 || d->BorderRect.Height() <= 0)) ex |= WS_EX_TRANSPARENT;
  FHandle = CreateWindowEx(ex, kLayerBorderClass, "", WS_POPUP, 0, 0, 0, 0, HWND{}, HMENU{}, nullptr);
  FProc = MakeWndProc([this](HWND, UINT Msg, WPARAM W, LPARAM L) { return WndProc(Msg, W, L); });
  SetWindowLongPtr(FHandle, GWLP_WNDPROC, FProc.Value());
}

TbsFormLayerWindow::~TbsFormLayerWindow() {
  if (FHandle) {
    if (GetCapture() == FHandle) ReleaseCapture();
    SetWindowLongPtr(FHandle, GWLP_WNDPROC, DefWindowProcProc().Value());
    DestroyWindow(FHandle);
  }
  FreeWndProc(FProc);
}

TRect TbsFormLayerWindow::BoundsRect() const {
  RECT r{};
  GetWindowRect(FHandle, &r);
  return {r.Left, r.Top, r.Right, r.Bottom};
}

LRESULT TbsFormLayerWindow::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
  const auto pt = [&] { return LParamToPoint(static_cast<std::uint64_t>(LParam)); };
  switch (Msg) {
    case WM_MOUSEACTIVATE: {
      const TbsDataSkinLayerFrame* d = FLayerBorder->Data();
      if (d && d->HitTestEnable) {
        ActivateForm();
        const TRect r = BoundsRect();
        const TPoint p = CursorPos();
        FHitMode = GetHitMode(p.X - r.Left, p.Y - r.Top, p);
      }
      return MA_NOACTIVATE;
    }
    case WM_SETFOCUS:
      ActivateForm();
      return 1;
    case WM_SETCURSOR:
      SetCursor(FCursor ? FCursor : LoadCursor(nullptr, IDC_ARROW));
      return 1;
    case WM_MOUSEMOVE: {
      if (!FMouseInside) {
        FMouseInside = true;
        TRACKMOUSEEVENT t;
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = FHandle;
        TrackMouseEvent(&t);
        MouseEnter();
      }
      const POINT p = pt();
      MouseMove(p.X, p.Y);
      return 0;
    }
    case WM_MOUSELEAVE:
      FMouseInside = false;
      MouseLeave();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      SetCapture(FHandle);
      const POINT p = pt();
      MouseDown(Msg == WM_LBUTTONDOWN ? mbLeft : mbRight, p.X, p.Y);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (GetCapture() == FHandle) ReleaseCapture();
      const POINT p = pt();
      MouseUp(Msg == WM_LBUTTONUP ? mbLeft : mbRight, p.X, p.Y);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const POINT p = pt();
      DblClick(p.X, p.Y);
      return 0;
    }
    default:
      return DefWindowProc(FHandle, Msg, WParam, LParam);
  }
}

void TbsFormLayerWindow::ActivateForm() {
  if (!FForm || !FForm->HandleAllocated()) return;
  if (GetActiveWindow() != FForm->Handle()) SetForegroundWindow(FForm->Handle());
}

bool TbsFormLayerWindow::CanSize() const {
  const TbsSkinForm* s = FLayerBorder->BSF;
  return s->IsSizeable() && !s->RollUpState() && s->WindowState() == wsNormal;
}

TbsFormLayerBorderHit TbsFormLayerWindow::GetHitMode(int X, int Y, TPoint P) {
  TbsFormLayerBorder& B = *FLayerBorder;
  const TbsDataSkinLayerFrame* d = B.Data();
  if (!d || !FForm) return bsflhNone;
  const TRect wr = BoundsRect();
  const int L = FForm->Left(), T = FForm->Top(), W = FForm->Width(), H = FForm->Height();
  TRect C = d->CaptionRect;
  C.Right += W - d->ClRect.Width();
  C.Top = d->BorderRect.Top + d->HitTestSize;
  C = {C.Left + wr.Left, C.Top + wr.Top, C.Right + wr.Left, C.Bottom + wr.Top};

  if (d->FullBorder && BorderType == bsflTop)
    B.UpdateActiveObject(X, Y);
  else if (!d->FullBorder)
    B.ActiveObject = -1;
  if (d->FullBorder && B.ActiveObject >= 0 && B.ActiveObject < static_cast<int>(B.BSF->ObjectList.size()))
    return dynamic_cast<TbsSkinCaptionObject*>(B.BSF->ObjectList[static_cast<std::size_t>(B.ActiveObject)].get())
               ? bsflCaption
               : bsflObject;
  if (!CanSize()) return bsflhNone;
  const int S = d->HitTestSize;
  switch (BorderType) {
    case bsflLeft:
      return P.X >= L - B.LeftSize ? bsflhLeft : bsflhNone;
    case bsflRight:
      return P.X > L + W + B.RightSize ? bsflhNone : bsflhRight;
    case bsflTop: {
      const TRect TL{L - B.LeftSize, T - B.TopSize, L - B.LeftSize + B.HitTopLeftX, T - B.TopSize + B.HitTopLeftY};
      const TRect TR{L + W + B.RightSize - B.HitTopRightX, T - B.TopSize, L + W + B.RightSize,
                     T - B.TopSize + B.HitTopRightY};
      const TRect top{TL.Right, TL.Top, TR.Left, TL.Top + S};
      const TRect left{TL.Left, TL.Bottom, TL.Left + S, wr.Bottom};
      const TRect right{TR.Left, TR.Bottom, TR.Right, wr.Bottom};
      if (In(TL, P) && !In(C, P)) return bsflhTopLeft;
      if (In(top, P)) return bsflhTop;
      if (In(TR, P) && !In(C, P)) return bsflhTopRight;
      if (In(left, P) && !In(C, P)) return bsflhLeft;
      if (In(right, P) && !In(C, P)) return bsflhRight;
      return bsflhNone;
    }
    case bsflBottom: {
      const int bottom = T + H + B.BottomSize;
      const TRect BL{L - B.LeftSize, bottom - B.HitBottomLeftY, L - B.LeftSize + B.HitBottomLeftX, bottom};
      const TRect BR{L + W + B.RightSize - B.HitBottomRightX, bottom - B.HitBottomRightY, L + W + B.RightSize, bottom};
      if (In(BL, P)) return bsflhBottomLeft;
      if (In({BL.Right, BL.Top, BR.Left, bottom}, P)) return bsflhBottom;
      if (In(BR, P)) return bsflhBottomRight;
      if (In({BL.Left, wr.Top, L, BL.Top}, P)) return bsflhLeft;
      if (In({L + W, wr.Top, L + W + B.RightSize, BR.Top}, P)) return bsflhRight;
      return bsflhNone;
    }
  }
  return bsflhNone;
}

// ---- Mouse ----------------------------------------------------------------------------------------

void TbsFormLayerWindow::MouseDown(TMouseButton Button, int X, int Y) {
  TbsFormLayerBorder& B = *FLayerBorder;
  TbsSkinForm* s = B.BSF;
  const TbsDataSkinLayerFrame* d = B.Data();
  if (!d) return;
  if (s->SkinMenu() && s->SkinMenu()->Visible()) s->SkinMenu()->Hide();
  if (FForm && FForm->ActiveControl()) FForm->ActiveControl()->Perform(CM_CANCELMODE);
  const TRect wr = BoundsRect();
  const TbsFormLayerBorderHit hit = GetHitMode(X, Y, {wr.Left + X, wr.Top + Y});
  if (!d->HitTestEnable) return;
  if (!CanSize() && hit != bsflCaption && hit != bsflObject) return;
  FHitMode = hit;
  FInProcessMessages = false;
  FDown = hit != bsflObject && hit != bsflhNone && s->WindowState() != wsMaximized && Button == mbLeft;
  MousePos1 = MousePos2 = CursorPos();
  if (d->FullBorder && B.ActiveObject >= 0 && B.ActiveObject < static_cast<int>(s->ObjectList.size())) {
    if (Button != mbRight) B.MouseCaptureObject = B.ActiveObject;
    TbsActiveSkinObject* o = s->ObjectList[static_cast<std::size_t>(B.ActiveObject)].get();
    o->MouseDown(X, Y, Button);
    if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o); c && c->ActiveQuickButton >= 0) FDown = false;
    if (s->FLayerManager->IsVisible && FForm->FormStyle() == fsStayOnTop) s->FLayerManager->Update();
  }
}

void TbsFormLayerWindow::MouseUp(TMouseButton Button, int X, int Y) {
  TbsFormLayerBorder& B = *FLayerBorder;
  TbsSkinForm* s = B.BSF;
  const TbsDataSkinLayerFrame* d = B.Data();
  s->FBorderLayerChangeSize = false;
  FDown = FInProcessMessages = false;
  MousePos1 = MousePos2 = {0, 0};
  if (!d) return;
  const int n = static_cast<int>(s->ObjectList.size());
  if (d->FullBorder) {
    if (B.MouseCaptureObject >= 0 && B.MouseCaptureObject < n && B.MouseCaptureObject != B.ActiveObject)
      s->ObjectList[static_cast<std::size_t>(B.MouseCaptureObject)]->MouseUp(X, Y, Button);
    B.MouseCaptureObject = -1;
  }
  if (d->HitTestEnable && (CanSize() || FHitMode == bsflCaption || FHitMode == bsflObject) && d->FullBorder &&
      B.ActiveObject >= 0 && B.ActiveObject < n)
    s->ObjectList[static_cast<std::size_t>(B.ActiveObject)]->MouseUp(X, Y, Button);
}

void TbsFormLayerWindow::MouseMove(int X, int Y) {
  TbsFormLayerBorder& B = *FLayerBorder;
  TbsSkinForm* s = B.BSF;
  const TbsDataSkinLayerFrame* d = B.Data();
  if (FInProcessMessages) {
    FInProcessMessages = false;
    MousePos1 = MousePos2;
    return;
  }
  if (!d || !d->HitTestEnable || !FForm) return;
  MousePos2 = CursorPos();
  const int dx = MousePos2.X - MousePos1.X, dy = MousePos2.Y - MousePos1.Y;
  if (!FDown) {
    s->FBorderLayerChangeSize = false;
    const TRect wr = BoundsRect();
    FHitMode = GetHitMode(X, Y, {wr.Left + X, wr.Top + Y});
    FCursor = LoadCursor(nullptr, CursorOf(FHitMode));
    SetCursor(FCursor);
    if (d->FullBorder && B.ActiveObject >= 0 && B.ActiveObject < static_cast<int>(s->ObjectList.size()))
      s->ObjectList[static_cast<std::size_t>(B.ActiveObject)]->MouseMove(X, Y);
  } else if (FHitMode == bsflCaption) {
    MoveStep(dx, dy);
  } else {
    s->FBorderLayerChangeSize = true;
    SizeStep(dx, dy);
  }
  MousePos1 = MousePos2;
}

void TbsFormLayerWindow::ApplyBounds(int L, int T, int W, int H, bool AMoveBorderFirst, bool AHeightChanged) {
  TbsFormLayerBorder& B = *FLayerBorder;
  RedrawWindow(FForm->Handle(), nullptr, HRGN{}, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (AMoveBorderFirst) B.MoveWithForm2(L, T);
  FForm->SetBounds(L, T, W, H);
  if (!AHeightChanged) B.MoveWithForm();
  MousePos1 = MousePos2;
  // Moves that the queue processing produces belong to this step.
  FInProcessMessages = true;
  Application->ProcessMessages();
  FInProcessMessages = false;
}

void TbsFormLayerWindow::SizeStep(int dx, int dy) {
  TbsFormLayerBorder& B = *FLayerBorder;
  TbsSkinForm* s = B.BSF;
  const int S = B.Data()->HitTestSize;
  const int L = FForm->Left(), T = FForm->Top(), W = FForm->Width(), H = FForm->Height();
  const TPoint P = MousePos2;
  const int minW = s->GetMinWidth(), maxW = s->GetMaxWidth(), minH = s->GetMinHeight(), maxH = s->GetMaxHeight();
  const bool left = FHitMode == bsflhLeft || FHitMode == bsflhTopLeft || FHitMode == bsflhBottomLeft;
  const bool right = FHitMode == bsflhRight || FHitMode == bsflhTopRight || FHitMode == bsflhBottomRight;
  const bool top = FHitMode == bsflhTop || FHitMode == bsflhTopLeft || FHitMode == bsflhTopRight;
  const bool bottom = FHitMode == bsflhBottom || FHitMode == bsflhBottomLeft || FHitMode == bsflhBottomRight;
  // Each axis: a movement outwards counts only once the cursor is within S of the outer edge.
  if (left && dx < 0 && P.X > L - B.LeftSize + S) dx = 0;
  if (right && dx > 0 && P.X < L + W + B.RightSize - S) dx = 0;
  if (top && dy < 0 && P.Y > T - B.TopSize + S) dy = 0;
  if (bottom && dy > 0 && P.Y < T + H + B.BottomSize - S) dy = 0;
  if (!left && !right) dx = 0;
  if (!top && !bottom) dy = 0;
  if (dx == 0 && dy == 0) return;
  int nw = W, nh = H, nl = L, nt = T;
  if (left) {
    nw = std::clamp(W - dx, minW, maxW);
    // A clamped width would move the right edge: keep it where it was.
    if (nw != W - dx) return;
    nl = L + dx;
  } else if (right) {
    nw = std::clamp(W + dx, minW, maxW);
  }
  if (top) {
    nh = std::clamp(H - dy, minH, maxH);
    if (nh != H - dy) return;
    nt = T + dy;
  } else if (bottom) {
    nh = std::clamp(H + dy, minH, maxH);
  }
  if (nw == W && nh == H) return;
  ApplyBounds(nl, nt, nw, nh, top && dy > 0, nh != H || !top);
}

void TbsFormLayerWindow::MoveStep(int dx, int dy) {
  TbsFormLayerBorder& B = *FLayerBorder;
  TbsSkinForm* s = B.BSF;
  const int L = FForm->Left(), T = FForm->Top(), W = FForm->Width(), H = FForm->Height();
  int nl = L + dx, nt = T + dy;
  bool move = true;
  if (s->Magnetic && (dx != 0 || dy != 0)) {
    const int ul = nl, ut = nt;
    s->ApplyMagnetic(nl, nt, W, s->IsLayerFrameCollapsed() ? B.Data()->RollUpFormHeight : H);
    MousePos1 = MousePos2;
    if (nl != ul || nt != ut)
      move = (dx > 0 && nl > ul) || (dx < 0 && nl < ul) || (dy > 0 && nt > ut) || (dy < 0 && nt < ut) ||
             (nl == ul && dx != 0) || (nt == ut && dy != 0);
  }
  if (!move || (nl == L && nt == T)) return;
  if (dy > 0) B.MoveWithForm2(nl, nt);
  FForm->SetBounds(nl, nt, W, H);
  B.MoveWithForm();
  FInProcessMessages = true;
  Application->ProcessMessages();
  FInProcessMessages = false;
}

void TbsFormLayerWindow::DblClick(int X, int Y) {
  TbsFormLayerBorder& B = *FLayerBorder;
  TbsSkinForm* s = B.BSF;
  const TbsDataSkinLayerFrame* d = B.Data();
  if (!d || !d->FullBorder) return;
  const TRect wr = BoundsRect();
  TbsFormLayerBorderHit hit = GetHitMode(X, Y, {wr.Left + X, wr.Top + Y});
  const int n = static_cast<int>(s->ObjectList.size());
  TbsActiveSkinObject* o = B.ActiveObject >= 0 && B.ActiveObject < n ? s->ObjectList[static_cast<std::size_t>(B.ActiveObject)].get() : nullptr;
  if (auto* c = dynamic_cast<TbsSkinCaptionObject*>(o); hit == bsflCaption && c && c->ActiveQuickButton >= 0)
    hit = bsflObject;
  MousePos1 = MousePos2;
  if (hit == bsflObject) {
    if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o); b && b->Command == cmSysMenu) b->DoClose();
  } else if (hit == bsflCaption) {
    if (s->IsSizeable() && s->WindowState() == wsMinimized) {
      s->SetWindowState(wsNormal);
    } else if (s->IsSizeable() && s->WindowState() != wsMaximized && !s->RollUpState() &&
               s->BorderIcons().Contains(biMaximize)) {
      s->SetWindowState(wsMaximized);
      FDown = false;
    } else if (s->IsSizeable() && s->WindowState() == wsMaximized && !s->MaxRollUpState) {
      s->SetWindowState(wsNormal);
      FDown = false;
    } else {
      s->SetRollUpState(!s->RollUpState());
    }
  }
  B.MouseCaptureObject = -1;
}

void TbsFormLayerWindow::MouseEnter() {
  const TbsDataSkinLayerFrame* d = FLayerBorder->Data();
  if (d && d->FullBorder) FLayerBorder->MouseTimer->SetEnabled(true);
}

void TbsFormLayerWindow::MouseLeave() {
  const TbsDataSkinLayerFrame* d = FLayerBorder->Data();
  if (!d || !d->FullBorder) return;
  FLayerBorder->MouseTimer->SetEnabled(false);
  FLayerBorder->UpdateActiveObject(-1, -1);
}

}  // namespace skin
