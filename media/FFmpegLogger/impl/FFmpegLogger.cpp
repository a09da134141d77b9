#include "media/FFmpegLogger/FFmpegLogger.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"

namespace media {
namespace {

constexpr const char* kOneInstance = "Allow creating only one instance of TFFLogger.";

// The av_log names of the levels, by TLogLevel.
constexpr const char* kLevelNames[] = {"quiet",   "panic", "fatal",   "error",
                                       "warning", "info",  "verbose", "debug"};

std::atomic<int> g_threshold{32};
// Set when the process ends: late library lines are dropped from then on.
std::atomic<bool> g_finished{false};

// Guards g_instance. Made on first use and never destroyed: other units' start-up and exit code
// may reach GetFFLogger.
std::recursive_mutex& InstanceMutex() {
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}
TFFLogger* g_instance = nullptr;  // LoggerInstance; guarded by InstanceMutex()

// The text of each thread that no line feed has ended yet.
class TLogList {
 public:
  // Appends `text` to the pending text of `threadID` (after `prefix` when nothing is pending)
  // and takes out the complete lines. The pending text after the last line feed stays.
  std::vector<String> Append(std::uint32_t threadID, const String& prefix, const String& text) {
    std::vector<String> lines;
    std::lock_guard lock(mutex_);
    String& pending = items_[threadID];
    if (pending.empty()) pending = prefix;
    pending += text;
    std::size_t start = 0;
    for (std::size_t lf; (lf = pending.find('\n', start)) != String::npos; start = lf + 1)
      lines.push_back(pending.substr(start, lf - start));
    pending.erase(0, start);
    if (pending.empty()) items_.erase(threadID);  // a finished thread leaves nothing behind
    return lines;
  }
  bool Pending(std::uint32_t threadID) {
    std::lock_guard lock(mutex_);
    return items_.count(threadID) != 0;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::uint32_t, String> items_;
};

// Never destroyed: the callback stays installed in avutil until the process has gone.
TLogList& LogList() {
  static auto* list = new TLogList;
  return *list;
}

// The text of one av_log call, however long; the bytes up to the first zero byte.
String FormatMessage(const char* fmt, va_list args) {
  char small[1024];
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (size < 0) return fmt;  // a broken format still tells what was meant
  if (static_cast<std::size_t>(size) < sizeof small) return String(small);
  std::vector<char> big(static_cast<std::size_t>(size) + 1);
  std::vsnprintf(big.data(), big.size(), fmt, args);
  return String(big.data());
}

// "[<item name> @ <address>]" of a library context, "" without one.
String ContextPrefix(void* avcl) {
  if (!avcl) return String();
  const AVClass* cls = *static_cast<const AVClass* const*>(avcl);
  if (!cls || !cls->item_name) return String();
  const char* name = cls->item_name(avcl);
  char prefix[256];
  std::snprintf(prefix, sizeof prefix, "[%s @ %p]", name ? name : "", avcl);
  return prefix;
}

// Gives the loader avutil's load hook and the option code its debug hook, once. Run when the
// program starts and again by GetFFLogger and the logger's constructor, so the bridge is
// connected before any logger exists, whatever the order of static initialisation. A library
// loaded before that gets the callback now.
void ConnectBridge() {
  static const bool connected = [] {
    SetDebugOptionHook([] { GetFFLogger()->SetLogLevel(llDebug); });
    // Every load of avutil installs the callback (the loader checks its InstallLogger).
    FFLoader().SetLoadHook(avUtil, [] { GetFFLogger()->InstallAVLogCallback(); });
    if (FFLoader().InstallLogger() && FFLoader().Loaded(avUtil)) {
      ff::av_log_set_callback(&AVLogCallback);
      ff::av_log_set_level(g_threshold);
    }
    return true;
  }();
  (void)connected;
}

// Connects the bridge when the program starts; at its end drops the pending texts and frees
// the logger that is left.
struct TBridge {
  TBridge() { ConnectBridge(); }
  ~TBridge() {
    g_finished = true;
    LogList().Clear();
    std::lock_guard lock(InstanceMutex());
    delete g_instance;  // clears g_instance
  }
} g_bridge;

}  // namespace

int LogLevelToAV(TLogLevel level) { return static_cast<int>(level) * 8 - 8; }

TLogLevel AVToLogLevel(int level) {
  return static_cast<TLogLevel>(std::clamp(level / 8 + 1, static_cast<int>(llQuiet),
                                           static_cast<int>(llDebug)));
}

int AVLogThreshold() { return g_threshold; }

// The state that deliveries on their way to the main thread share with the logger: it outlives
// the logger, which empties the handler when it dies.
struct TFFLogger::TSink {
  std::mutex mutex;
  TLogEvent onLog;
  std::atomic<TLogLevel> logLevel{llInfo};
  std::atomic<bool> triggerInMainThread{true};

