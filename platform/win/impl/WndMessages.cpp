// Registered window messages.
#include <mutex>
#include <vector>

#include "platform/win/Messages.h"

namespace pl {

UINT RegisterWindowMessage(const String& name) {
  static std::mutex mutex;
  static std::vector<String> names;  // index i has message kFirstRegisteredMessage + i
  if (name.empty()) return 0;
  std::lock_guard lock(mutex);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], name)) return kFirstRegisteredMessage + static_cast<UINT>(i);
  if (names.size() > kLastRegisteredMessage - kFirstRegisteredMessage) return 0;
  names.push_back(name);
  return kFirstRegisteredMessage + static_cast<UINT>(names.size() - 1);
}

}  // namespace pl
