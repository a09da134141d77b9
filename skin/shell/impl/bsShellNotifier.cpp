#include "skin/shell/impl/bsShellNotifier.h"

#include "platform/shell/ShellChangeNotifier.h"

namespace skin {

void RenewFolderNotifier(pl::TbsShellChangeNotifier*& Notifier, pl::TComponent* Owner, bool On,
                         const std::optional<pl::String>& Root, pl::TThreadMethod OnChange) {
  delete Notifier;
  Notifier = nullptr;
  if (!On) return;
  Notifier = pl::TComponent::Create<pl::TbsShellChangeNotifier>(Owner);
  Notifier->SetWatchSubTree(false);
  if (Root) Notifier->SetRoot(*Root);
  Notifier->SetOnChange(std::move(OnChange));
}

}  // namespace skin
