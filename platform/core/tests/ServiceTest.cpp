#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Service.h"

namespace {

struct TNamed {
  int Name;
};
std::shared_ptr<TNamed> MakeFirst() { return std::make_shared<TNamed>(TNamed{1}); }

// The program's default replaces the built-in one; an installed service overrides either, and
// removing it brings back the program's.
TEST(ServiceSlot, TheProgramsDefaultServesUnlessOneIsInstalled) {
  // Kept for the process's life, as the program's slots are (their defaults too).
  static auto& slot = *new pl::TServiceSlot<TNamed>(&MakeFirst);
  const std::shared_ptr<TNamed> first = slot.Get();
  EXPECT_EQ(first->Name, 1);
  slot.SetDefault(std::make_shared<TNamed>(TNamed{2}));
  EXPECT_EQ(slot.Get()->Name, 2);
  EXPECT_EQ(first->Name, 1) << "a holder of the last default keeps it";
  slot.Set(std::make_shared<TNamed>(TNamed{3}));
  EXPECT_EQ(slot.Get()->Name, 3);
  slot.SetDefault(std::make_shared<TNamed>(TNamed{4}));
  EXPECT_EQ(slot.Get()->Name, 3) << "the installed one still serves";
  slot.Set(nullptr);
  EXPECT_EQ(slot.Get()->Name, 4);
  slot.SetDefault(nullptr);
  EXPECT_EQ(slot.Get()->Name, 4) << "null leaves the default";
}

}  // namespace
