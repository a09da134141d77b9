// Item ID list routines, shell queries and TbsShellFolder.
#include "platform/shell/ShellItems.h"

#include <cerrno>
#include <cstring>

#include "platform/controls/Controls.h"
#include "platform/core/DateTime.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/win/NativeMenu.h"

namespace pl {

const TRootFolderInfo RootFolders[23] = {
    {"rfDesktop", CSIDL_DESKTOP},
    {"rfMyComputer", CSIDL_DRIVES},
    {"rfNetwork", CSIDL_NETWORK},
    {"rfRecycleBin", CSIDL_BITBUCKET},
    {"rfAppData", CSIDL_APPDATA},
    {"rfCommonDesktopDirectory", CSIDL_COMMON_DESKTOPDIRECTORY},
    {"rfCommonPrograms", CSIDL_COMMON_PROGRAMS},
    {"rfCommonStartMenu", CSIDL_COMMON_STARTMENU},
    {"rfCommonStartup", CSIDL_COMMON_STARTUP},
    {"rfControlPanel", CSIDL_CONTROLS},
    {"rfDesktopDirectory", CSIDL_DESKTOPDIRECTORY},
    {"rfFavorites", CSIDL_FAVORITES},
    {"rfFonts", CSIDL_FONTS},
    {"rfInternet", CSIDL_INTERNET},
    {"rfPersonal", CSIDL_PERSONAL},
    {"rfPrinters", CSIDL_PRINTERS},
    {"rfPrintHood", CSIDL_PRINTHOOD},
    {"rfPrograms", CSIDL_PROGRAMS},
    {"rfRecent", CSIDL_RECENT},
    {"rfSendTo", CSIDL_SENDTO},
    {"rfStartMenu", CSIDL_STARTMENU},
    {"rfStartup", CSIDL_STARTUP},
    {"rfTemplates", CSIDL_TEMPLATES},
};

TbsShellFolder* GlobalDesktopFolder = nullptr;
std::shared_ptr<IContextMenu2> ActiveContextMenu2;

namespace {

struct CapabilityBit {
  TbsShellFolderCapability value;
  ULONG bit;
};
const CapabilityBit kCapabilities[] = {
    {fcCanCopy, SFGAO_CANCOPY},           {fcCanDelete, SFGAO_CANDELETE},
    {fcCanLink, SFGAO_CANLINK},           {fcCanMove, SFGAO_CANMOVE},
    {fcCanRename, SFGAO_CANRENAME},       {fcDropTarget, SFGAO_DROPTARGET},
    {fcHasPropSheet, SFGAO_HASPROPSHEET},
};
constexpr ULONG kCapabilityMask = 0x177;

struct PropertyBit {
  TbsShellFolderProperty value;
  ULONG bit;
  int query;  // 1: the display attributes (0xFC000); 2: the file-system ones
};
const PropertyBit kProperties[] = {
    {fpCut, SFGAO_GHOSTED, 1},           {fpIsLink, SFGAO_LINK, 1},
    {fpReadOnly, SFGAO_READONLY, 1},     {fpShared, SFGAO_SHARE, 1},
    {fpFileSystem, SFGAO_FILESYSTEM, 2}, {fpFileSystemAncestor, SFGAO_FILESYSANCESTOR, 2},
    {fpRemovable, SFGAO_REMOVABLE, 2},   {fpValidate, SFGAO_VALIDATE, 2},
};
constexpr ULONG kDisplayMask = 0xFC000;
constexpr ULONG kFileSystemMask =
    SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_REMOVABLE | SFGAO_VALIDATE;

ULONG Attributes(const IShellFolderPtr& parent, PItemIDList item, ULONG mask) {
  if (!parent) return 0;
  LPCITEMIDLIST items[] = {item};
  ULONG value = mask;
  if (FAILED(parent->GetAttributesOf(1, items, &value))) return 0;
  return value & mask;
}

// GetPIDLDisplayName without or with the retry for "::{" texts.
String DisplayNameOf(const IShellFolderPtr& folder, PItemIDList item, DWORD flags, bool retry) {
  if (!folder) return "parentfolder = nil";
  STRRET name;
  folder->GetDisplayNameOf(item, flags, &name);
  String text = ConvertStrRet(item, name);
  if (retry && text.compare(0, 3, "::{") == 0) {
    STRRET normal;
    folder->GetDisplayNameOf(item, SHGDN_NORMAL, &normal);
    text = ConvertStrRet(item, normal);
  }
  return text;
}

template <class I>
std::shared_ptr<I> As(const IUnknownPtr& object) {
  return std::dynamic_pointer_cast<I>(object);
}

}  // namespace

int StrToRootFolder(const String& Name) {
  for (int i = 0; i < 23; ++i)
    if (SameText(Name, RootFolders[i].Name)) return i;
  return -1;
}

DWORD ObjectTypesToSHCONTF(TShellObjectTypes ObjectTypes) {
  return static_cast<DWORD>(ObjectTypes.Bits() << 5);
}

// ---- Item ID lists ---------------------------------------------------------------------------

PItemIDList AllocShellBlock(std::size_t Size) { return static_cast<PItemIDList>(ShellAlloc(Size)); }

PItemIDList PIDLNextItem(PItemIDList List) {
  return reinterpret_cast<PItemIDList>(reinterpret_cast<char*>(List) + ItemCount(List));
}

int PIDLItemCount(PItemIDList List) {
  int count = 0;
  if (!List) return 0;
  for (PItemIDList p = List; ItemCount(p) >= 2; p = PIDLNextItem(p)) ++count;
  return count;
}

int PIDLByteSize(PItemIDList List) {
  if (!List) return 0;
  int size = 2;
  for (PItemIDList p = List; ItemCount(p) >= 2; p = PIDLNextItem(p)) size += ItemCount(p);
  return size;
}

PItemIDList DuplicatePIDL(PItemIDList List) {
  const int size = PIDLByteSize(List);
  PItemIDList copy = AllocShellBlock(size ? size : 2);
  if (copy && size) std::memcpy(copy, List, static_cast<std::size_t>(size));
  return copy;
}

PItemIDList JoinPIDLs(PItemIDList First, PItemIDList Second) {
  const int first = First ? PIDLByteSize(First) - 2 : 0;
  const int second = Second ? PIDLByteSize(Second) : 2;
  PItemIDList joined = AllocShellBlock(static_cast<std::size_t>(first + second));
  if (!joined) return nullptr;
  auto* bytes = reinterpret_cast<char*>(joined);
  if (first > 0) std::memcpy(bytes, First, static_cast<std::size_t>(first));
  if (Second) std::memcpy(bytes + first, Second, static_cast<std::size_t>(second));
  return joined;
}

void RemoveLastPIDLItem(PItemIDList List) {
  if (!List || ItemCount(List) < 2) return;
  PItemIDList last = List;
  for (PItemIDList p = List; ItemCount(p) >= 2; p = PIDLNextItem(p)) last = p;
  SetItemCount(last, 0);
}

PItemIDList CopyLastPIDLItem(PItemIDList List) {
  if (!List || ItemCount(List) < 2) return DuplicatePIDL(List);
  PItemIDList last = List;
  for (PItemIDList p = List; ItemCount(p) >= 2; p = PIDLNextItem(p)) last = p;
  return DuplicatePIDL(last);
}

TPIDLList* BuildParentPIDLList(PItemIDList List) {
  auto* result = new TPIDLList;
  const int count = PIDLItemCount(List);
  if (count == 0) return result;
  PItemIDList work = DuplicatePIDL(List);
  std::vector<PItemIDList> reversed;
  for (int i = 0; i < count && work; ++i) {
    RemoveLastPIDLItem(work);
    reversed.push_back(DuplicatePIDL(work));
  }
  FreeShellPIDL(work);
  result->assign(reversed.rbegin(), reversed.rend());
  return result;
}

void FreePIDLList(TPIDLList* List) {
  if (!List) return;
  for (PItemIDList item : *List) FreeShellPIDL(item);
  delete List;
}

void FreeShellPIDL(PItemIDList List) { ShellFree(List); }

PItemIDList GetDesktopPIDL() {
  PItemIDList list = nullptr;
  const HRESULT hr = SHGetSpecialFolderLocation(HWND(), CSIDL_DESKTOP, &list);
  if (FAILED(hr)) throw EOleSysError(Format("OLE error %.8X", {static_cast<unsigned>(hr)}), hr);
  return list;
}

IShellFolderPtr GetDesktopFolderIntf() {
  IShellFolderPtr desktop;
  const HRESULT hr = SHGetDesktopFolder(desktop);
  if (FAILED(hr) || !desktop)
    throw EOleSysError(Format("OLE error %.8X", {static_cast<unsigned>(hr)}), hr);
  return desktop;
}

bool PIDLsEqual(PItemIDList A, PItemIDList B) {
  return GetDesktopFolderIntf()->CompareIDs(0, A, B) == 0;
}

// ---- Shell queries ---------------------------------------------------------------------------

int GetPIDLImageIndex(PItemIDList AbsoluteList, bool Large, bool Open) {
  SHFILEINFO info;
  UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX;
  if (Open) flags |= SHGFI_OPENICON;
  if (!Large) flags |= SHGFI_SMALLICON;
  SHGetFileInfo(AbsoluteList, 0, &info, flags);
  return info.iIcon;
}

TbsShellFolderCapabilities GetShellFolderCapabilities(const IShellFolderPtr& Parent,
                                                      PItemIDList Item) {
  const ULONG bits = Attributes(Parent, Item, kCapabilityMask);
  TbsShellFolderCapabilities result;
  for (const CapabilityBit& c : kCapabilities)
    if (bits & c.bit) result.Include(c.value);
  return result;
}

TbsShellFolderProperties GetShellFolderProperties(const IShellFolderPtr& Parent, PItemIDList Item) {
  TbsShellFolderProperties result;
  if (!Parent) return result;
  const ULONG display = Attributes(Parent, Item, kDisplayMask);
  const ULONG fileSystem = Attributes(Parent, Item, kFileSystemMask);
  for (const PropertyBit& p : kProperties)
    if ((p.query == 1 ? display : fileSystem) & p.bit) result.Include(p.value);
  return result;
}

bool PIDLIsFolder(const IShellFolderPtr& Parent, PItemIDList Item) {
  return Attributes(Parent, Item, SFGAO_FOLDER) != 0;
}

bool PIDLHasSubFolders(const IShellFolderPtr& Parent, PItemIDList Item) {
  return Attributes(Parent, Item, SFGAO_HASSUBFOLDER) != 0;
}

bool FolderHasItems(const IShellFolderPtr& Folder, DWORD Flags) {
  // Critical-error boxes do not exist here, so there is no error mode to switch.
  if (!Folder) return false;
  std::shared_ptr<IEnumIDList> items;
  if (Folder->EnumObjects(HWND(), Flags, items) != S_OK || !items) return false;
  PItemIDList item = nullptr;
  ULONG fetched = 0;
  const bool has = items->Next(1, &item, &fetched) == S_OK;
  FreeShellPIDL(item);
  return has;
}

String ConvertStrRet(PItemIDList Item, const STRRET& StrRet) {
  String text;
  switch (StrRet.uType) {
    case STRRET_WSTR:
      text = StrRet.pOleStr;
      break;
    case STRRET_OFFSET:
      if (Item && StrRet.uOffset < ItemCount(Item)) {
        text.assign(reinterpret_cast<const char*>(Item) + StrRet.uOffset,
                    ItemCount(Item) - StrRet.uOffset);
        text.resize(std::strlen(text.c_str()));
      }
      break;
    case STRRET_CSTR:
      text.assign(StrRet.cStr, strnlen(StrRet.cStr, sizeof StrRet.cStr));
      break;
    default:
      break;
  }
  if (!StrRet.fLiteral && text.size() >= 2 && text[0] == '?' && text[1] >= '0' && text[1] <= '9')
    text.erase(std::remove(text.begin(), text.end(), '?'), text.end());
  return text;
}

String GetPIDLDisplayName(const IShellFolderPtr& Folder, PItemIDList Item, DWORD Flags) {
  return DisplayNameOf(Folder, Item, Flags, true);
}

namespace {
template <class I>
std::shared_ptr<I> BindFolderRole(const IShellFolderPtr& Parent, PItemIDList Item, HWND Owner,
                                  TIID riid) {
  IUnknownPtr object;
  if (Parent && Parent->BindToObject(Item, nullptr, riid, object) != S_OK) {
    LPCITEMIDLIST items[] = {Item};
    Parent->GetUIObjectOf(Owner, 1, items, riid, nullptr, object);
    Parent->CreateViewObject(Owner, riid, object);
  }
  if (!As<I>(object)) GetDesktopFolderIntf()->BindToObject(Item, nullptr, riid, object);
  return As<I>(object);
}
}  // namespace

IShellFolderPtr BindShellFolder(const IShellFolderPtr& Parent, PItemIDList Item, HWND Owner) {
  return BindFolderRole<IShellFolder>(Parent, Item, Owner, IID_IShellFolder);
}

std::shared_ptr<IShellDetails> BindShellDetails(const IShellFolderPtr& Parent, PItemIDList Item,
                                                HWND Owner) {
  return BindFolderRole<IShellDetails>(Parent, Item, Owner, IID_IShellDetails);
}

std::shared_ptr<IShellFolder2> BindShellFolder2(const IShellFolderPtr& Parent, PItemIDList Item,
                                                HWND Owner) {
  IUnknownPtr object;
  if (GetDesktopFolderIntf()->BindToObject(Item, nullptr, IID_IShellFolder2, object) != S_OK &&
      Parent) {
    LPCITEMIDLIST items[] = {Item};
    Parent->GetUIObjectOf(Owner, 1, items, IID_IShellFolder2, nullptr, object);
    Parent->BindToObject(Item, nullptr, IID_IShellFolder2, object);
  }
  return As<IShellFolder2>(object);
}

// ---- TbsShellFolder --------------------------------------------------------------------------

TbsShellFolder::TbsShellFolder(TbsShellFolder* AParent, PItemIDList ID, IShellFolderPtr SF)
    : FParent(AParent), FIShellFolder(std::move(SF)) {
  FPIDL = DuplicatePIDL(ID);
  if (AParent) {
    FFullPIDL = JoinPIDLs(AParent->AbsoluteID(), ID);
  } else {
    PItemIDList desktop = GetDesktopPIDL();
    FFullPIDL = JoinPIDLs(desktop, ID);
    FreeShellPIDL(desktop);
    FParent = GlobalDesktopFolder;
  }
  for (TbsShellFolder* p = AParent ? AParent->Parent() : nullptr; p; p = p->Parent()) ++FLevel;
}

TbsShellFolder::~TbsShellFolder() {
  FreeShellPIDL(FPIDL);
  FreeShellPIDL(FFullPIDL);
}

std::shared_ptr<IShellFolder2> TbsShellFolder::ShellFolder2() {
  if (!FDetailInterface) BindDetailInterface();
  return FIShellFolder2;
}

std::shared_ptr<IShellDetails> TbsShellFolder::ShellDetails() {
  if (!FDetailInterface) BindDetailInterface();
  return FIShellDetails;
}

IShellFolderPtr TbsShellFolder::ParentShellFolder() const {
  return FParent ? FParent->ShellFolder() : GetDesktopFolderIntf();
}

TbsShellFolderProperties TbsShellFolder::Properties() const {
  return GetShellFolderProperties(ParentShellFolder(), FPIDL);
}

TbsShellFolderCapabilities TbsShellFolder::Capabilities() const {
  return GetShellFolderCapabilities(ParentShellFolder(), FPIDL);
}

bool TbsShellFolder::SubFolders() const { return PIDLHasSubFolders(ParentShellFolder(), FPIDL); }

bool TbsShellFolder::IsFolder() const {
  return PIDLIsFolder(ParentShellFolder(), FPIDL) &&
         UpperCase(ExtractFileExt(FullObjectName())) != ".ZIP";
}

String TbsShellFolder::PathName() const {
  return DisplayNameOf(GetDesktopFolderIntf(), FFullPIDL, SHGDN_FORPARSING, false);
}

String TbsShellFolder::FullObjectName() const {
  String path;
  return SHGetPathFromIDList(FFullPIDL, path) ? path : "";
}

String TbsShellFolder::DisplayName() const {
  return GetPIDLDisplayName(ParentShellFolder(), FPIDL, SHGDN_INFOLDER);
}

bool TbsShellFolder::Rename(const String& NewName) {
  if (!Capabilities().Contains(fcCanRename)) return false;
  PItemIDList newList = nullptr;
  const IShellFolderPtr parent = ParentShellFolder();
  if (!parent || parent->SetNameOf(HWND(), FPIDL, NewName, SHGDN_NORMAL, &newList) != S_OK ||
      !newList) {
    FreeShellPIDL(newList);
    throw Exception(Format("Rename to %s failed", {NewName}));
  }
  FreeShellPIDL(FPIDL);
  FreeShellPIDL(FFullPIDL);
  FPIDL = newList;
  FFullPIDL = FParent ? JoinPIDLs(FParent->AbsoluteID(), newList) : DuplicatePIDL(newList);
  return true;
}

int TbsShellFolder::ImageIndex(bool LargeIcon) const {
  return GetPIDLImageIndex(FFullPIDL, LargeIcon, false);
}

int TbsShellFolder::ExecuteDefault() {
  SHELLEXECUTEINFO info;
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.lpIDList = FFullPIDL;
  info.nShow = SW_SHOW;
  return ShellExecuteEx(&info);
}

void TbsShellFolder::LoadColumnDetails(TbsShellFolder* RootFolder, HWND Handle, int ColumnCount) {
  if (!RootFolder || static_cast<int>(FDetails.size()) >= ColumnCount) return;
  FDetails.clear();
  FViewHandle = Handle;
  if (const auto folder2 = RootFolder->ShellFolder2()) {
    for (int j = 1; j <= ColumnCount; ++j) {
      SHELLDETAILS details;
      FDetails.push_back(folder2->GetDetailsOf(FPIDL, j, &details) == S_OK
                             ? ConvertStrRet(FPIDL, details.str)
                             : "");
    }
  } else if (const auto shellDetails = RootFolder->ShellDetails()) {
    for (int j = 1; j <= ColumnCount; ++j) {
      SHELLDETAILS details;
      FDetails.push_back(shellDetails->GetDetailsOf(FPIDL, j, &details) == S_OK
                             ? ConvertStrRet(FPIDL, details.str)
                             : "");
    }
  } else if (RootFolder->Properties().Contains(fpFileSystem)) {
    WIN32_FIND_DATA data;
    ReadFindData(data);
    const bool directory = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    for (int j = 1; j <= ColumnCount && j <= 4; ++j) {
      switch (j) {
        case 1: {
          const std::int64_t size =
              directory ? -1
                        : static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) |
                                                    data.nFileSizeLow);
          FDetails.push_back(std::to_string(size));
          break;
        }
        case 2:
          FDetails.push_back(ExtractFileExt(data.cFileName));
          break;
        case 3: {
          TDateTime value = -1.0, local = 0;
          if (!directory && FileTimeToLocalDateTime(data.ftLastWriteTime, local)) {
            const std::int32_t dos = DateTimeToFileDate(local);
            if (dos != 0) value = FileDateToDateTime(dos);
          }
          FDetails.push_back(DateTimeToStr(value));
          break;
        }
        default:
          FDetails.push_back(std::to_string(data.dwFileAttributes));
          break;
      }
    }
  }
}

