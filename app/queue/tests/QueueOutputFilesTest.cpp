// Where a run's outputs go when their names are taken or lead elsewhere: a name taken after
// "开始", links at a name (also to nothing), two names that lead to one file, and names that lead
// to no file (a named pipe, a socket, a device).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "QueueFixture.h"
#include "app/queue/OutputNaming.h"
#include "app/queue/QueueTexts.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/UnreadPipe.h"

namespace app::queuetest {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<String>;
using media::testmedia::TUnreadPipe;

std::string ContentOf(const String& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A converted output: a picture and a sound stream.
void ExpectConverted(const String& AOutput) {
  const auto streams = media::testing::ReadStreams(AOutput);
  EXPECT_TRUE(media::testing::StreamOf(streams, AVMEDIA_TYPE_VIDEO)) << AOutput << " has no picture stream";
  EXPECT_TRUE(media::testing::StreamOf(streams, AVMEDIA_TYPE_AUDIO)) << AOutput << " has no sound stream";
}

// The bound after which a writer waiting on a TUnreadPipe is let go: well inside the waits below.
constexpr int kPipeBoundMs = pl::testkit::kWaitMs / 2;

class QueueOutputs : public QueueTest {
 protected:
  // Rows a and b (one second each), outputs a.avi and b.avi in the output folder.
  void AddTwoRows() {
    const String a = Source("a.avi");
    if (!fs::exists(dir.Path("in/b.avi"))) fs::copy_file(a, dir.Path("in/b.avi"));
    Add(adSeveralFiles, {dir.Path("in/b.avi"), a});
    ASSERT_EQ(Column(1), (Strings{a, dir.Path("in/b.avi")}));
  }

  // Starts the run and holds it once its tasks are made, calls `AWhileHeld` (the second row's
  // task has not started yet: one task runs at a time), then lets the run go to its end.
  void RunHeld(const std::function<void()>& AWhileHeld) {
    controller->StartClick();
    controller->PauseClick();
    ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working(); }));
    AWhileHeld();
    controller->StartClick();  // resumes
    ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  }

  void Reset() {
    controller->ClearClick();
    for (const auto& e : fs::directory_iterator(host.folder)) fs::remove_all(e.path());
  }

  String Out(const String& name) const { return host.folder + "/" + name; }
};

// "自动生成相应的新文件名" never writes into a file it did not make: whatever is at a row's name,
// put there before "开始" or while the run goes (a link to nothing too, which would have the run
// create a file outside the output folder, or a link to the row's source), the row writes the
// next "(New_N)" name, which its kept name and the log show.
TEST_F(QueueOutputs, ANewNameRunWritesOnlyFilesItMakes) {
  enum TWhat { wtFile, wtLinkToNothing, wtLinkToSource, wtPipe };
  struct TCase {
    const char* name;
    TWhat what;
    bool afterStart;
  };
  const TCase cases[] = {
      {"a file saved at the name after the start", wtFile, true},
      {"a link to nothing made at the name after the start", wtLinkToNothing, true},
      {"a link to nothing at the name before the start", wtLinkToNothing, false},
      {"a link to the row's source made at the name after the start", wtLinkToSource, true},
      {"a named pipe at the name before the start", wtPipe, false},
      {"a named pipe made at the name after the start", wtPipe, true},
  };
  const String elsewhere = dir.Path("elsewhere");
  host.naming = ncNewName;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    AddTwoRows();
    const String source = dir.Path("in/b.avi");
    const std::string sourceBytes = ContentOf(source);
    std::optional<TUnreadPipe> pipe;
    const auto put = [&] {
      if (c.what == wtFile) {
        std::ofstream(Out("b.avi")) << "the user's file";
      } else if (c.what == wtPipe) {
        ASSERT_TRUE(pipe.emplace(Out("b.avi"), kPipeBoundMs).Ok());
      } else {
        fs::create_symlink(c.what == wtLinkToSource ? source : elsewhere + "/b.avi", Out("b.avi"));
      }
    };
    host.log.clear();
    if (!c.afterStart) put();
    RunHeld([&] {
      if (c.afterStart) put();
    });

    EXPECT_EQ(Column(7), (Strings{kStatusDone, kStatusDone}));
    EXPECT_EQ(OutputFiles(), (Strings{"a.avi", "b(New_1).avi", "b.avi"}));
    EXPECT_EQ(controller->Slots().OO1[1].FileName, Out("b(New_1).avi"));
    ExpectConverted(Out("b(New_1).avi"));
    EXPECT_EQ(Cell(1, qcolSize), SizeText(pl::FileSizeByName(Out("b(New_1).avi"))));
    EXPECT_EQ(ContentOf(source), sourceBytes);
    if (c.what == wtFile) {
      EXPECT_EQ(ContentOf(Out("b.avi")), "the user's file");
    } else if (c.what == wtPipe) {
      EXPECT_FALSE(pipe->Released()) << "the run waited for a reader of the pipe";
      EXPECT_TRUE(fs::is_fifo(Out("b.avi")));
    } else {
      EXPECT_TRUE(fs::is_symlink(Out("b.avi")));
      EXPECT_TRUE(fs::is_empty(elsewhere)) << "a file was made outside the output folder";
    }
    // Named at the start, or when its task found the name taken.
    EXPECT_EQ(host.Logged("输出文件“" + Out("b.avi") + "”已被占用，改存为“" + Out("b(New_1).avi") + "”"),
              c.afterStart);
    Reset();
  }
}

