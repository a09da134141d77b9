#pragma once
// The shell namespace over the Linux file system: desktop, computer, volumes, home, the empty
// virtual folders (trash, network, control panel, printers, internet) and files and folders,
// reached through item ID lists (ItemIdList.h) and folder objects with COM-like operations that
// answer HRESULTs.
//
// Shape (absolute routes from the desktop):
//   Desktop          []                       children: Computer, Home (not when the desktop
//                                             folder is $HOME), Trash, Network, then the entries
//                                             of the desktop folder
//   Computer         [V computer]             children: "/" first, then every other volume
//   volume, Home     [V computer][J path], [J $HOME]
//   virtual folder   [V id]                   no children
//   file or folder   parent route + [F name]
// A path parses to its canonical route [V computer][J longest mount path][F …]. Names are the
// Linux ones ("Home", "File System", a volume's label, a file's own name); hidden files follow
// the dot rule; the desktop folder, Documents and Templates come from the XDG user folders.
//
// Folder objects are shared (std::shared_ptr), as the shell's counted interfaces are. The
// desktop accepts lists of any depth in every operation; other folders take lists relative to
// themselves. Item lists handed out belong to the caller (ShellFree).
// Seams: the environment (HOME, XDG_*), VolumeSource (the mounts) and, for the context menu,
// ShellOpener, TrashCan and ShellConfirm (ShellOps.h) and MenuTracker (NativeMenu.h).
// Threads: UI thread, except SHGetPathFromIDList and the list routines, which any thread may use.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/shell/ItemIdList.h"
#include "platform/shell/ShellOps.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/Messages.h"

namespace pl {

// ---- Outcomes --------------------------------------------------------------------------------

inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u),
                         E_NOTIMPL = static_cast<HRESULT>(0x80004001u),
                         E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT HRESULT_FROM_WIN32(DWORD Code) {
  return Code == 0 ? S_OK : static_cast<HRESULT>((Code & 0xFFFF) | 0x80070000u);
}
constexpr HRESULT MAKE_HRESULT_SUCCESS(std::uint16_t Code) { return static_cast<HRESULT>(Code); }
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2, ERROR_PATH_NOT_FOUND = 3, ERROR_ACCESS_DENIED = 5,
                       ERROR_ALREADY_EXISTS = 183;
// HRESULT_FROM_WIN32 of the Win32 code that means the same as an errno value.
HRESULT HResultFromErrno(int Errno);

// ---- Flags -----------------------------------------------------------------------------------

// Enumeration (SHCONTF_*).
inline constexpr DWORD SHCONTF_FOLDERS = 0x20, SHCONTF_NONFOLDERS = 0x40,
                       SHCONTF_INCLUDEHIDDEN = 0x80;
// Display names (SHGDN_*).
inline constexpr DWORD SHGDN_NORMAL = 0, SHGDN_INFOLDER = 1, SHGDN_FORPARSING = 0x8000;
// Attributes (SFGAO_*).
inline constexpr ULONG SFGAO_CANCOPY = 0x1, SFGAO_CANMOVE = 0x2, SFGAO_CANLINK = 0x4,
                       SFGAO_CANRENAME = 0x10, SFGAO_CANDELETE = 0x20, SFGAO_HASPROPSHEET = 0x40,
                       SFGAO_DROPTARGET = 0x100, SFGAO_GHOSTED = 0x8000, SFGAO_LINK = 0x10000,
                       SFGAO_SHARE = 0x20000, SFGAO_READONLY = 0x40000, SFGAO_VALIDATE = 0x1000000,
                       SFGAO_REMOVABLE = 0x2000000, SFGAO_FILESYSANCESTOR = 0x10000000,
                       SFGAO_FOLDER = 0x20000000, SFGAO_FILESYSTEM = 0x40000000,
                       SFGAO_HASSUBFOLDER = 0x80000000;
// Column states and formats of the detail columns.
inline constexpr DWORD SHCOLSTATE_ONBYDEFAULT = 0x10;
// The column formats (LVCFMT_LEFT, LVCFMT_RIGHT) are the list view's (CommCtrl.h).

