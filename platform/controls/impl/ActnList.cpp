// Actions and action lists.
#include "platform/controls/ActnList.h"

#include <algorithm>

#include "platform/core/Exceptions.h"

namespace pl {

// ---- TBasicAction -----------------------------------------------------------------------------

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() { PrepareDestroy(); }

bool TBasicAction::Execute() {
  if (TActionList* list = ListForEvents(); list && list->OnExecute) {
    bool handled = false;
    auto handler = list->OnExecute;
    handler(this, handled);
    if (handled) return true;
  }
  if (!OnExecute) return false;
  auto handler = OnExecute;
  handler(this);
  return true;
}

bool TBasicAction::Update() {
  if (TActionList* list = ListForEvents(); list && list->OnUpdate) {
    bool handled = false;
    auto handler = list->OnUpdate;
    handler(this, handled);
    if (handled) return true;
  }
  if (!OnUpdate) return false;
  auto handler = OnUpdate;
  handler(this);
  return true;
}

void TBasicAction::RegisterChanges(TObject* Client, TNotifyEvent OnChange) {
  for (auto& entry : clients_)
    if (entry.first == Client) {
      entry.second = std::move(OnChange);
      return;
    }
  clients_.emplace_back(Client, std::move(OnChange));
}

void TBasicAction::UnRegisterChanges(TObject* Client) {
  clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                [Client](const auto& e) { return e.first == Client; }),
                 clients_.end());
}

void TBasicAction::Change() {
  const auto clients = clients_;
  for (const auto& [client, callback] : clients) {
    // A callback may unlink another client: skip those no longer registered.
    const bool still = std::any_of(clients_.begin(), clients_.end(),
                                   [c = client](const auto& e) { return e.first == c; });
    if (still && callback) callback(this);
  }
}

// ---- TCustomAction ----------------------------------------------------------------------------

TCustomAction::TCustomAction(TComponent* AOwner) : TBasicAction(AOwner) {}

TCustomAction::~TCustomAction() {
  PrepareDestroy();
  SetActionList(nullptr);
}

bool TCustomAction::Execute() {
  Update();
  if (!enabled_) return false;
  if (autoCheck_) SetChecked(!checked_);
  return TBasicAction::Execute();
}

void TCustomAction::SetActionList(TActionList* Value) {
  if (Value == list_) return;
  if (list_) {
    auto& v = list_->actions_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    RemoveFreeNotification(list_);
  }
  list_ = Value;
  if (list_) {
    list_->actions_.push_back(this);
    FreeNotification(list_);
  }
}

int TCustomAction::Index() const { return list_ ? list_->IndexOf(this) : -1; }

void TCustomAction::SetCaption(const String& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (Value == checked_) return;
  checked_ = Value;
  if (Value && groupIndex_ > 0 && list_) {
    for (TCustomAction* other : std::vector<TCustomAction*>(list_->actions_))
      if (other != this && other->groupIndex_ == groupIndex_) other->SetChecked(false);
  }
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (Value == visible_) return;
  visible_ = Value;
  Change();
}

void TCustomAction::SetHint(const String& Value) {
  if (Value == hint_) return;
  hint_ = Value;
  Change();
}

void TCustomAction::SetImageIndex(int Value) {
  if (Value == imageIndex_) return;
  imageIndex_ = Value;
  Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
  if (Value == shortCut_) return;
  shortCut_ = Value;
  Change();
}

void TCustomAction::SetGroupIndex(int Value) {
  if (Value == groupIndex_) return;
  groupIndex_ = Value;
  Change();
}

// ---- TActionList ------------------------------------------------------------------------------

TActionList::TActionList(TComponent* AOwner) : TComponent(AOwner) {}

TActionList::~TActionList() {
  PrepareDestroy();
  while (!actions_.empty()) actions_.back()->SetActionList(nullptr);
}

TCustomAction* TActionList::Actions(int Index) const {
  if (Index < 0 || Index >= ActionCount()) throw EListError(texts::ListIndexError(Index));
  return actions_[static_cast<std::size_t>(Index)];
}

int TActionList::IndexOf(const TCustomAction* Action) const {
  const auto it = std::find(actions_.begin(), actions_.end(), Action);
  return it == actions_.end() ? -1 : static_cast<int>(it - actions_.begin());
}

void TActionList::SetImages(TCustomImageList* Value) {
  if (Value == images_) return;
  if (images_) RemoveFreeNotification(images_);
  images_ = Value;
  if (images_) FreeNotification(images_);
  if (OnChange) {
    auto handler = OnChange;
    handler(this);
  }
}

void TActionList::UpdateActions() {
  for (TCustomAction* action : std::vector<TCustomAction*>(actions_)) action->Update();
}

void TActionList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == images_) images_ = nullptr;
  auto& v = actions_;
  const auto it = std::find(v.begin(), v.end(), AComponent);
  if (it != v.end()) {
    TCustomAction* action = *it;
    v.erase(it);
    action->list_ = nullptr;
  }
}

}  // namespace pl
