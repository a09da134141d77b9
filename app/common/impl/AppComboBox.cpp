#include "app/common/AppComboBox.h"

namespace app {

TAppComboBox::TAppComboBox(pl::TComponent* AOwner)
    : skin::TbsSkinEdit(AOwner), items_(std::make_unique<pl::TStringList>()) {
  SetReadOnly(true);
  SetButtonMode(true);
  SetCursor(pl::crArrow);
  menu_ = pl::TComponent::Create<pl::TPopupMenu>(this);
  OnButtonClick = [this](pl::TObject*) { DropDown(); };
}

TAppComboBox::~TAppComboBox() = default;

void TAppComboBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= items_->Count()) return;
  itemIndex_ = Value;
  if (Value >= 0) SetText(items_->Strings(Value));
}

void TAppComboBox::DropDown() {
  if (!Enabled()) return;
  while (menu_->Items()->Count() > 0) delete menu_->Items()->Items(0);
  for (int i = 0; i < items_->Count(); ++i) {
    auto* item = pl::TComponent::Create<pl::TMenuItem>(menu_);
    item->SetCaption(items_->Strings(i));
    item->SetRadioItem(true);
    item->SetChecked(i == itemIndex_);
    item->OnClick = [this, i](pl::TObject*) {
      SetItemIndex(i);
      if (OnChange) OnChange(this);
    };
    menu_->Items()->Add(item);
  }
  const pl::TPoint p = ClientToScreen({0, Height()});
  menu_->Popup(p.X, p.Y);
}

void TAppComboBox::MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) {
  skin::TbsSkinEdit::MouseDown(Button, Shift, X, Y);
  if (Button == pl::mbLeft) DropDown();
}

}  // namespace app
