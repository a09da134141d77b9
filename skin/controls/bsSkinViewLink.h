#pragma once
// TbsSkinViewLink<TBase>: what the skinned tree and list views share over their skin link
// (TbsSkinRef): the unskinned look (DefaultFont, DefaultColor; UseSkinFont), the element's font
// and background applied to the view (ApplyViewElement), and the external skinned scroll bars
// (VScrollBar, HScrollBar) that the view moves through OnVScroll and OnHScroll and shows, hides
// and ranges in UpDateScrollBars; without a frame or native bars, the view answers its non-client
// messages itself (ViewFrameMessage). The bars are not owned (their destruction clears the
// reference); DefaultFont is. Threads: UI thread only; the bars' OnChange handlers run on it.

#include <memory>

#include "platform/win/Messages.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsSkinRef.h"
#include "skin/core/bsUtils.h"

namespace skin {

template <class TBase>
class TbsSkinViewLink : public TbsSkinRef<TBase> {
 public:
  explicit TbsSkinViewLink(pl::TComponent* AOwner) : TbsSkinRef<TBase>(AOwner), FDefaultFont(NewDefaultSkinFont()) {}
  ~TbsSkinViewLink() override {
    LinkExternalScrollBar(this, FVScrollBar, nullptr, {});
    LinkExternalScrollBar(this, FHScrollBar, nullptr, {});
  }

  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  // Stored; an unskinned view takes it at once.
  void SetDefaultFont(pl::TFont* Value) {
    FDefaultFont->Assign(Value);
    if (this->FIndex == -1) this->Font()->Assign(Value);
  }
  pl::TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(pl::TColor Value) {
    FDefaultColor = Value;
    if (this->FIndex == -1) this->SetColor(Value);
  }
  bool UseSkinFont = true;

  TbsSkinScrollBar* VScrollBar() const { return FVScrollBar; }
  void SetVScrollBar(TbsSkinScrollBar* Value) {
    LinkExternalScrollBar(this, FVScrollBar, Value, [this] { OnVScroll(); });
    UpDateScrollBars();
  }
  TbsSkinScrollBar* HScrollBar() const { return FHScrollBar; }
  void SetHScrollBar(TbsSkinScrollBar* Value) {
    LinkExternalScrollBar(this, FHScrollBar, Value, [this] { OnHScroll(); });
    UpDateScrollBars();
  }
  virtual void UpDateScrollBars() = 0;

 protected:
  // A bar was moved: the view scrolls to its position.
  virtual void OnVScroll() = 0;
  virtual void OnHScroll() = 0;
  // The unskinned look while FIndex is -1, else the element E's font (with UseSkinFont; else
  // DefaultFont), font colour and background; then the skin's character set.
  template <class TElement>
  void ApplyViewElement(const TElement* E) {
    pl::TFont* f = this->Font();
    if (this->FIndex == -1) {
      this->SetColor(FDefaultColor);
      f->Assign(FDefaultFont.get());
    } else if (E) {
      if (UseSkinFont) {
        f->SetName(E->FontName);
        f->SetStyle(E->FontStyle);
        f->SetHeight(E->FontHeight);
      } else {
        f->Assign(FDefaultFont.get());
      }
      f->SetColor(E->FontColor);
      this->SetColor(E->BGColor);
    }
    f->SetCharset(skinlink::Charset(this->FSD, FDefaultFont.get()));
  }
  // After UpDateScrollBars: the horizontal bar leaves the corner to a shown vertical one, and an
  // aligned view has its parent realign when a bar appeared or went (AChanged).
  void ScrollBarsUpdated(bool AChanged) {
    if (FVScrollBar && FHScrollBar && FHScrollBar->Both() != FVScrollBar->Visible())
      FHScrollBar->SetBoth(FVScrollBar->Visible());
    if (AChanged && this->Align() != pl::alNone && this->Parent()) {
      FInCheckScrollBars = true;
      this->Parent()->Realign();
      FInCheckScrollBars = false;
    }
  }
  // The view's frame messages: no non-client area (it hit-tests as client) and a skinned frame's
  // paint-to-DC request answered as painted. True when Message was one of them.
  static bool ViewFrameMessage(pl::TMessage& Message) {
    switch (Message.Msg) {
      case pl::WM_NCCALCSIZE:
      case pl::WM_NCPAINT:
        Message.Result = 0;
        return true;
      case pl::WM_NCHITTEST:
        Message.Result = pl::HTCLIENT;
        return true;
      case pl::WM_BSPAINTTODC:
        Message.Result = pl::BS_PAINTED;
        return true;
      default:
        return false;
    }
  }
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override {
    TbsSkinRef<TBase>::Notification(AComponent, Operation);
    if (Operation != pl::opRemove) return;
    if (AComponent == FVScrollBar) FVScrollBar = nullptr;
    if (AComponent == FHScrollBar) FHScrollBar = nullptr;
  }

  std::unique_ptr<pl::TFont> FDefaultFont;
  pl::TColor FDefaultColor = pl::clWindow;
  TbsSkinScrollBar* FVScrollBar = nullptr;
  TbsSkinScrollBar* FHScrollBar = nullptr;
  // Set while the bars are shown, hidden or realigned: the view's own size changes then do not
  // update them again.
  bool FInCheckScrollBars = false;
};

}  // namespace skin