// ---- Texts and details -----------------------------------------------------------------------

inline constexpr UINT STRRET_WSTR = 0, STRRET_OFFSET = 1, STRRET_CSTR = 2;
// A name as the shell answers it. The model fills the wide form (pOleStr, UTF-8 here); the
// offset form points into the item's own bytes and the C form fills cStr.
struct STRRET {
  UINT uType = STRRET_WSTR;
  bool fLiteral = false;  // the model's texts: names are shown as they stand
  String pOleStr;
  UINT uOffset = 0;
  char cStr[260] = {};
};

struct SHELLDETAILS {
  int fmt = LVCFMT_LEFT;
  int cxChar = 0;
  STRRET str;
};

// ---- Interfaces ------------------------------------------------------------------------------

// Interface identifiers for BindToObject, GetUIObjectOf and CreateViewObject.
enum TIID {
  IID_IShellFolder,
  IID_IShellFolder2,
  IID_IShellDetails,
  IID_IContextMenu,
  IID_IContextMenu2
};

class IUnknown {
 public:
  virtual ~IUnknown() = default;
};
using IUnknownPtr = std::shared_ptr<IUnknown>;

class IEnumIDList : public IUnknown {
 public:
  // Hands out up to Count lists (owned by the caller) into Items; S_OK when Count came, else
  // S_FALSE. Fetched (optional) gets the number handed out.
  virtual HRESULT Next(ULONG Count, LPITEMIDLIST* Items, ULONG* Fetched) = 0;
  virtual HRESULT Reset() = 0;
};

class IShellFolder : public IUnknown {
 public:
  // Desktop only: a path or a "::{…}" text to an absolute list (owned by the caller).
  virtual HRESULT ParseDisplayName(HWND Owner, void* BindCtx, const String& DisplayName,
                                   ULONG* Eaten, LPITEMIDLIST* List, ULONG* Attributes) = 0;
  virtual HRESULT EnumObjects(HWND Owner, DWORD Flags, std::shared_ptr<IEnumIDList>& Enum) = 0;
  // The folder object of a folder item (an empty list: this folder); E_FAIL for a file.
  virtual HRESULT BindToObject(LPCITEMIDLIST List, void* BindCtx, TIID Riid,
                               IUnknownPtr& Object) = 0;
  virtual HRESULT BindToStorage(LPCITEMIDLIST List, void* BindCtx, TIID Riid,
                                IUnknownPtr& Object) = 0;
  // The low 16 bits hold the order (negative, 0, positive); 0 only for the same route.
  virtual HRESULT CompareIDs(LPARAM Param, LPCITEMIDLIST A, LPCITEMIDLIST B) = 0;
  virtual HRESULT CreateViewObject(HWND Owner, TIID Riid, IUnknownPtr& Object) = 0;
  // *InOut: the bits asked for; answers those that every item has.
  virtual HRESULT GetAttributesOf(UINT Count, LPCITEMIDLIST* Items, ULONG* InOut) = 0;
  // IID_IContextMenu / IID_IContextMenu2 of one item.
  virtual HRESULT GetUIObjectOf(HWND Owner, UINT Count, LPCITEMIDLIST* Items, TIID Riid,
                                UINT* Reserved, IUnknownPtr& Object) = 0;
  virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST List, DWORD Flags, STRRET* Name) = 0;
  // Renames a file or folder; never replaces an existing one (0x800700B7). *NewList (optional)
  // gets List with its last item renamed.
  virtual HRESULT SetNameOf(HWND Owner, LPCITEMIDLIST List, const String& Name, DWORD Flags,
                            LPITEMIDLIST* NewList) = 0;
};
using IShellFolderPtr = std::shared_ptr<IShellFolder>;

class IShellFolder2 : public IShellFolder {
 public:
  virtual HRESULT GetDefaultColumnState(UINT Column, DWORD* State) = 0;
  // List null: the column's caption; E_INVALIDARG past the last column.
  virtual HRESULT GetDetailsOf(LPCITEMIDLIST List, UINT Column, SHELLDETAILS* Details) = 0;
};

