#include "platform/core/Threads.h"

#include <thread>

namespace pl {
namespace {
std::thread::id g_mainThread;
}
void SetMainThread() { g_mainThread = std::this_thread::get_id(); }
bool IsMainThread() { return std::this_thread::get_id() == g_mainThread; }
}  // namespace pl
