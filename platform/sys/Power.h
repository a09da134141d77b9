#pragma once
// Powering the machine off through the session manager. The current ISessionManager is shared;
// SetSessionManager swaps it (tests install a recorder). Any thread may call these functions.
//
// The default asks logind on the system bus and refuses (false, with a reason) in any process
// where QT_QPA_PLATFORM is "offscreen" or TOLVANE_NO_POWER_OFF is set, so that no test run can
// power off the machine even when it forgets to install a recorder.

#include <cstdint>
#include <memory>

#include "platform/core/String.h"

namespace pl {

class ISessionManager {
 public:
  virtual ~ISessionManager() = default;
  // Asks for the machine to power off. False with the reason in errorText when refused.
  virtual bool PowerOff(String& errorText) = 0;
};

// Null restores the default.
void SetSessionManager(std::shared_ptr<ISessionManager> manager);
std::shared_ptr<ISessionManager> SessionManager();

// The privilege the program asks for before shutting down: always granted here.
bool EnableShutdownPrivilege();

inline constexpr uint32_t EWX_SHUTDOWN = 0x00000001;
inline constexpr uint32_t EWX_FORCE = 0x00000004;
inline constexpr uint32_t EWX_POWEROFF = 0x00000008;

// With EWX_SHUTDOWN or EWX_POWEROFF asks the session manager to power off (EWX_FORCE changes
// nothing); any other request is refused. False when refused.
bool ExitWindowsEx(uint32_t flags, uint32_t reason = 0);

}  // namespace pl
