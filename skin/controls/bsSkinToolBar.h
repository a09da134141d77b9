#pragma once
// TbsSkinToolBar: a skinned panel for tool buttons. It lends its image lists and its Flat setting
// to the TbsSkinSpeedButtons on it, centres its other children vertically (AdjustControls),
// shows or hides the buttons' captions together and, with CanScroll, scrolls its children
// horizontally when they are wider than the bar: two 12-pixel scroll buttons live in its
// non-client area; a press, a held button or (HotScroll) mere hovering scrolls by ScrollOffset
// pixels every ScrollTimerInterval ms on window timer 1; window timer 2 (100 ms) watches the
// mouse leaving the bar. Image lists and SkinData are not owned (their destruction clears the
// reference). Threads: UI thread only; timers are window timers on it.

#include "skin/controls/bsSkinPanel.h"

namespace skin {

class TbsDataSkinButtonControl;

// Hit-test answers of the two scroll buttons.
inline constexpr pl::LRESULT HTBSSCROLLBACK = 119, HTBSSCROLLFORWARD = 120;

// A control with Align alNone whose parent is a TbsSkinToolBar with AdjustControls gets ATop
// centring AHeight in the bar's GetSkinClientRect; any other control keeps ATop.
void CenterInSkinToolBar(pl::TControl* AControl, int& ATop, int AHeight);

class TbsSkinToolBar : public TbsSkinPanel {
 public:
  PL_CLASS(TbsSkinToolBar, TbsSkinPanel)
  explicit TbsSkinToolBar(pl::TComponent* AOwner);
  ~TbsSkinToolBar() override;

  bool AdjustControls() const { return FAdjustControls; }
  void SetAdjustControls(bool Value) { FAdjustControls = Value; }
  bool CanScroll() const { return FCanScroll; }
  void SetCanScroll(bool Value);
  bool HotScroll() const { return FHotScroll; }
  void SetHotScroll(bool Value) { FHotScroll = Value; }
  int ScrollOffset() const { return FScrollOffset; }
  // Values below 0 are ignored; 0 scrolls one client width per step.
  void SetScrollOffset(int Value);
  int ScrollTimerInterval() const { return FScrollTimerInterval; }
  // Values below 1 are ignored.
  void SetScrollTimerInterval(int Value);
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
  int ScrollPosition() const { return SPosition; }
  int ScrollMax() const { return SMax; }
  int ScrollPage() const { return SPage; }
  bool ScrollButtonsVisible() const { return Buttons[0].Visible; }
  int ScrollTimerMode() const { return TimerMode; }
  // Back (0) or forward (1) by one step; the timer stops at either end.
  void ScrollStep(int Direction);
  void CheckScroll();
  void CenterControls();
  // The window timer 1 scrolls TimerMode 1 back, 2 forward.
  void StartScroll(int Mode);
  void StopScroll();
  pl::TRect ScrollButtonRect(int Index) const { return Buttons[Index].R; }

 protected:
  void WndProc(pl::TMessage& Message) override;
  void AdjustClientRect(pl::TRect& Rect) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawSkinImage(pl::TBitmap* B) override;

 private:
  struct TScrollButton {
    pl::TRect R;
    bool MouseIn = false, Down = false, Visible = false;
  };
  void ShowScrollButtons(bool Value);
  void ScrollControls(int Delta);
  void UpdateScroll();
  void DrawScrollButton(pl::TCanvas* C, int Index);
  void PaintScrollButtons();
  void StartMouseTracking();
  void StopMouseTracking();
  void KillScrollTimer();
  int ScrollClientWidth();
  bool ScrollHotPressed(const TScrollButton& B) const { return B.MouseIn && (B.Down || FHotScroll); }

  bool FAdjustControls = true, FMouseIn = false, FCanScroll = false, FHotScroll = false;
  int TimerMode = 0, SMax = 0, SPosition = 0, SPage = 0, SOldPosition = 0, FHSizeOffset = 0;
  int FScrollOffset = 0, FScrollTimerInterval = 50;
  TScrollButton Buttons[2];
  const TbsDataSkinButtonControl* ButtonData = nullptr;
  pl::TCustomImageList *FImages = nullptr, *FDisabledImages = nullptr, *FHotImages = nullptr;
  bool FFlat = false, FAutoShowHideCaptions = false, FShowCaptions = false;
  int FWidthWithCaptions = 0, FWidthWithoutCaptions = 0;
  bool FScrollTimerOn = false, FTrackTimerOn = false;
};

}  // namespace skin
