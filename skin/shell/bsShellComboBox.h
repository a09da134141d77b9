#pragma once
// TbsCustomShellComboBox: a skinned combo box that shows the shell namespace as one indented list:
// the root folder, its folders, the computer's volumes and folders when the root is the desktop,
// and the chain of folders down to the folder being shown, each with its small icon and indented
// by depth. Choosing an item moves a linked folder tree and contents list there; when those move
// by themselves they call SelectPIDL, which rebuilds the list along the new folder's ancestors.
// TbsSkinShellComboBox is the class forms and the open dialog place ("Look in").
//
// Ownership: the combo box owns its items' folders and its root folder; the linked views are
// references cleared on their removal. The system image list belongs to the process.
// Threads: UI thread only.

#include <memory>

#include "platform/core/Lists.h"
#include "platform/shell/ShellItems.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/shell/bsShellLinks.h"

namespace skin {

class TbsItemEx : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsItemEx, pl::TCollectionItem)
  explicit TbsItemEx(pl::TCollection* Collection) : pl::TCollectionItem(Collection) {}
  pl::String Caption;
  pl::TbsShellFolder* Data = nullptr;  // owned by the combo box
  int Indent = 0;
  int ImageIndex = -1;
  int SelectedImageIndex = -1;
};

class TbsItemsEx : public pl::TCollection {
 public:
  PL_CLASS(TbsItemsEx, pl::TCollection)
  TbsItemsEx() : pl::TCollection(pl::TCollection::ItemClass<TbsItemEx>()) {}
  TbsItemEx* Items(int Index) const { return static_cast<TbsItemEx*>(pl::TCollection::Items(Index)); }
  TbsItemEx* Add() { return static_cast<TbsItemEx*>(pl::TCollection::Add()); }
  TbsItemEx* Insert(int Index) { return static_cast<TbsItemEx*>(pl::TCollection::Insert(Index)); }
  TbsItemEx* AddItem(const pl::String& ACaption, int AImageIndex, int ASelectedIndex, int AIndent,
                     pl::TbsShellFolder* AFolder);
};

class TbsCustomShellComboBox : public TbsSkinCustomComboBox, public IbsShellComboBox {
 public:
  PL_CLASS(TbsCustomShellComboBox, TbsSkinCustomComboBox)
  explicit TbsCustomShellComboBox(pl::TComponent* AOwner);
  ~TbsCustomShellComboBox() override;

  TbsItemsEx* ItemsEx() const { return FItemsEx.get(); }
  const pl::TRoot& Root() const { return FRoot; }
  // A root text that names no folder raises "Error setting path: \"%s\"" and keeps the old root.
  void SetRoot(const pl::TRoot& Value) override;
  pl::TShellObjectTypes ObjectTypes() const { return FObjectTypes; }
  virtual void SetObjectTypes(pl::TShellObjectTypes Value);
  // The selected folder's path ("" without a selection); writing shows that folder (EInvalidPath
  // when the text does not parse).
  pl::String Path();
  void SetPath(const pl::String& Value);
  IbsShellTreeView* ShellTreeView() const { return FTreeView; }
  void SetShellTreeView(IbsShellTreeView* Value);
  TbsCustomShellListView* ShellListView() const { return FListView; }
  void SetShellListView(TbsCustomShellListView* Value);
  pl::TbsShellFolder* RootFolder() const { return FRootFolder.get(); }

  void SelectPIDL(pl::PItemIDList AbsoluteList) override;
  void SetListViewLink(TbsCustomShellListView* Value) override;
  void SetTreeViewLink(IbsShellTreeView* Value) override;

  // The folder of an item (past the last: the last); null without items.
  pl::TbsShellFolder* GetFolder(int Index);
  // The last item whose folder has that absolute list; -1 for none.
  int IndexOfPIDL(pl::PItemIDList AbsoluteList);
  // Rebuilds from the root and lists the path down to AbsoluteList, selecting it.
  void ExpandToPIDL(pl::PItemIDList AbsoluteList);
  // The drawing of an item in the closed box and in the drop-down list.
  void DrawComboBoxItem(pl::TCanvas* C, int Index, const pl::TRect& R);
  void DrawListBoxItem(pl::TCanvas* C, int Index, const pl::TRect& R);
  int ImageWidth() const { return FImageWidth; }

 protected:
  virtual void InitItems();
  void CreateRoot();
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Change() override;

 private:
  void UpdateItems();
  void ClearItems();
  void RootChanged();
  int GetFolderImageIndex(pl::TbsShellFolder* Folder);
  pl::TbsShellFolder* CreateChildFolder(pl::TbsShellFolder* Parent, pl::PItemIDList ID);
  void AddChildItems(int Index, pl::TbsShellFolder* Folder);
  TbsItemEx* InsertFolder(int Index, pl::TbsShellFolder* Folder);
  void DrawItem(pl::TCanvas* C, int Index, const pl::TRect& R, int Offset);

  std::unique_ptr<TbsItemsEx> FItemsEx;
  int FItemsUpdating = 0;
  pl::HIMAGELIST FImages;
  int FImageHeight = 16, FImageWidth = 16;
  pl::TRoot FOldRoot, FRoot = "rfDesktop";
  std::unique_ptr<pl::TbsShellFolder> FRootFolder;
  IbsShellTreeView* FTreeView = nullptr;
  TbsCustomShellListView* FListView = nullptr;
  pl::TShellObjectTypes FObjectTypes{pl::otFolders};
  bool FUpdating = false;
};

class TbsSkinShellComboBox : public TbsCustomShellComboBox {
 public:
  PL_CLASS(TbsSkinShellComboBox, TbsCustomShellComboBox)
  using TbsCustomShellComboBox::TbsCustomShellComboBox;
};

}  // namespace skin
