#pragma once
// Shared fixture of the probe's tests: libraries loaded, a fresh folder, and the log lines that
// probes send to the process logger.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "media/AVProbe/AVProbe.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace media::probetest {

struct TLogged {
  TLogLevel Level;
  String Text;
};

class ProbeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testmedia::LoadTestLibraries();
    GetFFLogger()->SetOnLog([this](pl::TObject* sender, std::uint32_t, TLogLevel level, const String& msg) {
      if (!sender || !sender->InheritsFrom(TCustomAVProbe::StaticClassName())) return;
      std::lock_guard lock(logMutex_);
      logged_.push_back({level, msg});
    });
  }
  void TearDown() override { GetFFLogger()->SetOnLog(nullptr); }

  std::vector<TLogged> Logged() {
    std::lock_guard lock(logMutex_);
    return logged_;
  }
  String Write(testmedia::TTestMedia kind) { return testmedia::WriteTestMedia(dir_.Path(), kind); }

  pl::testkit::TempDir dir_{"probe"};

 private:
  std::mutex logMutex_;
  std::vector<TLogged> logged_;
};

// Opens `path` the way an engine does, for adoption tests; the caller closes it with
// UnicodeCloseInput.
AVFormatContext* OpenContext(const String& path);

}  // namespace media::probetest
