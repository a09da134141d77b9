#pragma once
// TbsSkinBevel: the platform bevel whose light and dark colours come from a skin element
// ("bevel"), and which can draw itself as a thin divider across its middle (DividerMode).
// The skin link is TbsSkinRef's; SkinData is not owned (its destruction clears the reference).
// Threads: UI thread only.

#include "platform/stdctrls/Labels.h"
#include "skin/controls/bsSkinLink.h"

namespace skin {

using TbsSkinBevelLink = TbsSkinRef<pl::TBevel>;

class TbsSkinBevel : public TbsSkinBevelLink {
 public:
  PL_CLASS(TbsSkinBevel, TbsSkinBevelLink)
  explicit TbsSkinBevel(pl::TComponent* AOwner);

  // Stores it and applies it (also for null).
  void SetSkinData(TbsSkinData* Value) override;
  bool DividerMode() const { return FDividerMode; }
  void SetDividerMode(bool Value);

  // Reads the element's colours (the system's button colours without one) and repaints.
  void ChangeSkinData() override;
  // Placed by a parent that places its skinned children (a tool bar centres it).
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  pl::TColor LightColor = pl::clBtnHighlight, DarkColor = pl::clBtnShadow;

 protected:
  void Paint() override;

 private:
  bool FDividerMode = false;
};

}  // namespace skin
