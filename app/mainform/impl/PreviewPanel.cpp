#include "app/mainform/PreviewPanel.h"

namespace app {

TPreviewPanel::TPreviewPanel(pl::TComponent* AOwner) : pl::TCustomControl(AOwner) { SetColor(pl::clBlack); }

TPreviewPanel::~TPreviewPanel() = default;

void TPreviewPanel::SetPicture(std::unique_ptr<pl::TGraphic> Picture) {
  picture_ = std::move(Picture);
  Invalidate();
}

void TPreviewPanel::Paint() {
  pl::TCanvas* c = Canvas();
  c->Brush()->SetColor(pl::clBlack);
  c->FillRect({0, 0, Width(), Height()});
  if (picture_ && !picture_->Empty())
    c->Draw((Width() - picture_->Width()) / 2, (Height() - picture_->Height()) / 2, picture_.get());
}

}  // namespace app
