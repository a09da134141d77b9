#pragma once
// The window-less skinned control bases: TbsGraphicSkinControl and TbsGraphicSkinCustomControl
// host the skin link and the element's geometry (bsSkinLink.h, shared with the windowed bases)
// on controls painted by their parent (speed buttons, the buttons bar's items). They have no
// window region (a mask picture is ignored), no separate border-and-client painting and no
// parent-background message. Both paint their whole rectangle (csOpaque).
// Threads: UI thread only.

#include "skin/controls/bsSkinLink.h"

namespace skin {

using TbsSkinGraphicLink = TbsSkinLink<pl::TGraphicControl>;

// The skin link (TbsSkinLink) hosted on a window-less control.
class TbsGraphicSkinControl : public TbsSkinGraphicLink {
 public:
  PL_CLASS(TbsGraphicSkinControl, TbsSkinGraphicLink)
  explicit TbsGraphicSkinControl(pl::TComponent* AOwner);
};

using TbsSkinGraphicCustomCore = TbsSkinCustomCore<TbsGraphicSkinControl>;

// The element's geometry (TbsSkinCustomCore) on a window-less control.
class TbsGraphicSkinCustomControl : public TbsSkinGraphicCustomCore {
 public:
  PL_CLASS(TbsGraphicSkinCustomControl, TbsSkinGraphicCustomCore)
  explicit TbsGraphicSkinCustomControl(pl::TComponent* AOwner);

 protected:
  // The picture after the element's resize rules ran for the current size.
  void DrawSkinImage(pl::TBitmap* B) override;
};

}  // namespace skin
