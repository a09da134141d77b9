#pragma once
// The process's resident memory as the kernel reports it in /proc/self/status, the reset of its
// peak (so that each benchmark job measures its own peak), its CPU time and its descriptors. Any thread.

#include <cstdint>

namespace bench {

// Resets the peak resident size (VmHWM) to the current one; false when the kernel refuses.
bool ResetPeakMemory();
// VmHWM and VmRSS in KiB; -1 when unreadable.
std::int64_t PeakResidentKiB();
std::int64_t ResidentKiB();
// The process's open file descriptors, and how many of them are files under AFolder; -1 when
// unreadable.
int OpenDescriptors(const char* AFolder = nullptr, int* AInFolder = nullptr);
// User and system time of every thread of the process so far.
double ProcessCpuSeconds();

}  // namespace bench
