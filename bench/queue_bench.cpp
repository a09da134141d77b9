// Queue benchmark: drives the conversion queue of the main window offscreen and prints
// (1) how long a folder of N media files takes until every row is shown,
// (2) the longest main-thread stall while that add runs, while the selection moves through P rows
// with the Down key (each row's preview opening) and while T tasks convert at once, after the
// command that started each (whose own time is printed as "command"; for the preview, each key's).
// The window runs its own message loop meanwhile. A stall is measured two ways: the longest wait
// of a main-thread call (a ping that a helper thread posts every 2 ms; it queues behind whatever
// the main thread has to do, the add's row slices and the tasks' reports included), and the most
// processor time the main thread spent in one step of the loop (the program's own work, without
// the time the system gave the conversion threads; one step of the window system's events may
// hold several of the add's slices, with the events that came between them). How far the pinging
// thread's own sleeps overran is printed beside them: a figure of the machine, not of the program.
// The same thread also posts an event to the window system's queue (a Qt event, which the loop
// reaches only between rounds of main-thread calls, as it reaches the user's clicks and keys): its
// longest wait is how long a click would have waited.
//
// With --slow it also selects a row whose open the libraries would take long over (a 99-byte WAV
// whose LIST header claims some 1.3 GB, which they would allocate and clear where nothing
// interrupts them; the bound on one block that binding avutil sets refuses it at once), then the
// row before it: how long each key took, when that row's picture showed, the main-thread stalls
// meanwhile, and how much the slow open took and when that memory went again.
//
// (4) Then "开始" on the folder's rows (one conversion at a time), --starts times in a row, each run
// stopped a second after it got going: each Start's command, the longest main-thread stall from
// the command until the run got going (its last task made) and for that second, when the last
// task was made, and the process's resident memory and descriptors (those on the folder's
// sources apart) before the Start, at most during the run and after the stop; then the stop's
// own figures (the run's end frees its tasks).
//
//   queue_bench [--files N] [--preview P] [--slow] [--tasks T] [--seconds S] [--starts K]
//     --files    files in the added folder (default 300)
//     --preview  rows the selection moves through, a Down key every 50 ms (default 100)
//     --slow     the slow open above
//     --tasks    sources converted at once (default 8)
//     --seconds  length of each converted source (default 6)
//     --starts   Starts on the folder's rows (default 3; 0 leaves them out)
//
// Build it Release (a separate build dir without sanitizers) for the figures.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <QObject>

#include "bench/ProcessUsage.h"
#include "bench/QueueBenchWindow.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/win/MessageLoop.h"

namespace {

using pl::String;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Posts a ping to the main-thread queue every 2 ms and keeps the longest time one waited.
class TStallMeter {
 public:
  TStallMeter() : thread_([this] { Run(); }) {}
  ~TStallMeter() {
    stop_ = true;
    thread_.join();
    pl::RemoveQueued(this);
  }
  // Forgets what was measured; a ping posted before is not counted.
  void Reset() {
    std::lock_guard lock(mutex_);
    since_ = Clock::now();
    longest_ = {};
    longestOverrun_ = {};
    longestInput_ = {};
    pings_ = 0;
    over20_ = 0;
  }
  double LongestMs() {
    std::lock_guard lock(mutex_);
    return Ms(longest_);
  }
  // The longest wait of an event in the window system's queue.
  double LongestInputMs() {
    std::lock_guard lock(mutex_);
    return Ms(longestInput_);
  }
  int Pings() {
    std::lock_guard lock(mutex_);
    return pings_;
  }
  int Over20() {
    std::lock_guard lock(mutex_);
    return over20_;
  }
  // How far the meter's own 2 ms sleeps overran: the machine's noise, which the waits include.
  double LongestOverrunMs() {
    std::lock_guard lock(mutex_);
    return Ms(longestOverrun_);
  }

