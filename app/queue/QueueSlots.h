#pragma once
// The queue's 501 slots: slot i is the pair IO1[i], OO1[i] behind row i of the queue list, with
// the task description that a run hands to the task component. A slot's state is the text of its
// output record's SubtitleLanguage: "kong" free, "Full" in use, "DELETED" removed.
// Invariant kept by every operation: slots 0 … n−1 are "Full" for the n rows, every later slot
// is not. Owned by the main window's queue controller; user-interface thread only.

#include <array>
#include <vector>

#include "media/FFmpeg/FFmpegTypes.h"

namespace app {

inline constexpr int kQueueSlotCount = 501;
inline constexpr const char* kSlotFree = "kong";
inline constexpr const char* kSlotUsed = "Full";
inline constexpr const char* kSlotDeleted = "DELETED";

class TQueueSlots {
 public:
  TQueueSlots() { SetAllFree(); }

  // Button15Click: every slot "kong".
  void SetAllFree();
  const pl::String& State(int i) const { return OO1.at(i).SubtitleLanguage; }
  // The number of used slots (the rows).
  int UsedCount() const;
  // The source files of the used slots, in slot order.
  std::vector<pl::String> Sources() const;
  // Stores the records in the first free slot and marks it "Full"; a removed slot is taken again
  // once no slot is "kong". The slot's index, or -1 when all 501 are in use.
  int Store(const media::TInputOptions& AInput, const media::TOutputOptions& AOutput);
  // Marks slot i "DELETED" and moves it to the end, the later slots moving up by one.
  void Remove(int i);
  // Swaps both records of two slots.
  void Exchange(int i, int j);

  std::array<media::TInputOptions, kQueueSlotCount> IO1;
  std::array<media::TOutputOptions, kQueueSlotCount> OO1;
};

}  // namespace app
