// The MDI commands of the form-skinning component: the MDI work area, tile in both modes,
// cascade, minimize, maximize, restore and close all, the children's re-fit and the positions of
// children minimized by their components.

#include <algorithm>
#include <cmath>

#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

std::vector<TComponentRef<TCustomForm>> Children(TCustomForm* F) {
  std::vector<TComponentRef<TCustomForm>> list;
  for (int i = 0; i < F->MDIChildCount(); ++i) list.emplace_back(F->MDIChildren(i));
  return list;
}

}  // namespace

// Children placed one after another report each move; the scroll bars follow once at the end.
struct TbsMDIBatch {
  explicit TbsMDIBatch(TbsSkinForm* F) : Form(F) { ++Form->FMDIBatch; }
  ~TbsMDIBatch() {
    if (Form && --Form->FMDIBatch == 0) Form->UpdateMDIScrollBars(true);
  }
  TComponentRef<TbsSkinForm> Form;
};

void TbsSkinForm::GetMDIWorkArea(TRect& R) {
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  if (!main) return;
  int l = 0, t = 0, r = main->ClientWidth(), b = main->ClientHeight();
  for (int i = 0; i < main->ControlCount(); ++i) {
    TControl* c = main->Controls(i);
    if (!c->Visible()) continue;
    switch (c->Align()) {
      case alLeft: l = std::max(l, c->Left() + c->Width()); break;
      case alTop: t = std::max(t, c->Top() + c->Height()); break;
      case alRight: r = std::min(r, c->Left()); break;
      case alBottom: b = std::min(b, c->Top()); break;
      default: break;
    }
  }
  R = TRect(l, t, r, b);
}

TCustomForm* TbsSkinForm::GetMaximizedMDIChild() {
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  if (!main || main->FormStyle() != fsMDIForm) return nullptr;
  if (TCustomForm* a = main->ActiveMDIChild())
    if (TbsSkinForm* sf = FindSkinForm(a); sf && sf->WindowState() == wsMaximized) return a;
  TbsSkinForm* sf = FindMaximizedChildSkinForm(main);
  return sf ? sf->Form() : nullptr;
}

void TbsSkinForm::Tile() {
  if (TileMode == tbHorizontal)
    TileHorizontal();
  else
    TileVertical();
}

void TbsSkinForm::TileHorizontal() {
  if (!IsMDIForm() || FForm->MDIChildCount() == 0) return;
  TbsMDIBatch batch(this);
  RestoreAll();
  const auto kids = Children(FForm);
  const int n = static_cast<int>(kids.size());
  TRect area;
  GetMDIWorkArea(area);
  const int W = area.Width(), H = area.Height();
  const int k = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  int r = n / k + (n > (n / k) * k ? 1 : 0);
  const int w = W / k;
  int h = H / r;
  int c = k, right = W, bottom = H;
  for (int i = n; i >= 1; --i) {
    const int left = std::max(0, right - w), top = std::max(0, bottom - h);
    if (TCustomForm* f = kids[static_cast<std::size_t>(i - 1)]) f->SetBounds(left, top, w, h);
    bottom -= h;
    if (bottom - h < 0) {
      bottom = H;
      right -= w;
      c = std::max(1, c - 1);
      r = (i - 1) / c + (i - 1 > ((i - 1) / c) * c ? 1 : 0);
      r = std::max(1, r);
      h = H / r;
    }
  }
}

void TbsSkinForm::TileVertical() {
  if (!IsMDIForm() || FForm->MDIChildCount() == 0) return;
  TbsMDIBatch batch(this);
  RestoreAll();
  const auto kids = Children(FForm);
  const int n = static_cast<int>(kids.size());
  TRect area;
  GetMDIWorkArea(area);
  const int W = area.Width(), H = area.Height();
  const int k = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  int c = std::max(1, n / k);
  const int w = W / c;
  int h = H / k;
  int x = 0, y = 0;
  for (int i = 1; i <= n; ++i) {
    if (TCustomForm* f = kids[static_cast<std::size_t>(i - 1)]) f->SetBounds(x, y, w, h);
    y += h;
    if (y + h > H) {
      y = 0;
      x += w;
      c = std::max(1, c - 1);
      const int rows = std::max(1, (n - i) / c);
      h = H / rows;
    }
  }
}

