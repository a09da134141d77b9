// The path routines, the drive combo box, the directory and file list boxes and the filter combo
// box.
#include "skin/shell/bsSkinFileCtrls.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/controls/Forms.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/gfx/ImageList.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

// ---- Path routines ---------------------------------------------------------------------------------

bool IsExistingDirectory(const String& Path) {
  struct stat st {};
  return !Path.empty() && ::stat(Path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

String JoinPathAndName(const String& Path, const String& Name) {
  if (!Path.empty() && Path.back() == '/') return Path + Name;
  return Path + "/" + Name;
}

void CutFirstFolder(String& S) {
  if (S == "/") {
    S.clear();
    return;
  }
  const bool rooted = !S.empty() && S.front() == '/';
  if (rooted) S.erase(0, 1);
  if (!S.empty() && S.front() == '.') S.erase(0, std::min<std::size_t>(4, S.size()));
  const std::size_t slash = S.find('/');
  if (slash != std::string::npos) S = ".../" + S.substr(slash + 1);
  else S.clear();
  if (rooted) S.insert(0, "/");
}

String ShortenPathToWidth(const String& FileName, TCanvas* Canvas, int MaxLen) {
  String result = FileName;
  String dir = ExtractFilePath(FileName), name = ExtractFileName(FileName);
  while (!dir.empty() && Canvas->TextWidth(result) > MaxLen) {
    if (dir == "/.../") dir = ".../";
    else CutFirstFolder(dir);
    result = dir + name;
  }
  return result;
}

int CountSeparators(const String& Path) { return static_cast<int>(std::count(Path.begin(), Path.end(), '/')); }

namespace {

const TVolumeInfo* VolumeAt(const std::vector<TVolumeInfo>& Volumes, const String& MountPath) {
  for (const TVolumeInfo& v : Volumes)
    if (v.MountPath == MountPath) return &v;
  return nullptr;
}

// The volume holding Path: the longest mount path that is a prefix of it.
TVolumeInfo VolumeOf(const String& Path) {
  TVolumeInfo best;
  best.MountPath = "/";
  std::size_t bestLength = 0;
  for (const TVolumeInfo& v : ShellVolumes()) {
    const String& m = v.MountPath;
    const bool under = m == "/" || Path == m || (Path.size() > m.size() && Path.compare(0, m.size(), m) == 0 &&
                                                 Path[m.size()] == '/');
    if (under && m.size() >= bestLength) {
      best = v;
      bestLength = m.size();
    }
  }
  return best;
}

String Normalized(const String& Path) {
  String s = std::filesystem::path(Path).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? String("/") : s;
}

bool HasWildcard(const String& S) { return S.find_first_of("*?") != std::string::npos; }

// A folder this process can list; EInOutError with the reason otherwise.
void CheckFolder(const String& Path) {
  std::error_code error;
  std::filesystem::directory_iterator probe(Path, error);
  if (error) throw EInOutError(Format("Cannot open folder \"%s\": %s", {Path, String(error.message())}));
}

}  // namespace

String GetDriveVolumeLabel(const String& MountPath) {
  const std::vector<TVolumeInfo> volumes = ShellVolumes();
  const TVolumeInfo* v = VolumeAt(volumes, MountPath);
  return Format("[%s]", {v ? v->Label : String()});
}

String GetDriveNetworkName(const String& MountPath) {
  const std::vector<TVolumeInfo> volumes = ShellVolumes();
  const TVolumeInfo* v = VolumeAt(volumes, MountPath);
  if (v && v->DriveType == dtRemote && !v->Device.empty()) return v->Device;
  return GetDriveVolumeLabel(MountPath);
}

void ParsePathSpec(const String& EditText, const String& Base, String& DirPart, String& FilePart) {
  String text = EditText;
  const bool bracketed = text.size() >= 2 && text.front() == '[' && text.back() == ']';
  if (bracketed) text = text.substr(1, text.size() - 2);
  String full = !bracketed && !text.empty() && text.front() == '/' ? text : JoinPathAndName(Base, text);
  const bool trailing = !full.empty() && full.back() == '/';
  full = Normalized(full);
  if (trailing || full == "/") {
    DirPart = full;
    FilePart.clear();
  } else {
    DirPart = ExtractFileDir(full);
    FilePart = ExtractFileName(full);
  }
  if (DirPart.empty()) DirPart = "/";
  if (!IsExistingDirectory(DirPart)) throw EInOutError(Format("Folder \"%s\" does not exist", {DirPart}));
  if (!FilePart.empty() && !HasWildcard(FilePart) && IsExistingDirectory(JoinPathAndName(DirPart, FilePart))) {
    DirPart = JoinPathAndName(DirPart, FilePart);
    FilePart.clear();
  }
  CheckFolder(DirPart);
}

// ---- Drive combo box -------------------------------------------------------------------------------

TbsSkinDriveComboBox::TbsSkinDriveComboBox(TComponent* AOwner) : TbsSkinComboBox(AOwner) {
  const auto draw = [this](TCanvas* C, int Index, int, int, TRect R, TOwnerDrawState) { DrawDriveItem(C, Index, R); };
  OnComboBoxDrawItem = draw;
  ListBox()->OnDrawItem = draw;
  BuildDriveList();
  FDrive = VolumeOf(GetCurrentDir()).MountPath;
  SetDrive(FDrive);
}

TbsSkinDriveComboBox::~TbsSkinDriveComboBox() {
  if (FDirList) {
    FDirList->FDriveCombo = nullptr;
    FDirList->RemoveFreeNotification(this);
  }
}

void TbsSkinDriveComboBox::BuildDriveList() {
  FSetting = true;
  Items()->BeginUpdate();
  Items()->Clear();
  FPaths.clear();
  FIcons.clear();
  for (const TVolumeInfo& v : ShellVolumes()) {
    String label;
    const char* icon = "drive-harddisk";
    switch (v.DriveType) {
      case dtRemovable:
        icon = "drive-removable-media";
        break;
      case dtRemote:
        label = GetDriveNetworkName(v.MountPath);
        icon = "folder-remote";
        break;
      case dtCDROM:
        label = GetDriveVolumeLabel(v.MountPath);
        icon = "media-optical";
        break;
      default:
        label = GetDriveVolumeLabel(v.MountPath);
        break;
    }
    if (FTextCase == tcUpperCase) label = UpperCase(label);
    else label = LowerCase(label);
    Items()->Add(label.empty() ? v.MountPath : Format("%s %s", {v.MountPath, label}));
    FPaths.push_back(v.MountPath);
    FIcons.push_back(SystemIconIndex(icon));
  }
  Items()->EndUpdate();
  FSetting = false;
}

void TbsSkinDriveComboBox::SetDrive(const String& Value) {
  const int current = ItemIndex();
  if (current >= 0 && current < static_cast<int>(FPaths.size()) && FPaths[static_cast<size_t>(current)] == Value &&
      FDrive == Value)
    return;
  FDrive = Value;
  const auto found = std::find(FPaths.begin(), FPaths.end(), Value);
  if (Value.empty()) {
    FSetting = true;
    SetItemIndex(-1);
    FSetting = false;
  } else if (found != FPaths.end()) {
    FSetting = true;
    SetItemIndex(static_cast<int>(found - FPaths.begin()));
    FSetting = false;
  }
  if (FDirList) FDirList->ChangeDrive(FDrive);
}

void TbsSkinDriveComboBox::SetTextCase(TTextCase Value) {
  FTextCase = Value;
  const String drive = FDrive;
  BuildDriveList();
  FDrive.clear();
  SetDrive(drive);
}

void TbsSkinDriveComboBox::Change() {
  TbsSkinComboBox::Change();
  const int i = ItemIndex();
  if (!FSetting && i >= 0 && i < static_cast<int>(FPaths.size())) SetDrive(FPaths[static_cast<size_t>(i)]);
}

void TbsSkinDriveComboBox::SetDirList(TbsSkinDirectoryListBox* Value) {
  if (FDirList) {
    FDirList->FDriveCombo = nullptr;
    FDirList->RemoveFreeNotification(this);
  }
  FDirList = Value;
  if (FDirList) {
    FDirList->FDriveCombo = this;
    FDirList->FreeNotification(this);
  }
}

void TbsSkinDriveComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinComboBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDirList) FDirList = nullptr;
}