String TbsShellFolder::GetDetails(int Index) {
  if (FDetails.empty())
    throw Exception(Format("%s: Missing call to LoadColumnDetails", {DisplayName()}));
  if (Index < 1 || Index > static_cast<int>(FDetails.size())) return "";
  return FDetails[static_cast<std::size_t>(Index - 1)];
}

void TbsShellFolder::ExecuteVerb(const String& Verb) {
  const IShellFolderPtr parent = ParentShellFolder();
  if (!parent) return;
  IUnknownPtr object;
  LPCITEMIDLIST items[] = {FPIDL};
  parent->GetUIObjectOf(HWND(), 1, items, IID_IContextMenu, nullptr, object);
  const auto menu = As<IContextMenu>(object);
  if (!menu) return;
  CMINVOKECOMMANDINFO info;
  info.fMask = CMIC_MASK_ASYNCOK;
  info.lpVerb = Verb;
  info.nShow = SW_SHOWNORMAL;
  menu->InvokeCommand(&info);
}

IUnknownPtr TbsShellFolder::BindDetailInterface() {
  if (FDetailInterface || !FIShellFolder) return FDetailInterface;
  FIShellDetails = BindShellDetails(FIShellFolder, FFullPIDL, FViewHandle);
  if (!FIShellDetails) {
    FIShellFolder2 = BindShellFolder2(FIShellFolder, FFullPIDL, FViewHandle);
    // The item's own folder stands in only when it has the detail operations.
    if (!FIShellFolder2) FIShellFolder2 = As<IShellFolder2>(FIShellFolder);
  }
  if (FIShellFolder2)
    FDetailInterface = FIShellFolder2;
  else
    FDetailInterface = FIShellDetails;
  return FDetailInterface;
}

