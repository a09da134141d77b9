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
// (4) Then "开始" on N rows for each N of --rows (one conversion at a time), --starts times in a
// row, each run stopped a second after it got going. For each Start and each Stop: the command's
// own time, and the longest main-thread round from the command until the run got going (its last
// task made and the run started) or ended (the stop's ends handled, its tasks handed over to be
// freed): the longest wait of a main-thread call (a ping, one also posted as the command begins)
// in wall-clock time and the most processor time the main thread spent while one waited. A ping's
// wait spans the rest of the round it came in and at most the window system's turn after it. Also
// when the last task was made, and the process's resident memory and descriptors (those on the
// rows' sources apart) before the Start, at most during the run, 0.3 s after the run ended and
// once the run's sources are closed (its tasks freed) and a second more has passed. Last, on the
// same rows, one Start stopped once a quarter of its tasks are in the list, with the same figures:
// the tasks made by then should go with the run's end.
//
//   queue_bench [--files N] [--preview P] [--slow] [--tasks T] [--seconds S] [--starts K] [--rows N,M]
//     --files    files in the added folder (default 300)
//     --preview  rows the selection moves through, a Down key every 50 ms (default 100)
//     --slow     the slow open above
//     --tasks    sources converted at once (default 8)
//     --seconds  length of each converted source (default 6)
//     --starts   Starts on each row count (default 3; 0 leaves them out)
//     --rows     the row counts of the Starts, at most 501 each (default 300,501; with --files
//                alone, that many)
//
// Build it Release (a separate build dir without sanitizers) for the figures.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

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

// The main thread's processor time so far, read from any thread.
class TMainCpuClock {
 public:
  TMainCpuClock() { pthread_getcpuclockid(pthread_self(), &clock_); }  // on the main thread
  double Ms() const {
    timespec t{};
    clock_gettime(clock_, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  }

 private:
  clockid_t clock_{};
};

// Posts a ping to the main-thread queue every 2 ms and keeps the longest time one waited, and the
// most processor time the main thread spent while one waited.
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
    longestCpuMs_ = 0;
    longestOverrun_ = {};
    longestInput_ = {};
    pings_ = 0;
    over20_ = 0;
  }
  // Main thread: a ping posted now, so that a command called next is measured from its start.
  void PingNow() { Post(false); }
  double LongestMs() {
    std::lock_guard lock(mutex_);
    return Ms(longest_);
  }
  double LongestCpuMs() {
    std::lock_guard lock(mutex_);
    return longestCpuMs_;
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
  // AOwn: the meter thread's ping, one at a time.
  void Post(bool AOwn) {
    const auto posted = Clock::now();
    const double postedCpu = mainCpu_.Ms();
    pl::Queue(
        [this, posted, postedCpu, AOwn] {
          const auto waited = Clock::now() - posted;
          const double cpu = mainCpu_.Ms() - postedCpu;
          {
            std::lock_guard lock(mutex_);
            if (posted >= since_) {
              longest_ = std::max(longest_, waited);
              longestCpuMs_ = std::max(longestCpuMs_, cpu);
              ++pings_;
              if (waited > std::chrono::milliseconds(20)) ++over20_;
            }
          }
          if (AOwn) pending_ = false;
        },
        this);
  }

  void Run() {
    while (!stop_) {
      if (!pending_.exchange(true)) Post(true);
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
  const TMainCpuClock mainCpu_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> pending_{false};
  std::atomic<bool> inputPending_{false};
  std::mutex mutex_;
  Clock::duration longest_{}, longestOverrun_{}, longestInput_{};
  double longestCpuMs_ = 0;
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

// The most descriptors (in all and on the files under a folder) and resident memory of the process,
// sampled every 100 ms on a thread of its own until Stop.
class TPeakSampler {
 public:
  explicit TPeakSampler(std::string AFolder) : folder_(std::move(AFolder)), thread_([this] { Run(); }) {}
  ~TPeakSampler() { Stop(); }
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  int fds = 0, sources = 0;  // read after Stop
  std::int64_t resident = 0;

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    do {
      int in = 0;
      fds = std::max(fds, bench::OpenDescriptors(folder_.c_str(), &in));
      sources = std::max(sources, in);
      resident = std::max(resident, bench::ResidentKiB());
    } while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; }));
  }
  const std::string folder_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;  // under mutex_
  std::thread thread_;
};

// A Start or Stop command and what follows it until `done`: the command's own time and the longest
// main-thread round from its start (see the top).
struct TCommandFigures {
  double commandMs = 0, commandCpuMs = 0;  // the command's call
  double untilMs = 0;                       // from the command until done
  double roundMs = 0, roundCpuMs = 0;       // the longest main-thread round
  int over20 = 0;                           // pings that waited over 20 ms
  double inputMs = 0;                       // the longest wait of a window-system event
  double noiseMs = 0;                       // how far the pinging thread's 2 ms sleeps overran
};

