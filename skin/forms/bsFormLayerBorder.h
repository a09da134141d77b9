#pragma once
// The layered border of a skinned form: when the skin has a layer frame (TbsSkinData::LayerFrame,
// a 32-bit picture with alpha around the rectangle the form covers, ClRect), TbsFormLayerBorder
// cuts that picture into four strips for the form's current size and shows each in its own
// borderless top-level layered window (TbsFormLayerWindow) around the form. The strips follow the
// form's moves, sizes, activation (the inactive picture and alpha) and fades. The windows never
// take activation; a click on one activates the form, and when the frame enables hit testing the
// strips size the form from their edges and corners and move it by the caption area.
//
// Ownership: the form-skinning component owns one border for its lifetime; the border owns its
// timer, the four strip images and the four windows (made by Show, freed by Hide). The frame data
// and the form belong to the skin data and to the component's owner.
// Threads: the user-interface thread only; the mouse timer and window messages run on it.

#include <array>
#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinData.h"

namespace skin {

class TbsSkinForm;
class TbsFormLayerBorder;

enum TbsFormLayerBorderType { bsflLeft, bsflTop, bsflRight, bsflBottom };
enum TbsFormLayerBorderHit {
  bsflhNone,
  bsflhLeft,
  bsflhTop,
  bsflhRight,
  bsflhBottom,
  bsflhTopLeft,
  bsflhTopRight,
  bsflhBottomLeft,
  bsflhBottomRight,
  bsflCaption,
  bsflObject
};

// One strip window: WS_POPUP | layered, a tool window (no taskbar button), click-through when the
// frame's BorderRect is empty. Its mouse messages size and move the host form.
class TbsFormLayerWindow {
 public:
  TbsFormLayerWindow(TbsFormLayerBorder* AOwner, pl::TCustomForm* AForm);
  ~TbsFormLayerWindow();
  TbsFormLayerWindow(const TbsFormLayerWindow&) = delete;
  TbsFormLayerWindow& operator=(const TbsFormLayerWindow&) = delete;

  pl::HWND Handle() const { return FHandle; }
  pl::TRect BoundsRect() const;
  // The form may be sized from the border: sizeable, not rolled up, wsNormal.
  bool CanSize() const;
  // What lies under the cursor (screen position P; X, Y in the window's client coordinates).
  TbsFormLayerBorderHit GetHitMode(int X, int Y, pl::TPoint P);

  void MouseDown(pl::TMouseButton Button, int X, int Y);
  void MouseUp(pl::TMouseButton Button, int X, int Y);
  void MouseMove(int X, int Y);
  void DblClick(int X, int Y);
  void MouseEnter();
  void MouseLeave();

  TbsFormLayerBorderType BorderType = bsflLeft;
  bool FDown = false;
  pl::TPoint MousePos1, MousePos2;
  TbsFormLayerBorderHit FHitMode = bsflhNone;
  bool FInProcessMessages = false;

 private:
  pl::LRESULT WndProc(pl::UINT Msg, pl::WPARAM WParam, pl::LPARAM LParam);
  // Sizes the form from the drag step (dx, dy) by FHitMode.
  void SizeStep(int dx, int dy);
  void MoveStep(int dx, int dy);
  void ApplyBounds(int L, int T, int W, int H, bool AMoveBorderFirst, bool AHeightChanged);
  void ActivateForm();

  TbsFormLayerBorder* FLayerBorder;
  pl::TCustomForm* FForm;
  pl::HWND FHandle;
  pl::WNDPROC FProc;
  bool FMouseInside = false;
  pl::HCURSOR FCursor{};
};

class TbsFormLayerBorder {
 public:
  explicit TbsFormLayerBorder(TbsSkinForm* AOwner);
  ~TbsFormLayerBorder();
  TbsFormLayerBorder(const TbsFormLayerBorder&) = delete;
  TbsFormLayerBorder& operator=(const TbsFormLayerBorder&) = delete;

