#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sys/Power.h"
#include "platform/sys/impl/PowerGuard.h"

using namespace pl;

namespace {

// Belt and braces: the default session manager refuses in this process even when the test is
// started without QT_QPA_PLATFORM=offscreen.
const bool g_guardSet = ::setenv(impl::kPowerOffGuardVariable, "1", 1) == 0;

class RecordingSessionManager : public ISessionManager {
 public:
  bool PowerOff(String& errorText) override {
    ++calls;
    errorText = answer ? "" : "Access denied";
    return answer;
  }
  int calls = 0;
  bool answer = true;
};

class Power : public testing::Test {
 protected:
  void SetUp() override { SetSessionManager(recorder); }
  void TearDown() override { SetSessionManager(nullptr); }
  std::shared_ptr<RecordingSessionManager> recorder = std::make_shared<RecordingSessionManager>();
};

TEST_F(Power, ExitWindowsExReachesOnlyTheSessionManager) {
  ASSERT_EQ(SessionManager(), recorder);
  EXPECT_TRUE(EnableShutdownPrivilege());
  struct Case {
    uint32_t flags;
    bool asks;
  };
  const Case cases[] = {
      {EWX_SHUTDOWN, true},
      {EWX_POWEROFF | EWX_FORCE, true},
      {EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCE, true},
      {0, false},           // log off
      {0x00000002, false},  // reboot
      {EWX_FORCE, false},
  };
  for (const auto& c : cases) {
    recorder->calls = 0;
    EXPECT_EQ(ExitWindowsEx(c.flags), c.asks) << c.flags;
    EXPECT_EQ(recorder->calls, c.asks ? 1 : 0) << c.flags;
  }
  recorder->answer = false;
  EXPECT_FALSE(ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE));
  EXPECT_EQ(recorder->calls, 1);
}

TEST(PowerGuard, RefusesInOffscreenOrGuardedProcesses) {
  struct Case {
    const char* qpa;
    const char* guard;
    bool blocked;
  };
  const Case cases[] = {
      {"offscreen", nullptr, true}, {nullptr, "1", true},  {"xcb", "", true},
      {"xcb", nullptr, false},      {nullptr, nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(impl::PowerOffBlocked(c.qpa, c.guard), c.blocked)
        << (c.qpa ? c.qpa : "(unset)") << " " << (c.guard ? c.guard : "(unset)");
  // And this very process is guarded.
  ASSERT_TRUE(g_guardSet);
  EXPECT_TRUE(impl::PowerOffBlocked(std::getenv("QT_QPA_PLATFORM"), std::getenv(impl::kPowerOffGuardVariable)));
}

}  // namespace
