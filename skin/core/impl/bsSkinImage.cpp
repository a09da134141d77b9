#include "skin/core/bsSkinImage.h"

#include <algorithm>
#include <cstring>

using namespace pl;

namespace skin {

namespace {

bool Positive(const TRect& R) { return R.Right > R.Left && R.Bottom > R.Top; }

TRect Offset(const TRect& R, int dx, int dy) { return {R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy}; }

// Copies Src of S onto Dest of D, stretching by nearest pixel when the sizes differ. An empty or
// inverted rectangle on either side draws nothing (a blit would mirror it).
void Copy(TCanvas* D, const TRect& Dest, TCanvas* S, const TRect& Src) {
  if (!Positive(Dest) || !Positive(Src)) return;
  D->CopyRect(Dest, S, Src);
}

// Tiles Piece along x from Start to End with its top at Y; tiles are copied 1:1 and the last one is
// cut at End together with its source. A piece of no length draws nothing.
void TileX(TCanvas* D, TCanvas* S, const TRect& Piece, int Start, int End, int Y) {
  const int L = GetRectWidth(Piece);
  if (L <= 0 || GetRectHeight(Piece) <= 0 || End <= Start) return;
  const int n = (End - Start) / L;
  for (int i = 0; i <= n; ++i) {
    const int x = Start + i * L;
    const int len = L - std::max(0, x + L - End);
    Copy(D, {x, Y, x + len, Y + GetRectHeight(Piece)}, S, {Piece.Left, Piece.Top, Piece.Left + len, Piece.Bottom});
  }
}

void TileY(TCanvas* D, TCanvas* S, const TRect& Piece, int Start, int End, int X) {
  const int L = GetRectHeight(Piece);
  if (L <= 0 || GetRectWidth(Piece) <= 0 || End <= Start) return;
  const int n = (End - Start) / L;
  for (int i = 0; i <= n; ++i) {
    const int y = Start + i * L;
    const int len = L - std::max(0, y + L - End);
    Copy(D, {X, y, X + GetRectWidth(Piece), y + len}, S, {Piece.Left, Piece.Top, Piece.Right, Piece.Top + len});
  }
}

// Rows of tiles within columns of tiles over Area, each cut at Area's right and bottom.
void TileXY(TCanvas* D, TCanvas* S, const TRect& Piece, const TRect& Area) {
  const int L = GetRectHeight(Piece);
  if (L <= 0 || GetRectWidth(Piece) <= 0 || !Positive(Area)) return;
  const int n = GetRectHeight(Area) / L;
  for (int i = 0; i <= n; ++i) {
    const int y = Area.Top + i * L;
    const int len = L - std::max(0, y + L - Area.Bottom);
    if (len > 0) TileX(D, S, {Piece.Left, Piece.Top, Piece.Right, Piece.Top + len}, Area.Left, Area.Right, y);
  }
}

// The client piece Piece over Area: stretched by StretchType or tiled.
void DrawClientPiece(TCanvas* D, TCanvas* S, const TRect& Piece, const TRect& Area, bool StretchEffect,
                     TbsStretchType StretchType) {
  if (!StretchEffect) {
    TileXY(D, S, Piece, Area);
    return;
  }
  if (!Positive(Area) || !Positive(Piece)) return;
  const int gw = GetRectWidth(Piece), gh = GetRectHeight(Piece);
  switch (StretchType) {
    case bsstFull: Copy(D, Area, S, Piece); break;
    case bsstHorz:  // stretched to the area's height, repeated across, the last column cut
      for (int x = Area.Left; x < Area.Right; x += gw) {
        const int len = std::min(gw, Area.Right - x);
        Copy(D, {x, Area.Top, x + len, Area.Bottom}, S, {Piece.Left, Piece.Top, Piece.Left + len, Piece.Bottom});
      }
      break;
    case bsstVert:
      for (int y = Area.Top; y < Area.Bottom; y += gh) {
        const int len = std::min(gh, Area.Bottom - y);
        Copy(D, {Area.Left, y, Area.Right, y + len}, S, {Piece.Left, Piece.Top, Piece.Right, Piece.Top + len});
      }
      break;
  }
}

// Sizes B and tells whether there is anything to build.
bool Prepare(TBitmap* B, TBitmap* SB, const TRect& R, int NewW, int NewH, TPoint LTPt, TPoint RBPt) {
  if (!B) return false;
  B->SetSize(NewW, NewH);
  return !B->Empty() && SB && !SB->Empty() && Positive(R) && RBPt.X != LTPt.X && RBPt.Y != LTPt.Y;
}

}  // namespace

void CreateSkinImage(TPoint LTPt, TPoint RTPt, TPoint LBPt, TPoint RBPt, TRect ClRect, TPoint NewLTPt,
                     TPoint NewRTPt, TPoint NewLBPt, TPoint NewRBPt, TRect NewClRect, TBitmap* B, TBitmap* SB,
                     TRect R, int NewW, int NewH, bool DrawClient, bool LeftStretch, bool TopStretch,
                     bool RightStretch, bool BottomStretch, bool StretchEffect, TbsStretchType StretchType) {
  if (!Prepare(B, SB, R, NewW, NewH, LTPt, RBPt)) return;
  TCanvas* D = B->Canvas();
  TCanvas* S = SB->Canvas();
  const int W = GetRectWidth(R), H = GetRectHeight(R);
  const auto src = [&](int l, int t, int r, int b) { return TRect{R.Left + l, R.Top + t, R.Left + r, R.Top + b}; };

  // Edges.
  const TRect top = src(LTPt.X, 0, RTPt.X, ClRect.Top);
  if (TopStretch)
    Copy(D, {NewLTPt.X, 0, NewRTPt.X, NewClRect.Top}, S, top);
  else
    TileX(D, S, top, NewLTPt.X, NewRTPt.X, 0);
  const TRect bottom = src(LBPt.X, ClRect.Bottom, RBPt.X, H);
  if (BottomStretch)
    Copy(D, {NewLBPt.X, NewClRect.Bottom, NewRBPt.X, NewH}, S, bottom);
  else
    TileX(D, S, bottom, NewLBPt.X, NewRBPt.X, NewClRect.Bottom);
  if (LeftStretch)
    Copy(D, {0, NewLTPt.Y, NewClRect.Left, NewLBPt.Y}, S, src(0, LTPt.Y, ClRect.Left, LBPt.Y));
  else
    TileY(D, S, src(0, LTPt.Y, NewClRect.Left, LBPt.Y), NewLTPt.Y, NewLBPt.Y, 0);
  const TRect right = src(ClRect.Right, RTPt.Y, W, RBPt.Y);
  if (RightStretch)
    Copy(D, {NewClRect.Right, NewRTPt.Y, NewW, NewRBPt.Y}, S, right);
  else
    TileY(D, S, right, NewRTPt.Y, NewRBPt.Y, NewClRect.Right);

  // Corners, each in two parts, over whatever the edges drew.
  Copy(D, {0, 0, NewLTPt.X, NewClRect.Top}, S, src(0, 0, LTPt.X, ClRect.Top));
  Copy(D, {0, NewClRect.Top, NewClRect.Left, NewLTPt.Y}, S, src(0, ClRect.Top, ClRect.Left, LTPt.Y));
  Copy(D, {NewRTPt.X, 0, NewW, NewClRect.Top}, S, src(RTPt.X, 0, W, ClRect.Top));
  Copy(D, {NewClRect.Right, NewClRect.Top, NewW, NewRTPt.Y}, S, src(ClRect.Right, ClRect.Top, W, RTPt.Y));
  Copy(D, {0, NewLBPt.Y, NewClRect.Left, NewH}, S, src(0, LBPt.Y, ClRect.Left, H));
  Copy(D, {NewClRect.Left, NewClRect.Bottom, NewLBPt.X, NewH}, S, src(ClRect.Left, ClRect.Bottom, LBPt.X, H));
  Copy(D, {NewRBPt.X, NewClRect.Bottom, NewW, NewH}, S, src(RBPt.X, ClRect.Bottom, W, H));
  Copy(D, {NewClRect.Right, NewRBPt.Y, NewW, NewClRect.Bottom}, S, src(ClRect.Right, RBPt.Y, W, ClRect.Bottom));

  if (DrawClient)
    DrawClientPiece(D, S, Offset(ClRect, R.Left, R.Top), NewClRect, StretchEffect, StretchType);
}

void CreateSkinImage2(TPoint LTPt, TPoint RTPt, TPoint LBPt, TPoint RBPt, TRect ClRect, TPoint NewLTPt,
                      TPoint NewRTPt, TPoint NewLBPt, TPoint NewRBPt, TRect NewClRect, TBitmap* B, TBitmap* SB,
                      TRect R, int NewW, int NewH, bool DrawClient, bool LeftStretch, bool TopStretch,
                      bool RightStretch, bool BottomStretch, bool StretchEffect, TbsStretchType StretchType) {
  CreateSkinImage(LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPt, NewRTPt, NewLBPt, NewRBPt, NewClRect, B, SB, R, NewW,
                  NewH, DrawClient, LeftStretch, TopStretch, RightStretch, BottomStretch, StretchEffect,
                  StretchType);
}

void CreateSkinImage3(TPoint LTPt, TPoint RTPt, TPoint LBPt, TPoint RBPt, TRect ClRect, TPoint NewLTPt,
                      TPoint /*NewRTPt*/, TPoint NewLBPt, TPoint /*NewRBPt*/, TRect NewClRect, TBitmap* B,
                      TBitmap* SB, TRect R, int NewW, int NewH, bool DrawClient, bool LeftStretch,
                      bool TopStretch, bool /*RightStretch*/, bool BottomStretch, bool StretchEffect,
                      TbsStretchType StretchType) {
  if (!Prepare(B, SB, R, NewW, NewH, LTPt, RBPt)) return;
  TCanvas* D = B->Canvas();
  TCanvas* S = SB->Canvas();
  const int H = GetRectHeight(R);
  const auto src = [&](int l, int t, int r, int b) { return TRect{R.Left + l, R.Top + t, R.Left + r, R.Top + b}; };

  const TRect top = src(LTPt.X, 0, RTPt.X, ClRect.Top);
  if (TopStretch)
    Copy(D, {NewLTPt.X, 0, NewW, NewClRect.Top}, S, top);
  else
    TileX(D, S, top, NewLTPt.X, NewW, 0);
  const TRect bottom = src(LBPt.X, ClRect.Bottom, RBPt.X, H);
  if (BottomStretch)
    Copy(D, {NewLBPt.X, NewClRect.Bottom, NewW, NewH}, S, bottom);
  else
    TileX(D, S, bottom, NewLBPt.X, NewW, NewClRect.Bottom);
  if (LeftStretch)
    Copy(D, {0, NewLTPt.Y, NewClRect.Left, NewLBPt.Y}, S, src(0, LTPt.Y, ClRect.Left, LBPt.Y));
  else
    TileY(D, S, src(0, LTPt.Y, NewClRect.Left, LBPt.Y), NewLTPt.Y, NewLBPt.Y, 0);

  Copy(D, {0, 0, NewLTPt.X, NewClRect.Top}, S, src(0, 0, LTPt.X, ClRect.Top));
  Copy(D, {0, NewClRect.Top, NewClRect.Left, NewLTPt.Y}, S, src(0, ClRect.Top, ClRect.Left, LTPt.Y));
  Copy(D, {0, NewLBPt.Y, NewClRect.Left, NewH}, S, src(0, LBPt.Y, ClRect.Left, H));
  Copy(D, {NewClRect.Left, NewClRect.Bottom, NewLBPt.X, NewH}, S, src(ClRect.Left, ClRect.Bottom, LBPt.X, H));

  if (DrawClient)
    DrawClientPiece(D, S, Offset(ClRect, R.Left, R.Top), {NewClRect.Left, NewClRect.Top, NewW, NewClRect.Bottom},
                    StretchEffect, StretchType);
}

void DrawSkinImageSizeTo(TBitmap* B, TBitmap* SB, TRect R, TRect ClRect, bool DrawClient) {
  if (!B) return;
  const int W = GetRectWidth(R), H = GetRectHeight(R);
  const TRect NewCl{ClRect.Left, ClRect.Top, B->Width() - (W - ClRect.Right), B->Height() - (H - ClRect.Bottom)};
  CreateSkinImage({ClRect.Left, ClRect.Top}, {ClRect.Right, ClRect.Top}, {ClRect.Left, ClRect.Bottom},
                  {ClRect.Right, ClRect.Bottom}, ClRect, {NewCl.Left, NewCl.Top}, {NewCl.Right, NewCl.Top},
                  {NewCl.Left, NewCl.Bottom}, {NewCl.Right, NewCl.Bottom}, NewCl, B, SB, R, B->Width(),
                  B->Height(), DrawClient, true, true, true, true, true, bsstFull);
}

// ---- Border strips ---------------------------------------------------------------------------

void SplitSkinBorderImage(TPoint LTPt, TPoint RTPt, TPoint LBPt, TPoint RBPt, TRect ClRect, TPoint NewLTPt,
                          TPoint NewRTPt, TPoint NewLBPt, TPoint NewRBPt, TRect NewClRect, TBitmap* Mask,
                          TBitmap* TopB, TBitmap* LeftB, TBitmap* RightB, TBitmap* BottomB, int NewW, int NewH) {
  (void)NewH;
  const bool haveMask = Mask && !Mask->Empty();
  const int MW = haveMask ? Mask->Width() : 0, MH = haveMask ? Mask->Height() : 0;
  // Sizes the strip; pixels that no piece covers stay white (outside).
  const auto start = [&](TBitmap* Strip, int w, int h) -> TCanvas* {
    if (!Strip) return nullptr;
    if (!haveMask || w <= 0 || h <= 0) {
      Strip->SetSize(0, 0);
      return nullptr;
    }
    Strip->SetSize(w, h);
    TCanvas* c = Strip->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clWhite);
    c->FillRect({0, 0, w, h});
    return c;
  };
  TCanvas* S = haveMask ? Mask->Canvas() : nullptr;
  const int clH = GetRectHeight(NewClRect);

