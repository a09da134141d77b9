#pragma once
// Fakes for the shell seams (tests only): an opener, a trash can and a confirmer that record
// what reaches them and answer as told. ScopedShellFakes installs all three for its lifetime and
// puts the previous seams back. Nothing reaches the desktop while they are installed.
// Threads: UI (test main) thread only.

#include <vector>

#include "platform/core/String.h"
#include "platform/shell/ShellOps.h"

namespace pl::testkit {

class FakeShellOpener : public ShellOpener {
 public:
  bool Open(const String& Url) override {
    opened.push_back(Url);
    return accept;
  }
  std::vector<String> opened;
  bool accept = true;
};

class FakeTrashCan : public TrashCan {
 public:
  bool MoveToTrash(const String& Path, String& Error) override {
    trashed.push_back(Path);
    if (!accept) Error = error;
    return accept;
  }
  std::vector<String> trashed;
  bool accept = true;
  String error = "Trash refused";
};

class FakeShellConfirm : public ShellConfirm {
 public:
  bool Confirm(HWND, const String& Question) override {
    questions.push_back(Question);
    return answer;
  }
  std::vector<String> questions;
  bool answer = true;
};

class ScopedShellFakes {
 public:
  ScopedShellFakes() {
    previousOpener_ = SetShellOpener(&opener);
    previousTrash_ = SetTrashCan(&trash);
    previousConfirm_ = SetShellConfirm(&confirm);
  }
  ~ScopedShellFakes() {
    SetShellOpener(previousOpener_);
    SetTrashCan(previousTrash_);
    SetShellConfirm(previousConfirm_);
  }
  ScopedShellFakes(const ScopedShellFakes&) = delete;
  ScopedShellFakes& operator=(const ScopedShellFakes&) = delete;

  FakeShellOpener opener;
  FakeTrashCan trash;
  FakeShellConfirm confirm;

 private:
  ShellOpener* previousOpener_ = nullptr;
  TrashCan* previousTrash_ = nullptr;
  ShellConfirm* previousConfirm_ = nullptr;
};

}  // namespace pl::testkit
