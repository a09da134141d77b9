#pragma once
// The skinned file and folder controls and their path routines.
//
// - TbsSkinDriveComboBox: the mounted volumes (the "drives" of this system, "/" first), each with
//   an icon for its kind and its label or network source.
// - TbsSkinDirectoryListBox: the current folder as an indented path ("/", each folder above it,
//   the folder itself) followed by its sub-folders.
// - TbsSkinFileListBox: the entries of one folder that match a mask list and a set of attributes.
// - TbsSkinFilterComboBox: file types from "description|mask|description|mask…"; hands the mask
//   of the chosen type to a file list box.
//
// They chain: drive combo → directory list (DirList) → file list (FileList) and a caption label
// (DirLabel); filter combo → file list (FileList); file list → an edit (FileEdit). Each control
// keeps the folder it shows in Directory and resolves relative paths against it; none changes
// the process's current folder (conversion threads run beside them).
// Ownership: links are references, cleared when the partner goes. Threads: UI thread only; the
// events run on it.

#include <memory>
#include <vector>

#include "platform/core/Lists.h"
#include "platform/core/Set.h"
#include "platform/shell/ShellFolder.h"
#include "platform/stdctrls/Edit.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinListBox.h"

namespace skin {

// ---- Path routines -------------------------------------------------------------------------------

// True for a path that names an existing folder ("" and files: false).
bool IsExistingDirectory(const pl::String& Path);
// Path, a "/" unless Path ends with one, and Name.
pl::String JoinPathAndName(const pl::String& Path, const pl::String& Name);
// Drops the first folder of a folder part ("/a/b/" → "/.../b/", ".../b/" → ""), see
// ShortenPathToWidth.
void CutFirstFolder(pl::String& S);
// FileName shortened folder by folder ("/.../doc/f", ".../f", "f") until its width on Canvas is
// at most MaxLen; the name itself is never cut.
pl::String ShortenPathToWidth(const pl::String& FileName, pl::TCanvas* Canvas, int MaxLen);
// The number of "/" in Path.
int CountSeparators(const pl::String& Path);
// The label of the volume mounted at MountPath formatted with "[%s]" ("[]" when it has none).
pl::String GetDriveVolumeLabel(const pl::String& MountPath);
// The remote source of a network volume, else GetDriveVolumeLabel.
pl::String GetDriveNetworkName(const pl::String& MountPath);
// Splits an edited text into a folder (absolute, existing) and a file part. A relative text is
// taken from Base; a bracketed name ("[sub]", as the file list shows folders) names a folder; a
// last part that is an existing folder (and no mask) moves into the folder part. A folder that
// does not exist raises EInOutError.
void ParsePathSpec(const pl::String& EditText, const pl::String& Base, pl::String& DirPart,
                   pl::String& FilePart);

class TbsSkinDirectoryListBox;
class TbsSkinFileListBox;
class TbsSkinFilterComboBox;

enum TTextCase { tcLowerCase, tcUpperCase };

// ---- Drive combo box -----------------------------------------------------------------------------

class TbsSkinDriveComboBox : public TbsSkinComboBox {
 public:
  PL_CLASS(TbsSkinDriveComboBox, TbsSkinComboBox)
  explicit TbsSkinDriveComboBox(pl::TComponent* AOwner);
  ~TbsSkinDriveComboBox() override;

  TbsSkinDirectoryListBox* DirList() const { return FDirList; }
  void SetDirList(TbsSkinDirectoryListBox* Value);
  // The mount path of the chosen volume ("" for none).
  const pl::String& Drive() const { return FDrive; }
  void SetDrive(const pl::String& Value);
  TTextCase TextCase() const { return FTextCase; }
  void SetTextCase(TTextCase Value);
  // The mount path of each item, in item order.
  const std::vector<pl::String>& DrivePaths() const { return FPaths; }
  virtual void BuildDriveList();

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void Change() override;

 private:
  friend class TbsSkinDirectoryListBox;
  void DrawDriveItem(pl::TCanvas* C, int Index, const pl::TRect& R);
  TbsSkinDirectoryListBox* FDirList = nullptr;
  pl::String FDrive;
  TTextCase FTextCase = tcLowerCase;
  std::vector<pl::String> FPaths;
  std::vector<int> FIcons;
  bool FSetting = false;
};

// ---- Directory list box --------------------------------------------------------------------------

class TbsSkinDirectoryListBox : public TbsSkinListBox {
 public:
  PL_CLASS(TbsSkinDirectoryListBox, TbsSkinListBox)
  explicit TbsSkinDirectoryListBox(pl::TComponent* AOwner);
  ~TbsSkinDirectoryListBox() override;

