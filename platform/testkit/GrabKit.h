#pragma once
// Helpers of the grab tests (tests only): colours as grabbed pixels, a bare form to place controls on, drawing a form's child windows into one
// picture, comparing it with what the form shows, pasting a window's picture through its region,
// and writing a picture as a PNG, scaled up by $TOLVANE_GRAB_ZOOM where wanted. The pictures stay the caller's. Link pl_controls, pl_gfx
// and pl_testkit_win. Threads: UI (test main) thread only.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/Testkit.h"

namespace pl::testkit {

// Called after a window and its children are drawn, with the window and where it was drawn: for
// native parts without a control (a list view's header).
using GrabExtra = std::function<void(TWinControl* W, TCanvas* C, int X, int Y)>;

// The colour C as GrabPixel gives a pixel of it: 0xRRGGBB.
inline std::int64_t PixelRgb(TColor C) {
  const auto v = static_cast<std::int64_t>(ColorToRGB(C));
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// A shown form without a frame at (L, T, W, H), in AColor when one is given, with the messages
// its showing made handled; the application owns it.
inline TForm* ShowBareForm(int L, int T, int W, int H, std::optional<TColor> AColor = std::nullopt) {
  TForm* form = nullptr;
  Application->CreateForm(&form);
  form->SetBorderStyle(bsNone);
  form->SetBounds(L, T, W, H);
  if (AColor) form->SetColor(*AColor);
  form->Show();
  ProcessMessages();
  return form;
}

// Draws W's picture at (X, Y) and, over it, each visible child window's at its place, at any depth.
inline void DrawWindowTree(TWinControl* W, TCanvas* C, int X, int Y, const GrabExtra& Extra = {}) {
  if (!W->HandleAllocated() || !W->Visible()) return;
  if (auto part = Grab(W->Handle())) C->Draw(X, Y, part.get());
  for (int i = 0; i < W->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(W->Controls(i)))
      DrawWindowTree(child, C, X + child->Left(), Y + child->Top(), Extra);
  if (Extra) Extra(W, C, X, Y);
}

// Draws the pictures of Parent's visible child windows (popups left out) at any depth, Parent's
// client origin at (X, Y); Extra follows each child's own children.
inline void DrawChildWindows(TCanvas* C, TWinControl* Parent, int X, int Y, const GrabExtra& Extra = {}) {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(Parent->Controls(i));
    if (!w || !w->HandleAllocated() || !w->Visible()) continue;
    if (GetWindowLong(w->Handle(), GWL_STYLE) & WS_POPUP) continue;
    if (auto part = Grab(w->Handle())) C->Draw(X + w->Left(), Y + w->Top(), part.get());
    DrawChildWindows(C, w, X + w->Left(), Y + w->Top(), Extra);
    if (Extra) Extra(w, C, X + w->Left(), Y + w->Top());
  }
}

// W's picture with every visible descendant window's drawn over it at its place, the bottom of
// the z-order first so that what lies on top is drawn last, each clipped to its parent's client
// area as the screen shows it; null when W has no picture.
inline std::unique_ptr<TBitmap> GrabWithDescendants(HWND W) {
  std::unique_ptr<TBitmap> shot = Grab(W);
  if (!shot) return shot;
  RECT wr{};
  GetWindowRect(W, &wr);
  const auto clientArea = [&](HWND H, const TRect& Within) {
    RECT c{};
    GetClientRect(H, &c);
    POINT o{0, 0};
    ClientToScreen(H, &o);
    const TRect r{o.X - wr.Left, o.Y - wr.Top, o.X - wr.Left + c.Right, o.Y - wr.Top + c.Bottom};
    return TRect{std::max(r.Left, Within.Left), std::max(r.Top, Within.Top), std::min(r.Right, Within.Right),
                 std::min(r.Bottom, Within.Bottom)};
  };
  std::function<void(HWND, const TRect&)> compose = [&](HWND parentWnd, const TRect& Clip) {
    HWND top = GetWindow(parentWnd, GW_CHILD);
    if (!top) return;
    for (HWND child = GetWindow(top, GW_HWNDLAST); child; child = GetWindow(child, GW_HWNDPREV)) {
      if (!IsWindowVisible(child)) continue;
      RECT r{};
      GetWindowRect(child, &r);
      const TRect at{r.Left - wr.Left, r.Top - wr.Top, r.Right - wr.Left, r.Bottom - wr.Top};
      const TRect shown{std::max(at.Left, Clip.Left), std::max(at.Top, Clip.Top), std::min(at.Right, Clip.Right),
                        std::min(at.Bottom, Clip.Bottom)};
      if (shown.Width() <= 0 || shown.Height() <= 0) continue;
      if (std::unique_ptr<TBitmap> part = Grab(child))
        shot->Canvas()->CopyRect(shown, part->Canvas(),
                                 {shown.Left - at.Left, shown.Top - at.Top, shown.Right - at.Left, shown.Bottom - at.Top});
      compose(child, clientArea(child, shown));
    }
  };
  compose(W, clientArea(W, {0, 0, shot->Width(), shot->Height()}));
  return shot;
}

// Copies Picture, the picture of Window, into Shot at (X, Y), leaving out what the window's region
// cuts away.
inline void PasteThroughRegion(TBitmap& Shot, TBitmap& Picture, HWND Window, int X, int Y) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  const bool hasRgn = GetWindowRgn(Window, rgn) != 0;
  for (int y = 0; y < Picture.Height(); ++y)
    for (int x = 0; x < Picture.Width(); ++x)
      if (!hasRgn || PtInRegion(rgn, x, y)) Shot.Canvas()->SetPixels(X + x, Y + y, Picture.Canvas()->Pixels(x, y));
  DeleteObject(rgn);
}

