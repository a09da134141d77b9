#pragma once
// The objects of a skinned frame: caption buttons, the caption text, frame-animated pictures and
// user-drawn areas. Each is built from one object element of the loaded skin (or, for the six
// default caption buttons, from nothing) and lives in the ObjectList of its TbsSkinForm while
// that skin is in use. The form places them, finds the one under the mouse, forwards mouse events
// to it and asks it to draw itself into the frame (Draw) or into a 32-bit picture (DrawAlpha).
//
// Ownership: the form owns its objects (ClearObjects frees them). The pictures an object refers
// to belong to the skin data and are never freed here; the menu items linked to a button belong
// to their menu. Threads: the user-interface thread only; the morph and animation steps run from
// the form's timers on that thread.

#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"
#include "platform/gfx/Graphics.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/forms/bsQuickButtons.h"

namespace skin {

class TbsSkinForm;

// ---- Base -----------------------------------------------------------------------------------

class TbsActiveSkinObject : public pl::TObject {
 public:
  PL_CLASS(TbsActiveSkinObject, pl::TObject)
  // AData null makes an object with empty rectangles (the default caption buttons).
  TbsActiveSkinObject(TbsSkinForm* AParent, TbsDataSkinObject* AData);
  ~TbsActiveSkinObject() override = default;

  // Hit test at a point relative to ObjectRect's top-left: true without skin or mask, else only
  // on a black mask pixel (points beyond the mask count as white).
  virtual bool PointInMask(int X, int Y);
  virtual void ShowLayer();
  virtual void HideLayer();
  virtual bool CanMorphing();
  // Draws into a canvas in frame coordinates; UpDate is true when the object alone is redrawn.
  virtual void Draw(pl::TCanvas* Cnvs, bool UpDate);
  // Into a 32-bit picture with alpha (layered frames); nothing here.
  virtual void DrawAlpha(pl::TCanvas* Cnvs, TbsBitmap* ABitMap);
  virtual void DblClick() {}
  virtual void MouseDown(int X, int Y, pl::TMouseButton Button);
  virtual void MouseUp(int X, int Y, pl::TMouseButton Button);
  virtual void MouseMove(int X, int Y);
  virtual void MouseEnter();
  virtual void MouseLeave();

  bool EnableMorphing();
  // One morph step of 0.2 towards the active (or normal) look, then a redraw.
  void DoMorphing();
  // Through the morph timer when morphing applies, else drawn at once.
  void ReDraw();
  double MorphKf() const { return FMorphKf; }
  void SetMorphKf(double Value);

  TbsSkinForm* Parent;
  double FMorphKf = 0;
  bool FMouseIn = false;
  pl::TBitmap* Picture = nullptr;
  pl::TBitmap* ActivePicture = nullptr;
  pl::TBitmap* ActiveMaskPicture = nullptr;
  TbsSkinData* SD = nullptr;
  pl::String IDName;
  pl::String Hint;
  pl::TRect SkinRect, ActiveSkinRect, InActiveSkinRect;
  pl::TRect ObjectRect;
  // ObjectRect moved to screen coordinates.
  pl::TRect ScreenObjectRect();
  bool Active = false;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
  bool Enabled = true;
  bool Visible = true;
  bool SkinRectInAPicture = false;
  int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1;
  int GlowLayerOffsetX = 0, GlowLayerOffsetY = 0, GlowLayerAlphaBlendValue = 255;

 protected:
  // The skin is present and not empty.
  bool HaveSkin() const;
  // The two looks blended by MorphKind at FMorphKf, drawn at ObjectRect's top-left.
  void DrawMorph(pl::TCanvas* Cnvs, pl::TBitmap* NormalPic, const pl::TRect& NormalRect, pl::TBitmap* ActivePic,
                 const pl::TRect& ActiveRect);
  void ShowGlow(bool AMenuLayer);
  void HideGlow(bool AMenuLayer);
};

// An area the application draws (OnPaintEvent).
class TbsUserObject : public TbsActiveSkinObject {
 public:
  PL_CLASS(TbsUserObject, TbsActiveSkinObject)
  using TbsActiveSkinObject::TbsActiveSkinObject;
  void Draw(pl::TCanvas* Cnvs, bool UpDate) override;
};

// ---- Animate object -------------------------------------------------------------------------

// Frames side by side in ActivePicture from ActiveSkinRect's top-left, each SkinRect's size.
class TbsSkinAnimateObject : public TbsActiveSkinObject {
 public:
  PL_CLASS(TbsSkinAnimateObject, TbsActiveSkinObject)
  TbsSkinAnimateObject(TbsSkinForm* AParent, TbsDataSkinObject* AData);