  // Takes ASkinData's layer frame (none: FData null, and every operation below does nothing).
  void InitFrame(TbsSkinData* ASkinData, pl::TCustomForm* AForm);
  // Builds the strips for the outer rectangle and shows four new windows around it.
  void Show(int X, int Y, int AWidth, int AHeight);
  // When visible: rebuilds the strips and places the windows.
  void SetBounds(int X, int Y, int AWidth, int AHeight);
  // When visible: rebuilds the strips and repaints the windows where they stand.
  void Update(int X, int Y, int AWidth, int AHeight);
  // The strips for the size drawn with their alpha onto a canvas at (X, Y).
  void Draw(pl::TCanvas* C, int X, int Y, int AWidth, int AHeight);
  void Hide();
  void ShowWithForm();
  void UpdateBorder();
  void SetBoundsWithForm();
  void SetBoundsWithForm2(int AW, int AH);
  void SetBoundsWithForm3(int ALeft, int ATop, int AW, int AH);
  void MoveWithForm();
  void MoveWithForm2(int ALeft, int ATop);
  // Shows the border at alpha 0 and fades it in to the current alpha in steps of a fifteenth.
  void ShowWithFormAnimation();
  void SetAlphaBlend();
  void SetAlphaBlend2();
  // Scales the frame's active and inactive alpha by AFormAlpha / 255 (rounded half to even).
  void CheckFormAlpha(int AFormAlpha, bool AUpdate);
  void SetActive(bool AValue, bool AUpdate);
  // The object hit test of the top strip (full-border frames; X, Y in its coordinates).
  void UpdateActiveObject(int X, int Y);
  // The outer rectangle of a form at (L, T) of W × H (the frame's offsets, collapsed height).
  pl::TRect OuterRect(int L, int T, int W, int H, bool AUseCollapse = true) const;

  TbsDataSkinLayerFrame* Data() const { return FData; }
  bool Visible() const { return FVisible; }
  bool IsActive() const { return FActive; }
  int CurrentAlphaBlendValue() const { return FCurrentAlphaBlendValue; }
  int CurrentInActiveAlphaBlendValue() const { return FCurrentInActiveAlphaBlendValue; }
  // The alpha the strips show now (active or inactive).
  int CurrentAlpha() const { return FActive ? FCurrentAlphaBlendValue : FCurrentInActiveAlphaBlendValue; }
  TbsFormLayerWindow* Window(TbsFormLayerBorderType T) const { return FWindows[T].get(); }
  TbsBitmap* Image(TbsFormLayerBorderType T) const { return FImages[T].get(); }

  TbsSkinForm* BSF;
  pl::TCustomForm* FForm = nullptr;
  std::unique_ptr<pl::TTimer> MouseTimer;
  int LeftSize = 0, TopSize = 0, RightSize = 0, BottomSize = 0;
  int HitTopLeftX = 0, HitTopLeftY = 0, HitTopRightX = 0, HitTopRightY = 0;
  int HitBottomLeftX = 0, HitBottomLeftY = 0, HitBottomRightX = 0, HitBottomRightY = 0;
  int OldActiveObject = -1, ActiveObject = -1, MouseCaptureObject = -1;

 private:
  void CreateImages(int AWidth, int AHeight);
  void CalcObjectRects();
  // The window's image pushed into it at its place with the current alpha.
  void ApplyImage(TbsFormLayerBorderType T);
  // Places each window inside the outer rectangle (each as large as its image).
  void PlaceWindows(const pl::TRect& Outer, bool AShow);
  void MouseTimerTick();
  void ReleaseButtonObjects();

  TbsSkinData* FSD = nullptr;
  TbsDataSkinLayerFrame* FData = nullptr;
  bool FVisible = false;
  bool FActive = true;
  int FWidth = 0, FHeight = 0;
  int FCurrentAlphaBlendValue = -1, FCurrentInActiveAlphaBlendValue = 255;
  std::array<std::unique_ptr<TbsBitmap>, 4> FImages;
  std::array<std::unique_ptr<TbsFormLayerWindow>, 4> FWindows;
};

}  // namespace skin
