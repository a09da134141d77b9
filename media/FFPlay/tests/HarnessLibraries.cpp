#include "media/FFPlay/tests/HarnessLibraries.h"

#include <mutex>

#include "media/FFmpegLoader/FFmpegLoader.h"
#include "platform/core/Exceptions.h"

namespace media::playertest {

void LoadPlayerLibraries() {
  static std::once_flag once;  // a failure leaves it open, so the next call tries again
  std::call_once(once, [] {
    if (!FFLoader().Load(kPlayerLibraries))
      throw pl::Exception("Player tests: " + FFLoader().LastErrMsg());
  });
}

}  // namespace media::playertest
