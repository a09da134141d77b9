#pragma once
// How the shell views reach each other: the folder tree and the folder combo box as the other
// views see them. The tree implements IbsShellTreeView, the combo box IbsShellComboBox; a view
// calls them when it shows another folder or changes its root, and sets their back references
// when linked.
//
// Ownership: links are references; each view registers for the other's removal (both are
// pl::TComponent objects). Threads: UI thread only.

#include "platform/shell/ShellItems.h"

namespace skin {

class TbsCustomShellListView;
class TbsCustomShellComboBox;

class IbsShellTreeView {
 public:
  virtual ~IbsShellTreeView() = default;
  virtual void SetRoot(const pl::TRoot& Value) = 0;
  // Selects the node of an absolute item ID list (expanding to it); ignored while the tree
  // itself drives the other views.
  virtual void SelectPIDL(pl::PItemIDList AbsoluteList) = 0;
  // Re-reads the selected node (after a rename in the list); nothing without one.
  virtual void RefreshSelected() = 0;
  // The back references (null: unlinked).
  virtual void SetListViewLink(TbsCustomShellListView* Value) = 0;
  virtual void SetComboBoxLink(TbsCustomShellComboBox* Value) = 0;
};

class IbsShellComboBox {
 public:
  virtual ~IbsShellComboBox() = default;
  virtual void SetRoot(const pl::TRoot& Value) = 0;
  // Lists and selects the folder of an absolute item ID list; ignored while the combo box itself
  // drives the other views or shows that folder already.
  virtual void SelectPIDL(pl::PItemIDList AbsoluteList) = 0;
  // The back references (null: unlinked).
  virtual void SetListViewLink(TbsCustomShellListView* Value) = 0;
  virtual void SetTreeViewLink(IbsShellTreeView* Value) = 0;
};

// True when the two root texts name the same root: root folder names ignore ASCII case, paths
// compare exactly.
bool SameRootText(const pl::TRoot& A, const pl::TRoot& B);

}  // namespace skin