TCommandFigures Command(TStallMeter& meter, const std::function<void()>& command, const std::function<bool()>& done,
                        double limitSeconds) {
  TCommandFigures f;
  meter.Reset();
  meter.PingNow();
  const auto start = Clock::now();
  const double cpu = ThreadCpuMs();
  command();
  f.commandMs = Ms(Clock::now() - start);
  f.commandCpuMs = ThreadCpuMs() - cpu;
  Loop(done, limitSeconds);
  f.untilMs = Ms(Clock::now() - start);
  Loop([&] { return meter.Pings() > 0; }, 10);  // the ping posted with the command
  f.roundMs = meter.LongestMs();
  f.roundCpuMs = meter.LongestCpuMs();
  f.over20 = meter.Over20();
  f.inputMs = meter.LongestInputMs();
  f.noiseMs = meter.LongestOverrunMs();
  return f;
}

void Print(const char* what, const TCommandFigures& f) {
  std::printf("  %s: command %.2f ms (%.2f ms of processor time); longest main-thread round %.2f ms (%.2f ms of "
              "processor time), %d pings over 20 ms; a click waited up to %.2f ms; the pinging thread's sleeps "
              "overran by up to %.2f ms (the machine's noise)\n",
              what, f.commandMs, f.commandCpuMs, f.roundMs, f.roundCpuMs, f.over20, f.inputMs, f.noiseMs);
}

void Settle(int ms) {
  const auto from = Clock::now();
  Loop([&] { return Clock::now() - from > std::chrono::milliseconds(ms); }, 10);
}

// What a stopped run leaves once its end has been handled: the resident memory 0.3 s later, when
// the descriptors on the sources are back at the level before the run (its tasks freed; up to
// `limitSeconds`), and a second after that.
struct TAfterRun {
  std::int64_t residentSoon = -1, resident = -1;
  int fds = -1, sources = -1;
  double closedMs = -1;  // from the run's end until its sources were closed; -1: not within the limit
};

TAfterRun AfterRun(const std::string& folder, int sourcesBefore, double limitSeconds) {
  TAfterRun a;
  const auto ended = Clock::now();
  auto looked = Clock::time_point{};
  Loop([&] {
    const auto now = Clock::now();
    if (now - looked < std::chrono::milliseconds(20)) return false;
    looked = now;
    if (a.residentSoon < 0 && now - ended >= std::chrono::milliseconds(300)) a.residentSoon = bench::ResidentKiB();
    if (a.closedMs < 0) {
      bench::OpenDescriptors(folder.c_str(), &a.sources);
      if (a.sources <= sourcesBefore) a.closedMs = Ms(now - ended);
    }
    return (a.residentSoon >= 0 && a.closedMs >= 0) || now - ended > std::chrono::duration<double>(limitSeconds);
  }, limitSeconds + 10);
  Settle(1000);
  a.fds = bench::OpenDescriptors(folder.c_str(), &a.sources);
  a.resident = bench::ResidentKiB();
  return a;
}

void Print(const TAfterRun& a, int fdsBefore, int sourcesBefore, std::int64_t residentBefore, int fdsPeak,
           int sourcesPeak, std::int64_t residentPeak) {
  char closed[64] = "not closed within the wait";
  if (a.closedMs >= 0) std::snprintf(closed, sizeof closed, "closed %.0f ms after it ended", a.closedMs);
  std::printf("  descriptors %d before (%d on sources), %d at most during the run (%d on sources), %d after (%d on "
              "sources; those of the run %s)\n",
              fdsBefore, sourcesBefore, fdsPeak, sourcesPeak, a.fds, a.sources, closed);
  std::printf("  resident %.1f MB before, %.1f MB at most during the run, %.1f MB 0.3 s after it ended, %.1f MB "
              "after its sources were closed\n",
              residentBefore / 1024.0, residentPeak / 1024.0, a.residentSoon / 1024.0, a.resident / 1024.0);
}

