#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestThreads.h"

using namespace pl;

namespace {

String Canonical(const String& path) { return std::filesystem::weakly_canonical(path).string(); }

TEST(Environment, ProgramPathIsTheTestExecutable) {
  const String dir = Canonical(PL_SYS_TEST_DIR);
  ASSERT_FALSE(ExePath().empty());
  EXPECT_EQ(ExePath().back(), '/');
  EXPECT_EQ(Canonical(ExePath()), dir);
  EXPECT_EQ(Canonical(ParamStr(0)), dir + "/pl_sys_tests");
  EXPECT_EQ(ExeName(), ParamStr(0));
}

TEST(Environment, ArgumentsComeFromInitSystem) {
  char name[] = "/somewhere/else/tolvane";
  char first[] = "--skin";
  char second[] = "蓝色风格";
  char* argv[] = {name, first, second};
  InitSystem(3, argv);
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(ParamStr(1), "--skin");
  EXPECT_EQ(ParamStr(2), "蓝色风格");
  EXPECT_EQ(ParamStr(3), "");
  EXPECT_EQ(ParamStr(-1), "");
  // The program's path never comes from argv[0].
  EXPECT_NE(ParamStr(0), "/somewhere/else/tolvane");

  InitSystem(0, nullptr);
  EXPECT_EQ(ParamCount(), 0);
  EXPECT_EQ(ParamStr(1), "");
}

TEST(Environment, UserConfigDirFollowsXdgConfigHome) {
  struct Case {
    std::optional<String> xdg;
    String expected;
  };
  const Case cases[] = {
      {"/tmp/cfg", "/tmp/cfg/tolvane/"},
      {"/tmp/cfg//", "/tmp/cfg/tolvane/"},
      {std::nullopt, "/home/user/.config/tolvane/"},
      {"", "/home/user/.config/tolvane/"},
      {"relative/cfg", "/home/user/.config/tolvane/"},  // not absolute: ignored
  };
  for (const auto& c : cases) {
    ScopedEnvironment env({{"XDG_CONFIG_HOME", c.xdg}, {"HOME", "/home/user/"}});
    EXPECT_EQ(UserConfigDir(), c.expected) << c.xdg.value_or("(unset)");
  }
}

TEST(Environment, AppIdNamesTheConfigFolder) {
  ScopedEnvironment env({{"XDG_CONFIG_HOME", "/tmp/cfg"}});
  EXPECT_EQ(AppId(), "tolvane");
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(SetAppId(bad)) << bad;
  EXPECT_EQ(AppId(), "tolvane");
  ASSERT_TRUE(SetAppId("other"));
  EXPECT_EQ(UserConfigDir(), "/tmp/cfg/other/");
  ASSERT_TRUE(SetAppId("tolvane"));
}

TEST(Environment, HomeDirFallsBackToTheAccount) {
  {
    ScopedEnvironment env({{"HOME", "/home/user/"}});
    EXPECT_EQ(HomeDir(), "/home/user");
  }
  ScopedEnvironment env({{"HOME", std::nullopt}});
  EXPECT_FALSE(HomeDir().empty());
  EXPECT_EQ(HomeDir().front(), '/');
}

TEST(Environment, ScopedEnvironmentKeepsWritesAndHidesVariables) {
  ASSERT_NE(std::getenv("PATH"), nullptr);
  {
    ScopedEnvironment env({{"PATH", std::nullopt}});
    EXPECT_EQ(GetEnvironmentVariable("PATH"), "");
    ASSERT_TRUE(SetEnvironmentVariable("PL_SYS_SCOPED", "1"));
    EXPECT_EQ(GetEnvironmentVariable("PL_SYS_SCOPED"), "1");
    EXPECT_EQ(std::getenv("PL_SYS_SCOPED"), nullptr);
    {
      ScopedEnvironment inner({{"PL_SYS_SCOPED", "2"}});
      EXPECT_EQ(GetEnvironmentVariable("PL_SYS_SCOPED"), "2");
    }
    EXPECT_EQ(GetEnvironmentVariable("PL_SYS_SCOPED"), "1");
  }
  EXPECT_EQ(&CurrentEnvironment(), &ProcessEnvironment());
  EXPECT_EQ(GetEnvironmentVariable("PL_SYS_SCOPED"), "");
  EXPECT_EQ(GetEnvironmentVariable("PATH"), std::getenv("PATH"));
}

TEST(Environment, SetEnvironmentVariableChangesTheProcess) {
  ASSERT_TRUE(SetEnvironmentVariable("PL_SYS_REAL", "值"));
  EXPECT_STREQ(std::getenv("PL_SYS_REAL"), "值");
  EXPECT_EQ(GetEnvironmentVariable("PL_SYS_REAL"), "值");
  ASSERT_TRUE(SetEnvironmentVariable("PL_SYS_REAL", std::nullopt));
  EXPECT_EQ(std::getenv("PL_SYS_REAL"), nullptr);

  for (const String& bad : {String(), String("A=B"), String("A\0B", 3)})
    EXPECT_FALSE(SetEnvironmentVariable(bad, "x")) << bad;
}

TEST(Environment, ChangesFromAWorkerRaiseEThread) {
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"SetEnvironmentVariable", [] { SetEnvironmentVariable("PL_SYS_WORKER", "1"); }},
      {"SetAppId", [] { SetAppId("worker"); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(testkit::MessageOf<EThread>(testkit::RunOnWorker(c.call)),
              String(c.what) + " must be called from the main thread");
  EXPECT_EQ(std::getenv("PL_SYS_WORKER"), nullptr);
  EXPECT_EQ(AppId(), "tolvane");
  // Reading is allowed anywhere.
  String home;
  EXPECT_FALSE(testkit::RunOnWorker([&] { home = GetEnvironmentVariable("HOME"); }));
}

// A low soft limit of open files goes up (to the hard limit where that is lower), a high one stays.
TEST(Environment, RaiseOpenFileLimitLiftsALowSoftLimit) {
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  for (const rlim_t soft : {rlim_t{1024}, rlim_t{10000}}) {
    if (saved.rlim_max != RLIM_INFINITY && soft > saved.rlim_max) continue;
    struct rlimit limit = saved;
    limit.rlim_cur = soft;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    pl::RaiseOpenFileLimit();
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t wanted = saved.rlim_max == RLIM_INFINITY ? 8192 : std::min<rlim_t>(saved.rlim_max, 8192);
    EXPECT_EQ(limit.rlim_cur, std::max(soft, wanted)) << "from " << soft;
  }
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
}

}  // namespace
