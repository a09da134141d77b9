#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestThreads.h"

namespace media {
namespace {

struct TLine {
  TLogLevel Level;
  String Text;
  bool operator==(const TLine&) const = default;
};

// Where and from whom a line came.
struct TOrigin {
  pl::TObject* Sender;
  std::uint32_t ThreadID;
  bool OnMainThread;
};

// The library log of the process goes to the logger once avutil is loaded (its load hook).
class LoggerTest : public testing::Test {
 protected:
  void SetUp() override {
    testmedia::LoadTestLibraries();
    logger_ = GetFFLogger();
    logger_->SetLogLevel(llInfo);
    logger_->SetTriggerEventInMainThread(true);
    logger_->SetOnLog([this](pl::TObject* sender, std::uint32_t thread, TLogLevel level, const String& text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, text});
      origins_.push_back({sender, thread, pl::IsMainThread()});
    });
  }
  void TearDown() override {
    logger_->SetOnLog(nullptr);
    logger_->SetLogLevel(llInfo);
  }
  std::vector<TLine> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<TOrigin> Origins() {
    std::lock_guard lock(mutex_);
    return origins_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    origins_.clear();
  }
  // Runs `work` on a worker while the main thread serves the deliveries it hands over.
  void OnWorkerPumping(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      work();
      done = true;
      pl::Queue([] {});  // wakes the pump for its last check
    });
    while (!done) pl::CheckSynchronize(1000);
    worker.join();
    pl::CheckSynchronize();
  }

  TFFLogger* logger_ = nullptr;
  std::mutex mutex_;
  std::vector<TLine> lines_;
  std::vector<TOrigin> origins_;
};

TEST(LogLevelTest, MapsBothWays) {
  for (int i = llQuiet; i <= llDebug; ++i) {
    const auto level = static_cast<TLogLevel>(i);
    EXPECT_EQ(LogLevelToAV(level), i * 8 - 8);
    EXPECT_EQ(AVToLogLevel(LogLevelToAV(level)), level);
  }
  const struct { int av; TLogLevel level; } cases[] = {
      {-100, llQuiet}, {-9, llQuiet}, {-8, llQuiet}, {-7, llPanic}, {7, llPanic},  {8, llFatal},
      {15, llFatal},   {16, llError}, {23, llError}, {24, llWarning}, {39, llInfo}, {40, llVerbose},
      {47, llVerbose}, {48, llDebug}, {99, llDebug}};
  for (const auto& c : cases) EXPECT_EQ(AVToLogLevel(c.av), c.level) << c.av;
}

