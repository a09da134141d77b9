#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "media/FFmpeg/tests/EngineTestSupport.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

using testing::TTestEngine;
namespace fs = std::filesystem;

class EngineCleanUpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(FFLoader().Load(kQueueLibraries)); }

  // An output context for `path` with its file opened, as a run opens it, unless the format
  // needs none.
  static AVFormatContext* OpenOutput(const String& format, const String& path,
                                     const String& bytes = {}) {
    AVFormatContext* oc = nullptr;
    const std::string url = FileNameToURL(path);
    EXPECT_GE(ff::avformat_alloc_output_context2(&oc, nullptr, format.c_str(), url.c_str()), 0);
    if (!oc) return nullptr;
    if (!(oc->oformat->flags & AVFMT_NOFILE)) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      EXPECT_GE(fd, 0) << path;
      EXPECT_GE(UnicodeIOAdopt(&oc->pb, fd), 0) << path;
      if (!bytes.empty())
        ff::avio_write(oc->pb, reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()));
    }
    return oc;
  }

  // A stream with an engine-owned encoder context for output file `file`.
  static TAVStreamCodec& AddEncoder(TTestEngine& engine, int file, bool coding_needed) {
    AVFormatContext* oc = engine.Foutput_files[file];
    auto& record = engine.Foutput_stream_codecs[file].emplace_back();
    record.file_index = file;
    record.st = ff::avformat_new_stream(oc, nullptr);
    record.index = record.st->index;
    record.ctx = ff::avcodec_alloc_context3(ff::avcodec_find_encoder(AV_CODEC_ID_MPEG4));
    record.coding_needed = coding_needed;
    return record;
  }
};

TEST_F(EngineCleanUpTest, DeletesOnlyAnEmptyRegularFileTheEngineCreated) {
  pl::testkit::TempDir dir("engine_cleanup_");
  ASSERT_TRUE(dir.Ok());
  const String target = dir.Write("target.mpg", "");
  fs::create_symlink(target, dir.Path("link.mpg"));
  struct Case {
    const char* name;
    String format, path, bytes;
    bool created;
    bool kept;
  };
  const Case cases[] = {
      {"empty created", "mpegts", dir.Path("empty.ts"), "", true, false},
      {"partial created", "mpegts", dir.Path("partial.ts"), "partial data", true, true},
      {"empty not created", "mpegts", dir.Path("existing.ts"), "", false, true},
      {"Chinese empty created", "mpegts", dir.Path("空的.ts"), "", true, false},
      {"null device", "null", "/dev/null", "", true, true},
  };
  for (const auto& c : cases) {
    TTestEngine engine(1);
    engine.Foutput_files[0] = OpenOutput(c.format, c.path, c.bytes);
    ASSERT_NE(engine.Foutput_files[0], nullptr) << c.name;
    engine.Foutput_file_created[0] = c.created;
    engine.Fnb_output_files = 1;
    engine.CleanUp();
    EXPECT_EQ(fs::exists(c.path), c.kept) << c.name;
    EXPECT_EQ(engine.nb_output_files(), 0) << c.name;
    EXPECT_EQ(engine.Foutput_files[0], nullptr) << c.name;
  }
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));

  // A link to an empty file is not a file the engine created.
  TTestEngine engine(1);
  engine.Foutput_files[0] = OpenOutput("null", dir.Path("link.mpg"));
  engine.Foutput_file_created[0] = 1;
  engine.Fnb_output_files = 1;
  engine.CleanUp();
  EXPECT_TRUE(fs::is_symlink(dir.Path("link.mpg")));
  EXPECT_TRUE(fs::exists(target));
}

// Join mode: every output entry is the first file's context; it is released and checked once.
TEST_F(EngineCleanUpTest, JoinModeReleasesTheSharedOutputOnce) {
  pl::testkit::TempDir dir("engine_join_");
  TTestEngine engine(3);
  AVFormatContext* oc = OpenOutput("mpegts", dir.Path("joined.ts"));
  ASSERT_NE(oc, nullptr);
  for (int i = 0; i < 3; ++i) {
    engine.Foutput_files[i] = oc;
    engine.Foutput_file_created[i] = 1;
  }
  AddEncoder(engine, 0, true);
  engine.FJoinMode = true;
  engine.Fnb_output_files = 3;
  engine.CleanUp();  // ASan reports a second free of the context
  EXPECT_FALSE(fs::exists(dir.Path("joined.ts")));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.Foutput_files[i], nullptr);
}

