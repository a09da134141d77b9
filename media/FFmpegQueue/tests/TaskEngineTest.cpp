// The task engine: its record slots and probes, and record calls performed on the engine.

#include <gtest/gtest.h>

#include "media/FFmpegQueue/OptionText.h"
#include "media/FFmpegQueue/tests/TaskTestSupport.h"
#include "platform/sys/Clock.h"
#include "platform/testkit/TestEnvironment.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

namespace testkit = pl::testkit;

class TaskEngine : public TaskTestBase {
 protected:
  void ApplyOutput(const TOutputOptions& options) {
    pl::TStringList list;
    task->ApplyCalls(OutputFileCalls(options, list));
  }
};

TEST_F(TaskEngine, SlotsKeepCopiesAndProbes) {
  TAVProbe* probe = task->GetAVProbe(3);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(task->GetAVProbe(3), probe);
  EXPECT_NE(task->GetAVProbe(0), probe);
  EXPECT_EQ(testkit::MessageOf<pl::EListError>([&] { task->GetAVProbe(4); }), "List index out of bounds (4)");
  EXPECT_EQ(testkit::MessageOf<pl::EListError>([&] { task->SetOutputOptions(-1, {}); }),
            "List index out of bounds (-1)");

  TOutputOptions out;
  out.VideoCodec = "mpeg4";
  task->SetOutputOptions(1, out);
  out.VideoCodec = "changed";
  EXPECT_EQ(task->FOutputOptions[1]->VideoCodec, "mpeg4");
  task->ResetOutputOptions(1);
  EXPECT_TRUE(task->FOutputOptions[1]->VideoCodec.empty());
  task->ResetInputOptions(2);  // nothing stored: nothing made
  EXPECT_EQ(task->FInputOptions[2], nullptr);
  EXPECT_EQ(testkit::MessageOf<pl::EListError>([&] { task->InputFormatContext(0); }),
            "List index out of bounds (0)");
}

TEST_F(TaskEngine, InputRecordFillsNameSlotAndPendingOptions) {
  TInputOptions in = InputOptionsFromText("TimeStart=5000000\nf=mpeg\nvcodec=h264");
  in.ProgramID = 3;
  task->ApplyInputOptions("/tmp/源.mpg", &in);
  EXPECT_EQ(in.FileName, "/tmp/源.mpg");
  ASSERT_NE(task->FInputOptions[0], nullptr);
  EXPECT_EQ(task->FInputOptions[0]->FileName, "/tmp/源.mpg");
  EXPECT_EQ(task->Fstart_time, 5000000);
  EXPECT_EQ(task->Flast_asked_format, "mpeg");
  EXPECT_EQ(task->Fvideo_codec_name, "h264");
  EXPECT_EQ(task->Fopt_programid, 3);

  // A record's own format comes after its extra options; a given name is kept.
  TInputOptions named;
  named.FileName = "kept.avi";
  named.FileFormat = "avi";
  named.ExtOptions = "f=mpeg";
  task->ApplyInputOptions("other.avi", &named);
  EXPECT_EQ(named.FileName, "kept.avi");
  EXPECT_EQ(task->Flast_asked_format, "avi");

  task->ApplyInputOptions("x.avi", nullptr);
  EXPECT_TRUE(task->FInputOptions[0]->FileName.empty());
}

TEST_F(TaskEngine, RecordFieldsReachTheEngine) {
  TOutputOptions mute;
  mute.AudioVolume = 0;
  mute.DisableVideo = true;
  mute.SubtitleLanguage = "Full";
  ApplyOutput(mute);
  EXPECT_EQ(task->Faudio_volume, 0);
  EXPECT_TRUE(task->Fvideo_disable);
  EXPECT_EQ(task->Fsubtitle_language, "Full");

  task->Reset();
  ApplyOutput(TOutputOptions{});  // AudioVolume -1
  EXPECT_EQ(task->Faudio_volume, 256);
  EXPECT_EQ(task->Frecording_timestamp, 0);

  pl::testkit::ScopedEnvVar tz("TZ", "UTC0");
  pl::FakeClock clock(0, pl::EncodeDate(2024, 7, 1));
  pl::ScopedClock scoped(clock);
  TOutputOptions now;
  now.Info.TimeStamp = 0.0;
  ApplyOutput(now);
  EXPECT_EQ(task->Frecording_timestamp, 1719792000);
}

// Names with a blank before "=" reach nothing; stream lines of a record's text are skipped.
TEST_F(TaskEngine, BlankNamedLinesHaveNoEffect) {
  task->ParseExtOptions("vcodec =mpeg4\nacodec= aac", true);
  EXPECT_TRUE(task->Fvideo_codec_name.empty());
  EXPECT_EQ(task->Faudio_codec_name, " aac");

  TOutputOptions o;
  o.ExtOptions = "vcodec =mpeg4\nvf=hflip\nvfilters=vflip";
  ApplyOutput(o);
  EXPECT_TRUE(task->Fvideo_codec_name.empty());
  EXPECT_EQ(task->Fvfilters, "hflip");  // the first filter line is the default
}

TEST_F(TaskEngine, MuxRateReachesTheMuxersPrivateOptions) {
  TOutputOptions o;
  o.TargetType = ttDVD;
  o.NormType = ntPAL;
  o.MuxRate = 9000000;
  ApplyOutput(o);
  AVDictionary* dict = nullptr;
  task->AddMuxerPrivateOptions(ff::av_guess_format("dvd", nullptr, nullptr), &dict);
  const AVDictionaryEntry* entry = ff::av_dict_get(dict, "muxrate", nullptr, 0);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->value, "9000000");  // the record's rate overrides the target's
  ff::av_dict_free(&dict);
}

TEST_F(TaskEngine, RefusedValuesRaiseAndUnknownCallsAreCaught) {
  TOutputOptions rate;
  rate.FrameRate = "fast";
  EXPECT_EQ(testkit::MessageOf<FFmpegException>([&] { ApplyOutput(rate); }), "Incorrect frame rate");
  TOutputOptions tag;
  tag.VideoTag = "XV";
  EXPECT_EQ(testkit::MessageOf<pl::EAssertionFailed>([&] { ApplyOutput(tag); }),
            "video tag parameter must be 4 chars");
  EXPECT_EQ(testkit::MessageOf<pl::EAssertionFailed>([&] { task->ApplyCall({"Nothing", {}}); }),
            "Unknown engine call Nothing()");
  EXPECT_EQ(testkit::MessageOf<pl::EAssertionFailed>([&] { task->ApplyCall({"OptFormat", {}}); }),
            "Wrong argument count of engine call OptFormat()");
  EXPECT_EQ(testkit::MessageOf<pl::EConvertError>([&] { task->ApplyCall({"SetMuxPreload", {"x"}}); }),
            "'x' is not a valid floating point value");
}

}  // namespace
}  // namespace media::testing
