// The audio output of the run (volume, conversion, drift correction, framing, flush) and the
// packet writer (bitstream filters, increasing dts), on a hand-made run writing a real file.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/tests/MediaOutput.h"
#include "platform/core/Format.h"

namespace media::testing {
namespace {

using pl::testkit::MessageOf;

// One output stream of `encoder` in a Matroska file fed by one packed-s16 input stream, both
// records made by hand; the file is open with its header written.
struct TAudioRig {
  TAudioRig(const String& path, const char* encoder, int rate, int channels,
            AVSampleFormat format, int inChannels = 0)
      : out("audio test", path, "matroska") {
    const AVCodec* codec = testmedia::FindEncoder("audio test", encoder);
    AVCodecContext* c = out.NewEncoder(codec);
    c->sample_rate = rate;
    c->sample_fmt = format;
    c->time_base = AVRational{1, rate};
    c->bit_rate = 64000;
    ff::av_channel_layout_default(&c->ch_layout, channels);
    st = out.AddEncoded(c, codec);
    out.Begin();
    record.st = st;
    record.ctx = c;
    record.coding_needed = true;
    mux.st = st;
    ost.st = st;
    ost.index = st->index;
    ost.codec = &record;
    ost.mux = &mux;
    ost.encoding_needed = 1;
    ost.sync_ist = &ist;
    ost.fifo = ff::av_audio_fifo_alloc(format, channels, 1024);
    ist.audio_channels = inChannels ? inChannels : channels;
    ist.audio_rate = rate;
    ff::av_channel_layout_default(&ist.audio_layout, ist.audio_channels);
    ist.audio_native_fmt = AV_SAMPLE_FMT_S16;
  }
  ~TAudioRig() { ff::av_bsf_free(&mux.bsf); }

  // Hands `samples` samples per channel of `value` to do_audio_out.
  void Feed(TRunEngine& engine, int samples, std::int16_t value = 1000) {
    std::vector<std::int16_t> data(static_cast<std::size_t>(samples) * ist.audio_channels, value);
    engine.do_audio_out(out.Context(), ost, ist, reinterpret_cast<const std::uint8_t*>(data.data()),
                        static_cast<int>(data.size() * 2));
  }
  int Queued() const { return ff::av_audio_fifo_size(ost.fifo); }
  void Finish() { out.End(); }

