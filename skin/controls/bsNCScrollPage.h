#pragma once
// TbsNCScrollPage: the page of a ribbon or of an application menu: a container that scrolls its
// children along one axis with non-client buttons (TbsNCScrollButtons, owned) while CanScroll.
// The buttons take the "resizetoolbutton" element of the skin of SkinOwner (the ribbon or the
// menu showing the page; not owned) while it is skinned, else the default look; a skinned frame
// paints them into its picture through WM_BSPAINTTODC and WM_BSPAINTFRAMETODC.
// Threads: UI thread only; timers are window timers on it.

#include "skin/controls/bsNCScrollButtons.h"

namespace skin {

class TbsSkinControl;

class TbsNCScrollPage : public pl::TCustomControl, protected IbsNCScrollHost {
 public:
  PL_CLASS(TbsNCScrollPage, pl::TCustomControl)
  // 150 x 30; scrolling along AAxis from the start when ACanScroll; AResetOldPositionOnFit as the
  // helper's ResetOldPositionOnFit.
  TbsNCScrollPage(pl::TComponent* AOwner, TbsScrollAxis AAxis, bool ACanScroll, bool AResetOldPositionOnFit);
  ~TbsNCScrollPage() override;

  bool CanScroll() const { return FCanScroll; }
  void SetCanScroll(bool Value);
  bool HotScroll() const { return FScroll.HotScroll; }
  void SetHotScroll(bool Value) { FScroll.HotScroll = Value; }
  int ScrollOffset() const { return FScroll.ScrollOffset(); }
  // Negative values are ignored; 0 steps one client extent.
  void SetScrollOffset(int Value) { FScroll.SetScrollOffset(Value); }
  int ScrollTimerInterval() const { return FScroll.ScrollTimerInterval(); }
  // Values of 0 or less are ignored.
  void SetScrollTimerInterval(int Value) { FScroll.SetScrollTimerInterval(Value); }

  // How far the children are shifted back along the axis.
  int Position() const { return FScroll.Position(); }
  int ScrollMax() const { return FScroll.Max(); }
  int ScrollPage() const { return FScroll.Page(); }
  bool ScrollButtonsVisible() const { return FScroll.Visible(); }
  pl::TRect ScrollButtonRect(int Index) const { return FScroll.ButtonRect(Index); }
  void ScrollStep(int Direction) { FScroll.ScrollStep(Direction); }

  // Applies the current bounds again.
  void UpDateSize();
  // Measures the children again (while Measuring).
  void GetScrollInfo();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

 protected:
  // The skinned control whose skin draws the buttons; null for a free page.
  virtual TbsSkinControl* SkinOwner() const = 0;
  // Whether GetScrollInfo measures now, and whether message AMsg passes the scroll helper.
  virtual bool Measuring() const { return FCanScroll; }
  virtual bool Scrolling(pl::UINT AMsg) const {
    (void)AMsg;
    return FCanScroll;
  }
  void WndProc(pl::TMessage& Message) override;
  void AdjustClientRect(pl::TRect& Rect) override;
  const TbsDataSkinButtonControl* ScrollButtonSkin(TbsSkinData*& ASkinData) override;

  TbsNCScrollButtons FScroll;
  bool FCanScroll;

 private:
  const TbsScrollAxis FAxis;
};

}  // namespace skin
