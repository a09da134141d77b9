#include "platform/core/IniFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "platform/core/impl/Posix.h"

namespace pl {

namespace {

// Replaces a list's contents inside one update.
void Fill(TStrings& list, const std::vector<String>& items) {
  list.BeginUpdate();
  try {
    list.Clear();
    for (const String& item : items) list.Add(item);
  } catch (...) {
    list.EndUpdate();
    throw;
  }
  list.EndUpdate();
}

}  // namespace

namespace impl {

// An ini file as its lines, grouped by section; lines keep their exact text until changed.
// Lookups go through indexes built on first use: one of the sections by name, and one per
// section of its keys; a change drops the indexes it affects.
class IniDocument {
 public:
  void Load(const String& fileName);
  // Replaces the contents with these lines.
  void Parse(const TStrings& lines);
  String Text() const;
  std::vector<String> Lines() const;

  std::optional<String> Find(const String& section, const String& ident) const;
  void Write(const String& section, const String& ident, const String& value);
  bool Erase(const String& section);
  bool Delete(const String& section, const String& ident);
  std::vector<String> Keys(const String& section) const;
  std::vector<String> Names() const;
  std::vector<String> Values(const String& section) const;  // "key=value"

 private:
  struct KeyLine {
    String key;
    String value;
  };
  // A section's keys in order, each once (its first line), and where each upper-cased key is.
  struct KeyIndex {
    std::vector<KeyLine> keys;
    std::unordered_map<String, std::size_t> byName;
  };
  struct Section {
    String name;
    std::vector<String> lines;  // lines[0] is the header, except in the preamble
    mutable std::shared_ptr<const KeyIndex> index;  // null until used and after a change
  };

  // A "key=value" line (not a comment, non-empty key) split and trimmed.
  static bool Split(const String& line, KeyLine& out);
  static const KeyIndex& IndexOf(const Section& section);
  // Section names and idents given by callers are trimmed, as the file's are when read.
  Section* FindSection(const String& section);
  const Section* FindSection(const String& section) const {
    return const_cast<IniDocument*>(this)->FindSection(section);
  }
  // The section's keys in order, each once (its first line).
  std::vector<KeyLine> KeysOf(const String& section) const;

