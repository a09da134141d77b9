#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/core/Threads.h"

int main(int argc, char** argv) {
  pl::SetMainThread();
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
