#include "skin/controls/bsParentBackground.h"

#include "platform/controls/Forms.h"
#include "platform/gfx/Gdi.h"

namespace skin {

using namespace pl;

namespace {

// Reaches the parent's protected face painting through a member pointer of the base.
struct TPaintAccess : TWinControl {
  using TWinControl::PaintWindow;
};

// Sets a control-state flag for a scope (cleared on every path).
class TPaintCopyScope {
 public:
  explicit TPaintCopyScope(TControl* C) : FControl(C) {
    TControlState s = C->ControlState();
    FHad = s.Contains(csPaintCopy);
    s.Include(csPaintCopy);
    C->SetControlState(s);
  }
  ~TPaintCopyScope() {
    if (!FControl || FHad) return;
    TControlState s = FControl->ControlState();
    s.Exclude(csPaintCopy);
    FControl->SetControlState(s);
  }
  TPaintCopyScope(const TPaintCopyScope&) = delete;
  TPaintCopyScope& operator=(const TPaintCopyScope&) = delete;

 private:
  TComponentRef<TControl> FControl;
  bool FHad = false;
};

class TDCStateScope {
 public:
  explicit TDCStateScope(HDC D) : FDC(D), FSaved(SaveDC(D)) {}
  ~TDCStateScope() {
    if (FSaved) RestoreDC(FDC, FSaved);
  }
  TDCStateScope(const TDCStateScope&) = delete;
  TDCStateScope& operator=(const TDCStateScope&) = delete;

 private:
  HDC FDC;
  int FSaved;
};

}  // namespace

void DrawParentImageInRect(TControl* AControl, const TRect& R, HDC DC) {
  TWinControl* parent = AControl ? AControl->Parent() : nullptr;
  if (!parent || !DC) return;
  TPaintCopyScope parentCopy(parent);
  const int dx = AControl->Left() + R.Left, dy = AControl->Top() + R.Top;
  const TRect bounds = AControl->BoundsRect();
  {
    TDCStateScope state(DC);
    OffsetViewportOrgEx(DC, -dx, -dy, nullptr);
    IntersectClipRect(DC, 0, 0, parent->ClientWidth(), parent->ClientHeight());
    parent->Perform(WM_ERASEBKGND, DC.Value(), DC.Value());
    if (!dynamic_cast<TCustomForm*>(parent)) {
      void (TWinControl::*paintWindow)(HDC) = &TPaintAccess::PaintWindow;
      (parent->*paintWindow)(DC);
    }
  }
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c == AControl) break;
    if (!dynamic_cast<TGraphicControl*>(c) || !c->Visible()) continue;
    RECT both;
    const RECT cb = c->BoundsRect(), ab = bounds;
    if (!IntersectRect(&both, &cb, &ab)) continue;
    TPaintCopyScope childCopy(c);
    TDCStateScope state(DC);
    OffsetViewportOrgEx(DC, c->Left() - dx, c->Top() - dy, nullptr);
    IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, DC.Value(), 0);
  }
}

void DrawParentImageInRect(TControl* AControl, const TRect& R, TCanvas* ACanvas) {
  if (!ACanvas) return;
  DrawParentImageInRect(AControl, R, ACanvas->Handle());
  ACanvas->Refresh();
}

}  // namespace skin
