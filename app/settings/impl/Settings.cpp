#include "app/settings/Settings.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/sys/Environment.h"

namespace app {

namespace {

constexpr std::array<TSettingKeyInfo, 4> kKeys{{
    {TSettingKey::OutPath, "OutPath", "OutPath"},
    {TSettingKey::SetSkin, "Skin", "SetSkin"},
    {TSettingKey::SnapshotPicture, "SnapShot", "Picture"},
    {TSettingKey::SnapshotDir, "SnapShot", "Dir"},
}};

// True for text without NUL bytes that is valid UTF-8 (a BOM included).
bool IsIniText(std::string_view Bytes) {
  if (Bytes.find('\0') != std::string_view::npos) return false;
  for (std::size_t i = 0; i < Bytes.size();) {
    const pl::Utf8CodePoint cp = pl::DecodeUtf8(Bytes, i);
    if (!cp.valid) return false;
    i += cp.size;
  }
  return true;
}

}  // namespace

std::span<const TSettingKeyInfo> SettingKeys() { return kKeys; }

const TSettingKeyInfo& SettingKeyInfo(TSettingKey Key) { return kKeys[static_cast<std::size_t>(Key)]; }

pl::String SettingsFileName(const pl::String& ExeDir, const pl::String& ConfigDir) {
  if (pl::DirectoryWritable(ExeDir)) return pl::IncludeTrailingPathDelimiter(ExeDir) + kSettingsFileName;
  pl::ForceDirectories(pl::ExcludeTrailingPathDelimiter(ConfigDir));
  return pl::IncludeTrailingPathDelimiter(ConfigDir) + kSettingsFileName;
}

pl::String DefaultOutputFolder() { return pl::HomeDir() + "/Tolvane视频输出"; }

pl::String DefaultSnapshotFolder() { return DefaultOutputFolder() + "/快照"; }

TSettings::TSettings(pl::String FileName) : fileName_(std::move(FileName)) {}

bool TSettings::Exists() const { return pl::FileExists(fileName_); }

std::optional<pl::String> TSettings::Read(TSettingKey Key) const {
  const TSettingKeyInfo& k = SettingKeyInfo(Key);
  pl::TIniFile ini(fileName_);
  pl::String v = ini.ReadString(k.Section, k.Ident, kMissingValue);
  if (v.empty() || v == kMissingValue) return std::nullopt;
  return v;
}

void TSettings::Write(TSettingKey Key, const pl::String& Value) {
  const TSettingKeyInfo& k = SettingKeyInfo(Key);
  pl::TIniFile ini(fileName_);
  ini.WriteString(k.Section, k.Ident, Value);
}

pl::String TSettings::Repair() {
  const std::string name = fileName_;
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return "";  // absent: the defaults make it
  pl::String why;
  if (!S_ISREG(st.st_mode)) {
    why = "is not a regular file";
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      why = "cannot be read";
    } else {
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (in.bad()) why = "cannot be read";
      else if (!IsIniText(bytes)) why = "is not a text file";
    }
  }
  if (why.empty()) return "";
  const pl::String bad = fileName_ + ".bad";
  std::remove(bad.c_str());
  if (std::rename(name.c_str(), bad.c_str()) == 0)
    return "Settings file " + fileName_ + " " + why + "; moved to " + bad + ", defaults written.";
  if (std::remove(name.c_str()) == 0) return "Settings file " + fileName_ + " " + why + "; removed, defaults written.";
  return "Settings file " + fileName_ + " " + why + " and cannot be replaced.";
}

}  // namespace app