class IShellDetails : public IUnknown {
 public:
  virtual HRESULT GetDetailsOf(LPCITEMIDLIST List, UINT Column, SHELLDETAILS* Details) = 0;
  virtual HRESULT ColumnClick(UINT Column) = 0;
};

// Context menus (CMF_*, GCS_*, CMIC_*).
inline constexpr UINT CMF_NORMAL = 0, CMF_DEFAULTONLY = 0x1, CMF_EXPLORE = 0x4,
                      CMF_CANRENAME = 0x10;
inline constexpr UINT GCS_VERBA = 0;
inline constexpr DWORD CMIC_MASK_ASYNCOK = 0x100000;

struct CMINVOKECOMMANDINFO {
  DWORD cbSize = 36;
  DWORD fMask = 0;
  HWND hwnd;
  String lpVerb;          // the verb, or "" when lpVerbOffset is used
  int lpVerbOffset = -1;  // the command's offset from idFirst
  int nShow = SW_SHOWNORMAL;
};

class IContextMenu : public IUnknown {
 public:
  // Appends the verbs as ids IdFirst + offset (up to IdLast) at Index; answers their count.
  virtual HRESULT QueryContextMenu(HMENU Menu, UINT Index, UINT IdFirst, UINT IdLast,
                                   UINT Flags) = 0;
  virtual HRESULT InvokeCommand(const CMINVOKECOMMANDINFO* Info) = 0;
  // The verb of a command offset into Name (at most Max bytes with its 0); E_INVALIDARG for none.
  virtual HRESULT GetCommandString(UINT_PTR Command, UINT Type, UINT* Reserved, char* Name,
                                   UINT Max) = 0;
};
class IContextMenu2 : public IContextMenu {
 public:
  virtual HRESULT HandleMenuMsg(UINT Msg, WPARAM wParam, LPARAM lParam) = 0;
};

// The verb handler the context menu offers a chosen verb first (the shell views implement it).
class IShellMenuVerbHandler {
 public:
  virtual ~IShellMenuVerbHandler() = default;
  virtual void ExecuteCommand(const String& Verb, bool& Handled) = 0;
  virtual void CommandCompleted(const String& Verb, bool Succeeded) = 0;
};

// ---- Entry points ----------------------------------------------------------------------------

// The desktop folder (one object for the process).
HRESULT SHGetDesktopFolder(IShellFolderPtr& Folder);

// Special folder numbers (CSIDL_*).
inline constexpr int CSIDL_DESKTOP = 0x00, CSIDL_INTERNET = 0x01, CSIDL_PROGRAMS = 0x02,
                     CSIDL_CONTROLS = 0x03, CSIDL_PRINTERS = 0x04, CSIDL_PERSONAL = 0x05,
                     CSIDL_FAVORITES = 0x06, CSIDL_STARTUP = 0x07, CSIDL_RECENT = 0x08,
                     CSIDL_SENDTO = 0x09, CSIDL_BITBUCKET = 0x0A, CSIDL_STARTMENU = 0x0B,
                     CSIDL_DESKTOPDIRECTORY = 0x10, CSIDL_DRIVES = 0x11, CSIDL_NETWORK = 0x12,
                     CSIDL_FONTS = 0x14, CSIDL_TEMPLATES = 0x15, CSIDL_COMMON_STARTMENU = 0x16,
                     CSIDL_COMMON_PROGRAMS = 0x17, CSIDL_COMMON_STARTUP = 0x18,
                     CSIDL_COMMON_DESKTOPDIRECTORY = 0x19, CSIDL_APPDATA = 0x1A,
                     CSIDL_PRINTHOOD = 0x1B;
