#pragma once
// The menu model: TMenuItem trees held by a TMenu, with commands, shortcuts and line reduction.
// TMainMenu is data that a skinned menu bar draws; TPopupMenu pops up through Popup (a native
// menu by default, which derived menus replace) and runs the chosen item through
// DispatchCommand. Shortcut texts (ShortCutToText, TextToShortCut) and the accelerator test
// (IsAccel) live here too.
//
// Ownership: a menu item is a component owned by its Owner (any component, often the form or the
// menu) and held in the Items list of its Parent item. Destroying an item destroys its sub-items
// and takes it out of its parent; whichever of owner and parent goes first destroys it. A TMenu
// owns its root item (Items()). Every item has a unique 16-bit Command for its lifetime.
// Change notification: a TMenu's OnChange(Sender, Source, Rebuild) fires after an item of its
// tree changed (Rebuild true when items were added, removed, shown or hidden), so a skinned menu
// bar can follow. UI thread only; handlers run on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/ActnList.h"
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/win/Messages.h"

namespace pl {

// ---- Shortcuts --------------------------------------------------------------------------------

// TShortCut (ActnList.h): the virtual key in the low byte plus these modifier bits.
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

// "Shift+", "Ctrl+", "Alt+" (in that order) and the key's name: "BkSp", "Tab", "Esc", "Enter",
// "Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down", "Ins", "Del",
// "F1"–"F12", "A"–"Z", "0"–"9". "" for 0 or a key without a name.
String ShortCutToText(TShortCut ShortCut);
// The inverse, ignoring ASCII case and accepting the modifiers in any order; 0 for a text that
// names no key.
TShortCut TextToShortCut(const String& Text);
// The shortcut of a key message (WM_KEYDOWN, WM_SYSKEYDOWN): wParam's key, Shift and Ctrl as the
// layer's key state holds them, Alt from the message's context bit.
TShortCut ShortCutFromMessage(const TMessage& Message);

// The accelerator of a caption: the character after a lone "&" ("&&" is a literal "&"); 0 when
// there is none.
char32_t GetHotkey(const String& Caption);
// The caption without its "&" marks ("&&" becomes "&").
String StripHotkey(const String& Caption);
// Whether VK (a key code or a character) is the caption's accelerator, ignoring ASCII case.
bool IsAccel(WORD VK, const String& Caption);

// ---- Items ------------------------------------------------------------------------------------

class EMenuError : public Exception {
 public:
  using Exception::Exception;
};

class TMenu;

// Drawing an item on a menu that draws its own items. Sender is whatever draws the item (not
// necessarily a TMenuItem).
using TMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, const TRect& ARect, bool Selected)>;
using TMenuChangeEvent =
    std::function<void(TObject* Sender, class TMenuItem* Source, bool Rebuild)>;

class TMenuItem : public TComponent {
 public:
  PL_CLASS(TMenuItem, TComponent)
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // Runs the item: nothing when disabled; AutoCheck toggles Checked; then OnClick when set,
  // else the linked action's Execute.
  virtual void Click();
  // Lets the linked action refresh itself (its Update), which the item then follows.
  void InitiateAction();

