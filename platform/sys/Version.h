#pragma once
// The system version answers the program sees: Windows 6.1 build 7601, desktop composition off
// (the composition setters only record what was asked), common controls 6.10.

#include <cstdint>

namespace pl {

struct OSVERSIONINFO {
  uint32_t dwMajorVersion = 0;
  uint32_t dwMinorVersion = 0;
  uint32_t dwBuildNumber = 0;
  uint32_t dwPlatformId = 0;
};

inline constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

bool GetVersionEx(OSVERSIONINFO& info);
// Common controls version as (major << 16) | minor.
uint32_t ComCtlVersion();

// Desktop composition: always off. Enabling is recorded and reported back by LastCompositionRequest.
bool DwmIsCompositionEnabled();
void DwmEnableComposition(bool enable);
int LastCompositionRequest();  // -1 never asked, else 0 or 1

}  // namespace pl
