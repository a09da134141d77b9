#include "platform/sys/Version.h"

#include <atomic>

namespace pl {
namespace {
std::atomic<int> g_compositionRequest{-1};
}

bool GetVersionEx(OSVERSIONINFO& info) {
  info.dwMajorVersion = 6;
  info.dwMinorVersion = 1;
  info.dwBuildNumber = 7601;
  info.dwPlatformId = VER_PLATFORM_WIN32_NT;
  return true;
}

uint32_t ComCtlVersion() { return (6u << 16) | 10u; }

bool DwmIsCompositionEnabled() { return false; }
void DwmEnableComposition(bool enable) { g_compositionRequest = enable ? 1 : 0; }
int LastCompositionRequest() { return g_compositionRequest; }

}  // namespace pl
