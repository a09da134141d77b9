#pragma once
// TServiceSlot: one replaceable service behind a seam (the session manager, the sound output,
// later the message box, monitors, shell opener ...). Tests install their own implementation;
// otherwise a default, made on first use, serves; the program may put a default of its own in
// its place (SetDefault), which an installed service still overrides. The slot shares ownership
// of an installed service; a default is kept for the life of the process, so it may still be in
// use while the process exits. Any thread may call Set, SetDefault and Get.

#include <memory>
#include <mutex>
#include <utility>

namespace pl {

template <class T>
class TServiceSlot {
 public:
  using Factory = std::shared_ptr<T> (*)();
  explicit TServiceSlot(Factory makeDefault) : makeDefault_(makeDefault) {}

  // Null restores the default.
  void Set(std::shared_ptr<T> service) {
    std::lock_guard lock(mutex_);
    installed_ = std::move(service);
  }

  // The default from now on (kept like the first one); null leaves the current default.
  void SetDefault(std::shared_ptr<T> service) {
    if (!service) return;
    std::lock_guard lock(mutex_);
    if (default_) *default_ = std::move(service);  // a caller of Get may still hold the last one
    else default_ = new std::shared_ptr<T>(std::move(service));
  }

  std::shared_ptr<T> Get() {
    std::lock_guard lock(mutex_);
    if (installed_) return installed_;
    if (!default_) default_ = new std::shared_ptr<T>(makeDefault_());
    return *default_;
  }

 private:
  std::mutex mutex_;
  Factory makeDefault_;
  std::shared_ptr<T> installed_;
  std::shared_ptr<T>* default_ = nullptr;  // never freed
};

}  // namespace pl
