#pragma once
// TObject: the root of the framework's classes, with run-time class names, and the event types
// shared by every module. Each class names itself with PL_CLASS(TName, TBase) in its public
// section, so ClassName() answers the framework's name and InheritsFrom walks the chain.
// The class-name queries may be called from any thread; an object itself belongs to whoever
// created it unless its class says otherwise.

#include <functional>
#include <string_view>
#include <utility>

namespace pl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static constexpr const char* StaticClassName() { return "TObject"; }
  virtual const char* ClassName() const { return "TObject"; }
  // True when this object's class is `name` or derives from it (exact, case-sensitive names).
  virtual bool InheritsFrom(std::string_view name) const { return name == "TObject"; }
  // Runs once the most derived constructor has finished (see CreateObject).
  virtual void AfterConstruction() {}
};

// Constructs T(args...) and calls its AfterConstruction; if that throws, the object is deleted
// and the exception passes on.
template <class T, class... Args>
T* CreateObject(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  try {
    object->AfterConstruction();
  } catch (...) {
    delete object;
    throw;
  }
  return object;
}

#define PL_CLASS(TName, TBase)                                                       \
  static constexpr const char* StaticClassName() { return #TName; }                 \
  const char* ClassName() const override { return #TName; }                         \
  bool InheritsFrom(std::string_view pl_name) const override {                      \
    return pl_name == #TName || TBase::InheritsFrom(pl_name);                       \
  }

// Events are plain callables; the caller invokes a copy, so a handler may replace itself.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TThreadMethod = std::function<void()>;

}  // namespace pl
