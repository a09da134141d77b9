#include "platform/sys/Environment.h"

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Threads.h"

namespace pl {
namespace {

struct Settings {
  std::mutex mutex;
  std::vector<String> args;
};

Settings& State() {
  static Settings settings;
  return settings;
}

class ProcessEnvironmentSource : public EnvironmentSource {
 public:
  std::optional<String> Get(const String& name) const override {
    std::lock_guard lock(mutex_);
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return String(value);
  }
  void Set(const String& name, const std::optional<String>& value) override {
    std::lock_guard lock(mutex_);
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  mutable std::mutex mutex_;
};

std::atomic<EnvironmentSource*> g_source{nullptr};

void RequireMainThread(const char* what) {
  if (!IsMainThread()) throw EThread(texts::NotMainThread(what));
}

String ReadExeLink() {
  String buffer(4096, '\0');
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return {};
  buffer.resize(static_cast<size_t>(length));
  return buffer;
}

String WithoutTrailingSlashes(String path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

void InitSystem(int argc, char** argv) {
  std::vector<String> args;
  for (int i = 0; argv && i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  std::lock_guard lock(State().mutex);
  State().args = std::move(args);
}

void RaiseOpenFileLimit() {
  constexpr rlim_t kWanted = 8192;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kWanted)
    return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? kWanted : std::min(limit.rlim_max, kWanted);
  ::setrlimit(RLIMIT_NOFILE, &limit);  // at worst the limit stays as it was
}

int ParamCount() {
  std::lock_guard lock(State().mutex);
  return State().args.empty() ? 0 : static_cast<int>(State().args.size()) - 1;
}

String ParamStr(int index) {
  if (index == 0) {
    static const String exe = ReadExeLink();
    if (!exe.empty()) return exe;
  }
  std::lock_guard lock(State().mutex);
  const auto& args = State().args;
  if (index < 0 || static_cast<size_t>(index) >= args.size()) return {};
  return args[static_cast<size_t>(index)];
}

String ExePath() { return ExtractFilePath(ParamStr(0)); }

String ExeName() { return ParamStr(0); }

EnvironmentSource& ProcessEnvironment() {
  static ProcessEnvironmentSource source;
  return source;
}

EnvironmentSource& CurrentEnvironment() {
  EnvironmentSource* source = g_source.load();
  return source ? *source : ProcessEnvironment();
}

ScopedEnvironment::ScopedEnvironment(Overrides overrides)
    : previous_(&CurrentEnvironment()), overrides_(overrides) {
  g_source = this;
}

ScopedEnvironment::~ScopedEnvironment() { g_source = previous_; }

std::optional<String> ScopedEnvironment::Get(const String& name) const {
  {
    std::lock_guard lock(mutex_);
    auto it = overrides_.find(name);
    if (it != overrides_.end()) return it->second;
  }
  return previous_->Get(name);
}

void ScopedEnvironment::Set(const String& name, const std::optional<String>& value) {
  std::lock_guard lock(mutex_);
  overrides_[name] = value;
}

String GetEnvironmentVariable(const String& name) {
  return CurrentEnvironment().Get(name).value_or(String());
}

bool SetEnvironmentVariable(const String& name, const std::optional<String>& value) {
  RequireMainThread("SetEnvironmentVariable");
  if (name.empty() || name.find_first_of(String("=\0", 2)) != String::npos) return false;
  if (value && value->find('\0') != String::npos) return false;
  CurrentEnvironment().Set(name, value);
  return true;
}

String HomeDir() {
  String home = GetEnvironmentVariable("HOME");
  if (home.empty()) {
    passwd account{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
  }
  return WithoutTrailingSlashes(home);
}

String UserConfigDir() {
  String base = GetEnvironmentVariable("XDG_CONFIG_HOME");
  // Relative values are invalid and ignored.
  if (base.empty() || base.front() != '/') base = HomeDir() + "/.config";
  base = WithoutTrailingSlashes(base);
  if (base == "/") base.clear();
  return base + "/" + AppId() + "/";
}

bool SetAppId(const String& id) {
  RequireMainThread("SetAppId");
  if (id.empty() || id == "." || id == ".." || id.find_first_of(String("/\0", 2)) != String::npos) return false;
  SetIniAppId(id);  // one id: the registry stand-in lives in the same folder
  return true;
}

String AppId() { return IniAppId(); }

}  // namespace pl