 private:
  void Run() {
    while (!stop_) {
      if (!pending_.exchange(true)) {
        const auto posted = Clock::now();
        pl::Queue(
            [this, posted] {
              const auto waited = Clock::now() - posted;
              {
                std::lock_guard lock(mutex_);
                if (posted < since_) {
                  pending_ = false;
                  return;
                }
                longest_ = std::max(longest_, waited);
                ++pings_;
                if (waited > std::chrono::milliseconds(20)) ++over20_;
              }
              pending_ = false;
            },
            this);
      }
      if (!inputPending_.exchange(true)) {
        const auto posted = Clock::now();
        QMetaObject::invokeMethod(
            &context_,  // its calls go with it
            [this, posted] {
              const auto waited = Clock::now() - posted;
              std::lock_guard lock(mutex_);
              if (posted >= since_) longestInput_ = std::max(longestInput_, waited);
              inputPending_ = false;
            },
            Qt::QueuedConnection);
      }
      const auto asleep = Clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const auto overran = Clock::now() - asleep - std::chrono::milliseconds(2);
      std::lock_guard lock(mutex_);
      longestOverrun_ = std::max(longestOverrun_, overran);
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<bool> pending_{false};
  std::atomic<bool> inputPending_{false};
  std::mutex mutex_;
  Clock::duration longest_{}, longestOverrun_{}, longestInput_{};
  Clock::time_point since_{};
  int pings_ = 0, over20_ = 0;
  QObject context_;  // the main thread's
  std::thread thread_;
};

// The main thread's processor time, which leaves out the time the system gave other threads.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The window's message loop, as the program runs it, until `done`: the longest step (queued
// calls, one message or one round of the window system's events) in processor time.
struct TLoopFigures {
  double longestStepCpuMs = 0, longestAtMs = 0;
  int steps = 0, over20 = 0;
};
TLoopFigures Loop(const std::function<bool()>& done, double limitSeconds) {
  TLoopFigures f;
  const auto start = Clock::now();
  const auto limit = start + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (Clock::now() > limit) throw pl::Exception("queue_bench: timed out");
    const auto t0 = Clock::now();
    const double c0 = ThreadCpuMs();
    pl::HandleMessage();  // waits for work when there is none
    const double cpu = ThreadCpuMs() - c0;
    if (cpu > f.longestStepCpuMs) f.longestStepCpuMs = cpu, f.longestAtMs = Ms(t0 - start);
    ++f.steps;
    if (cpu > 20) ++f.over20;
  }
  return f;
}

void Merge(TLoopFigures& into, const TLoopFigures& f, double offsetMs) {
  if (f.longestStepCpuMs > into.longestStepCpuMs)
    into.longestStepCpuMs = f.longestStepCpuMs, into.longestAtMs = offsetMs + f.longestAtMs;
  into.steps += f.steps;
  into.over20 += f.over20;
}

void Print(const TLoopFigures& f, TStallMeter& pings) {
  std::printf("  main-thread calls (a ping every 2 ms): %d; longest wait %.2f ms, %d over 20 ms\n", pings.Pings(),
              pings.LongestMs(), pings.Over20());
  std::printf("  window-system events (as a click): longest wait %.2f ms\n", pings.LongestInputMs());
  std::printf("  the pinging thread's own 2 ms sleeps overran by up to %.2f ms (the machine's noise)\n",
              pings.LongestOverrunMs());
  std::printf("  loop steps: %d; longest %.2f ms of processor time at %.0f ms, %d over 20 ms\n", f.steps,
              f.longestStepCpuMs, f.longestAtMs, f.over20);
  std::fflush(stdout);
}

// The selection moved from row 0 through `rows` rows by the Down key, one every 50 ms, as a user
// arrows through the queue: every key's own handling, the loop and the pings between them, and
// when the last row's picture shows.
void Arrow(TQueueBenchWindow& window, TStallMeter& meter, int rows) {
  constexpr auto kGap = std::chrono::milliseconds(50);
  meter.Reset();
  TLoopFigures loop;
  double longestKey = 0;
  int keysOver20 = 0;
  const auto start = Clock::now();
  for (int row = 0; row < rows; ++row) {
    const auto pressed = Clock::now();
    if (row == 0)
      window.SelectRow(0);
    else
      window.PressDown();
    const double key = Ms(Clock::now() - pressed);
    longestKey = std::max(longestKey, key);
    keysOver20 += key > 20;
    const auto next = pressed + kGap;
    Merge(loop, Loop([&] { return Clock::now() >= next; }, 60), Ms(Clock::now() - start));
  }
  const auto lastKey = Clock::now();
  const String last = window.SourceOf(rows - 1);
  Merge(loop, Loop([&] { return window.PreviewShowing() == last; }, 60), Ms(lastKey - start));
  std::printf("preview: %d rows, a Down key every 50 ms: longest key %.2f ms, %d over 20 ms; the last row's "
              "picture %.0f ms after its key, %.0f ms after the first\n",
              rows, longestKey, keysOver20, Ms(Clock::now() - lastKey), Ms(Clock::now() - start));
  Print(loop, meter);
}

// The 99-byte WAV: RIFF/WAVE, a 16-byte "fmt " chunk, then a "LIST" chunk of declared size
// 0xFA00001A holding "INFO" and one sub-chunk that declares 0x52000000 bytes.
String WriteSlowWav(const String& AFolder) {
  std::string bytes;
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto u16 = [&](std::uint16_t v) { bytes += static_cast<char>(v & 0xFF), bytes += static_cast<char>(v >> 8); };
  bytes += "RIFF";
  u32(91);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1), u16(2), u32(44100), u32(176400), u16(4), u16(16);
  bytes += "LIST";
  u32(0xFA00001A);
  bytes += "INFOISFT";
  u32(0x52000000);
  bytes.resize(99, '\0');
  const String path = AFolder + "/slow.wav";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw pl::Exception("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

// The slow row selected, then after 300 ms the row before it (see the top).
void SlowOpen(TQueueBenchWindow& window, TStallMeter& meter, const String& folder) {
  const int row = window.AddPlainRow(WriteSlowWav(folder));
  const String before = window.SourceOf(row - 1);
  const std::int64_t resident = bench::ResidentKiB();
  bench::ResetPeakMemory();
  meter.Reset();
  TLoopFigures loop;
  const auto start = Clock::now();
  window.SelectRow(row);
  const double selectMs = Ms(Clock::now() - start);
  Merge(loop, Loop([&] { return Clock::now() - start >= std::chrono::milliseconds(300); }, 600), 0);
  const auto up = Clock::now();
  window.PressUp();
  const double upMs = Ms(Clock::now() - up);
  Merge(loop, Loop([&] { return window.PreviewShowing() == before; }, 600), Ms(up - start));
  const double shownMs = Ms(Clock::now() - up);
  // The slow open's memory goes when it has failed on its own thread (two minutes at most). An
  // open that clears the claim grows by far more than `grown` within its first seconds; one that
  // has not by 10 s never took it.
  const std::int64_t grown = 64 * 1024;
  const auto tookClaim = [&] { return bench::PeakResidentKiB() - resident > grown; };
  Loop([&] {
    const auto elapsed = Clock::now() - start;
    return (tookClaim() && bench::ResidentKiB() - resident < grown) ||
           (!tookClaim() && elapsed > std::chrono::seconds(10)) || elapsed > std::chrono::minutes(2);
  }, 600);
  const double peakMb = (bench::PeakResidentKiB() - resident) / 1024.0;
  char memory[128];
  if (!tookClaim())
    std::snprintf(memory, sizeof memory, "the process grew by %.0f MB at most (the claim never taken)", peakMb);
  else if (bench::ResidentKiB() - resident < grown)
    std::snprintf(memory, sizeof memory, "the slow open's %.0f MB gone %.0f ms after the first key", peakMb,
                  Ms(Clock::now() - start));
  else
    std::snprintf(memory, sizeof memory, "the slow open's %.0f MB still held after 2 minutes", peakMb);
  std::printf("slow open: the slow row's key %.2f ms; the row before's key %.2f ms, its picture %.0f ms after it; %s\n",
              selectMs, upMs, shownMs, memory);
  Print(loop, meter);
}

// (4) above.
void Starts(TQueueBenchWindow& window, TStallMeter& meter, const String& folder, int starts) {
  window.Clear();
  window.AddFolder(folder);
  Loop([&] { return !window.Adding(); }, 120);
  window.SetSimultaneous(1);
  const auto settle = [] {
    const auto from = Clock::now();
    Loop([&] { return Clock::now() - from > std::chrono::milliseconds(300); }, 10);
  };
  settle();
  const std::string in = folder;
  for (int k = 1; k <= starts; ++k) {
    int sourcesBefore = 0;
    const int fdsBefore = bench::OpenDescriptors(in.c_str(), &sourcesBefore);
    const std::int64_t rssBefore = bench::ResidentKiB();
    meter.Reset();
    const auto starting = Clock::now();
    const double startCpu = ThreadCpuMs();
    window.Start();
    const double commandMs = Ms(Clock::now() - starting), commandCpuMs = ThreadCpuMs() - startCpu;
    TLoopFigures loop = Loop([&] { return window.TasksStarted() || !window.Running(); }, 600);
    const auto built = Clock::now();
    const double buildStallMs = meter.LongestMs();
    const double buildStepMs = loop.longestStepCpuMs;
    int fdsPeak = 0, sourcesPeak = 0;
    std::int64_t rssPeak = 0;
    auto sampled = Clock::time_point{};
    Merge(loop, Loop([&] {
      const auto now = Clock::now();
      if (now - sampled > std::chrono::milliseconds(100)) {
        sampled = now;
        int sources = 0;
        fdsPeak = std::max(fdsPeak, bench::OpenDescriptors(in.c_str(), &sources));
        sourcesPeak = std::max(sourcesPeak, sources);
        rssPeak = std::max(rssPeak, bench::ResidentKiB());
      }
      return now - built > std::chrono::seconds(1) || !window.Running();
    }, 60), Ms(built - starting));
    const double runStallMs = meter.LongestMs(), runInputMs = meter.LongestInputMs();
    const int runPings = meter.Pings(), runOver20 = meter.Over20();
    // The stop, and the run's end that frees its tasks.
    meter.Reset();
    const auto stopping = Clock::now();
    const double stopCpu = ThreadCpuMs();
    window.Stop();
    const double stopCpuMs = ThreadCpuMs() - stopCpu;
    const double stopCommandMs = Ms(Clock::now() - stopping);
    const TLoopFigures stop = Loop([&] { return !window.Running(); }, 120);
    const double stoppedMs = Ms(Clock::now() - stopping);
    settle();
    int sourcesAfter = 0;
    const int fdsAfter = bench::OpenDescriptors(in.c_str(), &sourcesAfter);
    const std::int64_t rssAfter = bench::ResidentKiB();
    std::printf("start %d on %d rows: command %.2f ms (%.2f ms of processor time); last task made %.0f ms after it; until then the longest "
                "wait %.2f ms, the longest loop step %.2f ms\n",
                k, window.Rows(), commandMs, commandCpuMs, Ms(built - starting), buildStallMs, buildStepMs);
    std::printf("  descriptors %d before (%d on sources), %d at most during the run (%d on sources), %d after; "
                "resident %.1f MB before, %.1f MB at most during, %.1f MB after\n",
                fdsBefore, sourcesBefore, fdsPeak, sourcesPeak, fdsAfter, rssBefore / 1024.0, rssPeak / 1024.0,
                rssAfter / 1024.0);
    std::printf("  from the command to a second into the run: main-thread calls %d, longest wait %.2f ms, %d over 20 ms; "
                "window-system events' longest wait %.2f ms; loop steps %d, longest %.2f ms of processor time at %.0f ms, "
                "%d over 20 ms\n",
                runPings, runStallMs, runOver20, runInputMs, loop.steps, loop.longestStepCpuMs, loop.longestAtMs,
                loop.over20);
    std::printf("  the stop: command %.2f ms (%.2f ms of processor time), run ended %.0f ms after it; meanwhile\n",
                stopCommandMs, stopCpuMs, stoppedMs);
    Print(stop, meter);
  }
}

int Run(int files, int previewRows, bool slow, int tasks, double seconds, int starts) {
  pl::testkit::TempDir dir("queue_bench_");
  if (!dir.Ok()) throw pl::Exception("cannot make a temporary folder");
  std::printf("queue_bench: %u cores; %d files in the folder; %d tasks of %gs at once\n",
              std::thread::hardware_concurrency(), files, tasks, seconds);
  std::fflush(stdout);
  const String in = dir.Path("folder");
  const String runs = dir.Path("run");
  std::filesystem::create_directories(in);
  std::filesystem::create_directories(runs);
  std::filesystem::create_directories(dir.Path("home"));
  // The window first: its logger is the process's logger, which the media writers use too.
  TQueueBenchWindow window(dir.Path("home"));
  media::testmedia::TTestMediaParams small;
  small.Seconds = 1;
  const String first =
      media::testmedia::WriteTestMedia(in, media::testmedia::TTestMedia::AviMpeg4Mp3, small, "clip0000.avi");
  for (int i = 1; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "clip%04d.avi", i);
    std::filesystem::copy_file(first, in + "/" + name);
  }
  media::testmedia::TTestMediaParams big;
  big.Seconds = seconds;
  big.Width = 640;
  big.Height = 480;
  std::vector<String> sources;
  const String runFirst =
      media::testmedia::WriteTestMedia(runs, media::testmedia::TTestMedia::AviMpeg4Mp3, big, "src0.avi");
  sources.push_back(runFirst);
  for (int i = 1; i < tasks; ++i) {
    const String name = runs + "/src" + std::to_string(i) + ".avi";
    std::filesystem::copy_file(runFirst, name);
    sources.push_back(name);
  }

  TStallMeter meter;  // its pings also keep the loop turning while the bench only waits
  Loop([start = Clock::now()] { return Clock::now() - start > std::chrono::milliseconds(300); }, 10);

  // (1) The folder.
  const auto adding = Clock::now();
  window.AddFolder(in);  // the command: the chooser's choice, the folder's listing, the probes started
  const double addCallMs = Ms(Clock::now() - adding);
  meter.Reset();
  Clock::time_point lastRow{};
  const TLoopFigures add = Loop(
      [&] {
        if (window.Rows() == files && lastRow == Clock::time_point{}) lastRow = Clock::now();
        return !window.Adding();
      },
      60);
  const auto added = Clock::now();
  Loop([&] { return Clock::now() - added > std::chrono::milliseconds(100); }, 10);  // the last paint
  std::printf("folder add: %d rows; command %.2f ms; every row shown after %.0f ms, add finished after %.0f ms\n",
              window.Rows(), addCallMs, Ms((lastRow == Clock::time_point{} ? added : lastRow) - adding),
              Ms(added - adding));
  Print(add, meter);
  std::fflush(stdout);

  // (2) The preview while the selection moves, and a slow open.
  Arrow(window, meter, std::min(previewRows, window.Rows()));
  if (slow) SlowOpen(window, meter, dir.Path());

  // (3) The run.
  window.Clear();
  window.AddFiles(sources);
  Loop([&] { return !window.Adding(); }, 60);
  window.SetSimultaneous(tasks);
  const auto starting = Clock::now();
  window.Start();  // the command: the tasks made from the rows, the first ones started
  const double startMs = Ms(Clock::now() - starting);
  meter.Reset();
  const TLoopFigures run = Loop([&] { return !window.Running(); }, 600);
  const auto ran = Clock::now();
  std::printf("run of %d tasks: command %.2f ms, run %.0f ms, rows done %d of %d\n", tasks, startMs,
              Ms(ran - starting), window.DoneRows(), window.Rows());
  Print(run, meter);

  // (4) Start on the folder's rows.
  if (starts > 0) Starts(window, meter, in, starts);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 300, preview = 100, tasks = 8, starts = 3;
  double seconds = 6;
  bool slow = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--slow")) {
      slow = true;
      continue;
    }
    if (i + 1 >= argc) break;
    const char* value = argv[++i];
    if (!std::strcmp(argv[i - 1], "--files")) files = std::max(1, std::atoi(value));
    else if (!std::strcmp(argv[i - 1], "--preview")) preview = std::max(1, std::atoi(value));
    else if (!std::strcmp(argv[i - 1], "--tasks")) tasks = std::clamp(std::atoi(value), 1, 10);
    else if (!std::strcmp(argv[i - 1], "--seconds")) seconds = std::max(1.0, std::atof(value));
    else if (!std::strcmp(argv[i - 1], "--starts")) starts = std::max(0, std::atoi(value));
  }
  try {
    TQueueBenchWindow::Init(argc, argv);
    return Run(files, preview, slow, tasks, seconds, starts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "queue_bench: %s\n", e.what());
    return 1;
  }
}
