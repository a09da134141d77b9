#pragma once
// TbsCustomShellListView: the contents of one shell folder (its root folder) in a skinned
// owner-data list view: folders first, then the files that pass Mask, each with the shell's
// name and icon and, in the report style, the folder's detail columns. Double-click or Enter opens
// a folder, Backspace goes up, F5 refreshes, Alt+Enter shows the item's properties; labels are
// renamed in place (never over an existing name), a column click sorts, a right click shows the
// shell's context menu (delete moves to the trash). With AutoRefresh the view watches its folder
// and refreshes itself. Linked with a folder tree and a folder combo box (bsShellLinks.h) the
// three follow one another. TbsSkinFileListView is the class forms and the open dialog place.
//
// Ownership: the view owns its root folder and one TbsShellFolder per row (GetFolder,
// SelectedFolder and RootFolder stay valid until the next fill), and its change notifier; the
// linked tree and combo box are references cleared on their removal. The system image lists
// belong to the process.
// Threads: UI thread only. The change notifier's thread hands each change to the UI thread,
// where Refresh runs.

#include <functional>
#include <memory>
#include <vector>

#include "platform/shell/ShellChangeNotifier.h"
#include "platform/shell/ShellItems.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/shell/bsShellLinks.h"

namespace pl {
class TStrings;
}

namespace skin {

// Asked for every enumerated item whether to show it.
using TAddFolderEvent =
    std::function<void(pl::TObject* Sender, pl::TbsShellFolder* AFolder, bool& CanAdd)>;

// The order of two items as a shell view sorts them (negative: A first). Without SortByColumn:
// folders first, then the parent folder's order. By column (name, size, type, modified; the
// details of SortRootFolder), reversed when SortDescending. May raise EInvalidPath when an
// item's file cannot be read. Cache (optional) keeps each item's facts for one sort.
struct TShellSortCache;
struct TShellSortState {
  bool SortByColumn = false;
  bool SortDescending = false;
  int SortColumnIndex = 0;
  pl::HWND SortViewHandle;
  pl::TbsShellFolder* SortRootFolder = nullptr;
  TShellSortCache* Cache = nullptr;
};
int CompareShellItems(pl::TbsShellFolder* A, pl::TbsShellFolder* B, const TShellSortState& State);
// Sorts in place with a quicksort that stays in bounds whatever Compare answers.
void SortShellList(std::vector<std::unique_ptr<pl::TbsShellFolder>>& List,
                   const std::function<int(pl::TbsShellFolder*, pl::TbsShellFolder*)>& Compare);
// SortShellList by CompareShellItems, each item's facts read once.
void SortShellItems(std::vector<std::unique_ptr<pl::TbsShellFolder>>& List, TShellSortState State);
// Whether a file name passes a mask of patterns separated by ";" or "|": a pattern with a dot
// that matches ("*.*" needs a dot in the name), or "*". An empty mask passes nothing. A pattern
// that does not parse raises EMaskException.
bool ShellMaskMatches(const pl::String& Mask, const pl::String& FileName);

class TbsCustomShellListView : public TbsSkinCustomListView, public pl::IShellMenuVerbHandler {
 public:
  PL_CLASS(TbsCustomShellListView, TbsSkinCustomListView)
  explicit TbsCustomShellListView(pl::TComponent* AOwner);
  ~TbsCustomShellListView() override;