  void ShowLayer() override;
  void HideLayer() override;
  void Draw(pl::TCanvas* Cnvs, bool UpDate) override;
  void DblClick() override;
  void MouseDown(int X, int Y, pl::TMouseButton Button) override;
  void MouseUp(int X, int Y, pl::TMouseButton Button) override;
  void MouseEnter() override;
  void MouseLeave() override;

  void Start();
  void Stop();
  // One AnimateTimer tick (25 ms).
  void ChangeFrame();
  int Frame() const { return FFrame; }
  void SetFrame(int Value);
  void DoCommand();
  void TrackMenu();

  int FFrame = 1;
  int FInc = 25;
  int TimerInterval = 25;
  pl::TMenuItem* MenuItem = nullptr;
  bool FPopupUp = false;
  bool FDown = false;
  bool FMenuTracking = false;
  int CountFrames = 1;
  bool Cycle = false;
  bool ButtonStyle = false;
  bool Increment = true;
  TbsStdCommand Command = cmDefault;
  pl::TRect DownSkinRect, RestoreRect, RestoreActiveRect, RestoreInActiveRect, RestoreDownRect;
  pl::String RestoreHint, FTempHint;

 private:
  bool RestoreState();
  pl::TRect FrameRect(int N, const pl::TRect& AActiveRect, const pl::TRect& ASkinRect) const;
};

// ---- Caption buttons ------------------------------------------------------------------------

class TbsSkinButtonObject : public TbsActiveSkinObject {
 public:
  PL_CLASS(TbsSkinButtonObject, TbsActiveSkinObject)
  TbsSkinButtonObject(TbsSkinForm* AParent, TbsDataSkinObject* AData);

  void ShowLayer() override;
  void HideLayer() override;
  bool CanMorphing() override;
  void Draw(pl::TCanvas* Cnvs, bool UpDate) override;
  void MouseDown(int X, int Y, pl::TMouseButton Button) override;
  void MouseUp(int X, int Y, pl::TMouseButton Button) override;
  void MouseEnter() override;
  void MouseLeave() override;

  bool Down() const { return FDown; }
  void SetDown(bool Value);
  // Opens the sub-items of MenuItem below (or above) the button.
  void TrackMenu();

  bool FDown = false;
  bool FPopupUp = false;
  pl::TRect DisableSkinRect, DownRect;
  pl::TMenuItem* MenuItem = nullptr;
};

class TbsSkinStdButtonObject : public TbsSkinButtonObject {
 public:
  PL_CLASS(TbsSkinStdButtonObject, TbsSkinButtonObject)
  TbsSkinStdButtonObject(TbsSkinForm* AParent, TbsDataSkinObject* AData);

  bool PointInMask(int X, int Y) override;
  void ShowLayer() override;
  void HideLayer() override;
  bool CanMorphing() override;
  void Draw(pl::TCanvas* Cnvs, bool UpDate) override;
  void DrawAlpha(pl::TCanvas* Cnvs, TbsBitmap* ABitMap) override;
  void DblClick() override;
  void MouseDown(int X, int Y, pl::TMouseButton Button) override;
  void MouseUp(int X, int Y, pl::TMouseButton Button) override;
  void MouseEnter() override;
  void MouseLeave() override;

  // The look without skin: flat face, hover frame, line glyph.
  void DefaultDraw(pl::TCanvas* Cnvs);
  void DoCommand();
  void DoClose();
  void DoMax();
  void DoMin();
  void DoRollUp();
  void DoMinimizeToTray();
  // The command's state is on (maximized, minimized, rolled up): the restore looks show.
  bool RestoreState();
  // A system-menu button that shows the form's icon.
  bool IsIconButton();

