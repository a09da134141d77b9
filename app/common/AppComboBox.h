#pragma once
// TAppComboBox: the fixed-list combo box of the program's forms (the run-option lists of the
// main window, the option lists of the options dialog). Items holds the list, ItemIndex selects
// an item and copies its text into Text; the user picks from a drop-down menu and cannot type.
// It stands in for the skinned combo box until that control is available and offers the same
// members the forms use (Items, ItemIndex, Text, OnChange), so the forms switch by this alias.
// Ownership: the item list and the drop-down menu belong to the box. Threads: UI thread only.

#include <memory>

#include "platform/controls/Menus.h"
#include "platform/core/Lists.h"
#include "skin/controls/bsSkinEdit.h"

namespace app {

class TAppComboBox : public skin::TbsSkinEdit {
 public:
  PL_CLASS(TAppComboBox, skin::TbsSkinEdit)
  explicit TAppComboBox(pl::TComponent* AOwner);
  ~TAppComboBox() override;

  pl::TStrings* Items() { return items_.get(); }
  int ItemIndex() const { return itemIndex_; }
  // -1 clears the selection (Text stays); an index outside the list changes nothing.
  void SetItemIndex(int Value);
  // Shows the items below the box; a chosen item becomes the selection and raises OnChange.
  void DropDown();

 protected:
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;

 private:
  std::unique_ptr<pl::TStringList> items_;
  pl::TPopupMenu* menu_ = nullptr;
  int itemIndex_ = -1;
};

}  // namespace app
