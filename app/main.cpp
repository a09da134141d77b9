// Tolvane: the program's entry point.

#include <cstdio>

#include "platform/core/Threads.h"

int main(int, char**) {
  pl::SetMainThread();
  std::puts("Tolvane: the main window is not built yet.");
  return 0;
}
