#pragma once
// The skinned list box and the list box inside it.
//
// TbsListBox is the owner-drawn platform list box inside every skinned list box. It has no
// border and no platform scroll bars (no non-client area); it paints its background (the skin
// element's client piece tiled, or the window colour) and every row itself (default look, skin
// row stretched, or skin row as a three-part strip), and keeps its owner's skinned scroll bar in
// step after every change of items, selection or scrolling. Its owner is SkinListBox.
//
// TbsSkinCustomListBox draws a frame from the "listbox" element (or the default look), places
// the inner list box in it and creates a skinned vertical scroll bar (TbsSkinScrollBar, owned)
// when the rows do not fit, removing it when they do; the bar scrolls the list and follows it.
// Keys and the wheel scroll the inner list as the platform list box does.
// Ownership: the inner list box and the bar are owned by the skinned list box; SkinData is not.
// Threads: UI thread only; every event runs on it.

#include <functional>

#include "platform/stdctrls/ListBox.h"
#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

class TbsSkinScrollBar;
class TbsSkinCustomListBox;

class TbsListBox : public pl::TCustomListBox {
 public:
  PL_CLASS(TbsListBox, pl::TCustomListBox)
  explicit TbsListBox(pl::TComponent* AOwner);

  TbsSkinCustomListBox* SkinListBox = nullptr;

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;
  void DrawItem(int Index, pl::TRect Rect, pl::TOwnerDrawState State) override;

 private:
  void PaintBackgroundTo(pl::HDC DC, int Y, int H);
  void DrawItemDefault(int Index, pl::TRect Rect, pl::TOwnerDrawState State);
  void DrawItemSkin(int Index, pl::TRect Rect, pl::TOwnerDrawState State);
};

class TbsSkinCustomListBox : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinCustomListBox, TbsSkinCustomControl)
  explicit TbsSkinCustomListBox(pl::TComponent* AOwner);
  ~TbsSkinCustomListBox() override;

  pl::TStrings* Items() { return ListBox->Items(); }
  // Assigns the lines and updates the bar.
  void SetItems(pl::TStrings* Value);
  int ItemIndex() { return ListBox->ItemIndex(); }
  void SetItemIndex(int Value);
  int TopIndex() { return ListBox->TopIndex(); }
  void SetTopIndex(int Value);
  void Clear();
  // 0: as many rows as fit; else the height shows that many rows.
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  bool UseSkinItemHeight() const { return FUseSkinItemHeight; }
  void SetUseSkinItemHeight(bool Value);
  int DefaultItemHeight() const { return FDefaultItemHeight; }
  void SetDefaultItemHeight(int Value);
  // The outer height that shows AItemsCount rows.
  int CalcHeight(int AItemsCount);

  // Shows, ranges or removes the skinned bar to match the inner list.
  void UpDateScrollBar();
  TbsSkinScrollBar* ScrollBar() const { return FScrollBar; }
  TbsListBox* ListBox = nullptr;
  // Draws a row's content in place of its text: the canvas (font, colour and background set),
  // the row, the row's width and height, the text rectangle and the state.
  std::function<void(pl::TCanvas* Cnvs, int Index, int ItemWidth, int ItemHeight, pl::TRect TxtRect,
                     pl::TOwnerDrawState State)>
      OnDrawItem;

  void GetSkinData() override;
  void ChangeSkinData() override;

  // Copied from the element.
  pl::TRect SItemRect, ActiveItemRect, FocusItemRect, ItemTextRect;
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = pl::clBlack, ActiveFontColor = pl::clBlack, FocusFontColor = pl::clBlack;
  bool ShowFocus = false;
  pl::String VScrollBarName = "vscrollbar";

 protected:
  void WndProc(pl::TMessage& Message) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void LayoutControls();

 private:
  void CreateVScrollBar();
  void FreeVScrollBar();
  void ItemHeightChanged();

  TbsSkinScrollBar* FScrollBar = nullptr;
  int FRowCount = 0;
  bool FUseSkinItemHeight = true;
  int FDefaultItemHeight = 20;
  bool FUpdating = false;
};

class TbsSkinListBox : public TbsSkinCustomListBox {
 public:
  PL_CLASS(TbsSkinListBox, TbsSkinCustomListBox)
  explicit TbsSkinListBox(pl::TComponent* AOwner) : TbsSkinCustomListBox(AOwner) {}
};

}  // namespace skin
