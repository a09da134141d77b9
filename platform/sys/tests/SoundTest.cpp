#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/sys/AudioThreads.h"
#include "platform/sys/SdlAudio.h"
#include "platform/sys/Sound.h"
#include "platform/testkit/ChildProcess.h"
#include "platform/testkit/SoundServer.h"
#include "platform/testkit/StuckAudio.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"

using namespace pl;

namespace {

class RecordingSink : public SoundSink {
 public:
  bool Play(const String& file, bool wait) override {
    events.push_back((wait ? "play sync " : "play async ") + file);
    return answer;
  }
  void Stop() override { events.push_back("stop"); }
  std::vector<String> events;
  bool answer = true;
};

TEST(Sound, PlaySoundDrivesTheSink) {
  struct Case {
    const char* name;
    uint32_t flags;
    const char* event;
  };
  const Case cases[] = {
      {"sounds/ring001.wav", SND_ASYNC | SND_FILENAME | SND_NODEFAULT, "play async sounds/ring001.wav"},
      {"sounds/cam.wav", SND_SYNC | SND_FILENAME, "play sync sounds/cam.wav"},
      {"", 0, "stop"},
      {nullptr, 0, "stop"},
      {"sounds/cam.wav", SND_PURGE, "stop"},
  };
  auto sink = std::make_shared<RecordingSink>();
  SetSoundSink(sink);
  for (const auto& c : cases) {
    sink->events.clear();
    EXPECT_TRUE(PlaySound(c.name, c.flags));
    EXPECT_EQ(sink->events, std::vector<String>{c.event}) << (c.name ? c.name : "(null)");
  }
  sink->answer = false;
  EXPECT_FALSE(PlaySound(String("missing.wav"), SND_ASYNC));
  SetSoundSink(nullptr);
  EXPECT_NE(CurrentSoundSink(), sink);
}

// A canonical 16-bit PCM WAV of a 440 Hz sine.
std::string SineWav(int rate, int milliseconds, int channels = 1) {
  const uint32_t frames = static_cast<uint32_t>(rate * milliseconds / 1000);
  const uint32_t samples = frames * static_cast<uint32_t>(channels);
  std::string bytes;
  auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  bytes += "RIFF";
  put(36 + samples * 2, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * 2 * channels), 4);
  put(static_cast<uint32_t>(2 * channels), 2);
  put(16, 2);
  bytes += "data";
  put(samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i)
    put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * (i / channels) / rate))), 2);
  return bytes;
}

// The process's SIGINT and SIGTERM handlers before any test started SDL.
using Handler = void (*)(int);
Handler CurrentHandler(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}
const Handler g_initialInt = CurrentHandler(SIGINT);
const Handler g_initialTerm = CurrentHandler(SIGTERM);

class SdlSound : public testing::Test {
 protected:
  // Never a real device: SDL reads this when its audio starts.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // The sounds' devices close, and the output ends, on audio threads: joined as at the program's
  // end.
  void TearDown() override {
    PlaySound(nullptr, 0);
    WaitAudioThreads(std::chrono::milliseconds(testkit::kWaitMs));
  }
  testkit::TempDir dir{"pl_sys_"};
};

TEST_F(SdlSound, DefaultSinkPlaysAWav) {
  const String wav = dir.Write("tone.wav", SineWav(8000, 50));
  EXPECT_TRUE(PlaySound(wav, SND_SYNC | SND_FILENAME | SND_NODEFAULT));
  EXPECT_TRUE(PlaySound(wav, SND_ASYNC | SND_FILENAME | SND_NODEFAULT));
  // A new sound replaces the playing one.
  EXPECT_TRUE(PlaySound(wav, SND_ASYNC | SND_FILENAME));
  EXPECT_TRUE(PlaySound("", 0));
  // SDL left the signals alone: the program still ends on Ctrl+C and on a plain kill.
  EXPECT_EQ(CurrentHandler(SIGINT), g_initialInt);
  EXPECT_EQ(CurrentHandler(SIGTERM), g_initialTerm);
}

// A device's format for a short tone.
SDL_AudioSpec ToneSpec() {
  SDL_AudioSpec wanted{};
  wanted.freq = 8000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  return wanted;
}

// The next user of the audio output (as the preview's player is) opens a device of its own and
// closes it again: false when the output was taken. SDL's dummy driver has one output device at
// a time, so its open is refused while a sound holds a device.
bool NextUserGetsADevice() {
  const TSdlAudioDevice device =
      OpenSdlAudioDevice(ToneSpec(), std::chrono::steady_clock::now() + std::chrono::milliseconds(testkit::kWaitMs));
  if (device.Id != 0) SdlAudioCalls()->CloseAudioDevice(device.Id);
  return device.Id != 0;
}

