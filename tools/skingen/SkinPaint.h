#pragma once
// The generator's own small rasteriser: an RGB image of doubles and anti-aliased shapes drawn by
// their signed distance at each pixel centre. Exact integer box edges give 1-pixel-sharp borders,
// and the result is the same on every machine (no platform paint engine, no CPU-dependent paths),
// so the skins' checksums can be pinned. Plain values; any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

class QImage;

namespace skingen {

// A colour with channels 0..255.
struct TRgb {
  double R = 0, G = 0, B = 0;
  bool operator==(const TRgb&) const = default;
};
// 0xRRGGBB.
TRgb Hex(std::uint32_t V);
// A + (B - A) × T.
TRgb Mix(TRgb A, TRgb B, double T);
inline TRgb Lighten(TRgb C, double T) { return Mix(C, Hex(0xFFFFFF), T); }
inline TRgb Darken(TRgb C, double T) { return Mix(C, Hex(0x000000), T); }
// Each channel rounded to 0..255.
std::uint32_t ToRgb(TRgb C);
// The skin ini colour 0x00BBGGRR.
int ToColor(TRgb C);
// The luminance ratio of two colours (1..21).
double ContrastRatio(TRgb A, TRgb B);

// A gradient: colours at positions 0..1, in increasing order; the first and last hold beyond.
struct TStop {
  double Pos;
  TRgb Color;
};
using TShade = std::vector<TStop>;
TShade Flat(TRgb C);
// One colour per pixel row (or column) of the box the shade is drawn over.
TShade Rows(const std::vector<TRgb>& PerRow);
TRgb ShadeAt(const TShade& S, double T);

// Edges in pixels: [L, R) × [T, B).
struct TBox {
  double L, T, R, B;
};

class TImage {
 public:
  TImage() = default;
  TImage(int AW, int AH, TRgb Background);
  int W = 0, H = 0;
  TRgb At(int X, int Y) const { return Px[static_cast<size_t>(Y * W + X)]; }
  void Set(int X, int Y, TRgb C);
  // Source-over with the given coverage (0..1); outside pixels are ignored.
  void Blend(int X, int Y, TRgb C, double Alpha);
  // Copies Src to (DX, DY), clipped.
  void Blit(const TImage& Src, int DX, int DY);
  // The part (X, Y, AW, AH), clipped to the image.
  TImage Copy(int X, int Y, int AW, int AH) const;
  QImage ToQImage() const;
  std::vector<TRgb> Px;
};

// The shade runs top to bottom (or left to right when Horizontal) over the box.
void FillRound(TImage& I, TBox Box, double Radius, const TShade& Shade, bool Horizontal = false,
               double Alpha = 1);
// A line of Width along the inside of the rounded box.
void StrokeRound(TImage& I, TBox Box, double Radius, TRgb Color, double Width = 1, double Alpha = 1);
// A rounded line from (X0, Y0) to (X1, Y1) (pixel coordinates, centres at .5).
void Line(TImage& I, double X0, double Y0, double X1, double Y1, double Width, TRgb Color, double Alpha = 1);
// A polyline through the points (X, Y pairs).
void Polyline(TImage& I, const std::vector<double>& XY, double Width, TRgb Color, double Alpha = 1);
void Disc(TImage& I, double CX, double CY, double Radius, const TShade& Shade, double Alpha = 1);
void Ring(TImage& I, double CX, double CY, double Radius, double Width, TRgb Color, double Alpha = 1);
// Sets Key on every pixel of the box that the rounded box does not touch at all.
void KeyOutside(TImage& I, TBox Box, double Radius, TRgb Key);
void KeyOutsideDisc(TImage& I, double CX, double CY, double Radius, TRgb Key);
// Signed distance of (PX, PY) to a rounded box (negative inside).
double RoundBoxDistance(TBox Box, double Radius, double PX, double PY);

}  // namespace skingen
