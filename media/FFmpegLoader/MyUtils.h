#pragma once
// Small helpers of the media engine: file size and program folder, text splitting, byte-size
// texts, Unix times as local date-times, and the main-thread call and message pump that the
// engine's events and blocking waits use. Everything here is a plain function that keeps no
// state; any thread may call it unless its comment names the main thread.

#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"

namespace media {

using pl::String;

// 64-bit size of the file (the name expanded to a full path), -1 when it does not exist.
std::int64_t FileSizeByName(const String& name);
// The program's folder with a trailing '/'.
String ExePath();

// Returns the text of S before the first Delimiter, or all of S when it does not occur (an empty
// Delimiter never occurs). With Remove, S loses the head and the delimiter (or becomes empty).
String SplitHead(String& S, const String& Delimiter, bool Remove);

// "%.2f GB" above 1073741824 bytes, "%.2f MB" above 1048576, "%.2f KB" above 1024, else
// "%d Byte"; each threshold exclusive, '.' as the decimal point.
String FormatByteSize(std::int64_t size);

// The local time zone's offset from UTC at the instant `unixSeconds`, daylight saving included,
// as a fraction of a day (positive east of Greenwich).
double LocalTimeZoneOffset(std::int64_t unixSeconds);
// The local date-time (days since 1899-12-30) of a Unix time in seconds.
pl::TDateTime UnixTimeToLocalDateTime(std::int64_t seconds);
// The date-time formatted by a pattern such as "yyyy-mm-dd hh:nn:ss" (see pl::FormatDateTime).
String FormatDateTimeText(const String& pattern, pl::TDateTime value);

// Main thread: runs the calls queued for the main thread and pumps window messages (a quit
// request stays pending for the event loop). Elsewhere it does nothing. Blocking waits on the
// user-interface thread call it between short timed waits.
void ProcessPendingMessages();
// Runs `method` on the main thread and waits for it (directly when called there); an exception
// it raises passes back to the caller. The main thread runs such calls only while it processes
// messages.
void CallInMainThread(const pl::TThreadMethod& method);

// Holds `lock` for its scope. On the main thread it runs the calls queued for the main thread
// while it waits, since the thread that holds the lock may be waiting for one of them (the
// libraries log while a codec opens, and each log line is handed to the main thread); elsewhere
// it is a plain wait.
class TServingGuard {
 public:
  explicit TServingGuard(pl::TCriticalSection& lock);
  ~TServingGuard() { lock_.Leave(); }
  TServingGuard(const TServingGuard&) = delete;
  TServingGuard& operator=(const TServingGuard&) = delete;

 private:
  pl::TCriticalSection& lock_;
};

}  // namespace media
