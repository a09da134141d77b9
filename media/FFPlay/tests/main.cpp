#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testkit/Testkit.h"

int main(int argc, char** argv) {
  // SDL's silent drivers: no test may open the machine's sound device or a window.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The window layer (offscreen) for the player's host windows; it also marks the main thread.
  pl::testkit::InitTestPlatform(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
