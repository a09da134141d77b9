#pragma once
// The play-event ring: position and state changes travel through it from the playback threads to
// the player's event thread. It holds 10 entries, at most 9 waiting; a new entry of the same kind
// as the newest waiting one replaces it, and a full ring drops its oldest entry. `Event` is set
// while entries wait.
//
// Threads: any thread pushes; one thread (the event thread) pops. All under the ring's lock.

#include <array>
#include <cstdint>
#include <mutex>

#include "platform/core/Threads.h"

namespace media {

inline constexpr int kPlayEventNone = 0;
inline constexpr int kPlayEventPosition = 1;  // Value: microseconds
inline constexpr int kPlayEventState = 2;     // Value: the TPlayState ordinal
inline constexpr int kPlayEventQuit = 3;      // the event thread ends

struct TPlayEventItem {
  int Kind = kPlayEventNone;
  std::int64_t Value = 0;
  std::uint32_t SeekSerial = 0;  // a position's: the player's seek serial when it was measured
};

class TPlayEvent {
 public:
  void PushPlayEvent(const TPlayEventItem& item);
  // The oldest waiting entry; Kind kPlayEventNone when the ring is empty.
  TPlayEventItem PopPlayEvent();
  bool Empty() const;

  pl::TEvent Event{true, false};  // manual reset, set while entries wait

 private:
  mutable std::mutex Lock;
  int Header = 0;  // the oldest entry
  int Tailer = 0;  // one past the newest
  std::array<TPlayEventItem, 10> Events{};
};

}  // namespace media
