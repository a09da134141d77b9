// Records applied to a task engine with real inputs: the outputs and streams they make.

#include <gtest/gtest.h>

#include <map>

#include "media/FFmpegQueue/tests/TaskTestSupport.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Files.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

namespace testkit = pl::testkit;
using testmedia::TTestMedia;

class TaskOutput : public TaskTestBase {
 protected:
  // Opens a test file of `kind` (written on first use) as the task's next input.
  void AddInput(TTestMedia kind) {
    String& file = inputs[kind];
    if (file.empty()) file = testmedia::WriteTestMedia(dir.Path(), kind);
    TInputOptions in;
    task->ApplyInputOptions(file, &in);
    ASSERT_TRUE(task->OptInputFile(file)) << task->LastErrMsg();
  }
  String OutName(const char* name) const { return dir.Path(name); }

  // The output streams of output 0 of one media type.
  std::vector<const TAVStreamCodec*> Streams(AVMediaType type) const {
    std::vector<const TAVStreamCodec*> streams;
    for (const TAVStreamCodec& s : task->Foutput_stream_codecs.at(0))
      if (s.st->codecpar->codec_type == type || (s.ctx && s.ctx->codec_type == type)) streams.push_back(&s);
    return streams;
  }

  testkit::TempDir dir{"task_output_"};
  std::map<TTestMedia, String> inputs;
};

// The slot's probe adopts the opened input; the task outlives neither (ASan checks the order).
TEST_F(TaskOutput, ProbeAdoptsTheOpenedInput) {
  AddInput(TTestMedia::MkvSrt);
  TAVProbe* probe = task->GetAVProbe(0);
  probe->SetFileHandle(task->InputFormatContext(0));
  EXPECT_EQ(probe->VideoStreamCount(), 1);
  EXPECT_EQ(probe->SubtitleStreamCount(), 1);
  task.reset();
}

TEST_F(TaskOutput, ExtraVideoStreamTakesTheQueuedCodec) {
  AddInput(TTestMedia::AviMpeg4Mp3);
  TOutputOptions o;
  o.VideoCodec = "libx264";
  o.ExtOptions = "vcodec=mpeg4\nnewvideo=";
  String err;
  ASSERT_TRUE(task->SetOutputFile(OutName("x264.mkv"), &o, err)) << err;
  const auto video = Streams(AVMEDIA_TYPE_VIDEO);
  ASSERT_EQ(video.size(), 2u);
  EXPECT_EQ(video[0]->ctx->codec_id, AV_CODEC_ID_H264);
  EXPECT_EQ(video[1]->ctx->codec_id, AV_CODEC_ID_MPEG4);
  EXPECT_EQ(o.FileName, OutName("x264.mkv"));
  ASSERT_NE(task->FOutputOptions[0], nullptr);
  EXPECT_EQ(task->FOutputOptions[0]->VideoCodec, "libx264");

  // Without the record's codec the extra line serves both streams.
  task->Reset();
  AddInput(TTestMedia::AviMpeg4Mp3);
  TOutputOptions plain;
  plain.ExtOptions = o.ExtOptions;
  ASSERT_TRUE(task->SetOutputFile(OutName("plain.mkv"), &plain, err)) << err;
  const auto both = Streams(AVMEDIA_TYPE_VIDEO);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]->ctx->codec_id, AV_CODEC_ID_MPEG4);
  EXPECT_EQ(both[1]->ctx->codec_id, AV_CODEC_ID_MPEG4);
}

TEST_F(TaskOutput, RecordFieldsOverrideTheDvdTarget) {
  AddInput(TTestMedia::AviMpeg4Mp3);
  TOutputOptions o;
  o.TargetType = ttDVD;
  o.NormType = ntPAL;
  o.VideoBitrate = 3000000;
  o.FrameSize = "352x288";
  String err;
  ASSERT_TRUE(task->SetOutputFile(OutName("dvd.mpg"), &o, err)) << err;
  const auto video = Streams(AVMEDIA_TYPE_VIDEO);
  ASSERT_EQ(video.size(), 1u);
  EXPECT_EQ(video[0]->ctx->codec_id, AV_CODEC_ID_MPEG2VIDEO);
  EXPECT_EQ(video[0]->ctx->bit_rate, 3000000);
  EXPECT_EQ(video[0]->ctx->width, 352);
  EXPECT_EQ(video[0]->ctx->height, 288);
  EXPECT_FALSE(pl::FileExists(OutName("dvd.mpg")));  // created when the run starts
}