void TbsSkinDriveComboBox::DrawDriveItem(TCanvas* C, int Index, const TRect& R) {
  if (Index < 0 || Index >= Items()->Count()) return;
  int x = R.Left + 2;
  if (Index < static_cast<int>(FIcons.size())) {
    const HIMAGELIST il = SystemImageList(false);
    int w = 16, h = 16;
    ImageList_GetIconSize(il, &w, &h);
    ImageList_Draw(il, FIcons[static_cast<size_t>(Index)], C->Handle(), x, (R.Top + R.Bottom - h) / 2, ILD_TRANSPARENT);
    x += w + 6;
  } else {
    x += 6;
  }
  C->Brush()->SetStyle(bsClear);
  C->TextOut(x, R.Top + (R.Height() - C->TextHeight("Wg")) / 2, Items()->Strings(Index));
}

// ---- Directory list box ------------------------------------------------------------------------------

TbsSkinDirectoryListBox::TbsSkinDirectoryListBox(TComponent* AOwner) : TbsSkinListBox(AOwner) {
  SetWidth(145);
  OnDrawItem = [this](TCanvas* C, int Index, int, int, TRect R, TOwnerDrawState) { DrawFolderItem(C, Index, R); };
  ListBox->OnDblClick = [this](TObject*) { OpenCurrent(); };
  ListBox->OnKeyPress = [this](TObject*, char32_t& Key) {
    if (Key == U'\r') OpenCurrent();
  };
  FDirectory = Normalized(GetCurrentDir());
  RebuildList();
}

