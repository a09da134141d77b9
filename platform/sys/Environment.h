#pragma once
// The program's arguments, environment variables and folders.
// InitSystem runs once on the main thread at start-up. Reads may come from any thread; only the
// main thread changes the environment or the application id. Environment lookups go through the
// current EnvironmentSource (the process environment unless a test installs a ScopedEnvironment).

#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/String.h"

namespace pl {

// Remembers the command line. ParamStr(0) never depends on it.
void InitSystem(int argc, char** argv);
// Lifts the process's soft limit of open files towards its hard limit (up to 8192 descriptors),
// for a program that keeps a descriptor per file of a long list (system default soft limits are
// as low as 1024). Never lowers it.
void RaiseOpenFileLimit();
// Number of arguments after the program name.
int ParamCount();
// 0: the program's full path (from /proc/self/exe); 1..ParamCount(): the arguments; else "".
String ParamStr(int index);
// The program's folder with a trailing '/'.
String ExePath();
// The program's full path (ParamStr(0)).
String ExeName();

// Where environment variables are read and written.
class EnvironmentSource {
 public:
  virtual ~EnvironmentSource() = default;
  virtual std::optional<String> Get(const String& name) const = 0;
  // nullopt removes the variable.
  virtual void Set(const String& name, const std::optional<String>& value) = 0;
};

// The process environment.
EnvironmentSource& ProcessEnvironment();
EnvironmentSource& CurrentEnvironment();

// For tests: while alive, the listed variables read as given (nullopt: unset) and writes stay
// here; every other name reads from the previous source. Nest in LIFO order on one thread.
class ScopedEnvironment : public EnvironmentSource {
 public:
  using Overrides = std::initializer_list<std::pair<const String, std::optional<String>>>;
  explicit ScopedEnvironment(Overrides overrides = {});
  ~ScopedEnvironment() override;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  std::optional<String> Get(const String& name) const override;
  void Set(const String& name, const std::optional<String>& value) override;

 private:
  EnvironmentSource* previous_;
  mutable std::mutex mutex_;
  std::map<String, std::optional<String>> overrides_;
};

// The variable's value, "" when unset.
String GetEnvironmentVariable(const String& name);
// Sets (nullopt: removes) a variable. False for an empty name or one containing '=' or NUL.
// Main thread only: elsewhere raises EThread.
bool SetEnvironmentVariable(const String& name, const std::optional<String>& value);

// $HOME (else the account's home folder), without a trailing '/'.
String HomeDir();
// $XDG_CONFIG_HOME/<app id>/ when XDG_CONFIG_HOME is an absolute path, else ~/.config/<app id>/.
// The folder is not created.
String UserConfigDir();

// The application id names the program's own folders; "tolvane" by default. Main thread only:
// elsewhere raises EThread. False (and no change) for an empty id, ".", ".." or one with '/'.
bool SetAppId(const String& id);
String AppId();

}  // namespace pl
