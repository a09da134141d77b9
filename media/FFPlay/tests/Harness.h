#pragma once
// A headless owner for end-to-end playback tests: it opens a file through StreamOpen, runs the
// refresh step when the refresh thread asks (or leaves it to the test), records the pictures the
// refresh step shows (by the frame number the test video carries, FrameMedia.h), the state
// changes and the position reports, and raises psEnd at the end of the input as the component
// does. The sound goes to the process's audio output (the test environment picks SDL's "dummy"
// driver).
//
// Threads: the callbacks run on the playback's threads; the recorded values are read under the
// harness's lock. WaitFor polls a condition and wakes on every recorded callback; its time limit
// only keeps a broken playback from hanging the test run.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "media/FFPlay/VideoState.h"
#include "media/tests/TestWaits.h"

namespace media::playertest {

class THarness : public TPlayerOwner {
 public:
  // autoRefresh true: each refresh request runs the refresh step at once (on the refresh
  // thread), so the playback runs by itself. False: requests are ignored.
  explicit THarness(bool autoRefresh = true);
  ~THarness() override;  // ends the playback

  bool Open(const String& fileName, bool paused = false);
  void Close();  // DoExit
  TVideoState& State() { return *FVideoState.load(); }

  // Runs the audio callback once on `bytes` bytes pre-filled with `fill`, with the audio device
  // locked so SDL's own callback cannot run meanwhile; returns the buffer.
  std::vector<std::uint8_t> RunAudioCallback(int bytes, std::uint8_t fill = 0xAA);

  // True once `done` holds (checked at each recorded callback and every few milliseconds);
  // false after `limitMs`.
  bool WaitFor(const std::function<bool()>& done, int limitMs = testmedia::kWaitLimitMs);

  // Recorded values.
  std::vector<int> Shown() const;  // frame numbers of the pictures drawn, -1 without video
  std::vector<TPlayState> States() const;
  int Positions() const;

  // TPlayerOwner
  void UpdatePosition() override;
  void ChangeState(TPlayState state) override;
  void VideoDisplay() override;
  void PostRefresh(TVideoState& is) override;

 private:
  void Notify();

  const bool autoRefresh_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> shown_;
  std::vector<TPlayState> states_;
  int positions_ = 0;
};

}  // namespace media::playertest