  TLogEvent Handler() {
    std::lock_guard lock(mutex);
    return onLog;
  }
  void Raise(const TLogInfo& info) {
    if (const TLogEvent handler = Handler())
      handler(info.Sender, info.ThreadID, info.LogLevel, info.LogMsg);
  }
};

TFFLogger::TFFLogger(pl::TComponent* AOwner)
    : TFFBaseComponent(AOwner), sink_(std::make_shared<TSink>()) {
  ConnectBridge();
  std::lock_guard lock(InstanceMutex());
  pl::Assert(!g_instance, kOneInstance);
  sink_->logLevel = AVToLogLevel(g_threshold);
  g_instance = this;
}

TFFLogger::~TFFLogger() {
  SetOnLog(nullptr);
  std::lock_guard lock(InstanceMutex());
  if (g_instance == this) g_instance = nullptr;
}

TLogLevel TFFLogger::LogLevel() const { return sink_->logLevel; }

void TFFLogger::SetLogLevel(TLogLevel Value) {
  if (sink_->logLevel.exchange(Value) != Value) UpdateAVLogLevel();
}

bool TFFLogger::TriggerEventInMainThread() const { return sink_->triggerInMainThread; }
void TFFLogger::SetTriggerEventInMainThread(bool Value) { sink_->triggerInMainThread = Value; }

TLogEvent TFFLogger::OnLog() const { return sink_->Handler(); }

void TFFLogger::SetOnLog(TLogEvent Value) {
  std::lock_guard lock(sink_->mutex);
  sink_->onLog = std::move(Value);
}

void TFFLogger::UpdateAVLogLevel() {
  if (!ff::av_log_set_level) return;
  g_threshold = LogLevelToAV(sink_->logLevel);
  ff::av_log_set_level(g_threshold);
}

void TFFLogger::InstallAVLogCallback() {
  pl::Assert(ff::av_log_set_callback && ff::av_log_set_level,
             "Assertion failure (FFmpegLogger): avutil is not bound");
  ff::av_log_set_callback(&AVLogCallback);
  UpdateAVLogLevel();
}

void TFFLogger::OptLogLevel(const String& arg) {
  const auto* named = std::find_if(std::begin(kLevelNames), std::end(kLevelNames),
                                   [&](const char* name) { return pl::SameText(arg, name); });
  const int level = named != std::end(kLevelNames)
                        ? LogLevelToAV(static_cast<TLogLevel>(named - std::begin(kLevelNames)))
                        : pl::StrToInt(arg);
  SetLogLevel(AVToLogLevel(level));
}

void TFFLogger::Log(pl::TObject* Sender, TLogLevel ALogLevel, const String& ALogMsg) {
  const TLogLevel current = LogLevel();
  if (ALogLevel > current && !(ALogLevel == llVerbose && current != llQuiet)) return;
  Deliver(sink_, {Sender, pl::GetCurrentThreadId(), ALogLevel, ALogMsg});
}

void TFFLogger::Log(pl::TObject* Sender, TLogLevel ALogLevel, std::string_view AFormat,
                    std::initializer_list<pl::TVarRec> Args) {
  Log(Sender, ALogLevel, pl::Format(AFormat, Args));
}

void TFFLogger::DoLibraryLog(std::uint32_t threadID, int level, const String& line) {
  Deliver(sink_, {this, threadID, AVToLogLevel(level), line});
}

void TFFLogger::DeliverLibraryLine(std::uint32_t threadID, int level, const String& line) {
  TFFLogger* logger = nullptr;
  std::shared_ptr<TSink> sink;
  {
    std::lock_guard lock(InstanceMutex());
    logger = GetFFLogger();
    sink = logger->sink_;
  }
  Deliver(sink, {logger, threadID, AVToLogLevel(level), line});
}

void TFFLogger::Deliver(const std::shared_ptr<TSink>& sink, TLogInfo info) {
  if (!sink->Handler()) return;  // nobody listens: nothing to hand over
  // Without a marked main thread (a tool, a benchmark) there is nobody to hand over to.
  if (!sink->triggerInMainThread || pl::MainThreadID() == 0) {
    sink->Raise(info);
    return;
  }
  // Each delivery carries its own values; the sink keeps a late one harmless.
  CallInMainThread([sink, info = std::move(info)] { sink->Raise(info); });
}

TFFLogger* GetFFLogger() {
  ConnectBridge();
  std::lock_guard lock(InstanceMutex());
  if (!g_instance) new TFFLogger(nullptr);  // sets g_instance; freed when the process ends
  return g_instance;
}

void AVLogCallback(void* avcl, int level, const char* fmt, va_list args) {
  if (level >= 0) level &= 0xff;  // higher bits carry colours
  if (level > g_threshold || !fmt || g_finished) return;
  try {
    const std::uint32_t thread = pl::GetCurrentThreadId();
    const String prefix = LogList().Pending(thread) ? String() : ContextPrefix(avcl);
    for (const String& line : LogList().Append(thread, prefix, FormatMessage(fmt, args)))
      TFFLogger::DeliverLibraryLine(thread, level, line);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Log delivery failed: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Log delivery failed\n");
  }
}

}  // namespace media
