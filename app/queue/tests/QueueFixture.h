#pragma once
// The queue controller's test bench: a real task component and a real report list on an offscreen
// form, a host that records what the controller asks of the window, fakes for the power-off,
// sound and shell seams, and synthetic sources written by the media test kit.

#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/queue/QueueController.h"
#include "media/tests/TestMedia.h"
#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/core/Threads.h"
#include "platform/sys/Power.h"
#include "platform/sys/Sound.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/TestWait.h"
#include "platform/shell/ShellOps.h"
#include "platform/testkit/TestFiles.h"

namespace app::queuetest {

using pl::String;

class FakeHost : public IQueueHost {
 public:
  String OutputFolder() override { return folder; }
  int NamingChoice() override { return naming; }
  int AfterRunChoice() override { return afterRun; }
  int SimultaneousChoice() override { return simultaneous; }
  int PriorityChoice() override { return priority; }
  void ApplyControlStates(const TControlStates& AStates) override { states.push_back(AStates); }
  void AppendLog(const String& ALine) override { log.push_back(ALine); }
  void ClearLog() override { ++logClears; }  // the lines stay here, for the tests to read
  void ShowSkinMessage(const String& AText) override { skinMessages.push_back(AText); }
  void StopPreview() override { ++previewStops; }
  String ProgramFolder() override { return programFolder; }

  bool Logged(const String& APart) const {
    for (const String& line : log)
      if (line.find(APart) != String::npos) return true;
    return false;
  }

  String folder, programFolder;
  int naming = 0, afterRun = 0, simultaneous = 0, priority = 3;
  std::vector<TControlStates> states;
  std::vector<String> log, skinMessages;
  int previewStops = 0;
  int logClears = 0;
};

class FakeSessionManager : public pl::ISessionManager {
 public:
  bool PowerOff(String&) override {
    ++calls;
    return true;
  }
  int calls = 0;
};

class FakeSoundSink : public pl::SoundSink {
 public:
  bool Play(const String& file, bool) override {
    played.push_back(file);
    return true;
  }
  void Stop() override {}
  std::vector<String> played;
};

// Records the folders and pages the shell is asked to open, and takes them unless `accept` is
// false (no file manager); installed for its lifetime.
class ScopedOpener : public pl::ShellOpener {
 public:
  ScopedOpener() { previous_ = pl::SetShellOpener(this); }
  ~ScopedOpener() override { pl::SetShellOpener(previous_); }
  bool Open(const String& Url, const pl::TShellOpenFailed&) override {
    opened.push_back(Url);
    return accept;
  }
  std::vector<String> opened;
  bool accept = true;

