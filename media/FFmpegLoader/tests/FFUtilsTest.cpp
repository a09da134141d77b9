#include "media/FFmpegLoader/FFUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/tests/PinnedLibraries.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

// The installed libraries, bound for the whole suite.
class FFUtilsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing_support::PinInstalledLibraries();
    saved_ = FFLoader().LibraryPath();
    FFLoader().SetLibraryPath("");
    ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  }
  static void TearDownTestSuite() {
    FFLoader().Unload(kQueueLibraries);
    FFLoader().SetLibraryPath(saved_);
  }
  static String saved_;
};
String FFUtilsTest::saved_;

TEST_F(FFUtilsTest, FormatTimestamp) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00:00.000"},
      {999, "00:00:00.000"},
      {3723456000, "01:02:03.456"},
      {90000000000, "25:00:00.000"},
      {-1500000, "-00:00:01.500"},
      {-42000, "-00:00:00.042"},
      {AV_NOPTS_VALUE, "N/A"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(FormatTimestamp(t), text) << t;
}

TEST_F(FFUtilsTest, FrameDurationUs) {
  EXPECT_EQ(FrameDurationUs({25, 1}), 40000);
  EXPECT_EQ(FrameDurationUs({30000, 1001}), 33366);
  EXPECT_EQ(FrameDurationUs({0, 1}), 40000);
  EXPECT_EQ(FrameDurationUs({25, 0}), 40000);
  EXPECT_EQ(FrameDurationUs({2000000, 1}), 40000);
  EXPECT_EQ(FrameDurationUs({-25, 1}), 40000);
}

