#pragma once
// Private helpers shared by the queue and TThread.

#include <cstdint>

#include "platform/core/Threads.h"

namespace pl::impl {

// Waits for `event` on the main thread while serving the main-thread queue; with `pump` it also
// runs the message pump hook, at least every `stepMs`. Queued calls may throw out of it.
TWaitResult ServeUntil(TEvent& event, std::uint32_t stepMs, bool pump);

}  // namespace pl::impl