// The pixels of Box's top Rows rows (its window rect) that Form shows otherwise than Box and its
// visible child windows paint them: a hidden window shown over them, or a part nothing paints.
// -1 when Form has no shown widgets.
inline int ShownOtherwise(TCustomForm* Form, TWinControl* Box, int Rows) {
  ProcessMessages();
  std::unique_ptr<TBitmap> shown = GrabShown(Form->Handle());
  if (!shown) return -1;
  RECT frame{}, box{};
  GetWindowRect(Form->Handle(), &frame);
  GetWindowRect(Box->Handle(), &box);
  TBitmap painted;
  painted.SetPixelFormat(pf32bit);
  painted.SetSize(box.Width(), box.Height());
  DrawWindowTree(Box, painted.Canvas(), 0, 0);
  int differ = 0;
  for (int y = 0; y < std::min(Rows, box.Height()); ++y)
    for (int x = 0; x < box.Width(); ++x)
      differ += shown->Canvas()->Pixels(box.Left - frame.Left + x, box.Top - frame.Top + y) != painted.Canvas()->Pixels(x, y);
  return differ;
}

// The whole factor in $TOLVANE_GRAB_ZOOM; 1 when it is not set.
inline int GrabZoom() {
  const char* zoom = std::getenv("TOLVANE_GRAB_ZOOM");
  return zoom ? std::atoi(zoom) : 1;
}

// Writes Shot to Path as a PNG, scaled up Zoom times first when Zoom is more than 1.
inline void SaveGrabPng(TBitmap& Shot, const char* Path, int Zoom = 1) {
  TBitmap* picture = &Shot;
  std::unique_ptr<TBitmap> big;
  if (Zoom > 1) {
    big = std::make_unique<TBitmap>();
    big->SetSize(Shot.Width() * Zoom, Shot.Height() * Zoom);
    big->Canvas()->StretchDraw({0, 0, big->Width(), big->Height()}, &Shot);
    picture = big.get();
  }
  TPngImage png;
  png.Assign(picture);
  png.SaveToFile(Path);
}

}  // namespace pl::testkit
