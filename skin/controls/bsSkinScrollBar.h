#pragma once
// TbsSkinScrollBar: a stand-alone scroll bar (decrement arrow, track with thumb, increment
// arrow) drawn from a "scrollbar" skin element (default names "hscrollbar", "vscrollbar") or in
// a flat default look. Value model Min..Max with Position, PageSize (0 = fixed-size thumb),
// SmallChange and LargeChange; positions always clamp to Min..Max - PageSize + 1 (never below
// Min). Arrows and track pages repeat while the left button is held: after 500 ms, then every
// 50 ms (window timer 1). Keys and the wheel act only with CanFocused.
//
// Other skinned controls create it in code and drive it through SetRange, SetPosition,
// SetPageSize, SetMin, SetSmallChange, SetLargeChange, SetKind and SetBoth; SetRange and
// SimplySetPosition never raise OnChange.
//
// Ownership: SkinData is not owned. Threads: UI thread only; every event runs inside a mouse,
// key or timer handler.

#include <functional>

#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

enum TScrollBarKind : int { sbHorizontal, sbVertical };

// One part of the bar: its rectangle in the control, hovered, pressed.
struct TbsCBButtonX {
  pl::TRect R;
  bool MouseIn = false;
  bool Down = false;
};

class TbsSkinScrollBar : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinScrollBar, TbsSkinCustomControl)
  explicit TbsSkinScrollBar(pl::TComponent* AOwner);
  ~TbsSkinScrollBar() override;

  // Part indices of Buttons.
  enum : int { THUMB = 0, UPBUTTON = 1, DOWNBUTTON = 2 };
  // Repeat timer jobs.
  enum : int { tmNone = 0, tmDecrement = 1, tmIncrement = 2, tmPageUp = 3, tmPageDown = 4 };

  // ---- Value model ------------------------------------------------------------------------
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Position() const { return FPosition; }
  int PageSize() const { return FPageSize; }
  int SmallChange() const { return FSmallChange; }
  int LargeChange() const { return FLargeChange; }
  // Clamps; a changed position repaints and raises OnChange.
  void SetPosition(int Value);
  // As SetPosition without OnChange.
  void SimplySetPosition(int AValue);
  // Min, Max, PageSize, then the clamped position; no OnChange.
  void SetRange(int AMin, int AMax, int APosition, int APageSize);
  void SetMin(int Value);
  void SetMax(int Value);
  // Stored only when the page fits the range beside the position.
  void SetPageSize(int Value);
  void SetSmallChange(int Value);
  void SetLargeChange(int Value);
  // The position clamp.
  int ClampPosition(int Value) const;

  TScrollBarKind Kind() const { return FKind; }
  // Stores and repaints; the caller sets the matching element name.
  void SetKind(TScrollBarKind Value);
  bool Both() const { return FBoth; }
  // On: the element becomes BothSkinDataName (the old name is remembered); off: back.
  void SetBoth(bool Value);
  int BothMarkerWidth() const { return FBothMarkerWidth; }
  void SetBothMarkerWidth(int Value);
  pl::String BothSkinDataName = "bothhscrollbar";
  bool CanFocused() const { return FCanFocused; }
  void SetCanFocused(bool Value);

  std::function<void(pl::TObject*)> OnChange, OnUpButtonClick, OnDownButtonClick, OnLastChange, OnPageUp,
      OnPageDown;

  // ---- Layout (read by tests and owners) --------------------------------------------------
  // Places the parts at the current size.
  void CalcRects();
  const TbsCBButtonX& Button(int Index) const { return Buttons[Index]; }
  int Offset1 = 0, Offset2 = 0, BOffset = 0;
  pl::TRect NewTrackArea;
  int TimerMode = tmNone;
  bool WaitMode = false;

  void GetSkinData() override;

  // Copied from the element.
  pl::TRect TrackArea, UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
      DownDownButtonRect, ThumbRect, ActiveThumbRect, DownThumbRect;
  int ThumbOffset1 = 0, ThumbOffset2 = 0;
  bool ThumbTransparent = false;
  pl::TColor ThumbTransparentColor = 0;
  bool ThumbStretchEffect = false;
  int ThumbMinSize = 0, ThumbMinPageSize = 0;
  pl::TRect GlyphRect, ActiveGlyphRect, DownGlyphRect;
  bool GlyphTransparent = false;
  pl::TColor GlyphTransparentColor = 0;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void CalcSizeFromSkin(int& W, int& H) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;

 private:
  // The fraction of the range the position stands at.
  double PositionFraction() const;
  void CalcValue(int MousePos);
  void TestActive(int X, int Y);
  void ButtonDown(int I);
  void ButtonUp(int I, int X, int Y);
  void ButtonEnter(int I);
  void ButtonLeave(int I);
  void ArrowStep(int I);
  void StartTimer(unsigned Interval);
  void StartScroll();
  void StopTimer();
  void TimerTick();
  bool InPart(int I, int X, int Y) const;
  void DrawPartDefault(pl::TCanvas* C, int I, bool Pressed);

  pl::String FNormalSkinDataName;
  bool FDown = false;
  int OMPos = 0, OldBOffset = 0, MX = 0, MY = 0;
  bool MouseD = false;
  int FBothMarkerWidth = 19;
  bool FClicksDisabled = false;
  bool FCanFocused = false;
  int ActiveButton = -1, OldActiveButton = -1, CaptureButton = -1;
  TbsCBButtonX Buttons[3];
  int FMin = 0, FMax = 100, FSmallChange = 1, FLargeChange = 1, FPosition = 0;
  TScrollBarKind FKind = sbHorizontal;
  int FPageSize = 0;
  bool FBoth = false;
  bool FTimerOn = false;
};

// Hands an external skinned bar to AOwner (a list or tree view that scrolls through it): the bar
// in AField is let go, AValue is watched for its freeing, enabled, hidden until the view needs it
// and calls AOnChange when moved. The owner updates its bars afterwards.
void LinkExternalScrollBar(pl::TComponent* AOwner, TbsSkinScrollBar*& AField, TbsSkinScrollBar* AValue,
                           std::function<void()> AOnChange);

}  // namespace skin