TEST_F(FFUtilsTest, FormatAVError) {
  const std::pair<int, const char*> cases[] = {
      {-2, "No such file or directory"},
      {AVERROR(ENOENT), "No such file or directory"},
      {-12, "Not enough memory"},
      {-22, "Invalid data found when processing input"},
      {AVERROR_INVALIDDATA, "Invalid data found when processing input"},
      {-5, "I/O error"},
      {AVERROR_EOF, "End of file"},
      {-1163346256, "Not yet implemented in FFmpeg"},
      {AVERROR_DEMUXER_NOT_FOUND, "Unknown format"},
      {AVERROR_PROTOCOL_NOT_FOUND, "Unsupported network protocol"},
      // Codes whose number meant another failure to the Windows build: this system's texts.
      {AVERROR(EROFS), "Read-only file system"},
      {-32, "Broken pipe"},
      {-33, "Numerical argument out of domain"},
      {-42, "No message of desired type"},
      {AVERROR(ENOSPC), "No space left on device"},
      {AVERROR(EACCES), "Permission denied"},
      {AVERROR_BSF_NOT_FOUND, "Bitstream filter not found"},
      {-10043, "Error number -10043 occurred"},
      {7, "Error number 7 occurred"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(FormatAVError("a.avi", code), String("a.avi: ") + text);
}

TEST_F(FFUtilsTest, MediaTypeAndCodecNames) {
  const char* types[] = {"Unknown", "Video", "Audio", "Data", "Subtitle", "Attachment", "Unknown"};
  for (int t = -1; t <= 5; ++t) EXPECT_EQ(MediaTypeName(t), types[t + 1]);

  EXPECT_EQ(CodecNameText(AV_CODEC_ID_MPEG4, 0, false), "mpeg4(MPEG-4 part 2)");
  EXPECT_EQ(CodecNameText(AV_CODEC_ID_PCM_S16LE, 0, true), "pcm_s16le(PCM signed 16-bit little-endian)");
  EXPECT_EQ(CodecNameText(AV_CODEC_ID_MPEG2TS, 0, false), "mpeg2ts");
  EXPECT_EQ(CodecNameText(AV_CODEC_ID_NONE, MKTAG('X', 'V', 'I', 'D'), false), "XVID / 0x44495658");
  EXPECT_EQ(CodecNameText(AV_CODEC_ID_NONE, 0x1A, false), "0x001a");
  AVCodecParameters* par = ff::avcodec_parameters_alloc();
  par->codec_id = AV_CODEC_ID_NONE;
  par->codec_tag = MKTAG('d', 'i', 'v', '3');
  EXPECT_EQ(CodecNameText(*par, false), "div3 / 0x33766964");
  ff::avcodec_parameters_free(&par);
}

TEST_F(FFUtilsTest, GetMetadataValueMatchesWholeKeysIgnoringCase) {
  AVDictionary* tags = nullptr;
  ff::av_dict_set(&tags, "Title", "视频 one", 0);
  ff::av_dict_set(&tags, "artist", "", 0);
  EXPECT_EQ(GetMetadataValue(tags, "title", "none"), "视频 one");
  EXPECT_EQ(GetMetadataValue(tags, "tit", "none"), "none");
  EXPECT_EQ(GetMetadataValue(tags, "artist", "none"), "");
  EXPECT_EQ(GetMetadataValue(nullptr, "title", "none"), "none");
  ff::av_dict_free(&tags);
}

TEST_F(FFUtilsTest, ReadFileToBuffer) {
  pl::testkit::TempDir dir("ffutils");
  std::uint8_t* buffer = nullptr;
  int size = 0;
  ASSERT_EQ(ReadFileToBuffer(dir.Write("log.txt", "pass 1"), buffer, size), 0);
  EXPECT_EQ(size, 7);
  EXPECT_EQ(String(reinterpret_cast<char*>(buffer)), "pass 1");
  ff::av_free(buffer);
  ASSERT_EQ(ReadFileToBuffer(dir.Write("empty.txt", ""), buffer, size), 0);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(buffer[0], 0);
  ff::av_free(buffer);
  EXPECT_EQ(ReadFileToBuffer(dir.Path("missing.txt"), buffer, size), -1);
  EXPECT_EQ(buffer, nullptr);
}

// Collects the context-free log lines at error level or worse (the library's own lines name
// their context).
std::vector<String> g_errors;
void CollectErrors(void* context, int level, const char* format, va_list args) {
  if (context || (level & 0xFF) > AV_LOG_ERROR) return;
  char line[1024];
  std::vsnprintf(line, sizeof line, format, args);
  g_errors.emplace_back(line);
}

class OptionsTest : public FFUtilsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AllocFFOptions(opts_, SWS_BICUBIC));
    g_errors.clear();
    ff::av_log_set_callback(CollectErrors);
  }
  void TearDown() override {
    ff::av_log_set_callback(ff::av_log_default_callback);
    SetDebugOptionHook(nullptr);
    FreeFFOptions(opts_);
  }
  AVCodecContext* Codec(AVMediaType type) { return opts_.avcodec_opts[type]; }

  TFFOptions opts_;
};

TEST_F(OptionsTest, AllocatesOneContextPerMediaType) {
  for (int t = 0; t < 5; ++t) EXPECT_EQ(opts_.avcodec_opts[t]->codec_type, t);
  std::int64_t flags = 0;
  ASSERT_GE(ff::av_opt_get_int(opts_.sws_opts, "sws_flags", 0, &flags), 0);
  EXPECT_EQ(flags, SWS_BICUBIC);
  FreeFFOptions(opts_);
  EXPECT_EQ(opts_.avformat_opts, nullptr);
  EXPECT_TRUE(opts_.opt_names.empty());
}

TEST_F(OptionsTest, SetsEachOptionOnTheContextsThatKnowIt) {
  // "b" is a video and audio option, so it lands on the video, audio and flag-less contexts.
  ASSERT_TRUE(SetDefaultOption(opts_, "b", "500k"));
  EXPECT_EQ(Codec(AVMEDIA_TYPE_VIDEO)->bit_rate, 500000);
  EXPECT_EQ(Codec(AVMEDIA_TYPE_AUDIO)->bit_rate, 500000);
  EXPECT_EQ(Codec(AVMEDIA_TYPE_DATA)->bit_rate, 500000);
  EXPECT_NE(Codec(AVMEDIA_TYPE_SUBTITLE)->bit_rate, 500000);
  // Format and scaler options.
  ASSERT_TRUE(SetDefaultOption(opts_, "probesize", "4096"));
  EXPECT_EQ(opts_.avformat_opts->probesize, 4096);
  ASSERT_TRUE(SetDefaultOption(opts_, "sws_flags", "bilinear"));
  // No context knows "abt"; "bt" on the audio context does.
  const int videoTolerance = Codec(AVMEDIA_TYPE_VIDEO)->bit_rate_tolerance;
  ASSERT_TRUE(SetDefaultOption(opts_, "abt", "100"));
  EXPECT_EQ(Codec(AVMEDIA_TYPE_AUDIO)->bit_rate_tolerance, 100);
  EXPECT_EQ(Codec(AVMEDIA_TYPE_VIDEO)->bit_rate_tolerance, videoTolerance);
  EXPECT_EQ(opts_.opt_names, (std::vector<String>{"b", "probesize", "sws_flags", "bt"}));
  EXPECT_TRUE(g_errors.empty());
}

