#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

using namespace pl;

TEST(Exceptions, StandardTexts) {
  EXPECT_EQ(texts::ListIndexError(-1), "List index out of bounds (-1)");
  EXPECT_EQ(texts::FOpenError("/x/a.ini", "No such file or directory"),
            "Cannot open file \"/x/a.ini\". No such file or directory");
  EXPECT_EQ(texts::InvalidMask("[a", 3), "'[a' is an invalid mask at (3)");
  EXPECT_THROW(Abort(), EAbort);
  EXPECT_THROW(Assert(false), EAssertionFailed);
  EXPECT_NO_THROW(Assert(true));
}
