#pragma once
// Extra synthetic media for the probe's tests: an existing test file copied packet by packet
// into another container, with file-level tags and, optionally, a data stream placed before
// the copied streams. Raises pl::Exception with a clear message when a step fails.
// Any thread may call it; each call owns everything it creates.

#include <utility>
#include <vector>

#include "platform/core/String.h"

namespace media::testmedia {

struct TRemuxParams {
  pl::String Muxer;                                           // e.g. "mpegts", "matroska"
  std::vector<std::pair<pl::String, pl::String>> Metadata;    // file-level tags, in order
  bool DataStreamFirst = false;                               // stream 0 is a KLV data stream
};

// Writes folder/fileName from `source` and returns its full path.
pl::String RemuxTestMedia(const pl::String& source, const pl::String& folder,
                          const pl::String& fileName, const TRemuxParams& params);

}  // namespace media::testmedia
