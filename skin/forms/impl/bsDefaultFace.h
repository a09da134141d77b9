#pragma once
// The face that the default look (no skin picture) gives a small element of a form's frame, menu
// bar or MDI tabs bar in its plain, hot and pressed states. UI thread only (draws on the
// caller's canvas).

#include "platform/gfx/Graphics.h"

namespace skin {

enum class TbsDefaultFace { Plain, Hot, Down };

// R filled in clBtnFace (Plain), or framed in 0xB76B3B and filled inside in 0xF3D4C1 (Hot) or
// 0xE4BCA2 (Down).
inline void DrawDefaultFace(pl::TCanvas* C, const pl::TRect& R, TbsDefaultFace AFace) {
  if (AFace == TbsDefaultFace::Plain) {
    C->Brush()->SetColor(pl::clBtnFace);
    C->FillRect(R);
    return;
  }
  C->Brush()->SetColor(static_cast<pl::TColor>(0x00B76B3B));
  C->FrameRect(R);
  C->Brush()->SetColor(static_cast<pl::TColor>(AFace == TbsDefaultFace::Down ? 0x00E4BCA2 : 0x00F3D4C1));
  C->FillRect({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1});
}

}  // namespace skin
