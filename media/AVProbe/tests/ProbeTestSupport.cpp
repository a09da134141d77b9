#include "media/AVProbe/tests/ProbeTestSupport.h"

#include "media/UnicodeProtocol/UnicodeProtocol.h"

namespace media::probetest {

AVFormatContext* OpenContext(const String& path) {
  AVFormatContext* context = nullptr;
  const std::string url = FileNameToURL(path);
  if (UnicodeOpenInput(&context, url.c_str(), nullptr, nullptr) < 0) return nullptr;
  if (ff::avformat_find_stream_info(context, nullptr) < 0) UnicodeCloseInput(&context);
  return context;
}

}  // namespace media::probetest
