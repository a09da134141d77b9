#include "app/queue/QueueSlots.h"

#include <utility>

namespace app {

void TQueueSlots::SetAllFree() {
  for (auto& oo : OO1) oo.SubtitleLanguage = kSlotFree;
}

int TQueueSlots::UsedCount() const {
  int n = 0;
  for (const auto& oo : OO1)
    if (oo.SubtitleLanguage == kSlotUsed) ++n;
  return n;
}

std::vector<pl::String> TQueueSlots::Sources() const {
  std::vector<pl::String> sources;
  for (int i = 0; i < kQueueSlotCount; ++i)
    if (State(i) == kSlotUsed) sources.push_back(IO1[i].FileName);
  return sources;
}

int TQueueSlots::Store(const media::TInputOptions& AInput, const media::TOutputOptions& AOutput) {
  int slot = -1;
  for (int i = 0; i < kQueueSlotCount && slot < 0; ++i)
    if (State(i) == kSlotFree) slot = i;
  for (int i = 0; i < kQueueSlotCount && slot < 0; ++i)
    if (State(i) == kSlotDeleted) slot = i;
  if (slot < 0) return -1;
  IO1[slot] = AInput;
  OO1[slot] = AOutput;
  OO1[slot].SubtitleLanguage = kSlotUsed;
  return slot;
}

void TQueueSlots::Remove(int i) {
  OO1.at(i).SubtitleLanguage = kSlotDeleted;
  for (int k = i; k < kQueueSlotCount - 1; ++k) Exchange(k, k + 1);
}

void TQueueSlots::Exchange(int i, int j) {
  std::swap(IO1.at(i), IO1.at(j));
  std::swap(OO1.at(i), OO1.at(j));
}

}  // namespace app