void TbsShellFolder::ReadFindData(WIN32_FIND_DATA& Data) const {
  Data = WIN32_FIND_DATA{};
  if (!pl::ReadFindData(PathName(), Data)) {
    const int error = errno;
    throw EInvalidPath(Format("Unable to retrieve folder details for \"%s\". Error code $%x",
                              {DisplayName(), error}));
  }
}

// ---- Root folders and the context menu -------------------------------------------------------

TbsShellFolder* CreateShellFolderFromPIDL(PItemIDList AbsoluteList) {
  const IShellFolderPtr desktop = GetDesktopFolderIntf();
  IShellFolderPtr folder = BindShellFolder(desktop, AbsoluteList, HWND());
  if (!folder) folder = desktop;
  return new TbsShellFolder(GlobalDesktopFolder, AbsoluteList, folder);
}

TbsShellFolder* ReplaceRootFolder(TbsShellFolder* OldFolder, const TRoot& OldRoot, TRoot& Root) {
  PItemIDList list = nullptr;
  HRESULT hr = S_FALSE;
  const int special = StrToRootFolder(Root);
  if (special >= 0) {
    hr = SHGetSpecialFolderLocation(HWND(), RootFolders[special].CSIDL, &list);
  } else if (!Root.empty()) {
    if (Root.back() == ':') Root += "/";
    ULONG eaten = 0, attributes = 0;
    hr =
        GetDesktopFolderIntf()->ParseDisplayName(HWND(), nullptr, Root, &eaten, &list, &attributes);
  }
  if (hr != S_OK) {
    FreeShellPIDL(list);
    const String message = Format("Error setting path: \"%s\"", {Root});
    Root = OldRoot;
    throw Exception(message);
  }
  TbsShellFolder* result = nullptr;
  try {
    result = CreateShellFolderFromPIDL(list);
  } catch (...) {
    FreeShellPIDL(list);
    throw;
  }
  FreeShellPIDL(list);
  delete OldFolder;
  return result;
}

