#include "skin/controls/bsSkinGeometry.h"

#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"

namespace skin {

using namespace pl;

int TbsSkinGeometry::GetResizeMode() const {
  if (IsNullRect(SkinRect)) return bsrmNoSkinRect;
  if (RBPt.X != 0 && RBPt.Y != 0) return bsrmBoth;
  if (RTPt.X != 0 || RTPt.Y != 0) return bsrmHorz;
  if (LBPt.X != 0 || LBPt.Y != 0) return bsrmVert;
  return bsrmFixed;
}

void TbsSkinGeometry::CopyGeometry(const TbsDataSkinCustomControl& E, const TbsSkinData& SD) {
  LTPt = E.LTPoint;
  RTPt = E.RTPoint;
  LBPt = E.LBPoint;
  RBPt = E.RBPoint;
  SkinRect = E.SkinRect;
  ClRect = E.ClRect;
  StretchEffect = E.StretchEffect;
  StretchType = E.StretchType;
  LeftStretch = E.LeftStretch;
  TopStretch = E.TopStretch;
  RightStretch = E.RightStretch;
  BottomStretch = E.BottomStretch;
  Picture = SD.ActivePicture(E.PictureIndex);
  ResizeMode = GetResizeMode();
}

void TbsSkinGeometry::CalcGeometry(int& W, int& H) {
  const int sw = GetRectWidth(SkinRect), sh = GetRectHeight(SkinRect);
  switch (ResizeMode) {
    case bsrmFixed:
      W = sw;
      H = sh;
      NewClRect = ClRect;
      return;
    case bsrmBoth: {
      const int dW = W - sw, dH = H - sh;
      NewLTPoint = LTPt;
      NewRTPoint = {RTPt.X + dW, RTPt.Y};
      NewLBPoint = {LBPt.X, LBPt.Y + dH};
      NewRBPoint = {RBPt.X + dW, RBPt.Y + dH};
      NewClRect = StretchedClRect(W, H);
      return;
    }
    case bsrmHorz: {
      H = sh;
      const int dW = W - sw;
      NewLTPoint = LTPt;
      NewRTPoint = {RTPt.X + dW, RTPt.Y};
      NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom};
      return;
    }
    case bsrmVert: {
      W = sw;
      const int dH = H - sh;
      NewLTPoint = LTPt;
      NewLBPoint = {LBPt.X, LBPt.Y + dH};
      NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right, ClRect.Bottom + dH};
      return;
    }
    default:
      return;
  }
}

void TbsSkinGeometry::DrawSkinPicture(TBitmap* B, TBitmap* APicture, const TRect& R, int W, int H,
                                      bool DrawClient) const {
  if (!B || !APicture || APicture->Empty() || IsNullRect(R)) return;
  const int sw = GetRectWidth(SkinRect), sh = GetRectHeight(SkinRect);
  switch (ResizeMode) {
    case bsrmFixed:
      B->SetSize(GetRectWidth(R), GetRectHeight(R));
      B->Canvas()->CopyRect({0, 0, GetRectWidth(R), GetRectHeight(R)}, APicture->Canvas(), R);
      return;
    case bsrmBoth:
      CreateSkinImage(LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint,
                      NewClRect, B, APicture, R, W, H, DrawClient, LeftStretch, TopStretch, RightStretch,
                      BottomStretch, StretchEffect, StretchType);
      return;
    case bsrmHorz:
      CreateHSkinImage(LTPt.X, sw - RTPt.X, B, APicture, R, W, H, StretchEffect);
      return;
    case bsrmVert:
      CreateVSkinImage(LTPt.Y, sh - LBPt.Y, B, APicture, R, W, H, StretchEffect);
      return;
    default:
      return;
  }
}

TRect TbsSkinGeometry::ResizeSkinRect(const TRect& R, int W, int H) const {
  const int sw = GetRectWidth(SkinRect), sh = GetRectHeight(SkinRect);
  const int dW = W - sw, dH = H - sh;
  TRect Result = R;
  auto move = [&](int dx, int dy) {
    Result.Left += dx;
    Result.Right += dx;
    Result.Top += dy;
    Result.Bottom += dy;
  };
  switch (ResizeMode) {
    case bsrmBoth: {
      const TRect lt{0, 0, LTPt.X, LTPt.Y}, rt{RTPt.X, 0, sw, RTPt.Y}, lb{0, LBPt.Y, LBPt.X, sh},
          rb{RBPt.X, RBPt.Y, sw, sh};
      if (IsRectInside(R, lt)) return Result;
      if (IsRectInside(R, rt)) {
        move(dW, 0);
        return Result;
      }
      if (IsRectInside(R, lb)) {
        move(0, dH);
        return Result;
      }
      if (IsRectInside(R, rb)) {
        move(dW, dH);
        return Result;
      }
      const TPoint a{R.Left, R.Top}, b{R.Right, R.Bottom};
      if (PtInRectInclusive(lt, a) && PtInRectInclusive(rb, b)) {
        Result.Right += dW;
        Result.Bottom += dH;
      } else if (PtInRectInclusive(lt, a) && PtInRectInclusive(rt, b)) {
        Result.Right += dW;
      } else if (PtInRectInclusive(lb, a) && PtInRectInclusive(rb, b)) {
        Result.Right += dW;
        Result.Top += dH;
        Result.Bottom += dH;
      } else if (PtInRectInclusive(lt, a) && PtInRectInclusive(lb, b)) {
        Result.Bottom += dH;
      } else if (PtInRectInclusive(rt, a) && PtInRectInclusive(rb, b)) {
        Result.Left += dW;
        Result.Right += dW;
        Result.Bottom += dH;
      }
      return Result;
    }
    case bsrmHorz:
      if (R.Left <= LTPt.X && R.Right >= RTPt.X)
        Result.Right += dW;
      else if (R.Left >= RTPt.X && RTPt.X < R.Right)
        move(dW, 0);
      return Result;
    case bsrmVert:
      if (R.Top <= LTPt.Y && R.Bottom >= LBPt.Y)
        Result.Bottom += dH;
      else if (R.Top >= LBPt.Y && LBPt.Y < R.Bottom)
        move(0, dH);
      return Result;
    default:
      return Result;
  }
}

}  // namespace skin
