#pragma once
// TPreviewPanel: the main window's preview window ("Panel6"): a plain black window with a still
// picture in its middle, into which the preview player draws while a file is open. The picture
// is owned. Threads: UI thread only.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageCodecs.h"

namespace app {

class TPreviewPanel : public pl::TCustomControl {
 public:
  PL_CLASS(TPreviewPanel, pl::TCustomControl)
  explicit TPreviewPanel(pl::TComponent* AOwner);
  ~TPreviewPanel() override;

  // The still picture (null: none).
  void SetPicture(std::unique_ptr<pl::TGraphic> Picture);

 protected:
  void Paint() override;

 private:
  std::unique_ptr<pl::TGraphic> picture_;
};

}  // namespace app
