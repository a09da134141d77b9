#pragma once
// The skinned list box and the list box inside it.
//
// TbsListBox is the owner-drawn platform list box inside every skinned list box. It has no
// border and no platform scroll bars (no non-client area); it paints its background (the skin
// element's client piece tiled, or the window colour) and every row itself (default look, skin
// row stretched, or skin row as a three-part strip) with the owner's images, tab stops and
// horizontal offset (HorizontalExtentValue), or through the owner's OnDrawItem; it passes its
// mouse, key, click and focus events to its owner's hooks and keeps the owner's skinned scroll
// bars in step after every change of items, selection or scrolling. Its owner is SkinListBox.
//
// TbsSkinCustomListBox draws a frame from the "listbox" element (or the default look), with an
// optional caption bar (CaptionMode: caption, glyph and the up, down and check buttons, which
// select the previous or next item, repeating after 500 ms every 100 ms, or click the list),
// places the inner list box in it and creates skinned scroll bars (TbsSkinScrollBar, owned) when
// the content does not fit, removing them when it does: the vertical bar (along the bottom for
// a multi-column list) and, with HorizontalExtent, a horizontal bar for items wider than the
// list. Keys and the wheel scroll the inner list as the platform list box does.
// Ownership: the inner list box, the bars, the glyph, TabWidths and DefaultCaptionFont are owned
// by the skinned list box; SkinData and Images are not. Threads: UI thread only; every event
// and hook runs on it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ListBox.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinScrollBar.h"

namespace skin {

class TbsSkinCustomListBox;

// Draws item Index of a skinned list box or combo box into Cnvs (ItemWidth × ItemHeight), its
// background already painted; TxtRect is where the text goes.
using TbsDrawSkinItemEvent = std::function<void(pl::TCanvas* Cnvs, int Index, int ItemWidth, int ItemHeight,
                                                pl::TRect TxtRect, pl::TOwnerDrawState State)>;

class TbsListBox : public pl::TCustomListBox {
 public:
  PL_CLASS(TbsListBox, pl::TCustomListBox)
  explicit TbsListBox(pl::TComponent* AOwner);

  TbsSkinCustomListBox* SkinListBox = nullptr;
  // Pixels by which images and plain text are drawn to the left (the horizontal bar's position).
  int HorizontalExtentValue() const { return FHorizontalExtentValue; }
  void SetHorizontalExtentValue(int Value);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The tab stops of TabWidths' first ten lines (a line of digits, else 0).
  static std::vector<int> TabStops(pl::TStrings* TabWidths);

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(pl::TMessage& Message) override;
  void DrawItem(int Index, pl::TRect Rect, pl::TOwnerDrawState State) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Click() override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void KeyUp(pl::WORD& Key, pl::TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;

 private:
  void PaintBackgroundTo(pl::HDC DC, int Y, int H);
  void PaintRestTo(pl::HDC DC);
  void DrawItemDefault(int Index, pl::TRect Rect, pl::TOwnerDrawState State);
  void DrawItemSkin(int Index, pl::TRect Rect, pl::TOwnerDrawState State);
  void DrawItemSkinStretched(int Index, pl::TRect Rect, pl::TOwnerDrawState State);
  // Images and text (or OnDrawItem) of row Index on C, text in T.
  void DrawRowContent(pl::TCanvas* C, int Index, const pl::TRect& T, int W, int H, pl::TOwnerDrawState State);

  friend class TbsSkinCustomListBox;
  void RecreateWindow();
  int FHorizontalExtentValue = 0;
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
  int Columns() { return ListBox->Columns(); }
  void SetColumns(int Value);
  bool Sorted() { return ListBox->Sorted(); }
  // Drops the vertical bar first; the next update brings it back when needed.
  void SetSorted(bool Value);
  // Items wider than the list get a horizontal skinned bar.
  bool HorizontalExtent() const { return FHorizontalExtent; }
  void SetHorizontalExtent(bool Value);
  // Tab stops of the item text (first ten lines, in pixels).
  pl::TStrings* TabWidths() { return FTabWidths.get(); }
  void SetTabWidths(pl::TStrings* Value);
  // Item images: image ImageIndex for every row, or the row's own index when it is -1.
  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);

  // The caption bar.
  bool CaptionMode() const { return FCaptionMode; }
  void SetCaptionMode(bool Value);
  int DefaultCaptionHeight() const { return FDefaultCaptionHeight; }
  void SetDefaultCaptionHeight(int Value);
  pl::TFont* DefaultCaptionFont() { return FDefaultCaptionFont.get(); }
  pl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(pl::TAlignment Value);
  // Caption glyph strip: cell 1 normal, cell 2 (NumGlyphs 2) disabled.
  pl::TBitmap* Glyph() { return FGlyph.get(); }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  bool ShowCaptionButtons() const { return FShowCaptionButtons; }
  void SetShowCaptionButtons(bool Value);
  // Caption buttons 0 up, 1 down, 2 check, in client coordinates (empty when not shown).
  const TbsCBButtonX& CaptionButton(int Index) const { return Buttons[Index]; }

