#pragma once
// TbsNCScrollButtons: scrolls the children of a container along one axis when they do not fit,
// with two 12-pixel scroll buttons kept in the container's non-client area (left and right, or
// top and bottom). A press, a held button or, with HotScroll, mere hovering scrolls by
// ScrollOffset pixels (0: one client extent) every ScrollTimerInterval ms on the container's
// window timer 1; window timer 2 (100 ms) watches the mouse leaving the container. Showing or
// hiding the buttons changes the frame in place, so the window and its focus stay.
//
// The container owns the helper and passes its messages through WndProcBefore and
// WndProcAfter; the helper never owns the container, its children or the skin data that the
// host names for the buttons. Threads: UI thread only; timers are window timers on it.

#include "platform/controls/Controls.h"

namespace skin {

class TbsSkinData;
class TbsDataSkinButtonControl;

// Hit-test answers of the two scroll buttons.
inline constexpr pl::LRESULT HTBSSCROLLBACK = 119, HTBSSCROLLFORWARD = 120;

enum TbsScrollAxis { bssaHorizontal, bssaVertical };

// The "resizetoolbutton" element of SD that scrolling pages draw their buttons with, with SD in
// ASkinData; null (and ASkinData null) without skin data or without that button element.
const TbsDataSkinButtonControl* ResizeToolButtonElement(TbsSkinData* SD, TbsSkinData*& ASkinData);

// What the container tells the helper.
class IbsNCScrollHost {
 public:
  virtual ~IbsNCScrollHost() = default;
  // The element that draws the buttons and its skin data; null for the default look.
  virtual const TbsDataSkinButtonControl* ScrollButtonSkin(TbsSkinData*& ASkinData) = 0;
  // The children were shifted (ScrollBy); repaint what ScrollBy does not.
  virtual void ScrolledControls() {}
};

class TbsNCScrollButtons {
 public:
  static constexpr int ButtonSize = 12;

  TbsNCScrollButtons(pl::TWinControl* AControl, IbsNCScrollHost* AHost, TbsScrollAxis AAxis);
  ~TbsNCScrollButtons();

  bool HotScroll = false;
  // Everything fitting also resets SOldPosition.
  bool ResetOldPositionOnFit = false;
  int ScrollOffset() const { return FScrollOffset; }
  // Values below 0 are ignored.
  void SetScrollOffset(int Value) {
    if (Value >= 0) FScrollOffset = Value;
  }
  int ScrollTimerInterval() const { return FScrollTimerInterval; }
  // Values below 1 are ignored.
  void SetScrollTimerInterval(int Value) {
    if (Value > 0) FScrollTimerInterval = Value;
  }

  int Position() const { return SPosition; }
  int Max() const { return SMax; }
  int Page() const { return SPage; }
  int TimerMode() const { return FTimerMode; }
  bool Visible() const { return Buttons[0].Visible; }
  pl::TRect ButtonRect(int Index) const { return Buttons[Index].R; }
  bool ButtonHot(int Index) const { return Buttons[Index].MouseIn; }
  bool ButtonDown(int Index) const { return Buttons[Index].Down; }

  // The container's client extent along the axis (without a window: its size less the strips).
  int ClientExtent() const;
  // Notes the growth along the axis at a SetBounds (AOldExtent: the extent before it).
  void NoteResize(int AOldExtent);
  // Measures the children and shows, hides or adjusts the scrolling (nothing at size 0).
  void CheckScroll();
  // Back (0) or forward (1) by one step; the timer stops at either end.
  void ScrollStep(int Direction);
  // Timer 1 scrolls TimerMode 1 back, 2 forward.
  void StartScroll(int Mode);
  // Timer 1 stops, then one step in the direction that ran.
  void StopScroll();
  // Both buttons show or hide together; the frame is recalculated and the children realigned.
  void ShowScrollButtons(bool Value);
  // The children's virtual strip along the axis: -Position .. max(Max, client extent); the cross
  // axis is ACrossFrom .. ACrossTo.
  pl::TRect VirtualStrip(int ACrossFrom, int ACrossTo) const;
  // Draws the visible buttons on the window's device context, or into DC when given.
  void PaintButtons(pl::HDC DC = pl::HDC());
  // Stops both timers (the container is going).
  void Release();

  // Messages: WndProcBefore answers true when the message is done (the inherited handling must not
  // run); WndProcAfter runs after the inherited handling.
  bool WndProcBefore(pl::TMessage& Message);
  void WndProcAfter(pl::TMessage& Message);

 private:
  struct TScrollButton {
    pl::TRect R;
    bool MouseIn = false, Down = false, Visible = false;
  };
  void ScrollControls(int Delta);
  void SetButtonRects();
  void DrawScrollButton(pl::TCanvas* C, int Index, TbsSkinData* SD, const TbsDataSkinButtonControl* Data);
  void StartMouseTracking();
  void StopMouseTracking();
  void KillScrollTimer();
  void KillTrackTimer();
  int HitButton(pl::WPARAM Hit) const;
  bool HotPressed(const TScrollButton& B) const { return B.MouseIn && (B.Down || HotScroll); }

  pl::TWinControl* FControl;
  IbsNCScrollHost* FHost;
  TbsScrollAxis FAxis;
  bool FMouseIn = false, FScrollTimerOn = false, FTrackTimerOn = false;
  int FTimerMode = 0, SMax = 0, SPosition = 0, SPage = 0, SOldPosition = 0, FSizeOffset = 0;
  int FScrollOffset = 0, FScrollTimerInterval = 50;
  TScrollButton Buttons[2];
};

}  // namespace skin
