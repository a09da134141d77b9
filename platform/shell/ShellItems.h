#pragma once
// The shell views' common ground: routines on item ID lists, the root folder names, TbsShellFolder
// (one namespace item with its lists, folder objects, names, attributes, icon, detail texts,
// renaming and verbs), the shell context menu with its verb handler, and the module's start and
// stop (the global desktop item).
//
// Ownership: every routine that returns an item ID list returns a new one from the shell
// allocator that the caller frees (FreeShellPIDL); TbsShellFolder owns its two lists and its
// detail texts, not its Parent. GlobalDesktopFolder lives from CreateDesktopShellFolder to
// FreeDesktopShellFolder; every item made without a parent points to it, so none may outlive it.
// Threads: UI thread only.

#include <memory>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"
#include "platform/core/Set.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"
#include "platform/shell/ShellFolder.h"

namespace pl {

class TWinControl;

class EInvalidPath : public Exception {
 public:
  using Exception::Exception;
};

// ---- Root folders ----------------------------------------------------------------------------

using TRoot = String;
enum TRootFolder {
  rfDesktop,
  rfMyComputer,
  rfNetwork,
  rfRecycleBin,
  rfAppData,
  rfCommonDesktopDirectory,
  rfCommonPrograms,
  rfCommonStartMenu,
  rfCommonStartup,
  rfControlPanel,
  rfDesktopDirectory,
  rfFavorites,
  rfFonts,
  rfInternet,
  rfPersonal,
  rfPrinters,
  rfPrintHood,
  rfPrograms,
  rfRecent,
  rfSendTo,
  rfStartMenu,
  rfStartup,
  rfTemplates
};
struct TRootFolderInfo {
  const char* Name;  // "rfDesktop" …
  int CSIDL;
};
// Indexed by the ordinal.
extern const TRootFolderInfo RootFolders[23];
// The ordinal of the value with that name (ignoring ASCII case), -1 for none.
int StrToRootFolder(const String& Name);

// ---- Enumerations ----------------------------------------------------------------------------

enum TShellObjectType { otFolders, otNonFolders, otHidden };
using TShellObjectTypes = TSet<TShellObjectType>;
// The set's bits shifted left by five: SHCONTF_FOLDERS, _NONFOLDERS, _INCLUDEHIDDEN.
DWORD ObjectTypesToSHCONTF(TShellObjectTypes ObjectTypes);

enum TbsShellFolderCapability {
  fcCanCopy,
  fcCanDelete,
  fcCanLink,
  fcCanMove,
  fcCanRename,
  fcDropTarget,
  fcHasPropSheet
};
using TbsShellFolderCapabilities = TSet<TbsShellFolderCapability>;
enum TbsShellFolderProperty {
  fpCut,
  fpIsLink,
  fpReadOnly,
  fpShared,
  fpFileSystem,
  fpFileSystemAncestor,
  fpRemovable,
  fpValidate
};
using TbsShellFolderProperties = TSet<TbsShellFolderProperty>;

// ---- Item ID lists ---------------------------------------------------------------------------

// A list of item ID lists, as BuildParentPIDLList makes it.
using TPIDLList = std::vector<PItemIDList>;

PItemIDList AllocShellBlock(std::size_t Size);  // zero-filled; null when none can be had
PItemIDList PIDLNextItem(PItemIDList List);     // the item after the first
int PIDLItemCount(PItemIDList List);            // items before the terminator (0 for null)
int PIDLByteSize(PItemIDList List);             // with the terminator; 0 for null
PItemIDList DuplicatePIDL(PItemIDList List);
PItemIDList JoinPIDLs(PItemIDList First, PItemIDList Second);  // First may be null
void RemoveLastPIDLItem(PItemIDList List);                     // in place; null ignored
PItemIDList CopyLastPIDLItem(PItemIDList List);
// Copies of every proper ancestor, the desktop's empty list first; freed with FreePIDLList.
TPIDLList* BuildParentPIDLList(PItemIDList List);
void FreePIDLList(TPIDLList* List);
void FreeShellPIDL(PItemIDList List);
// The desktop's list and folder; a failure raises EOleSysError with its HRESULT.
PItemIDList GetDesktopPIDL();
IShellFolderPtr GetDesktopFolderIntf();
bool PIDLsEqual(PItemIDList A, PItemIDList B);

// ---- Shell queries ---------------------------------------------------------------------------

int GetPIDLImageIndex(PItemIDList AbsoluteList, bool Large, bool Open);
TbsShellFolderCapabilities GetShellFolderCapabilities(const IShellFolderPtr& Parent,
                                                      PItemIDList Item);
TbsShellFolderProperties GetShellFolderProperties(const IShellFolderPtr& Parent, PItemIDList Item);
bool PIDLIsFolder(const IShellFolderPtr& Parent, PItemIDList Item);
bool PIDLHasSubFolders(const IShellFolderPtr& Parent, PItemIDList Item);
bool FolderHasItems(const IShellFolderPtr& Folder, DWORD Flags);
// The text of a STRRET. When it starts with "?" and a digit, every "?" goes (marks that detail
// texts may carry) — except in texts the model marks literal, so names keep their "?".
String ConvertStrRet(PItemIDList Item, const STRRET& StrRet);
String GetPIDLDisplayName(const IShellFolderPtr& Folder, PItemIDList Item, DWORD Flags);
IShellFolderPtr BindShellFolder(const IShellFolderPtr& Parent, PItemIDList Item, HWND Owner);
std::shared_ptr<IShellDetails> BindShellDetails(const IShellFolderPtr& Parent, PItemIDList Item,
                                                HWND Owner);
std::shared_ptr<IShellFolder2> BindShellFolder2(const IShellFolderPtr& Parent, PItemIDList Item,
                                                HWND Owner);

// ---- TbsShellFolder --------------------------------------------------------------------------

class TbsShellFolder : public TObject {
 public:
  PL_CLASS(TbsShellFolder, TObject)
  // Copies ID; without AParent the item hangs below GlobalDesktopFolder.
  TbsShellFolder(TbsShellFolder* AParent, PItemIDList ID, IShellFolderPtr SF);
  ~TbsShellFolder() override;

