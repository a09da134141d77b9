#pragma once
// Class registration of the common controls (one per control source).

namespace pl {

void RegisterHeaderClass();
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterTabControlClass();

}  // namespace pl
