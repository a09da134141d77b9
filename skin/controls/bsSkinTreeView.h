#pragma once
// TbsSkinCustomTreeView: the platform's tree view that takes its font and colours from the skin
// element "treeview" (TbsDataSkinTreeView), cuts its expand-button pictures from the element,
// has no native border or scroll bars and drives external skinned scroll bars (VScrollBar,
// HScrollBar) in step with the native scroll state. The base of the shell tree view.
// With DrawSkin the control draws every item itself: the selected one from the list-box
// element ItemSkinDataName, tree lines in LineColor (each horizontal one fading out over its
// second half), expand buttons from ButtonImageList, the skin's button pictures or a frame with
// a plus or minus; without skin data or without the item element the native drawing stays.
//
// The skin link, the default look and the scroll bars are TbsSkinViewLink's. Ownership: SkinData,
// the scroll bars and ButtonImageList are not owned (their destruction
// clears the reference); DefaultFont and the button pictures are. Threads: UI thread only; the
// bars' OnChange handlers run on it.

#include <memory>

#include "platform/stdctrls/TreeView.h"
#include "skin/controls/bsSkinViewLink.h"

namespace skin {

using TbsSkinTreeViewLink = TbsSkinViewLink<pl::TCustomTreeView>;

class TbsSkinCustomTreeView : public TbsSkinTreeViewLink {
 public:
  PL_CLASS(TbsSkinCustomTreeView, TbsSkinTreeViewLink)
  explicit TbsSkinCustomTreeView(pl::TComponent* AOwner);
  ~TbsSkinCustomTreeView() override;
  pl::TCustomImageList* ButtonImageList() const { return FButtonImageList; }
  void SetButtonImageList(pl::TCustomImageList* Value);
  int ButtonNoExpandImageIndex = 0;
  int ButtonExpandImageIndex = 1;
  // Tree lines and the button frame: 0x808080 and black without skin, else mixed from the
  // element's font and background colours.
  pl::TColor LineColor() const { return FLineColor; }
  pl::TColor ButtonColor() const { return FButtonColor; }
  // The button pictures cut from the skin (empty without them).
  pl::TBitmap* ExpandImage() const { return FExpandImage.get(); }
  pl::TBitmap* NoExpandImage() const { return FNoExpandImage.get(); }

  // Item drawing by the control; setting it installs the drawing handler as
  // OnAdvancedCustomDrawItem (clearing it leaves the handler, which then draws natively).
  bool DrawSkin() const { return FDrawSkin; }
  virtual void SetDrawSkin(bool Value);
  pl::String ItemSkinDataName = "listbox";
  pl::String CheckSkinDataName = "checkbox";  // kept; not used for drawing
  // Half the side of an expand button as the last drawn item used it.
  int ButtonSize() const { return FButtonSize; }

  void ChangeSkinData() override;
  void UpDateScrollBars() override;

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;
  void Change(pl::TTreeNode* Node) override;
  void Expand(pl::TTreeNode* Node) override;
  void Collapse(pl::TTreeNode* Node) override;
  // After the paint of self-drawn items: the area below the last row in Color.
  bool CustomDraw(const pl::TRect& ARect, pl::TCustomDrawStage Stage) override;
  void OnVScroll() override;
  void OnHScroll() override;

 private:
  // Item drawing (bsSkinTreeViewDraw.cpp).
  void SkinDrawItem(pl::TTreeNode* Node, pl::TCustomDrawState State, bool& DefaultDraw);
  void DrawLinesAndButton(pl::TCanvas* C, pl::TTreeNode* Node, const pl::TRect& R);
  void DrawFadingLine(pl::TCanvas* C, int X1, int X2, int Y);
  void DrawNodeImage(pl::TCanvas* C, pl::TTreeNode* Node, int L, int M);

  pl::TColor FLineColor = static_cast<pl::TColor>(0x00808080), FButtonColor = pl::clBlack;
  std::unique_ptr<pl::TBitmap> FExpandImage, FNoExpandImage;
  pl::TCustomImageList* FButtonImageList = nullptr;
  bool FDrawSkin = false;
  int FButtonSize = 5;
  pl::HIMAGELIST FThirdImages;
  int FThirdImageWidth = 0, FThirdImageHeight = 0, FThirdImagesCount = 0;
};

class TbsSkinTreeView : public TbsSkinCustomTreeView {
 public:
  PL_CLASS(TbsSkinTreeView, TbsSkinCustomTreeView)
  using TbsSkinCustomTreeView::TbsSkinCustomTreeView;
};

}  // namespace skin
