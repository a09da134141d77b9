#pragma once
// The log bridge. TFFLogger is the one logger of the process: the engine's components call Log
// with their own messages, and the libraries' av_log output arrives through AVLogCallback, which
// assembles each thread's pieces of text into complete lines. Every line is raised as OnLog, on
// the main thread while TriggerEventInMainThread is set (the logging thread waits until the
// handler has run), else on the logging thread.
//
// Ownership: a TFFLogger belongs to its Owner (usually a form); the one that GetFFLogger makes
// when none exists has no owner and is freed when the process ends. Only one may exist at a time.
// Threads: an owned logger is created and destroyed on the main thread (GetFFLogger may make the
// ownerless one on whichever thread logs first); Log, DoLibraryLog, the level and OnLog accessors
// and AVLogCallback may be called from any thread (SDL's threads included).
// The bridge connects itself to the loader and the option code when the program starts, and again
// (once) at the first GetFFLogger or TFFLogger: every load of avutil then installs AVLogCallback
// while the loader's InstallLogger is set, and a debug option of the engine (SetDefaultOption)
// raises the logger of the process (made when there is none) to llDebug.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "media/FFmpegLoader/FFBaseComponent.h"
#include "platform/core/Format.h"
#include "platform/core/String.h"

namespace media {

using pl::String;

enum TLogLevel { llQuiet, llPanic, llFatal, llError, llWarning, llInfo, llVerbose, llDebug };

// The av_log level of a level: ordinal * 8 - 8 (llQuiet -8 ... llDebug 48).
int LogLevelToAV(TLogLevel level);
// The level of an av_log level: level / 8 + 1 (truncated), clamped to llQuiet..llDebug.
TLogLevel AVToLogLevel(int level);

// The values of one delivery.
struct TLogInfo {
  pl::TObject* Sender = nullptr;
  std::uint32_t ThreadID = 0;
  TLogLevel LogLevel = llInfo;
  String LogMsg;
};

using TLogEvent = std::function<void(pl::TObject* Sender, std::uint32_t AThreadID,
                                     TLogLevel ALogLevel, const String& ALogMsg)>;

class TFFLogger : public TFFBaseComponent {
 public:
  PL_CLASS(TFFLogger, TFFBaseComponent)
  // Raises EAssertionFailed "Allow creating only one instance of TFFLogger." when a logger
  // exists already. LogLevel starts as the level of the library threshold (llInfo at start).
  explicit TFFLogger(pl::TComponent* AOwner);
  ~TFFLogger() override;

  TLogLevel LogLevel() const;
  // Also moves the library threshold (av_log_set_level) when avutil is bound.
  void SetLogLevel(TLogLevel Value);
  bool TriggerEventInMainThread() const;
  void SetTriggerEventInMainThread(bool Value);
  // The handler is read when a line is delivered, so a handler removed before its object dies is
  // never called again, not even for lines already on their way to the main thread.
  TLogEvent OnLog() const;
  void SetOnLog(TLogEvent Value);

  // Installs AVLogCallback in avutil and gives it the current threshold. Raises
  // EAssertionFailed when avutil is not bound.
  void InstallAVLogCallback();
  // A level by name ("quiet" ... "debug", case ignored) or by av_log number (EConvertError for
  // any other text).
  void OptLogLevel(const String& arg);

  // One message of the engine's own, delivered whole (line feeds included) with the calling
  // thread's id. Dropped without a handler or when ALogLevel is above LogLevel, except that
  // llVerbose passes at every LogLevel but llQuiet.
  void Log(pl::TObject* Sender, TLogLevel ALogLevel, const String& ALogMsg);
  void Log(pl::TObject* Sender, TLogLevel ALogLevel, std::string_view AFormat,
           std::initializer_list<pl::TVarRec> Args);
  // One complete library line of thread `threadID` at av_log level `level`; Sender is the
  // logger itself.
  void DoLibraryLog(std::uint32_t threadID, int level, const String& line);

 private:
  struct TSink;
  friend void AVLogCallback(void* avcl, int level, const char* fmt, va_list args);
  // Hands one complete library line to the logger of the process (made when there is none); the
  // logger is looked up under the instance lock, so one destroyed meanwhile is never touched.
  static void DeliverLibraryLine(std::uint32_t threadID, int level, const String& line);
  // Raises OnLog with `info` (on the main thread when TriggerEventInMainThread); nothing without
  // a handler.
  static void Deliver(const std::shared_ptr<TSink>& sink, TLogInfo info);
  void UpdateAVLogLevel();

  std::shared_ptr<TSink> sink_;
};

// The logger of the process; creates one without owner when none exists.
TFFLogger* GetFFLogger();

// The callback installed in avutil (av_log_set_callback): drops messages above the threshold,
// prefixes a new line from a library context with "[<item name> @ <address>]", keeps the text
// after the last line feed pending for the calling thread, and hands every complete line to the
// logger of the process as DoLibraryLog would, never touching a logger destroyed meanwhile. Runs on whatever thread calls av_log; never throws (a failure
// of the delivery is written to stderr).
void AVLogCallback(void* avcl, int level, const char* fmt, va_list args);

// The library threshold (an av_log level; 32 at start).
int AVLogThreshold();

}  // namespace media
