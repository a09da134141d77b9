#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sys/DynLib.h"
#include "platform/testkit/TestThreads.h"

using namespace pl;

namespace {

using CosFunction = double (*)(double);

TEST(DynLib, BindsAndCallsAFunctionOfLibm) {
  HMODULE libm = LoadLibrary("libm.so.6");
  ASSERT_NE(libm, nullptr) << LastLibraryError();
  auto cosine = reinterpret_cast<CosFunction>(GetProcAddress(libm, "cos"));
  ASSERT_NE(cosine, nullptr) << LastLibraryError();
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

  EXPECT_EQ(GetProcAddress(libm, "pl_no_such_symbol"), nullptr);
  EXPECT_NE(LastLibraryError().find("pl_no_such_symbol"), String::npos) << LastLibraryError();

  EXPECT_TRUE(FreeLibrary(libm));
  // The one load is released: the handle is stale now.
  EXPECT_FALSE(FreeLibrary(libm));
  EXPECT_EQ(GetProcAddress(libm, "cos"), nullptr);
}

TEST(DynLib, FailuresGiveNullAndTheLoaderText) {
  struct Case {
    String path;
    String textPart;
  };
  const Case cases[] = {
      {"/nonexistent/libpl_missing.so", "libpl_missing.so"},
      {"libpl_missing_soname.so.0", "libpl_missing_soname.so.0"},
      {"", "empty library name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadLibrary(c.path), nullptr) << c.path;
    EXPECT_NE(LastLibraryError().find(c.textPart), String::npos) << LastLibraryError();
  }
}

TEST(DynLib, NullHandleNeverSearchesEveryLibrary) {
  // dlsym with a null handle would find "cos" in any loaded library.
  EXPECT_EQ(GetProcAddress(nullptr, "cos"), nullptr);
  EXPECT_EQ(LastLibraryError(), "invalid module handle");
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(DynLib, LastErrorBelongsToTheFailingThread) {
  ASSERT_EQ(LoadLibrary("libpl_main_thread_missing.so"), nullptr);
  String workerError;
  EXPECT_FALSE(testkit::RunOnWorker([&] {
    LoadLibrary("libpl_worker_missing.so");
    workerError = LastLibraryError();
  }));
  EXPECT_NE(workerError.find("libpl_worker_missing.so"), String::npos) << workerError;
  EXPECT_NE(LastLibraryError().find("libpl_main_thread_missing.so"), String::npos) << LastLibraryError();
}

// A thread that outlives the program's main (as a prober's worker left in a stuck open does) may
// still load and free libraries while the process exits: the process ends well.
TEST(DynLibDeathTest, LoadsAndFreesGoOnWhileTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::thread([] {
          for (;;) FreeLibrary(LoadLibrary("libm.so.6"));
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
