// Tolvane: the program's entry point.

#include <cstdio>

#include "platform/core/Threads.h"
#include "platform/sys/Environment.h"

int main(int argc, char** argv) {
  pl::SetMainThread();
  pl::InitSystem(argc, argv);
  std::puts("Tolvane: the main window is not built yet.");
  return 0;
}
