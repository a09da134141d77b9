// The process-wide registry of embedded resources, keyed by (type, name) ignoring ASCII case.

#include <map>
#include <mutex>
#include <string>

#include "platform/core/Streams.h"
#include "platform/core/String.h"

namespace pl {

namespace {

std::string Key(std::string_view type, std::string_view name) {
  return LowerCase(type) + '\0' + LowerCase(name);
}

// Function-local so that registrations from other translation units' static initialisers find
// it constructed.
struct Registry {
  std::mutex mutex;
  std::map<std::string, TResourceData> entries;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

const TResourceData* FindResource(std::string_view type, std::string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.entries.find(Key(type, name));
  return it == registry.entries.end() ? nullptr : &it->second;
}

namespace impl {

void RegisterResource(const char* type, const char* name, const unsigned char* data, size_t size) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.entries[Key(type, name)] = TResourceData{data, size};
}

}  // namespace impl

}  // namespace pl
