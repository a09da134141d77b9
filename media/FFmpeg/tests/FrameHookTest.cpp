// Frame-hook libraries: results and log texts of adding one, the load-once list, the chain's
// order and release, the PATH rule, and the engine's "vhook" option through a whole conversion.
#include "media/FFmpeg/FrameHook.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/FFmpeg/tests/hooklib/TestHook.h"
#include "media/tests/FrameMedia.h"
#include "media/tests/TestMedia.h"
#include "platform/sys/DynLib.h"
#include "platform/sys/Environment.h"

namespace media::testing {
namespace {

const String kFull = TEST_HOOK_FULL;
const String kNoConfigure = TEST_HOOK_NO_CONFIGURE;
const String kNoProcess = TEST_HOOK_NO_PROCESS;
const String kConfigureFails = TEST_HOOK_CONFIGURE_FAILS;

String FolderOf(const String& path) { return path.substr(0, path.rfind('/')); }

// The event log of the library at `path` (loaded here once more; never unloaded).
struct THookEvents {
  explicit THookEvents(const String& path) {
    const pl::HMODULE module = pl::LoadLibrary(path);
    EXPECT_TRUE(module) << pl::LastLibraryError();
    events = reinterpret_cast<TestHookEventsFn>(pl::GetProcAddress(module, "TestHookEvents"));
    reset = reinterpret_cast<TestHookResetEventsFn>(
        pl::GetProcAddress(module, "TestHookResetEvents"));
    reset();
  }
  String Text() const { return events(); }
  TestHookEventsFn events;
  TestHookResetEventsFn reset;
};

const TestHookState& StateOf(const TFrameHookEntry* entry) {
  return *static_cast<const TestHookState*>(entry->ctx);
}

std::vector<TFrameHookEntry*> Entries(TFrameHookEntry* first) {
  std::vector<TFrameHookEntry*> all;
  for (; first; first = first->next) all.push_back(first);
  return all;
}

class FrameHookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testmedia::LoadTestLibraries(); }
  void TearDown() override { FrameHookRelease(chain); }

  int Add(std::vector<String> args) {
    std::vector<char*> argv;
    for (String& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return FrameHookAdd(chain, static_cast<int>(args.size()), argv.data());
  }
  std::vector<String> Errors() const {
    std::vector<String> texts;
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.Level, llError) << line.Text;
      texts.push_back(line.Text);
    }
    return texts;
  }

  PFrameHookEntry chain = nullptr;
  TLogCapture log;
  pl::testkit::TempDir dir{"hooks_"};
};

TEST_F(FrameHookTest, ResultsAndLogTexts) {
  const String missing = dir.Path("missing.so");
  struct TCase {
    std::vector<String> Args;
    int Result;
    String Logged;  // "" for none
  };
  const std::vector<TCase> cases = {
      {{}, -2, ""},
      {{kNoProcess}, -2, "Failed to find Process entrypoint in " + kNoProcess},
      {{kNoProcess, "x"}, -2, "Failed to find Process entrypoint in " + kNoProcess},
      {{kNoConfigure, "x"}, -2, "Failed to find Configure entrypoint in " + kNoConfigure},
      {{kConfigureFails}, -22, "Failed to Configure " + kConfigureFails},
      {{kNoConfigure}, 0, ""},
      {{kFull}, 0, ""},
      {{kFull, "a", "b"}, 0, ""},
  };
  for (const TCase& c : cases) {
    String trace = "<none>";
    if (!c.Args.empty()) trace = c.Args[0] + (c.Args.size() > 1 ? " " + c.Args[1] : "");
    SCOPED_TRACE(trace);
    log.Clear();
    EXPECT_EQ(Add(c.Args), c.Result);
    EXPECT_EQ(Errors(), c.Logged.empty() ? std::vector<String>{} : std::vector<String>{c.Logged});
    ASSERT_EQ(Entries(chain).size(), c.Result == 0 ? 1u : 0u) << "only an added hook is chained";
    if (chain) {
      EXPECT_TRUE(chain->Process);
      EXPECT_EQ(static_cast<bool>(chain->Configure), c.Args[0] == kFull);
      if (c.Args[0] == kFull) {
        EXPECT_EQ(StateOf(chain).argc, static_cast<int>(c.Args.size()));
        EXPECT_EQ(StateOf(chain).last_slot, 63);
      }
    }
    FrameHookRelease(chain);
  }

  // A file the loader cannot open: -1 with the loader's own text.
  log.Clear();
  EXPECT_EQ(Add({missing}), -1);
  const String reason = pl::LastLibraryError();
  EXPECT_NE(reason.find(missing), String::npos) << reason;
  EXPECT_EQ(Errors(), std::vector<String>{reason});
  EXPECT_EQ(chain, nullptr);
}