  if (TCanvas* D = start(LeftB, ClRect.Left, clH)) {
    TileY(D, S, {0, LTPt.Y, ClRect.Left, LBPt.Y}, 0, clH, 0);
    Copy(D, {0, 0, ClRect.Left, LTPt.Y - ClRect.Top}, S, {0, ClRect.Top, ClRect.Left, LTPt.Y});
    Copy(D, {0, clH - (ClRect.Bottom - LBPt.Y), ClRect.Left, clH}, S, {0, LBPt.Y, ClRect.Left, ClRect.Bottom});
  }
  if (TCanvas* D = start(RightB, MW - ClRect.Right, clH)) {
    const int w = MW - ClRect.Right;
    TileY(D, S, {ClRect.Right, RTPt.Y, MW, RBPt.Y}, 0, clH, 0);
    Copy(D, {0, 0, w, RTPt.Y - ClRect.Top}, S, {ClRect.Right, ClRect.Top, MW, RTPt.Y});
    Copy(D, {0, clH - (ClRect.Bottom - RBPt.Y), w, clH}, S, {ClRect.Right, RBPt.Y, MW, ClRect.Bottom});
  }
  if (TCanvas* D = start(TopB, NewW, ClRect.Top)) {
    TileX(D, S, {LTPt.X, 0, RTPt.X, ClRect.Top}, NewLTPt.X, NewRTPt.X, 0);
    Copy(D, {0, 0, LTPt.X, ClRect.Top}, S, {0, 0, LTPt.X, ClRect.Top});
    Copy(D, {NewRTPt.X, 0, NewRTPt.X + MW - RTPt.X, ClRect.Top}, S, {RTPt.X, 0, MW, ClRect.Top});
  }
  if (TCanvas* D = start(BottomB, NewW, MH - ClRect.Bottom)) {
    const int h = MH - ClRect.Bottom;
    TileX(D, S, {LBPt.X, ClRect.Bottom, RBPt.X, MH}, NewLBPt.X, NewRBPt.X, 0);
    Copy(D, {0, 0, LBPt.X, h}, S, {0, ClRect.Bottom, LBPt.X, MH});
    Copy(D, {NewRBPt.X, 0, NewRBPt.X + MW - RBPt.X, h}, S, {RBPt.X, ClRect.Bottom, MW, MH});
  }
}