// (4) above, on `rows` rows of the sources in `folder`; last, a Start stopped while its tasks are made.
void Starts(TQueueBenchWindow& window, TStallMeter& meter, const String& folder, int rows, int starts) {
  std::vector<String> files;
  for (int i = 0; i < rows; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/clip%04d.avi", i);
    files.push_back(folder + name);
  }
  window.Clear();
  window.AddFiles(files);
  Loop([&] { return !window.Adding(); }, 120);
  window.SetSimultaneous(1);
  Settle(300);
  const std::string in = folder;
  for (int k = 1; k <= starts; ++k) {
    int sourcesBefore = 0;
    const int fdsBefore = bench::OpenDescriptors(in.c_str(), &sourcesBefore);
    const std::int64_t rssBefore = bench::ResidentKiB();
    // The peaks are sampled off the main thread, whose rounds are measured.
    TPeakSampler peaks(in);
    const TCommandFigures start =
        Command(meter, [&] { window.Start(); }, [&] { return window.TasksStarted() || !window.Running(); }, 600);
    // A second of the run.
    meter.Reset();
    const auto going = Clock::now();
    const TLoopFigures run =
        Loop([&] { return Clock::now() - going > std::chrono::seconds(1) || !window.Running(); }, 60);
    const double runStallMs = meter.LongestMs(), runCpuMs = meter.LongestCpuMs();
    // The stop, until the run's end has handed its tasks over to be freed.
    const bool ranOut = !window.Running();
    const TCommandFigures stop = Command(meter, [&] { window.Stop(); }, [&] { return !window.Running(); }, 120);
    peaks.Stop();
    const TAfterRun after = AfterRun(in, sourcesBefore, 30);
    std::printf("start %d on %d rows: last task made %.0f ms after the command\n", k, window.Rows(), start.untilMs);
    Print("开始, until the run got going", start);
    std::printf("  a second of the run: longest main-thread round %.2f ms (%.2f ms of processor time), loop steps %d, "
                "longest %.2f ms of processor time\n",
                runStallMs, runCpuMs, run.steps, run.longestStepCpuMs);
    Print(ranOut ? "停止 (the run had ended on its own)" : "停止, until the run ended", stop);
    Print(after, fdsBefore, sourcesBefore, rssBefore, peaks.fds, peaks.sources, peaks.resident);
    std::fflush(stdout);
  }

  // A Start stopped once a quarter of its tasks are in the list: the tasks made by then go with the
  // run's end, not with the next Start.
  int sourcesBefore = 0;
  const int fdsBefore = bench::OpenDescriptors(in.c_str(), &sourcesBefore);
  const std::int64_t rssBefore = bench::ResidentKiB();
  TPeakSampler peaks(in);
  const TCommandFigures start = Command(
      meter, [&] { window.Start(); }, [&] { return window.TasksListed() >= rows / 4 || !window.Running(); }, 600);
  const int listed = window.TasksListed();
  const TCommandFigures stop = Command(meter, [&] { window.Stop(); }, [&] { return !window.Running(); }, 120);
  peaks.Stop();
  const TAfterRun after = AfterRun(in, sourcesBefore, 5);
  std::printf("start on %d rows stopped while its tasks were made (%d in the list, %s):\n", window.Rows(), listed,
              window.TasksStarted() ? "the run had started" : "the run had not started");
  Print("开始, until the stop", start);
  Print("停止, until the run ended", stop);
  Print(after, fdsBefore, sourcesBefore, rssBefore, peaks.fds, peaks.sources, peaks.resident);
  std::fflush(stdout);
}

int Run(int files, int previewRows, bool slow, int tasks, double seconds, int starts, const std::vector<int>& rows) {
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

  // (4) Start on each row count.
  if (starts > 0 && !rows.empty()) {
    const String many = dir.Path("starts");
    std::filesystem::create_directories(many);
    const int most = *std::max_element(rows.begin(), rows.end());
    for (int i = 0; i < most; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/clip%04d.avi", i);
      std::filesystem::copy_file(first, many + name);
    }
    for (const int n : rows) Starts(window, meter, many, n, starts);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 300, preview = 100, tasks = 8, starts = 3;
  double seconds = 6;
  bool slow = false, filesGiven = false;
  std::vector<int> rows;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--slow")) {
      slow = true;
      continue;
    }
    if (i + 1 >= argc) break;
    const char* value = argv[++i];
    if (!std::strcmp(argv[i - 1], "--files")) files = std::max(1, std::atoi(value)), filesGiven = true;
    else if (!std::strcmp(argv[i - 1], "--preview")) preview = std::max(1, std::atoi(value));
    else if (!std::strcmp(argv[i - 1], "--tasks")) tasks = std::clamp(std::atoi(value), 1, 10);
    else if (!std::strcmp(argv[i - 1], "--seconds")) seconds = std::max(1.0, std::atof(value));
    else if (!std::strcmp(argv[i - 1], "--starts")) starts = std::max(0, std::atoi(value));
    else if (!std::strcmp(argv[i - 1], "--rows")) {
      rows.clear();
      for (const char* p = value; *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p) break;
        rows.push_back(static_cast<int>(std::clamp(n, 1L, 501L)));
        p = *end == ',' ? end + 1 : end;
      }
    }
  }
  if (rows.empty()) rows = filesGiven ? std::vector<int>{std::min(files, 501)} : std::vector<int>{300, 501};
  try {
    TQueueBenchWindow::Init(argc, argv);
    return Run(files, preview, slow, tasks, seconds, starts, rows);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "queue_bench: %s\n", e.what());
    return 1;
  }
}
