// The packet step of a run: the stream clock, several audio frames in one packet, stream copy of
// a video that starts without a key frame, the start-time gate, decoding failures, and the
// conversion of decoded audio to s16.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "media/FFmpeg/impl/TranscodeLoopSteps.h"
#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/FrameMedia.h"
#include "media/tests/RunMedia.h"
#include "media/tests/TestMedia.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;

constexpr std::int64_t kAudioFrameUs = 26123;  // 1152 samples at 44100 Hz, rounded up

class TranscodeRunPacketTest : public RunTestBase {
 protected:
  String Media(TTestMedia kind, double seconds) {
    testmedia::TTestMediaParams params;
    params.Seconds = seconds;
    return testmedia::WriteTestMedia(dir.Path(), kind, params);
  }
};

TEST_F(TranscodeRunPacketTest, ClockAdvancesGuardEveryDivisor) {
  struct TCase {
    AVRational Rate;
    int Repeat;
    std::int64_t Expected;
  };
  for (const TCase& c :
       {TCase{{25, 1}, 0, 40000}, TCase{{30000, 1001}, 0, 33366}, TCase{{25, 1}, 1, 60000},
        TCase{{0, 1}, 0, 0}, TCase{{25, 0}, 0, 0}, TCase{{-25, 1}, 0, 0}})
    EXPECT_EQ(transcode::VideoFrameDurationUs(c.Rate, c.Repeat), c.Expected)
        << c.Rate.num << "/" << c.Rate.den << " repeat " << c.Repeat;
  // 4608 bytes of stereo s16 at 44100 Hz
  EXPECT_EQ(transcode::AudioDurationUs(1152, 44100), 26122);
  EXPECT_EQ(transcode::AudioDurationUs(1024, 0), 0);
  EXPECT_EQ(transcode::AudioDurationUs(1024, -8000), 0);
}

TEST_F(TranscodeRunPacketTest, LargeAudioFramesGetABufferOfTheirSize) {
  struct TFrame {
    AVFrame* f = ff::av_frame_alloc();
    ~TFrame() { ff::av_frame_free(&f); }
  };
  auto make = [](TFrame& frame, AVSampleFormat format, int channels, int samples, bool layout) {
    frame.f->format = format;
    frame.f->sample_rate = 48000;
    frame.f->nb_samples = samples;
    if (layout)
      ff::av_channel_layout_default(&frame.f->ch_layout, channels);
    else
      frame.f->ch_layout.nb_channels = channels;  // order: unspecified
    ASSERT_GE(ff::av_frame_get_buffer(frame.f, 0), 0);
  };
  TAVInputStream ist;
  std::int16_t* samples = nullptr;
  unsigned int size = 0;

  // 65535 samples of 8 planar float channels: more than 192000 bytes.
  TFrame big;
  make(big, AV_SAMPLE_FMT_FLTP, 8, 65535, true);
  for (int ch = 0; ch < 8; ++ch) {
    auto* plane = reinterpret_cast<float*>(big.f->extended_data[ch]);
    for (int i = 0; i < 65535; ++i) plane[i] = ch == 7 ? -0.5f : 0.5f;
  }
  ASSERT_EQ(transcode::ConvertAudioToS16(ist, *big.f, samples, size), 65535 * 8 * 2);
  EXPECT_GE(size, 65535u * 8 * 2);
  EXPECT_EQ(samples[0], 16384);
  EXPECT_EQ(samples[7], -16384);
  EXPECT_EQ(samples[65534 * 8 + 7], -16384);
  EXPECT_EQ(ist.audio_channels, 8);
  EXPECT_EQ(ist.audio_rate, 48000);

  // A small packed s16 frame without channel order afterwards: the buffer stays, the layout is
  // the default one of two channels.
  const unsigned int grown = size;
  TFrame small;
  make(small, AV_SAMPLE_FMT_S16, 2, 1024, false);
  std::memset(small.f->data[0], 0, 1024 * 4);
  EXPECT_EQ(transcode::ConvertAudioToS16(ist, *small.f, samples, size), 1024 * 2 * 2);
  EXPECT_EQ(size, grown);
  EXPECT_EQ(ist.audio_channels, 2);
  EXPECT_EQ(ist.audio_layout.order, AV_CHANNEL_ORDER_NATIVE);
  EXPECT_EQ(ist.audio_layout.u.mask, std::uint64_t{AV_CH_LAYOUT_STEREO});
  EXPECT_EQ(ist.to_s16_from, AV_SAMPLE_FMT_S16);

  // No samples: nothing converted.
  TFrame empty;
  empty.f->format = AV_SAMPLE_FMT_S16;
  EXPECT_EQ(transcode::ConvertAudioToS16(ist, *empty.f, samples, size), 0);
  ff::av_freep(&samples);
}

