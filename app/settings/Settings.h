#pragma once
// The settings file "system.ini": where it lives, the keys the program keeps in it with their
// defaults, and reads and writes that open the file by name for every call (TIniFile, nothing
// cached). A read passes "Error" as its default; "Error" and an empty value count as missing.
// A write that fails raises EIniFileException "Unable to write to <file>".
// Threads: UI thread only.

#include <optional>
#include <span>

#include "platform/core/String.h"

namespace app {

// The four values the program keeps.
enum class TSettingKey { OutPath, SetSkin, SnapshotPicture, SnapshotDir };

struct TSettingKeyInfo {
  TSettingKey Key;
  const char* Section;
  const char* Ident;
};

// Every key, in the order above.
std::span<const TSettingKeyInfo> SettingKeys();
const TSettingKeyInfo& SettingKeyInfo(TSettingKey Key);

inline constexpr const char* kSettingsFileName = "system.ini";
inline constexpr const char* kMissingValue = "Error";
// The snapshot types that "Picture" may hold, compared exactly.
inline constexpr const char* kSnapshotTypes[] = {"BMP", "JPG", "GIF", "PNG"};

// The settings file for a program in ExeDir (with a trailing '/'): ExeDir + "system.ini" when
// that folder is writable, else ConfigDir + "system.ini" (ConfigDir is made when missing).
pl::String SettingsFileName(const pl::String& ExeDir, const pl::String& ConfigDir);

// "$HOME/Tolvane视频输出" and its "快照" folder.
pl::String DefaultOutputFolder();
pl::String DefaultSnapshotFolder();

class TSettings {
 public:
  explicit TSettings(pl::String FileName);

  const pl::String& FileName() const { return fileName_; }
  bool Exists() const;
  // The value, or nullopt when missing ("Error", empty, no key, no file).
  std::optional<pl::String> Read(TSettingKey Key) const;
  // Writes at once; raises EIniFileException when the file cannot be written.
  void Write(TSettingKey Key, const pl::String& Value);

  // A file that exists but is no readable ini text (not a regular file, unreadable, NUL bytes or
  // invalid UTF-8) is moved aside to "<name>.bad" (removed when that fails) so that the defaults
  // are written afresh. Returns the log line for what was done, or "" when the file is sound or
  // absent.
  pl::String Repair();

 private:
  pl::String fileName_;
};

}  // namespace app
