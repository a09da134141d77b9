#pragma once
// The frame of a skin element laid around a client rectangle (the ribbon's page area, the
// application menu's active page): the element's ClRect lands on the rectangle and its four
// border strips are made at the frame's size. TElement is any element with the frame fields
// (SkinRect, ClRect, the corner points and the four stretch flags). UI thread only.

#include "skin/core/bsSkinImage.h"

namespace skin {

struct TbsClientFrame {
  template <class TElement>
  TbsClientFrame(const TElement& E, pl::TBitmap* Picture, const pl::TRect& P)
      : F{P.Left - E.ClRect.Left, P.Top - E.ClRect.Top, P.Right + E.SkinRect.Width() - E.ClRect.Right,
          P.Bottom + E.SkinRect.Height() - E.ClRect.Bottom} {
    const int dw = F.Width() - E.SkinRect.Width(), dh = F.Height() - E.SkinRect.Height();
    CreateSkinBorderImages(E.LTPoint, E.RTPoint, E.LBPoint, E.RBPoint, E.ClRect, E.LTPoint,
                           {E.RTPoint.X + dw, E.RTPoint.Y}, {E.LBPoint.X, E.LBPoint.Y + dh},
                           {E.RBPoint.X + dw, E.RBPoint.Y + dh},
                           {E.ClRect.Left, E.ClRect.Top, E.ClRect.Right + dw, E.ClRect.Bottom + dh}, &LeftB, &TopB,
                           &RightB, &BottomB, Picture, E.SkinRect, F.Width(), F.Height(), E.LeftStretch,
                           E.TopStretch, E.RightStretch, E.BottomStretch);
  }

  // The left, right and bottom strips at their places on C (the top one is the caller's).
  void DrawSides(pl::TCanvas* C) {
    C->Draw(F.Left, F.Top + TopB.Height(), &LeftB);
    C->Draw(F.Right - RightB.Width(), F.Top + TopB.Height(), &RightB);
    C->Draw(F.Left, F.Bottom - BottomB.Height(), &BottomB);
  }

  // The frame's bounds.
  pl::TRect F;
  pl::TBitmap LeftB, TopB, RightB, BottomB;
};

}  // namespace skin
