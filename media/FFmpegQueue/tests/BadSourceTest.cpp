// Sources that go wrong, run through the task component: each ends with its own outcome, leaves
// in the output folder only what it should (never a fragment under a finished name), and its
// source is left exactly as it was.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegQueue/tests/QueueTestSupport.h"
#include "media/tests/FailingRead.h"

namespace media::testing {
namespace {

using BadSource = QueueTestBase;

// The file's bytes, hashed: the same before and after a run that left the file alone.
std::size_t Checksum(const String& AFileName) {
  std::ifstream in(AFileName, std::ios::binary);
  return std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::set<String> FilesIn(const String& AFolder) {
  std::set<String> names;
  for (const auto& entry : std::filesystem::directory_iterator(AFolder))
    names.insert(entry.path().filename().string());
  return names;
}

// How a row's task runs.
enum class TDrive {
  Run,         // started and left to end
  ReadFails,   // the source's reads fail (EIO) once 40 % of its size more has been read
  StopAtOnce,  // stopped at its first picture, before it has written anything (no sound)
  StopInLookAhead,  // stopped at its eighth picture: sound written, H.264 still in its look-ahead
};

TEST_F(BadSource, EachEndsAsItShouldAndLeavesTheSourceAlone) {
  using testmedia::TTestMedia;
  // Sources of some size, so that 40 % of one lies beyond what adding the task read of it.
  std::map<TTestMedia, String> sources;
  const auto sourceOf = [&](TTestMedia AKind) {
    String& file = sources[AKind];
    if (file.empty()) {
      testmedia::TTestMediaParams params;
      params.Seconds = 6;
      params.Width = 320;
      params.Height = 240;
      file = testmedia::WriteTestMedia(dir.Path(), AKind, params);
    }
    return file;
  };
  const String deleted = "; the unfinished output \"%s\" was deleted";
  struct TRow {
    const char* Name;
    TTestMedia Source;
    TDrive Drive;
    const char* Output;        // in the row's own folder
    const char* VideoCodec;
    std::int64_t InputStart;   // the cut's start on the input (microseconds)
    std::int64_t OutputStart;  // the cut's start on the output
    // The outcome: AddTask's refusal (not Added) or the task's end record.
    bool Added;
    bool Finished;
    bool Exception;
    std::function<String(const String& source, const String& output)> Message;
    std::set<String> Left;  // what the row's folder holds afterwards
  };
  constexpr std::int64_t kMinute = 60 * 1000000LL;
  const auto none = [](const String&, const String&) { return String(); };
  const auto readError = [&](const String& source, const String& output) {
    return FormatAVError(source, AVERROR(EIO)) + pl::Format(deleted, {output});
  };
  const TRow rows[] = {
      {"a good source", TTestMedia::AviMpeg4Mp3, TDrive::Run, "out.avi", "mpeg4", kNoPtsValue,
       kNoPtsValue, true, true, false, none, {"out.avi"}},
      {"a read error at 40 %, AVI", TTestMedia::AviMpeg4Mp3, TDrive::ReadFails, "out.avi",
       "mpeg4", kNoPtsValue, kNoPtsValue, true, false, true, readError, {}},
      {"a read error at 40 %, MP4", TTestMedia::Mp4H264Aac, TDrive::ReadFails, "out.avi",
       "mpeg4", kNoPtsValue, kNoPtsValue, true, false, true, readError, {}},
      {"a read error at 40 %, MKV", TTestMedia::MkvSrt, TDrive::ReadFails, "out.avi", "mpeg4",
       kNoPtsValue, kNoPtsValue, true, false, true, readError, {}},
      {"stopped before anything was written", TTestMedia::AviMpeg4Mp3, TDrive::StopAtOnce,
       "out.avi", "mpeg4", kNoPtsValue, kNoPtsValue, true, false, false, none, {}},
      {"stopped before anything was written, H.264 in MP4", TTestMedia::AviMpeg4Mp3,
       TDrive::StopAtOnce, "out.mp4", "libx264", kNoPtsValue, kNoPtsValue, true, false, false,
       none, {}},
      // A file of sound alone is not what was asked for: it goes too.
      {"stopped before the picture was written", TTestMedia::AviMpeg4Mp3, TDrive::StopInLookAhead,
       "out.mp4", "libx264", kNoPtsValue, kNoPtsValue, true, false, false, none, {}},
      {"a cut from past the end", TTestMedia::AviMpeg4Mp3, TDrive::Run, "out.avi", "mpeg4",
       kMinute, kNoPtsValue, false, false, false,
       [](const String& source, const String&) {
         return pl::Format("%s: the start time 60.000 s is past the end of the input (%.3f s)",
                           {source, DurationOf(source)});
       },
       {}},
      // Nothing reaches the output: the run ends well and leaves no empty file.
      {"a cut from past the end, on the output", TTestMedia::AviMpeg4Mp3, TDrive::Run, "out.avi",
       "mpeg4", kNoPtsValue, kMinute, true, true, false, none, {}},
  };
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const TRow& row = rows[r];
    SCOPED_TRACE(row.Name);
    const String source = sourceOf(row.Source);
    NewQueue();
    const String folder = dir.Path(pl::Format("row%d", {static_cast<int>(r)}));
    std::filesystem::create_directory(folder);
    const String output = folder + "/" + row.Output;
    const std::size_t checksum = Checksum(source);

    TInputOptions in;
    InitInputOptions(in);
    in.TimeStart = row.InputStart;
    const int task = queue->AddTask(source, &in);
    EXPECT_EQ(task >= 0, row.Added) << queue->LastErrMsg();
    if (task < 0) {
      EXPECT_EQ(queue->LastErrMsg(), row.Message(source, output));
    } else {
      TOutputOptions out = AviOutput();
      out.VideoCodec = row.VideoCodec;
      out.TimeStart = row.OutputStart;
      std::atomic<int> pictures{0};
      pl::TEvent atPicture, stopped;
      const bool stops = row.Drive == TDrive::StopAtOnce || row.Drive == TDrive::StopInLookAhead;
      if (stops) {
        // The hook sees each picture before it is encoded: the run is stopped while it waits at
        // the first (or the eighth) one.
        const int holdAt = row.Drive == TDrive::StopAtOnce ? 1 : 8;
        out.DisableAudio = row.Drive == TDrive::StopAtOnce;
        out.CustomHook = true;
        queue->SetOnCustomHook([&, holdAt](pl::TObject*, PHookInfo) {
          if (++pictures != holdAt) return;
          atPicture.SetEvent();
          stopped.WaitFor(testmedia::kWaitLimitMs);
        });
      }
      ASSERT_TRUE(queue->SetOutputFile(task, output, &out)) << queue->LastErrMsg();
      std::optional<testmedia::TFailingRead> failing;
      if (row.Drive == TDrive::ReadFails)
        failing.emplace(queue->GetInputFormatContext(task, 0), SizeOf(source) * 4 / 10);

      queue->Start(1);
      if (stops) {
        ASSERT_TRUE(testmedia::Awaited(atPicture, "the picture to stop at"));
        queue->Stop(false);
        stopped.SetEvent();
      }
      ASSERT_TRUE(WaitRunEnd());
      if (failing) {
        EXPECT_TRUE(failing->Failed()) << "the source was read to its end first";
      }

      const TTerminateInfo end = events.EndOf(task);
      EXPECT_EQ(end.Finished, row.Finished);
      EXPECT_EQ(end.Exception, row.Exception);
      EXPECT_EQ(end.ExceptionMsg, row.Message(source, output));
    }
    EXPECT_EQ(FilesIn(folder), row.Left);
    EXPECT_EQ(Checksum(source), checksum);
  }
}

}  // namespace
}  // namespace media::testing
