#pragma once
// TbsSkinToolBar: a skinned panel for tool buttons. It lends its image lists and its Flat setting
// to the TbsSkinSpeedButtons on it, centres its children vertically (AdjustControls: the skinned
// ones as they set their bounds, through IbsSkinChildPlacer, the others as the bar moves),
// shows or hides the buttons' captions together and, with CanScroll, scrolls its children
// horizontally when they are wider than the bar, with the non-client scroll buttons of
// TbsNCScrollButtons (owned). Image lists and SkinData are not owned (their destruction clears the
// reference). Threads: UI thread only; timers are window timers on it.

#include "skin/controls/bsNCScrollButtons.h"
#include "skin/controls/bsSkinPanel.h"

namespace skin {

class TbsSkinToolBar : public TbsSkinPanel, public IbsSkinChildPlacer, private IbsNCScrollHost {
 public:
  PL_CLASS(TbsSkinToolBar, TbsSkinPanel)
  explicit TbsSkinToolBar(pl::TComponent* AOwner);
  ~TbsSkinToolBar() override;

  bool AdjustControls() const { return FAdjustControls; }
  void SetAdjustControls(bool Value) { FAdjustControls = Value; }
  bool CanScroll() const { return FCanScroll; }
  void SetCanScroll(bool Value);
  bool HotScroll() const { return FScroll.HotScroll; }
  void SetHotScroll(bool Value) { FScroll.HotScroll = Value; }
  int ScrollOffset() const { return FScroll.ScrollOffset(); }
  // Values below 0 are ignored; 0 scrolls one client width per step.
  void SetScrollOffset(int Value) { FScroll.SetScrollOffset(Value); }
  int ScrollTimerInterval() const { return FScroll.ScrollTimerInterval(); }
  // Values below 1 are ignored.
  void SetScrollTimerInterval(int Value) { FScroll.SetScrollTimerInterval(Value); }
  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  pl::TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(pl::TCustomImageList* Value);
  pl::TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(pl::TCustomImageList* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool AutoShowHideCaptions() const { return FAutoShowHideCaptions; }
  void SetAutoShowHideCaptions(bool Value) { FAutoShowHideCaptions = Value; }
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  int WidthWithCaptions() const { return FWidthWithCaptions; }
  void SetWidthWithCaptions(int Value) { FWidthWithCaptions = Value; }
  int WidthWithoutCaptions() const { return FWidthWithoutCaptions; }
  void SetWidthWithoutCaptions(int Value) { FWidthWithoutCaptions = Value; }

  // Passes the skin data on to every child speed button and bevel.
  void SetSkinData(TbsSkinData* Value) override;
  void SetSkinDataName(const pl::String& Value) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void GetSkinData() override;

  // Scrolling state (read by tests and the application).
  int ScrollPosition() const { return FScroll.Position(); }
  int ScrollMax() const { return FScroll.Max(); }
  int ScrollPage() const { return FScroll.Page(); }
  bool ScrollButtonsVisible() const { return FScroll.Visible(); }
  int ScrollTimerMode() const { return FScroll.TimerMode(); }
  // Back (0) or forward (1) by one step; the timer stops at either end.
  void ScrollStep(int Direction) { FScroll.ScrollStep(Direction); }
  void CheckScroll() { FScroll.CheckScroll(); }
  void CenterControls();
  // With AdjustControls, a child with Align alNone gets ATop centring AHeight in the bar's
  // GetSkinClientRect; any other keeps its bounds.
  void PlaceSkinChild(pl::TControl* AChild, int& ALeft, int& ATop, int& AWidth, int& AHeight) override;
  // The window timer 1 scrolls TimerMode 1 back, 2 forward.
  void StartScroll(int Mode) { FScroll.StartScroll(Mode); }
  void StopScroll() { FScroll.StopScroll(); }
  pl::TRect ScrollButtonRect(int Index) const { return FScroll.ButtonRect(Index); }

 protected:
  void WndProc(pl::TMessage& Message) override;
  void AdjustClientRect(pl::TRect& Rect) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawSkinImage(pl::TBitmap* B) override;

 private:
  const TbsDataSkinButtonControl* ScrollButtonSkin(TbsSkinData*& ASkinData) override;
  void ScrolledControls() override { Repaint(); }

  bool FAdjustControls = true, FCanScroll = false;
  TbsNCScrollButtons FScroll{this, this, bssaHorizontal};
  const TbsDataSkinButtonControl* ButtonData = nullptr;
  pl::TCustomImageList *FImages = nullptr, *FDisabledImages = nullptr, *FHotImages = nullptr;
  bool FFlat = false, FAutoShowHideCaptions = false, FShowCaptions = false;
  int FWidthWithCaptions = 0, FWidthWithoutCaptions = 0;
};

}  // namespace skin
