#pragma once
// Ini files. TMemIniFile reads its file once and writes it on UpdateFile; TIniFile reads the file
// on every call and rewrites it on every change, caching nothing; TRegistryIniFile stands in for a
// registry key, over one ini file in the user's configuration folder.
// Sections and keys match ignoring ASCII case and surrounding blanks; keys and values are trimmed
// and a value is everything after the first '='. Order, comments, blank lines and unknown sections
// survive a rewrite; files are read as text (a BOM decides the encoding) and written as UTF-8
// without a BOM with CR LF line ends. A missing or unreadable file reads as empty. A failed write
// raises EIniFileException "Unable to write to <file>".
// An ini object belongs to one thread at a time; SetIniAppId is for start-up.

#include <memory>

#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {

class TStrings;

namespace impl {
class IniDocument;
}

class TCustomIniFile : public TObject {
 public:
  PL_CLASS(TCustomIniFile, TObject)

  explicit TCustomIniFile(const String& FileName) : fileName_(FileName) {}

  const String& FileName() const { return fileName_; }

  // A present key with an empty value reads ""; a missing one the default.
  virtual String ReadString(const String& Section, const String& Ident, const String& Default) = 0;
  virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
  // Decimal, or hex after "0x" or "$"; anything else reads as the default.
  int ReadInteger(const String& Section, const String& Ident, int Default);
  void WriteInteger(const String& Section, const String& Ident, int Value);
  // A non-zero integer is true; written as "1" or "0".
  bool ReadBool(const String& Section, const String& Ident, bool Default);
  void WriteBool(const String& Section, const String& Ident, bool Value);
  // C-locale numbers; anything else reads as the default.
  double ReadFloat(const String& Section, const String& Ident, double Default);
  void WriteFloat(const String& Section, const String& Ident, double Value);

  // Each replaces the list's contents: the section's keys, all section names, or its
  // "key=value" lines, in file order.
  virtual void ReadSection(const String& Section, TStrings& Strings) = 0;
  virtual void ReadSections(TStrings& Strings) = 0;
  virtual void ReadSectionValues(const String& Section, TStrings& Strings) = 0;
  // A section exists when it holds at least one key.
  bool SectionExists(const String& Section);
  virtual bool ValueExists(const String& Section, const String& Ident) = 0;
  virtual void EraseSection(const String& Section) = 0;
  virtual void DeleteKey(const String& Section, const String& Ident) = 0;
  virtual void UpdateFile() = 0;

 private:
  String fileName_;
};

class TMemIniFile : public TCustomIniFile {
 public:
  PL_CLASS(TMemIniFile, TCustomIniFile)

  explicit TMemIniFile(const String& FileName);
  ~TMemIniFile() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSection(const String& Section, TStrings& Strings) override;
  void ReadSections(TStrings& Strings) override;
  void ReadSectionValues(const String& Section, TStrings& Strings) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Writes the held contents to the file, whether changed or not.
  void UpdateFile() override;
  // The held contents as lines (comments and blank lines included), or replaced by the list's
  // lines; the file is not touched.
  void GetStrings(TStrings& List);
  void SetStrings(const TStrings& List);

 private:
  std::unique_ptr<impl::IniDocument> document_;
};

class TIniFile : public TCustomIniFile {
 public:
  PL_CLASS(TIniFile, TCustomIniFile)

  explicit TIniFile(const String& FileName) : TCustomIniFile(FileName) {}

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSection(const String& Section, TStrings& Strings) override;
  void ReadSections(TStrings& Strings) override;
  void ReadSectionValues(const String& Section, TStrings& Strings) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  // Nothing is held: every change is already written.
  void UpdateFile() override {}

 protected:
  // The file's section for a caller's section name (the same name here).
  virtual String SectionName(const String& Section) const { return Section; }
};

// The registry stand-in: file $XDG_CONFIG_HOME/<app id>/registry.ini ($HOME/.config when unset),
// where section S of key "A\B" is the ini section "A\B\S". ReadSections lists the key's sections
// without the prefix. Reads and writes go to the file at once, as TIniFile's; the folder is made
// on the first write.
class TRegistryIniFile : public TIniFile {
 public:
  PL_CLASS(TRegistryIniFile, TIniFile)

  explicit TRegistryIniFile(const String& Key);

  const String& Key() const { return key_; }

  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSections(TStrings& Strings) override;

 protected:
  String SectionName(const String& Section) const override;

 private:
  String key_;  // without leading or trailing '\'
};

// The application id naming the registry stand-in's folder; "tolvane" unless set.
void SetIniAppId(const String& Id);
String IniAppId();

}  // namespace pl
