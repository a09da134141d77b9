// A run's claims on its files, below the task component: a row's output and a source stay claimed
// whatever their names become, until the run reports the file gone; a file a row's task made is
// new, so a claim on its numbers is one on a file deleted since, whose inode number the file
// system handed to the next file made (ext4 does at once). Such a reuse is given here as
// identities handed to the namer, whatever the test folder's own does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/queue/OutputNaming.h"
#include "app/queue/RunOutputNames.h"
#include "media/FFmpeg/tests/StreamsTestSupport.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "platform/testkit/TestFiles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

media::TFileIdentity IdentityOf(const String& AName) {
  const TOutputTarget target = OutputTarget(AName);
  EXPECT_TRUE(target.Exists) << AName;
  return {target.Device, target.Inode};
}

TEST(RunOutputNames, AClaimOrASourceHoldsWhateverItsNameUntilItIsGone) {
  struct TFiles {
    String source, a, c;  // the run's source; rows a and c's names
    media::TFileIdentity fileA, sourceFile;  // row a's output and the source, at the start
  };
  struct TCase {
    const char* name;
    // What happens after row a has claimed its file; answers the identity row c's file has.
    std::function<media::TFileIdentity(pl::testkit::TempDir&, const TFiles&, TRunOutputNames&)> act;
    bool made;  // row c's task made its file (nothing was at its name)
    bool accepted;
  };
  const TCase cases[] = {
      {"row a's output renamed onto row c's name while written",
       [](auto&, const TFiles& f, auto&) { fs::rename(f.a, f.c); return IdentityOf(f.c); }, false, false},
      {"row a's output renamed away and hard-linked at row c's name",
       [](auto& dir, const TFiles& f, auto&) {
         fs::rename(f.a, dir.Path("away.mp3"));
         fs::create_hard_link(dir.Path("away.mp3"), f.c);
         return IdentityOf(f.c);
       },
       false, false},
      {"row a's output hard-linked at row c's name",
       [](auto&, const TFiles& f, auto&) { fs::create_hard_link(f.a, f.c); return IdentityOf(f.c); }, false, false},
      {"the source moved onto row c's name while read",
       [](auto&, const TFiles& f, auto&) { fs::rename(f.source, f.c); return IdentityOf(f.c); }, false, false},
      {"row a's output deleted by the run, its number then at row c's name",
       [](auto& dir, const TFiles& f, TRunOutputNames& names) {
         fs::remove(f.a);
         names.Namer(0)->Gone(f.fileA);
         dir.Write("c.mp3", "x");
         return f.fileA;
       },
       false, true},
      {"row a's output deleted unreported, its number given to row c's new file",
       [](auto& dir, const TFiles& f, auto&) { fs::remove(f.a); dir.Write("c.mp3", "x"); return f.fileA; }, true,
       true},
      {"the source deleted, its number given to row c's new file",
       [](auto& dir, const TFiles& f, auto&) { fs::remove(f.source); dir.Write("c.mp3", "x"); return f.sourceFile; },
       true, true},
  };
  for (const TNamingChoice naming : {ncNewName, ncOverwrite})
    for (const TCase& c : cases) {
      SCOPED_TRACE(String(naming == ncNewName ? "自动生成相应的新文件名: " : "直接覆盖该文件: ") + c.name);
      pl::testkit::TempDir dir("claims");
      ASSERT_TRUE(dir.Ok());
      TFiles files;
      files.source = dir.Write("source.wav", "x");
      files.sourceFile = IdentityOf(files.source);
      const std::shared_ptr<TRunOutputNames> names = TRunOutputNames::Create(naming, {files.source});
      files.a = names->Settle(0, dir.Path("a.mp3"));
      files.c = names->Settle(2, dir.Path("c.mp3"));
      ASSERT_EQ(files.c, dir.Path("c.mp3"));
      files.fileA = IdentityOf(dir.Write("a.mp3", "x"));
      ASSERT_TRUE(names->Namer(0)->Claim(files.a, files.fileA, true));
      EXPECT_EQ(names->Written(0), files.a);

      const media::TFileIdentity fileC = c.act(dir, files, *names);
      EXPECT_EQ(names->Namer(2)->Claim(files.c, fileC, c.made), c.accepted);
      EXPECT_EQ(names->Written(2), c.accepted ? files.c : String());
    }
}

// A source moved onto a row's name just as the row's task opens its output there (after the open
// has looked at the name) is no file the task made: the row's namer refuses it, and it keeps its
// name and bytes while the row writes the next "(New_N)" name, under both naming choices.
TEST(RunOutputNames, ASourceMovedOntoARowsNameAsItsOutputOpensIsKept) {
  ASSERT_TRUE(media::FFLoader().Load(media::kQueueLibraries)) << media::FFLoader().LastErrMsg();
  for (const TNamingChoice naming : {ncNewName, ncOverwrite}) {
    SCOPED_TRACE(naming == ncNewName ? "自动生成相应的新文件名" : "直接覆盖该文件");
    pl::testkit::TempDir dir("claims");
    ASSERT_TRUE(dir.Ok());
    const String source = dir.Write("source.wav", "the source");
    const std::shared_ptr<TRunOutputNames> names = TRunOutputNames::Create(naming, {source});
    const String name = names->Settle(0, dir.Path("c.mp3"));
    media::testing::TStreamsEngine engine;
    engine.Reset();
    engine.SetOutputNamer(names->Namer(0));
    ASSERT_EQ(engine.OptOutputFile(name, false), 1) << engine.LastErrMsg();
    engine.FBeforeOutputOpen = [&](const String& AName) {
      if (AName == name) fs::rename(source, name);
    };
    engine.OpenOutputFiles();
    EXPECT_EQ(names->Written(0), dir.Path("c(New_1).mp3"));
    EXPECT_EQ(dir.Read("c.mp3"), "the source");
    engine.CleanUp();  // deletes the empty file it made
    EXPECT_EQ(dir.Read("c.mp3"), "the source");
    EXPECT_FALSE(fs::exists(dir.Path("c(New_1).mp3")));
  }
}

}  // namespace
}  // namespace app