void CreateSkinBorderImages(TPoint LTPt, TPoint RTPt, TPoint LBPt, TPoint RBPt, TRect ClRect, TPoint NewLTPt,
                            TPoint NewRTPt, TPoint NewLBPt, TPoint NewRBPt, TRect NewClRect, TBitmap* LeftB,
                            TBitmap* TopB, TBitmap* RightB, TBitmap* BottomB, TBitmap* SB, TRect R, int NewW,
                            int NewH, bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch) {
  if (!SB || SB->Empty() || !Positive(R)) return;
  TCanvas* S = SB->Canvas();
  const int W = GetRectWidth(R), H = GetRectHeight(R);
  const auto src = [&](int l, int t, int r, int b) { return TRect{R.Left + l, R.Top + t, R.Left + r, R.Top + b}; };
  const int topH = NewClRect.Top, bottomH = NewH - NewClRect.Bottom;
  const int sideH = NewH - topH - bottomH;
  const int leftW = NewClRect.Left, rightW = NewW - NewClRect.Right;
  const auto start = [](TBitmap* Strip, int w, int h, int pieceLength) -> TCanvas* {
    if (!Strip || w <= 0 || h <= 0 || pieceLength <= 0) return nullptr;
    Strip->SetSize(w, h);
    return Strip->Canvas();
  };

  if (TCanvas* D = start(TopB, NewW, topH, RTPt.X - LTPt.X)) {
    const TRect piece = src(LTPt.X, 0, RTPt.X, ClRect.Top);
    if (TopStretch)
      Copy(D, {NewLTPt.X, 0, NewRTPt.X, topH}, S, piece);
    else
      TileX(D, S, piece, 0, NewW, 0);
    Copy(D, {0, 0, LTPt.X, ClRect.Top}, S, src(0, 0, LTPt.X, ClRect.Top));
    Copy(D, {NewRTPt.X, 0, NewRTPt.X + W - RTPt.X, ClRect.Top}, S, src(RTPt.X, 0, W, ClRect.Top));
  }
  if (TCanvas* D = start(BottomB, NewW, bottomH, RBPt.X - LBPt.X)) {
    const int h = H - ClRect.Bottom;
    const TRect piece = src(LBPt.X, ClRect.Bottom, RBPt.X, H);
    if (BottomStretch)
      Copy(D, {NewLBPt.X, 0, NewRBPt.X, bottomH}, S, piece);
    else
      TileX(D, S, piece, 0, NewW, 0);
    Copy(D, {0, 0, LBPt.X, h}, S, src(0, ClRect.Bottom, LBPt.X, H));
    Copy(D, {NewRBPt.X, 0, NewRBPt.X + W - RBPt.X, h}, S, src(RBPt.X, ClRect.Bottom, W, H));
  }
  if (TCanvas* D = start(LeftB, leftW, sideH, LBPt.Y - LTPt.Y)) {
    const TRect piece = src(0, LTPt.Y, ClRect.Left, LBPt.Y);
    if (LeftStretch)
      Copy(D, {0, LTPt.Y - ClRect.Top, leftW, sideH + LBPt.Y - ClRect.Bottom}, S, piece);
    else
      TileY(D, S, piece, 0, sideH, 0);
    Copy(D, {0, 0, ClRect.Left, LTPt.Y - ClRect.Top}, S, src(0, ClRect.Top, ClRect.Left, LTPt.Y));
    Copy(D, {0, sideH - (ClRect.Bottom - LBPt.Y), ClRect.Left, sideH}, S,
         src(0, LBPt.Y, ClRect.Left, ClRect.Bottom));
  }
  if (TCanvas* D = start(RightB, rightW, sideH, RBPt.Y - RTPt.Y)) {
    const int w = W - ClRect.Right;
    const TRect piece = src(ClRect.Right, RTPt.Y, W, RBPt.Y);
    if (RightStretch)
      Copy(D, {0, RTPt.Y - ClRect.Top, rightW, sideH + RBPt.Y - ClRect.Bottom}, S, piece);
    else
      TileY(D, S, piece, 0, sideH, 0);
    Copy(D, {0, 0, w, RTPt.Y - ClRect.Top}, S, src(ClRect.Right, ClRect.Top, W, RTPt.Y));
    Copy(D, {0, sideH - (ClRect.Bottom - RBPt.Y), w, sideH}, S, src(ClRect.Right, RBPt.Y, W, ClRect.Bottom));
  }
}