// Each encoder gets its own copy of the pending matrices, so the codec list, the release of the
// stream records and the engine's own matrices free each block exactly once (ASan checks).
TEST_F(EngineCleanUpTest, QuantiserMatricesAreOwnedPerEncoder) {
  pl::testkit::TempDir dir("engine_matrix_");
  TTestEngine engine(1);
  engine.Fintra_matrix = static_cast<std::uint16_t*>(ff::av_malloc(64 * sizeof(std::uint16_t)));
  for (int i = 0; i < 64; ++i) engine.Fintra_matrix[i] = static_cast<std::uint16_t>(i + 8);
  engine.Foutput_files[0] = OpenOutput("mpegts", dir.Path("m.ts"));
  engine.Fnb_output_files = 1;
  TAVStreamCodec& closed = AddEncoder(engine, 0, true);
  TAVStreamCodec& kept = AddEncoder(engine, 0, true);
  for (TAVStreamCodec* record : {&closed, &kept}) {
    record->ctx->intra_matrix = TTestEngine::CopyMatrix(engine.Fintra_matrix);
    record->ctx->inter_matrix = TTestEngine::CopyMatrix(engine.Finter_matrix);
    ASSERT_NE(record->ctx->intra_matrix, engine.Fintra_matrix);
    EXPECT_EQ(record->ctx->intra_matrix[63], 71);
    EXPECT_EQ(record->ctx->inter_matrix, nullptr);
  }
  TCustomFFmpeg::AddCodecItem(engine.FEncoderList, &closed);
  TCustomFFmpeg::CloseEncoderList(engine.FEncoderList);
  EXPECT_EQ(closed.ctx, nullptr);
  EXPECT_NE(kept.ctx, nullptr);
  engine.CleanUp();
  EXPECT_EQ(engine.Fintra_matrix, nullptr);
}

TEST_F(EngineCleanUpTest, CodecListsKeepHeadFirstOrderAndCloseOnlyCodedStreams) {
  TTestEngine engine(1);
  TAVStreamCodec records[3];
  for (auto& r : records) {
    r.ctx = ff::avcodec_alloc_context3(nullptr);
    r.coding_needed = true;
  }
  records[2].coding_needed = false;  // stream copy: its context is released with the file
  PCodecItem list = nullptr;
  for (auto& r : records) EXPECT_EQ(TCustomFFmpeg::AddCodecItem(list, &r)->st, &r);
  EXPECT_EQ(list->st, &records[2]);
  TCustomFFmpeg::RemoveCodecItem(list, &records[1]);
  TAVStreamCodec absent;
  TCustomFFmpeg::RemoveCodecItem(list, &absent);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->st, &records[2]);
  ASSERT_NE(list->Next, nullptr);
  EXPECT_EQ(list->Next->st, &records[0]);
  EXPECT_EQ(list->Next->Prev, list);
  EXPECT_EQ(list->Next->Next, nullptr);
  records[0].ctx->stats_in = static_cast<char*>(ff::av_malloc(16));  // freed with the encoder
  TCustomFFmpeg::CloseDecoderList(list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(records[0].ctx, nullptr);
  EXPECT_NE(records[1].ctx, nullptr);  // removed before: closed by its owner
  EXPECT_NE(records[2].ctx, nullptr);
  ff::avcodec_free_context(&records[1].ctx);
  ff::avcodec_free_context(&records[2].ctx);
}

TEST_F(EngineCleanUpTest, ClosesInputsAndTheirDecoders) {
  pl::testkit::TempDir dir("engine_input_");
  const String file = testmedia::WriteTestMedia(dir.Path(), testmedia::TTestMedia::AviMpeg4Mp3);
  TTestEngine engine(2);
  for (int i = 0; i < 2; ++i) {
    const std::string url = FileNameToURL(file);
    ASSERT_GE(UnicodeOpenInput(&engine.Finput_files[i], url.c_str(), nullptr, nullptr), 0);
    auto& record = engine.Finput_stream_codecs[i].emplace_back();
    record.st = engine.Finput_files[i]->streams[0];
    record.ctx = ff::avcodec_alloc_context3(nullptr);
  }
  engine.Fnb_input_files = 2;
  engine.CleanUp();
  EXPECT_EQ(engine.nb_input_files(), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(engine.Finput_files[i], nullptr);
    EXPECT_TRUE(engine.Finput_stream_codecs[i].empty());
  }
  EXPECT_TRUE(fs::exists(file));
}

TEST_F(EngineCleanUpTest, PassLogFileNames) {
  TTestEngine engine(1);
  EXPECT_EQ(engine.PassLogFileName(0), "ffmpeg2pass-0.log");
  engine.Fpass_logfilename_prefix = "/tmp/task7";
  EXPECT_EQ(engine.PassLogFileName(12), "/tmp/task7-12.log");
  engine.Fpass_logfilename_prefix = String(2000, 'p');
  EXPECT_EQ(engine.PassLogFileName(1), String(1023, 'p'));
}

}  // namespace
}  // namespace media
