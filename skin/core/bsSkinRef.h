#pragma once
// TbsSkinRef<TBase>: the skin reference every skinned control holds, written once over its
// platform base (a label, a bevel, an edit, a page control, a tree or list view, or the skinned
// control bases of skin/controls): SkinData (not owned; its destruction clears the reference and
// the element through the free notification) and SkinDataName give the element, whose index in
// SkinData's control list (FIndex, -1 = unskinned) GetSkinData looks up; ChangeSkinData applies
// the skin. The form's skin change reaches every skinned control through IbsSkinLinked and calls
// ChangeSkinData after a skin loads.
// Threads: UI thread only.

#include "platform/controls/Controls.h"

namespace skin {

class TbsSkinData;

// What the form's skin change sees of every skinned control (TbsSkinRef): its skin data and the
// call that applies a loaded skin.
class IbsSkinLinked {
 public:
  virtual TbsSkinData* SkinData() const = 0;
  virtual void ChangeSkinData() = 0;

 protected:
  ~IbsSkinLinked() = default;
};

// The non-template halves of TbsSkinRef.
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
// The caption's character set: ASD's resource strings' when it has them, else AFont's.
pl::TFontCharset Charset(const TbsSkinData* ASD, pl::TFont* AFont);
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

}  // namespace skin