  // sections_[0] holds the lines before the first header and is never found by name.
  std::vector<Section> sections_{Section{}};
  // Upper-cased name -> index of the first section of that name; rebuilt when empty.
  mutable std::unordered_map<String, std::size_t> sectionIndex_;
};

bool IniDocument::Split(const String& line, KeyLine& out) {
  const size_t eq = line.find('=');
  if (eq == String::npos) return false;
  out.key = Trim(std::string_view(line).substr(0, eq));
  if (out.key.empty() || out.key[0] == ';' || out.key[0] == '#') return false;
  out.value = Trim(std::string_view(line).substr(eq + 1));
  return true;
}

const IniDocument::KeyIndex& IniDocument::IndexOf(const Section& section) {
  if (!section.index) {
    auto index = std::make_shared<KeyIndex>();
    KeyLine kv;
    for (size_t i = 1; i < section.lines.size(); ++i)
      if (Split(section.lines[i], kv) && index->byName.emplace(UpperCase(kv.key), index->keys.size()).second)
        index->keys.push_back(std::move(kv));
    section.index = std::move(index);
  }
  return *section.index;
}

void IniDocument::Load(const String& fileName) {
  TStringList lines;
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    lines.LoadFromStream(file);
  } catch (const EStreamError&) {
    lines.Clear();  // missing or unreadable: empty
  }
  Parse(lines);
}

void IniDocument::Parse(const TStrings& lines) {
  sections_.assign(1, Section{});
  sectionIndex_.clear();
  for (int i = 0; i < lines.Count(); ++i) {
    String line = lines.Strings(i);
    const String trimmed = Trim(line);
    if (!trimmed.empty() && trimmed[0] == '[') {
      const size_t close = trimmed.find(']');
      String name = Trim(trimmed.substr(1, close == String::npos ? String::npos : close - 1));
      sections_.push_back(Section{std::move(name), {std::move(line)}, nullptr});
    } else {
      sections_.back().lines.push_back(std::move(line));
    }
  }
}

String IniDocument::Text() const {
  String text;
  for (const Section& section : sections_)
    for (const String& line : section.lines) text.append(line).append("\r\n");
  return text;
}

std::vector<String> IniDocument::Lines() const {
  std::vector<String> lines;
  for (const Section& section : sections_) lines.insert(lines.end(), section.lines.begin(), section.lines.end());
  return lines;
}

IniDocument::Section* IniDocument::FindSection(const String& section) {
  if (sectionIndex_.empty())
    for (size_t i = 1; i < sections_.size(); ++i) sectionIndex_.emplace(UpperCase(sections_[i].name), i);
  const auto found = sectionIndex_.find(UpperCase(Trim(section)));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

std::vector<IniDocument::KeyLine> IniDocument::KeysOf(const String& section) const {
  const Section* s = FindSection(section);
  return s ? IndexOf(*s).keys : std::vector<KeyLine>{};
}

std::optional<String> IniDocument::Find(const String& section, const String& ident) const {
  const Section* s = FindSection(section);
  if (!s) return std::nullopt;
  const KeyIndex& index = IndexOf(*s);
  const auto found = index.byName.find(UpperCase(Trim(ident)));
  if (found == index.byName.end()) return std::nullopt;
  return index.keys[found->second].value;
}

void IniDocument::Write(const String& section, const String& ident, const String& value) {
  Section* s = FindSection(section);
  if (!s) {
    const String name = Trim(section);
    sections_.push_back(Section{name, {"[" + name + "]"}, nullptr});
    sectionIndex_.clear();
    s = &sections_.back();
  }
  s->index.reset();
  const String key = Trim(ident);
  KeyLine kv;
  size_t insertAt = 1;  // after the last key line, else after the last non-blank line
  bool sawKey = false;
  for (size_t i = 1; i < s->lines.size(); ++i) {
    if (Split(s->lines[i], kv)) {
      if (SameText(kv.key, key)) {
        s->lines[i] = kv.key + "=" + value;
        return;
      }
      sawKey = true;
      insertAt = i + 1;
    } else if (!sawKey && !Trim(s->lines[i]).empty()) {
      insertAt = i + 1;
    }
  }
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(insertAt), key + "=" + value);
}

bool IniDocument::Erase(const String& section) {
  const String name = Trim(section);
  const auto gone = std::remove_if(sections_.begin() + 1, sections_.end(),
                                   [&](const Section& s) { return SameText(s.name, name); });
  const bool erased = gone != sections_.end();
  sections_.erase(gone, sections_.end());
  if (erased) sectionIndex_.clear();
  return erased;
}

bool IniDocument::Delete(const String& section, const String& ident) {
  Section* s = FindSection(section);
  if (!s) return false;
  const String key = Trim(ident);
  KeyLine kv;
  const auto gone = std::remove_if(s->lines.begin() + 1, s->lines.end(), [&](const String& line) {
    return Split(line, kv) && SameText(kv.key, key);
  });
  const bool deleted = gone != s->lines.end();
  s->lines.erase(gone, s->lines.end());
  if (deleted) s->index.reset();
  return deleted;
}

std::vector<String> IniDocument::Keys(const String& section) const {
  std::vector<String> keys;
  for (const KeyLine& kv : KeysOf(section)) keys.push_back(kv.key);
  return keys;
}

std::vector<String> IniDocument::Values(const String& section) const {
  std::vector<String> values;
  for (const KeyLine& kv : KeysOf(section)) values.push_back(kv.key + "=" + kv.value);
  return values;
}

std::vector<String> IniDocument::Names() const {
  std::vector<String> names;
  std::unordered_set<String> seen;  // upper-cased names
  for (size_t i = 1; i < sections_.size(); ++i)
    if (seen.insert(UpperCase(sections_[i].name)).second) names.push_back(sections_[i].name);
  return names;
}

}  // namespace impl

namespace {

using impl::IniDocument;

bool WriteAll(int fd, const String& text) {
  return impl::WriteFully(fd, text.data(), static_cast<int64_t>(text.size())) == static_cast<int64_t>(text.size());
}

// A fresh file beside `fileName`, renamed over it; false (and nothing left behind) on failure.
bool ReplaceByRename(const String& fileName, const String& text) {
  struct stat st {};
  const bool exists = ::lstat(fileName.c_str(), &st) == 0;
  // A link or special file is written through; a read-only file stays unchanged.
  if (exists && (!S_ISREG(st.st_mode) || ::access(fileName.c_str(), W_OK) != 0)) return false;
  static std::atomic<unsigned> counter{0};
  const String temp = fileName + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) && WriteAll(fd, text);
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), fileName.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool RewriteInPlace(const String& fileName, const String& text) {
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, text);
  return (::close(fd) == 0) && ok;
}

void Save(const String& fileName, const IniDocument& document) {
  const String text = document.Text();
  if (!ReplaceByRename(fileName, text) && !RewriteInPlace(fileName, text))
    throw EIniFileException(texts::IniWriteError(fileName));
}

IniDocument Loaded(const String& fileName) {
  IniDocument document;
  document.Load(fileName);
  return document;
}

std::mutex appIdMutex;
String appId = "tolvane";

String ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return String(home) + "/.config";
  passwd account{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  const bool known = ::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) == 0 &&
                     found && found->pw_dir;
  return String(known ? found->pw_dir : "/tmp") + "/.config";
}

String RegistryFileName() { return ConfigHome() + "/" + IniAppId() + "/registry.ini"; }

String StripBackslashes(const String& key) {
  const size_t first = key.find_first_not_of('\\');
  if (first == String::npos) return String();
  return key.substr(first, key.find_last_not_of('\\') - first + 1);
}

}  // namespace

// ---- TCustomIniFile

int TCustomIniFile::ReadInteger(const String& Section, const String& Ident, int Default) {
  return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const String& Section, const String& Ident, double Default) {
  return StrToFloatDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteFloat(const String& Section, const String& Ident, double Value) {
  WriteString(Section, Ident, FloatToStr(Value));
}

bool TCustomIniFile::SectionExists(const String& Section) {
  TStringList keys;
  ReadSection(Section, keys);
  return keys.Count() > 0;
}

// ---- TMemIniFile

TMemIniFile::TMemIniFile(const String& FileName)
    : TCustomIniFile(FileName), document_(std::make_unique<IniDocument>(Loaded(FileName))) {}

TMemIniFile::~TMemIniFile() = default;

String TMemIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  return document_->Find(Section, Ident).value_or(Default);
}

void TMemIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  document_->Write(Section, Ident, Value);
}

void TMemIniFile::ReadSection(const String& Section, TStrings& Strings) { Fill(Strings, document_->Keys(Section)); }
void TMemIniFile::ReadSections(TStrings& Strings) { Fill(Strings, document_->Names()); }
void TMemIniFile::ReadSectionValues(const String& Section, TStrings& Strings) { Fill(Strings, document_->Values(Section)); }
bool TMemIniFile::ValueExists(const String& Section, const String& Ident) { return document_->Find(Section, Ident).has_value(); }
void TMemIniFile::EraseSection(const String& Section) { document_->Erase(Section); }
void TMemIniFile::DeleteKey(const String& Section, const String& Ident) { document_->Delete(Section, Ident); }
void TMemIniFile::UpdateFile() { Save(FileName(), *document_); }
void TMemIniFile::GetStrings(TStrings& List) { Fill(List, document_->Lines()); }
void TMemIniFile::SetStrings(const TStrings& List) { document_->Parse(List); }

// ---- TIniFile

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  return Loaded(FileName()).Find(SectionName(Section), Ident).value_or(Default);
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  IniDocument document = Loaded(FileName());
  document.Write(SectionName(Section), Ident, Value);
  Save(FileName(), document);
}

void TIniFile::ReadSection(const String& Section, TStrings& Strings) {
  Fill(Strings, Loaded(FileName()).Keys(SectionName(Section)));
}
void TIniFile::ReadSections(TStrings& Strings) { Fill(Strings, Loaded(FileName()).Names()); }
void TIniFile::ReadSectionValues(const String& Section, TStrings& Strings) {
  Fill(Strings, Loaded(FileName()).Values(SectionName(Section)));
}
bool TIniFile::ValueExists(const String& Section, const String& Ident) {
  return Loaded(FileName()).Find(SectionName(Section), Ident).has_value();
}

void TIniFile::EraseSection(const String& Section) {
  IniDocument document = Loaded(FileName());
  if (document.Erase(SectionName(Section))) Save(FileName(), document);
}

void TIniFile::DeleteKey(const String& Section, const String& Ident) {
  IniDocument document = Loaded(FileName());
  if (document.Delete(SectionName(Section), Ident)) Save(FileName(), document);
}

// ---- TRegistryIniFile

TRegistryIniFile::TRegistryIniFile(const String& Key) : TIniFile(RegistryFileName()), key_(StripBackslashes(Key)) {}

String TRegistryIniFile::SectionName(const String& Section) const {
  return key_.empty() ? Section : key_ + "\\" + Section;
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  ForceDirectories(ExtractFileDir(FileName()));  // a failure surfaces as the write error
  TIniFile::WriteString(Section, Ident, Value);
}

void TRegistryIniFile::ReadSections(TStrings& Strings) {
  const String prefix = SectionName(String());
  std::vector<String> names;
  for (const String& name : Loaded(FileName()).Names())
    if (name.size() > prefix.size() && SameText(std::string_view(name).substr(0, prefix.size()), prefix))
      names.push_back(name.substr(prefix.size()));
  Fill(Strings, names);
}

// ---- App id

void SetIniAppId(const String& Id) {
  std::lock_guard lock(appIdMutex);
  appId = Id;
}

String IniAppId() {
  std::lock_guard lock(appIdMutex);
  return appId;
}

}  // namespace pl
