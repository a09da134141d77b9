// The output naming rule: "(New_N)" past files on disk and names already queued.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/queue/OutputNaming.h"
#include "platform/testkit/TestFiles.h"

using namespace app;
using pl::String;

namespace {

void Touch(const String& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST(OutputNaming, ExistingFilesGetTheFirstFreeNumber) {
  pl::testkit::TempDir dir("naming");
  const String a = dir.Path() + "/a.mp4";
  EXPECT_EQ(NumberedOutputName(a, ncNewName, nullptr), a);
  Touch(a);
  EXPECT_EQ(NumberedOutputName(a, ncNewName, nullptr), dir.Path() + "/a(New_1).mp4");
  Touch(dir.Path() + "/a(New_1).mp4");
  EXPECT_EQ(NumberedOutputName(a, ncNewName, nullptr), dir.Path() + "/a(New_2).mp4");
  // Overwriting keeps the name of a file on disk.
  EXPECT_EQ(NumberedOutputName(a, ncOverwrite, nullptr), a);
}

// A link at the name, also one to nothing, is taken for a new name (the run would write through
// it); overwriting writes through it.
TEST(OutputNaming, ALinkToNothingIsATakenNewName) {
  pl::testkit::TempDir dir("naming");
  const String a = dir.Path() + "/a.mp4";
  std::filesystem::create_symlink(dir.Path() + "/elsewhere/a.mp4", a);
  EXPECT_EQ(NumberedOutputName(a, ncNewName, nullptr), dir.Path() + "/a(New_1).mp4");
  EXPECT_EQ(NumberedOutputName(a, ncOverwrite, nullptr), a);
}

// A folder of the output's name can be neither written nor overwritten: the output takes the
// next free name whatever the choice.
TEST(OutputNaming, AFolderOfTheNameIsPassedWithEitherChoice) {
  pl::testkit::TempDir dir("naming");
  const String a = dir.Path() + "/a.mp4";
  std::filesystem::create_directories(a);
  EXPECT_EQ(NumberedOutputName(a, ncNewName, nullptr), dir.Path() + "/a(New_1).mp4");
  EXPECT_EQ(NumberedOutputName(a, ncOverwrite, nullptr), dir.Path() + "/a(New_1).mp4");
}

TEST(OutputNaming, QueuedNamesCountAsTakenWithEitherChoice) {
  pl::testkit::TempDir dir("naming");
  const String a = dir.Path() + "/a.mp4";
  Touch(a);
  std::set<String> queued{dir.Path() + "/a(New_1).mp4"};
  const auto inQueue = [&](const String& n) { return queued.count(n) > 0; };
  // a.mp4 on disk, a(New_1).mp4 queued by another row.
  EXPECT_EQ(NumberedOutputName(a, ncNewName, inQueue), dir.Path() + "/a(New_2).mp4");
  // Overwriting a file is the user's choice; two rows writing one file never is.
  queued = {a};
  EXPECT_EQ(NumberedOutputName(a, ncOverwrite, inQueue), dir.Path() + "/a(New_1).mp4");
}

TEST(OutputNaming, Candidates) {
  EXPECT_EQ(InsertNewNumber("/o/clip.mp4", 3), "/o/clip(New_3).mp4");
  EXPECT_EQ(InsertNewNumber("/o/noext", 1), "/o/noext(New_1)");
  // Several files: the source's name with the extension of the profile's output name.
  EXPECT_EQ(SeveralFilesCandidate("/out", "/in/x.rmvb", "/out/first.mp4"), "/out/x.mp4");
  EXPECT_EQ(SeveralFilesCandidate("/out/", "/in/y.v2.ts", "/out/first_PAL.mpg"), "/out/y.v2.mpg");
  // The run: the folder of the moment; a number is chosen afresh.
  EXPECT_EQ(RebuiltCandidate("/new", "/old/a(New_1).mp4"), "/new/a.mp4");
  EXPECT_EQ(RebuiltCandidate("/new", "/old/a.mp4"), "/new/a.mp4");
}

// A run's names resolve as each name does alone, though their folders are resolved once: names
// through a linked folder, links at the name (to a file, to nothing, made after the folder was
// resolved), a folder that is not there.
TEST(OutputNaming, TheTargetsOfARunsNamesAreEachNamesOwn) {
  namespace fs = std::filesystem;
  pl::testkit::TempDir dir("naming");
  const String out = dir.Path() + "/out";
  fs::create_directories(out);
  fs::create_directory_symlink(out, dir.Path() + "/linked");
  Touch(out + "/a.mp4");
  fs::create_symlink("a.mp4", out + "/b.mp4");
  fs::create_symlink(dir.Path() + "/missing/c.mp4", out + "/c.mp4");
  const auto same = [](const TOutputTarget& AGot, const TOutputTarget& AWant) {
    return AGot.Path == AWant.Path && AGot.Exists == AWant.Exists && AGot.Device == AWant.Device &&
           AGot.Inode == AWant.Inode;
  };
  TOutputTargets targets;
  const char* names[] = {"/out/a.mp4",    "/out/b.mp4",    "/out/c.mp4",          "/out/d.mp4",
                         "/linked/a.mp4", "/linked/b.mp4", "/linked/d.mp4",       "/out/../out/a.mp4",
                         "/out/",         "/missing/e.mp4", "/missing/deeper/f.mp4"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const String full = dir.Path() + name;
    EXPECT_TRUE(same(targets.Of(full), OutputTarget(full))) << targets.Of(full).Path << " / " << OutputTarget(full).Path;
  }
  // A link made at a name after its folder was resolved is followed.
  fs::create_symlink(out + "/a.mp4", out + "/d.mp4");
  for (const char* name : {"/out/d.mp4", "/linked/d.mp4"}) {
    SCOPED_TRACE(name);
    const String full = dir.Path() + name;
    const TOutputTarget target = targets.Of(full);
    EXPECT_TRUE(same(target, OutputTarget(full))) << target.Path;
    EXPECT_EQ(target.Path, fs::canonical(out + "/a.mp4").string());
  }
}
