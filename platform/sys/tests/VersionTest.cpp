#include <gtest/gtest.h>

#include "platform/sys/Version.h"

using namespace pl;

TEST(Version, AnswersWindows7WithoutComposition) {
  OSVERSIONINFO info;
  ASSERT_TRUE(GetVersionEx(info));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.dwBuildNumber, 7601u);
  EXPECT_EQ(ComCtlVersion(), 0x6000Au);
  DwmEnableComposition(true);
  EXPECT_FALSE(DwmIsCompositionEnabled());
  EXPECT_EQ(LastCompositionRequest(), 1);
}
