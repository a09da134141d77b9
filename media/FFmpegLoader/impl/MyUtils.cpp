#include "media/FFmpegLoader/MyUtils.h"

#include <ctime>

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Threads.h"
#include "platform/sys/Environment.h"

namespace media {

std::int64_t FileSizeByName(const String& name) { return pl::FileSizeByName(pl::ExpandFileName(name)); }

String ExePath() { return pl::ExePath(); }

String SplitHead(String& S, const String& Delimiter, bool Remove) {
  const auto at = Delimiter.empty() ? String::npos : S.find(Delimiter);
  if (at == String::npos) {
    String head = S;
    if (Remove) S.clear();
    return head;
  }
  String head = S.substr(0, at);
  if (Remove) S.erase(0, at + Delimiter.size());
  return head;
}

String FormatByteSize(std::int64_t size) {
  struct Unit {
    std::int64_t bytes;
    const char* format;
  };
  static constexpr Unit kUnits[] = {
      {1073741824, "%.2f GB"}, {1048576, "%.2f MB"}, {1024, "%.2f KB"}};
  for (const Unit& unit : kUnits)
    if (size > unit.bytes) return pl::Format(unit.format, {static_cast<double>(size) / unit.bytes});
  return pl::Format("%d Byte", {size});
}

double LocalTimeZoneOffset(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  tzset();  // localtime_r alone may keep a zone read before TZ changed
  if (!localtime_r(&t, &local)) return 0;  // outside the C library's range: no offset known
  return static_cast<double>(local.tm_gmtoff) / 86400.0;
}

pl::TDateTime UnixTimeToLocalDateTime(std::int64_t seconds) {
  return static_cast<double>(seconds) / 86400.0 + pl::UnixDateDelta + LocalTimeZoneOffset(seconds);
}

String FormatDateTimeText(const String& pattern, pl::TDateTime value) {
  return pl::FormatDateTime(pattern, value);
}

void ProcessPendingMessages() { pl::ProcessPendingMessages(); }

void CallInMainThread(const pl::TThreadMethod& method) { pl::Synchronize(method); }

TServingGuard::TServingGuard(pl::TCriticalSection& lock) : lock_(lock) {
  if (!pl::IsMainThread()) {
    lock_.Enter();
    return;
  }
  while (!lock_.TryEnter()) pl::CheckSynchronize(1);
}

}  // namespace media
