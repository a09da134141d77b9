#pragma once
// The rule that keeps the real power-off away from test processes.

namespace pl::impl {

inline constexpr const char* kPowerOffGuardVariable = "TOLVANE_NO_POWER_OFF";

// True when a process with these QT_QPA_PLATFORM and guard values (null: unset) must not
// power off the machine.
bool PowerOffBlocked(const char* qpaPlatform, const char* guard);

}  // namespace pl::impl
