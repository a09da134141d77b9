#pragma once
// The skinned hint: TbsSkinHintWindow draws a hint from the skin's HINTWINDOW picture (or a plain
// info-colour box without one), turning the hint's LineSeparator into line breaks and keeping
// itself inside the work area; TbsSkinHint makes it the application's hint-window class, hooks the
// application's OnShowHint and shows hints at the cursor or beside a rectangle after the
// application's HintPause, hiding them after HintHidePause.
// Ownership: TbsSkinHint owns its window HW, DefaultFont and the hint timer; SkinData is not
// owned (its removal clears the reference). Destroying the component puts the application's
// previous hint-window class and OnShowHint back. The window serves the first active TbsSkinHint
// of the main form. Threads: UI thread only; timers fire on it.

#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"

namespace skin {

class TbsSkinData;
class TbsSkinHint;

class TbsSkinHintWindow : public pl::THintWindow {
 public:
  PL_CLASS(TbsSkinHintWindow, pl::THintWindow)
  explicit TbsSkinHintWindow(pl::TComponent* AOwner);
  ~TbsSkinHintWindow() override;

  // Shows AHint with its top-left corner at Rect's (nothing without an active hint component).
  void ActivateHint(pl::TRect Rect, const pl::String& AHint) override;
  void ActivateHintData(pl::TRect Rect, const pl::String& AHint, void*) override {
    ActivateHint(Rect, AHint);
  }
  // Centred horizontally on ARect, above it (ATop) or below it.
  void ActivateHintFromRect(pl::TRect ARect, const pl::String& AHint, bool ATop);
  // The window size for AHint in the look of the active component (the text is prepared first).
  pl::TSize HintSize(const pl::String& AHint);

  pl::TRect NewClRect;
  pl::TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;

 private:
  TbsSkinHint* FindSkinHint();
  void PrepareText(const pl::String& AHint);
  pl::TSize CalcHintSize();
  void ShowAt(pl::TRect R);

  TbsSkinHint* FspHint = nullptr;
  TbsSkinData* FSD = nullptr;
};

class TbsSkinHint : public pl::TComponent {
 public:
  PL_CLASS(TbsSkinHint, pl::TComponent)
  explicit TbsSkinHint(pl::TComponent* AOwner);
  ~TbsSkinHint() override;

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TbsSkinData* SkinData() const { return FSD; }
  void SetSkinData(TbsSkinData* Value);
  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value) { FDefaultFont->Assign(Value); }
  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
  // Replaced by line breaks in hint texts; empty or containing LF/CR: no replacement.
  const pl::String& LineSeparator() const { return FLineSeparator; }
  void SetLineSeparator(const pl::String& Value) { FLineSeparator = Value; }
  pl::TShowHintEvent OnShowHint;

  // Delayed: shown after HintPause at the cursor (or beside AFromRect), hidden after HintHidePause.
  void ActivateHint2(const pl::String& AHint);
  void ActivateHint3(pl::TRect AFromRect, const pl::String& AHint, bool ATop);
  // Immediate, at the screen point P.
  void ActivateHint(pl::TPoint P, const pl::String& AHint);
  // Cancels a pending hint and hides the window.
  void HideHint();
  bool IsVisible() const;
  TbsSkinHintWindow* Window() const { return HW; }
  // Scan lines below the cursor's hot spot: the system cursor height here.
  int GetCursorHeightMargin() const;

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  void AppShowHint(pl::String& HintStr, bool& CanShow, pl::THintInfo& HintInfo);
  void StartTimer(const pl::String& AHint);
  void TimerFired();

  bool FActive = true;
  TbsSkinData* FSD = nullptr;
  TbsSkinHintWindow* HW = nullptr;
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true;
  std::unique_ptr<pl::TTimer> HintTimer;
  bool FTimerShows = false;
  pl::String HintText;
  pl::String FLineSeparator = "@";
  pl::TRect FromRect;
  bool Top = false, FFromRect = false;
  // The application's state before this component, put back by the destructor.
  pl::THintWindowClass FOldHintWindowClass;
  pl::TShowHintEvent FOldShowHint;
  bool FInstalled = false;

  friend class TbsSkinHintWindow;
};

}  // namespace skin