 private:
  pl::ShellOpener* previous_ = nullptr;
};

class QueueTest : public pl::testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(dir.Ok());
    media::testmedia::LoadTestLibraries();
    pl::Application->SetTitle("Tolvane苹果Apple格式转换器");
    pl::SetSessionManager(session);
    pl::SetSoundSink(sound);
    host.folder = dir.Path("out");
    std::filesystem::create_directories(host.folder);
    host.programFolder = dir.Path("program");
    form = pl::TCustomForm::Create<pl::TForm>(nullptr);
    form->SetBounds(0, 0, 640, 300);
    list = pl::TComponent::Create<pl::listview::TReportListView>(form);
    list->SetBounds(0, 0, 640, 300);
    list->SetParent(form);
    list->SetViewStyle(pl::vsReport);
    list->SetOwnerDraw(true);
    form->Show();
    SetupQueueColumns(*list);
    ffqueue = std::make_unique<media::TFFmpegQueue>(nullptr);
    controller = std::make_unique<TQueueController>(*ffqueue, *list, host);
    controller->StartUp();
  }

  void TearDown() override {
    controller.reset();
    ffqueue.reset();
    pl::SetSessionManager(nullptr);
    pl::SetSoundSink(nullptr);
    ControlTest::TearDown();
  }

  // A synthetic AVI source of `seconds` in the source folder, under `name`.
  String Source(const String& name, double seconds = 1.0) {
    std::filesystem::create_directories(dir.Path("in"));
    media::testmedia::TTestMediaParams params;
    params.Seconds = seconds;
    return media::testmedia::WriteTestMedia(dir.Path("in"), media::testmedia::TTestMedia::AviMpeg4Mp3,
                                            params, name);
  }

  // `count` sources: the synthetic AVI `first` of `seconds` and copies of it, APrefix<100+i>.avi.
  std::vector<String> SourceCopies(const String& first, const String& prefix, int count, double seconds = 1.0) {
    std::vector<String> sources{Source(first, seconds)};
    for (int i = 1; i < count; ++i) {
      sources.push_back(dir.Path("in/") + prefix + std::to_string(100 + i) + ".avi");
      std::filesystem::copy_file(sources.front(), sources.back());
    }
    return sources;
  }

  // An AVI profile (mpeg4 + mp3) as the options dialog leaves it for `source`.
  profiles::ProfileFields Fields(const String& source) const {
    profiles::ProfileFields f;
    f.Video_FileExt = ".avi";
    f.Video_VideoCodec = "mpeg4";
    f.Video_AudioCodec = "libmp3lame";
    f.Video_TimeStart = 0;
    f.Video_OutPutFileName = host.folder + "/" + pl::ChangeFileExt(pl::ExtractFileName(source), ".avi");
    return f;
  }

  // An MP3 profile as row 200 gives it (no pictures) for `source`.
  profiles::ProfileFields Mp3Fields(const String& source) const {
    profiles::ProfileFields f = Fields(source);
    f.Video_FileExt = ".mp3";
    f.Video_VideoCodec.clear();
    f.Video_DisableVideo = true;
    f.Video_OutPutFileName = pl::ChangeFileExt(f.Video_OutPutFileName, ".mp3");
    return f;
  }

  // Pumps the main-thread queue until `done` or the time is up.
  static bool WaitUntil(const std::function<bool()>& done, int ms = pl::testkit::kWaitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      pl::CheckSynchronize(5);
    }
    return true;
  }

  // Waits until `done` or the time is up without running the window's loop (no slice, no result
  // reaches the window meanwhile).
  static bool WaitWithoutLoop(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(pl::testkit::kWaitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  void Add(TAddRoad road, std::vector<String> sources) {
    const profiles::ProfileFields f = Fields(sources.front());
    controller->AddSources(road, std::move(sources), f);
    ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
  }

  void RunToEnd() {
    controller->StartClick();
    ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  }

  // Makes the output `name` in the output folder impossible to write, though free to the naming
  // rule: a link into a folder that does not exist, written through with "直接覆盖该文件" (with
  // "自动生成相应的新文件名" a link, also one to nothing, is a taken name).
  void BlockOutput(const String& name) {
    std::filesystem::create_symlink(dir.Path("missing") + "/" + name, host.folder + "/" + name);
    host.naming = ncOverwrite;
  }

  // What the process's descriptors are open on (each one's link in /proc/self/fd; a deleted
  // file's ends in " (deleted)"), path-only ones included, among them those under AFolders.
  static std::vector<String> OpenFiles(const std::vector<String>& AFolders = {}) {
    std::vector<String> out;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
      std::error_code linkError;
      const String target = std::filesystem::read_symlink(fd.path(), linkError).string();
      if (linkError) continue;
      if (AFolders.empty() || std::any_of(AFolders.begin(), AFolders.end(), [&](const String& AFolder) {
            return target.rfind(AFolder + "/", 0) == 0;
          }))
        out.push_back(target);
    }
    return out;
  }
  // The process's descriptors on files of the source folder.
  int OpenSources() { return static_cast<int>(OpenFiles({dir.Path("in")}).size()); }

  // Runs ABody in a process of its own (a death test's), where the limit of open files, soft and
  // hard, is 1024 and AInUse descriptors are open when ABody starts (a hard limit once lowered
  // cannot be raised again). The test fails when ABody fails there, with ABody's failures.
  static void UnderAnOpenFileLimit(int AInUse, const std::function<void()>& ABody) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunUnderAnOpenFileLimit(AInUse, ABody), ::testing::ExitedWithCode(0), "");
  }
  [[noreturn]] static void RunUnderAnOpenFileLimit(int AInUse, const std::function<void()>& ABody) {
    // A death test's process reports no failure of its own: they go to its error output.
    ::testing::TestPartResultArray failures;
    {
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
      rlimit limit{};
      limit.rlim_cur = limit.rlim_max = 1024;
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ADD_FAILURE() << "the limit was not lowered";
      for (int open = static_cast<int>(OpenFiles().size()); open < AInUse; ++open)
        if (::open("/dev/null", O_RDONLY | O_CLOEXEC) < 0) ADD_FAILURE() << "descriptor " << open;
      if (failures.size() == 0) ABody();
    }
    for (int i = 0; i < failures.size(); ++i) {
      const ::testing::TestPartResult& failure = failures.GetTestPartResult(i);
      std::fprintf(stderr, "%s:%d: %s\n", failure.file_name() ? failure.file_name() : "", failure.line_number(),
                   failure.message());
    }
    std::fflush(stderr);
    std::_Exit(failures.size() == 0 ? 0 : 1);
  }

  int Rows() { return list->Items()->Count(); }
  String Cell(int row, int col) { return list->GetTextAtColRow(col, row); }
  std::vector<String> Column(int col) {
    std::vector<String> out;
    for (int r = 0; r < Rows(); ++r) out.push_back(Cell(r, col));
    return out;
  }
  // The rows whose status reads `status`.
  int RowsReading(const String& status) {
    const std::vector<String> column = Column(qcolStatus);
    return static_cast<int>(std::count(column.begin(), column.end(), status));
  }
  std::vector<String> OutputFiles() {
    std::vector<String> out;
    for (const auto& e : std::filesystem::directory_iterator(host.folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  pl::testkit::TempDir dir{"queue"};
  FakeHost host;
  std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
  std::shared_ptr<FakeSoundSink> sound = std::make_shared<FakeSoundSink>();
  ScopedOpener opener;
  pl::TForm* form = nullptr;
  pl::listview::TReportListView* list = nullptr;
  std::unique_ptr<media::TFFmpegQueue> ffqueue;
  std::unique_ptr<TQueueController> controller;
};

}  // namespace app::queuetest
