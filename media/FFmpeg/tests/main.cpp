#include <gtest/gtest.h>

#include "platform/core/Threads.h"

int main(int argc, char** argv) {
  pl::SetMainThread();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
