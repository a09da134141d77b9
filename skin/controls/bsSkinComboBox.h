#pragma once
// The skinned combo box and its drop-down list.
//
// TbsPopupListBox is the drop-down window: a skinned list box whose window is a top-level tool
// popup owned by the combo box's window (WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW, class
// CS_SAVEBITS and CS_DROPSHADOW). A click never activates it, so the combo box keeps the focus
// while it is open. Show places it at a screen point without activation and applies the owning
// combo box's transparency; with AlphaBlendAnimation the alpha climbs from 0 to AlphaBlendValue
// in steps of AlphaBlendValue div 15 (at least 1), one step at once and then one per tick of the
// popup's timer (5 ms asked; the platform's shortest interval is 10 ms), and stops when the
// popup is hidden or destroyed. Show returns at once; the fade runs on.
//
// TbsSkinCustomComboBox is a skinned custom control that paints its own face (the "combobox"
// element, or a default look) and keeps its items in a TbsPopupListBox it owns. The choice
// changes in two ways: through SetItemIndex, which copies the item into Text (OnChange when it
// differs) and then fires OnClick and Change even when nothing changed; or silently, by setting
// the drop-down's index alone (hover in the open list, keys and wheel while it is open,
// auto-scroll). Accepting the open list (Enter, release over the list) fires OnChange, OnClick,
// Change and OnCloseUp; closing without a choice only OnCloseUp. In the edit style an inner
// TbsCustomEdit (owned) covers the item area, follows Text and completes typed text.
//
// The drop-down opens below the control, or above it when it would pass the bottom of the work
// area of the control's monitor. While the left button is down the combo box holds the mouse
// capture, so pressing the button, dragging onto a row and releasing chooses the row; holding
// the mouse above or below a list with a scroll bar scrolls it every 25 ms (timer 1).
//
// Ownership: the drop-down and the inner edit belong to the combo box; SkinData and Images are
// not owned (the destruction of either clears the reference).
// Threads: UI thread only; every event runs on it.

#include <cstdint>
#include <functional>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Edit.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/bsSkinScrollBar.h"

namespace skin {

class TbsCustomEdit;
class TbsSkinCustomComboBox;

enum TbsSkinCustomComboBoxStyle { bscbEditStyle, bscbFixedStyle };

// Letter case of the inner edit (kept for the forms that set it; the platform edit keeps the
// text as typed).
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// The item area of the face.
struct TbsCBItem {
  pl::TRect R;
  pl::TOwnerDrawState State;
};

// The drop button (TbsCBButtonX, shared with the scroll bar's parts): rect, hot, pressed.

class TbsPopupListBox : public TbsSkinListBox {
 public:
  PL_CLASS(TbsPopupListBox, TbsSkinListBox)
  explicit TbsPopupListBox(pl::TComponent* AOwner);

  // Places the window at Origin (screen) on top without activating it, shows it and applies the
  // owning combo box's transparency (fading in with its AlphaBlendAnimation).
  void Show(pl::TPoint Origin);
  void Hide();
  // The fade-in is still climbing.
  bool Fading() const { return FFadeAlpha >= 0; }

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;

 private:
  void FadeStep();