TbsSkinDirectoryListBox::~TbsSkinDirectoryListBox() {
  if (FDriveCombo) FDriveCombo->FDirList = nullptr;
  if (FFileList) FFileList->FDirList = nullptr;
}

String TbsSkinDirectoryListBox::Drive() const { return VolumeOf(FDirectory).MountPath; }

String TbsSkinDirectoryListBox::DisplayCase(const String& S) const {
  return FPreserveCase || FCaseSensitive ? S : LowerCase(S);
}

int TbsSkinDirectoryListBox::FileCompareText(const String& A, const String& B) const {
  return FCaseSensitive ? A.compare(B) : CompareText(A, B);
}

int TbsSkinDirectoryListBox::ItemKind(int Index) const {
  return Index >= 0 && Index < static_cast<int>(FKinds.size()) ? FKinds[static_cast<size_t>(Index)] : -1;
}

int TbsSkinDirectoryListBox::ItemLevel(int Index) const {
  if (ItemKind(Index) == 2) return FCurrentIndex + 1;
  return Index;
}

void TbsSkinDirectoryListBox::RebuildList() {
  const TVolumeInfo volume = VolumeOf(FDirectory);
  const String& fs = volume.FileSystem;
  const bool foldCase = fs == "vfat" || fs == "exfat" || fs == "msdos" || fs == "ntfs" || fs == "ntfs3";
  FCaseSensitive = !foldCase;
  FPreserveCase = true;
  Items()->BeginUpdate();
  Items()->Clear();
  FKinds.clear();
  Items()->Add("/");
  FKinds.push_back(FDirectory == "/" ? 1 : 0);
  if (FDirectory != "/") {
    String rest = FDirectory.substr(1);
    std::size_t start = 0;
    while (start <= rest.size()) {
      const std::size_t slash = rest.find('/', start);
      const String part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      Items()->Add(part);
      FKinds.push_back(slash == std::string::npos ? 1 : 0);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  FCurrentIndex = Items()->Count() - 1;
  std::vector<String> subs;
  TSearchRec rec;
  if (FindFirst(JoinPathAndName(FDirectory, "*"), faDirectory | faHidden, rec) == 0) {
    do {
      if ((rec.Attr & faDirectory) && rec.Name != "." && rec.Name != ".." && rec.Name.front() != '.')
        subs.push_back(rec.Name);
    } while (FindNext(rec) == 0);
    FindClose(rec);
  }
  std::sort(subs.begin(), subs.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
  for (const String& s : subs) {
    Items()->Add(s);
    FKinds.push_back(2);
  }
  Items()->EndUpdate();
  SetItemIndex(FCurrentIndex);
  UpDateScrollBar();
}

String TbsSkinDirectoryListBox::GetItemPath(int Index) {
  if (Index < 0 || Index >= Items()->Count()) return String();
  if (Index == 0) return "/";
  if (ItemKind(Index) == 2) return JoinPathAndName(FDirectory, Items()->Strings(Index));
  if (ItemKind(Index) == 1) return FDirectory;
  String path;
  for (int i = 1; i <= Index; ++i) path += "/" + Items()->Strings(i);
  return path;
}

void TbsSkinDirectoryListBox::SetDirectory(const String& Value) {
  if (Value.empty()) return;
  String dir, file;
  ParsePathSpec(Value, FDirectory, dir, file);  // raises when it cannot be entered
  if (!file.empty()) dir = JoinPathAndName(dir, file);
  if (!IsExistingDirectory(dir)) throw EInOutError(Format("Folder \"%s\" does not exist", {dir}));
  if (FileCompareText(dir, FDirectory) == 0) return;
  const String drive = VolumeOf(dir).MountPath;
  if (drive != Drive() && FDriveCombo) {
    FInSetDir = true;
    try {
      FDriveCombo->SetDrive(drive);
    } catch (...) {
      FInSetDir = false;
      throw;
    }
    FInSetDir = false;
  }
  FDirectory = dir;
  RebuildList();
  DirectoryChanged();
}

void TbsSkinDirectoryListBox::ChangeDrive(const String& MountPath) {
  if (MountPath.empty() || MountPath == Drive()) return;
  if (FInSetDir) return;  // SetDirectory moves on by itself
  if (IsExistingDirectory(MountPath)) FDirectory = MountPath;
  RebuildList();
  DirectoryChanged();
}

void TbsSkinDirectoryListBox::DirectoryChanged() {
  if (FFileList) FFileList->ChangeDirectory(FDirectory);
  UpdateDirLabel();
  if (OnChange) OnChange(this);
}

void TbsSkinDirectoryListBox::UpdateDirLabel() {
  if (!FDirLabel) return;
  TBitmap measure;
  measure.Canvas()->Font()->Assign(FDirLabel->Font());
  const int width = FDirLabel->AutoSize() ? Width() : FDirLabel->Width();
  FDirLabel->SetCaption(ShortenPathToWidth(FDirectory, measure.Canvas(), width));
}

void TbsSkinDirectoryListBox::OpenCurrent() { SetDirectory(GetItemPath(ItemIndex())); }

void TbsSkinDirectoryListBox::UpdateList() {
  RebuildList();
  DirectoryChanged();
}

void TbsSkinDirectoryListBox::SetFileList(TbsSkinFileListBox* Value) {
  if (FFileList) {
    FFileList->FDirList = nullptr;
    FFileList->RemoveFreeNotification(this);
  }
  FFileList = Value;
  if (FFileList) {
    FFileList->FDirList = this;
    FFileList->FreeNotification(this);
  }
}

void TbsSkinDirectoryListBox::SetDirLabel(TbsSkinStdLabel* Value) {
  if (FDirLabel) FDirLabel->RemoveFreeNotification(this);
  FDirLabel = Value;
  if (FDirLabel) FDirLabel->FreeNotification(this);
  UpdateDirLabel();
}

void TbsSkinDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinListBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FFileList) FFileList = nullptr;
  if (AComponent == FDriveCombo) FDriveCombo = nullptr;
  if (AComponent == FDirLabel) FDirLabel = nullptr;
}

void TbsSkinDirectoryListBox::DrawFolderItem(TCanvas* C, int Index, const TRect& R) {
  const int kind = ItemKind(Index);
  const int indent = 4 * ItemLevel(Index) + 2;
  const HIMAGELIST il = SystemImageList(false);
  int w = 16, h = 16;
  ImageList_GetIconSize(il, &w, &h);
  const int icon = SystemIconIndex(kind == 1 ? "folder-open" : kind == 0 ? "folder-open" : "folder");
  ImageList_Draw(il, icon, C->Handle(), R.Left + indent, (R.Top + R.Bottom - h) / 2, ILD_TRANSPARENT);
  C->Brush()->SetStyle(bsClear);
  const String& s = Items()->Strings(Index);
  C->TextOut(R.Left + indent + w + 4, R.Top + (R.Height() - C->TextHeight("Wg")) / 2, s);
}

// ---- File list box -------------------------------------------------------------------------------------

TbsSkinFileListBox::TbsSkinFileListBox(TComponent* AOwner) : TbsSkinListBox(AOwner) {
  SetWidth(145);
  ListBox->SetSorted(true);
  ListBox->OnClick = [this](TObject*) { ListClick(); };
  FDirectory = Normalized(GetCurrentDir());
  RefillList();
}

TbsSkinFileListBox::~TbsSkinFileListBox() {
  if (FDirList) FDirList->FFileList = nullptr;
  if (FFilterCombo) FFilterCombo->FFileList = nullptr;
  if (FFileEdit) FFileEdit->RemoveFreeNotification(this);
}

void TbsSkinFileListBox::RefillList() {
  int attr = 0;
  static const struct {
    TbsFileAttr Kind;
    int Attr;
  } kAttrs[] = {{bsftReadOnly, faReadOnly}, {bsftHidden, faHidden},     {bsftSystem, faSysFile},
                {bsftDirectory, faDirectory}, {bsftArchive, faArchive}};
  for (const auto& a : kAttrs)
    if (FFileType.Contains(a.Kind)) attr |= a.Attr;
  CheckFolder(FDirectory);
  Items()->BeginUpdate();
  Items()->Clear();
  const TCursor cursor = Screen->Cursor();
  try {
    String part;
    const auto search = [&](const String& mask) {
      String m = Trim(mask);
      if (m.empty()) return;
      TSearchRec rec;
      if (FindFirst(JoinPathAndName(FDirectory, m), attr, rec) != 0) return;
      do {
        if (!FFileType.Contains(bsftNormal) && !(rec.Attr & attr)) continue;
        Items()->Add((rec.Attr & faDirectory) ? Format("[%s]", {rec.Name}) : rec.Name);
        if (Items()->Count() == 100) Screen->SetCursor(crHourGlass);
      } while (FindNext(rec) == 0);
      FindClose(rec);
    };
    std::size_t start = 0;
    while (start <= FMask.size()) {
      const std::size_t semi = FMask.find(';', start);
      search(FMask.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  } catch (...) {
    Screen->SetCursor(cursor);
    Items()->EndUpdate();
    throw;
  }
  Screen->SetCursor(cursor);
  Items()->EndUpdate();
  UpDateScrollBar();
  SelectionChanged();
}

String TbsSkinFileListBox::GetFileName() {
  const int i = ItemIndex();
  if (i < 0 || i >= Items()->Count()) return String();
  return JoinPathAndName(FDirectory, Items()->Strings(i));
}

void TbsSkinFileListBox::SelectionChanged() {
  FLastSel = ItemIndex();
  if (FFileEdit) {
    FFileEdit->SetText(FLastSel >= 0 ? Items()->Strings(FLastSel) : FMask);
    FFileEdit->SelectAll();
  }
  if (OnChange) OnChange(this);
}

void TbsSkinFileListBox::ListClick() {
  if (ItemIndex() != FLastSel) SelectionChanged();
}

void TbsSkinFileListBox::ApplyFilePath(const String& EditText) {
  if (EditText.empty() || CompareText(EditText, GetFileName()) == 0) return;
  String dir, file;
  ParsePathSpec(EditText, FDirectory, dir, file);
  if (FDirList) FDirList->SetDirectory(dir);
  else ChangeDirectory(dir);
  if (HasWildcard(file)) {
    SetMask(file);
  } else if (!file.empty()) {
    SelectFileByName(file);
    if (FileExists(JoinPathAndName(dir, file)) && ItemIndex() < 0) {
      SetMask(file);
      SelectFileByName(file);
    }
  }
}

void TbsSkinFileListBox::ChangeDirectory(const String& Value) {
  const String dir = Normalized(Value);
  if (dir == FDirectory) return;
  CheckFolder(dir);  // raises; Directory stays
  FDirectory = dir;
  RefillList();
}

void TbsSkinFileListBox::SelectFileByName(const String& Name) {
  const int i = ItemIndex();
  if (i >= 0 && i < Items()->Count() && CompareText(Items()->Strings(i), Name) == 0) return;
  int found = -1;
  for (int k = 0; k < Items()->Count() && found < 0; ++k)
    if (CompareText(Items()->Strings(k), Name) == 0) found = k;
  SetItemIndex(found);
  SelectionChanged();
}

void TbsSkinFileListBox::SetMask(const String& Value) {
  if (Value == FMask) return;
  FMask = Value;
  RefillList();
}

void TbsSkinFileListBox::SetFileType(TbsFileType Value) {
  if (Value == FFileType) return;
  FFileType = Value;
  RefillList();
}

void TbsSkinFileListBox::SetFileEdit(TCustomEdit* Value) {
  if (FFileEdit) FFileEdit->RemoveFreeNotification(this);
  FFileEdit = Value;
  if (!FFileEdit) return;
  FFileEdit->FreeNotification(this);
  const int i = ItemIndex();
  FFileEdit->SetText(i >= 0 ? Items()->Strings(i) : FMask);
}

void TbsSkinFileListBox::UpdateList() { RefillList(); }

void TbsSkinFileListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinListBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FFileEdit) FFileEdit = nullptr;
  if (AComponent == FDirList) FDirList = nullptr;
  if (AComponent == FFilterCombo) FFilterCombo = nullptr;
}

// ---- Filter combo box --------------------------------------------------------------------------------

TbsSkinFilterComboBox::TbsSkinFilterComboBox(TComponent* AOwner)
    : TbsSkinComboBox(AOwner), FMaskList(std::make_unique<TStringList>()) {
  BuildFilterItems();
}

TbsSkinFilterComboBox::~TbsSkinFilterComboBox() {
  if (FFileList) FFileList->FFilterCombo = nullptr;
}

void TbsSkinFilterComboBox::BuildFilterItems() {
  Items()->BeginUpdate();
  Items()->Clear();
  FMaskList->Clear();
  String rest = FFilter;
  std::size_t bar;
  while ((bar = rest.find('|')) != std::string::npos) {
    const String description = rest.substr(0, bar);
    rest = rest.substr(bar + 1);
    const std::size_t next = rest.find('|');
    const String mask = next == std::string::npos ? rest : rest.substr(0, next);
    rest = next == std::string::npos ? String() : rest.substr(next + 1);
    Items()->Add(description);
    FMaskList->Add(mask);
  }
  Items()->EndUpdate();
  SetItemIndex(Items()->Count() > 0 ? 0 : -1);
}

void TbsSkinFilterComboBox::SetFilter(const String& Value) {
  if (CompareText(Value, FFilter) == 0) return;
  FFilter = Value;
  BuildFilterItems();
  Change();
}

String TbsSkinFilterComboBox::Mask() {
  if (ItemIndex() < 0 && Items()->Count() > 0) SetItemIndex(Items()->Count() - 1);
  const int i = ItemIndex();
  return i >= 0 && i < FMaskList->Count() ? FMaskList->Strings(i) : String("*.*");
}

void TbsSkinFilterComboBox::Change() {
  TbsSkinComboBox::Change();
  if (FFileList) FFileList->SetMask(Mask());
}

void TbsSkinFilterComboBox::SetFileList(TbsSkinFileListBox* Value) {
  if (FFileList) {
    FFileList->FFilterCombo = nullptr;
    FFileList->RemoveFreeNotification(this);
  }
  FFileList = Value;
  if (FFileList) {
    FFileList->FFilterCombo = this;
    FFileList->FreeNotification(this);
  }
}

void TbsSkinFilterComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinComboBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FFileList) FFileList = nullptr;
}

}  // namespace skin
