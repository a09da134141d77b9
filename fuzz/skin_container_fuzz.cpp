// Fuzz target: arbitrary bytes as a compressed skin container (the ".skn" file and a skin list
// item's stored form), read into a stored skin and loaded into a skin data. Every input must end
// in a load or a clean exception; nothing may crash, hang or read out of bounds.
//
// Build (clang): link with skin_core and -fsanitize=fuzzer,address,undefined; the platform is
// started once, headless.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/Streams.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsSkinData.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pl::InitPlatform(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pl::TStringStream container(std::string(reinterpret_cast<const char*>(data), size));
  skin::TbsCompressedStoredSkin stored(nullptr);
  skin::TbsSkinData skinData(nullptr);
  try {
    stored.LoadFromCompressStream(container);
    skinData.LoadCompressedStoredSkin(&stored);
  } catch (const std::exception&) {
    // A refused container or payload is the expected outcome for most inputs.
  }
  return 0;
}
