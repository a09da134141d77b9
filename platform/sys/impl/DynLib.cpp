#include "platform/sys/DynLib.h"

#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

namespace pl {
namespace {

constexpr const char* kInvalidHandle = "invalid module handle";

thread_local String t_lastError;

// Loads per live handle, so a stale or foreign handle is refused instead of reaching dlsym or
// dlclose (where null even means "search every library").
std::mutex g_mutex;
std::unordered_map<void*, int> g_loads;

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
  std::lock_guard lock(g_mutex);
  ++g_loads[handle];
  return static_cast<HMODULE>(handle);
}

void* GetProcAddress(HMODULE module, const String& name) {
  // Held across dlsym so that no other thread's last FreeLibrary can close the library meanwhile.
  std::lock_guard lock(g_mutex);
  if (!module || g_loads.count(module) == 0) {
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
    std::lock_guard lock(g_mutex);
    auto it = module ? g_loads.find(module) : g_loads.end();
    if (it == g_loads.end()) {
      t_lastError = kInvalidHandle;
      return false;
    }
    if (--it->second == 0) g_loads.erase(it);
  }
  if (dlclose(module) != 0) {
    RememberError("cannot unload library");
    return false;
  }
  return true;
}

String LastLibraryError() { return t_lastError; }

}  // namespace pl
