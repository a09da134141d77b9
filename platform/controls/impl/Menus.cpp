// Menu items, menus, the main menu and the native popup menu.
#include "platform/controls/Menus.h"

#include <algorithm>
#include <array>

#include "platform/win/NativeMenu.h"

namespace pl {
namespace {

constexpr const char* kMenuReinserted = "Menu inserted twice";
constexpr const char* kMenuNotFound = "Sub-menu is not in menu";

// Commands in use. New ids go round from the last one handed out, so an id freed while a native
// menu is open is not soon given to another item.
class CommandPool {
 public:
  WORD Take() {
    for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
      next_ = next_ >= 0xFFFF ? 1 : next_ + 1;
      if (!used_[next_]) {
        used_[next_] = true;
        return static_cast<WORD>(next_);
      }
    }
    throw EMenuError("Too many menu items");
  }
  void Give(WORD id) { used_[id] = false; }

 private:
  std::array<bool, 0x10000> used_{};
  unsigned next_ = 0;
};

CommandPool& Commands() {
  static CommandPool pool;
  return pool;
}

}  // namespace

// ---- TMenuItem --------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), command_(Commands().Take()) {}

TMenuItem::~TMenuItem() {
  PrepareDestroy();
  while (!items_.empty()) delete items_.back();  // each takes itself out of items_
  if (parent_) {
    auto& siblings = parent_->items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->MenuChanged(true);
    parent_ = nullptr;
  }
  if (action_) action_->UnRegisterChanges(this);
  Commands().Give(command_);
}

void TMenuItem::Click() {
  if (!enabled_) return;
  if (autoCheck_ && !action_) SetChecked(!checked_);
  if (OnClick) {
    auto handler = OnClick;
    handler(this);
  } else if (action_) {
    action_->Execute();
  }
}

void TMenuItem::InitiateAction() {
  if (action_) action_->Update();
}

void TMenuItem::SetCaption(const String& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  MenuChanged(true);
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == checked_) return;
  checked_ = Value;
  if (Value && radioItem_) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::TurnSiblingsOff() {
  if (!parent_) return;
  for (TMenuItem* sibling : parent_->items_) {
    if (sibling == this || !sibling->radioItem_ || sibling->groupIndex_ != groupIndex_) continue;
    if (sibling->checked_) {
      sibling->checked_ = false;
      sibling->MenuChanged(false);
    }
  }
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool Value) {
  lineHidden_ = false;
  if (Value == visible_) return;
  visible_ = Value;
  MenuChanged(true);
}

void TMenuItem::SetDefault(bool Value) {
  if (Value == default_) return;
  if (Value && parent_)
    for (TMenuItem* sibling : parent_->items_) sibling->default_ = false;
  default_ = Value;
  MenuChanged(false);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (Value == radioItem_) return;
  radioItem_ = Value;
  if (radioItem_ && checked_) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(BYTE Value) {
  if (Value == groupIndex_) return;
  groupIndex_ = Value;
  if (radioItem_ && checked_) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (Value == shortCut_) return;
  shortCut_ = Value;
  MenuChanged(true);
}

void TMenuItem::SetHint(const String& Value) { hint_ = Value; }

void TMenuItem::SetImageIndex(int Value) {
  if (Value == imageIndex_) return;
  imageIndex_ = Value;
  MenuChanged(true);
}

TBitmap* TMenuItem::Bitmap() {
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return bitmap_.get();
}

bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

void TMenuItem::SetAction(TBasicAction* Value) {
  if (Value == action_) return;
  if (action_) {
    action_->UnRegisterChanges(this);
    RemoveFreeNotification(action_);
  }
  action_ = Value;
  if (!action_) return;
  FreeNotification(action_);
  action_->RegisterChanges(this, [this](TObject*) { ActionChanged(); });
  ActionChanged();
}

void TMenuItem::ActionChanged() {
  const auto* action = dynamic_cast<const TCustomAction*>(action_);
  if (!action) return;
  SetCaption(action->Caption());
  SetChecked(action->Checked());
  SetEnabled(action->Enabled());
  SetHint(action->Hint());
  SetImageIndex(action->ImageIndex());
  SetShortCut(action->ShortCut());
  SetVisible(action->Visible());
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(texts::ListIndexError(Index));
  return items_[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  const auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(int Value) {
  if (!parent_) return;
  auto& siblings = parent_->items_;
  const int last = static_cast<int>(siblings.size()) - 1;
  const int to = std::clamp(Value, 0, last);
  const int from = MenuIndex();
  if (to == from) return;
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, this);
  parent_->MenuChanged(true);
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item) return;
  if (Item->parent_) throw EMenuError(kMenuReinserted);
  for (const TMenuItem* a = this; a; a = a->parent_)
    if (a == Item) throw EMenuError(kMenuReinserted);
  if (Index < 0 || Index > Count()) throw EListError(texts::ListIndexError(Index));
  items_.insert(items_.begin() + Index, Item);
  Item->parent_ = this;
  if (Item->radioItem_ && Item->checked_) Item->TurnSiblingsOff();
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int index = IndexOf(Item);
  if (index < 0) throw EMenuError(kMenuNotFound);
  Delete(index);
}

void TMenuItem::Delete(int Index) {
  TMenuItem* item = Items(Index);
  items_.erase(items_.begin() + Index);
  item->parent_ = nullptr;
  MenuChanged(true);
}

void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
  const String wanted = StripHotkey(ACaption);
  for (TMenuItem* item : items_)
    if (SameText(StripHotkey(item->caption_), wanted)) return item;
  return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* top = this;
  while (top->parent_) top = top->parent_;
  return top->menu_;
}

