#include "platform/sys/Power.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <cstdlib>
#include <cstring>

#include "platform/core/Service.h"
#include "platform/sys/impl/PowerGuard.h"

namespace pl {

bool impl::PowerOffBlocked(const char* qpaPlatform, const char* guard) {
  return guard != nullptr || (qpaPlatform != nullptr && std::strcmp(qpaPlatform, "offscreen") == 0);
}

namespace {

// logind's Manager.PowerOff(interactive = false) on the system bus.
class LogindSessionManager : public ISessionManager {
 public:
  bool PowerOff(String& errorText) override {
    // Read from the process itself, not the replaceable environment source.
    if (impl::PowerOffBlocked(std::getenv("QT_QPA_PLATFORM"), std::getenv(impl::kPowerOffGuardVariable))) {
      errorText = "Power off is disabled in this process (offscreen or test guard)";
      return false;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
      errorText = bus.lastError().message().toStdString();
      if (errorText.empty()) errorText = "Cannot connect to the system bus";
      return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PowerOff");
    call << false;
    QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage) {
      errorText = reply.errorMessage().toStdString();
      if (errorText.empty()) errorText = reply.errorName().toStdString();
      return false;
    }
    errorText.clear();
    return true;
  }
};

TServiceSlot<ISessionManager> g_manager(
    [] { return std::shared_ptr<ISessionManager>(std::make_shared<LogindSessionManager>()); });

}  // namespace

void SetSessionManager(std::shared_ptr<ISessionManager> manager) { g_manager.Set(std::move(manager)); }

std::shared_ptr<ISessionManager> SessionManager() { return g_manager.Get(); }

bool EnableShutdownPrivilege() { return true; }

bool ExitWindowsEx(uint32_t flags, uint32_t /*reason*/) {
  if ((flags & (EWX_SHUTDOWN | EWX_POWEROFF)) == 0) return false;
  String errorText;
  return SessionManager()->PowerOff(errorText);
}

}  // namespace pl
