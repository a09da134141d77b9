#include "media/FFmpegLoader/FFmpegLoader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "media/FFmpegLoader/impl/Binding.h"
#include "media/FFmpegLoader/tests/PinnedLibraries.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/sys/DynLib.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

namespace fs = std::filesystem;
using pl::testkit::TempDir;

const impl::TLibraryItem& RowOf(TLibrary library) {
  for (const auto& row : impl::kLibraryTable)
    if (row.Lib == library) return row;
  throw std::logic_error("no row");
}

// How many of the library's entry-point variables are set.
int BoundCount(TLibrary library) {
  int n = 0;
  for (const auto& entry : RowOf(library).Entries) n += entry.Get() != nullptr;
  return n;
}

int EntryCount(TLibrary library) { return static_cast<int>(RowOf(library).Entries.size()); }

// The installed file behind a soname.
fs::path SystemFile(const String& soname) {
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu"})
    if (fs::exists(fs::path(dir) / soname)) return fs::canonical(fs::path(dir) / soname);
  return {};
}

// The loader's text for a failing load or lookup, asked of the loader directly.
String LoadError(const String& path) {
  pl::HMODULE module = pl::LoadLibrary(path);
  if (!module) return pl::LastLibraryError();
  ADD_FAILURE() << path << " loads";
  pl::FreeLibrary(module);
  return {};
}
String LookupError(const String& path, const char* name) {
  pl::HMODULE module = pl::LoadLibrary(path);
  EXPECT_NE(module, nullptr) << path;
  EXPECT_EQ(pl::GetProcAddress(module, name), nullptr);
  String error = pl::LastLibraryError();
  pl::FreeLibrary(module);
  return error;
}

// Points the loader at a folder for the test's scope and puts back what was there.
class LoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Not for the test that must find nothing mapped yet: it runs in a fresh process.
    if (String(::testing::UnitTest::GetInstance()->current_test_info()->name()) !=
        "LoadsEveryLibraryFromTheFolder")
      testing_support::PinInstalledLibraries();
    saved_ = FFLoader().LibraryPath();
    ASSERT_TRUE(dir_.Ok());
    ASSERT_TRUE(pl::ForceDirectories(LibAV()));
    FFLoader().SetLibraryPath(LibAV());
  }
  void TearDown() override {
    // A failed test may leave users behind; the next one starts from none.
    for (const auto& row : impl::kLibraryTable)
      while (FFLoader().Users(row.Lib) > 0) FFLoader().Unload(row.Lib);
    FFLoader().SetLibraryPath(saved_);
    FFLoader().SetLoadHook(avUtil, nullptr);
    FFLoader().SetLoadHook(avFormat, nullptr);
    FFLoader().SetInstallLogger(true);
  }
  String LibAV() const { return dir_.Path("LibAV"); }
  void LinkIn(const String& fileName, const fs::path& target) {
    ASSERT_FALSE(target.empty());
    fs::create_symlink(target, fs::path(LibAV()) / fileName);
  }

  TempDir dir_{"loader"};
  String saved_;
};

TEST_F(LoaderTest, FileNamesAreTheSonames) {
  EXPECT_EQ(TFFmpegLoader::LibraryFileName(avCodec), "libavcodec.so.59");
  EXPECT_EQ(TFFmpegLoader::LibraryFileName(avUtil), "libavutil.so.57");
  EXPECT_EQ(TFFmpegLoader::LibraryFileName(swResample), "libswresample.so.4");
  EXPECT_EQ(TFFmpegLoader::LibraryFileName(avDevice), "libavdevice.so.59");
  EXPECT_EQ(TFFmpegLoader::LibraryFileName(myUtil), "libc.so.6");
  EXPECT_EQ(TFFmpegLoader::LibraryFileName(lbSDL), "libSDL2-2.0.so.0");
}

TEST_F(LoaderTest, EmptySetFailsItsAssertion) {
  for (const auto& call : std::initializer_list<std::function<void()>>{
           [] { FFLoader().Load(TLibraries{}); }, [] { FFLoader().Loaded(TLibraries{}); },
           [] { FFLoader().Unload(TLibraries{}); }})
    EXPECT_EQ(pl::testkit::MessageOf<pl::EAssertionFailed>(call), "Assertion failure");
}