// A debug option set before any logger exists (and with the loader told not to install the
// callback, so no library line has made one) still raises the logger the process then gets.
// Run in a fresh process, where no logger has been made yet.
TEST(LoggerStartTest, DebugOptionBeforeAnyLogger) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        FFLoader().SetInstallLogger(false);
        testmedia::LoadTestLibraries();
        TFFOptions opts;
        const bool set = AllocFFOptions(opts, SWS_BICUBIC) && SetDefaultOption(opts, "debug", "pict");
        FreeFFOptions(opts);
        std::exit(set && GetFFLogger()->LogLevel() == llDebug ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(LoggerTest, OptLogLevelTakesNamesAndNumbers) {
  const struct { const char* arg; TLogLevel level; } cases[] = {
      {"Warning", llWarning}, {"DEBUG", llDebug}, {"quiet", llQuiet}, {"20", llError},
      {"-100", llQuiet},      {"99", llDebug},    {"32", llInfo}};
  for (const auto& c : cases) {
    logger_->OptLogLevel(c.arg);
    EXPECT_EQ(logger_->LogLevel(), c.level) << c.arg;
    EXPECT_EQ(AVLogThreshold(), LogLevelToAV(c.level)) << c.arg;
    EXPECT_EQ(ff::av_log_get_level(), LogLevelToAV(c.level)) << c.arg;
  }
  EXPECT_NE(pl::testkit::MessageOf<pl::EConvertError>([&] { logger_->OptLogLevel("loud"); }),
            "<no exception>");
}

// A library context as av_log sees it: a pointer to its class first.
struct TFakeContext {
  const AVClass* cls;
};
const char* FakeName(void*) { return "fake"; }
AVClass FakeClass() {
  AVClass fake{};
  fake.class_name = "fake";
  fake.item_name = &FakeName;
  fake.version = LIBAVUTIL_VERSION_INT;
  return fake;
}

TEST_F(LoggerTest, LibraryPiecesBecomeLinesAtTheLevelThatEndsThem) {
  const AVClass fakeClass = FakeClass();
  TFakeContext context{&fakeClass};
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(&context));
  const String prefix = String("[fake @ ") + address + "]";
  const String longText(5000, 'x');

  struct TCall { bool withContext; int level; String text; };
  const struct {
    const char* name;
    std::vector<TCall> calls;
    std::vector<TLine> lines;
  } cases[] = {
      {"joined", {{false, 32, "abc"}, {false, 24, "def\n"}}, {{llWarning, "abcdef"}}},
      {"prefix", {{true, 16, "open failed\n"}}, {{llError, prefix + "open failed"}}},
      {"no prefix mid-line", {{false, 32, "abc"}, {true, 32, "def\n"}}, {{llInfo, "abcdef"}}},
      {"prefix of the first piece", {{true, 32, "a"}, {true, 16, "b\n"}}, {{llError, prefix + "ab"}}},
      {"two lines and a rest", {{false, 32, "a\nb\nc"}, {false, 32, "\n"}},
       {{llInfo, "a"}, {llInfo, "b"}, {llInfo, "c"}}},
      {"carriage return kept", {{false, 32, "x\r\n"}}, {{llInfo, "x\r"}}},
      {"empty line", {{false, 32, "\n"}}, {{llInfo, ""}}},
      {"above the threshold", {{false, 40, "verbose\n"}, {false, 48, "debug\n"}}, {}},
      {"colour bits", {{false, 16 | (134 << 8), "red\n"}}, {{llError, "red"}}},
      {"long", {{false, 32, longText + "\n"}}, {{llInfo, longText}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    // A fresh thread per case, so no pending text leaks between cases.
    OnWorkerPumping([&] {
      for (const TCall& call : c.calls)
        ff::av_log(call.withContext ? &context : nullptr, call.level, "%s", call.text.c_str());
    });
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(LoggerTest, FormatsArgumentsAndNamesTheLoggerAsSender) {
  ff::av_log(nullptr, AV_LOG_WARNING, "%d frames of %s\n", 25, "bars.avi");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].Text, "25 frames of bars.avi");
  EXPECT_EQ(Origins()[0].Sender, logger_);
  EXPECT_EQ(Origins()[0].ThreadID, pl::GetCurrentThreadId());
}

TEST_F(LoggerTest, OwnMessagesFollowTheLevelRules) {
  int sender = 0;
  pl::TObject* const me = reinterpret_cast<pl::TObject*>(&sender);
  const struct { TLogLevel current, message; bool delivered; } cases[] = {
      {llError, llVerbose, true}, {llQuiet, llVerbose, false}, {llInfo, llDebug, false},
      {llInfo, llInfo, true},     {llInfo, llError, true},     {llQuiet, llPanic, false},
      {llDebug, llDebug, true}};
  for (const auto& c : cases) {
    Clear();
    logger_->SetLogLevel(c.current);
    logger_->Log(me, c.message, "two\nlines");
    ASSERT_EQ(Lines().size(), c.delivered ? 1u : 0u) << c.current << " " << c.message;
    if (c.delivered) {
      EXPECT_EQ(Lines()[0], (TLine{c.message, "two\nlines"}));  // whole, line feed included
      EXPECT_EQ(Origins()[0].Sender, me);
    }
  }
  Clear();
  logger_->SetLogLevel(llInfo);
  logger_->Log(nullptr, llInfo, "%s at %d%%", {"done", 50});
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].Text, "done at 50%");
}

TEST_F(LoggerTest, WorkerLinesReachTheHandlerOnTheMainThread) {
  std::uint32_t worker = 0;
  OnWorkerPumping([&] {
    worker = pl::GetCurrentThreadId();
    ff::av_log(nullptr, AV_LOG_ERROR, "from the library\n");
    logger_->Log(nullptr, llWarning, "from the engine");
  });
  EXPECT_EQ(Lines(), (std::vector<TLine>{{llError, "from the library"}, {llWarning, "from the engine"}}));
  for (const TOrigin& origin : Origins()) {
    EXPECT_TRUE(origin.OnMainThread);
    EXPECT_EQ(origin.ThreadID, worker);
  }
  Clear();
  logger_->SetTriggerEventInMainThread(false);
  EXPECT_EQ(pl::testkit::RunOnWorker([&] { logger_->Log(nullptr, llError, "direct"); }), nullptr);
  ASSERT_EQ(Origins().size(), 1u);
  EXPECT_FALSE(Origins()[0].OnMainThread);
}

