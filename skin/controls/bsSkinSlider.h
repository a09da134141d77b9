#pragma once
// TbsSkinCustomSlider / TbsSkinSlider: a track bar (the player's seek bar): a ruler, an optional
// row of scale points and a thumb, dragged, moved by holding the ruler beside it (a jump at once,
// then every 400 ms while the thumb has not passed the mouse) or by keys. Value lies in
// MinValue..MaxValue and moves in steps of Increment unless soSmooth is set. With a "slider" skin
// element the ruler and the thumb come from the skin picture; without one from four built-in
// pictures (or pictures the user assigned) or an image list for the thumb.
//
// Ownership: the slider owns its ruler bitmap and its four images; SkinData and ThumbImageList
// are not owned. Threads: UI thread only; OnChange, OnChanged and OnDrawPoints run inside the
// mouse, key, timer and paint handlers.

#include <array>
#include <functional>
#include <memory>

#include "platform/core/Set.h"
#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

enum TbsSliderOrientation : int { soHorizontal, soVertical };
enum TbsSliderOption : int { soShowFocus, soShowPoints, soSmooth, soRulerOpaque, soThumbOpaque };
using TbsSliderOptions = pl::TSet<TbsSliderOption>;
enum TbsSliderImage : int { siHThumb, siHRuler, siVThumb, siVRuler };
using TbsSliderImages = pl::TSet<TbsSliderImage>;
enum TbsJumpMode : int { jmNone, jmHome, jmEnd, jmNext, jmPrior };

// Draws the built-in picture of a slot into B: "BS_HTB" 10 × 15 (two 5 × 15 thumbs), "BS_HRL"
// 10 × 7, "BS_VTB" 31 × 7 (two 15 × 7 thumbs), "BS_VRL" 7 × 10. The bottom-left pixel is the
// transparent colour.
void LoadBuiltInSliderImage(TbsSliderImage Slot, pl::TBitmap* B);

class TbsSkinCustomSlider : public TbsSkinControl {
 public:
  PL_CLASS(TbsSkinCustomSlider, TbsSkinControl)
  explicit TbsSkinCustomSlider(pl::TComponent* AOwner);
  ~TbsSkinCustomSlider() override;

  // ---- Value model --------------------------------------------------------------------------
  int Value() const { return FValue; }
  // Clamped to the range (not rounded to Increment); OnChange when it changed.
  void SetValue(int V);
  int MinValue() const { return FMinValue; }
  int MaxValue() const { return FMaxValue; }
  // Ignored unless AMin < AMax; a range narrower than Increment shrinks Increment to it.
  void SetRange(int AMin, int AMax);
  void SetMinValue(int V) { if (V != FMinValue) SetRange(V, FMaxValue); }
  void SetMaxValue(int V) { if (V != FMaxValue) SetRange(FMinValue, V); }
  int Increment() const { return FIncrement; }
  // Ignored for V <= 0.
  void SetIncrement(int V);

  // ---- Look ---------------------------------------------------------------------------------
  TbsSliderOrientation Orientation() const { return FOrientation; }
  // Swaps width and height.
  void SetOrientation(TbsSliderOrientation V);
  TbsSliderOptions Options() const { return FOptions; }
  void SetOptions(TbsSliderOptions V);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
  bool UseSkinThumb() const { return FUseSkinThumb; }
  void SetUseSkinThumb(bool V);
  int NumThumbStates() const { return FNumThumbStates; }
  void SetNumThumbStates(int V);
  int EdgeSize() const { return FEdgeSize; }
  // Accepted only when both ends fit in the ruler image.
  void SetEdgeSize(int V);
  pl::TCustomImageList* ThumbImageList() const { return FThumbImageList; }
  void SetThumbImageList(pl::TCustomImageList* V);
  int ThumbImageIndex = 0, ThumbActiveImageIndex = 1;
  // Slot images: a bitmap is copied in (a user image); null brings the built-in picture back.
  pl::TBitmap* Image(TbsSliderImage Slot) const { return FImages[Slot].get(); }
  void SetImage(TbsSliderImage Slot, pl::TBitmap* B);
  TbsSliderImages UserImages() const { return FUserImages; }

  std::function<void(pl::TObject*)> OnChange, OnChanged;
  // Replaces the default scale points.
  std::function<void(pl::TObject* Sender, pl::TCanvas* Canvas)> OnDrawPoints;

  // ---- Geometry (read by tests) ---------------------------------------------------------------
  pl::TRect ThumbRect() const { return FThumbRect; }
  pl::TPoint RulerOrg() const { return FRulerOrg; }
  pl::TRect PointsRect() const { return FPointsRect; }
  pl::TBitmap* Ruler() const { return FRuler.get(); }
  // Ruler length minus the thumb length along the bar (the thumb's travel).
  int GetRulerLength() const;
  int GetOffsetByValue(int V) const;
  // MinValue when the thumb has no room to travel.
  int GetValueByOffset(int P) const;
  TbsJumpMode JumpModeAt(int X, int Y) const;
  void JumpTo(TbsJumpMode Mode);
  void DefaultDrawPoints(int PointsStep, int PointsHeight, int ExtremePointsHeight);
  bool Sliding() const { return FSliding; }
  bool Tracking() const { return FTracking; }

  void GetSkinData() override;
  void ChangeSkinData() override;
  void CheckParentBackground() override;

  // From the element.
  pl::TRect HRulerRect, HThumbRect, VRulerRect, VThumbRect;
  int SkinEdgeSize = 0;
  pl::TColor BGColor = pl::clBtnFace, PointsColor = pl::clWindowText;
  pl::TBitmap* Picture = nullptr;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void Resize() override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  virtual void AdjustElements();
  virtual void RangeChanged() {}
  virtual void ThumbMouseDown(int X, int Y);
  virtual void ThumbMouseMove(int X, int Y);
  virtual void ThumbMouseUp();
  virtual void Change();
  virtual void Changed();

 private:
  bool SkinThumb() const;
  pl::TPoint ThumbSize() const;
  void BuildSkinRuler();
  void BuildImageRuler();
  int AdjustThumb(int P) const;
  void SetThumbOffset(int P);
  void TimerTrack();
  void StopTracking();
  void DrawPoints(pl::TCanvas* C, int Step, int ExtremeLen, int NormalLen);
  void DrawThumb(pl::TCanvas* C);

  pl::TCustomImageList* FThumbImageList = nullptr;
  bool FUseSkinThumb = true;
  bool FTransparent = false;
  TbsSliderImages FUserImages;
  std::array<std::unique_ptr<pl::TBitmap>, 4> FImages;
  int FEdgeSize = 2;
  std::unique_ptr<pl::TBitmap> FRuler;
  pl::TPoint FRulerOrg;
  pl::TRect FThumbRect;
  bool FThumbDown = false;
  int FNumThumbStates = 2;
  pl::TRect FPointsRect;
  TbsSliderOrientation FOrientation = soHorizontal;
  TbsSliderOptions FOptions;
  int FMinValue = 0, FMaxValue = 100, FIncrement = 10, FValue = 0;
  int FHit = 0;
  bool FSliding = false, FTracking = false, FTimerActive = false;
  pl::TPoint FMousePos;
  TbsJumpMode FStartJump = jmNone;
  bool FCreating = true;
  // The canvas DrawPoints draws on during a paint.
  pl::TCanvas* FPaintCanvas = nullptr;
};

class TbsSkinSlider : public TbsSkinCustomSlider {
 public:
  PL_CLASS(TbsSkinSlider, TbsSkinCustomSlider)
  using TbsSkinCustomSlider::TbsSkinCustomSlider;
};

}  // namespace skin
