// Bad sources and outputs through the queue as the window drives it: outputs that would be a
// source (by its own name, a link, another path to it; with either naming choice), a hostile
// header, and sources that never answer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "QueueFixture.h"
#include "app/queue/AfterRun.h"
#include "app/queue/OutputNaming.h"
#include "app/queue/QueueTexts.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/tests/DamagedMedia.h"

namespace app::queuetest {
namespace {

using Strings = std::vector<String>;

// The process's peak resident memory so far.
long PeakMemoryKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string Bytes(const String& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// How a case's output name reaches its source.
enum TArrangement { arSameName, arSymlink, arHardLink, arFolderLink, arHostileHeader };

struct TBadCase {
  const char* name;
  TArrangement arrangement;
};

const TBadCase kBadCases[] = {
    {"output is the source by its name", arSameName},
    {"output is a link to the source", arSymlink},
    {"output is a hard link to the source", arHardLink},
    {"output folder is another path to the source's", arFolderLink},
    {"hostile header", arHostileHeader},
};

// Puts the case's source (a copy of `clip`, or the hostile header) and its output folder under
// `root`.
void Arrange(TArrangement AHow, const String& root, const String& clip, String& source, String& folder) {
  const String in = root + "/in";
  std::filesystem::create_directories(in);
  folder = root + "/out";
  if (AHow == arHostileHeader) {
    source = media::testmedia::WriteHostileWavHeader(in);
    std::filesystem::create_directories(folder);
    return;
  }
  source = in + "/clip.avi";
  std::filesystem::copy_file(clip, source);
  switch (AHow) {
    case arSameName:
      folder = in;
      break;
    case arSymlink:
      std::filesystem::create_directories(folder);
      std::filesystem::create_symlink(source, folder + "/clip.avi");
      break;
    case arHardLink:
      std::filesystem::create_directories(folder);
      std::filesystem::create_hard_link(source, folder + "/clip.avi");
      break;
    case arFolderLink:
      folder = root + "/outlink";
      std::filesystem::create_directory_symlink(in, folder);
      break;
    case arHostileHeader:
      break;
  }
}

TEST_F(QueueTest, BadSourcesAndOutputs) {
  const String clip = Source("clip.avi");
  for (const TBadCase& c : kBadCases) {
    for (const TNamingChoice naming : {ncNewName, ncOverwrite}) {
      SCOPED_TRACE(String(c.name) + (naming == ncOverwrite ? ", 直接覆盖该文件" : ", 自动生成相应的新文件名"));
      const String root = dir.Path(std::to_string(&c - kBadCases) + "_" + std::to_string(naming));
      String source;
      Arrange(c.arrangement, root, clip, source, host.folder);
      const std::string before = Bytes(source);
      ASSERT_FALSE(before.empty());
      host.naming = naming;
      Boxes().calls.clear();
      host.log.clear();

      const long peakBefore = PeakMemoryKiB();
      Add(adOneFile, {source});
      if (c.arrangement == arHostileHeader) {
        EXPECT_EQ(Rows(), 0);
        ASSERT_EQ(Boxes().calls.size(), 1u);
        EXPECT_EQ(Boxes().calls[0].Text, "无法识别的音频或视频文件！" + source);
        // The library's own text.
        EXPECT_TRUE(host.Logged("***文件打开失败 " + source + ": Invalid data found when processing input"));
        // At once: the tag's claim was never allocated (and cleared).
        EXPECT_LT(PeakMemoryKiB() - peakBefore, static_cast<long>(media::testmedia::kHostileTagSize / 1024 / 2));
        EXPECT_TRUE(OutputFiles().empty());
      } else {
        // The source is a taken name whatever the choice: the row writes the next one.
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(controller->Slots().OO1[0].FileName, host.folder + "/clip(New_1).avi");
        RunToEnd();
        EXPECT_EQ(Column(7), Strings{"完成"});
        EXPECT_EQ(OutputFiles(), (Strings{"clip(New_1).avi", "clip.avi"}));
      }
      EXPECT_EQ(Bytes(source), before);
      controller->ClearClick();
    }
  }
}

// Sources that end badly, as the window shows them: a row says "完成" only for an output that
// holds what the source gave up, and a failed one leaves no partial file, also behind a link
// that "直接覆盖该文件" writes through.
TEST_F(QueueTest, ARowIsDoneOnlyWithAWholeOutput) {
  using media::testmedia::TTestMedia;
  const String in = dir.Path("in");
  std::filesystem::create_directories(in);
  const String old = dir.Path("old");
  std::filesystem::create_directories(old);
  enum TSource { srPartialDownload, srGuessedLength, srNoPicture, srEmptySound };
  struct TCase {
    const char* name;
    TSource source;
    std::int64_t startMs;  // the cut's start, as the options dialog gives it
    bool linkToOldFile;    // the output's name is a link to a file of the user, overwritten
    const char* status;
    const char* logged;    // a part of the failure's log line
  };
  const TCase cases[] = {
      {"a partial download", srPartialDownload, 0, false, kStatusDone, ""},
      {"a cut past the end of an MP3 of guessed length", srGuessedLength, 300000, false,
       kStatusFailed, ": the start time 300.000 s is past the end of the input"},
      {"no picture decodes", srNoPicture, 0, false, kStatusFailed,
       ": nothing was written to output stream #0.0 (Video)"},
      {"no picture decodes, through a link to an old file", srNoPicture, 0, true, kStatusFailed,
       ": nothing was written to output stream #0.0 (Video)"},
      {"a sound stream without packets, as row 200", srEmptySound, 0, false, kStatusFailed,
       ": nothing was written: the input has no sound to convert"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const String name = std::to_string(&c - cases);
    media::testmedia::TTestMediaParams params;
    params.Seconds = c.source == srPartialDownload ? 8 : 2;
    params.Width = 320;
    params.Height = 240;
    String source;
    switch (c.source) {
      case srPartialDownload:
        params.IndexFirst = true;
        source = media::testmedia::WriteTestMedia(in, TTestMedia::Mp4H264Aac, params, name + ".mp4");
        media::testmedia::CutInsideAPicture(source, 0.3);
        break;
      case srGuessedLength:
        params.LengthHeader = false;
        source = media::testmedia::WriteTestMedia(in, TTestMedia::Mp3, params, name + ".mp3");
        break;
      case srNoPicture:
        source = media::testmedia::WriteTestMedia(in, TTestMedia::AviMpeg4Mp3, params, name + ".avi");
        media::testmedia::BreakEveryPicture(source);
        break;
      case srEmptySound:
        params.EmptySound = true;
        source = media::testmedia::WriteTestMedia(in, TTestMedia::MkvMpeg4Mp3, params, name + ".mkv");
        break;
    }
    // As row 200 (MP3, no pictures) for the empty sound stream.
    profiles::ProfileFields fields = c.source == srEmptySound ? Mp3Fields(source) : Fields(source);
    fields.Video_TimeStart = c.startMs;
    if (c.source == srPartialDownload) {
      // As row 400 (iPod 320x240, H.264 and AAC in MP4): the encoder holds pictures back.
      fields.Video_FileExt = ".mp4";
      fields.Video_VideoCodec = "libx264";
      fields.Video_AudioCodec = "libfaac";
      fields.Video_FrameSize = "320x240";
      fields.Video_OutPutFileName = pl::ChangeFileExt(fields.Video_OutPutFileName, ".mp4");
    }
    const String output = fields.Video_OutPutFileName;
    const String target = old + "/" + name + ".avi";
    if (c.linkToOldFile) {
      std::ofstream(target) << "the user's old file";
      std::filesystem::create_symlink(target, output);
    }
    host.naming = c.linkToOldFile ? ncOverwrite : ncNewName;
    host.log.clear();
    controller->AddSources(adOneFile, {source}, fields);
    ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
    ASSERT_EQ(Rows(), 1);
    ASSERT_EQ(controller->Slots().OO1[0].FileName, output);
    RunToEnd();

    EXPECT_EQ(Column(7), Strings{c.status});
    if (String(c.status) == kStatusDone) {
      EXPECT_EQ(OutputFiles(), Strings{pl::ExtractFileName(output)});
      const auto streams = media::testing::ReadStreams(output);
      const auto given = media::testing::ReadStreams(source);
      const auto* video = media::testing::StreamOf(streams, AVMEDIA_TYPE_VIDEO);
      const auto* sourceVideo = media::testing::StreamOf(given, AVMEDIA_TYPE_VIDEO);
      ASSERT_TRUE(video && sourceVideo) << output << " has no picture stream";
      EXPECT_GE(video->Packets, sourceVideo->Packets - 2);
      EXPECT_TRUE(media::testing::StreamOf(streams, AVMEDIA_TYPE_AUDIO)) << output << " has no sound stream";
    } else {
      EXPECT_TRUE(host.Logged("***转换失败: " + source + ": ")) << "the failure's log line";
      EXPECT_TRUE(host.Logged(c.logged)) << c.logged;
      if (c.linkToOldFile) {
        EXPECT_EQ(OutputFiles(), Strings{name + ".avi"});
        EXPECT_TRUE(std::filesystem::is_symlink(output));
        EXPECT_EQ(std::filesystem::file_size(target), 0u) << "the partial file behind the link";
      } else {
        EXPECT_TRUE(OutputFiles().empty());
      }
    }
    controller->ClearClick();
    for (const auto& e : std::filesystem::directory_iterator(host.folder)) std::filesystem::remove(e.path());
  }
}

// A named pipe that no one writes to: opening it waits in the system until a writer comes, where
// no interrupt of the libraries reaches. Once released (at the latest by a watchdog after a
// generous bound, so that code which waits for the open ends all the same and the test can tell
// that it waited), a writer comes and goes every few milliseconds: an open, whenever it comes,
// returns and reads the pipe's end.
class TStuckSource {
 public:
  explicit TStuckSource(String APath) : FPath(std::move(APath)) {
    FOk = ::mkfifo(FPath.c_str(), 0600) == 0;
    FWatchdog = std::thread([this] {
      std::unique_lock lock(FMutex);
      if (!FWake.wait_for(lock, std::chrono::seconds(60), [this] { return FReleased; })) FFired = true;
      do {
        const int fd = ::open(FPath.c_str(), O_WRONLY | O_NONBLOCK);  // fails while no open waits
        if (fd >= 0) ::close(fd);
      } while (!FWake.wait_for(lock, std::chrono::milliseconds(10), [this] { return FDone; }));
    });
  }
  ~TStuckSource() {
    {
      std::lock_guard lock(FMutex);
      FReleased = FDone = true;
    }
    FWake.notify_all();
    FWatchdog.join();
  }
  const String& Path() const { return FPath; }
  bool Ok() const { return FOk; }
  // The watchdog had to release the pipe: whoever opened it waited for that.
  bool Fired() const { return FFired; }
  void Release() {
    {
      std::lock_guard lock(FMutex);
      FReleased = true;
    }
    FWake.notify_all();
  }

 private:
  String FPath;
  bool FOk = false;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FReleased = false;  // under FMutex
  bool FDone = false;      // under FMutex
  std::atomic<bool> FFired{false};
  std::thread FWatchdog;
};

// Closing the window while an add's source never answers: the controller goes at once, the
// worker stuck in the open ends on its own once the source answers, and nothing is added.
TEST_F(QueueTest, ClosingDuringAStuckAddDoesNotWaitForIt) {
  std::filesystem::create_directories(dir.Path("in"));
  TStuckSource stuck(dir.Path("in/stuck.avi"));
  ASSERT_TRUE(stuck.Ok());
  ASSERT_TRUE(controller->LoadLibraries());
  const int users = media::FFLoader().Users(media::avCodec);
  controller->AddSources(adOneFile, {stuck.Path()}, Fields(stuck.Path()));
  EXPECT_TRUE(controller->Adding());
  controller->Shutdown();
  controller.reset();
  EXPECT_FALSE(stuck.Fired()) << "closing waited for the source";
  stuck.Release();
  // The worker left to end on its own has ended: it gave its libraries back.
  EXPECT_TRUE(WaitUntil([&] { return media::FFLoader().Users(media::avCodec) <= users; }));
  EXPECT_EQ(Rows(), 0);
}

// A source that no longer answers when the run starts: the start returns at once and its input
// is opened off the window's thread; a stop meanwhile ends the run before any task starts.
TEST_F(QueueTest, TheStartNeverWaitsForASource) {
  const String source = Source("a.avi");
  Add(adOneFile, {source});
  std::filesystem::remove(source);
  TStuckSource stuck(source);
  ASSERT_TRUE(stuck.Ok());
  const int users = media::FFLoader().Users(media::avCodec);
  host.afterRun = arShutDown;
  list->SetTextAtColRow(qcolStatus, 0, kStatusDone);  // as after a run: the start resets it
  controller->StartClick();
  EXPECT_FALSE(stuck.Fired()) << "the start waited for the source";
  // The row reset in the start's slice, which then has the task made; the window's thread goes on.
  ASSERT_TRUE(WaitUntil([&] { return Cell(0, qcolStatus) == kStatusReady; }));
  pl::Sleep(50);
  pl::CheckSynchronize(0);
  EXPECT_FALSE(stuck.Fired()) << "the window's thread waited for the source";
  EXPECT_TRUE(controller->Running());
  EXPECT_TRUE(host.states.back().Pause && host.states.back().Stop);
  controller->StopClick();
  EXPECT_FALSE(controller->Running());
  EXPECT_EQ(ffqueue->TasksCount(), 0);
  EXPECT_EQ(Column(7), Strings{kStatusReady});
  EXPECT_EQ(session->calls, 1);
  stuck.Release();
  // The worker left to end on its own has ended: it gave its libraries back.
  EXPECT_TRUE(WaitUntil([&] { return media::FFLoader().Users(media::avCodec) <= users; }));
  EXPECT_TRUE(OutputFiles().empty());
}

}  // namespace
}  // namespace app::queuetest
