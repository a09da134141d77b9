#include "skin/forms/tests/GrabHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/Assets.h"
#include "platform/core/Threads.h"
#include "platform/testkit/GrabKit.h"

using namespace pl;
using namespace skin;

namespace formtest {

void StartSheet(TBitmap& Shot, int W, int H) {
  Shot.SetSize(W, H);
  Shot.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00504030));
  Shot.Canvas()->FillRect({0, 0, W, H});
}

void ForEachGrabSkin(const std::function<void(TbsSkinData* SD)>& Body) {
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  for (int skinIndex : {0, 2, -1}) {
    TbsSkinData sd(nullptr);
    if (skinIndex >= 0) {
      sd.SetSkinIndex(skinIndex);
      sd.SetSkinList(&list);
    }
    Body(skinIndex >= 0 ? &sd : nullptr);
  }
}

void PasteForm(TBitmap& Shot, TCustomForm* F, int X, int Y) {
  std::unique_ptr<TBitmap> g = testkit::GrabWithDescendants(F->Handle());
  ASSERT_TRUE(g);
  testkit::PasteThroughRegion(Shot, *g, F->Handle(), X, Y);
}

void HoldOnScreen() {
  if (const char* hold = std::getenv("TOLVANE_GRAB_HOLD_MS"))
    for (int t = 0; t < std::atoi(hold); t += 20) {
      ProcessMessages();
      Sleep(20);
    }
}

}  // namespace formtest