// The absolute list of a special folder: the desktop, computer and virtual folders always; the
// folders with a path when it exists (else 0x80070003); the rest E_FAIL.
HRESULT SHGetSpecialFolderLocation(HWND Owner, int Folder, LPITEMIDLIST* List);
// The file-system path of an absolute list (of any length); FALSE for a virtual item.
BOOL SHGetPathFromIDList(LPCITEMIDLIST List, String& Path);
// The file-system folder of the desktop: the XDG desktop folder when it exists, else $HOME.
String DesktopDirectory();
// An XDG user folder (Key "DESKTOP", "DOCUMENTS", "TEMPLATES" …): $XDG_<Key>_DIR when it is
// an absolute path, else its line in the user-dirs.dirs file of the config home, else
// $HOME/<Fallback>. The folder need not exist.
String XdgUserDir(const String& Key, const String& Fallback);
// The value of XDG_<Key>_DIR in the text of a user-dirs.dirs file: a quoted absolute path or one
// starting "$HOME/" (backslash escapes taken); "" when the key is missing or the value is not
// such a path.
String ParseXdgUserDir(const String& Contents, const String& Key, const String& Home);
// The user's locale's time separator, as the detail columns' times use it.
String LocaleTimeSeparator();

// SHGetFileInfo (SHGFI_*).
inline constexpr UINT SHGFI_LARGEICON = 0x0, SHGFI_SMALLICON = 0x1, SHGFI_OPENICON = 0x2,
                      SHGFI_PIDL = 0x8, SHGFI_SYSICONINDEX = 0x4000, SHGFI_DISPLAYNAME = 0x200,
                      SHGFI_TYPENAME = 0x400, SHGFI_ATTRIBUTES = 0x800;
struct SHFILEINFO {
  int iIcon = 0;
  DWORD dwAttributes = 0;
  String szDisplayName;
  String szTypeName;
};
// The item's icon index, names and attributes as Flags ask. With SHGFI_SYSICONINDEX the answer
// is the system image list (small with SHGFI_SMALLICON) as a handle value, else 1; 0 when the
// item does not exist. The path form takes a file-system path.
std::uintptr_t SHGetFileInfo(LPCITEMIDLIST List, DWORD Attributes, SHFILEINFO* Info, UINT Flags);
std::uintptr_t SHGetFileInfo(const String& Path, DWORD Attributes, SHFILEINFO* Info, UINT Flags);

// The system image list: one index space, 16 px (small) and 32 px (large) images, grown as
// icons are asked for; index 0 is the generic document. Icons come from the icon theme, else
// from the style's standard icons. The lists belong to the process.
HIMAGELIST SystemImageList(bool Large);
// The index of a named icon ("folder", "user-home", a MIME icon name …), added on first use.
int SystemIconIndex(const String& IconName);

// ---- Volumes ---------------------------------------------------------------------------------

enum TDriveType { dtFixed, dtRemovable, dtRemote, dtCDROM };
struct TVolumeInfo {
  String MountPath;  // absolute, "/" for the root
  String Label;      // may be empty
  String Device;
  String FileSystem;
  TDriveType DriveType = dtFixed;
  std::int64_t TotalBytes = 0;
  std::int64_t FreeBytes = 0;
};
// The mounted volumes shown under Computer (pseudo file systems left out).
class VolumeSource {
 public:
  virtual ~VolumeSource() = default;
  virtual std::vector<TVolumeInfo> Volumes() = 0;
};
// Installs a source (null = the system's mounts) and returns the previous one (null = default).
VolumeSource* SetVolumeSource(VolumeSource* Source);
// The volumes of the installed source, "/" first.
std::vector<TVolumeInfo> ShellVolumes();

// ---- Find data -------------------------------------------------------------------------------

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1, FILE_ATTRIBUTE_HIDDEN = 0x2,
                       FILE_ATTRIBUTE_DIRECTORY = 0x10, FILE_ATTRIBUTE_ARCHIVE = 0x20,
                       FILE_ATTRIBUTE_NORMAL = 0x80, FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};
struct WIN32_FIND_DATA {
  DWORD dwFileAttributes = 0;
  FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
  DWORD nFileSizeHigh = 0;
  DWORD nFileSizeLow = 0;
  String cFileName;
};
// The find data of one path (lstat, the attributes of a link's target besides REPARSE_POINT);
// false with errno set when it cannot be read.
bool ReadFindData(const String& Path, WIN32_FIND_DATA& Data);
// FILETIME (UTC, 100 ns since 1601) to the local date-time; false when out of range.
bool FileTimeToLocalDateTime(const FILETIME& Time, TDateTime& Value);

}  // namespace pl