  // The root text: a TRootFolder name ("rfDesktop") or a path. A text that names no folder
  // raises "Error setting path: \"%s\"" and keeps the old root.
  const pl::TRoot& Root() const { return FRoot; }
  void SetRoot(const pl::TRoot& Value);
  pl::TbsShellFolder* RootFolder() const { return FRootFolder.get(); }
  // The shown folder's path ("" without one); writing parses it (EInvalidPath when it does not).
  pl::String Path() const;
  void SetPath(const pl::String& Value);
  const pl::String& Mask() const { return FMask; }
  void SetMask(const pl::String& Value);
  pl::TShellObjectTypes ObjectTypes() const { return FObjectTypes; }
  void SetObjectTypes(pl::TShellObjectTypes Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  bool AutoRefresh() const { return FAutoRefresh; }
  void SetAutoRefresh(bool Value);
  bool AutoContextMenus = true;
  bool AutoNavigate = true;
  IbsShellTreeView* ShellTreeView() const { return FTreeView; }
  void SetShellTreeView(IbsShellTreeView* Value);
  IbsShellComboBox* ShellComboBox() const { return FComboBox; }
  void SetShellComboBox(IbsShellComboBox* Value);
  // The base's setter, then the detail columns in the report style.
  void SetViewStyle(pl::TViewStyle Value);

  TAddFolderEvent OnAddFolder;
  pl::TNotifyEvent OnPathChanged;

  void Back();
  // Re-reads the shown folder, keeping the selected row when it still exists.
  void Refresh();
  pl::String GetSelectedFile();
  void GetSelectedFiles(pl::TStrings* AFiles);
  pl::TbsShellFolder* SelectedFolder();
  // The item of a row (null outside the rows).
  pl::TbsShellFolder* GetFolder(int Index);
  int FolderCount() const { return static_cast<int>(FFolders.size()); }
  // The change watcher while AutoRefresh is on (null otherwise).
  pl::TbsShellChangeNotifier* Notifier() const { return FNotifier; }

  // The context menu's verb hooks: "rename" edits the label, "open" runs in the item's folder;
  // a completed "delete" or "paste" refreshes.
  void ExecuteCommand(const pl::String& Verb, bool& Handled) override;
  void CommandCompleted(const pl::String& Verb, bool Succeeded) override;

  // Shows that folder unless the view is updating or shows it already (the linked views' call).
  void NavigateToPIDL(pl::PItemIDList AbsoluteList);
  void SetPathFromPIDL(pl::PItemIDList AbsoluteList);
  void ReloadFolder();
  void BuildColumns();
  void EditSelected();
  // Fills the rows from the root folder.
  virtual void Populate();

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void CreateParams(pl::TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(pl::TMessage& Message) override;
  bool OwnerDataFetch(pl::TListItem* Item, int Index, pl::TItemRequest Request) override;
  int OwnerDataFind(pl::TItemFind Find, const pl::String& FindString, int StartIndex,
                    bool Wrap) override;
  void ColClick(pl::TListColumn* Column) override;
  void DblClick() override;
  void DoContextPopup(pl::TPoint MousePos, bool& Handled) override;
  void KeyDown(pl::WORD& Key, pl::TShiftState Shift) override;

 private:
  void LoadRoot();
  void ClearItems();
  void SyncLinkedViews();
  void AddColumn(const pl::SHELLDETAILS& Details, std::vector<pl::String>& Seen);
  void EndLabelEdit(pl::TMessage& Message);
  bool Editing();
  pl::String ColumnCaption(const char* Key, const char* BuiltIn);

  int FOldSortColumn = -1;
  int FSortColumn = -1;
  bool FSortDirection = false;
  bool FRootLoaded = false;
  pl::TRoot FOldRoot;
  pl::TRoot FRoot = "rfDesktop";
  std::unique_ptr<pl::TbsShellFolder> FRootFolder;
  bool FAutoRefresh = false;
  bool FSorted = true;
  bool FUpdating = false;
  pl::TShellObjectTypes FObjectTypes{pl::otFolders, pl::otNonFolders};
  pl::HIMAGELIST FLargeImages;
  pl::HIMAGELIST FSmallImages;
  std::vector<std::unique_ptr<pl::TbsShellFolder>> FFolders;
  IbsShellTreeView* FTreeView = nullptr;
  IbsShellComboBox* FComboBox = nullptr;
  pl::TbsShellChangeNotifier* FNotifier = nullptr;
  bool FSettingRoot = false;
  pl::String FSavePath;
  pl::String FMask = "*.*|*.*";
  bool FEditAfterMenu = false;
};

class TbsSkinFileListView : public TbsCustomShellListView {
 public:
  PL_CLASS(TbsSkinFileListView, TbsCustomShellListView)
  using TbsCustomShellListView::TbsCustomShellListView;
};

}  // namespace skin
