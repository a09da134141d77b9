#pragma once
// Fakes for the shell seams (tests only): an opener, a trash can and a confirmer that record
// what reaches them and answer as told. ScopedShellFakes installs all three for its lifetime and
// puts the previous seams back. Nothing reaches the desktop while they are installed.
// ScopedVolumes installs a fixed list of mounts; ScopedTrayHost a tray that records its icons.
// Threads: UI (test main) thread only.

#include <map>
#include <utility>
#include <vector>

#include "platform/core/String.h"
#include "platform/shell/ShellFolder.h"
#include "platform/shell/ShellOps.h"
#include "platform/shell/TrayIcon.h"

namespace pl::testkit {

// With failLater set, an accepted URL's failure callback is kept in `late` for the test to run, as
// an opener that starts and then fails would.
class FakeShellOpener : public ShellOpener {
 public:
  bool Open(const String& Url, const TShellOpenFailed& OnFailed) override {
    opened.push_back(Url);
    if (accept && failLater) late.push_back(OnFailed);
    return accept;
  }
  std::vector<String> opened;
  bool accept = true;
  bool failLater = false;
  std::vector<TShellOpenFailed> late;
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

// The mounts as given ("/" is added first by the layer when missing).
class ScopedVolumes : public VolumeSource {
 public:
  explicit ScopedVolumes(std::vector<TVolumeInfo> list = {}) : volumes(std::move(list)) {
    previous_ = SetVolumeSource(this);
  }
  ~ScopedVolumes() override { SetVolumeSource(previous_); }
  ScopedVolumes(const ScopedVolumes&) = delete;
  ScopedVolumes& operator=(const ScopedVolumes&) = delete;
  std::vector<TVolumeInfo> Volumes() override { return volumes; }
  std::vector<TVolumeInfo> volumes;

 private:
  VolumeSource* previous_ = nullptr;
};

// A tray that is always there and keeps what it shows.
class ScopedTrayHost : public TrayHost {
 public:
  ScopedTrayHost() { previous_ = SetTrayHost(this); }
  ~ScopedTrayHost() override { SetTrayHost(previous_); }
  ScopedTrayHost(const ScopedTrayHost&) = delete;
  ScopedTrayHost& operator=(const ScopedTrayHost&) = delete;

  bool Available() override { return available; }
  bool Show(const TTrayIconState& Icon) override {
    icons[{Icon.Wnd.Value(), Icon.ID}] = Icon;
    ++shows;
    return true;
  }
  void Remove(HWND Wnd, UINT ID) override { icons.erase({Wnd.Value(), ID}); }
  void Balloon(HWND, UINT, const String& Title, const String& Text, DWORD) override {
    balloons.push_back(Title + ": " + Text);
  }

  bool available = true;
  int shows = 0;
  std::map<std::pair<std::uint32_t, UINT>, TTrayIconState> icons;
  std::vector<String> balloons;

 private:
  TrayHost* previous_ = nullptr;
};

}  // namespace pl::testkit
