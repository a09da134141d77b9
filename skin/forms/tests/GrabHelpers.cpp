#include "skin/forms/tests/GrabHelpers.h"

#include <gtest/gtest.h>

#include "platform/testkit/GrabKit.h"

using namespace pl;

namespace formtest {

void PasteForm(TBitmap& Shot, TCustomForm* F, int X, int Y) {
  std::unique_ptr<TBitmap> g = testkit::GrabWithDescendants(F->Handle());
  ASSERT_TRUE(g);
  testkit::PasteThroughRegion(Shot, *g, F->Handle(), X, Y);
}

TCustomImageList* MakeGlyphs(TComponent* Owner) {
  auto* il = TComponent::Create<TCustomImageList>(Owner);
  TBitmap strip;
  strip.SetSize(48, 16);
  TCanvas* c = strip.Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect({0, 0, 48, 16});
  c->Pen()->SetColor(static_cast<TColor>(RGB(0x20, 0x60, 0xB0)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0x5C, 0xA8, 0xF0)));
  c->Ellipse(2, 2, 14, 14);
  c->Pen()->SetColor(static_cast<TColor>(RGB(0x30, 0x80, 0x30)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0x7C, 0xC8, 0x6C)));
  c->Rectangle(19, 3, 29, 13);
  c->Pen()->SetColor(static_cast<TColor>(RGB(0xB0, 0x60, 0x10)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xF2, 0xB4, 0x4E)));
  c->Polygon({{40, 2}, {46, 14}, {34, 14}});
  il->AddMasked(&strip, clFuchsia);
  return il;
}

}  // namespace formtest
