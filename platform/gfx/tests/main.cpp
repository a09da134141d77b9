#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Threads.h"
#include "platform/gfx/GdiText.h"

int main(int argc, char** argv) {
  // Headless also when CTest lists the tests, which it does without the tests' environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pl::SetMainThread();
  pl::InitGraphics();  // makes the QGuiApplication and loads the fonts
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