// Without files in the folder the system's libraries are bound; every variable is set, and a
// second user keeps them bound when the first one goes.
TEST_F(LoaderTest, FallsBackToTheSystemAndCountsUsers) {
  const String cwd = pl::GetCurrentDir();
  const char* pathBefore = std::getenv("PATH");
  const String path = pathBefore ? pathBefore : "";
  ASSERT_TRUE(FFLoader().Load(kProbeLibraries)) << FFLoader().LastErrMsg();
  for (TLibrary lib : {avCodec, avFormat, avUtil, swScale, swResample, myUtil})
    EXPECT_EQ(BoundCount(lib), EntryCount(lib)) << TFFmpegLoader::LibraryFileName(lib);
  EXPECT_EQ(BoundCount(avFilter), 0);
  ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  EXPECT_EQ(FFLoader().Users(avCodec), 2);
  EXPECT_EQ(FFLoader().Users(avFilter), 1);
  EXPECT_EQ(pl::GetCurrentDir(), cwd);
  EXPECT_EQ(String(std::getenv("PATH") ? std::getenv("PATH") : ""), path);

  FFLoader().Unload(kProbeLibraries);
  EXPECT_TRUE(FFLoader().Loaded(kQueueLibraries));
  EXPECT_NE(ff::avcodec_open2, nullptr);
  FFLoader().Unload(kQueueLibraries);
  EXPECT_FALSE(FFLoader().Loaded(avCodec));
  EXPECT_EQ(ff::avcodec_open2, nullptr);
  EXPECT_EQ(FFLoader().Users(avCodec), 0);
  FFLoader().Unload(avCodec);  // no users: nothing happens
  EXPECT_EQ(FFLoader().Users(avCodec), 0);
}

// A libavcodec.so.59 that is some other library: the first entry point is missing.
TEST_F(LoaderTest, MissingEntryPointGivesTheTextAndClearsTheLibrary) {
  LinkIn("libavcodec.so.59", SystemFile("libz.so.1"));
  const char* first = RowOf(avCodec).Entries[0].Name;
  const String expected = "Load function " + String(first) + "@libavcodec.so.59 error: " +
                          LookupError(LibAV() + "/libavcodec.so.59", first);
  EXPECT_FALSE(FFLoader().Load(kProbeLibraries));
  EXPECT_EQ(FFLoader().LastErrMsg(), expected);
  EXPECT_FALSE(FFLoader().Loaded(avCodec));
  EXPECT_EQ(BoundCount(avCodec), 0);
  // The libraries loaded before it in the same call are released again.
  EXPECT_EQ(FFLoader().Users(avUtil), 0);
  EXPECT_EQ(BoundCount(avUtil), 0);
}

TEST_F(LoaderTest, UnloadableFileGivesTheLoadLibraryText) {
  dir_.Write("LibAV/libavutil.so.57", "not a library");
  const String file = LibAV() + "/libavutil.so.57";
  const String expected = "Load library " + file + " error: " + LoadError(file);
  EXPECT_FALSE(FFLoader().Load(avUtil));
  EXPECT_EQ(FFLoader().LastErrMsg(), expected);
  EXPECT_EQ(FFLoader().Users(avUtil), 0);
}

// A warm-up maps files without binding or counting: a file it could not map is reported by the
// Load that follows, and a set it mapped loads with one user, unbound again at the last Unload.
TEST_F(LoaderTest, WarmUpLeavesLoadingAndItsErrorsToLoad) {
  dir_.Write("LibAV/libavutil.so.57", "not a library");
  const String file = LibAV() + "/libavutil.so.57";
  EXPECT_EQ(FFLoader().LibraryFile(avUtil), file);
  EXPECT_EQ(FFLoader().LibraryFile(avCodec), "libavcodec.so.59");  // not in the folder
  { TLibraryWarmUp warmUp(kProbeLibraries); }
  EXPECT_FALSE(FFLoader().Loaded(avCodec));
  EXPECT_FALSE(FFLoader().Load(avUtil));
  EXPECT_EQ(FFLoader().LastErrMsg(), "Load library " + file + " error: " + LoadError(file));

  fs::remove(file.c_str());
  TLibraryWarmUp warmUp(kPlayerLibraries);
  ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  EXPECT_EQ(FFLoader().Users(avCodec), 1);
  FFLoader().Unload(kQueueLibraries);
  EXPECT_EQ(ff::avcodec_open2, nullptr);
}

