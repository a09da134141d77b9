#pragma once
// TPersistent (copyable state through Assign) and TComponent (owned, named objects that tell each
// other when they go away). A component is owned by its Owner, which destroys it; anyone may hold
// a TComponentRef to a component, which turns null when that component is destroyed. Components
// are not thread-safe: a tree of components belongs to the thread that created it (the UI thread
// for anything visual).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {

class TPersistent : public TObject {
 public:
  PL_CLASS(TPersistent, TObject)

  // Copies Source into this object. The default asks Source->AssignTo(this); a class that can
  // read another overrides Assign, one that can write into another overrides AssignTo. Raises
  // EConvertError "Cannot assign a <source class> to a <this class>" when neither side can.
  virtual void Assign(TPersistent* Source);
  // The object that owns this one (null by default).
  virtual TPersistent* GetOwner() { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* Dest);
};

// ComponentState flags. csDesigning exists for callers that test it; it is never set.
using TComponentState = unsigned;
inline constexpr TComponentState csLoading = 1u << 0;
inline constexpr TComponentState csDestroying = 1u << 1;
inline constexpr TComponentState csDesigning = 1u << 2;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  PL_CLASS(TComponent, TPersistent)

  // Joins AOwner's components (if any). Prefer Create<T>, which also runs AfterConstruction.
  explicit TComponent(TComponent* AOwner);
  // Destruction, in this order: csDestroying is set; the owner drops this component and calls its
  // Notification(this, opRemove), which reaches every sibling; every component linked through
  // FreeNotification gets Notification(this, opRemove); owned components are destroyed, last
  // created first. A derived destructor that wants its own members alive during these steps calls
  // PrepareDestroy() first.
  ~TComponent() override;

  // Constructs T(AOwner, args...) and calls its AfterConstruction. If AfterConstruction throws,
  // the component is destroyed and the exception passes on.
  template <class T, class... Args>
  static T* Create(TComponent* AOwner, Args&&... args) {
    return CreateObject<T>(AOwner, std::forward<Args>(args)...);
  }

  TComponent* Owner() const { return owner_; }
  TPersistent* GetOwner() override { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Raises EListError "List index out of bounds (i)" on a bad index.
  TComponent* Components(int Index) const;
  // The owned component with this name, ignoring ASCII case; null for "" or no match.
  TComponent* FindComponent(const String& AName) const;
  // Makes AComponent one of ours (leaving its previous owner); raises EComponentError
  // "A component named X already exists" when its name is taken here.
  void InsertComponent(TComponent* AComponent);
  // Gives up ownership of AComponent (no-op when we are not its owner).
  void RemoveComponent(TComponent* AComponent);

  const String& Name() const { return name_; }
  // Raises EComponentError when a sibling already has the name (ASCII case ignored); "" is
  // always allowed.
  virtual void SetName(const String& NewName);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t Value) { tag_ = Value; }
  TComponentState ComponentState() const { return state_; }

  // Links this component and AComponent both ways: whichever is destroyed first tells the other
  // through Notification(dying, opRemove).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Sets csLoading on this component and every component it owns, recursively.
  void BeginLoading();
  // Walks the same tree (this first, then owned ones in creation order, depth first); every
  // component still loading loses csLoading and gets Loaded().
  void EndLoading();

 protected:
  // Called on an owner when a component joins or leaves it, and on free-notification partners.
  // The default forgets a removed free-notification partner and passes the call on to every
  // owned component. Overrides must call it.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void Loaded() {}
  // Runs the destruction steps now (once); see the destructor.
  void PrepareDestroy() noexcept;

 private:
  void ValidateName(const String& NewName, const TComponent* Ignore) const;
  static void Unlink(std::vector<TComponent*>& list, TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  String name_;
  std::intptr_t tag_ = 0;
  TComponentState state_ = 0;
  bool destroyed_ = false;
};

namespace impl {
// The free-notification partner behind a TComponentRef.
class ComponentWatch final : public TComponent {
 public:
  PL_CLASS(ComponentWatch, TComponent)
  ComponentWatch() : TComponent(nullptr) {}
  ~ComponentWatch() override;
  TComponent* Target() const { return target_; }
  void Watch(TComponent* target);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TComponent* target_ = nullptr;
};
}  // namespace impl

// A pointer to a component that becomes null when the component is destroyed. Copies watch the
// same target independently.
template <class T>
class TComponentRef {
 public:
  TComponentRef() = default;
  TComponentRef(T* target) { reset(target); }  // NOLINT: converts like a pointer
  TComponentRef(const TComponentRef& other) { reset(other.get()); }
  TComponentRef& operator=(const TComponentRef& other) {
    reset(other.get());
    return *this;
  }
  TComponentRef& operator=(T* target) {
    reset(target);
    return *this;
  }

  T* get() const { return watch_ ? static_cast<T*>(watch_->Target()) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT: reads like a pointer

  void reset(T* target = nullptr) {
    if (target && !watch_) watch_ = std::make_unique<impl::ComponentWatch>();
    if (watch_) watch_->Watch(target);
  }

 private:
  std::unique_ptr<impl::ComponentWatch> watch_;
};

}  // namespace pl
