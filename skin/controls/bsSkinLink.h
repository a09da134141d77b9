#pragma once
// The skin link of the skinned controls, written once over the platform control it is hosted on.
//
// TbsSkinRef<TBase> is the reference every skinned control holds, whatever its platform base (a
// label, a bevel, an edit, a page control, a tree or list view, or one of the bases below):
// SkinData (not owned; its destruction clears the reference and the element through the free
// notification) and SkinDataName give the element, whose index in SkinData's control list
// (FIndex, -1 = unskinned) GetSkinData looks up; ChangeSkinData applies the skin. The form's skin
// change calls ChangeSkinData after a skin loads.
//
// TbsSkinLink<TBase> hosts the reference on the skinned control bases (TbsSkinLink<pl::
// TCustomControl> for windowed controls, TbsSkinLink<pl::TGraphicControl> for window-less ones):
// the element is looked up again at every paint, resize and skin change, and every paint composes
// the whole control off-screen (the default look when unskinned, else the skin look) and copies
// it in one step. The form's skin change calls BeforeChangeSkinData before a skin loads.
// Threads: UI thread only.

#include <functional>
#include <memory>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinGeometry.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsSkinData;

// A parent that places its skinned children: a skinned control's SetBounds lets its parent adjust
// the bounds asked for before they are applied (the tool bar centres its children vertically).
class IbsSkinChildPlacer {
 public:
  virtual void PlaceSkinChild(pl::TControl* AChild, int& ALeft, int& ATop, int& AWidth, int& AHeight) = 0;

 protected:
  ~IbsSkinChildPlacer() = default;
};

// What the form's skin change sees of every skinned control (TbsSkinRef): its skin data and the
// call that applies a loaded skin.
class IbsSkinLinked {
 public:
  virtual TbsSkinData* SkinData() const = 0;
  virtual void ChangeSkinData() = 0;

 protected:
  ~IbsSkinLinked() = default;
};

// The non-template halves of TbsSkinLink.
namespace skinlink {
// Points AField at AValue, moving AOwner's free notification from the old skin data to the new.
void Attach(pl::TComponent* AOwner, TbsSkinData*& AField, TbsSkinData* AValue);
void Detach(pl::TComponent* AOwner, TbsSkinData* AField);
// True when ASD holds a loaded skin.
bool Loaded(const TbsSkinData* ASD);
// True when AComponent is the skin data ASD.
bool Is(const pl::TComponent* AComponent, const TbsSkinData* ASD);
// The element index of AName in ASD, -1 without skin data, with an empty one or without the name.
int ElementIndex(const TbsSkinData* ASD, const pl::String& AName);
// ASD's element AIndex when it is a custom control's element (with a picture geometry), else null.
const TbsDataSkinCustomControl* CustomElement(const TbsSkinData* ASD, int AIndex);
// The caption's character set: ASD's resource strings' when it has them, else AFont's.
pl::TFontCharset Charset(const TbsSkinData* ASD, pl::TFont* AFont);
// Lets AControl's parent adjust the bounds asked for when it is an IbsSkinChildPlacer.
void PlaceInParent(pl::TControl* AControl, int& ALeft, int& ATop, int& AWidth, int& AHeight);
// Draws ADraw's picture of the control's size into ACanvas at (0, 0).
void PaintOffscreen(pl::TControl* AControl, pl::TCanvas* ACanvas, const std::function<void(pl::TBitmap*)>& ADraw);
}  // namespace skinlink

template <class TBase>
class TbsSkinRef : public TBase, public IbsSkinLinked {
 public:
  explicit TbsSkinRef(pl::TComponent* AOwner) : TBase(AOwner) {}
  ~TbsSkinRef() override { skinlink::Detach(this, FSD); }

  TbsSkinData* SkinData() const override { return FSD; }
  // Stores the reference; a loaded skin is applied at once (ChangeSkinData).
  virtual void SetSkinData(TbsSkinData* Value) {
    AttachSkinData(Value);
    if (skinlink::Loaded(FSD)) ChangeSkinData();
  }
  const pl::String& SkinDataName() const { return FSkinDataName; }
  // Stores the name only: it takes effect at the next look-up.
  virtual void SetSkinDataName(const pl::String& Value) { FSkinDataName = Value; }
  // Element index in SkinData's control list, -1 while unskinned.
  int SkinIndex() const { return FIndex; }

  // Looks the element up again.
  virtual void GetSkinData() { FIndex = skinlink::ElementIndex(FSD, FSkinDataName); }
  // Applies the skin: the element is looked up again and the control redrawn.
  void ChangeSkinData() override {
    GetSkinData();
    this->Repaint();
  }

 protected:
  // Points SkinData at Value, moving the free notification, and applies nothing.
  void AttachSkinData(TbsSkinData* Value) { skinlink::Attach(this, FSD, Value); }
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override {
    TBase::Notification(AComponent, Operation);
    if (Operation == pl::opRemove && skinlink::Is(AComponent, FSD)) {
      FSD = nullptr;
      FIndex = -1;
    }
  }

  TbsSkinData* FSD = nullptr;
  pl::String FSkinDataName;
  int FIndex = -1;
};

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
