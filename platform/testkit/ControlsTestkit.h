#pragma once
// The control framework's test kit (tests only): a fixture over WindowTest that installs the
// application's hooks for each test, replaces the message box with a recorder and, after the test,
// frees the forms still alive and clears the application's events and hint state. Link
// pl_controls and pl_testkit_win. Threads: UI (test main) thread only.

#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/testkit/Testkit.h"

namespace pl::testkit {

// Records every message box and answers Answer.
class FakeMessageBox : public MessageBoxHandler {
 public:
  struct Call {
    String Text, Caption;
    UINT Flags = 0;
  };
  int Show(const String& Text, const String& Caption, UINT Flags) override {
    calls.push_back({Text, Caption, Flags});
    return answer;
  }
  std::vector<Call> calls;
  int answer = IDOK;
};

class ControlTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Application->Initialize();
    boxes_ = std::make_shared<FakeMessageBox>();
    MessageBoxService().Set(boxes_);
  }
  void TearDown() override {
    while (Screen->FormCount() > 0) delete Screen->Forms(Screen->FormCount() - 1);
    Application->HideHint();
    Application->OnMessage = nullptr;
    Application->OnException = nullptr;
    Application->OnIdle = nullptr;
    Application->OnShowHint = nullptr;
    Application->OnHint = nullptr;
    Application->SetShowHint(true);
    Application->SetTitle("");
    Screen->SetCursor(crDefault);
    MessageBoxService().Set(nullptr);
    WindowTest::TearDown();
  }
  // Runs what is pending, then one idle cycle with the idle hook (mouse enter/leave, hints).
  // The hook runs only after some activity, so a thread message makes one first.
  void Idle() {
    PostMessage(HWND(), WM_NULL, 0, 0);
    ProcessMessages();
    HandleMessage();
  }
  FakeMessageBox& Boxes() { return *boxes_; }

 private:
  std::shared_ptr<FakeMessageBox> boxes_;
};

}  // namespace pl::testkit
