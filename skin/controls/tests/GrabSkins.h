#pragma once
// Shared parts of the skin grab tests (tests only): a program skin in builder mode, a list view's
// header (a native window without a control) for pl::testkit's window drawing, and labelled
// picture tiles for image lists.
// Threads: UI (test main) thread only.

#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsSkinData.h"

namespace testskin {

// Skin data owned by Owner, in builder mode, showing skin AIndex of List (which must outlive it).
inline skin::TbsSkinData* ProgramSkin(pl::TComponent* Owner, skin::TbsCompressedSkinList& List, int AIndex) {
  auto* sd = pl::TComponent::Create<skin::TbsSkinData>(Owner);
  sd->FBuilderMode = true;
  sd->SetSkinList(&List);
  sd->SetSkinIndex(AIndex);
  return sd;
}

// A pl::testkit::GrabExtra: draws W's header window at (X, Y) when W is a list view with one.
inline void DrawListViewHeader(pl::TWinControl* W, pl::TCanvas* C, int X, int Y) {
  if (auto* lv = dynamic_cast<skin::TbsSkinCustomListView*>(W); lv && lv->HeaderWindow())
    if (auto part = pl::testkit::Grab(lv->HeaderWindow())) C->Draw(X, Y, part.get());
}

// Makes B a 48 × 48 picture over ABack: a glossy rounded tile in AColor, AInset pixels in from the
// edges, with a short white label.
inline void DrawLabelledTile(pl::TBitmap& B, pl::TColor ABack, int AInset, pl::TColor AColor, const char* ALabel) {
  B.SetSize(48, 48);
  B.Canvas()->Brush()->SetColor(ABack);
  B.Canvas()->FillRect({0, 0, 48, 48});
  DrawFace(B.Canvas(), {AInset, AInset, 48 - AInset, 48 - AInset},
           {Mix(AColor, pl::clWhite, 0.25), AColor, Mix(AColor, pl::clBlack, 0.3), 30});
  B.Canvas()->Brush()->SetStyle(pl::bsClear);
  B.Canvas()->Font()->SetName("Tahoma");
  B.Canvas()->Font()->SetHeight(12);
  B.Canvas()->Font()->SetStyle(pl::TFontStyles{pl::fsBold});
  B.Canvas()->Font()->SetColor(pl::clWhite);
  B.Canvas()->TextOut(24 - B.Canvas()->TextWidth(ALabel) / 2, 17, ALabel);
}

}  // namespace testskin
