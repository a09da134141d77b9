#include "media/FFPlay/PlayEvents.h"

namespace media {

namespace {
constexpr int kRingSize = 10;
int Wrap(int index) { return (index + kRingSize) % kRingSize; }
}  // namespace

void TPlayEvent::PushPlayEvent(const TPlayEventItem& item) {
  std::lock_guard lock(Lock);
  if (Header == Tailer || Events[Wrap(Tailer - 1)].Kind != item.Kind) {
    Tailer = Wrap(Tailer + 1);
    if (Tailer == Header) Header = Wrap(Header + 1);  // full: the oldest goes
  }
  Events[Wrap(Tailer - 1)] = item;
  Event.SetEvent();
}

TPlayEventItem TPlayEvent::PopPlayEvent() {
  std::lock_guard lock(Lock);
  if (Header == Tailer) return {};
  const TPlayEventItem item = Events[Header];
  Header = Wrap(Header + 1);
  if (Header == Tailer) Event.ResetEvent();
  return item;
}

bool TPlayEvent::Empty() const {
  std::lock_guard lock(Lock);
  return Header == Tailer;
}

}  // namespace media