  const pl::String& Directory() const { return FDirectory; }
  // Moves to another folder (EInOutError when it cannot be entered; Directory stays).
  virtual void SetDirectory(const pl::String& Value);
  // The volume that holds Directory.
  pl::String Drive() const;
  TbsSkinFileListBox* FileList() const { return FFileList; }
  void SetFileList(TbsSkinFileListBox* Value);
  TbsSkinStdLabel* DirLabel() const { return FDirLabel; }
  void SetDirLabel(TbsSkinStdLabel* Value);
  bool PreserveCase() const { return FPreserveCase; }
  bool CaseSensitive() const { return FCaseSensitive; }
  pl::TNotifyEvent OnChange;

  pl::String GetItemPath(int Index);
  void OpenCurrent();
  // Reads the folder again (the framework's Update stays the repaint).
  void UpdateList();
  pl::String DisplayCase(const pl::String& S) const;
  int FileCompareText(const pl::String& A, const pl::String& B) const;
  // The item's kind: 0 a folder above the current one, 1 the current folder, 2 a sub-folder.
  int ItemKind(int Index) const;
  int ItemLevel(int Index) const;

 protected:
  virtual void DirectoryChanged();
  virtual void RebuildList();
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  friend class TbsSkinDriveComboBox;
  friend class TbsSkinFileListBox;
  void ChangeDrive(const pl::String& MountPath);
  void UpdateDirLabel();
  void DrawFolderItem(pl::TCanvas* C, int Index, const pl::TRect& R);

  TbsSkinFileListBox* FFileList = nullptr;
  TbsSkinDriveComboBox* FDriveCombo = nullptr;
  TbsSkinStdLabel* FDirLabel = nullptr;
  bool FInSetDir = false;
  bool FPreserveCase = true;
  bool FCaseSensitive = true;
  pl::String FDirectory;
  std::vector<int> FKinds;
  int FCurrentIndex = 0;
};

// ---- File list box -------------------------------------------------------------------------------

enum TbsFileAttr { bsftReadOnly, bsftHidden, bsftSystem, bsftVolumeID, bsftDirectory, bsftArchive, bsftNormal };
using TbsFileType = pl::TSet<TbsFileAttr>;

class TbsSkinFileListBox : public TbsSkinListBox {
 public:
  PL_CLASS(TbsSkinFileListBox, TbsSkinListBox)
  explicit TbsSkinFileListBox(pl::TComponent* AOwner);
  ~TbsSkinFileListBox() override;

  const pl::String& Directory() const { return FDirectory; }
  void SetDirectory(const pl::String& Value) { ApplyFilePath(Value); }
  // Mask parts separated by ";".
  const pl::String& Mask() const { return FMask; }
  void SetMask(const pl::String& Value);
  TbsFileType FileType() const { return FFileType; }
  void SetFileType(TbsFileType Value);
  // The selected entry's path ("" when none).
  virtual pl::String GetFileName();
  void SetFileName(const pl::String& Value) { ApplyFilePath(Value); }
  pl::TCustomEdit* FileEdit() const { return FFileEdit; }
  void SetFileEdit(pl::TCustomEdit* Value);
  pl::TNotifyEvent OnChange;

  // A path, a folder, a mask or a file name as typed into the edit.
  virtual void ApplyFilePath(const pl::String& EditText);
  // Reads the folder again (the framework's Update stays the repaint).
  void UpdateList();
  // Moves to a folder (EInOutError when it cannot be read).
  void ChangeDirectory(const pl::String& Value);

 protected:
  virtual void SelectionChanged();
  virtual void RefillList();
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  friend class TbsSkinDirectoryListBox;
  friend class TbsSkinFilterComboBox;
  void SelectFileByName(const pl::String& Name);
  void ListClick();

  pl::String FDirectory;
  pl::String FMask = "*.*";
  TbsFileType FFileType{bsftNormal};
  pl::TCustomEdit* FFileEdit = nullptr;
  TbsSkinDirectoryListBox* FDirList = nullptr;
  TbsSkinFilterComboBox* FFilterCombo = nullptr;
  int FLastSel = -1;
};

// ---- Filter combo box ----------------------------------------------------------------------------

class TbsSkinFilterComboBox : public TbsSkinComboBox {
 public:
  PL_CLASS(TbsSkinFilterComboBox, TbsSkinComboBox)
  explicit TbsSkinFilterComboBox(pl::TComponent* AOwner);
  ~TbsSkinFilterComboBox() override;

  const pl::String& Filter() const { return FFilter; }
  // Rebuilds the items when the text differs (ignoring case) and hands on the mask.
  void SetFilter(const pl::String& Value);
  // The mask of the chosen type; with no choice the last type is chosen first; "*.*" without
  // types.
  pl::String Mask();
  TbsSkinFileListBox* FileList() const { return FFileList; }
  void SetFileList(TbsSkinFileListBox* Value);
  // The mask of each item.
  pl::TStringList* MaskList() const { return FMaskList.get(); }

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void Change() override;

 private:
  friend class TbsSkinFileListBox;
  void BuildFilterItems();
  pl::String FFilter = "All files (*.*)|*.*";
  TbsSkinFileListBox* FFileList = nullptr;
  std::unique_ptr<pl::TStringList> FMaskList;
};

}  // namespace skin