// Several mp3 frames in one packet: each is one pass that moves the clock by its duration; the
// warning comes once per stream, or on every extra frame when verbose.
TEST_F(TranscodeRunPacketTest, SeveralAudioFramesInOnePacket) {
  const String source = Media(TTestMedia::Mp3, 1.0);
  for (const int verbose : {1, 2}) {
    SCOPED_TRACE(verbose);
    Renew();
    Input(source);
    Options({{"acodec", "pcm_s16le"}});
    Output("multi.wav");
    engine->Fverbose = verbose;
    TTranscodeRun run = Run();
    engine->SetUpTranscode(run);
    TAVInputStream& ist = *run.ist_table[0];

    AVFormatContext* ic = engine->Finput_files[0];
    AVPacket* pkt = ff::av_packet_alloc();
    // Three single packets first, so the decoder has its history; then twice three in one.
    for (int i = 0; i < 3; ++i) {
      ASSERT_GE(ff::av_read_frame(ic, pkt), 0);
      EXPECT_EQ(engine->DecodeInputPacket(run, ist, 0, pkt), 0);
      ff::av_packet_unref(pkt);
    }
    for (int round = 0; round < 2; ++round) {
      std::vector<std::uint8_t> data;
      std::int64_t dts = AV_NOPTS_VALUE;
      for (int i = 0; i < 3; ++i) {
        ASSERT_GE(ff::av_read_frame(ic, pkt), 0);
        if (i == 0) dts = pkt->dts;
        data.insert(data.end(), pkt->data, pkt->data + pkt->size);
        ff::av_packet_unref(pkt);
      }
      ASSERT_GE(ff::av_new_packet(pkt, static_cast<int>(data.size())), 0);
      std::memcpy(pkt->data, data.data(), data.size());
      pkt->dts = pkt->pts = dts;
      pkt->flags = AV_PKT_FLAG_KEY;
      EXPECT_EQ(engine->DecodeInputPacket(run, ist, 0, pkt), 0);
      ff::av_packet_unref(pkt);
      const std::int64_t start = ff::av_rescale_q(dts, ist.st->time_base, AV_TIME_BASE_Q);
      EXPECT_EQ(ist.pts, start + 2 * 26122);
      EXPECT_EQ(ist.next_pts, start + 3 * 26122);
    }
    ff::av_packet_free(&pkt);
    EXPECT_EQ(log.Count("Multiple frames in a packet from stream 0", llError),
              verbose == 1 ? 1 : 4);
    EndRun(run);
  }
}

TEST_F(TranscodeRunPacketTest, CopiedVideoStartsAtAKeyFrame) {
  testmedia::TFrameVideoParams params;
  params.Frames = 30;
  params.Gop = 10;
  params.KeyFrames = testmedia::TKeyFrames::FirstKeyDropped;
  const String source = testmedia::WriteFrameNumberVideo(dir.Path(), params);
  const int inPackets = ReadStreams(source).at(0).Packets;
  struct TCase {
    const char* KeepNonKey;
    int Expected;
    bool FirstKey;
  };
  for (const TCase& c : {TCase{"0", inPackets - 9, true}, TCase{"1", inPackets, false}}) {
    SCOPED_TRACE(c.KeepNonKey);
    Renew();
    Input(source);
    Options({{"vcodec", "copy"}, {"copyinkf", c.KeepNonKey}});
    const String output = Output(String("copy") + c.KeepNonKey + ".avi");
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    EXPECT_TRUE(engine->Finished());
    const auto out = ReadStreams(output);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Packets, c.Expected);
    EXPECT_EQ(out[0].FirstKey, c.FirstKey);
  }
}

TEST_F(TranscodeRunPacketTest, StartTimeDropsWhatComesBefore) {
  const String source = Media(TTestMedia::Mp3, 3.0);
  const std::int64_t sourceSpan = ReadStreams(source).at(0).Span();
  for (const char* codec : {"copy", "aac"}) {
    SCOPED_TRACE(codec);
    Renew();
    Input(source);
    Options({{"acodec", codec}, {"ss", "1"}});
    const String output = Output(String("start_") + codec + (codec[0] == 'c' ? ".mp3" : ".m4a"));
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    const auto out = ReadStreams(output);
    ASSERT_EQ(out.size(), 1u);
    // What is left starts at the output's beginning and lasts the rest of the source.
    EXPECT_LE(out[0].FirstPts, kAudioFrameUs);
    EXPECT_GE(out[0].Span(), sourceSpan - 1000000 - 2 * kAudioFrameUs);
    EXPECT_LE(out[0].Span(), sourceSpan - 1000000 + 2 * kAudioFrameUs);
  }
}

TEST_F(TranscodeRunPacketTest, DecodingFailuresAreLoggedOrEndTheRun) {
  const String source = testmedia::WriteCorruptAudio(dir.Path(), 20, 2);
  const String message = "Error while decoding stream #0.0 (Audio)";
  for (const bool exitOnError : {false, true}) {
    SCOPED_TRACE(exitOnError);
    Renew();
    Input(source);
    Options({{"acodec", "pcm_s16le"}});
    const String output = Output(exitOnError ? "exit.wav" : "go_on.wav");
    engine->Fexit_on_error = exitOnError;
    const bool ok = ConvertInline();
    if (exitOnError) {
      EXPECT_FALSE(ok);
      EXPECT_FALSE(engine->Finished());
      EXPECT_EQ(engine->FatalMessage(),
                message + "; the unfinished output \"" + output + "\" was deleted");
      EXPECT_FALSE(std::filesystem::exists(output));
    } else {
      ASSERT_TRUE(ok) << engine->FatalMessage();
      EXPECT_TRUE(engine->Finished());
      EXPECT_EQ(log.Count(message, llVerbose), 2);
      // Both runs of good frames arrive.
      EXPECT_NEAR(ReadStreams(output).at(0).Span(), 40 * 26122, 2 * kAudioFrameUs);
    }
  }
}

}  // namespace
}  // namespace media::testing
