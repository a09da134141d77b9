#pragma once
// Test helper: a process environment variable set or removed for a scope, for code that reads the
// process environment itself (TZ, TMPDIR, HOME ...). Use it on the test's main thread while no
// other thread reads the environment.

#include <stdlib.h>

#include <optional>
#include <string>

namespace pl::testkit {

// Sets `name` to `value` (null: removes it) and restores the former value, or its absence, at the
// end of the scope.
class ScopedEnvVar {
 public:
  ScopedEnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvVar() { Apply(old_ ? old_->c_str() : nullptr); }
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

 private:
  void Apply(const char* value) const {
    if (value)
      ::setenv(name_.c_str(), value, 1);
    else
      ::unsetenv(name_.c_str());
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace pl::testkit
