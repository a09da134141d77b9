// A run's claims on its files, below the task component: a row's output and a source stay claimed
// whatever their names become, until they have no name left; then the file system may hand their
// inode numbers to the next file made (ext4 does at once), and that file is not refused. Such a
// reuse is given here as identities handed to the namer, whatever the test folder's own does.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "app/queue/OutputNaming.h"
#include "app/queue/RunOutputNames.h"
#include "platform/testkit/TestFiles.h"

namespace app {
namespace {

namespace fs = std::filesystem;

media::TFileIdentity IdentityOf(const String& AName) {
  const TOutputTarget target = OutputTarget(AName);
  EXPECT_TRUE(target.Exists) << AName;
  return {target.Device, target.Inode};
}

TEST(RunOutputNames, AClaimOrASourceHoldsWhateverItsNameUntilItHasNone) {
  struct TFiles {
    String source, a, c;  // the run's source; rows a and c's names
    media::TFileIdentity fileA, sourceFile;  // row a's output and the source, at the start
  };
  struct TCase {
    const char* name;
    // What happens after row a has claimed its file; answers the identity row c's file has.
    std::function<media::TFileIdentity(pl::testkit::TempDir&, const TFiles&)> act;
    bool accepted;
  };
  const TCase cases[] = {
      {"row a's output renamed onto row c's name while written",
       [](auto&, const TFiles& f) { fs::rename(f.a, f.c); return IdentityOf(f.c); }, false},
      {"row a's output renamed away and hard-linked at row c's name",
       [](auto& dir, const TFiles& f) {
         fs::rename(f.a, dir.Path("away.mp3"));
         fs::create_hard_link(dir.Path("away.mp3"), f.c);
         return IdentityOf(f.c);
       },
       false},
      {"row a's output hard-linked at row c's name",
       [](auto&, const TFiles& f) { fs::create_hard_link(f.a, f.c); return IdentityOf(f.c); }, false},
      {"the source moved onto row c's name while read",
       [](auto&, const TFiles& f) { fs::rename(f.source, f.c); return IdentityOf(f.c); }, false},
      {"row a's output deleted by the run, its number given to row c's new file",
       [](auto& dir, const TFiles& f) { fs::remove(f.a); dir.Write("c.mp3", "x"); return f.fileA; }, true},
      {"the source deleted, its number given to row c's new file",
       [](auto& dir, const TFiles& f) { fs::remove(f.source); dir.Write("c.mp3", "x"); return f.sourceFile; }, true},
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
      ASSERT_TRUE(names->Namer(0)->Claim(files.a, files.fileA));
      EXPECT_EQ(names->Written(0), files.a);

      const media::TFileIdentity fileC = c.act(dir, files);
      EXPECT_EQ(names->Namer(2)->Claim(files.c, fileC), c.accepted);
      EXPECT_EQ(names->Written(2), c.accepted ? files.c : String());
    }
}

// With no descriptor to spare (the process near its limit of open files) a claim still holds
// while its file is at its row's name.
TEST(RunOutputNames, WithoutADescriptorToSpareAClaimHoldsByItsName) {
  pl::testkit::TempDir dir("claims");
  ASSERT_TRUE(dir.Ok());
  struct TLowLimit {  // below the descriptors a hold leaves free, for the test's length
    TLowLimit() {
      ::getrlimit(RLIMIT_NOFILE, &saved);
      struct rlimit low = saved;
      low.rlim_cur = 64;
      lowered = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~TLowLimit() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    struct rlimit saved {};
    bool lowered = false;
  } limit;
  ASSERT_TRUE(limit.lowered);
  const std::shared_ptr<TRunOutputNames> names = TRunOutputNames::Create(ncOverwrite, {});
  const String a = names->Settle(0, dir.Path("a.mp3"));
  const String c = names->Settle(2, dir.Path("c.mp3"));
  ASSERT_TRUE(names->Namer(0)->Claim(a, IdentityOf(dir.Write("a.mp3", "x"))));
  fs::create_hard_link(a, c);
  EXPECT_FALSE(names->Namer(2)->Claim(c, IdentityOf(c)));
}

}  // namespace
}  // namespace app
