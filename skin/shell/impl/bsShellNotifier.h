#pragma once
// The change notifier the shell list and tree views keep for their AutoRefresh. Threads: UI
// thread only.

#include <optional>

#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {
class TComponent;
class TbsShellChangeNotifier;
}  // namespace pl

namespace skin {

// Frees Notifier and, when On, puts in its place a notifier owned by Owner that watches one folder
// without its sub-folders (Root, when given) and calls OnChange.
void RenewFolderNotifier(pl::TbsShellChangeNotifier*& Notifier, pl::TComponent* Owner, bool On,
                         const std::optional<pl::String>& Root, pl::TThreadMethod OnChange);

}  // namespace skin
