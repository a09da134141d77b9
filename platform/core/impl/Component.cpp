#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/String.h"

namespace pl {

void TPersistent::Assign(TPersistent* Source) {
  if (!Source) throw EConvertError(texts::AssignError("nil", ClassName()));
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError(texts::AssignError(ClassName(), Dest ? Dest->ClassName() : "nil"));
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() { PrepareDestroy(); }

void TComponent::PrepareDestroy() noexcept {
  if (destroyed_) return;
  destroyed_ = true;
  state_ |= csDestroying;
  if (owner_) {
    try {
      owner_->RemoveComponent(this);
    } catch (...) {
      // A failing Notification must not stop the destruction.
    }
  }
  while (!freeNotifies_.empty()) {
    TComponent* partner = freeNotifies_.back();
    freeNotifies_.pop_back();
    Unlink(partner->freeNotifies_, this);
    try {
      partner->Notification(this, opRemove);
    } catch (...) {
    }
  }
  while (!components_.empty()) {
    TComponent* child = components_.back();
    delete child;  // its destruction removes it from components_
    if (!components_.empty() && components_.back() == child) components_.pop_back();
  }
}

void TComponent::Unlink(std::vector<TComponent*>& list, TComponent* component) {
  list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError(texts::ListIndexError(Index));
  return components_[static_cast<size_t>(Index)];
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, AName)) return c;
  return nullptr;
}

void TComponent::ValidateName(const String& NewName, const TComponent* Ignore) const {
  if (NewName.empty()) return;
  for (const TComponent* c : components_)
    if (c != Ignore && SameText(c->name_, NewName))
      throw EComponentError(texts::DuplicateName(NewName));
}

void TComponent::SetName(const String& NewName) {
  if (NewName == name_) return;
  if (owner_) owner_->ValidateName(NewName, this);
  name_ = NewName;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->owner_ == this) return;
  for (const TComponent* c = this; c; c = c->owner_)
    if (c == AComponent) throw EComponentError(texts::kComponentOwnsItself);
  ValidateName(AComponent->name_, nullptr);
  if (AComponent->owner_) AComponent->owner_->RemoveComponent(AComponent);
  components_.push_back(AComponent);
  AComponent->owner_ = this;
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->owner_ != this) return;
  Unlink(components_, AComponent);
  AComponent->owner_ = nullptr;
  Notification(AComponent, opRemove);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Last first; a handler may remove components, so re-check the bound on every step.
  for (size_t i = components_.size(); i-- > 0;) {
    if (i < components_.size()) components_[i]->Notification(AComponent, Operation);
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // A component past the start of its destruction has told (or is telling) its partners.
  if ((state_ | AComponent->state_) & csDestroying) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end())
    freeNotifies_.push_back(AComponent);
  auto& theirs = AComponent->freeNotifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Unlink(freeNotifies_, AComponent);
  Unlink(AComponent->freeNotifies_, this);
}

void TComponent::BeginLoading() {
  state_ |= csLoading;
  for (TComponent* c : components_) c->BeginLoading();
}

void TComponent::EndLoading() {
  if (state_ & csLoading) {
    state_ &= ~csLoading;
    Loaded();
  }
  // Loaded may create or destroy components: index and re-check the bound on every step.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->EndLoading();
}

namespace impl {

ComponentWatch::~ComponentWatch() {
  if (target_) RemoveFreeNotification(target_);
}

void ComponentWatch::Watch(TComponent* target) {
  if (target && (target->ComponentState() & csDestroying)) target = nullptr;
  if (target == target_) return;
  if (target_) RemoveFreeNotification(target_);
  target_ = target;
  if (target_) FreeNotification(target_);
}

void ComponentWatch::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == target_) target_ = nullptr;
  TComponent::Notification(AComponent, Operation);
}

}  // namespace impl
}  // namespace pl
