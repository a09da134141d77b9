#pragma once
// The skin link of the skinned control bases, written once over the platform control it is hosted
// on: TbsSkinLink<TBase> hosts the skin reference (TbsSkinRef, skin/core/bsSkinRef.h) on the bases
// (TbsSkinLink<pl::TCustomControl> for windowed controls, TbsSkinLink<pl::TGraphicControl> for
// window-less ones): the element is looked up again at every paint, resize and skin change, and
// every paint composes the whole control off-screen (the default look when unskinned, else the
// skin look) and copies it in one step. The form's skin change calls BeforeChangeSkinData before a
// skin loads. TbsSkinCustomCore adds the element's geometry; IbsSkinChildPlacer lets a parent
// place its skinned children.
// Threads: UI thread only.

#include <functional>
#include <memory>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinGeometry.h"
#include "skin/core/bsSkinRef.h"
#include "skin/core/bsUtils.h"

namespace skin {

// A parent that places its skinned children: a skinned control's SetBounds lets its parent adjust
// the bounds asked for before they are applied (the tool bar centres its children vertically).
class IbsSkinChildPlacer {
 public:
  virtual void PlaceSkinChild(pl::TControl* AChild, int& ALeft, int& ATop, int& AWidth, int& AHeight) = 0;

 protected:
  ~IbsSkinChildPlacer() = default;
};

// The non-template halves of TbsSkinLink and TbsSkinCustomCore.
namespace skinlink {
// ASD's element AIndex when it is a custom control's element (with a picture geometry), else null.
const TbsDataSkinCustomControl* CustomElement(const TbsSkinData* ASD, int AIndex);
// Lets AControl's parent adjust the bounds asked for when it is an IbsSkinChildPlacer.
void PlaceInParent(pl::TControl* AControl, int& ALeft, int& ATop, int& AWidth, int& AHeight);
// Draws ADraw's picture of the control's size into ACanvas at (0, 0).
void PaintOffscreen(pl::TControl* AControl, pl::TCanvas* ACanvas, const std::function<void(pl::TBitmap*)>& ADraw);
}  // namespace skinlink

template <class TBase>
class TbsSkinLink : public TbsSkinRef<TBase> {
 public:
  explicit TbsSkinLink(pl::TComponent* AOwner) : TbsSkinRef<TBase>(AOwner) {}

  // Stored for the skinned hint, which reads them.
  pl::String HintTitle;
  int HintImageIndex = 0;
  pl::TCustomImageList* HintImageList = nullptr;

  virtual void BeforeChangeSkinData() { this->FIndex = -1; }