bool TMenuItem::RethinkLines() {
  std::vector<TMenuItem*> hide, show;
  bool seenItem = false;
  TMenuItem* pending = nullptr;  // a line waiting for an item after it
  for (TMenuItem* item : items_) {
    if (item->IsLine()) {
      if (!item->visible_ && !item->lineHidden_) continue;  // hidden by its owner
      if (!seenItem || pending) {
        hide.push_back(item);  // leading or doubled
      } else {
        pending = item;
      }
    } else if (item->visible_) {
      if (pending) show.push_back(pending);
      pending = nullptr;
      seenItem = true;
    }
  }
  if (pending) hide.push_back(pending);  // trailing
  bool changed = false;
  for (TMenuItem* line : hide) {
    if (!line->visible_) continue;
    line->visible_ = false;
    line->lineHidden_ = true;
    changed = true;
  }
  for (TMenuItem* line : show) {
    if (line->visible_) continue;
    line->visible_ = true;
    line->lineHidden_ = false;
    changed = true;
  }
  if (changed) MenuChanged(true);
  return changed;
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == action_) action_ = nullptr;
}

void TMenuItem::MenuChanged(bool Rebuild) {
  const TMenuItem* top = this;
  for (; top; top = top->parent_) {
    if (top->ComponentState() & csDestroying) return;
    if (!top->parent_) break;
  }
  TMenu* menu = top ? top->menu_ : nullptr;
  if (menu && !(menu->ComponentState() & csDestroying)) menu->MenuChanged(this, Rebuild);
}

// ---- TMenu ------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)) {
  items_->menu_ = this;
}

TMenu::~TMenu() {
  PrepareDestroy();
  items_.reset();
}

void TMenu::SetImages(TCustomImageList* Value) {
  if (Value == images_) return;
  if (images_) RemoveFreeNotification(images_);
  images_ = Value;
  if (images_) FreeNotification(images_);
  MenuChanged(nullptr, true);
}

namespace {

template <class Match>
TMenuItem* FindInTree(TMenuItem* parent, const Match& match) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (match(item)) return item;
    if (TMenuItem* found = FindInTree(item, match)) return found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindItem(unsigned Value, TFindItemKind Kind) const {
  if (Kind == fkShortCut && Value == 0) return nullptr;
  return FindInTree(items_.get(), [&](const TMenuItem* item) {
    return Kind == fkCommand ? item->Command() == Value : item->ShortCut() == Value;
  });
}

bool TMenu::DispatchCommand(WORD ACommand) {
  TMenuItem* item = ACommand ? FindItem(ACommand, fkCommand) : nullptr;
  if (!item) return false;
  item->Click();
  return true;
}

namespace {

// Depth first over enabled, visible items, updating actions on the way.
TMenuItem* FindShortCut(TMenuItem* parent, TShortCut shortCut) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    item->InitiateAction();
    if (!item->Enabled() || !item->Visible()) continue;
    if (item->ShortCut() == shortCut) return item;
    if (TMenuItem* found = FindShortCut(item, shortCut)) return found;
  }
  return nullptr;
}

}  // namespace

bool TMenu::IsShortCut(const TMessage& Message) {
  const TShortCut shortCut = ShortCutFromMessage(Message);
  const WORD key = shortCut & 0xFF;
  if (key == 0 || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
  TMenuItem* item = FindShortCut(items_.get(), shortCut);
  if (!item) return false;
  item->Click();
  return true;
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == images_) {
    images_ = nullptr;
    MenuChanged(nullptr, true);
  }
}

void TMenu::MenuChanged(TMenuItem* Source, bool Rebuild) {
  if (!OnChange) return;
  auto handler = OnChange;
  handler(this, Source, Rebuild);
}

// ---- TPopupMenu -------------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::DoPopup(TObject* Sender) {
  if (!OnPopup) return;
  auto handler = OnPopup;
  handler(Sender);
}

namespace {

// Appends parent's visible sub-items to a native menu (actions updated, lines reduced first).
void BuildNative(HMENU menu, TMenuItem* parent, bool reduceLines, int depth) {
  for (int i = 0; i < parent->Count(); ++i) parent->Items(i)->InitiateAction();
  if (reduceLines) parent->RethinkLines();
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      AppendMenu(menu, MF_SEPARATOR, 0, "");
      continue;
    }
    String text = item->Caption();
    if (item->ShortCut()) text += "\t" + ShortCutToText(item->ShortCut());
    UINT flags = (item->Enabled() ? MF_ENABLED : MF_GRAYED) |
                 (item->Checked() ? MF_CHECKED : MF_UNCHECKED) |
                 (item->RadioItem() ? MFT_RADIOCHECK : 0);
    if (item->Count() > 0 && depth < 32) {
      const HMENU sub = CreatePopupMenu();
      BuildNative(sub, item, reduceLines, depth + 1);
      AppendMenu(menu, flags | MF_POPUP, static_cast<UINT_PTR>(sub), text);
    } else {
      AppendMenu(menu, flags, item->Command(), text);
    }
    if (item->Default())
      SetMenuDefaultItem(menu, static_cast<UINT>(GetMenuItemCount(menu) - 1), TRUE);
  }
}

}  // namespace

void TPopupMenu::Popup(int X, int Y) {
  popupPoint_ = {X, Y};
  TComponentRef<TPopupMenu> self(this);
  DoPopup(this);
  if (!self) return;
  const HMENU menu = CreatePopupMenu();
  BuildNative(menu, Items(), AutoLineReduction() == maAutomatic, 0);
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, X, Y, 0,
                     nullptr, nullptr));
  DestroyMenu(menu);
  // The menu may have gone while the native menu was open.
  if (self && command != 0) DispatchCommand(static_cast<WORD>(command));
}

}  // namespace pl
