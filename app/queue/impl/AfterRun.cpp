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

void OpenOutputFolder(const pl::String& AFolder, const TSayOpenFailure& ASay) {
  OpenWithShell(0, otFolder, AFolder, ASay);
}

bool PlayReminder(const pl::String& AProgramFolder) {
  const pl::String file = pl::IncludeTrailingPathDelimiter(AProgramFolder) + kReminderSound;
  if (!pl::FileExists(file)) return false;
  return pl::PlaySound(file, pl::SND_ASYNC | pl::SND_FILENAME);
}

void RunAfterRunAction(int AIndex, const pl::String& AOutputFolder, const pl::String& AProgramFolder,
                       const TSayOpenFailure& ASay) {
  switch (AIndex) {
    case arShutDown: ShutDownComputer(); break;
    case arOpenFolder: OpenOutputFolder(AOutputFolder, ASay); break;
    case arPlayReminder: PlayReminder(AProgramFolder); break;
    default: break;
  }
}

}  // namespace app