TEST_F(LoggerTest, ThreadsLoggingAtOnceKeepTheirOwnLinesAndValues) {
  constexpr int kLines = 200;
  std::uint32_t ids[2] = {};
  std::atomic<int> finished{0};
  std::thread workers[2];
  for (int w = 0; w < 2; ++w)
    workers[w] = std::thread([&, w] {
      ids[w] = pl::GetCurrentThreadId();
      for (int i = 0; i < kLines; ++i) {
        // Each line in three pieces, so pieces of both threads interleave.
        ff::av_log(nullptr, AV_LOG_INFO, "w%d-", w);
        ff::av_log(nullptr, AV_LOG_INFO, "%d", i);
        ff::av_log(nullptr, w == 0 ? AV_LOG_WARNING : AV_LOG_ERROR, "\n");
        if (i % 2) logger_->Log(nullptr, llInfo, pl::Format("own w%d-%d", {w, i}));
      }
      ++finished;
      pl::Queue([] {});
    });
  while (finished < 2) pl::CheckSynchronize(1000);
  for (auto& worker : workers) worker.join();
  pl::CheckSynchronize();

  int next[2] = {0, 0};
  int own[2] = {0, 0};
  const auto lines = Lines();
  const auto origins = Origins();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TLine& line = lines[k];
    const bool isOwn = line.Text.starts_with("own ");
    const int w = line.Text[isOwn ? 5 : 1] - '0';
    ASSERT_TRUE(w == 0 || w == 1) << line.Text;
    EXPECT_EQ(origins[k].ThreadID, ids[w]) << line.Text;
    EXPECT_TRUE(origins[k].OnMainThread);
    if (isOwn) {
      EXPECT_EQ(line.Level, llInfo);
      ++own[w];
    } else {
      EXPECT_EQ(line.Text, pl::Format("w%d-%d", {w, next[w]}));
      EXPECT_EQ(line.Level, w == 0 ? llWarning : llError);
      ++next[w];
    }
  }
  EXPECT_EQ(next[0], kLines);
  EXPECT_EQ(next[1], kLines);
  EXPECT_EQ(own[0], kLines / 2);
  EXPECT_EQ(own[1], kLines / 2);
}

// A logger that goes away on the main thread while a worker's line waits in the main-thread
// queue: the late delivery reaches no handler and touches nothing of the dead logger.
TEST_F(LoggerTest, LoggerDestroyedWhileALineIsQueued) {
  pl::TEvent queued;
  pl::SetMainQueueWakeHook([&] { queued.SetEvent(); });
  std::atomic<bool> done{false};
  std::thread worker([&] {
    ff::av_log(nullptr, AV_LOG_ERROR, "late line\n");
    done = true;
  });
  const pl::TWaitResult inQueue = queued.WaitFor(media::testmedia::kWaitLimitMs);  // the delivery is in the queue
  pl::SetMainQueueWakeHook(nullptr);
  ASSERT_EQ(inQueue, pl::wrSignaled);
  delete logger_;
  while (!done) pl::CheckSynchronize(10);
  worker.join();
  EXPECT_TRUE(Lines().empty());
  logger_ = GetFFLogger();
}

// Library lines from a worker while the main thread keeps destroying the logger: each line
// reaches a living logger (or a new one), never the one being destroyed.
// A worker logs while the main thread keeps destroying the logger: the sanitizers see any use of a
// destroyed logger; afterwards a fresh logger serves at the default level.
TEST_F(LoggerTest, LibraryLinesWhileTheLoggerIsReplaced) {
  logger_->SetOnLog(nullptr);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 20000; ++i) ff::av_log(nullptr, AV_LOG_ERROR, "line %d\n", i);
    done = true;
  });
  while (!done) {
    delete GetFFLogger();
    pl::CheckSynchronize();
  }
  worker.join();
  logger_ = GetFFLogger();
  EXPECT_EQ(logger_->LogLevel(), llInfo);
}

TEST_F(LoggerTest, EngineOptionsReachTheLogger) {
  TFFOptions opts;
  InitFFOptions(opts);
  ASSERT_TRUE(AllocFFOptions(opts, 4));
  EXPECT_FALSE(SetDefaultOption(opts, "b", "lots"));
  const std::vector<TLine> lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      TLine{llError, "Invalid value \"lots\" for option \"b\""}),
            lines.end());
  EXPECT_TRUE(SetDefaultOption(opts, "debug", "pict"));
  EXPECT_EQ(logger_->LogLevel(), llDebug);
  EXPECT_EQ(AVLogThreshold(), 48);
  FreeFFOptions(opts);
}

TEST_F(LoggerTest, OnlyOneLoggerAtATime) {
  TearDown();
  EXPECT_EQ(pl::testkit::MessageOf<pl::EAssertionFailed>([] { delete new TFFLogger(nullptr); }),
            "Allow creating only one instance of TFFLogger.");
  delete logger_;  // the one made for the library's first line
  {
    pl::TComponent form(nullptr);
    auto* own = pl::TComponent::Create<TFFLogger>(&form);
    EXPECT_EQ(GetFFLogger(), own);
  }
  TFFLogger* fresh = GetFFLogger();  // the form's logger went with the form
  EXPECT_EQ(fresh->Owner(), nullptr);
  EXPECT_EQ(fresh->LogLevel(), llInfo);
  logger_ = fresh;
}

}  // namespace
}  // namespace media
