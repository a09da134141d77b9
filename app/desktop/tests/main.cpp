#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testkit/Testkit.h"

int main(int argc, char** argv) {
  // Headless also when CTest lists the tests, which it does without the tests' environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // SDL's silent drivers for the preview player: no test opens the sound device or a window.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  testkit::InitTestPlatform(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