  testmedia::TMediaOutput out;
  AVStream* st = nullptr;
  TAVStreamCodec record;
  TOutputMux mux;
  TAVInputStream ist;
  TAVOutputStream ost;
};

struct TReadPacket {
  std::int64_t dts;
  std::int64_t pts;
  int flags;
  std::vector<std::uint8_t> data;
};

// The packets of the file's first stream as the demuxer gives them back.
std::vector<TReadPacket> ReadPackets(const String& path) {
  std::vector<TReadPacket> packets;
  AVFormatContext* ic = nullptr;
  if (ff::avformat_open_input(&ic, path.c_str(), nullptr, nullptr) < 0) return packets;
  AVPacket* pkt = ff::av_packet_alloc();
  while (ff::av_read_frame(ic, pkt) >= 0) {
    packets.push_back({pkt->dts, pkt->pts, pkt->flags, {pkt->data, pkt->data + pkt->size}});
    ff::av_packet_unref(pkt);
  }
  ff::av_packet_free(&pkt);
  ff::avformat_close_input(&ic);
  return packets;
}

class AudioOutputTest : public RunTestBase {};

TEST_F(AudioOutputTest, VolumeScalesRoundsAndClamps) {
  struct TCase {
    int volume;
    std::vector<std::int16_t> in, out;
  } cases[] = {
      {128, {1000, -3, 30000}, {500, -1, 15000}},
      {512, {30000, -32768}, {32767, -32768}},
      {256, {-32768, 7, 32767}, {-32768, 7, 32767}},
  };
  for (TCase& c : cases) {
    TRunEngine::AdjustVolume(c.in.data(), static_cast<int>(c.in.size()), c.volume);
    EXPECT_EQ(c.in, c.out) << "volume " << c.volume;
  }
}

TEST_F(AudioOutputTest, FramedEncoderTakesWholeFramesFromTheFifo) {
  TAudioRig rig(dir.Path("aac.mkv"), "aac", 44100, 2, AV_SAMPLE_FMT_FLTP);
  // Method 0: sync_opts follows the input clock, then grows by 1024 per frame encoded.
  struct TStep {
    int samples;
    int queued;
    std::int64_t syncOpts;
  } steps[] = {{700, 700, 0}, {700, 376, 1024}, {700, 52, 2048}, {3000, 1004, 4096}};
  std::int64_t fed = 0;
  for (const TStep& s : steps) {
    rig.ist.pts = fed * 1000000 / 44100;
    rig.Feed(*engine, s.samples);
    fed += s.samples;
    EXPECT_EQ(rig.Queued(), s.queued) << "after " << fed;
    EXPECT_EQ(rig.ost.sync_opts, s.syncOpts) << "after " << fed;
  }
  EXPECT_EQ(rig.ost.audio_resample, 0);
  EXPECT_NE(rig.ost.reformat_ctx, nullptr);  // s16 -> fltp
  EXPECT_GT(engine->Faudio_size, 0);
  engine->FlushAudioOutput(rig.out.Context(), rig.ost);
  rig.Finish();

  const std::vector<TReadPacket> packets = ReadPackets(dir.Path("aac.mkv"));
  ASSERT_GE(packets.size(), 5u);
  for (const TReadPacket& p : packets) EXPECT_TRUE(p.flags & AV_PKT_FLAG_KEY);
  std::int64_t bytes = 0;
  for (const TReadPacket& p : packets) bytes += static_cast<std::int64_t>(p.data.size());
  EXPECT_EQ(bytes, engine->Faudio_size);
}

TEST_F(AudioOutputTest, PcmEncoderWritesOnePacketPerCall) {
  TAudioRig rig(dir.Path("pcm.mkv"), "pcm_s16le", 8000, 2, AV_SAMPLE_FMT_S16);
  ASSERT_LE(rig.ost.enc()->frame_size, 1);
  const int calls[] = {100, 300, 50};
  std::int64_t fed = 0;
  for (int samples : calls) {
    rig.ist.pts = fed * 125;
    rig.Feed(*engine, samples);
    fed += samples;
    EXPECT_EQ(engine->Faudio_size, fed * 4);  // this call's packet left at once
    EXPECT_EQ(rig.ost.sync_opts, fed);
  }
  engine->FlushAudioOutput(rig.out.Context(), rig.ost);
  rig.Finish();

  const std::vector<TReadPacket> packets = ReadPackets(dir.Path("pcm.mkv"));
  ASSERT_EQ(packets.size(), 3u);
  for (std::size_t i = 0; i < packets.size(); ++i) {
    EXPECT_EQ(packets[i].data.size(), static_cast<std::size_t>(calls[i] * 4));
    EXPECT_TRUE(packets[i].flags & AV_PKT_FLAG_KEY);
  }
}

TEST_F(AudioOutputTest, DriftCorrectionFollowsThresholds) {
  // 8000 Hz mono PCM; the input clock stands at 1 s, so delta = 8000 - sync_opts exactly.
  struct TCase {
    const char* name;
    int method;
    int delta;
    int isStart;
    int samples;
    std::int64_t written;  // samples that reached the encoder; -1: not checked
    int isStartAfter;
    const char* line;  // logged at Fverbose 3
  } cases[] = {
      {"50 is no drift", 1, 50, 1, 100, 100, 1, nullptr},
      {"51 at the start pads", 1, 51, 1, 100, 151, 0, "adding 51 audio samples of silence"},
      {"-51 at the start discards", 1, -51, 1, 100, 49, 0, "discarding 51 audio samples"},
      {"discarding all keeps is_start", 1, -51, 1, 40, 0, 1, "discarding 51 audio samples"},
      {"51 later is under the threshold", 1, 51, 0, 100, 100, 0, nullptr},
      {"method 2 compensates softly", 2, 60, 0, 100, -1, 0,
       "compensating audio timestamp drift:60.00 compensation:2 in:8000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Renew();
    log.Clear();
    engine->Fverbose = 3;
    engine->Faudio_sync_method = c.method;
    TAudioRig rig(dir.Path("drift.mkv"), "pcm_s16le", 8000, 1, AV_SAMPLE_FMT_S16);
    rig.ist.pts = 1000000;
    rig.ist.is_start = c.isStart;
    const std::int64_t start = 8000 - c.delta;
    rig.ost.sync_opts = start;
    rig.Feed(*engine, c.samples);
    if (c.written >= 0) {
      EXPECT_EQ(rig.ost.sync_opts - start, c.written);
      EXPECT_EQ(engine->Faudio_size, c.written * 2);
    } else {
      EXPECT_GT(engine->Faudio_size, 0);
    }
    EXPECT_EQ(rig.ist.is_start, c.isStartAfter);
    int corrections = 0;
    for (const auto& line : log.Lines())
      corrections += line.Text.find("audio samples") != String::npos ||
                     line.Text.find("compensating") != String::npos;
    EXPECT_EQ(corrections, c.line ? 1 : 0);
    if (c.line) {
      EXPECT_EQ(log.Count(c.line, llVerbose), 1);
    }
  }
}

TEST_F(AudioOutputTest, ChannelChangeGoesThroughTheResampler) {
  // Equal rates, stereo decoded from a float decoder into a mono encoder.
  TAudioRig rig(dir.Path("mono.mkv"), "pcm_s16le", 8000, 1, AV_SAMPLE_FMT_S16, 2);
  rig.ist.audio_native_fmt = AV_SAMPLE_FMT_FLTP;
  rig.Feed(*engine, 800);
  SwrContext* resampler = rig.ost.resample;
  rig.ist.pts = 100000;
  rig.Feed(*engine, 800);
  EXPECT_EQ(rig.ost.audio_resample, 1);
  EXPECT_NE(resampler, nullptr);
  EXPECT_EQ(rig.ost.resample, resampler);
  EXPECT_EQ(log.Count("Warning, using s16 intermediate sample format for resampling", llVerbose),
            1);
  // Mono output: two bytes per sample.
  EXPECT_GT(engine->Faudio_size, 2 * 1500);
  EXPECT_LE(engine->Faudio_size, 2 * 1600);

  // The source turns to one channel: a resampler for the new input replaces the old one
  // (which would read two channels' worth of samples).
  rig.ist.audio_channels = 1;
  ff::av_channel_layout_uninit(&rig.ist.audio_layout);
  ff::av_channel_layout_default(&rig.ist.audio_layout, 1);
  rig.ist.pts = 200000;
  const std::int64_t before = engine->Faudio_size;
  rig.Feed(*engine, 800);
  EXPECT_EQ(log.Count("Warning, using s16 intermediate sample format for resampling", llVerbose),
            2);
  EXPECT_GT(engine->Faudio_size - before, 2 * 700);
  EXPECT_LE(engine->Faudio_size - before, 2 * 800);
}

TEST_F(AudioOutputTest, FormatConverterIsMadeOncePerPair) {
  TAudioRig rig(dir.Path("float.mkv"), "pcm_f32le", 8000, 1, AV_SAMPLE_FMT_FLT);
  rig.Feed(*engine, 100, 16384);
  SwrContext* converter = rig.ost.reformat_ctx;
  rig.ist.pts = 12500;
  rig.Feed(*engine, 100, 16384);
  EXPECT_NE(converter, nullptr);
  EXPECT_EQ(rig.ost.reformat_ctx, converter);
  EXPECT_EQ(rig.ost.reformat_from, AV_SAMPLE_FMT_S16);
  EXPECT_EQ(rig.ost.reformat_to, AV_SAMPLE_FMT_FLT);
  rig.Finish();

  const std::vector<TReadPacket> packets = ReadPackets(dir.Path("float.mkv"));
  ASSERT_EQ(packets.size(), 2u);
  ASSERT_EQ(packets[0].data.size(), 400u);
  float first = 0;
  std::memcpy(&first, packets[0].data.data(), sizeof first);
  EXPECT_FLOAT_EQ(first, 0.5f);
}

TEST_F(AudioOutputTest, FlushWritesTheFifoRest) {
  // A short last frame where the encoder takes one, else a frame padded with silence.
  struct TCase {
    const char* encoder;
    AVSampleFormat format;
    int samples;
    std::int64_t syncOpts;
  } cases[] = {{"aac", AV_SAMPLE_FMT_FLTP, 1100, 1100}, {"mp2", AV_SAMPLE_FMT_S16, 1500, 2304}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.encoder);
    TAudioRig rig(dir.Path("flush.mkv"), c.encoder, 44100, 2, c.format);
    rig.Feed(*engine, c.samples);
    engine->FlushAudioOutput(rig.out.Context(), rig.ost);
    EXPECT_EQ(rig.Queued(), 0);
    EXPECT_EQ(rig.ost.sync_opts, c.syncOpts);
    // A second end finds the encoder drained.
    EXPECT_EQ(engine->EncodeAndWrite(rig.out.Context(), rig.ost, nullptr), 0);
    rig.Finish();
    EXPECT_FALSE(ReadPackets(dir.Path("flush.mkv")).empty());
  }

  TAudioRig rig(dir.Path("overfull.mkv"), "aac", 44100, 2, AV_SAMPLE_FMT_FLTP);
  AVFrame* frame = ff::av_frame_alloc();
  frame->nb_samples = 3000;
  frame->format = AV_SAMPLE_FMT_FLTP;
  ff::av_channel_layout_default(&frame->ch_layout, 2);
  ASSERT_GE(ff::av_frame_get_buffer(frame, 0), 0);
  ff::av_audio_fifo_write(rig.ost.fifo, reinterpret_cast<void**>(frame->data), 3000);
  ff::av_frame_free(&frame);
  EXPECT_EQ(MessageOf<FFmpegException>(
                [&] { engine->FlushAudioOutput(rig.out.Context(), rig.ost); }),
            "frame_bytes invalid.");
}

TEST_F(AudioOutputTest, PlanarEncoderWithMoreChannelsThanFramePlanes) {
  // Ten planes: more than a frame's data array holds.
  TAudioRig rig(dir.Path("planes.mkv"), "wavpack", 44100, 10, AV_SAMPLE_FMT_S16P);
  const int frameSize = rig.ost.enc()->frame_size;
  ASSERT_GT(frameSize, 1);
  rig.Feed(*engine, frameSize + 100);
  EXPECT_EQ(rig.Queued(), 100);
  engine->FlushAudioOutput(rig.out.Context(), rig.ost);
  EXPECT_EQ(rig.Queued(), 0);
  rig.Finish();
  EXPECT_GE(ReadPackets(dir.Path("planes.mkv")).size(), 2u);
}

TEST_F(AudioOutputTest, FailingBitstreamFilterStillWritesThePacket) {
  for (const bool exitOnError : {false, true}) {
    SCOPED_TRACE(exitOnError ? "exit on error" : "go on");
    Renew();
    log.Clear();
    engine->Fexit_on_error = exitOnError;
    const String path = dir.Path(exitOnError ? "bsf_exit.mkv" : "bsf.mkv");
    TAudioRig rig(path, "pcm_s16le", 8000, 1, AV_SAMPLE_FMT_S16);
    // An ADTS-to-raw filter told its input is AAC without a header: it refuses PCM packets.
    ASSERT_GE(ff::av_bsf_alloc(ff::av_bsf_get_by_name("aac_adtstoasc"), &rig.mux.bsf), 0);
    rig.mux.bsf->par_in->codec_type = AVMEDIA_TYPE_AUDIO;
    rig.mux.bsf->par_in->codec_id = AV_CODEC_ID_AAC;
    rig.mux.bsf->time_base_in = rig.st->time_base;
    ASSERT_GE(ff::av_bsf_init(rig.mux.bsf), 0);
    const String expected = FormatAVError(
        "aac_adtstoasc failed for stream 0, codec pcm_s16le", AVERROR_INVALIDDATA);
    if (exitOnError) {
      EXPECT_EQ(MessageOf<FFmpegException>([&] { rig.Feed(*engine, 100, 0); }), expected);
      continue;
    }
    rig.Feed(*engine, 100, 0);
    EXPECT_EQ(log.Count(expected, llError), 1);
    rig.Finish();
    const std::vector<TReadPacket> packets = ReadPackets(path);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].data.size(), 200u);
  }
}