TEST_F(OptionsTest, RefusedValuesAndUnknownNames) {
  EXPECT_FALSE(SetDefaultOption(opts_, "b", "  "));
  EXPECT_FALSE(SetDefaultOption(opts_, " ", "1"));
  EXPECT_FALSE(SetDefaultOption(opts_, "nosuchoption", "1"));
  EXPECT_TRUE(g_errors.empty());
  EXPECT_FALSE(SetDefaultOption(opts_, "b", "x"));
  EXPECT_EQ(g_errors, (std::vector<String>{"Invalid value \"x\" for option \"b\"\n"}));
  EXPECT_TRUE(opts_.opt_names.empty());
  TFFOptions empty;
  EXPECT_FALSE(SetDefaultOption(empty, "b", "1"));  // not allocated
}

TEST_F(OptionsTest, DebugOptionRunsTheHook) {
  int raised = 0;
  SetDebugOptionHook([&] { ++raised; });
  ASSERT_TRUE(SetDefaultOption(opts_, "g", "12"));
  EXPECT_EQ(raised, 0);
  ASSERT_TRUE(SetDefaultOption(opts_, "debug", "pict"));
  EXPECT_EQ(raised, 1);
}

TEST_F(OptionsTest, SetContextOptionsCopiesOptionsOfTheFlags) {
  ASSERT_TRUE(SetDefaultOption(opts_, "b", "300k"));
  ASSERT_TRUE(SetDefaultOption(opts_, "g", "7"));  // video only
  AVCodecContext* audio = ff::avcodec_alloc_context3(nullptr);
  AVCodecContext* video = ff::avcodec_alloc_context3(nullptr);
  SetContextOptions(opts_, audio, Codec(AVMEDIA_TYPE_AUDIO), AV_OPT_FLAG_AUDIO_PARAM);
  SetContextOptions(opts_, video, Codec(AVMEDIA_TYPE_VIDEO), AV_OPT_FLAG_VIDEO_PARAM);
  EXPECT_EQ(audio->bit_rate, 300000);
  EXPECT_NE(audio->gop_size, 7);
  EXPECT_EQ(video->bit_rate, 300000);
  EXPECT_EQ(video->gop_size, 7);
  EXPECT_TRUE(g_errors.empty());
  ff::avcodec_free_context(&audio);
  ff::avcodec_free_context(&video);
}

