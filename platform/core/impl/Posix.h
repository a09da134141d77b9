#pragma once
// Private POSIX helpers shared by the file, stream and ini code.

#include <cstddef>
#include <cstdint>

#include "platform/core/String.h"

namespace pl::impl {

// Writes `size` bytes to `fd`, retrying short and interrupted writes; answers the bytes written
// (less than `size` only on an error).
std::int64_t WriteFully(int fd, const void* data, std::int64_t size);
// The system's text for an errno value (thread-safe).
String ErrorText(int error);

}  // namespace pl::impl
