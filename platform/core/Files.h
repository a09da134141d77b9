#pragma once
// File names, folders, directory listings and file masks in the framework's style, on POSIX.
// Paths are UTF-8 and use '/' only: there are no drives and '\' is an ordinary character.
// The query and Win32-style functions (FileExists, CopyFile, FindFirst ...) never throw: they
// return false, -1 or an errno code. ChDir, ForceDirectories("") and an invalid mask raise.
// Any thread may call them; only the UI thread changes the current folder. A TSearchRec owns
// its listing (released by FindClose or when the record dies); TMask is an immutable value.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {

inline constexpr char PathDelim = '/';

// Path text (no file-system access).
String IncludeTrailingPathDelimiter(const String& path);  // "" gives "/"
String ExcludeTrailingPathDelimiter(const String& path);  // drops one '/', but "/" stays
String ExtractFilePath(const String& fileName);  // up to and including the last '/'
String ExtractFileDir(const String& fileName);   // the same without the '/', except for "/"
String ExtractFileName(const String& fileName);  // after the last '/'
String ExtractFileExt(const String& fileName);   // from the name's last '.', "" when none
String ChangeFileExt(const String& fileName, const String& extension);
// Absolute, with "." and ".." resolved as text (links are not followed); "" stays "".
String ExpandFileName(const String& fileName);
// `destName` relative to the folder of `baseName` (a file name; end it with '/' for a folder).
String ExtractRelativePath(const String& baseName, const String& destName);

// The file system.
bool FileExists(const String& fileName);  // false for folders
bool DirectoryExists(const String& dir);
// A folder that exists and that this process may create files in: checked by making and removing
// a file there, since access() says yes to root also where nothing can be made (/proc, /sys).
bool DirectoryWritable(const String& dir);
// Whether both names lead to one file: the same device and inode, also through another path or a
// link. False when either is missing.
bool SameFile(const String& a, const String& b);
// Creates `dir` and its missing parents; raises EInOutError for "".
bool ForceDirectories(const String& dir);
bool CreateDir(const String& dir);
bool RemoveDir(const String& dir);  // empty folders only
bool DeleteFile(const String& fileName);  // not folders
bool RenameFile(const String& oldName, const String& newName);  // fails when newName exists
// Copies a file's content, permissions and modification time; refuses anything but regular
// files on either side (folders, pipes, devices) and copying a file onto itself.
bool CopyFile(const String& existingName, const String& newName, bool failIfExists);
std::int64_t FileSizeByName(const String& fileName);  // -1 when missing or a folder
std::int32_t FileAge(const String& fileName);  // DOS date-time of the last change, -1 when no file
String GetCurrentDir();
bool SetCurrentDir(const String& dir);
void ChDir(const String& dir);  // raises EInOutError with the system's error text
String GetTempDir();            // $TMPDIR or "/tmp", with a trailing '/'

// Attributes of a directory entry.
inline constexpr int faReadOnly = 0x01;   // not writable by this process, or no write bits
inline constexpr int faHidden = 0x02;     // name starts with '.' ("." and ".." excepted)
inline constexpr int faSysFile = 0x04;    // neither file nor folder: device, pipe, socket
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;    // a regular file
inline constexpr int faSymLink = 0x400;   // a symbolic link; the other bits describe its target
inline constexpr int faAnyFile = faReadOnly | faHidden | faSysFile | faDirectory | faArchive | faSymLink;

namespace impl {
struct FindState;
}

struct TSearchRec {
  String Name;
  std::int64_t Size = 0;  // 0 for folders
  int Attr = 0;
  std::int32_t Time = 0;      // DOS date-time of the last change, local time
  TDateTime TimeStamp = 0.0;  // the same to the millisecond
  std::shared_ptr<impl::FindState> FindHandle;
};

// Lists the entries of a folder whose names match the mask after the last '/' (see TMask), in
// byte order of their names. Hidden, system and folder entries (with "." and "..") come only
// when `attr` holds faHidden, faSysFile or faDirectory. Return 0, or an errno code: ENOENT when
// nothing (more) matches, EINVAL for an invalid mask, else the error of opening the folder.
int FindFirst(const String& pathWithMask, int attr, TSearchRec& rec);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);

// A file mask: '*' any run, '?' one character, '[set]' one character of the set ("a-c" ranges,
// '!' first negates); matching ignores ASCII case and "*.*" matches every name, with or without
// a dot. An unclosed '[' raises EMaskException.
class TMask : public TObject {
 public:
  PL_CLASS(TMask, TObject)
  explicit TMask(const String& mask);
  bool Matches(const String& fileName) const;

 private:
  struct Token {
    enum Kind : unsigned char { kChar, kAnyChar, kAnyRun, kSet } kind;
    bool negate = false;
    std::u32string chars;  // kChar: the character; kSet: pairs of range bounds
  };
  std::vector<Token> tokens_;
};

bool MatchesMask(const String& fileName, const String& mask);
// True when a mask of a ';'-separated list ("*.avi; *.mp4") matches; blanks around masks are
// ignored.
bool MatchesMaskList(const String& fileName, const String& masks);

}  // namespace pl
