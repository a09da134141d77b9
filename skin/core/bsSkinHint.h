#pragma once
// The skinned hint: TbsSkinHintWindow draws a hint from the skin's HINTWINDOW picture (or a plain
// info-colour box without one), turning the hint's LineSeparator into line breaks, showing a bold
// title and an image beside the text when given, keeping itself inside the work area, shaped by
// the skin's mask and optionally faded in with window alpha; TbsSkinHint makes it the
// application's hint-window class, hooks the application's OnShowHint (taking title and image
// from skinned controls) and shows hints at the cursor or beside a rectangle after the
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
#include "platform/gfx/ImageList.h"

namespace skin {

class TbsSkinData;
class TbsSkinHint;

// The hint title and image that the skinned control bases publish; the hint component's
// application hook reads them from the control under the mouse. The image list is not owned.
class TbsSkinHintProperties {
 public:
  virtual ~TbsSkinHintProperties() = default;
  pl::String HintTitle;
  int HintImageIndex = 0;
  pl::TCustomImageList* HintImageList = nullptr;
};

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
  // Title-and-image layout with its top-left corner at Rect's: a bold title above the text and
  // image AImageIndex of AImageList (none for an index outside it) left of both.
  void ActivateHintEx(pl::TRect Rect, const pl::String& AHintTitle, const pl::String& AHint, int AImageIndex,
                      pl::TCustomImageList* AImageList);
  // Centred horizontally on ARect, above it (ATop) or below it.
  void ActivateHintFromRect(pl::TRect ARect, const pl::String& AHint, bool ATop);
  // The window size for AHint in the look of the active component (the text is prepared first).
  pl::TSize HintSize(const pl::String& AHint);
  // The same for the title-and-image layout.
  pl::TSize HintSizeEx(const pl::String& AHintTitle, const pl::String& AHint, int AImageIndex,
                       pl::TCustomImageList* AImageList);

  pl::TRect NewClRect;
  pl::TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;

 private:
  TbsSkinHint* FindSkinHint();
  // Finds the component and the look; false (nothing to show) without an active component.
  bool Prepare();
  void PrepareText(const pl::String& AHint);
  pl::TSize CalcHintSize();
  pl::TSize CalcHintSizeEx();
  // Width and height of the title in bold, (0, 0) without one.
  pl::TSize TitleExtent();
  bool HasImage() const;
  // The skinned size from a content extent: the picture's border and the corners' minimum.
  pl::TSize SkinnedSize(int W, int H);
  void ShowAt(pl::TRect R);
  void UpdateAlpha();
  void UpdateRegion();
  void FadeIn();
  void PaintEx(pl::TCanvas* C, bool Skinned);

  TbsSkinHint* FspHint = nullptr;
  TbsSkinData* FSD = nullptr;
  // The window region applied (the window owns it), null when none.
  pl::HRGN FRgn;
  bool FOldAlphaBlend = false;
  pl::BYTE FOldAlphaBlendValue = 0;
  bool AExtendedStyle = false;
  // Title and image of the current title-and-image hint.
  pl::String FTitle;
  int FImageIndex = 0;
  pl::TCustomImageList* FImageList = nullptr;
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
  // Window alpha of the shown hint (layered window); with AlphaBlendAnimation the hint fades in
  // from 0 in steps of a tenth of the value, at least 4 ms apart, blocking the calling thread.
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value) { FAlphaBlend = Value; }
  pl::BYTE AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(pl::BYTE Value) { FAlphaBlendValue = Value; }
  bool AlphaBlendAnimation() const { return FAlphaBlendAnimation; }
  void SetAlphaBlendAnimation(bool Value) { FAlphaBlendAnimation = Value; }
  pl::TShowHintEvent OnShowHint;

  // Delayed: shown after HintPause at the cursor (or beside AFromRect), hidden after HintHidePause.
  void ActivateHint2(const pl::String& AHint);
  void ActivateTntHint2(const pl::String& AHint) { ActivateHint2(AHint); }
  void ActivateHintEx2(const pl::String& AHintTitle, const pl::String& AHint, int AImageIndex,
                       pl::TCustomImageList* AImageList);
  void ActivateHint3(pl::TRect AFromRect, const pl::String& AHint, bool ATop);
  // Immediate, at the screen point P.
  void ActivateHint(pl::TPoint P, const pl::String& AHint);
  void ActivateTntHint(pl::TPoint P, const pl::String& AHint) { ActivateHint(P, AHint); }
  void ActivateHintEx(pl::TPoint P, const pl::String& AHintTitle, const pl::String& AHint, int AImageIndex,
                      pl::TCustomImageList* AImageList);
  // Cancels a pending hint, hides the window and clears title and image.
  void HideHint();
  bool IsVisible() const;
  TbsSkinHintWindow* Window() const { return HW; }
  const pl::String& HintTitle() const { return FHintTitle; }
  int HintImageIndex() const { return FHintImageIndex; }
  pl::TCustomImageList* HintImageList() const { return FHintImageList; }
  // Scan lines from the current cursor's hot spot down to its lowest visible row (from its
  // monochrome mask); the system cursor height when the cursor or its mask cannot be read.
  int GetCursorHeightMargin() const;

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  void AppShowHint(pl::String& HintStr, bool& CanShow, pl::THintInfo& HintInfo);
  void StartTimer(const pl::String& AHint);
  void TimerFired();
  void SetHintImage(const pl::String& ATitle, int AIndex, pl::TCustomImageList* AList);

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
  bool FAlphaBlend = false, FAlphaBlendAnimation = false;
  pl::BYTE FAlphaBlendValue = 0;
  pl::String FHintTitle;
  int FHintImageIndex = 0;
  pl::TCustomImageList* FHintImageList = nullptr;
  // The application's state before this component, put back by the destructor.
  pl::THintWindowClass FOldHintWindowClass;
  pl::TShowHintEvent FOldShowHint;
  bool FInstalled = false;

  friend class TbsSkinHintWindow;
};

}  // namespace skin
