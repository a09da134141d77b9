#include "tools/skingen/SkinPaint.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace skingen {

namespace {

double Clamp01(double V) { return V < 0 ? 0 : V > 1 ? 1 : V; }
// Coverage of a pixel whose centre lies at signed distance D from an edge.
double Coverage(double D) { return Clamp01(0.5 - D); }

double Linear(double C) {
  const double s = C / 255.0;
  return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double Luminance(TRgb C) { return 0.2126 * Linear(C.R) + 0.7152 * Linear(C.G) + 0.0722 * Linear(C.B); }

// Calls F(X, Y, PX, PY) for every pixel of the box grown by a pixel, clipped to the image.
template <typename F>
void ForBox(TImage& I, TBox Box, F&& Fn) {
  const int x0 = std::max(0, static_cast<int>(std::floor(Box.L)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(Box.T)) - 1);
  const int x1 = std::min(I.W, static_cast<int>(std::ceil(Box.R)) + 1);
  const int y1 = std::min(I.H, static_cast<int>(std::ceil(Box.B)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Fn(x, y, x + 0.5, y + 0.5);
}

double SegmentDistance(double PX, double PY, double X0, double Y0, double X1, double Y1) {
  const double dx = X1 - X0, dy = Y1 - Y0;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? Clamp01(((PX - X0) * dx + (PY - Y0) * dy) / len2) : 0;
  const double ex = PX - (X0 + t * dx), ey = PY - (Y0 + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

TRgb Hex(std::uint32_t V) {
  return {static_cast<double>((V >> 16) & 0xFF), static_cast<double>((V >> 8) & 0xFF), static_cast<double>(V & 0xFF)};
}

TRgb Mix(TRgb A, TRgb B, double T) {
  return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T};
}

std::uint32_t ToRgb(TRgb C) {
  const auto ch = [](double V) { return static_cast<std::uint32_t>(std::lround(std::clamp(V, 0.0, 255.0))); };
  return ch(C.R) << 16 | ch(C.G) << 8 | ch(C.B);
}

int ToColor(TRgb C) {
  const std::uint32_t rgb = ToRgb(C);
  return static_cast<int>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

double ContrastRatio(TRgb A, TRgb B) {
  const double la = Luminance(A), lb = Luminance(B);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TShade Flat(TRgb C) { return {{0, C}}; }

TShade Rows(const std::vector<TRgb>& PerRow) {
  TShade out;
  const double last = PerRow.size() > 1 ? static_cast<double>(PerRow.size() - 1) : 1;
  for (size_t i = 0; i < PerRow.size(); ++i) out.push_back({static_cast<double>(i) / last, PerRow[i]});
  return out;
}

TRgb ShadeAt(const TShade& S, double T) {
  if (S.empty()) return {};
  if (T <= S.front().Pos) return S.front().Color;
  for (size_t i = 1; i < S.size(); ++i) {
    if (T <= S[i].Pos) {
      const double span = S[i].Pos - S[i - 1].Pos;
      return Mix(S[i - 1].Color, S[i].Color, span > 0 ? (T - S[i - 1].Pos) / span : 1);
    }
  }
  return S.back().Color;
}

TImage::TImage(int AW, int AH, TRgb Background) : W(AW), H(AH), Px(static_cast<size_t>(AW * AH), Background) {}

void TImage::Set(int X, int Y, TRgb C) {
  if (X >= 0 && Y >= 0 && X < W && Y < H) Px[static_cast<size_t>(Y * W + X)] = C;
}

void TImage::Blend(int X, int Y, TRgb C, double Alpha) {
  if (X < 0 || Y < 0 || X >= W || Y >= H || Alpha <= 0) return;
  TRgb& p = Px[static_cast<size_t>(Y * W + X)];
  p = Alpha >= 1 ? C : Mix(p, C, Alpha);
}

void TImage::Blit(const TImage& Src, int DX, int DY) {
  for (int y = 0; y < Src.H; ++y)
    for (int x = 0; x < Src.W; ++x) Set(DX + x, DY + y, Src.At(x, y));
}

TImage TImage::Copy(int X, int Y, int AW, int AH) const {
  TImage out(AW, AH, {});
  for (int y = 0; y < AH; ++y)
    for (int x = 0; x < AW; ++x)
      if (X + x >= 0 && Y + y >= 0 && X + x < W && Y + y < H) out.Set(x, y, At(X + x, Y + y));
  return out;
}

QImage TImage::ToQImage() const {
  QImage out(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < W; ++x) row[x] = 0xFF000000u | ToRgb(At(x, y));
  }
  return out;
}

double RoundBoxDistance(TBox Box, double Radius, double PX, double PY) {
  const double cx = (Box.L + Box.R) / 2, cy = (Box.T + Box.B) / 2;
  const double hx = (Box.R - Box.L) / 2, hy = (Box.B - Box.T) / 2;
  const double r = std::min({Radius, hx, hy});
  const double qx = std::abs(PX - cx) - (hx - r), qy = std::abs(PY - cy) - (hy - r);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

void FillRound(TImage& I, TBox Box, double Radius, const TShade& Shade, bool Horizontal, double Alpha) {
  ForBox(I, Box, [&](int X, int Y, double PX, double PY) {
    const double cov = Coverage(RoundBoxDistance(Box, Radius, PX, PY));
    if (cov <= 0) return;
    // First pixel row (column) 0, last 1.
    const double t = Horizontal ? (PX - Box.L - 0.5) / std::max(1.0, Box.R - Box.L - 1)
                                : (PY - Box.T - 0.5) / std::max(1.0, Box.B - Box.T - 1);
    I.Blend(X, Y, ShadeAt(Shade, Clamp01(t)), cov * Alpha);
  });
}

void StrokeRound(TImage& I, TBox Box, double Radius, TRgb Color, double Width, double Alpha) {
  ForBox(I, Box, [&](int X, int Y, double PX, double PY) {
    const double d = RoundBoxDistance(Box, Radius, PX, PY);
    const double cov = Coverage(d) - Coverage(d + Width);
    if (cov > 0) I.Blend(X, Y, Color, cov * Alpha);
  });
}

void Line(TImage& I, double X0, double Y0, double X1, double Y1, double Width, TRgb Color, double Alpha) {
  const double h = Width / 2;
  const TBox box{std::min(X0, X1) - h, std::min(Y0, Y1) - h, std::max(X0, X1) + h, std::max(Y0, Y1) + h};
  ForBox(I, box, [&](int X, int Y, double PX, double PY) {
    const double cov = Coverage(SegmentDistance(PX, PY, X0, Y0, X1, Y1) - h);
    if (cov > 0) I.Blend(X, Y, Color, cov * Alpha);
  });
}

void Polyline(TImage& I, const std::vector<double>& XY, double Width, TRgb Color, double Alpha) {
  if (XY.size() < 4) return;
  double minX = XY[0], maxX = XY[0], minY = XY[1], maxY = XY[1];
  for (size_t i = 0; i + 1 < XY.size(); i += 2) {
    minX = std::min(minX, XY[i]);
    maxX = std::max(maxX, XY[i]);
    minY = std::min(minY, XY[i + 1]);
    maxY = std::max(maxY, XY[i + 1]);
  }
  const double h = Width / 2;
  // One coverage per pixel for the whole line, so joints are not drawn twice.
  ForBox(I, {minX - h, minY - h, maxX + h, maxY + h}, [&](int X, int Y, double PX, double PY) {
    double d = 1e9;
    for (size_t i = 0; i + 3 < XY.size(); i += 2)
      d = std::min(d, SegmentDistance(PX, PY, XY[i], XY[i + 1], XY[i + 2], XY[i + 3]));
    const double cov = Coverage(d - h);
    if (cov > 0) I.Blend(X, Y, Color, cov * Alpha);
  });
}

void Disc(TImage& I, double CX, double CY, double Radius, const TShade& Shade, double Alpha) {
  const TBox box{CX - Radius, CY - Radius, CX + Radius, CY + Radius};
  ForBox(I, box, [&](int X, int Y, double PX, double PY) {
    const double d = std::hypot(PX - CX, PY - CY) - Radius;
    const double cov = Coverage(d);
    if (cov > 0) I.Blend(X, Y, ShadeAt(Shade, Clamp01((PY - box.T) / (2 * Radius))), cov * Alpha);
  });
}

void Ring(TImage& I, double CX, double CY, double Radius, double Width, TRgb Color, double Alpha) {
  const TBox box{CX - Radius, CY - Radius, CX + Radius, CY + Radius};
  ForBox(I, box, [&](int X, int Y, double PX, double PY) {
    const double d = std::hypot(PX - CX, PY - CY) - Radius;
    const double cov = Coverage(d) - Coverage(d + Width);
    if (cov > 0) I.Blend(X, Y, Color, cov * Alpha);
  });
}

void KeyOutside(TImage& I, TBox Box, double Radius, TRgb Key) {
  for (int y = static_cast<int>(Box.T); y < static_cast<int>(Box.B); ++y)
    for (int x = static_cast<int>(Box.L); x < static_cast<int>(Box.R); ++x)
      if (Coverage(RoundBoxDistance(Box, Radius, x + 0.5, y + 0.5)) <= 0) I.Set(x, y, Key);
}

void KeyOutsideDisc(TImage& I, double CX, double CY, double Radius, TRgb Key) {
  for (int y = static_cast<int>(CY - Radius) - 1; y <= static_cast<int>(CY + Radius) + 1; ++y)
    for (int x = static_cast<int>(CX - Radius) - 1; x <= static_cast<int>(CX + Radius) + 1; ++x)
      if (Coverage(std::hypot(x + 0.5 - CX, y + 0.5 - CY) - Radius) <= 0) I.Set(x, y, Key);
}

}  // namespace skingen
