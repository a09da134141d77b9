// Sources that go wrong, run through the task component: each ends with its own outcome (finished
// only with a whole output), leaves in the output folder only what it should (never a fragment
// under a finished name, nor behind a link), and its source is left exactly as it was (but for
// the one a row cuts short on purpose).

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

#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegQueue/tests/QueueTestSupport.h"
#include "media/tests/DamagedMedia.h"
#include "media/tests/FailingRead.h"
#include "platform/core/Files.h"

namespace media::testing {
namespace {

using BadSource = QueueTestBase;

// The file's bytes, hashed: the same before and after a run that left the file alone.
std::size_t Checksum(const String& AFileName) {
  std::ifstream in(AFileName, std::ios::binary);
  return std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The names in the folder; none when the folder is gone.
std::set<String> FilesIn(const String& AFolder) {
  std::set<String> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(AFolder, error))
    names.insert(entry.path().filename().string());
  return names;
}

// How a row's task runs.
enum class TDrive {
  Run,         // started and left to end
  ReadFails,   // the source's reads fail (EIO) once 40 % of its size more has been read
  StopAtOnce,  // stopped at its first picture, before it has written anything (no sound)
  StopInLookAhead,  // stopped at its eighth picture (sound written, H.264 still in its look-ahead)
  RemoveFolder,     // the output's folder is removed at the eighth picture; the run goes on
  TruncateSource,   // the source is cut to 0 bytes at the 38th picture (1.5 s); the run goes on
  ReplaceOutput,    // another file is moved onto the output's name at the eighth picture
  RelinkOutput,     // the output's link is turned to another file at the eighth picture, and
                    // the source's reads fail as with ReadFails
};

// The file that ReplaceOutput and RelinkOutput put at the output's name, beside it.
constexpr const char* kOther = "other.avi";
constexpr const char* kOtherText = "another file of the user";

std::string ContentOf(const String& AFileName) {
  std::ifstream in(AFileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The output of a sound-only row: no pictures, this sound codec (empty: the format's own).
TOutputOptions SoundOnly(const char* AAudio) {
  TOutputOptions o;
  InitOutputOptions(o);
  o.DisableVideo = true;
  o.AudioCodec = AAudio;
  return o;
}

// The output of a row: an AVI-like task with these codecs (libx264 with its default preset) and,
// when given, this frame size.
TOutputOptions Encoded(const char* AVideo, const char* AAudio = "mp2", const char* ASize = "") {
  TOutputOptions o;
  InitOutputOptions(o);
  o.VideoCodec = AVideo;
  o.AudioCodec = AAudio;
  if (String(AVideo) == "libx264") o.VideoPreset = "libx264-default";
  o.FrameSize = ASize;
  return o;
}

// The source's duration as its input says, in microseconds (-1 when it does not open).
std::int64_t DurationUsOf(const String& AFileName) {
  TAVProbe probe(nullptr);
  return probe.LoadFile(AFileName) ? probe.FileStreamInfo().Duration : -1;
}

// The output holds a picture and a sound stream with about what the source gives up: all its
// pictures but the broken last one or two, and its sound to within a tenth of a second.
void ExpectWhatTheSourceGave(const String& ASource, const String& AOutput) {
  const auto source = ReadStreams(ASource);
  const auto output = ReadStreams(AOutput);
  const TStreamSummary* sourceVideo = StreamOf(source, AVMEDIA_TYPE_VIDEO);
  const TStreamSummary* sourceAudio = StreamOf(source, AVMEDIA_TYPE_AUDIO);
  const TStreamSummary* video = StreamOf(output, AVMEDIA_TYPE_VIDEO);
  const TStreamSummary* audio = StreamOf(output, AVMEDIA_TYPE_AUDIO);
  ASSERT_TRUE(sourceVideo && sourceAudio);
  ASSERT_TRUE(video) << AOutput << " has no picture stream";
  ASSERT_TRUE(audio) << AOutput << " has no sound stream";
  EXPECT_GE(video->Packets, sourceVideo->Packets - 2)
      << "pictures of the source: " << sourceVideo->Packets;
  EXPECT_GE(audio->Span(), sourceAudio->Span() - 100000);
}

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
  const auto avi = [&] { return sourceOf(TTestMedia::AviMpeg4Mp3); };
  const auto mp4 = [&] { return sourceOf(TTestMedia::Mp4H264Aac); };
  const auto mkv = [&] { return sourceOf(TTestMedia::MkvSrt); };
  // A partial download: an 8-s MP4 with its index first, cut inside the picture at 30 % of its
  // bytes.
  String cut;
  const auto cutMp4 = [&] {
    if (cut.empty()) {
      testmedia::TTestMediaParams params;
      params.Seconds = 8;
      params.Width = 320;
      params.Height = 240;
      params.IndexFirst = true;
      cut = testmedia::WriteTestMedia(dir.Path(), TTestMedia::Mp4H264Aac, params, "partial.mp4");
      testmedia::CutInsideAPicture(cut, 0.3);
    }
    return cut;
  };
  // Its length only a guess from the bit rate.
  const auto mp3WithoutLength = [&] {
    testmedia::TTestMediaParams params;
    params.Seconds = 6;
    params.LengthHeader = false;
    return testmedia::WriteTestMedia(dir.Path(), TTestMedia::Mp3, params, "nolength.mp3");
  };
  // A source none of whose pictures decodes.
  const auto brokenPictures = [&] {
    testmedia::TTestMediaParams params;
    params.Seconds = 2;
    const String file =
        testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3, params, "broken.avi");
    testmedia::BreakEveryPicture(file);
    return file;
  };
  // 75 pictures and a sound stream that holds no packet: MPEG-4 and MP3, or H.264 and AAC, in
  // MKV.
  std::map<TTestMedia, String> withEmptySoundSources;
  const auto withEmptySound = [&](TTestMedia AKind) {
    return [&, AKind] {
      String& file = withEmptySoundSources[AKind];
      if (file.empty()) {
        testmedia::TTestMediaParams params;
        params.Seconds = 3;
        params.EmptySound = true;
        file = testmedia::WriteTestMedia(dir.Path(), AKind, params);
      }
      return file;
    };
  };
  const auto emptySound = withEmptySound(TTestMedia::MkvMpeg4Mp3);
  // Every picture of the source is in the output.
  const auto keptEveryPicture = [](const String& source, const String& output) {
    const auto streams = ReadStreams(output);
    const auto given = ReadStreams(source);
    const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(video) << output << " has no picture stream";
    EXPECT_EQ(video->Packets, StreamOf(given, AVMEDIA_TYPE_VIDEO)->Packets);
  };
  // Made anew for the row that cuts it short.
  const auto shrinking = [&] {
    testmedia::TTestMediaParams params;
    params.Seconds = 6;
    params.Width = 320;
    params.Height = 240;
    return testmedia::WriteTestMedia(dir.Path(), TTestMedia::Mp4H264Aac, params, "shrinking.mp4");
  };

  const String deleted = "; the unfinished output \"%s\" was deleted";
  // The output's name is a link (made before the run, to the target below in the row's folder),
  // or another name of the target (a hard link).
  enum class TLink { None, ToOldFile, ToNothing, HardLinkOfOldFile };
  constexpr const char* kTarget = "target.avi";
  struct TRow {
    const char* Name;
    std::function<String()> Source;
    TDrive Drive;
    const char* Output;        // in the row's own folder
    TOutputOptions Options;
    std::int64_t InputStart;   // the cut's start on the input (microseconds)
    std::int64_t OutputStart;  // the cut's start on the output
    // The outcome: AddTask's refusal (not Added) or the task's end record.
    bool Added;
    bool Finished;
    bool Exception;
    std::function<String(const String& source, const String& output)> Message;
    std::set<String> Left;  // what the row's folder holds afterwards
    TLink Link = TLink::None;
    // Further checks of what was left.
    std::function<void(const String& source, const String& output)> Check = nullptr;
  };
  constexpr std::int64_t kMinute = 60 * 1000000LL;
  const auto none = [](const String&, const String&) { return String(); };
  const auto readError = [&](const String& source, const String& output) {
    return FormatAVError(source, AVERROR(EIO)) + pl::Format(deleted, {output});
  };
  const auto pastTheEnd = [](std::int64_t AStart) {
    return [AStart](const String& source, const String&) {
      const std::int64_t duration = DurationUsOf(source);
      return pl::Format("%s: the start time %.3f s is past the end of the input (%.3f s)",
                        {source, static_cast<double>(AStart < 0 ? duration : AStart) / 1e6,
                         static_cast<double>(duration) / 1e6});
    };
  };
  // Where a source's length is a guess, the run writes a little of what the seek landed on
  // before it finds that nothing reached the cut; the note of the deletion follows.
  const auto pastTheEndAndDeleted = [&](std::int64_t AStart) {
    return [&, AStart](const String& source, const String& output) {
      return pastTheEnd(AStart)(source, output) + pl::Format(deleted, {output});
    };
  };
  constexpr std::int64_t kAtTheEnd = -1;  // a start exactly at the source's duration
  const auto keptWhatTheSourceGave = [](const String& source, const String& output) {
    ExpectWhatTheSourceGave(source, output);
  };
  const TRow rows[] = {
      {"a good source", avi, TDrive::Run, "out.avi", Encoded("mpeg4"), kNoPtsValue, kNoPtsValue,
       true, true, false, none, {"out.avi"}},
      {"a read error at 40 %, AVI", avi, TDrive::ReadFails, "out.avi", Encoded("mpeg4"),
       kNoPtsValue, kNoPtsValue, true, false, true, readError, {}},
      {"a read error at 40 %, MP4", mp4, TDrive::ReadFails, "out.avi", Encoded("mpeg4"),
       kNoPtsValue, kNoPtsValue, true, false, true, readError, {}},
      {"a read error at 40 %, MKV", mkv, TDrive::ReadFails, "out.avi", Encoded("mpeg4"),
       kNoPtsValue, kNoPtsValue, true, false, true, readError, {}},
      {"stopped before anything was written", avi, TDrive::StopAtOnce, "out.avi",
       Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, false, none, {}},
      {"stopped before anything was written, H.264 in MP4", avi, TDrive::StopAtOnce, "out.mp4",
       Encoded("libx264"), kNoPtsValue, kNoPtsValue, true, false, false, none, {}},
      // A file of sound alone is not what was asked for: it goes too.
      {"stopped before the picture was written", avi, TDrive::StopInLookAhead, "out.mp4",
       Encoded("libx264"), kNoPtsValue, kNoPtsValue, true, false, false, none, {}},
      {"a cut from past the end", avi, TDrive::Run, "out.avi", Encoded("mpeg4"), kMinute,
       kNoPtsValue, false, false, false, pastTheEnd(kMinute), {}},
      {"a cut from the very end", avi, TDrive::Run, "out.avi", Encoded("mpeg4"), kAtTheEnd,
       kNoPtsValue, false, false, false, pastTheEnd(kAtTheEnd), {}},
      // Nothing reaches the output: the run fails as the cut on the input is refused, and
      // leaves no file.
      {"a cut from past the end, on the output", avi, TDrive::Run, "out.avi", Encoded("mpeg4"),
       kNoPtsValue, kMinute, true, false, true, pastTheEnd(kMinute), {}},
      {"a cut from the very end, on the output", avi, TDrive::Run, "out.avi", Encoded("mpeg4"),
       kNoPtsValue, kAtTheEnd, true, false, true, pastTheEnd(kAtTheEnd), {}},
      // Only the run finds out: the input's length is a guess.
      {"a cut from past the end of an MP3 of guessed length", mp3WithoutLength, TDrive::Run,
       "out.avi", Encoded("mpeg4"), 5 * kMinute, kNoPtsValue, true, false, true,
       pastTheEndAndDeleted(5 * kMinute), {}},
      // Sound alone is not what was asked for.
      {"no picture decodes", brokenPictures, TDrive::Run, "out.avi", Encoded("mpeg4"),
       kNoPtsValue, kNoPtsValue, true, false, true,
       [&](const String&, const String& output) {
         return output + ": nothing was written to output stream #0.0 (Video)" +
                pl::Format(deleted, {output});
       },
       {}},
      {"a cut from past the end of an ADTS AAC", [&] { return sourceOf(TTestMedia::Adts); },
       TDrive::Run, "out.avi", Encoded("mpeg4"), 5 * kMinute, kNoPtsValue, true, false, true,
       pastTheEndAndDeleted(5 * kMinute), {}},
      // A broken last picture: the pictures before it and the encoder's delayed ones are kept.
      {"a partial download, as row 400", cutMp4, TDrive::Run, "out.mp4",
       Encoded("libx264", "libfaac", "320x240"), kNoPtsValue, kNoPtsValue, true, true, false,
       none, {"out.mp4"}, TLink::None, keptWhatTheSourceGave},
      {"a partial download, as row 1103", cutMp4, TDrive::Run, "out.mp4",
       Encoded("libx264", "libfaac"), kNoPtsValue, kNoPtsValue, true, true, false, none,
       {"out.mp4"}, TLink::None, keptWhatTheSourceGave},
      {"a partial download, as row 302", cutMp4, TDrive::Run, "out.mp4",
       Encoded("libx264", "libmp3lame"), kNoPtsValue, kNoPtsValue, true, true, false, none,
       {"out.mp4"}, TLink::None, keptWhatTheSourceGave},
      // What was read before the source went keeps its pictures.
      {"a source cut to nothing midway", shrinking, TDrive::TruncateSource, "out.mp4",
       Encoded("libx264", "libmp3lame"), kNoPtsValue, kNoPtsValue, true, true, false, none,
       {"out.mp4"}, TLink::None,
       [](const String&, const String& output) {
         const auto streams = ReadStreams(output);
         const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
         ASSERT_TRUE(video) << output << " has no picture stream";
         EXPECT_GE(video->Packets, 38) << "the pictures before the cut";
         EXPECT_TRUE(StreamOf(streams, AVMEDIA_TYPE_AUDIO)) << output << " has no sound stream";
       }},
      // An empty stream of the source is no failure: the output has the pictures.
      {"a sound stream without packets, as row 302", emptySound, TDrive::Run, "out.mp4",
       Encoded("libx264", "libmp3lame"), kNoPtsValue, kNoPtsValue, true, true, false, none,
       {"out.mp4"}, TLink::None, keptEveryPicture},
      // Nor where the libraries learnt nothing of it (an MPEG-TS states no channels or rate).
      {"an MPEG-TS whose sound stream holds no packet, as row 302",
       withEmptySound(TTestMedia::TsH264Aac), TDrive::Run, "out.mp4",
       Encoded("libx264", "libmp3lame"), kNoPtsValue, kNoPtsValue, true, true, false, none,
       {"out.mp4"}, TLink::None, keptEveryPicture},
      // A file with nothing in it is no output, though: a sound-only row fails and leaves none.
      {"a sound stream without packets, as row 200", emptySound, TDrive::Run, "out.mp3",
       SoundOnly("libmp3lame"), kNoPtsValue, kNoPtsValue, true, false, true,
       [](const String&, const String& output) {
         return output + ": nothing was written: the input has no sound to convert";
       },
       {}},
      {"an MPEG-TS whose sound stream holds no packet, as row 200",
       withEmptySound(TTestMedia::TsH264Aac), TDrive::Run, "out.mp3", SoundOnly("libmp3lame"),
       kNoPtsValue, kNoPtsValue, true, false, true,
       [](const String&, const String& output) {
         return output + ": nothing was written: the input has no sound to convert";
       },
       {}},
      {"a sound stream without packets, H.264 and AAC, as row 204",
       withEmptySound(TTestMedia::MkvH264Aac), TDrive::Run, "out.m4a", SoundOnly(""), kNoPtsValue,
       kNoPtsValue, true, false, true,
       [](const String&, const String& output) {
         return output + ": nothing was written: the input has no sound to convert";
       },
       {}},
      // Nor for a stopped run: what was written is kept.
      {"stopped, its sound stream without packets", emptySound, TDrive::StopInLookAhead,
       "out.avi", Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, false, none,
       {"out.avi"}, TLink::None,
       [](const String&, const String& output) {
         const auto streams = ReadStreams(output);
         const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
         EXPECT_TRUE(video && video->Packets > 0) << output << " has no picture";
       }},
      {"the output's folder removed midway", avi, TDrive::RemoveFolder, "out.avi",
       Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, true,
       [](const String&, const String& output) {
         return FormatAVError(output, AVERROR(ENOENT));
       },
       {}},
      // Behind a link the target written goes: a file the run emptied is emptied again (the
      // user's file is gone already), one it created is deleted; the link stays as it was. The
      // message names the target.
      {"a read error through a link to an old file", avi, TDrive::ReadFails, "out.avi",
       Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, true,
       [](const String& source, const String& output) {
         return FormatAVError(source, AVERROR(EIO)) +
                pl::Format("; the unfinished output \"%s\" was emptied",
                           {pl::ExtractFilePath(output) + kTarget});
       },
       {"out.avi", kTarget}, TLink::ToOldFile,
       [](const String&, const String& output) {
         EXPECT_EQ(SizeOf(output), 0) << "the partial file behind the link";
       }},
      // A file put at the name during the run is not what the run wrote: the run fails and
      // leaves that file alone.
      {"the output replaced by another file midway", avi, TDrive::ReplaceOutput, "out.avi",
       Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, true,
       [](const String&, const String& output) {
         return output + ": the output was replaced by another file";
       },
       {"out.avi"}, TLink::None,
       [](const String&, const String& output) { EXPECT_EQ(ContentOf(output), kOtherText); }},
      // The user's file that the run emptied and wrote is emptied again where it is, though the
      // name leads elsewhere by then; the file the link leads to now is left alone.
      {"a read error through a link to an old file, the link turned elsewhere midway", avi,
       TDrive::RelinkOutput, "out.avi", Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false,
       true,
       [](const String& source, const String& output) {
         const String target = std::filesystem::canonical(pl::ExtractFilePath(output) + kTarget).string();
         return FormatAVError(source, AVERROR(EIO)) +
                pl::Format("; the unfinished output \"%s\" was emptied", {target});
       },
       {"out.avi", kTarget, kOther}, TLink::ToOldFile,
       [](const String&, const String& output) {
         EXPECT_EQ(SizeOf(pl::ExtractFilePath(output) + kTarget), 0) << "the partial file the link led to";
         EXPECT_EQ(ContentOf(output), kOtherText);
         EXPECT_TRUE(std::filesystem::is_symlink(output));
       }},
      // A file of more than one name keeps none of the unfinished output under any of them.
      {"a read error through a hard link of an old file", avi, TDrive::ReadFails, "out.avi",
       Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, true,
       [](const String& source, const String& output) {
         return FormatAVError(source, AVERROR(EIO)) +
                pl::Format("; the unfinished output \"%s\" was emptied", {output});
       },
       {"out.avi", kTarget}, TLink::HardLinkOfOldFile,
       [](const String&, const String& output) {
         const String target = pl::ExtractFilePath(output) + kTarget;
         EXPECT_EQ(SizeOf(target), 0) << "the partial file under the user's name";
         EXPECT_TRUE(std::filesystem::equivalent(output, target));
       }},
      {"a read error through a link to nothing", avi, TDrive::ReadFails, "out.avi",
       Encoded("mpeg4"), kNoPtsValue, kNoPtsValue, true, false, true,
       [&](const String& source, const String& output) {
         return readError(source, pl::ExtractFilePath(output) + kTarget);
       },
       {"out.avi"}, TLink::ToNothing,
       [](const String&, const String& output) {
         EXPECT_TRUE(std::filesystem::is_symlink(output));
       }},
  };
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const TRow& row = rows[r];
    SCOPED_TRACE(row.Name);
    const String source = row.Source();
    NewQueue();
    const String folder = dir.Path(pl::Format("row%d", {static_cast<int>(r)}));
    std::filesystem::create_directory(folder);
    const String output = folder + "/" + row.Output;
    if (row.Link != TLink::None) {
      const String target = folder + "/" + kTarget;
      if (row.Link != TLink::ToNothing) std::ofstream(target) << "the user's old file";
      if (row.Link == TLink::HardLinkOfOldFile) std::filesystem::create_hard_link(target, output);
      else std::filesystem::create_symlink(target, output);
    }
    const std::size_t checksum = Checksum(source);
    const auto startOf = [&](std::int64_t AStart) {
      return AStart == kAtTheEnd ? DurationUsOf(source) : AStart;
    };

    TInputOptions in;
    InitInputOptions(in);
    in.TimeStart = startOf(row.InputStart);
    // The handlers below reach these until the guard has ended the run.
    std::atomic<int> pictures{0};
    pl::TEvent atPicture, stopped;
    TRunEndGuard runEnd(queue, [&] { stopped.SetEvent(); });
    const int task = queue->AddTask(source, &in);
    EXPECT_EQ(task >= 0, row.Added) << queue->LastErrMsg();
    if (task < 0) {
      EXPECT_EQ(queue->LastErrMsg(), row.Message(source, output));
    } else {
      TOutputOptions out = row.Options;
      out.TimeStart = startOf(row.OutputStart);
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
      } else if (row.Drive == TDrive::RemoveFolder || row.Drive == TDrive::TruncateSource ||
                 row.Drive == TDrive::ReplaceOutput || row.Drive == TDrive::RelinkOutput) {
        const TDrive drive = row.Drive;
        out.CustomHook = true;
        queue->SetOnCustomHook([&, drive](pl::TObject*, PHookInfo) {
          if (++pictures != (drive == TDrive::TruncateSource ? 38 : 8)) return;
          std::error_code error;
          const String other = folder + "/" + kOther;
          switch (drive) {
            case TDrive::RemoveFolder:
              std::filesystem::remove_all(folder, error);
              break;
            case TDrive::TruncateSource:
              std::filesystem::resize_file(source, 0, error);
              break;
            case TDrive::ReplaceOutput:
              std::ofstream(other) << kOtherText;
              std::filesystem::rename(other, output, error);
              break;
            default:  // RelinkOutput
              std::ofstream(other) << kOtherText;
              std::filesystem::remove(output, error);
              if (!error) std::filesystem::create_symlink(kOther, output, error);
              break;
          }
          EXPECT_FALSE(error) << error.message();
        });
      }
      ASSERT_TRUE(queue->SetOutputFile(task, output, &out)) << queue->LastErrMsg();
      std::optional<testmedia::TFailingRead> failing;
      if (row.Drive == TDrive::ReadFails || row.Drive == TDrive::RelinkOutput)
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
    if (row.Check) row.Check(source, output);
    if (row.Drive != TDrive::TruncateSource) EXPECT_EQ(Checksum(source), checksum);
  }
}

}  // namespace
}  // namespace media::testing