// True once the next user has a device; false after `limit`, which only keeps a broken sink from
// hanging the test run.
bool NextUserGetsADeviceWithin(std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (NextUserGetsADevice()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Plays `file` waited for on a thread of its own, and stops it from this one until that play has
// returned (a stop may come before the sound starts): what the play returned.
bool StopASoundWaitedFor(const String& file) {
  std::atomic<bool> returned{false};
  bool played = false;
  std::thread waiting([&] {
    played = PlaySound(file, SND_SYNC | SND_FILENAME);
    returned = true;
  });
  while (!returned) {
    PlaySound(nullptr, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  waiting.join();
  return played;
}

// Waits for the sounds' threads to have closed their devices, with a bound that only keeps a
// broken sink from hanging the test run.
bool Closed() { return WaitAudioThreads(std::chrono::milliseconds(testkit::kWaitMs)); }

// A sound holds the output only while it plays: once it has played (waited for or not), when
// stopped and when replaced, the next user gets a device.
TEST_F(SdlSound, ASoundHoldsTheOutputOnlyWhileItPlays) {
  const String brief = dir.Write("brief.wav", SineWav(8000, 50));
  const String longer = dir.Write("longer.wav", SineWav(8000, 60000));
  ASSERT_TRUE(PlaySound(brief, SND_ASYNC | SND_FILENAME));

  EXPECT_TRUE(PlaySound(brief, SND_SYNC | SND_FILENAME));
  EXPECT_TRUE(NextUserGetsADevice()) << "after a sound waited for";
  EXPECT_TRUE(PlaySound(brief, SND_ASYNC | SND_FILENAME));
  EXPECT_TRUE(NextUserGetsADeviceWithin(std::chrono::seconds(30))) << "after a sound played on its own";

  EXPECT_TRUE(PlaySound(longer, SND_ASYNC | SND_FILENAME));
  EXPECT_FALSE(NextUserGetsADevice()) << "while a sound plays";
  EXPECT_TRUE(PlaySound(nullptr, 0));
  EXPECT_TRUE(Closed() && NextUserGetsADevice()) << "after a stop";
  EXPECT_TRUE(PlaySound(longer, SND_ASYNC | SND_FILENAME));
  // With one device at a time, the new sound waits for the device before it to close.
  EXPECT_TRUE(PlaySound(brief, SND_SYNC | SND_FILENAME)) << "a sound replaces one that plays";
  EXPECT_TRUE(Closed() && NextUserGetsADevice()) << "after a sound that replaced another";

  EXPECT_TRUE(StopASoundWaitedFor(longer)) << "a stop ends the sound that is waited for";
  EXPECT_TRUE(Closed() && NextUserGetsADevice()) << "after a sound waited for was stopped";
}

TEST_F(SdlSound, DefaultSinkRefusesMissingAndCorruptFiles) {
  const std::string wav = SineWav(8000, 50);
  struct Case {
    const char* what;
    String file;
  };
  const Case cases[] = {
      {"missing", dir.Path() + "/missing.wav"},
      {"folder", dir.Path()},
      {"empty", dir.Write("empty.wav", "")},
      {"text", dir.Write("text.wav", "this is not a sound")},
      {"header only", dir.Write("header.wav", wav.substr(0, 20))},
      {"not WAVE", dir.Write("avi.wav", "RIFF\x24\0\0\0AVI " + wav.substr(12))},
      {"bad format", dir.Write("format.wav", wav.substr(0, 20) + "\x55\x55" + wav.substr(22))},
      {"pipe", ::mkfifo(dir.Path("pipe.wav").c_str(), 0644) == 0 ? dir.Path("pipe.wav") : String()},
  };
  for (const auto& c : cases) EXPECT_FALSE(PlaySound(c.file, SND_ASYNC | SND_FILENAME)) << c.what;
}

// A device that stops taking data holds up no caller: a stop (the program's end makes one), a new
// sound, and a sound waited for and stopped by another thread each return while the device will
// not close. The sounds' threads close their devices once the output takes data again.
TEST(SdlSoundStuck, NoCallWaitsForADeviceThatStopsTakingData) {
  EXPECT_EQ(testkit::RunTestInOwnProcess("SdlSoundStuck.DISABLED_InOwnProcess"), "");
}

TEST(SdlSoundStuck, DISABLED_InOwnProcess) {
  testkit::TempDir dir{"pl_sys_"};
  testkit::StuckAudioOutput output(dir.Path());
  ASSERT_TRUE(output.Ok());
  // 44.1 kHz stereo: each of the device's writes is larger than the pipe.
  const String longer = dir.Write("longer.wav", SineWav(44100, 20000, 2));
  ASSERT_TRUE(PlaySound(longer, SND_ASYNC | SND_FILENAME));
  const std::chrono::milliseconds bound(testkit::kWaitMs);
  ASSERT_TRUE(output.WaitStuck(bound));

  ASSERT_TRUE(output.ReturnsWhileStuck([] { PlaySound(nullptr, 0); }, bound)) << "a stop, as at the program's end";
  ASSERT_TRUE(output.ReturnsWhileStuck([&] { EXPECT_TRUE(PlaySound(longer, SND_ASYNC | SND_FILENAME)); }, bound))
      << "a new sound";
  ASSERT_TRUE(output.ReturnsWhileStuck([&] { EXPECT_TRUE(StopASoundWaitedFor(longer)); }, bound))
      << "a sound waited for, stopped by another thread";
  EXPECT_FALSE(WaitAudioThreads(std::chrono::milliseconds(100))) << "a device closed although stuck";

  output.Drain();
  EXPECT_TRUE(WaitAudioThreads(bound)) << "every device closes";
}

// ---- a sound server that does not answer ----

// A sound server that never answers (hung from the start, or a network server that never
// replies) costs the sounds, and holds up no call: a sound on its own returns at once, one
// waited for once its open is given up, a stop at once; an open of the output gives up at its
// bound. The output's thread ends once the server is gone.
TEST(SdlSoundServer, ASilentServerHoldsUpNoCall) {
  EXPECT_EQ(testkit::RunTestInOwnProcess("SdlSoundServer.DISABLED_SilentInOwnProcess"), "");
}

TEST(SdlSoundServer, DISABLED_SilentInOwnProcess) {
  testkit::TempDir dir{"pl_sys_"};
  testkit::SilentSoundServer server(dir.Path());
  ASSERT_TRUE(server.Ok());
  server.Use();
  const String wav = dir.Write("tone.wav", SineWav(8000, 50));
  const auto release = [&] { server.Close(); };
  EXPECT_TRUE(testkit::NotHeldUp([&] { EXPECT_TRUE(PlaySound(wav, SND_ASYNC | SND_FILENAME)); }, release))
      << "a sound on its own";
  EXPECT_TRUE(testkit::NotHeldUp([&] { EXPECT_FALSE(PlaySound(wav, SND_SYNC | SND_FILENAME)); }, release))
      << "a sound waited for";
  EXPECT_TRUE(testkit::NotHeldUp([] { PlaySound(nullptr, 0); }, release)) << "a stop, as at the program's end";
  TSdlAudioDevice device;
  EXPECT_TRUE(testkit::NotHeldUp(
      [&] { device = OpenSdlAudioDevice(ToneSpec(), std::chrono::steady_clock::now() + std::chrono::milliseconds(200)); },
      release));
  EXPECT_EQ(device.Id, 0u);
  EXPECT_FALSE(device.Refused);
  EXPECT_EQ(device.Error, "the audio output did not answer in time");

  server.Close();
  const std::chrono::milliseconds bound(testkit::kWaitMs);
  EXPECT_TRUE(WaitAudioThreads(bound)) << "the output's start ends once the server is gone";
  device = OpenSdlAudioDevice(ToneSpec(), std::chrono::steady_clock::now() + bound);
  EXPECT_TRUE(device.Refused) << "a server that is gone refuses";
  EXPECT_FALSE(device.Error.empty());
  EXPECT_TRUE(WaitAudioThreads(bound));
}

// A sound server that stops answering while the sounds play (a hung daemon) costs the sounds
// until it answers again, and holds up no call meanwhile. The server running is the control.
TEST(SdlSoundServer, AServerThatStopsAnsweringHoldsUpNoCall) {
  if (!testkit::PrivateSoundServer::Installed()) GTEST_SKIP() << "no PulseAudio server installed";
  EXPECT_EQ(testkit::RunTestInOwnProcess("SdlSoundServer.DISABLED_StoppedInOwnProcess"), "");
}

TEST(SdlSoundServer, DISABLED_StoppedInOwnProcess) {
  testkit::TempDir dir{"pl_sys_"};
  const std::chrono::milliseconds bound(testkit::kWaitMs);
  testkit::PrivateSoundServer server(dir.Path(), bound);
  ASSERT_TRUE(server.Ok());
  server.Use();
  const String wav = dir.Write("tone.wav", SineWav(8000, 100));
  EXPECT_TRUE(PlaySound(wav, SND_SYNC | SND_FILENAME)) << "the server answers";

  server.Stop();
  const auto release = [&] { server.Continue(); };
  EXPECT_TRUE(testkit::NotHeldUp([&] { EXPECT_TRUE(PlaySound(wav, SND_ASYNC | SND_FILENAME)); }, release))
      << "a sound on its own";
  EXPECT_TRUE(testkit::NotHeldUp([&] { EXPECT_FALSE(PlaySound(wav, SND_SYNC | SND_FILENAME)); }, release))
      << "a sound waited for";
  EXPECT_TRUE(testkit::NotHeldUp([] { PlaySound(nullptr, 0); }, release)) << "a stop, as at the program's end";

  server.Continue();
  EXPECT_TRUE(WaitAudioThreads(bound)) << "every device closes once the server answers";
  EXPECT_TRUE(PlaySound(wav, SND_SYNC | SND_FILENAME)) << "and the sounds play again";
  EXPECT_TRUE(WaitAudioThreads(bound));
}

TEST(OwnProcess, AFilterThatMatchesNoTestFails) {
  EXPECT_EQ(testkit::RunTestInOwnProcess("SdlSoundStuck.DISABLED_NoSuchTest"),
            "no test matches SdlSoundStuck.DISABLED_NoSuchTest");
}

}  // namespace
