#pragma once
// TbsSkinImagesMenu: a non-visual component that drops down a skinned grid of images (a palette)
// from which the user picks one cell. Items are grid cells, full-width "buttons" (image and
// caption) or "headers" (a caption that labels the rows below). Menu buttons open it below
// themselves with PopupFromRect.
//
// The drop-down is a borderless, never-activated popup window (TbsSkinImagesMenuPopupWindow)
// made for each opening and released after the closing message is done. It is drawn from the
// skin's popup-window element when the skin has a window picture, else in a plain look. While open
// it holds the mouse capture (a click outside closes it) and is the application's message filter:
// keys move the hot item (arrows, Enter or Space choose, Esc closes), the wheel is swallowed, and
// a move, size, activation or focus change anywhere closes it without choosing.
//
// Closing raises OnInternalMenuClose and OnMenuClose; a choice then raises the item's OnClick,
// OnItemClick and, when ItemIndex changed, OnInternalChange and OnChange.
// Ownership: the menu owns its items, default font and open window; Images, SkinData and SkinHint
// are references cleared on their removal. Threads: UI thread only; every event runs on it.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/controls/Forms.h"
#include "platform/core/Component.h"
#include "platform/core/Lists.h"
#include "platform/gfx/ImageList.h"

namespace skin {

class TbsSkinData;
class TbsSkinHint;
class TbsSkinImagesMenu;
class TbsSkinImagesMenuPopupWindow;

class TbsImagesMenuItem : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsImagesMenuItem, pl::TCollectionItem)
  explicit TbsImagesMenuItem(pl::TCollection* Collection) : pl::TCollectionItem(Collection) {}

  int ImageIndex() const { return FImageIndex; }
  virtual void SetImageIndex(int Value) { FImageIndex = Value; }
  const pl::String& Caption() const { return FCaption; }
  virtual void SetCaption(const pl::String& Value) { FCaption = Value; }
  pl::TNotifyEvent OnClick;
  bool Button = false;
  // A caption row, never hot nor chosen; wins over Button.
  bool Header = false;
  pl::String Hint;
  // The item's place in the popup window, set each time the menu opens.
  pl::TRect ItemRect;

  // Copies ImageIndex, Caption, Button and Hint.
  void Assign(pl::TPersistent* Source) override;

 private:
  int FImageIndex = -1;
  pl::String FCaption;
};

class TbsImagesMenuItems : public pl::TCollection {
 public:
  PL_CLASS(TbsImagesMenuItems, pl::TCollection)
  explicit TbsImagesMenuItems(TbsSkinImagesMenu* AImagesMenu);
  TbsImagesMenuItem* Items(int Index) const;
  TbsImagesMenuItem* Add();
  TbsSkinImagesMenu* ImagesMenu;
};

class TbsSkinImagesMenu : public pl::TComponent {
 public:
  PL_CLASS(TbsSkinImagesMenu, pl::TComponent)
  explicit TbsSkinImagesMenu(pl::TComponent* AOwner);
  ~TbsSkinImagesMenu() override;

  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  TbsImagesMenuItems* ImagesItems() const { return FImagesItems.get(); }
  void SetImagesItems(TbsImagesMenuItems* Value);
  int ItemIndex = -1;
  int ColumnsCount() const { return FColumnsCount; }
  // Values outside 1..50 are ignored.
  void SetColumnsCount(int Value);
  TbsSkinData* SkinData() const { return FSkinData; }
  void SetSkinData(TbsSkinData* Value);
  TbsSkinHint* SkinHint() const { return FSkinHint; }
  void SetSkinHint(TbsSkinHint* Value);
  pl::TFont* DefaultFont() const { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value);
  bool ShowSelectedItem = true;
  bool AlphaBlend = false;
  bool AlphaBlendAnimation = false;
  std::uint8_t AlphaBlendValue = 200;
  bool UseSkinFont = true;
  bool ShowHints = true;
  // The item at ItemIndex, null when ItemIndex is outside the items.
  TbsImagesMenuItem* SelectedItem() const;
  // The open window (null while closed).
  TbsSkinImagesMenuPopupWindow* PopupWindow() const { return FPopupWindow; }

  pl::TNotifyEvent OnItemClick, OnChange, OnMenuClose, OnMenuPopup;
  // Set by a menu button: to refresh itself, and before it opens the menu.
  pl::TNotifyEvent OnInternalChange, OnInternalMenuClose;

  // Opens the grid with its top-left corner at the screen point (X, Y).
  void Popup(int X, int Y);
  // Opens the grid below the screen rectangle R, left-aligned (above R when there is no room).
  void PopupFromRect(const pl::TRect& R);
  // Closes an open grid without choosing.
  void Hide();

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  friend class TbsSkinImagesMenuPopupWindow;
  void CloseUp(bool AProcessEvents);

  pl::TCustomImageList* FImages = nullptr;
  std::unique_ptr<TbsImagesMenuItems> FImagesItems;
  int FColumnsCount = 1;
  TbsSkinData* FSkinData = nullptr;
  TbsSkinImagesMenuPopupWindow* FPopupWindow = nullptr;
  // A closed window, deleted once the message that closed it is done.
  TbsSkinImagesMenuPopupWindow* FClosedWindow = nullptr;
  int FOldItemIndex = -1;
  std::unique_ptr<pl::TFont> FDefaultFont;
  TbsSkinHint* FSkinHint = nullptr;
};

class TbsSkinImagesMenuPopupWindow : public pl::TCustomControl {
 public:
  PL_CLASS(TbsSkinImagesMenuPopupWindow, pl::TCustomControl)
  explicit TbsSkinImagesMenuPopupWindow(TbsSkinImagesMenu* AOwner);
  ~TbsSkinImagesMenuPopupWindow() override;

  // Sizes, places and shows the window below (or above) PopupRect, then filters the
  // application's messages and captures the mouse.
  void Show(const pl::TRect& PopupRect);
  // Closes: with AProcessEvents the current ItemIndex counts as chosen.
  void Hide(bool AProcessEvents);
  // The first item (not a header) whose rectangle holds the point; -1 for none.
  int ItemAtPos(int X, int Y) const;
  int MouseInItem() const { return FMouseInItem; }
  // A key from the message filter (arrows, Enter, Space, Esc).
  void ProcessKey(int KeyCode);
  bool SkinSupport() const { return FSkinSupport; }

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;
  void Paint() override;
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;

 private:
  void CalcItemRects();
  void CalcSize();
  bool CheckSkinSupport();
  void SetHot(int Index);
  void TrackMouse(int X, int Y);
  void HideHint();
  void AppMessage(pl::TMsg& Msg, bool& Handled);
  void DrawItems(pl::TCanvas* C);
  void DrawCellFrame(pl::TCanvas* C, const pl::TRect& R, bool Pressed);
  void DrawButtonCaption(pl::TCanvas* C, const pl::String& S, pl::TRect R, int State);
  void DrawHeader(pl::TCanvas* C, TbsImagesMenuItem* Item);

  TbsSkinImagesMenu* ImagesMenu;
  bool FSkinSupport = false;
  pl::TMessageEvent OldAppMessage;
  bool FFiltering = false;
  pl::TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;
  pl::TRect NewItemsRect;
  pl::TBitmap* WindowPicture = nullptr;
  pl::TBitmap* MaskPicture = nullptr;
  int FMouseInItem = -1;
  int OldMouseInItem = -1;
  bool FDown = false;
  bool FItemDown = false;
};

}  // namespace skin