void ShowShellContextMenu(TWinControl* Control, TbsShellFolder* Folder, int X, int Y) {
  if (!Folder || !Control) return;
  const HWND window = Control->Handle();
  IUnknownPtr object;
  LPCITEMIDLIST items[] = {Folder->RelativeID()};
  const IShellFolderPtr parent = Folder->ParentShellFolder();
  if (!parent) return;
  parent->GetUIObjectOf(window, 1, items, IID_IContextMenu, nullptr, object);
  const auto menu = As<IContextMenu>(object);
  if (!menu) return;
  const TPoint screen = Control->ClientToScreen(TPoint{X, Y});
  const HMENU popup = CreatePopupMenu();
  try {
    menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_EXPLORE | CMF_CANRENAME);
    ActiveContextMenu2 = As<IContextMenu2>(object);
    UINT command = 0;
    try {
      command = static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.X,
                                                 screen.Y, 0, window, nullptr));
    } catch (...) {
      ActiveContextMenu2.reset();
      throw;
    }
    ActiveContextMenu2.reset();
    if (command >= 1 && command <= 0x7FFF) {
      char buffer[256] = {};
      menu->GetCommandString(command - 1, GCS_VERBA, nullptr, buffer, sizeof buffer);
      const String verb = buffer;
      auto* handler = dynamic_cast<IShellMenuVerbHandler*>(Control);
      bool handled = false;
      HRESULT outcome = S_OK;
      if (handler) handler->ExecuteCommand(verb, handled);
      if (!handled) {
        CMINVOKECOMMANDINFO info;
        info.hwnd = window;
        info.lpVerbOffset = static_cast<int>(command - 1);
        info.nShow = SW_SHOWNORMAL;
        outcome = menu->InvokeCommand(&info);
      }
      if (handler) handler->CommandCompleted(verb, outcome == S_OK);
    }
  } catch (...) {
    DestroyMenu(popup);
    throw;
  }
  DestroyMenu(popup);
}

// ---- Module start and stop -------------------------------------------------------------------

TCriticalSection& ShellWatcherLock() {
  static TCriticalSection lock;
  return lock;
}

void CreateDesktopShellFolder() {
  if (GlobalDesktopFolder) return;
  PItemIDList list = GetDesktopPIDL();
  try {
    GlobalDesktopFolder = new TbsShellFolder(nullptr, list, GetDesktopFolderIntf());
  } catch (...) {
    FreeShellPIDL(list);
    throw;
  }
  FreeShellPIDL(list);
  ShellWatcherLock();  // made now, in the module's start order
}

void FreeDesktopShellFolder() {
  delete GlobalDesktopFolder;
  GlobalDesktopFolder = nullptr;
  ActiveContextMenu2.reset();
}

}  // namespace pl
