#include "media/tests/FailingRead.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Exceptions.h"

namespace media::testmedia {
namespace {

// The read callback gets only the context's opaque pointer, which stays the protocol's own: the
// wrappers are found by it.
std::mutex& WrapperMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<void*, TFailingRead*>& Wrappers() {
  static std::map<void*, TFailingRead*> wrappers;
  return wrappers;
}

}  // namespace

TFailingRead::TFailingRead(AVFormatContext* ic, std::int64_t bytes) : left_(bytes) {
  AVIOContext* pb = ic ? ic->pb : nullptr;
  if (!pb || !pb->read_packet) throw pl::Exception("failing read: the input has no byte stream");
  opaque_ = pb->opaque;
  read_ = pb->read_packet;
  std::lock_guard lock(WrapperMutex());
  if (!Wrappers().emplace(opaque_, this).second)
    throw pl::Exception("failing read: the input is wrapped already");
  pb->read_packet = &TFailingRead::Read;
}

TFailingRead::~TFailingRead() {
  std::lock_guard lock(WrapperMutex());
  Wrappers().erase(opaque_);
}

int TFailingRead::Read(void* opaque, std::uint8_t* buffer, int size) {
  std::lock_guard lock(WrapperMutex());
  const auto found = Wrappers().find(opaque);
  if (found == Wrappers().end()) return AVERROR(EIO);
  TFailingRead& self = *found->second;
  if (self.left_ <= 0) {
    self.failed_ = true;
    return AVERROR(EIO);
  }
  const int ret = self.read_(opaque, buffer, static_cast<int>(std::min<std::int64_t>(size, self.left_)));
  if (ret > 0) self.left_ -= ret;
  return ret;
}

}  // namespace media::testmedia