TEST_F(TaskOutput, SubtitleLanguageTagsOnlyAnActualSubtitleStream) {
  AddInput(TTestMedia::MkvSrt);
  TOutputOptions o;
  o.SubtitleCodec = "copy";
  o.SubtitleLanguage = "Full";
  String err;
  ASSERT_TRUE(task->SetOutputFile(OutName("subs.mkv"), &o, err)) << err;
  const auto subtitles = Streams(AVMEDIA_TYPE_SUBTITLE);
  ASSERT_EQ(subtitles.size(), 1u);
  const AVDictionaryEntry* language = ff::av_dict_get(subtitles[0]->st->metadata, "language", nullptr, 0);
  ASSERT_NE(language, nullptr);
  EXPECT_STREQ(language->value, "Full");

  task->Reset();
  AddInput(TTestMedia::MkvSrt);
  TOutputOptions none;
  none.SubtitleLanguage = "Full";
  ASSERT_TRUE(task->SetOutputFile(OutName("nosubs.mkv"), &none, err)) << err;
  EXPECT_TRUE(Streams(AVMEDIA_TYPE_SUBTITLE).empty());
}

TEST_F(TaskOutput, CustomHookJoinAndRecordlessOutput) {
  AddInput(TTestMedia::AviMpeg4Mp3);
  AddInput(TTestMedia::Mp4H264Aac);
  TOutputOptions o = {};
  o.CustomHook = true;
  o.Join = true;
  int hooks = 0;
  String err;
  ASSERT_TRUE(task->SetOutputFile(OutName("joined.avi"), &o, err, [&] { ++hooks; })) << err;
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(task->nb_output_files(), 2);  // one entry per joined input

  task->Reset();
  AddInput(TTestMedia::Mp3);
  ASSERT_TRUE(task->SetOutputFile(OutName("copy.mp3"), nullptr, err, [&] { ++hooks; })) << err;
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(task->nb_output_files(), 1);
}

TEST_F(TaskOutput, FailuresReportTheirTextAndKeepAnAddedOutput) {
  AddInput(TTestMedia::AviMpeg4Mp3);
  String err;
  TOutputOptions badRate;
  badRate.FrameRate = "fast";
  badRate.CustomHook = true;
  int hooks = 0;
  EXPECT_FALSE(task->SetOutputFile(OutName("a.avi"), &badRate, err, [&] { ++hooks; }));
  EXPECT_EQ(err, "Incorrect frame rate");
  EXPECT_EQ(hooks, 0);
  EXPECT_TRUE(task->FOutputOptions[0]->FileName.empty());  // the slot's copy is reset

  // The extra stream's size is refused after the output was added: false, but the output stays.
  TOutputOptions badStream;
  badStream.FrameSize = "320x240";
  badStream.ExtOptions = "s=huge\nnewvideo=";
  EXPECT_FALSE(task->SetOutputFile(OutName("c.avi"), &badStream, err));
  EXPECT_EQ(err, "Incorrect frame size");
  EXPECT_EQ(task->nb_output_files(), 1);
  EXPECT_EQ(task->FOutputOptions[0]->FrameSize, "320x240");

  TOutputOptions badFormat;
  badFormat.FileFormat = "no_such_format";
  EXPECT_FALSE(task->SetOutputFile(OutName("b.avi"), &badFormat, err));
  EXPECT_EQ(err, "Requested output format 'no_such_format' is not a suitable output format");
  EXPECT_EQ(task->nb_output_files(), 1);
  EXPECT_TRUE(task->FOutputOptions[1]->FileFormat.empty());  // the slot's copy is reset
}

}  // namespace
}  // namespace media::testing