// "直接覆盖该文件" overwrites a file of the user, but two rows never write one file, however their
// names lead to it: the later row writes the next "(New_N)" name.
TEST_F(QueueOutputs, TwoNamesLeadingToOneFileAreNeverBothWritten) {
  enum TLink { lkSymlink, lkSymlinkToNothing, lkHardLink, lkSymlinkToSource };
  struct TCase {
    const char* name;
    TLink link;
    bool afterStart;
  };
  const TCase cases[] = {
      {"b.avi a link to the user's a.avi", lkSymlink, false},
      {"b.avi a link to a.avi, which is not there", lkSymlinkToNothing, false},
      {"b.avi a hard link of the user's a.avi", lkHardLink, false},
      {"b.avi made a link to a.avi after the start", lkSymlinkToNothing, true},
      // Only the run's claim against every source guards it: row b's own source is another.
      {"b.avi made a link to row a's source after the start", lkSymlinkToSource, true},
  };
  host.naming = ncOverwrite;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddTwoRows();
    const String sourceA = dir.Path("in/a.avi");
    const std::string sourceBytes = ContentOf(sourceA);
    host.log.clear();
    if (c.link != lkSymlinkToNothing) std::ofstream(Out("a.avi")) << "the user's old file";
    const auto link = [&] {
      if (c.link == lkHardLink) fs::create_hard_link(Out("a.avi"), Out("b.avi"));
      else fs::create_symlink(c.link == lkSymlinkToSource ? sourceA : String("a.avi"), Out("b.avi"));
    };
    if (!c.afterStart) link();
    RunHeld([&] {
      if (c.afterStart) link();
    });

    EXPECT_EQ(Column(7), (Strings{kStatusDone, kStatusDone}));
    EXPECT_EQ(OutputFiles(), (Strings{"a.avi", "b(New_1).avi", "b.avi"}));
    EXPECT_EQ(controller->Slots().OO1[1].FileName, Out("b(New_1).avi"));
    EXPECT_FALSE(pl::SameFile(Out("a.avi"), Out("b(New_1).avi")));
    ExpectConverted(Out("a.avi"));
    ExpectConverted(Out("b(New_1).avi"));
    if (c.link != lkHardLink) EXPECT_TRUE(fs::is_symlink(Out("b.avi")));
    EXPECT_EQ(ContentOf(sourceA), sourceBytes);
    EXPECT_EQ(host.Logged("已被占用"), c.afterStart);  // else named so at the start
    Reset();
  }
}