  // Shows, ranges or removes the skinned bars to match the inner list.
  void UpDateScrollBar();
  TbsSkinScrollBar* ScrollBar() const { return FScrollBar; }
  TbsSkinScrollBar* HScrollBar() const { return FHScrollBar; }
  TbsListBox* ListBox = nullptr;

  void GetSkinData() override;
  void ChangeSkinData() override;

  // Replace the caption buttons' own actions.
  pl::TNotifyEvent OnUpButtonClick, OnDownButtonClick, OnCheckButtonClick;
  TbsDrawSkinItemEvent OnDrawItem;
  // The inner list box's events, with the skinned list box as sender.
  pl::TNotifyEvent OnListBoxClick, OnListBoxDblClick;
  pl::TMouseEvent OnListBoxMouseDown, OnListBoxMouseUp;
  pl::TMouseMoveEvent OnListBoxMouseMove;
  pl::TKeyEvent OnListBoxKeyDown, OnListBoxKeyUp;
  pl::TKeyPressEvent OnListBoxKeyPress;

  // Hooks of the inner list box, for descendants (the base fires the events above).
  virtual int GetItemWidth(int Index, pl::TCanvas* Canvas);
  virtual void ListBoxMouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y);
  virtual void ListBoxMouseMove(pl::TShiftState Shift, int X, int Y);
  virtual void ListBoxMouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y);
  virtual void ListBoxClick();
  virtual void ListBoxDblClick();
  virtual void ListBoxKeyDown(pl::WORD& Key, pl::TShiftState Shift);
  virtual void ListBoxKeyUp(pl::WORD& Key, pl::TShiftState Shift);
  virtual void ListBoxKeyPress(char32_t& Key);
  virtual void ListBoxEnter() {}
  virtual void ListBoxExit() {}
  // Asked first for every message of the inner list box; Process false drops it.
  virtual void ListBoxWndProc(pl::TMessage& Message, bool& Process) {
    (void)Message;
    Process = true;
  }
  virtual void ListBoxCreateWnd() {}

  // Copied from the element.
  pl::TRect SItemRect, ActiveItemRect, FocusItemRect, ItemTextRect;
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = pl::clBlack, ActiveFontColor = pl::clBlack, FocusFontColor = pl::clBlack;
  bool ShowFocus = false;
  pl::String VScrollBarName = "vscrollbar", HScrollBarName = "hscrollbar", BothScrollBarName = "bothhscrollbar";
  pl::TRect CaptionRect, UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
      DownDownButtonRect, CheckButtonRect, ActiveCheckButtonRect, DownCheckButtonRect, ButtonsArea,
      DisabledButtonsRect;
  pl::String CaptionFontName = "Tahoma";
  int CaptionFontHeight = 13;
  pl::TFontStyles CaptionFontStyle;
  pl::TColor CaptionFontColor = pl::clBlack;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void LayoutControls();

 private:
  friend class TbsListBox;
  void CreateVScrollBar();
  void CreateHScrollBar();
  void FreeVScrollBar();
  void FreeHScrollBar();
  void NameBars();
  void ItemHeightChanged();
  // Caption bar (bsSkinListBoxCaption.cpp).
  void DrawCaptionText(pl::TCanvas* C, const pl::TRect& R, int Y, bool Skinned);
  void DrawCaptionButton(pl::TCanvas* C, int I);
  void RepaintCaptionButton(int I);
  void HitTestCaptionButtons(int X, int Y);
  void CaptionButtonDown(int I);
  void CaptionButtonUp(int I);
  void CaptionButtonEnter(int I);
  void CaptionButtonLeave(int I);
  void StopRepeatTimer();
  void StepSelection(int Delta);

  TbsSkinScrollBar* FScrollBar = nullptr;
  TbsSkinScrollBar* FHScrollBar = nullptr;
  int FRowCount = 0;
  bool FUseSkinItemHeight = true;
  int FDefaultItemHeight = 20;
  bool FUpdating = false;
  bool FHorizontalExtent = false, FStopUpDateHScrollBar = false;
  std::unique_ptr<pl::TStringList> FTabWidths;
  pl::TCustomImageList* FImages = nullptr;
  int FImageIndex = -1;
  bool FCaptionMode = false, FShowCaptionButtons = true;
  int FDefaultCaptionHeight = 20;
  std::unique_ptr<pl::TFont> FDefaultCaptionFont;
  pl::TAlignment FAlignment = pl::taLeftJustify;
  std::unique_ptr<pl::TBitmap> FGlyph;
  int FNumGlyphs = 1, FSpacing = 2;
  pl::TRect NewCaptionRect;
  TbsCBButtonX Buttons[3];
  int OldActiveButton = -1, ActiveButton = -1, CaptureButton = -1;
  int TimerMode = 0;
  bool WaitMode = false;
};

class TbsSkinListBox : public TbsSkinCustomListBox {
 public:
  PL_CLASS(TbsSkinListBox, TbsSkinCustomListBox)
  explicit TbsSkinListBox(pl::TComponent* AOwner) : TbsSkinCustomListBox(AOwner) {}
};

}  // namespace skin
