#include "app/queue/QueueTexts.h"

#include <cstdio>

#include "platform/core/Format.h"

namespace app {

String SecondsToTimeStr(std::int32_t ASeconds) {
  const std::int64_t a = ASeconds;
  const std::int64_t s = a % 60;
  const std::int64_t m = ((a - s) / 60) % 60;
  const std::int64_t h = ((a - s - 60 * m) / 3600) % 24;
  char text[48];
  std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", static_cast<long long>(h),
                static_cast<long long>(m), static_cast<long long>(s));
  return text;
}

String SizeText(std::int64_t ABytes) {
  const double mib = static_cast<double>(ABytes) / 1024.0 / 1024.0;
  const double rounded = static_cast<double>(pl::Round(mib * 100.0)) / 100.0;
  return pl::FloatToStr(rounded) + "MB";  // "." whatever the process locale
}

std::optional<int> ProgressPercent(std::int64_t ACurrentDuration, std::int64_t ATotalDuration) {
  if (ATotalDuration <= 0) return std::nullopt;
  if (ACurrentDuration <= 0) return 0;
  if (ACurrentDuration >= ATotalDuration) return 100;
  return static_cast<int>(static_cast<__int128>(ACurrentDuration) * 100 / ATotalDuration);
}

String LogLineText(std::uint32_t AThreadID, media::TLogLevel ALogLevel, const String& ALogMsg) {
  return "#" + std::to_string(AThreadID) + "." + std::to_string(static_cast<int>(ALogLevel)) + ": " +
         ALogMsg;
}

}  // namespace app