// "直接覆盖该文件" writes over files only: a row whose name leads to a named pipe, a socket or a
// device fails at once with the reason and leaves what is there alone (a pipe is not held open
// waiting for a reader), and a stop after it ends the run at once.
TEST_F(QueueOutputs, AnOverwriteRowWhoseNameIsNoFileFailsAtOnce) {
  enum TWhat { wtPipe, wtSocket, wtLinkToDevice };
  struct TCase {
    const char* name;
    TWhat what;
    bool afterStart;
    const char* kind;  // as the message names it
  };
  const TCase cases[] = {
      {"a named pipe at the name before the start", wtPipe, false, "a named pipe"},
      {"a named pipe made at the name after the start", wtPipe, true, "a named pipe"},
      {"a socket at the name", wtSocket, false, "a socket"},
      {"a link to the null device at the name", wtLinkToDevice, false, "a device"},
  };
  host.naming = ncOverwrite;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddTwoRows();
    host.log.clear();
    std::optional<TUnreadPipe> pipe;
    const auto put = [&] {
      if (c.what == wtPipe) {
        ASSERT_TRUE(pipe.emplace(Out("b.avi"), kPipeBoundMs).Ok());
      } else if (c.what == wtSocket) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const String path = Out("b.avi");
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        ::close(fd);  // the socket's name stays
      } else {
        fs::create_symlink("/dev/null", Out("b.avi"));
      }
    };
    if (!c.afterStart) put();
    controller->StartClick();
    controller->PauseClick();
    ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working(); }));
    if (c.afterStart) put();
    controller->StartClick();  // resumes
    // Row b meets its name once row a has ended; the stop comes once b has got going or ended.
    ASSERT_TRUE(WaitUntil([&] { return Cell(1, qcolStatus) != kStatusReady || !controller->Running(); }));
    controller->StopClick();
    ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
    if (pipe) {
      ASSERT_FALSE(pipe->Released()) << "the run waited for a reader of the pipe";
    }

    EXPECT_EQ(Column(7), (Strings{kStatusDone, kStatusFailed}));
    EXPECT_TRUE(host.Logged(Out("b.avi") + ": the output name is " + c.kind + ", not a file"))
        << (host.log.empty() ? String() : host.log.back());
    EXPECT_EQ(OutputFiles(), (Strings{"a.avi", "b.avi"}));
    ExpectConverted(Out("a.avi"));
    struct stat info {};
    ASSERT_EQ(::lstat(Out("b.avi").c_str(), &info), 0);
    EXPECT_TRUE(c.what == wtPipe ? S_ISFIFO(info.st_mode) : c.what == wtSocket ? S_ISSOCK(info.st_mode) : S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    pipe.reset();
    Reset();
  }
}

