#include "skin/core/bsSkinHint.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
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

TSize TbsSkinHintWindow::CalcHintSize() {
  TRect r{0, 0, 0, 0};
  DrawText(Canvas()->Handle(), Caption(), -1, &r, DT_CALCRECT);
  int W = r.Width(), H = r.Height();
  TbsDataSkinHintWindow* hs = HintSection(FSD);
  if (!hs) return {W + 4, H + 4};
  TBitmap* pic = FSD->ActivePicture(hs->WindowPictureIndex);
  const int PW = pic->Width(), PH = pic->Height();
  const TRect& cl = hs->ClRect;
  W += cl.Left + PW - cl.Right + 5;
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

TSize TbsSkinHintWindow::HintSize(const String& AHint) {
  FspHint = FindSkinHint();
  if (!FspHint) return {0, 0};
  FSD = HintSection(FspHint->FSD) ? FspHint->FSD : nullptr;
  PrepareText(AHint);
  return CalcHintSize();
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
  SetWindowPos(Handle(), HWND_TOPMOST, R.Left, R.Top, 0, 0,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  SetVisible(true);
  Repaint();
}

void TbsSkinHintWindow::ActivateHint(TRect Rect, const String& AHint) {
  const TSize s = HintSize(AHint);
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
    tr = {2, 2, W - 2, H - 2};
  }
  SetBkMode(c->Handle(), TRANSPARENT);
  SetTextColor(c->Handle(), ColorToRGB(c->Font()->Color()));
  DrawText(c->Handle(), Caption(), -1, &tr, 0);
  Canvas()->Draw(0, 0, &buffer);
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
  if (Operation == opRemove && AComponent == FSD) FSD = nullptr;
}

void TbsSkinHint::AppShowHint(String& HintStr, bool& CanShow, THintInfo& HintInfo) {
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
    HW->ActivateHint({p.X, p.Y + GetCursorHeightMargin(), p.X, p.Y + GetCursorHeightMargin()},
                     HintText);
  }
}

void TbsSkinHint::ActivateHint2(const String& AHint) {
  FFromRect = false;
  StartTimer(AHint);
}

void TbsSkinHint::ActivateHint3(TRect AFromRect, const String& AHint, bool ATop) {
  FromRect = AFromRect;
  Top = ATop;
  FFromRect = true;
  StartTimer(AHint);
}

void TbsSkinHint::ActivateHint(TPoint P, const String& AHint) {
  HW->ActivateHint({P.X, P.Y, P.X, P.Y}, AHint);
}

void TbsSkinHint::HideHint() {
  HintTimer->SetEnabled(false);
  FTimerShows = false;
  if (HW->Visible()) {
    HW->SetVisible(false);
    SetWindowPos(HW->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  }
}

bool TbsSkinHint::IsVisible() const { return HW->Visible(); }

int TbsSkinHint::GetCursorHeightMargin() const { return GetSystemMetrics(SM_CYCURSOR); }

}  // namespace skin
