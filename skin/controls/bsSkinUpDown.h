#pragma once
// TbsSkinUpDown: two arrow buttons stepping Position between Min and Max by Increment.
//
// Button 0 steps up (+Increment), button 1 down. A click (press and release on the same
// button, any mouse button) steps once and fires OnUpButtonClick / OnDownButtonClick; holding a
// button repeats on window timer 1: nothing for 500 ms, then a step every 100 ms (the first about
// 600 ms after the press); leaving the held button pauses the repeat and coming back resumes it
// every 50 ms. Steps that would leave Min..Max are dropped. Increment 0 makes plain buttons.
// Looks: the element "hupdown"/"vupdown" with UseSkinSize (its picture and the buttons' hover and
// pressed images), the "resizebutton" element at any size without it, or the default look.
// Threads: UI thread only; events run on it.

#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

enum TUDOrientation { udHorizontal, udVertical };

class TbsSkinUpDown : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinUpDown, TbsSkinCustomControl)
  explicit TbsSkinUpDown(pl::TComponent* AOwner);
  ~TbsSkinUpDown() override;

  int Position() const { return FPosition; }
  // Outside Min..Max: ignored. Else stored and OnChange fires (no repaint).
  void SetPosition(int Value);
  int Min() const { return FMin; }
  // Raises Position to it without OnChange.
  void SetMin(int Value);
  int Max() const { return FMax; }
  // Lowers Position to it without OnChange.
  void SetMax(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation Value);
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value);

  struct TButton {
    pl::TRect R;
    bool MouseIn = false;
    bool Down = false;
  };
  const TButton& Button(int Index) const { return Buttons[Index]; }

  pl::TNotifyEvent OnUpButtonClick, OnDownButtonClick, OnChange;
  pl::TNotifyEvent OnMouseEnter, OnMouseLeave;

  void GetSkinData() override;

 protected:
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void CalcSizeFromSkin(int& W, int& H) override;
  void UpdateSkinRegion() override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void WndProc(pl::TMessage& Message) override;

 private:
  void CalcButtonRects();
  void UpdateActiveButton(int X, int Y);
  void StartTimer(unsigned Ms);
  void StopTimer();
  void DrawDefaultButton(pl::TCanvas* C, int I);
  void DrawResizeButton(pl::TCanvas* C, int I);
  int ArrowDirection(int I) const;

  bool FUseSkinSize = true;
  TUDOrientation FOrientation = udHorizontal;
  TButton Buttons[2];
  int OldActiveButton = -1, ActiveButton = -1, CaptureButton = -1;
  int TimerMode = 0;  // 0 idle, 1 stepping down, 2 stepping up
  bool WaitMode = false;
  int FIncrement = 1, FPosition = 0, FMin = 0, FMax = 100;
  pl::TRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect,
      ActiveDownButtonRect, DownDownButtonRect;
};

}  // namespace skin