  // "-" is a line (separator).
  const String& Caption() const { return caption_; }
  void SetCaption(const String& Value);
  bool IsLine() const { return caption_ == "-"; }
  bool Checked() const { return checked_; }
  // Checking a RadioItem unchecks the siblings of its GroupIndex that are radio items too.
  void SetChecked(bool Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  // The default item of its menu (drawn bold).
  bool Default() const { return default_; }
  void SetDefault(bool Value);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool Value);
  BYTE GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(BYTE Value);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool Value) { autoCheck_ = Value; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut Value);
  const String& Hint() const { return hint_; }
  void SetHint(const String& Value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value);
  // The item's own glyph, made (empty) on first use and owned by the item.
  TBitmap* Bitmap();
  bool HasBitmap() const;
  // The unique id DispatchCommand finds the item by (1..0xFFFF).
  WORD Command() const { return command_; }

  // The linked action (null: none). Linking copies the action's caption, checked, enabled,
  // visible, hint, image index and shortcut, and follows its later changes.
  TBasicAction* Action() const { return action_; }
  void SetAction(TBasicAction* Value);

  // Sub-items.
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError "List index out of bounds (i)" on a bad index.
  TMenuItem* Items(int Index) const;
  TMenuItem* Parent() const { return parent_; }
  // The position in the parent (-1 without one); setting it moves the item among its siblings.
  int MenuIndex() const;
  void SetMenuIndex(int Value);
  int IndexOf(const TMenuItem* Item) const;
  // Appends or inserts a free item (one without a parent). Raises EMenuError "Menu inserted
  // twice" when Item already has a parent or is this item or one of its ancestors, EListError
  // for a bad index.
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Takes the item out (it is not destroyed); Delete takes out the one at Index. Remove raises
  // EMenuError "Sub-menu is not in menu" for an item that is not ours.
  void Remove(TMenuItem* Item);
  void Delete(int Index);
  // Destroys every sub-item.
  void Clear();
  // The first sub-item whose caption without "&" marks equals ACaption ignoring ASCII case.
  TMenuItem* Find(const String& ACaption) const;

  // The menu whose tree holds this item (null for a free item).
  TMenu* GetParentMenu() const;

  // Line reduction over the sub-items: hides lines that lead, trail or follow another line
  // (counting only visible items), and shows again the lines it hid once they separate items.
  // Lines hidden by their owner stay hidden. Answers whether anything changed.
  bool RethinkLines();

  TNotifyEvent OnClick;
  TMenuDrawItemEvent OnDrawItem;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Tells the menu (Rebuild: the visible structure changed).
  void MenuChanged(bool Rebuild);

 private:
  friend class TMenu;
  void ActionChanged();
  void TurnSiblingsOff();

  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on a menu's root item only
  std::vector<TMenuItem*> items_;
  String caption_, hint_;
  bool checked_ = false, enabled_ = true, visible_ = true, default_ = false;
  bool radioItem_ = false, autoCheck_ = false;
  bool lineHidden_ = false;  // hidden by RethinkLines, not by its owner
  BYTE groupIndex_ = 0;
  TShortCut shortCut_ = 0;
  int imageIndex_ = -1;
  WORD command_ = 0;
  std::unique_ptr<TBitmap> bitmap_;
  TBasicAction* action_ = nullptr;
};

// ---- Menus ------------------------------------------------------------------------------------

enum TMenuAutoFlag { maAutomatic, maManual };
enum TFindItemKind { fkCommand, fkShortCut };

class TMenu : public TComponent {
 public:
  PL_CLASS(TMenu, TComponent)
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item; its sub-items are the menu's items.
  TMenuItem* Items() const { return items_.get(); }
  // The image list the items' ImageIndex refers to (cleared when that list is destroyed).
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  // maAutomatic: a level's lines are reduced (RethinkLines) before it is shown.
  TMenuAutoFlag AutoLineReduction() const { return autoLineReduction_; }
  void SetAutoLineReduction(TMenuAutoFlag Value) { autoLineReduction_ = Value; }

  // Clicks the item of this menu's tree with that Command; answers whether there was one.
  bool DispatchCommand(WORD ACommand);
  // The item of this menu's tree with that Command or ShortCut (first found depth first).
  TMenuItem* FindItem(unsigned Value, TFindItemKind Kind) const;
  // For a key message: the first enabled, visible item (within enabled, visible sub-menus, after
  // their actions updated) whose ShortCut is the message's is clicked; answers whether one was.
  bool IsShortCut(const TMessage& Message);

  TMenuChangeEvent OnChange;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Fires OnChange.
  virtual void MenuChanged(TMenuItem* Source, bool Rebuild);

 private:
  friend class TMenuItem;
  std::unique_ptr<TMenuItem> items_;
  TCustomImageList* images_ = nullptr;
  TMenuAutoFlag autoLineReduction_ = maAutomatic;
};

// The form's menu: data only, drawn by a skinned menu bar.
class TMainMenu : public TMenu {
 public:
  PL_CLASS(TMainMenu, TMenu)
  using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
 public:
  PL_CLASS(TPopupMenu, TMenu)
  explicit TPopupMenu(TComponent* AOwner);

  // Shows the menu at the screen point: OnPopup, then the visible items as a native menu
  // (TrackPopupMenu through the layer's menu tracker), then DispatchCommand of the chosen item.
  virtual void Popup(int X, int Y);
  // The last point Popup was called with ((-1, -1) before the first).
  TPoint PopupPoint() const { return popupPoint_; }

  // The component the menu was popped up for (set by the caller; cleared when it is destroyed).
  TComponent* PopupComponent() const { return popupComponent_.get(); }
  void SetPopupComponent(TComponent* Value) { popupComponent_ = Value; }
  // Whether a control pops the menu up on a context-menu request (default true).
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool Value) { autoPopup_ = Value; }

  TNotifyEvent OnPopup;

 protected:
  // Fires OnPopup.
  virtual void DoPopup(TObject* Sender);

 private:
  TComponentRef<TComponent> popupComponent_;
  TPoint popupPoint_{-1, -1};
  bool autoPopup_ = true;
};

}  // namespace pl