TEST_F(FrameHookTest, OnePathLoadsOnceAndChainsEntriesInOrder) {
  // A copy of its own, so that this test alone holds (and finally drops) its loads.
  const String path = dir.Path("hook_copy.so");
  std::filesystem::copy_file(kFull, path);
  THookEvents events(path);  // holds one load

  ASSERT_EQ(Add({path, "a"}), 0);
  ASSERT_EQ(Add({path, "b"}), 0);
  ASSERT_EQ(Add({kNoConfigure}), 0);
  const std::vector<TFrameHookEntry*> entries = Entries(chain);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_NE(entries[0]->ctx, entries[1]->ctx) << "each entry has its own Configure and ctx";
  EXPECT_EQ(String(StateOf(entries[0]).tag), "a");
  EXPECT_EQ(String(StateOf(entries[1]).tag), "b");
  EXPECT_EQ(entries[0]->Process, entries[1]->Process);

  // Each hook sees the picture after the ones before it: inverted three times.
  std::uint8_t pixels[2 * 4] = {0, 10, 200, 255, 1, 2, 3, 4};
  TAVPicture picture;
  picture.data[0] = pixels;
  picture.linesize[0] = 4;
  FrameHookProcess(chain, &picture, AV_PIX_FMT_GRAY8, 3, 2, 123456);
  EXPECT_EQ((std::vector<int>(pixels, pixels + 8)),
            (std::vector<int>{255, 245, 55, 255, 254, 253, 252, 4}));
  EXPECT_EQ(events.Text(), "Pa Pb ");
  for (int i : {0, 1}) {
    const TestHookState& s = StateOf(entries[i]);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(s.pix_fmt, AV_PIX_FMT_GRAY8);
    EXPECT_EQ(s.pts, 123456);
  }

  FrameHookRelease(chain);
  EXPECT_EQ(chain, nullptr);
  FrameHookRelease(chain);
  EXPECT_EQ(events.Text(), "Pa Pb Ra Rb ") << "each Release once, in chain order";

  // Two adds of the path hold one load: dropping it and the helper's unloads the library.
  void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_TRUE(loaded);
  for (int i = 0; i < 3; ++i) dlclose(loaded);
  EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(FrameHookTest, FolderGoesInFrontOfPathUnlessThere) {
  const String folder = FolderOf(kFull);
  const auto cwd = std::filesystem::current_path();
  struct TCase {
    String Library;
    std::optional<String> Path;
    String Expected;
  };
  const std::vector<TCase> cases = {
      {kFull, "/usr/bin:" + folder + ":/bin", "/usr/bin:" + folder + ":/bin"},
      {kFull, "/usr/bin" + folder + "/more", "/usr/bin" + folder + "/more"},  // any substring
      {kFull, String("/usr/bin"), folder + ":/usr/bin"},
      {kFull, std::nullopt, folder},
      {dir.Path("missing.so"), String("/usr/bin"), dir.Path() + ":/usr/bin"},
      {"libm.so.6", String("/usr/bin"), "/usr/bin"},  // no folder: left alone
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Library + " with PATH " + c.Path.value_or("<unset>"));
    pl::ScopedEnvironment env({{"PATH", c.Path}});
    Add({c.Library});
    EXPECT_EQ(pl::GetEnvironmentVariable("PATH"), c.Expected);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    FrameHookRelease(chain);
  }
  EXPECT_EQ(log.Count("Failed to find Process entrypoint in libm.so.6", llError), 1);
}

// ---- The engine's "vhook" option ----------------------------------------------------------------

class THookEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::FFirstHook;
  using TCustomFFmpeg::Fusing_vhook;
};

class VideoHookOptionTest : public EngineFixture<THookEngine> {};

TEST_F(VideoHookOptionTest, OptionAddsHooksToTheEngine) {
  EXPECT_FALSE(engine->Fusing_vhook);
  engine->ParseOption("vhook", kFull + " first");
  engine->ParseOption("vhook", kFull + "|second|x y");
  EXPECT_TRUE(engine->Fusing_vhook);
  const std::vector<TFrameHookEntry*> entries = Entries(engine->FFirstHook);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(String(StateOf(entries[0]).tag), "first");
  EXPECT_EQ(StateOf(entries[1]).argc, 3);

  Renew();
  EXPECT_THROW(engine->ParseOption("vhook", kConfigureFails), FFmpegException);
  EXPECT_FALSE(engine->Fusing_vhook);
  EXPECT_EQ(engine->FFirstHook, nullptr);
  EXPECT_EQ(log.Count("Failed to Configure " + kConfigureFails, llError), 1);
}

class VideoHookRunTest : public RunTestBase {};

// The numbers a video's pictures show, in order.
std::vector<int> FrameNumbers(const String& path) {
  TAVProbe probe(nullptr);
  EXPECT_TRUE(probe.LoadFile(path)) << probe.LastErrMsg();
  std::vector<int> numbers;
  while (probe.Decode()) {
    const TFrameInfo& info = probe.FrameInfo();
    numbers.push_back(testmedia::ReadFrameNumber(
        [&](int x, int y) { return info.Picture.data[0][y * info.Picture.linesize[0] + x]; },
        info.Width, info.Height));
  }
  return numbers;
}

TEST_F(VideoHookRunTest, HookChangesTheEncodedPictures) {
  testmedia::TFrameVideoParams params;
  params.Frames = 12;
  const String source = testmedia::WriteFrameNumberVideo(dir.Path(), params);
  THookEvents events(kFull);
  Options({{"vhook", kFull.c_str()}});
  Input(source);
  Options({{"vcodec", "mpeg4"}, {"qscale", "2"}});
  const String out = Output("inverted.avi");
  ASSERT_TRUE(ConvertInline()) << engine->LastErrMsg();

  // Inverting the luma turns bar b of picture n white exactly when bit b of n is clear.
  std::vector<int> expected;
  for (int n = 0; n < params.Frames; ++n) expected.push_back(255 - n);
  EXPECT_EQ(FrameNumbers(out), expected);
  EXPECT_EQ(events.Text().find("P- P- "), 0u) << events.Text();
}

}  // namespace
}  // namespace media::testing
