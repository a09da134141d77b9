// A run's claims on its output files, below the task component: a claim holds only while its file
// is at the row's name, so that a file system handing a deleted file's inode number to the next
// file made (ext4 does at once) never has a later row's fresh file refused. The identities are
// given here as a file system would hand them, whatever the test folder's own does.
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(RunOutputNames, AClaimOrASourceHoldsOnlyWhileItsFileIsAtItsName) {
  for (const TNamingChoice naming : {ncNewName, ncOverwrite}) {
    SCOPED_TRACE(naming == ncNewName ? "自动生成相应的新文件名" : "直接覆盖该文件");
    pl::testkit::TempDir dir("claims");
    ASSERT_TRUE(dir.Ok());
    const String source = dir.Write("source.avi", "x");
    const std::shared_ptr<TRunOutputNames> names = TRunOutputNames::Create(naming, {source});
    const String a = names->Settle(0, dir.Path("a.mp3"));
    const String b = names->Settle(1, dir.Path("b.mp3"));
    const String c = names->Settle(2, dir.Path("c.mp3"));
    ASSERT_EQ((std::vector<String>{a, b, c}),
              (std::vector<String>{dir.Path("a.mp3"), dir.Path("b.mp3"), dir.Path("c.mp3")}));
    const auto rowA = names->Namer(0), rowB = names->Namer(1), rowC = names->Namer(2);

    const media::TFileIdentity fileA = IdentityOf(dir.Write("a.mp3", "x"));
    ASSERT_TRUE(rowA->Claim(a, fileA));
    EXPECT_EQ(names->Written(0), a);
    // b leads to row a's file (a hard link): refused, as is the source's file.
    fs::create_hard_link(a, b);
    EXPECT_FALSE(rowB->Claim(b, fileA));
    EXPECT_FALSE(rowC->Claim(c, IdentityOf(source)));
    fs::remove(b);

    // Row a's output deleted, the source too: a fresh file handed either's number is free.
    fs::remove(a);
    dir.Write("b.mp3", "x");
    EXPECT_TRUE(rowB->Claim(b, fileA));
    EXPECT_EQ(names->Written(1), b);
    const media::TFileIdentity sourceFile = IdentityOf(source);
    fs::remove(source);
    dir.Write("c.mp3", "x");
    EXPECT_TRUE(rowC->Claim(c, sourceFile));
  }
}

}  // namespace
}  // namespace app