  TbsBitmap* FAlphaNormalImage = nullptr;
  TbsBitmap* FAlphaActiveImage = nullptr;
  TbsBitmap* FAlphaDownImage = nullptr;
  TbsBitmap* FAlphaRestoreNormalImage = nullptr;
  TbsBitmap* FAlphaRestoreActiveImage = nullptr;
  TbsBitmap* FAlphaRestoreDownImage = nullptr;
  TbsBitmap* FAlphaInActiveImage = nullptr;
  TbsBitmap* FAlphaInActiveRestoreImage = nullptr;
  bool FSkinSupport = false;
  TbsStdCommand Command = cmDefault;
  pl::TRect RestoreRect, RestoreActiveRect, RestoreInActiveRect, RestoreDownRect;
  pl::String RestoreHint, FTempHint;
  int AlphaMaskPictureIndex = -1, AlphaMaskActivePictureIndex = -1, AlphaMaskInActivePictureIndex = -1;
};

// ---- Caption text ---------------------------------------------------------------------------

// The caption strip with the form's text; Active follows the form's activation.
class TbsSkinCaptionObject : public TbsActiveSkinObject {
 public:
  PL_CLASS(TbsSkinCaptionObject, TbsActiveSkinObject)
  TbsSkinCaptionObject(TbsSkinForm* AParent, TbsDataSkinObject* AData);

  void Draw(pl::TCanvas* Cnvs, bool UpDate) override;
  // The text and the quick buttons drawn opaque over the layered top strip.
  void DrawAlpha(pl::TCanvas* Cnvs, TbsBitmap* ABitMap) override;
  void MouseDown(int X, int Y, pl::TMouseButton Button) override;
  void MouseUp(int X, int Y, pl::TMouseButton Button) override;
  void MouseMove(int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

  bool EnableAnimation();
  void RepaintCaption();
  // Quick buttons (bsQuickButtons.h): the one under the point (frame coordinates) becomes Active,
  // with its hint; the held and hovered states are cleared by ReleaseQuickButtons.
  void CheckQuickButtons(int X, int Y);
  void ReleaseQuickButtons();
  // Opens Menu under R (frame coordinates).
  void PopupQuickButtonMenu(pl::TRect R, TbsSkinPopupMenu* Menu);
  // Lays the visible quick buttons out from X (ItemRect) and draws them.
  void DrawQuickButtons(pl::TCanvas* Cnvs);
  // The animation frame K (1-based) of AnimateSkinRect: stacked when the strip is taller than
  // SkinRect, else side by side; empty without frames.
  pl::TRect AnimationFrameRect(int K) const;

  int ActiveQuickButton = -1, OldActiveQuickButton = -1, MouseCaptureQuickButton = -1,
      PopupMenuQuickButton = -1;
  bool FDown = false;
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 13;
  pl::TColor FontColor = 0, ActiveFontColor = 0;
  pl::TColor ShadowColor = 0, ActiveShadowColor = 0;
  bool Shadow = false;
  pl::TColor LightColor = 0, ActiveLightColor = 0;
  bool Light = false;
  pl::TAlignment Alignment = pl::taCenter;
  pl::TRect TextRct;
  pl::TRect FrameRect, ActiveFrameRect;
  int FrameLeftOffset = 0, FrameRightOffset = 0;
  pl::TRect FrameTextRect;
  bool StretchEffect = false;
  bool FullFrame = false;
  int FIncTime = 0;
  pl::TRect AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  int CurrentFrame = 0;
  bool InActiveAnimation = false;
  bool VistaGlowEffect = false, VistaGlowInActiveEffect = false;
  bool GlowEffect = false, GlowInActiveEffect = false;
  int GlowSize = 3;
  pl::TColor GlowColor = 0, GlowActiveColor = 0;
  int GlowOffset = 0;
  bool ReflectionEffect = false;
  pl::TColor ReflectionColor = 0, ReflectionActiveColor = 0;
  int ReflectionOffset = 0;
  pl::TRect DividerRect, InActiveDividerRect;
  bool DividerTransparent = false;
  pl::TColor DividerTransparentColor = 0;
  int QuickButtonAlphaMaskPictureIndex = -1;

 private:
  // The form's text (with the maximized MDI child's).
  pl::String CaptionText();
  // The caption font with the colour of AActive set on Cnvs.
  void SetCaptionFont(pl::TCanvas* Cnvs, bool AActive);
  // The text in TR (frame coordinates offset by Origin) with light, shadow, frame and effect.
  void DrawCaptionText(pl::TCanvas* Cnvs, pl::TRect TR, pl::TPoint Origin, bool AActive, bool AEffects);
  // A bitmap of ObjectRect's size built from ASrc of APic with the text drawn on it.
  void BuildLook(pl::TBitmap& B, pl::TBitmap* APic, const pl::TRect& ASrc, const pl::TRect& TR, bool ATextActive);
  pl::TRect TextArea();
  void DrawLook(pl::TCanvas* Cnvs);
  void DrawQuickButton(pl::TCanvas* Cnvs, TbsQuickButtonItem* Item);
};

}  // namespace skin
