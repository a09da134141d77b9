#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testkit/Testkit.h"

int main(int argc, char** argv) {
  // Headless also when CTest lists the tests, which it does without the tests' environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testkit::InitTestPlatform(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
