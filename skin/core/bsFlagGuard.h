#pragma once
// A scope that holds a flag up: it sets the flag when made and clears it when it ends, for the
// controls' "busy" flags that keep a change from coming back into itself. The flag belongs to the
// caller and must outlive the guard. Threads: the flag's.

namespace skin {

class TbsFlagGuard {
 public:
  explicit TbsFlagGuard(bool& Flag) : flag_(Flag) { flag_ = true; }
  ~TbsFlagGuard() { flag_ = false; }
  TbsFlagGuard(const TbsFlagGuard&) = delete;
  TbsFlagGuard& operator=(const TbsFlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace skin
