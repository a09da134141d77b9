#pragma once
// IbsSizeGrip: a control with a size grip (the skinned status bar). The form-skinning component
// hides the grip while its form is maximized and shows it again on restore. Threads: UI thread.

namespace skin {

class IbsSizeGrip {
 public:
  virtual bool ShowGrip() const = 0;
  virtual void SetShowGrip(bool Value) = 0;

 protected:
  ~IbsSizeGrip() = default;
};

}  // namespace skin
