#pragma once
// Class registration of the common controls (one per control source).

namespace pl {

void RegisterHeaderClass();
void RegisterListViewClass();

}  // namespace pl
