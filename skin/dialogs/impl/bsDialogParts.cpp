#include "skin/dialogs/impl/bsDialogParts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "skin/core/bsPngImageList.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

String DialogText(TbsSkinData* CtrlSkinData, const char* Key, const char* Text) {
  if (CtrlSkinData && CtrlSkinData->ResourceStrData()) return CtrlSkinData->ResourceStrData()->GetResStr(Key);
  return Text;
}

void SetUpDialogSkinForm(TbsSkinForm* BSF, TbsSkinData* SkinData, TbsSkinData* CtrlSkinData, int MinWidth,
                         int MinHeight, bool AlphaBlend, bool AlphaBlendAnimation, std::uint8_t AlphaBlendValue) {
  BSF->SetBorderIcons({});
  BSF->SetSkinData(SkinData);
  BSF->SetMenusSkinData(CtrlSkinData);
  BSF->MinWidth = MinWidth;
  BSF->MinHeight = MinHeight;
  BSF->SetAlphaBlend(AlphaBlend);
  BSF->AlphaBlendAnimation = AlphaBlendAnimation;
  BSF->SetAlphaBlendValue(AlphaBlendValue);
}

void SizeDialogForm(TCustomForm* Form, TbsSkinForm* BSF, TbsSkinData* SkinData, int Width, int Height,
                    int DefaultWidth, int DefaultHeight) {
  int w = Width < 1 ? DefaultWidth : Width;
  int h = Height < 1 ? DefaultHeight : Height;
  if (SkinData && !SkinData->Empty) {
    w = std::max(w, BSF->GetMinWidth());
    h = std::max(h, BSF->GetMinHeight());
  }
  // The skin's frame measures the client area only once the window exists; the size is read
  // back in that measure when the form closes.
  Form->HandleNeeded();
  Form->SetClientWidth(w);
  Form->SetClientHeight(h);
}

namespace {

// The images are painted as layers of shapes, each sampled 4 × 4 times a pixel and laid over the
// ones below, so that their edges are smooth.
struct TLayer {
  std::function<bool(double X, double Y)> Inside;
  std::uint32_t Rgb;  // 0xRRGGBB
  double Opacity = 1.0;
};

using TLayers = std::vector<TLayer>;

std::function<bool(double, double)> RoundRect(double L, double T, double R, double B, double Radius) {
  return [=](double x, double y) {
    if (x < L || x > R || y < T || y > B) return false;
    const double cx = std::clamp(x, L + Radius, R - Radius), cy = std::clamp(y, T + Radius, B - Radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= Radius * Radius;
  };
}

std::function<bool(double, double)> Polygon(std::vector<std::pair<double, double>> P) {
  return [P = std::move(P)](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = P.size() - 1; i < P.size(); j = i++)
      if ((P[i].second > y) != (P[j].second > y) &&
          x < (P[j].first - P[i].first) * (y - P[i].second) / (P[j].second - P[i].second) + P[i].first)
        in = !in;
    return in;
  };
}

// A folder: the tab, the back and a lighter front.
void Folder(TLayers& L) {
  L.push_back({RoundRect(1, 2.5, 7.5, 6, 1), 0xC8962D});
  L.push_back({RoundRect(1, 4, 15, 14, 1.2), 0xC8962D});
  L.push_back({RoundRect(1.8, 5, 14.2, 13.2, 0.8), 0xF2C94C});
  L.push_back({RoundRect(1.8, 7, 14.2, 13.2, 0.8), 0xFBDA72});
}

// A left or up pointing arrow with a stem, on a round badge.
void Arrow(TLayers& L, bool Up) {
  L.push_back({RoundRect(0.5, 0.5, 15.5, 15.5, 7.5), 0x2F6FB8});
  L.push_back({RoundRect(1.5, 1.5, 14.5, 14.5, 6.5), 0x4C8FD9});
  std::vector<std::pair<double, double>> head = {{3.2, 8}, {8, 3.4}, {8, 6.2}, {12.8, 6.2},
                                                 {12.8, 9.8}, {8, 9.8}, {8, 12.6}};
  if (Up)
    for (auto& p : head) p = {p.second, p.first};
  L.push_back({Polygon(head), 0xFFFFFF});
}

TLayers Layers(TbsDialogToolImage Image) {
  TLayers l;
  switch (Image) {
    case tiBack:
      Arrow(l, false);
      break;
    case tiUp:
      Folder(l);
      l.push_back({Polygon({{10.5, 6}, {15.5, 11}, {12.6, 11}, {12.6, 15.5}, {8.4, 15.5}, {8.4, 11}, {5.5, 11}}),
                   0x2E8B3E});
      l.push_back({Polygon({{10.5, 7.4}, {14.2, 10.2}, {11.8, 10.2}, {11.8, 14.8}, {9.2, 14.8}, {9.2, 10.2}, {6.8, 10.2}}),
                   0x58C26A});
      break;
    case tiNewFolder:
      Folder(l);
      l.push_back({RoundRect(9.5, 0.5, 15.5, 6.5, 3), 0x2E8B3E});
      l.push_back({RoundRect(12, 1.6, 13, 5.4, 0.3), 0xFFFFFF});
      l.push_back({RoundRect(10.6, 3, 14.4, 4, 0.3), 0xFFFFFF});
      break;
    case tiViewStyle:
      for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
          const double x = 1.5 + col * 7, y = 1.5 + row * 7;
          l.push_back({RoundRect(x, y, x + 6, y + 6, 1), 0x3A6EA5});
          l.push_back({RoundRect(x + 1, y + 1, x + 5, y + 5, 0.6), row == col ? 0x9CC3EEu : 0xDCE9F7u});
        }
      break;
  }
  return l;
}

}  // namespace

void AddDialogToolImage(TbsPngImageList* List, TbsDialogToolImage Image) {
  constexpr int kSize = 16, kSamples = 4;
  const TLayers layers = Layers(Image);
  TBitmap base;
  base.SetSize(kSize, kSize);
  TPngImage png;
  png.Assign(&base);
  png.CreateAlpha();
  for (int y = 0; y < kSize; ++y) {
    std::uint8_t* alpha = png.AlphaScanline(y);
    for (int x = 0; x < kSize; ++x) {
      // Premultiplied colour and alpha of the pixel, layer over layer.
      double r = 0, g = 0, b = 0, a = 0;
      for (const TLayer& layer : layers) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx)
            if (layer.Inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
        const double c = layer.Opacity * hits / (kSamples * kSamples);
        r = ((layer.Rgb >> 16) & 0xFF) * c + r * (1 - c);
        g = ((layer.Rgb >> 8) & 0xFF) * c + g * (1 - c);
        b = (layer.Rgb & 0xFF) * c + b * (1 - c);
        a = c + a * (1 - c);
      }
      const auto channel = [a](double v) { return static_cast<int>(std::lround(a > 0 ? v / a : 0)); };
      png.SetPixels(x, y, static_cast<TColor>(RGB(channel(r), channel(g), channel(b))));
      alpha[x] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  List->PngImages()->Add()->SetPngImage(&png);
}

}  // namespace skin