// Flag texts apply on top of the real context's own flags, in the order they were set: a
// preset's "+loop" keeps the closed GOPs that x264's own defaults ask for.
TEST_F(OptionsTest, FlagTextsApplyOnTopOfTheContextsOwnFlags) {
  const AVCodec* x264 = ff::avcodec_find_encoder_by_name("libx264");
  ASSERT_NE(x264, nullptr);
  const auto flagsAfter = [&](std::initializer_list<const char*> texts) {
    TFFOptions opts;
    EXPECT_TRUE(AllocFFOptions(opts, SWS_BICUBIC));
    for (const char* text : texts) EXPECT_TRUE(SetDefaultOption(opts, "flags", text)) << text;
    AVCodecContext* enc = ff::avcodec_alloc_context3(x264);
    SetContextOptions(opts, enc, opts.avcodec_opts[AVMEDIA_TYPE_VIDEO],
                      AV_OPT_FLAG_VIDEO_PARAM | AV_OPT_FLAG_ENCODING_PARAM);
    const int flags = enc->flags;
    ff::avcodec_free_context(&enc);
    FreeFFOptions(opts);
    return flags;
  };
  constexpr int kLoop = AV_CODEC_FLAG_LOOP_FILTER;
  constexpr int kClosed = AV_CODEC_FLAG_CLOSED_GOP;
  EXPECT_EQ(flagsAfter({}), kClosed);  // the encoder's own default
  EXPECT_EQ(flagsAfter({"+loop"}), kClosed | kLoop);
  EXPECT_EQ(flagsAfter({"+loop", "-cgop"}), kLoop);
  EXPECT_EQ(flagsAfter({"-cgop", "+cgop+psnr"}), kClosed | AV_CODEC_FLAG_PSNR);
  EXPECT_EQ(flagsAfter({"loop"}), kLoop);  // a text without signs names every flag
  EXPECT_TRUE(g_errors.empty());

  // A flag text set only on the audio context reaches audio contexts only.
  ASSERT_TRUE(SetDefaultOption(opts_, "aflags", "+qscale"));
  AVCodecContext* audio = ff::avcodec_alloc_context3(nullptr);
  AVCodecContext* video = ff::avcodec_alloc_context3(nullptr);
  SetContextOptions(opts_, audio, Codec(AVMEDIA_TYPE_AUDIO), AV_OPT_FLAG_AUDIO_PARAM);
  SetContextOptions(opts_, video, Codec(AVMEDIA_TYPE_VIDEO), AV_OPT_FLAG_VIDEO_PARAM);
  EXPECT_EQ(audio->flags, AV_CODEC_FLAG_QSCALE);
  EXPECT_EQ(video->flags, 0);
  ff::avcodec_free_context(&audio);
  ff::avcodec_free_context(&video);
}

// A frame of the given format and size with rows aligned to 4 bytes; null when that fails.
AVFrame* MakeFrame(AVPixelFormat format, int width, int height) {
  AVFrame* frame = ff::av_frame_alloc();
  frame->format = format;
  frame->width = width;
  frame->height = height;
  if (ff::av_frame_get_buffer(frame, 4) < 0) ff::av_frame_free(&frame);
  return frame;
}

struct Rgb {
  int b, g, r;
};
Rgb PixelAt(pl::TBitmap& bitmap, int x, int y) {
  const auto* p = static_cast<const std::uint8_t*>(bitmap.ScanLine(y)) + 3 * x;
  return {p[0], p[1], p[2]};
}

class RGBConvertTest : public FFUtilsTest {
 protected:
  void TearDown() override {
    ResetRGBConvertContext(ctx_);
    ff::av_frame_free(&frame_);
  }
  // BGR24: left half blue, right half red, the bottom row green.
  void PaintBGR(int width, int height) {
    frame_ = MakeFrame(AV_PIX_FMT_BGR24, width, height);
    ASSERT_NE(frame_, nullptr);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = frame_->data[0] + y * frame_->linesize[0] + 3 * x;
        const Rgb c = y == height - 1 ? Rgb{0, 255, 0} : x < width / 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
        p[0] = c.b, p[1] = c.g, p[2] = c.r;
      }
  }
  static void ExpectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.b, want.b, 8) << where;
    EXPECT_NEAR(got.g, want.g, 8) << where;
    EXPECT_NEAR(got.r, want.r, 8) << where;
  }

  TRGBConvertContext ctx_;
  AVFrame* frame_ = nullptr;
};

