#include "skin/controls/bsSkinBevel.h"

#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"

namespace skin {

using namespace pl;

TbsSkinBevel::TbsSkinBevel(TComponent* AOwner) : TbsSkinBevelLink(AOwner) { FSkinDataName = "bevel"; }

void TbsSkinBevel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  skinlink::PlaceInParent(this, ALeft, ATop, AWidth, AHeight);
  TbsSkinBevelLink::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TbsSkinBevel::SetSkinData(TbsSkinData* Value) {
  AttachSkinData(Value);
  ChangeSkinData();
}

void TbsSkinBevel::SetDividerMode(bool Value) {
  FDividerMode = Value;
  Repaint();
}

void TbsSkinBevel::ChangeSkinData() {
  GetSkinData();
  if (FIndex == -1) {
    LightColor = clBtnHighlight;
    DarkColor = clBtnShadow;
  } else if (const auto* e = dynamic_cast<const TbsDataSkinBevel*>(FSD->CtrlList[FIndex].get())) {
    LightColor = e->LightColor;
    DarkColor = e->DarkColor;
  }
  Repaint();
}

void TbsSkinBevel::Paint() {
  TCanvas* c = Canvas();
  const TColor c1 = Style() == bsLowered ? DarkColor : LightColor;
  const TColor c2 = Style() == bsLowered ? LightColor : DarkColor;
  const int W = Width(), H = Height();
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  auto line = [c](TColor color, int x1, int y1, int x2, int y2) {
    c->Pen()->SetColor(color);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  // Left and top edges from the left-bottom corner, then right and bottom from the right-top one.
  auto rect = [&](int l, int t, int r, int b, TColor tl, TColor br) {
    c->Pen()->SetColor(tl);
    c->Polyline({{l, b}, {l, t}, {r, t}});
    c->Pen()->SetColor(br);
    c->Polyline({{r, t}, {r, b}, {l, b}});
  };
  if (FDividerMode) {
    switch (Shape()) {
      case bsBox: case bsFrame: case bsLeftLine: case bsRightLine:
        rect(W / 2 - 1, 2, W / 2, H - 2, c1, c2);
        break;
      case bsTopLine: case bsBottomLine:
        rect(2, H / 2 - 1, W - 2, H / 2, c1, c2);
        break;
      case bsSpacer:
        break;
    }
    return;
  }
  switch (Shape()) {
    case bsBox:
      rect(0, 0, W - 1, H - 1, c1, c2);
      break;
    case bsFrame:
      rect(1, 1, W - 1, H - 1, c2, c2);
      rect(0, 0, W - 2, H - 2, c1, c1);
      break;
    case bsTopLine:
      line(c1, 0, 0, W, 0);
      line(c2, 0, 1, W, 1);
      break;
    case bsBottomLine:
      line(c1, 0, H - 2, W, H - 2);
      line(c2, 0, H - 1, W, H - 1);
      break;
    case bsLeftLine:
      line(c1, 0, 0, 0, H);
      line(c2, 1, 0, 1, H);
      break;
    case bsRightLine:
      line(c1, W - 2, 0, W - 2, H);
      line(c2, W - 1, 0, W - 1, H);
      break;
    case bsSpacer:
      break;
  }
}

}  // namespace skin
