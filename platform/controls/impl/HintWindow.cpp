// THintWindow: a non-activating topmost popup with the hint text on the info colour.

#include "platform/controls/Forms.h"
#include "platform/gfx/GdiText.h"

namespace pl {

namespace {
constexpr UINT kHintTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
}

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clInfoBk);
  SetParentFont(false);
  Font()->SetColor(clInfoText);
  SetVisible(false);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  Params.WndParent = HWND();
  Params.WindowClassStyle |= CS_SAVEBITS;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const String& AHint, void* AData) {
  (void)AData;
  HDC dc = GetDC(nullptr);
  RECT r = Rect(0, 0, MaxWidth > 0 ? MaxWidth : 0, 0);
  HGDIOBJ old = SelectObject(dc, Font()->Handle());
  DrawText(dc, std::string_view(AHint), -1, &r, kHintTextFormat | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(HWND(), dc);
  // Text margins inside the 1-pixel border.
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(TRect Rect, const String& AHint) {
  SetCaption(AHint);
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  HWND h = Handle();
  SetWindowPos(h, HWND_TOPMOST, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  InvalidateRect(h, nullptr, TRUE);
  UpdateWindow(h);
}

void THintWindow::ActivateHintData(TRect Rect, const String& AHint, void* AData) {
  (void)AData;
  ActivateHint(Rect, AHint);
}

void THintWindow::ReleaseHandle() {
  if (HandleAllocated()) DestroyHandle();
}

void THintWindow::Paint() {
  TCanvas* c = Canvas();
  RECT r = ClientRect();
  c->Brush()->SetColor(Color());
  c->FillRect(r);
  r.Left += 2;
  r.Top += 1;
  r.Right -= 2;
  c->Brush()->SetStyle(bsClear);
  c->SetFont(Font());
  String text = Caption();
  DrawText(c->Handle(), std::string_view(text), -1, &r, kHintTextFormat);
}

void THintWindow::WndProc(TMessage& Message) {
  if (Message.Msg == WM_MOUSEACTIVATE) {
    Message.Result = MA_NOACTIVATE;
    return;
  }
  if (Message.Msg == WM_NCHITTEST) {
    Message.Result = HTTRANSPARENT;
    return;
  }
  TCustomControl::WndProc(Message);
}

}  // namespace pl