// The player's set fails on SDL; the task component's libraries it shares stay bound.
TEST_F(LoaderTest, FailingSetKeepsLibrariesOfOtherUsers) {
  ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  LinkIn("libSDL2-2.0.so.0", SystemFile("libz.so.1"));
  EXPECT_FALSE(FFLoader().Load(kPlayerLibraries));
  EXPECT_NE(FFLoader().LastErrMsg().find("@libSDL2-2.0.so.0 error: "), String::npos)
      << FFLoader().LastErrMsg();
  EXPECT_TRUE(FFLoader().Loaded(kQueueLibraries));
  EXPECT_EQ(FFLoader().Users(avCodec), 1);
  EXPECT_EQ(BoundCount(lbSDL), 0);
  EXPECT_EQ(ff::SDL_Init, nullptr);
  EXPECT_NE(ff::avformat_open_input, nullptr);
  FFLoader().Unload(kQueueLibraries);
  EXPECT_FALSE(FFLoader().Loaded(avUtil));
}

TEST_F(LoaderTest, HooksRunOnEverySuccessfulLoad) {
  int logHooks = 0, formatHooks = 0;
  FFLoader().SetLoadHook(avUtil, [&] { ++logHooks; });
  FFLoader().SetLoadHook(avFormat, [&] { ++formatHooks; });
  ASSERT_TRUE(FFLoader().Load(kProbeLibraries));
  ASSERT_TRUE(FFLoader().Load(kProbeLibraries));  // already bound: the hooks run again
  FFLoader().SetInstallLogger(false);
  ASSERT_TRUE(FFLoader().Load(avUtil));
  EXPECT_EQ(logHooks, 2);
  EXPECT_EQ(formatHooks, 2);
  FFLoader().Unload(avUtil);
  FFLoader().Unload(kProbeLibraries);
  FFLoader().Unload(kProbeLibraries);
  EXPECT_EQ(FFLoader().Users(avUtil), 0);
}

// Binding avutil bounds what the libraries allocate in one block: a header's claim past it fails
// at once, real blocks are given.
TEST_F(LoaderTest, BindingAVUtilBoundsOneBlock) {
  ASSERT_TRUE(FFLoader().Load(avUtil)) << FFLoader().LastErrMsg();
  EXPECT_EQ(ff::av_malloc(kMaxAllocBlock + 1), nullptr);
  EXPECT_EQ(ff::av_mallocz(std::size_t{0x52666666}), nullptr);
  void* frame = ff::av_malloc(std::size_t{3840} * 2160 * 4);  // a 4K RGBA picture
  EXPECT_NE(frame, nullptr);
  ff::av_free(frame);
  FFLoader().Unload(avUtil);
}

TEST_F(LoaderTest, ThrowingHookFailsTheLoadAndReleasesItsUsers) {
  FFLoader().SetLoadHook(avFormat, [] { throw pl::EAssertionFailed("Assertion failure"); });
  EXPECT_EQ(pl::testkit::MessageOf<pl::EAssertionFailed>([] { FFLoader().Load(kProbeLibraries); }),
            "Assertion failure");
  for (TLibrary lib : {avCodec, avFormat, avUtil, swResample}) EXPECT_EQ(FFLoader().Users(lib), 0);
}

// Every library is taken from a folder of links to the installed files. Run in a fresh process,
// so no library of the set is mapped yet from elsewhere.
TEST_F(LoaderTest, LoadsEveryLibraryFromTheFolder) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TLibrary libraries[] = {avUtil, swResample, avCodec, avFormat, swScale, avFilter, lbSDL};
  for (TLibrary lib : libraries) {
    const String file = TFFmpegLoader::LibraryFileName(lib);
    LinkIn(file, SystemFile(file));
  }
  EXPECT_EXIT(
      {
        bool ok = FFLoader().Load(kPlayerLibraries);
        // Each library's first entry point lies in the linked file.
        for (TLibrary lib : libraries) {
          Dl_info info{};
          ok = ok && dladdr(RowOf(lib).Entries[0].Get(), &info) != 0 && info.dli_fname &&
               String(info.dli_fname) == LibAV() + "/" + TFFmpegLoader::LibraryFileName(lib);
        }
        std::error_code ignored;
        fs::remove_all(dir_.Path(), ignored);  // exit skips the destructors
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace media
