#include "app/queue/AfterRun.h"

#include "app/common/ShellOpen.h"
#include "platform/core/Files.h"
#include "platform/shell/ShellOps.h"
#include "platform/sys/Power.h"
#include "platform/sys/Sound.h"
#include "platform/win/Messages.h"

namespace app {

bool SetPrivilege(const pl::String& APrivilegeName, bool AEnable) {
  if (APrivilegeName != "SeShutdownPrivilege") return false;
  return AEnable ? pl::EnableShutdownPrivilege() : true;
}

bool ShutDownComputer() {
  SetPrivilege("SeShutdownPrivilege", true);
  const bool ok = pl::ExitWindowsEx(pl::EWX_SHUTDOWN | pl::EWX_FORCE | pl::EWX_POWEROFF, 0);
  if (!ok) SetPrivilege("SeShutdownPrivilege", false);
  return ok;
}

pl::String OpenOutputFolder(const pl::String& AFolder) { return OpenWithShell(0, otFolder, AFolder); }

bool PlayReminder(const pl::String& AProgramFolder) {
  const pl::String file = pl::IncludeTrailingPathDelimiter(AProgramFolder) + kReminderSound;
  if (!pl::FileExists(file)) return false;
  return pl::PlaySound(file, pl::SND_ASYNC | pl::SND_FILENAME);
}

pl::String RunAfterRunAction(int AIndex, const pl::String& AOutputFolder, const pl::String& AProgramFolder) {
  switch (AIndex) {
    case arShutDown: ShutDownComputer(); break;
    case arOpenFolder: return OpenOutputFolder(AOutputFolder);
    case arPlayReminder: PlayReminder(AProgramFolder); break;
    default: break;
  }
  return {};
}

}  // namespace app
