#pragma once
// The window-less skinned control bases: TbsGraphicSkinControl and TbsGraphicSkinCustomControl
// are the twins of TbsSkinControl and TbsSkinCustomControl for controls painted by their parent
// (speed buttons, the buttons bar's items). Element lookup, resize modes, the element drawn at
// the control's size and the skin-change operations are the windowed bases'; these have no
// window region (a mask picture is ignored), no separate border-and-client painting and no
// parent-background message. Both paint their whole rectangle (csOpaque).
// SkinData is not owned (its destruction clears the reference); DefaultFont is owned.
// Threads: UI thread only.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinGeometry.h"

namespace skin {

class TbsSkinData;

class TbsGraphicSkinControl : public pl::TGraphicControl {
 public:
  PL_CLASS(TbsGraphicSkinControl, pl::TGraphicControl)
  explicit TbsGraphicSkinControl(pl::TComponent* AOwner);
  ~TbsGraphicSkinControl() override;

  TbsSkinData* SkinData() const { return FSD; }
  // Stores the reference; a loaded skin is applied at once (ChangeSkinData).
  virtual void SetSkinData(TbsSkinData* Value);
  const pl::String& SkinDataName() const { return FSkinDataName; }
  // Takes effect at the next paint, resize or skin change.
  void SetSkinDataName(const pl::String& Value) { FSkinDataName = Value; }

  pl::String HintTitle;
  int HintImageIndex = 0;
  pl::TCustomImageList* HintImageList = nullptr;

  int SkinIndex() const { return FIndex; }
  virtual void GetSkinData();
  virtual void ChangeSkinData();
  virtual void BeforeChangeSkinData();

 protected:
  void Paint() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  virtual void DrawDefaultImage(pl::TBitmap* B) { (void)B; }
  virtual void DrawSkinImage(pl::TBitmap* B) { (void)B; }

  TbsSkinData* FSD = nullptr;
  pl::String FSkinDataName;
  int FIndex = -1;
};

class TbsGraphicSkinCustomControl : public TbsGraphicSkinControl, public TbsSkinGeometry {
 public:
  PL_CLASS(TbsGraphicSkinCustomControl, TbsGraphicSkinControl)
  explicit TbsGraphicSkinCustomControl(pl::TComponent* AOwner);
  ~TbsGraphicSkinCustomControl() override;

  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value);
  int DefaultWidth() const { return FDefaultWidth; }
  void SetDefaultWidth(int Value);
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value);
  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }

  pl::TRect RealClientRect() const { return NewClRect; }
  int RealClientWidth() const { return GetRectWidth(NewClRect); }
  int RealClientHeight() const { return GetRectHeight(NewClRect); }
  int RealClientLeft() const { return NewClRect.Left; }
  int RealClientTop() const { return NewClRect.Top; }

  void GetSkinData() override;
  void ChangeSkinData() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void DrawSkinPicture(pl::TBitmap* B, pl::TBitmap* APicture, const pl::TRect& ARect);

 protected:
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  virtual void DefaultFontChanged() {}
  virtual void CalcSizeFromSkin(int& W, int& H);

  int FDefaultWidth = 0, FDefaultHeight = 0;
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true;
};

}  // namespace skin
