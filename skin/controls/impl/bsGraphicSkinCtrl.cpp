#include "skin/controls/bsGraphicSkinCtrl.h"

#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsGraphicSkinControl::TbsGraphicSkinControl(TComponent* AOwner) : TGraphicControl(AOwner) {
  controlStyle_.Include(csOpaque);
}

TbsGraphicSkinControl::~TbsGraphicSkinControl() {
  if (FSD) FSD->RemoveFreeNotification(this);
}

void TbsGraphicSkinControl::SetSkinData(TbsSkinData* Value) {
  if (FSD != Value) {
    if (FSD) FSD->RemoveFreeNotification(this);
    FSD = Value;
    if (FSD) FSD->FreeNotification(this);
  }
  if (FSD && !FSD->Empty) ChangeSkinData();
}

void TbsGraphicSkinControl::GetSkinData() {
  FIndex = FSD && !FSD->Empty ? FSD->GetControlIndex(FSkinDataName) : -1;
}

void TbsGraphicSkinControl::ChangeSkinData() {
  GetSkinData();
  Repaint();
}

void TbsGraphicSkinControl::BeforeChangeSkinData() { FIndex = -1; }

void TbsGraphicSkinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSD) FSD = nullptr;
}

void TbsGraphicSkinControl::Paint() {
  if (Width() <= 0 || Height() <= 0) return;
  GetSkinData();
  TBitmap b;
  b.SetSize(Width(), Height());
  if (FIndex == -1)
    DrawDefaultImage(&b);
  else
    DrawSkinImage(&b);
  Canvas()->Draw(0, 0, &b);
}

// ---- TbsGraphicSkinCustomControl -----------------------------------------------------------------

TbsGraphicSkinCustomControl::TbsGraphicSkinCustomControl(TComponent* AOwner)
    : TbsGraphicSkinControl(AOwner), FDefaultFont(NewDefaultSkinFont()) {
  FDefaultFont->OnChange = [this](TObject*) {
    DefaultFontChanged();
    if (FIndex == -1) Repaint();
  };
}

TbsGraphicSkinCustomControl::~TbsGraphicSkinCustomControl() { FDefaultFont->OnChange = nullptr; }

void TbsGraphicSkinCustomControl::SetDefaultFont(TFont* Value) {
  FDefaultFont->Assign(Value);
  DefaultFontChanged();
}

void TbsGraphicSkinCustomControl::SetDefaultWidth(int Value) {
  FDefaultWidth = Value;
  if (FIndex == -1 && Value > 0) SetWidth(Value);
}

void TbsGraphicSkinCustomControl::SetDefaultHeight(int Value) {
  FDefaultHeight = Value;
  if (FIndex == -1 && Value > 0) SetHeight(Value);
}

void TbsGraphicSkinCustomControl::GetSkinData() {
  TbsGraphicSkinControl::GetSkinData();
  if (FIndex == -1) return;
  if (const auto* e = dynamic_cast<const TbsDataSkinCustomControl*>(FSD->CtrlList[FIndex].get())) {
    CopyGeometry(*e, *FSD);
  } else {
    ResizeMode = bsrmFixed;
    Picture = nullptr;
  }
}

void TbsGraphicSkinCustomControl::CalcSizeFromSkin(int& W, int& H) {
  if (FIndex == -1) return;
  CalcGeometry(W, H);
}

void TbsGraphicSkinCustomControl::DrawSkinPicture(TBitmap* B, TBitmap* APicture, const TRect& ARect) {
  TbsSkinGeometry::DrawSkinPicture(B, APicture, ARect, Width(), Height());
}

void TbsGraphicSkinCustomControl::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, B->Width(), B->Height()});
}

void TbsGraphicSkinCustomControl::DrawSkinImage(TBitmap* B) {
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  DrawSkinPicture(B, Picture, SkinRect);
}

void TbsGraphicSkinCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  GetSkinData();
  bool adjusted = false;
  if (FIndex != -1 && (AWidth != Width() || AHeight != Height())) {
    const int w = AWidth, h = AHeight;
    CalcSizeFromSkin(AWidth, AHeight);
    if (ResizeMode == bsrmFixed) NewClRect = ClRect;
    adjusted = w != AWidth || h != AHeight;
  }
  CenterInSkinToolBar(this, ATop, AHeight);
  TbsGraphicSkinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (adjusted) Repaint();
}

void TbsGraphicSkinCustomControl::ChangeSkinData() {
  GetSkinData();
  if (FIndex == -1) {
    if (FDefaultWidth > 0) SetWidth(FDefaultWidth);
    if (FDefaultHeight > 0) SetHeight(FDefaultHeight);
    Repaint();
    return;
  }
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  if (w == Width() && h == Height())
    Repaint();
  else
    SetBounds(Left(), Top(), w, h);
}

}  // namespace skin