// ---- Three-slice strips -------------------------------------------------------------------------

namespace {

enum class HStrip { Both, LeftEnd, Middle };

void BuildHStrip(HStrip Kind, int LO, int RO, TBitmap* B, TBitmap* SB, TRect R, int NewW, bool AStretch) {
  if (!B) return;
  B->SetSize(NewW, GetRectHeight(R));
  if (B->Empty() || !SB || SB->Empty() || !Positive(R)) return;
  TCanvas* D = B->Canvas();
  TCanvas* S = SB->Canvas();
  const int h = GetRectHeight(R);
  int from = 0, to = NewW;
  if (Kind != HStrip::Middle) {
    if (LO > 0) Copy(D, {0, 0, LO, h}, S, {R.Left, R.Top, R.Left + LO, R.Bottom});
    from = LO;
  }
  if (Kind == HStrip::Both) {
    if (RO > 0) Copy(D, {NewW - RO, 0, NewW, h}, S, {R.Right - RO, R.Top, R.Right, R.Bottom});
    to = NewW - RO;
  }
  const TRect middle{R.Left + LO, R.Top, R.Right - RO, R.Bottom};
  if (AStretch)
    Copy(D, {from, 0, to, h}, S, middle);
  else
    TileX(D, S, middle, from, to, 0);
}

}  // namespace