void TbsSkinForm::Cascade() {
  if (!IsMDIForm() || FForm->MDIChildCount() == 0) return;
  TbsMDIBatch batch(this);
  RestoreAll();
  const auto kids = Children(FForm);
  const int n = static_cast<int>(kids.size());
  TRect area;
  GetMDIWorkArea(area);
  const int W = area.Width(), H = area.Height();
  // A skin whose client starts at the top edge gives no step: the default caption step stands in.
  int s = FSkinSupport ? NewClRect.Top : 0;
  if (s <= 0) s = GetDefCaptionHeight() + 3;
  const int d = (W - static_cast<int>(std::nearbyint(W * 0.8))) / s;
  int cw = d > n ? W - s * (n - 1) : W - s * d;
  int ch = d > n ? H - s * (n - 1) : H - s * d;
  cw = std::max(cw, GetMinWidth());
  ch = std::max(ch, GetMinHeight());
  int offset = 0;
  for (int i = n - 1; i >= 0; --i) {
    TCustomForm* f = kids[static_cast<std::size_t>(i)];
    if (!f) continue;
    const bool keep = f->BorderStyle() == bsSingle;
    const int fw = keep ? f->Width() : cw, fh = keep ? f->Height() : ch;
    if (offset + fw > W || offset + fh > H) offset = 0;
    f->SetBounds(offset, offset, fw, fh);
    offset += s;
  }
}

void TbsSkinForm::MinimizeAll() {
  if (!IsMDIForm()) return;
  TbsMDIBatch batch(this);
  for (auto& c : Children(FForm))
    if (TbsSkinForm* sf = FindSkinForm(c)) sf->SetWindowState(wsMinimized);
}

void TbsSkinForm::MaximizeAll() {
  if (!IsMDIForm() || FInMaximizeAll) return;
  TbsMDIBatch batch(this);
  FInMaximizeAll = true;
  for (auto& c : Children(FForm))
    if (TbsSkinForm* sf = FindSkinForm(c); sf && sf->BorderIcons().Contains(biMaximize))
      sf->SetWindowState(wsMaximized);
  FInMaximizeAll = false;
}

void TbsSkinForm::CloseAll() {
  if (!IsMDIForm()) return;
  const auto kids = Children(FForm);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (TCustomForm* c = *it) c->Close();
}

void TbsSkinForm::RestoreAll() { RestoreAllExcept(HWND()); }

void TbsSkinForm::RestoreAllExcept(HWND AFormHandle) {
  if (!IsMDIForm() || FInRestoreAll) return;
  TbsMDIBatch batch(this);
  FInRestoreAll = true;
  for (auto& c : Children(FForm)) {
    if (!c || (AFormHandle && c->HandleAllocated() && c->Handle() == AFormHandle)) continue;
    TbsSkinForm* sf = FindSkinForm(c);
    if (!sf) continue;
    if (sf->WindowState() != wsNormal) sf->SetWindowState(wsNormal);
    if (sf->RollUpState() && sf->WindowState() == wsNormal) sf->SetRollUpState(false);
  }
  FInRestoreAll = false;
  // Called directly (the restore-all command, tile, cascade): the caption no longer names a child.
  if (FMDIChildMaximized && !GetMaximizedMDIChild()) {
    FMDIChildMaximized = false;
    MDIRestoredSteps();
  }
}

void TbsSkinForm::ResizeMDIChildren() {
  if (!IsMDIForm()) return;
  for (auto& c : Children(FForm))
    if (c && c->HandleAllocated()) SendMessage(c->Handle(), WM_BSMDICHILDRESIZE, 0, 0);
  if (!FShowMDIScrollBars) ArrangeMinimizedChildren();
}

void TbsSkinForm::ArrangeMinimizedChildren() {
  if (!IsMDIForm()) return;
  TbsMDIBatch batch(this);
  for (auto& c : Children(FForm)) {
    TbsSkinForm* sf = FindSkinForm(c);
    if (!sf || sf->WindowState() != wsMinimized || sf->MinimizeDefault) continue;
    const TPoint p = sf->GetMDIMinimizedPos();
    c->SetBounds(p.X, p.Y, c->Width(), c->Height());
  }
}

// The free cell for a child minimized by its component, in the main form's MDI work area: rows of
// caption-sized cells from the bottom left upwards; the bottom-left cell when every cell is taken.
TPoint TbsSkinForm::GetMDIMinimizedPos() {
  TCustomForm* main = Application ? Application->MainForm() : nullptr;
  TRect area;
  GetMDIWorkArea(area);
  const int W = area.Width(), H = area.Height();
  const int cw = GetMinWidth(), ch = GetMinHeight();
  auto taken = [&](int X, int Y) {
    if (!main) return false;
    for (int i = 0; i < main->MDIChildCount(); ++i) {
      TCustomForm* f = main->MDIChildren(i);
      if (f == FForm || !f->Visible()) continue;
      TbsSkinForm* sf = FindSkinForm(f);
      if (sf && sf->WindowState() == wsMinimized && f->Left() == X && f->Top() == Y) return true;
    }
    return false;
  };
  const TPoint first{0, H - ch};
  int x = first.X, y = first.Y;
  while (taken(x, y)) {
    x += cw;
    if (x + cw > W) {
      x = 0;
      y -= ch;
      if (y < 0) return first;
    }
  }
  return {x, y};
}

}  // namespace skin
