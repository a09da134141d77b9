#include <gtest/gtest.h>

#include <type_traits>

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

TEST(Exceptions, EveryStandardTextWordForWord) {
  const struct {
    std::string actual;
    const char* expected;
  } cases[] = {
      {texts::ListIndexError(12), "List index out of bounds (12)"},
      {texts::kDuplicateString, "String list does not allow duplicates"},
      {texts::kSortedListError, "Operation not allowed on sorted list"},
      {texts::kReadError, "Stream read error"},
      {texts::kWriteError, "Stream write error"},
      {texts::FCreateError("/x/b.txt", "Permission denied"),
       "Cannot create file \"/x/b.txt\". Permission denied"},
      {texts::IniWriteError("/x/c.ini"), "Unable to write to /x/c.ini"},
      {texts::DuplicateName("Button1"), "A component named Button1 already exists"},
      {texts::kCannotShowModal, "Cannot make a visible window modal"},
      {texts::kInvalidCast, "Invalid class typecast"},
      {texts::kInvalidGraphic, "Bitmap image is not valid"},
      {texts::ResNotFound("LOGO"), "Resource LOGO not found"},
      {texts::NotMainThread("SendMessage"), "SendMessage must be called from the main thread"},
      {texts::AssignError("TFont", "TPen"), "Cannot assign a TFont to a TPen"},
      {texts::InvalidInteger("1x"), "'1x' is not a valid integer value"},
      {texts::InvalidFloat("1,5"), "'1,5' is not a valid floating point value"},
      {texts::InvalidFormat("%d"), "Format '%d' invalid or incompatible with argument"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Callers catch the stream and file errors together.
static_assert(std::is_base_of_v<EStreamError, EReadError> && std::is_base_of_v<EStreamError, EWriteError> &&
              std::is_base_of_v<EStreamError, EFOpenError> && std::is_base_of_v<EStreamError, EFCreateError>);
