#pragma once
// Small controls for the framework's tests: a graphic box and a windowed panel that fill
// themselves with one colour and record the messages they see.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"

namespace controlstest {

using namespace pl;

// Records the ids of the messages reaching a control's WindowProc (all, or those kept by keep).
class Spy {
 public:
  struct Log {
    std::vector<UINT> ids;
    std::vector<LPARAM> params;
  };
  explicit Spy(TControl* c, std::vector<UINT> keep = {}) : log_(std::make_shared<Log>()) {
    auto inner = c->WindowProc;
    c->WindowProc = [log = log_, keep, inner](TMessage& m) {
      if (keep.empty() || std::find(keep.begin(), keep.end(), m.Msg) != keep.end()) {
        log->ids.push_back(m.Msg);
        log->params.push_back(m.LParam);
      }
      inner(m);
    };
  }
  const std::vector<UINT>& ids() const { return log_->ids; }
  const std::vector<LPARAM>& params() const { return log_->params; }

 private:
  std::shared_ptr<Log> log_;
};

class TBox : public TGraphicControl {
 public:
  PL_CLASS(TBox, TGraphicControl)
  explicit TBox(TComponent* AOwner) : TGraphicControl(AOwner) {}
  TColor fill = clRed;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas()->Brush()->SetColor(fill);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
  }
};

class TPanelBox : public TCustomControl {
 public:
  PL_CLASS(TPanelBox, TCustomControl)
  explicit TPanelBox(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_.Include(csAcceptsControls);
  }
  TColor fill = clBlue;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(fill);
    Canvas()->FillRect(Rect(0, 0, Width(), Height()));
  }
};

// A form at (100, 100) sized 300×200 (window), shown.
inline TForm* ShownForm(TComponent* owner = nullptr) {
  TForm* f = TCustomForm::Create<TForm>(owner);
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

}  // namespace controlstest