void CreateHSkinImage(int LO, int RO, TBitmap* B, TBitmap* SB, TRect R, int NewW, int, bool AStretch) {
  BuildHStrip(HStrip::Both, LO, RO, B, SB, R, NewW, AStretch);
}

void CreateHSkinImageLeftEnd(int LO, int RO, TBitmap* B, TBitmap* SB, TRect R, int NewW, int, bool AStretch) {
  BuildHStrip(HStrip::LeftEnd, LO, RO, B, SB, R, NewW, AStretch);
}

void CreateHSkinImageMiddle(int LO, int RO, TBitmap* B, TBitmap* SB, TRect R, int NewW, int, bool AStretch) {
  BuildHStrip(HStrip::Middle, LO, RO, B, SB, R, NewW, AStretch);
}

void CreateVSkinImage(int TO, int BO, TBitmap* B, TBitmap* SB, TRect R, int, int NewH, bool AStretch) {
  if (!B) return;
  B->SetSize(GetRectWidth(R), NewH);
  if (B->Empty() || !SB || SB->Empty() || !Positive(R)) return;
  TCanvas* D = B->Canvas();
  TCanvas* S = SB->Canvas();
  const int w = GetRectWidth(R);
  if (TO > 0) Copy(D, {0, 0, w, TO}, S, {R.Left, R.Top, R.Right, R.Top + TO});
  if (BO > 0) Copy(D, {0, NewH - BO, w, NewH}, S, {R.Left, R.Bottom - BO, R.Right, R.Bottom});
  const TRect middle{R.Left, R.Top + TO, R.Right, R.Bottom - BO};
  if (AStretch)
    Copy(D, {0, TO, w, NewH - BO}, S, middle);
  else
    TileY(D, S, middle, TO, NewH - BO, 0);
}

