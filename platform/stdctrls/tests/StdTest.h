#pragma once
// The stand-ins' test fixture: the control test kit plus a shown form and children on it.

#include "platform/controls/Forms.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/Testkit.h"

namespace stdtest {

using namespace pl;

class StdControlTest : public testkit::ControlTest {};

// A form at (100, 100) sized 300×200 (window), shown and active.
inline TForm* ShownForm() {
  TForm* f = TCustomForm::Create<TForm>(nullptr);
  f->SetBorderStyle(bsNone);
  f->SetBounds(100, 100, 300, 200);
  f->Show();
  ProcessMessages();
  return f;
}

template <class T>
T* Child(TForm* form, TWinControl* parent, TRect bounds) {
  T* c = TComponent::Create<T>(form);
  c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  c->SetParent(parent);
  return c;
}

// A window-kit test with a shown top-level parent window (`parent`, made by MakeParent) whose
// messages reach the test's OnParent first; a true answer returns `r` to the sender.
class ParentWindowTest : public testkit::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    InitCommonControls();
    [[maybe_unused]] static const bool registered = [] {
      WNDCLASS wc;
      wc.lpfnWndProc = MakeWndProc(ParentProc);
      wc.lpszClassName = "StdTestParent";
      RegisterClass(wc);
      return true;
    }();
    Current() = this;
  }
  void TearDown() override {
    Current() = nullptr;
    WindowTest::TearDown();
  }
  virtual bool OnParent(UINT, LPARAM, LRESULT&) { return false; }
  void MakeParent(int Width, int Height) {
    parent = CreateWindowEx(0, "StdTestParent", "", WS_POPUP | WS_VISIBLE, 100, 100, Width, Height, nullptr, 0, nullptr);
  }

  HWND parent;

 private:
  static ParentWindowTest*& Current() {
    static ParentWindowTest* current = nullptr;
    return current;
  }
  static LRESULT ParentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (Current() && Current()->OnParent(msg, lp, r)) return r;
    return DefWindowProc(h, msg, wp, lp);
  }
};

}  // namespace stdtest
