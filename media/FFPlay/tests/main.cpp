#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Threads.h"

int main(int argc, char** argv) {
  // SDL's silent drivers: no test may open the machine's sound device or a window.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  pl::SetMainThread();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
