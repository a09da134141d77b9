#pragma once
// TbsCustomShellTreeView: the shell namespace below a root folder as a skinned tree. One node per
// folder (and, with otNonFolders, per file) with the shell's name and its closed and open icons
// from the system image list. A node is filled when it is first expanded, its children in the
// shell's own order. Selecting a node moves the linked folder list and folder combo box to that
// folder; they move the tree back through SelectPIDL. A right click shows the shell's context
// menu, labels rename folders, and AutoRefresh watches the selected folder. TbsSkinDirTreeView
// is the same class as the dialogs create it.
//
// Ownership: each node owns its TbsShellFolder (node Data), freed with the node; the view owns
// its root folder and its change notifier. The linked list and combo box are not owned (their
// destruction clears the link). Threads: UI thread only; the notifier's handler runs on it
// through Synchronize.

#include <functional>

#include "platform/shell/ShellChangeNotifier.h"
#include "platform/shell/ShellItems.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/shell/bsShellLinks.h"

namespace skin {

// Asked for every new node below the root; CanAdd false drops the node.
using TAddFolderEvent =
    std::function<void(pl::TObject* Sender, pl::TbsShellFolder* AFolder, bool& CanAdd)>;

class TbsCustomShellTreeView : public TbsSkinCustomTreeView,
                               public IbsShellTreeView,
                               public pl::IShellMenuVerbHandler {
 public:
  PL_CLASS(TbsCustomShellTreeView, TbsSkinCustomTreeView)
  explicit TbsCustomShellTreeView(pl::TComponent* AOwner);
  ~TbsCustomShellTreeView() override;

  // A root folder name ("rfDesktop" …) or a path. A root that names no folder raises
  // "Error setting path: \"%s\"" after the tree was rebuilt from the old one, which stays.
  const pl::TRoot& Root() const { return FRoot; }
  void SetRoot(const pl::TRoot& Value) override;
  pl::TShellObjectTypes ObjectTypes() const { return FObjectTypes; }
  virtual void SetObjectTypes(pl::TShellObjectTypes Value);
  bool AutoContextMenus() const { return FAutoContext; }
  void SetAutoContextMenus(bool Value) { FAutoContext = Value; }
  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value);
  bool UseShellImages() const { return FUseShellImages; }
  void SetUseShellImages(bool Value);
  // The linked views: a new one takes the tree's root and links back; null unlinks.
  TbsCustomShellListView* ShellListView() const { return FListView; }
  void SetShellListView(TbsCustomShellListView* Value);
  TbsCustomShellComboBox* ShellComboBox() const { return FComboBox; }
  void SetShellComboBox(TbsCustomShellComboBox* Value);
  // The back references the linked views set.
  void SetListViewLink(TbsCustomShellListView* Value) override;
  void SetComboBoxLink(TbsCustomShellComboBox* Value) override;

  // The selected folder's parsing name ("" without a selection). Writing parses the text,
  // selects its node (expanding the ancestors) and expands it; a text that does not parse raises
  // EInvalidPath "Error setting path: \"%s\"".
  pl::String Path();
  void SetPath(const pl::String& Value);
  // The selected node's item; null when none.
  pl::TbsShellFolder* SelectedFolder() const;
  pl::TbsShellFolder* RootFolder() const { return FRootFolder; }
  // The item of a node (null for none or a node without data).
  static pl::TbsShellFolder* NodeFolder(pl::TTreeNode* Node);

  // Rebuilds Node's subtree, keeping the expanded folders expanded, the selection and the top
  // row; nothing for a node without a folder object.
  void Refresh(pl::TTreeNode* Node);
  // Selects the computer folder and expands it one level.
  void ExpandMyComputer();
  // Selects the node of an absolute list, expanding (filling) its ancestors; nothing when it is
  // selected already. The linked views follow.
  void SelectPIDL(pl::PItemIDList AbsoluteList) override;
  // Refreshes the selected node (after a rename in the linked list).
  void RefreshSelected() override;
  // The first node from StartNode on (it and its descendants, in display order) whose item has
  // AbsoluteList; null when none.
  pl::TTreeNode* FindFolderNode(pl::PItemIDList AbsoluteList, pl::TTreeNode* StartNode);
  // Frees every node's item and removes the nodes.
  virtual void ClearItems();

  // The shell context menu's verb hooks: "rename" edits the selected label; "open" runs in the
  // item's folder; after "delete" a vanished node goes, after "paste" the node is refreshed.
  void ExecuteCommand(const pl::String& Verb, bool& Handled) override;
  void CommandCompleted(const pl::String& Verb, bool Succeeded) override;

  // The change watcher (for tests).
  pl::TbsShellChangeNotifier* Notifier() const { return FNotifier; }

  TAddFolderEvent OnAddFolder;

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void WndProc(pl::TMessage& Message) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void GetImageIndex(pl::TTreeNode* Node) override;
  void GetSelectedIndex(pl::TTreeNode* Node) override;
  bool CanChange(pl::TTreeNode* Node) override;
  bool CanExpand(pl::TTreeNode* Node) override;
  void Edit(const pl::TVITEM& Item) override;
  void Delete(pl::TTreeNode* Node) override;
  void DoContextPopup(pl::TPoint MousePos, bool& Handled) override;

 private:
  void BuildRoot();
  void RebuildForRoot();
  void InitNode(pl::TTreeNode* Node, pl::PItemIDList ItemList, pl::TTreeNode* ParentNode);
  void FillNode(pl::TTreeNode* Node);
  void RefreshSelectedNode();
  void SetImagesOfNode(pl::TTreeNode* Node, pl::PItemIDList AbsoluteList);
  bool ShellImagesShown() const;
  void ApplyImageList();
  // The linked combo box and list show the folder, in that order or (ListFirst) the other.
  void MoveLinkedViews(pl::TbsShellFolder* Folder, bool ListFirst);
  void LinkRootChanged();

  pl::String FPath;
  pl::TRoot FRoot = "rfDesktop";
  pl::TRoot FOldRoot;
  pl::TbsShellFolder* FRootFolder = nullptr;
  pl::TShellObjectTypes FObjectTypes{pl::otFolders};
  bool FLoadingRoot = false;
  bool FAutoContext = true;
  bool FUpdating = false;
  TbsCustomShellListView* FListView = nullptr;
  TbsCustomShellComboBox* FComboBox = nullptr;
  bool FAutoRefresh = false;
  bool FImageListChanging = false;
  bool FUseShellImages = true;
  pl::TbsShellChangeNotifier* FNotifier = nullptr;
  pl::String FSavePath;
  pl::TTreeNode* FNodeToMonitor = nullptr;
  pl::HIMAGELIST FImages;
};

class TbsSkinDirTreeView : public TbsCustomShellTreeView {
 public:
  PL_CLASS(TbsSkinDirTreeView, TbsCustomShellTreeView)
  using TbsCustomShellTreeView::TbsCustomShellTreeView;
};

}  // namespace skin