TEST_F(AudioOutputTest, WriterKeepsDtsIncreasing) {
  TAudioRig rig(dir.Path("dts.mkv"), "pcm_s16le", 8000, 1, AV_SAMPLE_FMT_S16);
  ASSERT_EQ(rig.st->time_base.den, 1000);  // Matroska: milliseconds
  struct TIn {
    std::int64_t pts, dts;
  } in[] = {{0, 0}, {10, 10}, {10, 10}, {5, 5}, {40, 40}};
  for (const TIn& p : in) {
    AVPacket* pkt = ff::av_packet_alloc();
    ASSERT_GE(ff::av_new_packet(pkt, 16), 0);
    std::memset(pkt->data, 0, 16);
    pkt->pts = p.pts;
    pkt->dts = p.dts;
    pkt->duration = 2;
    pkt->flags = AV_PKT_FLAG_KEY;
    pkt->stream_index = rig.ost.index;
    engine->WriteFrame(rig.out.Context(), pkt, rig.ost);
    EXPECT_EQ(pkt->data, nullptr);  // the writer took the data
    ff::av_packet_free(&pkt);
  }
  EXPECT_EQ(rig.mux.last_dts, 40);
  EXPECT_EQ(rig.mux.end_pos, 42);
  EXPECT_EQ(log.Count("Output stream #0.0: dts 10 raised to 11", llVerbose), 1);
  EXPECT_EQ(log.Count("Output stream #0.0: dts 5 raised to 12", llVerbose), 1);
  rig.Finish();

  std::vector<std::int64_t> dts, pts;
  for (const TReadPacket& p : ReadPackets(dir.Path("dts.mkv"))) {
    dts.push_back(p.dts);
    pts.push_back(p.pts);
  }
  EXPECT_EQ(dts, (std::vector<std::int64_t>{0, 10, 11, 12, 40}));
  EXPECT_EQ(pts, dts);
}

}  // namespace
}  // namespace media::testing