  PItemIDList RelativeID() const { return FPIDL; }
  PItemIDList AbsoluteID() const { return FFullPIDL; }
  TbsShellFolder* Parent() const { return FParent; }
  const IShellFolderPtr& ShellFolder() const { return FIShellFolder; }
  std::shared_ptr<IShellFolder2> ShellFolder2();
  std::shared_ptr<IShellDetails> ShellDetails();
  int Level() const { return FLevel; }
  HWND ViewHandle() const { return FViewHandle; }
  void SetViewHandle(HWND Value) { FViewHandle = Value; }

  IShellFolderPtr ParentShellFolder() const;
  TbsShellFolderProperties Properties() const;
  TbsShellFolderCapabilities Capabilities() const;
  bool SubFolders() const;
  // False for ".zip" paths: archives count as files.
  bool IsFolder() const;
  // The parsing name: a path, or "::{…}" for a virtual item.
  String PathName() const;
  // The file-system path ("" for a virtual item), of any length.
  String FullObjectName() const;
  String DisplayName() const;
  // False without fcCanRename; raises Exception "Rename to %s failed" when refused (an existing
  // name is never replaced). The item keeps its lists then.
  bool Rename(const String& NewName);
  int ImageIndex(bool LargeIcon) const;
  int ExecuteDefault();

  // Fills the detail texts of ColumnCount columns, as RootFolder (the folder that shows this
  // item) gives them.
  void LoadColumnDetails(TbsShellFolder* RootFolder, HWND Handle, int ColumnCount);
  // Column Index (1-based); raises Exception "%s: Missing call to LoadColumnDetails" before any.
  String GetDetails(int Index);
  void ExecuteVerb(const String& Verb);
  IUnknownPtr BindDetailInterface();
  // Raises EInvalidPath when the item's path cannot be read.
  void ReadFindData(WIN32_FIND_DATA& Data) const;

 private:
  PItemIDList FPIDL = nullptr;
  PItemIDList FFullPIDL = nullptr;
  TbsShellFolder* FParent = nullptr;
  IShellFolderPtr FIShellFolder;
  std::shared_ptr<IShellFolder2> FIShellFolder2;
  std::shared_ptr<IShellDetails> FIShellDetails;
  IUnknownPtr FDetailInterface;
  int FLevel = 0;
  HWND FViewHandle;
  std::vector<String> FDetails;
};

// A new item for an absolute list: relative and absolute ID equal, level 0, the desktop item
// as parent.
TbsShellFolder* CreateShellFolderFromPIDL(PItemIDList AbsoluteList);
// The item of a root text (a TRootFolder name or a path; a text ending in ":" gets a "/").
// On failure Root is set back to OldRoot, OldFolder stays and Exception "Error setting path:
// \"%s\"" is raised; on success OldFolder is freed.
TbsShellFolder* ReplaceRootFolder(TbsShellFolder* OldFolder, const TRoot& OldRoot, TRoot& Root);
// Shows the item's context menu at (X, Y) of Control's client area and runs the chosen verb,
// offering it first to Control when it is an IShellMenuVerbHandler.
void ShowShellContextMenu(TWinControl* Control, TbsShellFolder* Folder, int X, int Y);

// ---- Module state ----------------------------------------------------------------------------

extern TbsShellFolder* GlobalDesktopFolder;
// The context menu being tracked (null otherwise).
extern std::shared_ptr<IContextMenu2> ActiveContextMenu2;
// The lock of the change notifier threads' options.
TCriticalSection& ShellWatcherLock();
// Module start and stop; start raises EOleSysError when the desktop cannot be had.
void CreateDesktopShellFolder();
void FreeDesktopShellFolder();

}  // namespace pl