// ---- TbsFBitmap ---------------------------------------------------------------------------------

TbsFBitmap::TbsFBitmap(HBITMAP HBmp) {
  BITMAP bm{};
  if (!HBmp || GetObject(HBmp, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight == 0) return;
  const int w = bm.bmWidth, h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const bool copied = section && GetDIBits(screen, HBmp, 0, UINT(h), bits, &info, DIB_RGB_COLORS) == h;
  ReleaseDC(nullptr, screen);
  if (!copied) {
    if (section) DeleteObject(section);
    return;
  }
  Handle = section;
  Bits = bits;
  bmHeader = info.bmiHeader;
  Width = w;
  Height = h;
  Gap = w % 4;
  RowInc = 3 * w + Gap;
  Size = RowInc * h;
  Pixels.resize(std::size_t(h));
  for (int y = 0; y < h; ++y) Pixels[std::size_t(y)] = reinterpret_cast<PBLine>(static_cast<std::uint8_t*>(Bits) + std::size_t(y) * std::size_t(RowInc));
  hDC = CreateCompatibleDC(nullptr);
  oldBitmap_ = SelectObject(hDC, Handle);
}

TbsFBitmap::~TbsFBitmap() {
  if (hDC) {
    SelectObject(hDC, oldBitmap_);
    DeleteDC(hDC);
  }
  if (Handle) DeleteObject(Handle);
}

// ---- Mask regions -----------------------------------------------------------------------------------

int CreateRegionData(TBitmap* Mask, int OffsetX, int OffsetY, std::vector<std::uint8_t>& Data) {
  if (!Mask || Mask->Empty()) return 0;
  TbsFBitmap bits(Mask->Handle());
  std::vector<RECT> runs;  // grows with the mask: no fixed bound on the number of runs
  for (int y = 0; y < bits.Height; ++y) {
    const PBLine row = bits.Pixels[std::size_t(y)];
    int x = 0;
    while (x < bits.Width) {
      const auto black = [&](int i) { return row[i].r + row[i].g + row[i].b == 0; };
      if (!black(x)) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < bits.Width && black(x)) ++x;
      runs.push_back({OffsetX + x0, OffsetY + y, OffsetX + x, OffsetY + y + 1});
    }
  }
  const std::size_t size = sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT);
  Data.assign(size, 0);
  RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(runs.size()), 0,
                       {OffsetX, OffsetY, OffsetX + Mask->Width(), OffsetY + Mask->Height()}};
  std::memcpy(Data.data(), &header, sizeof(header));
  if (!runs.empty()) std::memcpy(Data.data() + sizeof(header), runs.data(), runs.size() * sizeof(RECT));
  return int(size);
}

