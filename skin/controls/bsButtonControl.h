#pragma once
// TbsButtonControl<TBase>: the button model (bsButtonModel.h) hosted on a skinned control base,
// written once for both: TbsSkinCustomControl (the windowed push button) and
// TbsGraphicSkinCustomControl (the window-less speed button). It answers the model as its host,
// passes the left press and the drag to the state, follows the enabled state and the caption,
// sizes the client rectangle by UseSkinSize and draws through TbsButtonPainter. The button on top
// adds its own looks and keys.
// Ownership: as TbsButtonModel's (the image list is not owned). Threads: UI thread only.

#include "platform/win/Messages.h"
#include "skin/controls/bsButtonModel.h"
#include "skin/controls/bsButtonPainter.h"

namespace skin {

// The skin data's effects are on (the fade, the frame animation).
bool SkinEffectsEnabled(const TbsSkinData* ASkinData);

template <class TBase>
class TbsButtonControl : public TBase, public TbsButtonModel {
 public:
  explicit TbsButtonControl(pl::TComponent* AOwner) : TBase(AOwner) {}
  ~TbsButtonControl() override {
    if (FImageList) FImageList->RemoveFreeNotification(this);
  }

  // Effects allowed by the skin data.
  bool CanAnimate() const { return SkinEffectsEnabled(this->FSD); }

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override {
    TBase::Notification(AComponent, Operation);
    ContentNotification(AComponent, Operation);
  }
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override {
    pl::TComponentRef<pl::TControl> self(this);
    TBase::MouseDown(Button, Shift, X, Y);
    if (self && Button == pl::mbLeft) FState.Press();
  }
  void MouseMove(pl::TShiftState Shift, int X, int Y) override {
    pl::TComponentRef<pl::TControl> self(this);
    TBase::MouseMove(Shift, X, Y);
    if (self) FState.Track(X, Y);
  }
  void WndProc(pl::TMessage& Message) override {
    if (Message.Msg != pl::CM_ENABLEDCHANGED && Message.Msg != pl::CM_TEXTCHANGED) {
      TBase::WndProc(Message);
      return;
    }
    pl::TComponentRef<pl::TControl> self(this);
    TBase::WndProc(Message);
    if (!self) return;
    if (Message.Msg == pl::CM_ENABLEDCHANGED)
      FState.EnabledChanged();
    else
      this->Repaint();
  }
  // UseSkinSize (or resize mode 1): the element's resize rules; else the client rectangle
  // stretched with the button.
  void CalcSizeFromSkin(int& W, int& H) override {
    if (this->FIndex == -1) return;
    if (FUseSkinSize || this->ResizeMode == bsrmBoth) {
      TBase::CalcSizeFromSkin(W, H);
      return;
    }
    this->NewClRect = this->StretchedClRect(W, H);
  }
  // The element looked up again; with no button element, no fade or frame animation of an
  // earlier one stays in effect and the result is null.
  const TbsDataSkinButtonControl* LoadButtonElement() {
    TBase::GetSkinData();
    const TbsDataSkinButtonControl* e = ButtonElement(this->FSD, this->FIndex);
    if (!e) {
      ClearRect(AnimateSkinRect);
      Morphing = false;
    }
    return e;
  }
  // Before a paint: the element and the client rectangle at the button's size. False for a
  // button of no size.
  bool PreparePaint() {
    if (this->Width() < 1 || this->Height() < 1) return false;
    this->GetSkinData();
    int w = this->Width(), h = this->Height();
    this->CalcSizeFromSkin(w, h);
    return true;
  }
  TbsButtonPainter Painter() { return {*this, *this, FState, *this}; }

  // The model's host.
  pl::TControl* ButtonControl() override { return this; }
  bool SkinEffectsOn() const override { return this->FIndex != -1 && CanAnimate(); }
  pl::TComponent* ContentOwner() override { return this; }
  void ContentChanged() override { this->Repaint(); }
};

}  // namespace skin