 protected:
  void Paint() override {
    if (this->Width() <= 0 || this->Height() <= 0) return;
    this->GetSkinData();
    skinlink::PaintOffscreen(this, this->Canvas(), [this](pl::TBitmap* B) {
      if (this->FIndex == -1)
        DrawDefaultImage(B);
      else
        DrawSkinImage(B);
    });
  }
  // Draw the unskinned and the skinned look into a bitmap of the control's size.
  virtual void DrawDefaultImage(pl::TBitmap* B) { (void)B; }
  virtual void DrawSkinImage(pl::TBitmap* B) { (void)B; }
};

// The element's geometry over a skin link (TLink: TbsSkinControl or TbsGraphicSkinControl): it
// copies the element's picture geometry (TbsSkinGeometry), follows its resize mode (the size, the
// client rectangle RealClientRect and the picture) and owns DefaultFont. The host adds its own
// part through UpdateSkinRegion (a window's region) and SkinBoundsSet (what a resize redraws).
template <class TLink>
class TbsSkinCustomCore : public TLink, public TbsSkinGeometry {
 public:
  explicit TbsSkinCustomCore(pl::TComponent* AOwner) : TLink(AOwner), FDefaultFont(NewDefaultSkinFont()) {
    FDefaultFont->OnChange = [this](pl::TObject*) {
      DefaultFontChanged();
      if (this->FIndex == -1) this->Repaint();
    };
  }
  ~TbsSkinCustomCore() override { FDefaultFont->OnChange = nullptr; }

  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value) {
    FDefaultFont->Assign(Value);
    DefaultFontChanged();
  }
  int DefaultWidth() const { return FDefaultWidth; }
  // Stored; an unskinned control takes a value above 0 as its width (height) at once.
  void SetDefaultWidth(int Value) {
    FDefaultWidth = Value;
    if (this->FIndex == -1 && Value > 0) this->SetWidth(Value);
  }
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value) {
    FDefaultHeight = Value;
    if (this->FIndex == -1 && Value > 0) this->SetHeight(Value);
  }
  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }

  // The client rectangle at the current size (NewClRect).
  pl::TRect RealClientRect() const { return NewClRect; }
  int RealClientWidth() const { return GetRectWidth(NewClRect); }
  int RealClientHeight() const { return GetRectHeight(NewClRect); }
  int RealClientLeft() const { return NewClRect.Left; }
  int RealClientTop() const { return NewClRect.Top; }
  // Element rectangle ARect of APicture at the control's size (nothing while SkipSkinPicture).
  void DrawSkinPicture(pl::TBitmap* B, pl::TBitmap* APicture, const pl::TRect& ARect) {
    if (SkipSkinPicture()) return;
    TbsSkinGeometry::DrawSkinPicture(B, APicture, ARect, this->Width(), this->Height());
  }

  void GetSkinData() override {
    TLink::GetSkinData();
    if (this->FIndex == -1) return;
    const TbsDataSkinCustomControl* e = skinlink::CustomElement(this->FSD, this->FIndex);
    if (e) {
      CopyGeometry(*e, *this->FSD);
    } else {
      ResizeMode = bsrmFixed;
      Picture = nullptr;
    }
    ElementLoaded(e);
  }
  void ChangeSkinData() override {
    GetSkinData();
    if (this->FIndex == -1) {
      if (FDefaultWidth > 0) this->SetWidth(FDefaultWidth);
      if (FDefaultHeight > 0) this->SetHeight(FDefaultHeight);
      UpdateSkinRegion();
      this->Repaint();
      return;
    }
    int w = this->Width(), h = this->Height();
    CalcSizeFromSkin(w, h);
    if (w == this->Width() && h == this->Height()) {
      UpdateSkinRegion();
      this->Repaint();
      return;
    }
    this->SetBounds(this->Left(), this->Top(), w, h);
  }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override {
    GetSkinData();
    bool resized = false, adjusted = false;
    if (this->FIndex != -1 && (AWidth != this->Width() || AHeight != this->Height())) {
      const int w = AWidth, h = AHeight;
      CalcSizeFromSkin(AWidth, AHeight);
      if (ResizeMode == bsrmFixed) NewClRect = ClRect;
      resized = true;
      adjusted = w != AWidth || h != AHeight;
    }
    skinlink::PlaceInParent(this, ALeft, ATop, AWidth, AHeight);
    TLink::SetBounds(ALeft, ATop, AWidth, AHeight);
    SkinBoundsSet(resized, adjusted);
  }

 protected:
  void DrawDefaultImage(pl::TBitmap* B) override {
    pl::TCanvas* c = B->Canvas();
    c->Brush()->SetColor(pl::clBtnFace);
    c->FillRect({0, 0, B->Width(), B->Height()});
  }
  // The element's picture at the control's size.
  void DrawSkinImage(pl::TBitmap* B) override { DrawSkinPicture(B, Picture, SkinRect); }
  // True where the host draws the picture another way.
  virtual bool SkipSkinPicture() const { return false; }
  virtual void DefaultFontChanged() {}
  // The resize rules of the element (nothing while unskinned).
  virtual void CalcSizeFromSkin(int& W, int& H) {
    if (this->FIndex == -1) return;
    CalcGeometry(W, H);
  }
  // After the geometry of a skinned control's element E (null: not a custom element) is copied.
  virtual void ElementLoaded(const TbsDataSkinCustomControl* E) { (void)E; }
  // A window's region from the element's mask; nothing without a window.
  virtual void UpdateSkinRegion() {}
  // After SetBounds: AResized when a skinned control's size changed, AAdjusted when the
  // element's resize rules changed the size asked for.
  virtual void SkinBoundsSet(bool AResized, bool AAdjusted) {
    (void)AResized;
    if (AAdjusted) this->Repaint();
  }
  // A font for the caption: DefaultFont's copy with the skin's resource character set.
  pl::TFontCharset SkinCharset() { return skinlink::Charset(this->FSD, FDefaultFont.get()); }

  int FDefaultWidth = 0, FDefaultHeight = 0;
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true;
};

}  // namespace skin