void CreateRgnFromMask(HRGN& Rgn, TBitmap* Mask) {
  std::vector<std::uint8_t> data;
  const int size = CreateRegionData(Mask, 0, 0, data);
  Rgn = size > 0 ? ExtCreateRegion(nullptr, DWORD(size), reinterpret_cast<const RGNDATA*>(data.data())) : HRGN{};
}

void CreateSkinRegion(HRGN& Rgn, TPoint LTPt, TPoint RTPt, TPoint LBPt, TPoint RBPt, TRect ClRect, TPoint NewLTPt,
                      TPoint NewRTPt, TPoint NewLBPt, TPoint NewRBPt, TRect NewClRect, TBitmap* Mask, int NewW,
                      int NewH) {
  Rgn = HRGN{};
  if (NewLTPt.X > NewRTPt.X || NewLTPt.Y > NewLBPt.Y) return;
  if (!Mask || Mask->Empty() || IsNullRect(NewClRect)) return;
  TBitmap top, left, right, bottom;
  SplitSkinBorderImage(LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPt, NewRTPt, NewLBPt, NewRBPt, NewClRect, Mask, &top,
                       &left, &right, &bottom, NewW, NewH);
  Rgn = CreateRectRgn(NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom);
  // Every strip that has a region joins the client rectangle.
  const struct {
    TBitmap* strip;
    int x, y;
  } strips[] = {{&top, 0, 0}, {&bottom, 0, NewClRect.Bottom}, {&left, 0, NewClRect.Top},
                {&right, NewClRect.Right, NewClRect.Top}};
  for (const auto& s : strips) {
    std::vector<std::uint8_t> data;
    const int size = CreateRegionData(s.strip, s.x, s.y, data);
    if (size == 0) continue;
    HRGN part = ExtCreateRegion(nullptr, DWORD(size), reinterpret_cast<const RGNDATA*>(data.data()));
    if (part) {
      CombineRgn(Rgn, Rgn, part, RGN_OR);
      DeleteObject(part);
    }
  }
}

}  // namespace skin
