// Player benchmark: plays a synthetic 1280x720 30 fps H.264 + AAC clip into a host window of the
// same size and prints the pictures shown and dropped and the longest time the main thread spent
// in one round of its message loop (painting the frames, delivering the events) while the clip
// played (and the most processor time it used in one, which the machine's load does not inflate),
// then the time Stop(true) took. First it opens the clip paused, as the preview panel does, and
// prints the processor time the process used while the playback held still.
//
//   player_bench [--seconds N] [--grab <file.png>] [--host WxH] [--smoke]
//     --seconds  length of the clip (default 10)
//     --grab     save a picture of the host window halfway through the clip
//     --host     the host window's size (default the clip's, 1280x720)
//     --smoke    a 1-second clip and a short paused hold: only that it runs (the figures mean
//                little)
//
// It runs on the window layer's display (xcb when DISPLAY is set) or offscreen, and on SDL's
// "dummy" audio driver unless SDL_AUDIODRIVER names another (the player holds the dummy driver to
// the wall clock). The video follows the audio clock, so it also prints how fast that clock ran
// against the wall clock: a driver that plays too fast makes the video catch up by dropping a
// picture each time it falls a frame behind.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "bench/ProcessUsage.h"
#include "media/FFPlay/FFPlay.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Format.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"

namespace {

using pl::String;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrameRate = 30;

// Counts the pictures the refresh step draws.
class TCountingPlayer final : public media::TCustomPlayer {
 public:
  using media::TCustomPlayer::TCustomPlayer;
  ~TCountingPlayer() override { Shutdown(); }
  void VideoDisplay() override {
    const auto t0 = std::chrono::steady_clock::now();
    media::TCustomPlayer::VideoDisplay();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (media::TVideoState* is = FVideoState; is && is->video_stream >= 0) {
      if (shown == 0) firstShown = std::chrono::steady_clock::now();
      ++shown;
      drawMs += ms;
      drawMaxMs = std::max(drawMaxMs, ms);
    }
  }
  std::atomic<int> shown{0};
  double drawMs = 0, drawMaxMs = 0;  // play thread
  std::chrono::steady_clock::time_point firstShown{};  // play thread, read after Stop
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int Run(double seconds, const String& grab, int hostWidth, int hostHeight, bool smoke) {
  pl::testkit::TempDir dir("player_bench_");
  if (!dir.Ok()) throw pl::Exception("cannot make a temporary folder");
  media::testmedia::TTestMediaParams params;
  params.Seconds = seconds;
  params.Width = kWidth;
  params.Height = kHeight;
  params.FrameRate = kFrameRate;
  std::printf("player_bench: %u cores, writing a %gs %dx%d %d fps H.264 clip\n",
              std::thread::hardware_concurrency(), seconds, kWidth, kHeight, kFrameRate);
  std::fflush(stdout);
  const String file =
      media::testmedia::WriteTestMedia(dir.Path(), media::testmedia::TTestMedia::Mp4H264Aac, params);

  const pl::WNDPROC proc = pl::MakeWndProc(pl::DefWindowProc);
  pl::WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = pl::CreateSolidBrush(pl::RGB(40, 40, 40));
  wc.lpszClassName = "PlayerBenchHost";
  pl::RegisterClass(wc);
  const pl::HWND host = pl::CreateWindowEx(0, "PlayerBenchHost", "player_bench",
                                           pl::WS_POPUP | pl::WS_VISIBLE, 0, 0, hostWidth, hostHeight,
                                           {}, 0, nullptr);

  // The host is up and painted before the playback starts, as the application's panel is.
  for (const auto shown = Clock::now(); Clock::now() - shown < std::chrono::milliseconds(300);) {
    pl::ProcessMessages();
    pl::Sleep(5);
  }

  TCountingPlayer player(nullptr);
  if (!player.LoadAVLib("")) throw pl::Exception(player.LastErrMsg());
  {
    // Paused on its first picture, nothing moves: what the process spends is the player's waiting.
    if (!player.Open(file, host, true)) throw pl::Exception(player.LastErrMsg());
    for (const auto t = Clock::now(); Clock::now() - t < std::chrono::milliseconds(smoke ? 200 : 1000);) {
      pl::ProcessMessages();
      pl::Sleep(10);
    }
    const double idleSeconds = smoke ? 0.5 : 5;
    const double cpu0 = bench::ProcessCpuSeconds();
    const auto wall0 = Clock::now();
    while (Clock::now() - wall0 < std::chrono::duration<double>(idleSeconds)) {
      pl::ProcessMessages();
      pl::Sleep(50);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    std::printf("opened paused: %.2f %% of a core over %.0f s (%d pictures shown)\n",
                (bench::ProcessCpuSeconds() - cpu0) / wall * 100, wall, player.shown.load());
    player.Stop(true);
    player.shown = 0;
    player.drawMs = player.drawMaxMs = 0;
  }
  std::atomic<bool> ended{false};
  player.SetOnState([&](pl::TObject*, media::TPlayState s) {
    if (s == media::psEnd || s == media::psStop) ended = true;
  });
  const auto opening = Clock::now();
  if (!player.Open(file, host)) throw pl::Exception(player.LastErrMsg());
  std::printf("streams: video %d, audio %d\n", player.VideoStreamIndex(), player.AudioStreamIndex());

  const auto start = Clock::now();
  const auto limit = start + std::chrono::duration<double>(seconds * 3 + 10);
  Clock::duration longest{}, longestAt{};
  int rounds = 0, over20 = 0;
  double longestCpuMs = 0, cpuMs = 0;  // the main thread's own processor time in one round, in all
  bool grabbed = grab.empty();
  // Least-squares slope of the audio clock over the wall clock, leaving out the first and the
  // last second (the clock moves in steps of one device buffer; the fit averages them out).
  double sw = 0, sa = 0, sww = 0, swa = 0;
  int samples = 0;
  while (!ended && Clock::now() < limit) {
    const auto t0 = Clock::now();
    if (media::TVideoState* is = player.FVideoState;
        is != nullptr && is->audio_stream >= 0 && t0 - start >= std::chrono::seconds(1) &&
        t0 - start < std::chrono::duration<double>(seconds - 1)) {
      const double w = std::chrono::duration<double>(t0 - start).count();
      const double a = is->GetAudioClock();
      sw += w;
      sa += a;
      sww += w * w;
      swa += w * a;
      ++samples;
    }
    const double cpu0 = ThreadCpuMs();
    pl::ProcessMessages();
    const double roundCpuMs = ThreadCpuMs() - cpu0;
    longestCpuMs = std::max(longestCpuMs, roundCpuMs);
    cpuMs += roundCpuMs;
    const auto spent = Clock::now() - t0;
    if (spent > longest) {
      longest = spent;
      longestAt = t0 - start;
    }
    ++rounds;
    if (Ms(spent) > 20) ++over20;
    if (!grabbed && Clock::now() - start > std::chrono::duration<double>(seconds / 2)) {
      grabbed = true;
      if (auto image = pl::testkit::Grab(host)) {
        pl::TPngImage png;
        png.Assign(image.get());
        png.SaveToFile(grab);
        std::printf("grabbed %s\n", grab.c_str());
      }
    }
    pl::Sleep(1);
  }
  const double played = std::chrono::duration<double>(Clock::now() - start).count();
  const auto s0 = Clock::now();
  player.Stop(true);
  const double stopMs = Ms(Clock::now() - s0);

  const int total = static_cast<int>(seconds * kFrameRate + 0.5);
  const int shown = player.shown;
  std::printf("%s after %.2f s of %.2f s\n", ended ? "ended" : "TIMED OUT", played, seconds);
  std::printf("pictures: %d in the clip, %d shown, %d dropped\n", total, shown, total - shown);
  if (shown > 0)
    std::printf("first picture shown %.0f ms after Open was called (sound starts with it)\n",
                Ms(player.firstShown - opening));
  if (samples > 100) {
    const double slope = (samples * swa - sw * sa) / (samples * sww - sw * sw);
    std::printf("audio clock against the wall clock: %+.2f %% (%+.0f ms in 10 s)\n",
                (slope - 1) * 100, (slope - 1) * 10000);
  }
  std::printf("drawing a picture on the play thread: %.2f ms on average, %.2f ms at most\n",
              shown > 0 ? player.drawMs / shown : 0.0, player.drawMaxMs);
  std::printf("longest main-thread round while playing: %.2f ms at %.0f ms (%d of %d rounds over 20 ms)\n",
              Ms(longest), Ms(longestAt), over20, rounds);
  std::printf("  its own processor time: %.2f ms at most in one round (without the machine's load), %.2f ms per "
              "picture shown\n",
              longestCpuMs, shown > 0 ? cpuMs / shown : 0.0);
  std::printf("Stop(true): %.2f ms\n", stopMs);
  pl::DestroyWindow(host);
  pl::UnregisterClass("PlayerBenchHost");
  pl::FreeWndProc(proc);
  return ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  String grab;
  int hostWidth = kWidth, hostHeight = kHeight;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      smoke = true;
      seconds = 1;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc) {
      grab = argv[++i];
    } else if (std::strcmp(argv[i], "--host") == 0 && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &hostWidth, &hostHeight) == 2 && hostWidth > 0 &&
               hostHeight > 0) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: %s [--seconds N] [--grab <file.png>] [--host WxH] [--smoke]\n", argv[0]);
      return 2;
    }
  }
  if (seconds <= 0) seconds = 10;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pl::InitPlatform(argc, argv);
  try {
    return Run(seconds, grab, hostWidth, hostHeight, smoke);
  } catch (const std::exception& e) {
    std::printf("FAILED: %s\n", e.what());
    return 1;
  }
}
