#include "platform/sys/DynLib.h"

#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

namespace pl {
namespace {

constexpr const char* kInvalidHandle = "invalid module handle";

thread_local String t_lastError;

// Loads per live handle, so a stale or foreign handle is refused instead of reaching dlsym or
// dlclose (where null even means "search every library"). Never destroyed: a thread that outlives
// the program's main (a prober's worker left in an open that ends on its own) may still load and
// free libraries while the process exits.
struct TRegistry {
  std::mutex mutex;
  std::unordered_map<void*, int> loads;
};

TRegistry& Registry() {
  static TRegistry* registry = new TRegistry;
  return *registry;
}

void RememberError(const char* fallback) {
  const char* text = dlerror();
  t_lastError = text ? text : fallback;
}

}  // namespace

HMODULE LoadLibrary(const String& path) {
  // dlopen("") would answer the program itself.
  if (path.empty()) {
    t_lastError = "empty library name";
    return nullptr;
  }
  void* handle = dlopen(path.c_str(), RTLD_NOW);
  if (!handle) {
    RememberError("cannot load library");
    return nullptr;
  }
  TRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  ++r.loads[handle];
  return static_cast<HMODULE>(handle);
}

void* GetProcAddress(HMODULE module, const String& name) {
  // Held across dlsym so that no other thread's last FreeLibrary can close the library meanwhile.
  TRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  if (!module || r.loads.count(module) == 0) {
    t_lastError = kInvalidHandle;
    return nullptr;
  }
  dlerror();
  void* address = dlsym(module, name.c_str());
  if (!address) RememberError("symbol not found");
  return address;
}

bool FreeLibrary(HMODULE module) {
  {
    TRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = module ? r.loads.find(module) : r.loads.end();
    if (it == r.loads.end()) {
      t_lastError = kInvalidHandle;
      return false;
    }
    if (--it->second == 0) r.loads.erase(it);
  }
  if (dlclose(module) != 0) {
    RememberError("cannot unload library");
    return false;
  }
  return true;
}

String LastLibraryError() { return t_lastError; }

}  // namespace pl