  bool FOldAlphaBlend = false;
  std::uint8_t FOldAlphaBlendValue = 0;
  int FFadeAlpha = -1, FFadeStep = 1, FFadeTarget = 0;
};

class TbsSkinCustomComboBox : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinCustomComboBox, TbsSkinCustomControl)
  explicit TbsSkinCustomComboBox(pl::TComponent* AOwner);
  ~TbsSkinCustomComboBox() override;

  // The drop-down's lines; writing copies them.
  pl::TStrings* Items();
  void SetItems(pl::TStrings* Value);
  int ItemIndex();
  void SetItemIndex(int Value);
  TbsSkinCustomComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TbsSkinCustomComboBoxStyle Value);
  int DropDownCount() const { return FDropDownCount; }
  // Values below 1 are ignored.
  void SetDropDownCount(int Value);
  int ListBoxWidth() const { return FListBoxWidth; }
  void SetListBoxWidth(int Value) { FListBoxWidth = Value; }
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  pl::TColor DefaultColor() const { return FDefaultColor; }
  void SetDefaultColor(pl::TColor Value);
  bool ToolButtonStyle() const { return FToolButtonStyle; }
  // True also selects the fixed style and turns UseSkinSize off.
  void SetToolButtonStyle(bool Value);
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value);
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool Value) { FAlphaBlend = Value; }
  std::uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(std::uint8_t Value) { FAlphaBlendValue = Value; }
  bool AlphaBlendAnimation() const { return FAlphaBlendAnimation; }
  void SetAlphaBlendAnimation(bool Value) { FAlphaBlendAnimation = Value; }
  // Images of the items (not owned); ImageIndex -1 draws image i for item i.
  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // Tab stops of the item texts, one integer a line (a non-numeric line is 0; ten at most).
  pl::TStrings* TabWidths() { return FTabWidths.get(); }
  bool Sorted() { return FListBox->ListBox->Sorted(); }
  void SetSorted(bool Value) { FListBox->ListBox->SetSorted(Value); }
  // The drop-down's font in the default look, its row height without a skin row image, and
  // whether a skin's row image gives the row height.
  pl::TFont* ListBoxDefaultFont() { return FListBox->ListBox->Font(); }
  int ListBoxDefaultItemHeight() const { return FListBox->DefaultItemHeight(); }
  void SetListBoxDefaultItemHeight(int Value) { FListBox->SetDefaultItemHeight(Value); }
  bool ListBoxUseSkinItemHeight() const { return FListBox->UseSkinItemHeight(); }
  void SetListBoxUseSkinItemHeight(bool Value) { FListBox->SetUseSkinItemHeight(Value); }
  // Draws the drop-down's rows in place of their text (handed to the drop-down's OnDrawItem).
  const TbsDrawSkinItemEvent& OnListBoxDrawItem() const { return FListBox->OnDrawItem; }
  void SetOnListBoxDrawItem(TbsDrawSkinItemEvent Value) { FListBox->OnDrawItem = std::move(Value); }

  // The inner edit's selection; 0 and no effect in the fixed style.
  int SelStart();
  void SetSelStart(int Value);
  int SelLength();
  void SetSelLength(int Value);

  virtual void DropDown();
  void CloseUp(bool Value);
  bool IsPopupVisible() const;
  // The list is open and the mouse is not over the combo box.
  bool CanCancelDropDown() const;
  // The control with AText as its item text, drawn onto C at (X, Y); Text stays as it is.
  void PaintSkinTo(pl::TCanvas* C, int X, int Y, const pl::String& AText);

  void Invalidate() override;
  void GetSkinData() override;
  void ChangeSkinData() override;

  // The drop-down (owned) and the inner edit (owned; null in the fixed style).
  TbsPopupListBox* ListBox() const { return FListBox; }
  TbsCustomEdit* Edit() const { return FEdit; }
  // Layout in client coordinates: the item area and the drop button.
  const TbsCBItem& ItemArea() const { return CBItem; }
  const TbsCBButtonX& DropButton() const { return Button; }

  pl::TNotifyEvent OnChange, OnCloseUp, OnDropDown;
  // OnClick is the control's own (TControl::OnClick), fired by the choice, never by a click.
  // Draws the chosen item in the face in place of its image and text.
  TbsDrawSkinItemEvent OnComboBoxDrawItem;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void DefaultFontChanged() override;
  void CalcSizeFromSkin(int& W, int& H) override;
  void UpdateSkinRegion() override;

  // The inner edit's window procedure (edit style): list keys, wheel, completion.
  virtual void EditWindowProc(pl::TMessage& Message);
  virtual void CreateEdit();
  // Called after every change of the choice made through the control; empty here.
  virtual void Change() {}

  void CalcLayout();

  // Copied from the "combobox" element.
  pl::TRect ActiveSkinRect, SItemRect, ActiveItemRect, FocusItemRect, ItemTextRect;
  pl::TRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  pl::String FontName = "Tahoma", ListBoxName;
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = pl::clBlack, ActiveFontColor = pl::clBlack, FocusFontColor = pl::clBlack;
  bool ItemStretchEffect = false, FocusItemStretchEffect = false, ShowFocus = false;

  TbsCBItem CBItem;
  TbsCBButtonX Button;
  bool FMouseIn = false;
  bool FDropDown = false;
  int FOldItemIndex = -1;

 private:
  friend class TbsPopupListBox;

  // Selection steps, with events (through SetItemIndex) or silently (the list's index alone).
  void SelectPageUp(bool AChange);
  void SelectPageDown(bool AChange);
  void SelectPrior(bool AChange);
  void SelectNext(bool AChange);
  void SetListIndex(int Value);
  void KeySearch(const pl::String& Key);
  // The pressed mouse at a screen point: hover over the rows, auto-scroll above or below them.
  void TrackMouseInList(pl::TPoint Screen);
  void ListBoxWindowProcHook(pl::TMessage& Message);
  void ListBoxHoverSelect(int X, int Y);
  void StartScrollTimer(int Mode);
  void StopScrollTimer();
  void TimerStep();
  bool IsOwnPart(pl::TControl* C) const;
  void TextChanged();
  bool Hot();
  pl::TFontCharset TextCharset();
  pl::TColor GetDisabledFontColor();
  int ShownIndex();

  // Drawing (see the drawing unit).
  void DrawDropButton(pl::TCanvas* C);
  void DrawDropButtonFromElement(pl::TCanvas* C);
  void DrawItemAreaDefault(pl::TCanvas* C);
  void DrawItemAreaSliced(pl::TCanvas* C);
  void DrawItemAreaStretched(pl::TCanvas* C);
  void DrawFace(pl::TBitmap* B);
  void DrawToolButtonDefault(pl::TBitmap* B, const pl::String* AText);
  void DrawToolButtonSkin(pl::TBitmap* B, const pl::String* AText);
  void DrawItemContent(pl::TCanvas* C, int Index, int W, int H, pl::TRect T, const pl::String* AText);
  void DrawTabbedText(pl::TCanvas* C, const pl::String& S, int X0, const pl::TRect& T);
  // The item text's font on C: the skin's or the default one, in the text's charset.
  void SetItemFont(pl::TCanvas* C);

  // Edit style.
  void FreeEdit();
  void PlaceEdit();
  void EditChange();
  void EditAutoComplete();
  void EditSelectPrior(bool AChangeText);
  void EditSelectNext(bool AChangeText);
  // Moves the list to Index; with AChangeText also the text, selected, and raises OnClick.
  void EditSelectIndex(int Index, bool AChangeText);
  void EditCancelMode(pl::TControl* C);
  void SetEditColor(pl::TColor C);
  void UpdateEditFontColor();
  void ApplyEditFont();

  TbsPopupListBox* FListBox = nullptr;
  TbsCustomEdit* FEdit = nullptr;
  pl::TWndMethod FListBoxWindowProc, FEditWindowProc;
  std::unique_ptr<pl::TStrings> FTabWidths;
  pl::TCustomImageList* FImages = nullptr;
  int FImageIndex = -1;
  TbsSkinCustomComboBoxStyle FStyle = bscbFixedStyle;
  int FDropDownCount = 8;
  int FListBoxWidth = 0;
  bool FToolButtonStyle = false, FUseSkinSize = true, FHideSelection = true;
  TEditCharCase FCharCase = ecNormal;
  pl::TColor FDefaultColor = pl::clWindow;
  bool FAutoComplete = true, FAlphaBlend = false, FAlphaBlendAnimation = false;
  std::uint8_t FAlphaBlendValue = 0;
  bool FLBDown = false, WasInLB = false, FromEdit = false;
  // Enter or Esc that closed the list from the inner edit: its character is dropped.
  pl::WORD FListKeyChar = 0;
  int TimerMode = 0;
  std::uint32_t FLastTime = 0;
  pl::String FFilter;
};

// The combo box of the forms.
class TbsSkinComboBox : public TbsSkinCustomComboBox {
 public:
  PL_CLASS(TbsSkinComboBox, TbsSkinCustomComboBox)
  explicit TbsSkinComboBox(pl::TComponent* AOwner) : TbsSkinCustomComboBox(AOwner) {}
};

}  // namespace skin