// An output folder shared with other users (sticky and writable by all, as /tmp): under
// "直接覆盖该文件" a file that another user put at a row's name is not written into: that row fails
// and says why, and the file keeps its bytes, owner and time, whatever the machine's protection of
// such folders; the user's own file there is written over. "自动生成相应的新文件名" writes next to
// both, as before.
TEST_F(QueueOutputs, AnotherUsersFileInASharedOutputFolderIsNeverWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ASSERT_EQ(::chmod(host.folder.c_str(), 01777), 0);
  for (const TNamingChoice naming : {ncOverwrite, ncNewName}) {
    SCOPED_TRACE(naming == ncNewName ? "自动生成相应的新文件名" : "直接覆盖该文件");
    host.naming = naming;
    AddTwoRows();
    host.log.clear();
    std::ofstream(Out("a.avi")) << "the user's old file";
    std::ofstream(Out("b.avi")) << "another user's file";
    ASSERT_EQ(::chown(Out("b.avi").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(Out("b.avi").c_str(), 0666), 0);
    struct stat before {};
    ASSERT_EQ(::stat(Out("b.avi").c_str(), &before), 0);
    RunToEnd();

    struct stat after {};
    ASSERT_EQ(::stat(Out("b.avi").c_str(), &after), 0) << "another user's file was deleted";
    EXPECT_TRUE(ContentOf(Out("b.avi")) == "another user's file") << "another user's file was written";
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    if (naming == ncOverwrite) {
      EXPECT_EQ(Column(qcolStatus), (Strings{kStatusDone, kStatusFailed}));
      EXPECT_TRUE(host.Logged(Out("b.avi") + ": the output name is another user's file in a shared folder"))
          << (host.log.empty() ? String() : host.log.back());
      EXPECT_EQ(OutputFiles(), (Strings{"a.avi", "b.avi"}));
      ExpectConverted(Out("a.avi"));
    } else {
      EXPECT_EQ(Column(qcolStatus), (Strings{kStatusDone, kStatusDone}));
      EXPECT_EQ(OutputFiles(), (Strings{"a(New_1).avi", "a.avi", "b(New_1).avi", "b.avi"}));
      EXPECT_EQ(ContentOf(Out("a.avi")), "the user's old file");
      ExpectConverted(Out("b(New_1).avi"));
    }
    Reset();
  }
}

// A row whose output is deleted (it failed: its sound stream holds nothing) leaves that file's
// inode number to any later file. The file system may give it to the next file made at once
// (ext4 does): the later rows still write the names they were settled at, one file each, under
// both naming choices, also a row whose source has the failed one's base name.
TEST_F(QueueOutputs, RowsAfterADeletedOutputWriteTheirOwnNames) {
  using media::testmedia::TTestMedia;
  const String in = dir.Path("in");
  fs::create_directories(in);
  media::testmedia::TTestMediaParams params;
  params.EmptySound = true;
  const String empty = media::testmedia::WriteTestMedia(in, TTestMedia::MkvMpeg4Mp3, params, "empty_audio.mkv");
  params = {};
  const String good = media::testmedia::WriteTestMedia(in, TTestMedia::Wav, params, "good.wav");
  const String other = in + "/other.wav";
  const String sameBase = in + "/empty_audio.wav";
  fs::copy_file(good, other);
  fs::copy_file(good, sameBase);
  const profiles::ProfileFields fields = Mp3Fields(good);
  for (const TNamingChoice naming : {ncNewName, ncOverwrite}) {
    SCOPED_TRACE(naming == ncNewName ? "自动生成相应的新文件名" : "直接覆盖该文件");
    host.naming = naming;
    host.log.clear();
    controller->AddSources(adSeveralFiles, {sameBase, other, good, empty}, fields);  // last first
    ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
    ASSERT_EQ(Column(qcolSource), (Strings{empty, good, other, sameBase}));
    RunToEnd();

    EXPECT_EQ(Column(qcolStatus), (Strings{kStatusFailed, kStatusDone, kStatusDone, kStatusDone}));
    EXPECT_EQ(OutputFiles(), (Strings{"empty_audio(New_1).mp3", "good.mp3", "other.mp3"}));
    EXPECT_FALSE(host.Logged("已被占用")) << "a row's name was found taken";
    Reset();
  }
}

// A task component that deletes the first row's output as the user would once that row is done,
// before the next task starts (the end of a task starts the next), and notes its file.
class TDeletingQueue final : public media::TCustomFFmpegQueue {
 public:
  explicit TDeletingQueue(String AOutput) : TCustomFFmpegQueue(nullptr), FOutput(std::move(AOutput)) {}
  ~TDeletingQueue() override { Shutdown(); }
  media::TFileIdentity deleted;  // the file deleted, once it was

 protected:
  void DoTerminate(media::TFFmpeg* ATask) override {
    struct stat info {};
    if (ATask && deleted == media::TFileIdentity{} && ::stat(FOutput.c_str(), &info) == 0) {
      deleted = media::TFileIdentity::Of(info);
      ::unlink(FOutput.c_str());
    }
    TCustomFFmpegQueue::DoTerminate(ATask);
  }

 private:
  const String FOutput;
};

// A finished row's output that the user deletes while the run goes leaves its inode number to the
// next file made, which ext4 gives it at once: the next row's new file is its own, and the row
// writes the name it was settled at, one file, under both naming choices. Where another process
// took the number first (tests running beside this one), the round is made again: a round counts
// once the next row's file has the deleted one's number, and any other outcome fails at once.
TEST_F(QueueOutputs, AnOutputTheUserDeletesDuringTheRunLeavesItsNumberFree) {
  using media::testmedia::TTestMedia;
  constexpr int kRounds = 20;
  const String in = dir.Path("in");
  fs::create_directories(in);
  media::testmedia::TTestMediaParams params;
  params.Seconds = 0.5;
  const String a = media::testmedia::WriteTestMedia(in, TTestMedia::Wav, params, "a.wav");
  const String b = in + "/b.wav";
  fs::copy_file(a, b);
  controller.reset();  // its destructor unbinds the fixture's component
  // One round: whether row 2's file got the number of row 1's, deleted just before.
  const auto round = [&](TNamingChoice ANaming) {
    list->Items()->Clear();
    for (const auto& e : fs::directory_iterator(host.folder)) fs::remove_all(e.path());
    TDeletingQueue queue(Out("a.mp3"));
    controller = std::make_unique<TQueueController>(queue, *list, host);
    struct TUnbind {  // the controller goes before the component, however the round ends
      std::unique_ptr<TQueueController>& bound;
      ~TUnbind() { bound.reset(); }
    } unbind{controller};
    controller->StartUp();
    host.naming = ANaming;
    host.log.clear();
    controller->AddSources(adSeveralFiles, {b, a}, Mp3Fields(a));  // last first
    EXPECT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
    controller->StartClick();
    EXPECT_TRUE(WaitUntil([&] { return !controller->Running(); }));
    EXPECT_NE(queue.deleted, media::TFileIdentity{}) << "row 1's output was not deleted";
    EXPECT_EQ(Column(qcolStatus), (Strings{kStatusDone, kStatusDone}));
    EXPECT_EQ(OutputFiles(), Strings{"b.mp3"});
    EXPECT_FALSE(host.Logged("已被占用")) << "a row's name was found taken";
    struct stat info {};
    return ::stat(Out("b.mp3").c_str(), &info) == 0 && media::TFileIdentity::Of(info) == queue.deleted;
  };
  for (const TNamingChoice naming : {ncNewName, ncOverwrite}) {
    SCOPED_TRACE(naming == ncNewName ? "自动生成相应的新文件名" : "直接覆盖该文件");
    bool reached = false;
    for (int r = 0; r < kRounds && !reached && !HasFailure(); ++r) reached = round(naming);
    if (HasFailure()) return;
    if (!reached) GTEST_SKIP() << "in " << kRounds << " rounds the file system never gave the number to the next file";
  }
}

// "直接覆盖该文件" with two conversions at once: a file the run holds, row 1's output while it is
// written or row 1's source while it is read, moved by the user onto row 3's name while the run
// goes (renamed there, or renamed away and hard-linked there), stays row 1's. Row 3 writes the
// next "(New_N)" name and says so; no row reads "完成" over a file another row emptied or wrote,
// and the moved source keeps its bytes.
class QueueMovedFiles : public QueueOutputs {
 protected:
  enum TMove { mvOutputRenamed, mvSourceMoved, mvOutputLinked };
  struct TCase {
    const char* name;
    TMove move;
  };
  static constexpr TCase kCases[] = {
      {"row 1's output renamed onto row 3's name", mvOutputRenamed},
      {"row 1's source moved onto row 3's name", mvSourceMoved},
      {"row 1's output renamed away and hard-linked at row 3's name", mvOutputLinked},
  };

  void SetUp() override {
    QueueOutputs::SetUp();
    using media::testmedia::TTestMedia;
    const String in = dir.Path("in");
    fs::create_directories(in);
    media::testmedia::TTestMediaParams params;
    params.Seconds = 4;
    first = media::testmedia::WriteTestMedia(in, TTestMedia::Wav, params, "long.wav");
    params.Seconds = 1;
    second = media::testmedia::WriteTestMedia(in, TTestMedia::Wav, params, "mid.wav");
    third = in + "/c.wav";
    fs::copy_file(second, third);
    firstBytes = ContentOf(first);
  }

  void Run(const TCase& c) {
    SCOPED_TRACE(c.name);
    const auto span = [](const String& AFile) {
      const auto streams = media::testing::ReadStreams(AFile);
      const media::testing::TStreamSummary* sound = media::testing::StreamOf(streams, AVMEDIA_TYPE_AUDIO);
      return sound ? static_cast<double>(sound->Span()) / 1e6 : 0.0;
    };
    host.naming = ncOverwrite;
    host.simultaneous = 1;  // two at once
    if (!fs::exists(first)) std::ofstream(first, std::ios::binary) << firstBytes;
    host.log.clear();
    controller->ClearClick();
    controller->AddSources(adSeveralFiles, {third, second, first}, Mp3Fields(first));  // last first
    ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
    ASSERT_EQ(Column(qcolSource), (Strings{first, second, third}));
    // Rows 1 and 2 open their outputs and wait at the pause; row 3 starts once one has ended.
    RunHeld([&] {
      ASSERT_TRUE(WaitUntil([&] { return fs::exists(Out("long.mp3")); }));
      if (c.move == mvOutputLinked) {
        fs::rename(Out("long.mp3"), Out("away.mp3"));
        fs::create_hard_link(Out("away.mp3"), Out("c.mp3"));
      } else {
        fs::rename(c.move == mvSourceMoved ? first : Out("long.mp3"), Out("c.mp3"));
      }
    });

    const Strings status = Column(qcolStatus);
    EXPECT_EQ(status, (Strings{c.move == mvSourceMoved ? kStatusDone : kStatusFailed, kStatusDone, kStatusDone}));
    EXPECT_EQ(controller->Slots().OO1[2].FileName, Out("c(New_1).mp3"));
    EXPECT_TRUE(host.Logged("输出文件“" + Out("c.mp3") + "”已被占用，改存为“" + Out("c(New_1).mp3") + "”"));
    const double seconds[] = {4, 1, 1};
    for (int r = 0; r < 3; ++r) {
      if (status[r] == kStatusDone) {
        EXPECT_NEAR(span(controller->Slots().OO1[r].FileName), seconds[r], 0.1) << "row " << r + 1;
      }
    }
    if (c.move == mvSourceMoved) {
      EXPECT_TRUE(ContentOf(Out("c.mp3")) == firstBytes) << "the moved source was written";
    }
    if (c.move == mvOutputLinked) {
      EXPECT_TRUE(pl::SameFile(Out("away.mp3"), Out("c.mp3"))) << "row 3 wrote row 1's file";
    }
    Reset();
  }

  String first, second, third;
  std::string firstBytes;
};

TEST_F(QueueMovedFiles, AFileMovedOntoALaterRowsNameStaysItsOwn) {
  for (const TCase& c : kCases) Run(c);
}

// The same where descriptors are scarce: a hard limit of 1024 open files with all but 200 of them
// in use. The run's protection takes none of them, so it holds as well.
TEST_F(QueueMovedFiles, AFileMovedOntoALaterRowsNameStaysItsOwnWithFewDescriptorsLeft) {
  UnderAnOpenFileLimit(1024 - 200, [&] {
    for (const TCase& c : kCases) Run(c);
  });
}

// 501 rows of distinct sources (the queue's most), each row's task holding its source open from the
// start, all convert under a hard limit of 1024 open files.
TEST_F(QueueOutputs, AFullQueueConvertsUnderAHardLimitOf1024OpenFiles) {
  constexpr int kRows = kQueueSlotCount;
  const String in = dir.Path("in");
  fs::create_directories(in);
  media::testmedia::TTestMediaParams params;
  params.Seconds = 0.1;
  params.Channels = 1;
  params.SampleRate = 8000;
  const String first = media::testmedia::WriteTestMedia(in, media::testmedia::TTestMedia::Wav, params, "s000.wav");
  std::vector<String> sources{first};
  for (int i = 1; i < kRows; ++i) {
    sources.push_back(in + "/s" + std::to_string(1000 + i).substr(1) + ".wav");
    fs::copy_file(first, sources.back());
  }
  const profiles::ProfileFields fields = Mp3Fields(first);
  UnderAnOpenFileLimit(0, [&] {
    host.simultaneous = 3;  // four at once
    controller->AddSources(adSeveralFiles, sources, fields);
    ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
    ASSERT_EQ(Rows(), kRows);
    RunToEnd();
    EXPECT_EQ(RowsReading(kStatusDone), kRows) << (host.log.empty() ? String() : host.log.back());
    EXPECT_EQ(OutputFiles().size(), static_cast<std::size_t>(kRows));
  });
}

}  // namespace
}  // namespace app::queuetest
