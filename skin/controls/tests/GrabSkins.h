#pragma once
// Shared parts of the skin grab tests (tests only): a program skin in builder mode, and a list
// view's header (a native window without a control) for pl::testkit's window drawing.
// Threads: UI (test main) thread only.

#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinListView.h"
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

}  // namespace testskin
