#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Threads.h"
#include "platform/gfx/GdiText.h"

namespace fuzz {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

void SetupCore() { pl::SetMainThread(); }

void SetupGraphics() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pl::SetMainThread();
  pl::InitGraphics();
}

}  // namespace fuzz

// libFuzzer's hook before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}
