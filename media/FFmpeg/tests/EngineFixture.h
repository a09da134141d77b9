#pragma once
// The fixture the engine's file, stream and run tests share: it loads the engine's libraries,
// resets a fresh engine of type Engine, captures its log lines and gives a fresh temporary
// folder.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "media/FFmpeg/tests/LogCapture.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {

template <class Engine>
class EngineFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  }
  void SetUp() override {
    ASSERT_TRUE(dir.Ok());
    engine->Reset();
  }

  // A fresh engine (and log) for the next case of a table.
  void Renew() {
    engine = std::make_unique<Engine>();
    engine->Reset();
    log.Clear();
  }
  // Sets the options in order.
  void Options(std::initializer_list<std::pair<const char*, const char*>> options) {
    for (const auto& [name, value] : options) engine->ParseOption(name, value);
  }
  void Options(const std::vector<std::pair<const char*, String>>& options) {
    for (const auto& [name, value] : options) engine->ParseOption(name, value);
  }

  pl::testkit::TempDir dir{"engine_"};
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  TLogCapture log;
};

}  // namespace media::testing