TEST_F(RGBConvertTest, MatchingBGRPictureIsCopiedWithoutScaler) {
  PaintBGR(8, 4);  // 24 bytes a row: the bitmap's own row size
  ASSERT_EQ(frame_->linesize[0], 24);
  ASSERT_TRUE(FrameToBitmap(ctx_, PictureOf(*frame_), AV_PIX_FMT_BGR24, 8, 4));
  EXPECT_EQ(ctx_.toRGB_convert_ctx, nullptr);
  EXPECT_EQ(ctx_.RGBPictureRef.data[0], frame_->data[0]);
  ASSERT_NE(ctx_.Bitmap, nullptr);
  EXPECT_EQ(ctx_.Bitmap->PixelFormat(), pl::pf24bit);
  EXPECT_EQ(ctx_.Bitmap->Width(), 8);
  EXPECT_EQ(ctx_.Bitmap->Height(), 4);
  EXPECT_EQ(ctx_.Bitmap->Canvas()->Brush()->Style(), pl::bsClear);
  ExpectNear(PixelAt(*ctx_.Bitmap, 0, 0), {255, 0, 0}, "left");
  ExpectNear(PixelAt(*ctx_.Bitmap, 7, 1), {0, 0, 255}, "right");
  ExpectNear(PixelAt(*ctx_.Bitmap, 3, 3), {0, 255, 0}, "bottom");
}

TEST_F(RGBConvertTest, OddWidthGoesThroughTheScaler) {
  PaintBGR(7, 4);
  ASSERT_TRUE(FrameToBitmap(ctx_, PictureOf(*frame_), AV_PIX_FMT_BGR24, 7, 4));
  EXPECT_NE(ctx_.toRGB_convert_ctx, nullptr);
  EXPECT_EQ(ctx_.RGBPictureRef.data[0], ctx_.RGBBuf);
  EXPECT_EQ(ctx_.Bitmap->Width(), 7);
  ExpectNear(PixelAt(*ctx_.Bitmap, 0, 0), {255, 0, 0}, "left");
  ExpectNear(PixelAt(*ctx_.Bitmap, 6, 0), {0, 0, 255}, "right");
}

// A YUV picture: the top half white, the bottom half black.
TEST_F(RGBConvertTest, YUVPictureIsConvertedAndTheBufferReused) {
  frame_ = MakeFrame(AV_PIX_FMT_YUV420P, 16, 8);
  ASSERT_NE(frame_, nullptr);
  for (int y = 0; y < 8; ++y) std::memset(frame_->data[0] + y * frame_->linesize[0], y < 4 ? 235 : 16, 16);
  for (int p = 1; p <= 2; ++p)
    for (int y = 0; y < 4; ++y) std::memset(frame_->data[p] + y * frame_->linesize[p], 128, 8);
  ASSERT_TRUE(FrameToBitmap(ctx_, PictureOf(*frame_), AV_PIX_FMT_YUV420P, 16, 8));
  ExpectNear(PixelAt(*ctx_.Bitmap, 5, 1), {255, 255, 255}, "top");
  ExpectNear(PixelAt(*ctx_.Bitmap, 5, 6), {0, 0, 0}, "bottom");
  std::uint8_t* buffer = ctx_.RGBBuf;
  const int size = ctx_.RGBBufSize;
  // A smaller picture keeps the buffer; the bitmap takes the new size.
  ASSERT_TRUE(FrameToBitmap(ctx_, PictureOf(*frame_), AV_PIX_FMT_YUV420P, 8, 4));
  EXPECT_EQ(ctx_.RGBBuf, buffer);
  EXPECT_EQ(ctx_.RGBBufSize, size);
  EXPECT_EQ(ctx_.Bitmap->Width(), 8);
}

TEST_F(RGBConvertTest, RefusesEmptySizesAndUnknownFormats) {
  PaintBGR(8, 4);
  EXPECT_FALSE(FrameToBitmap(ctx_, PictureOf(*frame_), AV_PIX_FMT_BGR24, 0, 4));
  EXPECT_FALSE(FrameToBitmap(ctx_, TAVPicture{}, AV_PIX_FMT_BGR24, 8, 4));
  EXPECT_FALSE(FrameToBitmap(ctx_, PictureOf(*frame_), AV_PIX_FMT_NONE, 8, 4));
  EXPECT_FALSE(FrameToBitmap(ctx_, PictureOf(*frame_), static_cast<AVPixelFormat>(100000), 8, 4));
  ResetRGBConvertContext(ctx_);
  EXPECT_EQ(ctx_.Bitmap, nullptr);
  EXPECT_EQ(ctx_.RGBBuf, nullptr);
  EXPECT_EQ(ctx_.RGBPixFmt, AV_PIX_FMT_BGR24);
}

}  // namespace
}  // namespace media
