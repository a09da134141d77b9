#pragma once
// TbsSkinStatusBar: a bottom-aligned skinned panel with an optional size grip at its right end.
// The grip shows only when SizeGrip and ShowGrip are both on; the form-skinning component turns
// ShowGrip off while its form is maximized (and back on when it is restored), so a maximized
// window shows no grip. The grip answers HTBOTTOMRIGHT, which sizes the form.
// SkinData is not owned. Threads: UI thread only.

#include "skin/controls/bsSizeGrip.h"
#include "skin/controls/bsSkinPanel.h"

namespace skin {

class TbsSkinStatusBar : public TbsSkinPanel, public IbsSizeGrip {
 public:
  PL_CLASS(TbsSkinStatusBar, TbsSkinPanel)
  explicit TbsSkinStatusBar(pl::TComponent* AOwner);

  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  bool ShowGrip() const override { return FShowGrip; }
  // Called by the form-skinning component on a window-state change: store, repaint, realign.
  void SetShowGrip(bool Value) override;
  // Passes the skin data on to every skinned child (status panels among them).
  void SetSkinData(TbsSkinData* Value) override;
  void GetSkinData() override;
  // The grip's rectangle in client coordinates.
  pl::TRect GetGripRect();
  bool GripShown() const { return FSizeGrip && FShowGrip; }

  pl::TRect GripperRect;
  bool GripperTransparent = false;
  pl::TColor GripperTransparentColor = 0;

  // Diagonal grip lines in R, inset by 2.
  static void DrawSizeGrip(pl::TCanvas* C, const pl::TRect& R, pl::TColor Dark, pl::TColor Light);

 protected:
  void WndProc(pl::TMessage& Message) override;
  void AdjustClientRect(pl::TRect& Rect) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;

 private:
  bool FSizeGrip = false, FShowGrip = true;
};

}  // namespace skin
