#include "platform/core/IniFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "platform/testkit/TestEnvironment.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

class IniFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Ok()); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
      names.push_back(e.path().filename());
    return names;
  }

  testkit::TempDir dir_{"pl_ini_"};
};

using Factory = std::function<std::unique_ptr<TCustomIniFile>(const std::string&)>;
struct Kind {
  const char* name;
  Factory make;
};
const Kind kKinds[] = {
    {"TMemIniFile", [](const std::string& f) { return std::make_unique<TMemIniFile>(f); }},
    {"TIniFile", [](const std::string& f) { return std::make_unique<TIniFile>(f); }},
};

std::vector<std::string> Lines(const TStrings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

const char kSample[] =
    "orphan=before any section\r\n"
    "[Main]\r\n"
    "Name=Tolvane\r\n"
    "Empty=\r\n"
    "  Spaced Key  =  spaced value  \r\n"
    "Url=http://x/?a=b=c\r\n"
    "; Commented=1\r\n"
    "# Hashed=1\r\n"
    "no separator here\r\n"
    "name=second copy\r\n"
    "[ Padded Section ]\r\n"
    "K=v\r\n"
    "[Headers Only]\r\n"
    "[main]\r\n"
    "Late=1\r\n";

TEST_F(IniFilesTest, ReadsMatchIgnoringCaseAndTellEmptyFromMissing) {
  struct Case {
    const char* section;
    const char* ident;
    const char* expected;
  };
  const Case cases[] = {
      {"Main", "Name", "Tolvane"},
      {"MAIN", "nAmE", "Tolvane"},            // case ignored; the first of two copies
      {"Main", "Empty", ""},                  // present and empty: not the default
      {"Main", "Missing", "<default>"},
      {"Main", "Spaced Key", "spaced value"},  // key and value trimmed
      {"Main", "Url", "http://x/?a=b=c"},      // everything after the first '='
      {"Main", "; Commented", "<default>"},
      {"Main", "# Hashed", "<default>"},
      {"Main", "no separator here", "<default>"},
      {"Main", "Late", "<default>"},           // a repeated header is not merged
      {"Padded Section", "k", "v"},
      {"", "orphan", "<default>"},
      {"Nowhere", "Name", "<default>"},
  };
  // The same answers with a UTF-8 BOM, and from either class.
  for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
    dir_.Write("sample.ini", bom + kSample);
    for (const Kind& kind : kKinds) {
      auto ini = kind.make(dir_.Path("sample.ini"));
      for (const Case& c : cases)
        EXPECT_EQ(ini->ReadString(c.section, c.ident, "<default>"), c.expected)
            << kind.name << " [" << c.section << "] " << c.ident << " bom=" << !bom.empty();
      EXPECT_TRUE(ini->ValueExists("main", "EMPTY")) << kind.name;
      EXPECT_FALSE(ini->ValueExists("main", "Missing")) << kind.name;
    }
  }
  // A missing file reads as empty.
  for (const Kind& kind : kKinds) {
    auto ini = kind.make(dir_.Path("absent.ini"));
    EXPECT_EQ(ini->ReadString("Main", "Name", "d"), "d") << kind.name;
    EXPECT_EQ(ini->FileName(), dir_.Path("absent.ini"));
  }
}

TEST_F(IniFilesTest, SectionListings) {
  dir_.Write("sample.ini", kSample);
  for (const Kind& kind : kKinds) {
    auto ini = kind.make(dir_.Path("sample.ini"));
    TStringList list;
    list.Add("stale");
    ini->ReadSection("main", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Name", "Empty", "Spaced Key", "Url"})) << kind.name;
    ini->ReadSectionValues("MAIN", list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Name=Tolvane", "Empty=", "Spaced Key=spaced value",
                                                     "Url=http://x/?a=b=c"}))
        << kind.name;
    ini->ReadSections(list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Main", "Padded Section", "Headers Only"})) << kind.name;
    ini->ReadSection("Nowhere", list);
    EXPECT_EQ(list.Count(), 0) << kind.name;

    EXPECT_TRUE(ini->SectionExists("padded section")) << kind.name;
    EXPECT_FALSE(ini->SectionExists("Headers Only")) << kind.name;  // no keys
    EXPECT_FALSE(ini->SectionExists("Nowhere")) << kind.name;
  }
}

TEST_F(IniFilesTest, TypedReadsAreLenientAndWritesAreCanonical) {
  struct Case {
    const char* text;
    int integer;  // default 7
    bool boolean;  // default true
    double number;  // default -1
  };
  const Case cases[] = {
      {"42", 42, true, 42},       {"-13", -13, true, -13},   {"0x1F", 31, true, -1},
      {"0X1f", 31, true, -1},     {"0", 0, false, 0},        {"12abc", 7, true, -1},
      {"", 7, true, -1},          {"3.5", 7, true, 3.5},     {"99999999999", 7, true, 99999999999.0},
      {"yes", 7, true, -1},       {"1,5", 7, true, -1},      {"-2.5E3", 7, true, -2500},
  };
  dir_.Write("t.ini", "");
  TMemIniFile ini(dir_.Path("t.ini"));
  for (const Case& c : cases) {
    ini.WriteString("T", "v", c.text);
    EXPECT_EQ(ini.ReadInteger("T", "v", 7), c.integer) << c.text;
    EXPECT_EQ(ini.ReadBool("T", "v", true), c.boolean) << c.text;
    EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "v", -1), c.number) << c.text;
  }
  EXPECT_FALSE(ini.ReadBool("T", "missing", false));

  ini.WriteBool("W", "on", true);
  ini.WriteBool("W", "off", false);
  ini.WriteInteger("W", "int", -2147483647 - 1);
  ini.WriteFloat("W", "float", 0.1);
  ini.WriteFloat("W", "big", 1.5e20);
  TStringList values;
  ini.ReadSectionValues("W", values);
  EXPECT_EQ(Lines(values),
            (std::vector<std::string>{"on=1", "off=0", "int=-2147483648", "float=0.1", "big=1.5E20"}));
  EXPECT_EQ(ini.ReadFloat("W", "big", 0), 1.5e20);
}

TEST_F(IniFilesTest, WritesKeepOrderCommentsAndForeignSectionsAndUseCrLf) {
  const std::string original =
      "; settings\r\n"
      "\r\n"
      "[Keep]\r\n"
      "  odd = spacing  ; not a comment\r\n"
      "# note\r\n"
      "\r\n"
      "[Edit]\r\n"
      "Width=10\r\n"
      "Height=20\r\n"
      "\r\n"
      "; about Gone\r\n"
      "[Gone]\r\n"
      "x=1\r\n"
      "[Tail]\r\n"
      "t=1";  // no final line break
  const std::string expected =
      "; settings\r\n"
      "\r\n"
      "[Keep]\r\n"
      "  odd = spacing  ; not a comment\r\n"
      "# note\r\n"
      "\r\n"
      "[Edit]\r\n"
      "Width=11\r\n"         // the file's spelling of the key is kept
      "Depth=5\r\n"          // a new key ends its section, before the blank line
      "\r\n"
      "; about Gone\r\n"
      "[Tail]\r\n"
      "t=1\r\n"
      "[New]\r\n"            // a new section goes last...
      "a=1\r\n"
      "[Gone]\r\n"           // ...and so does an erased one written again
      "y=2\r\n";
  const auto edit = [](TCustomIniFile& ini) {
    ini.WriteString("EDIT", "width", "11");
    ini.WriteInteger("Edit", "Depth", 5);
    ini.DeleteKey("Edit", "HEIGHT");
    ini.WriteString("New", "a", "1");
    ini.EraseSection("gone");
    ini.WriteString("Gone", "y", "2");
    ini.DeleteKey("Nowhere", "z");
    ini.EraseSection("Nowhere");
  };
  for (const Kind& kind : kKinds) {
    dir_.Write("edit.ini", original);
    ::chmod(dir_.Path("edit.ini").c_str(), 0640);
    auto ini = kind.make(dir_.Path("edit.ini"));
    edit(*ini);
    ini->UpdateFile();
    EXPECT_EQ(dir_.Read("edit.ini"), expected) << kind.name;
    struct stat st {};
    ASSERT_EQ(::stat(dir_.Path("edit.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << kind.name;
    EXPECT_EQ(Entries(), std::vector<std::string>{"edit.ini"}) << kind.name;  // no temporary left
  }

  // LF and CR input comes back with CR LF; a new file has no BOM.
  dir_.Write("lf.ini", "[A]\nk=1\r[B]\n");
  TIniFile lf(dir_.Path("lf.ini"));
  lf.WriteString("b", "n", "é");
  EXPECT_EQ(dir_.Read("lf.ini"), "[A]\r\nk=1\r\n[B]\r\nn=é\r\n");
  TIniFile fresh(dir_.Path("fresh.ini"));
  fresh.WriteString("S", "k", "v");
  EXPECT_EQ(dir_.Read("fresh.ini"), "[S]\r\nk=v\r\n");
}

TEST_F(IniFilesTest, SectionAndKeyArgumentsMatchIgnoringSurroundingBlanks) {
  for (const Kind& kind : kKinds) {
    dir_.Write("pad.ini", "[ S ]\r\n k =1\r\n[Gone]\r\nx=1\r\n");
    auto ini = kind.make(dir_.Path("pad.ini"));
    ini->WriteString(" s ", " K ", "2");  // the existing line, not a second one
    ini->WriteString("S", "k ", "3");
    ini->WriteString(" New ", " n", "1");
    ini->EraseSection(" gone ");
    EXPECT_EQ(ini->ReadString(" S", " k ", "d"), "3") << kind.name;
    EXPECT_TRUE(ini->ValueExists("s ", " K")) << kind.name;
    ini->UpdateFile();
    EXPECT_EQ(dir_.Read("pad.ini"), "[ S ]\r\nk=3\r\n[New]\r\nn=1\r\n") << kind.name;
    ini->DeleteKey(" S ", " k ");
    ini->UpdateFile();
    EXPECT_EQ(dir_.Read("pad.ini"), "[ S ]\r\n[New]\r\nn=1\r\n") << kind.name;
  }
}

TEST_F(IniFilesTest, MemIniFileTakesAndGivesItsLines) {
  TStringList lines;
  lines.SetText("; skin\r\n[Version]\r\nName = Blue \r\n\r\n[Pictures]\r\nactivepicturescount=0\r\n");
  TMemIniFile ini("");  // no file behind it
  ini.WriteString("Stale", "k", "v");
  ini.SetStrings(lines);
  EXPECT_EQ(ini.ReadString("VERSION", "name", "d"), "Blue");
  EXPECT_EQ(ini.ReadString("Stale", "k", "d"), "d");  // replaced, not merged
  ini.WriteInteger("Pictures", "activepicturescount", 1);
  ini.WriteString("Pictures", "0", "a.bmp");

  TStringList out;
  out.Add("old");
  ini.GetStrings(out);
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"; skin", "[Version]", "Name = Blue ", "", "[Pictures]",
                                                  "activepicturescount=1", "0=a.bmp"}));

  // A file-backed copy: the lines come from memory, the file is left alone until UpdateFile.
  dir_.Write("m.ini", "[A]\r\nk=1\r\n");
  TMemIniFile file(dir_.Path("m.ini"));
  file.SetStrings(out);
  EXPECT_EQ(dir_.Read("m.ini"), "[A]\r\nk=1\r\n");
  file.UpdateFile();
  EXPECT_EQ(dir_.Read("m.ini"), out.Text());
}

// Lookups of a TMemIniFile after each kind of change see the change (reads between the changes
// make sure nothing answers from an earlier state of the document).
TEST_F(IniFilesTest, MemIniFileLookupsFollowEveryChange) {
  TStringList lines;
  lines.SetText(kSample);
  TMemIniFile ini("");
  ini.SetStrings(lines);
  TStringList list;
  EXPECT_EQ(ini.ReadString("main", "name", "d"), "Tolvane");

  ini.WriteString("Main", "Added", "1");
  ini.WriteString("Main", "NAME", "renamed");
  EXPECT_EQ(ini.ReadString("main", "added", "d"), "1");
  EXPECT_EQ(ini.ReadString("main", "name", "d"), "renamed");
  ini.ReadSection("Main", list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Name", "Empty", "Spaced Key", "Url", "Added"}));

  ini.DeleteKey("Main", "name");  // both copies go
  EXPECT_FALSE(ini.ValueExists("Main", "Name"));
  EXPECT_EQ(ini.ReadString("Padded Section", "K", "d"), "v");

  ini.WriteString("Fresh", "x", "2");  // a new section after the lookups
  EXPECT_EQ(ini.ReadString("fresh", "X", "d"), "2");
  ini.EraseSection("MAIN");            // every section of the name
  EXPECT_FALSE(ini.ValueExists("Main", "Empty"));
  EXPECT_FALSE(ini.ValueExists("Main", "Late"));
  EXPECT_EQ(ini.ReadString("fresh", "x", "d"), "2");
  EXPECT_EQ(ini.ReadString("Padded Section", "K", "d"), "v");
  ini.ReadSections(list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Padded Section", "Headers Only", "Fresh"}));

  ini.WriteString("Headers Only", "h", "3");
  EXPECT_EQ(ini.ReadString("headers only", "h", "d"), "3");
  lines.SetText("[Main]\r\nName=again\r\n");
  ini.SetStrings(lines);
  EXPECT_EQ(ini.ReadString("Main", "Name", "d"), "again");
  EXPECT_EQ(ini.ReadString("fresh", "x", "d"), "d");
}

TEST_F(IniFilesTest, UnwritableTargetRaisesTheWriteText) {
  dir_.Write("plain", "not a folder");
  const std::string target = dir_.Path("plain/settings.ini");
  const std::string text = texts::IniWriteError(target);
  EXPECT_EQ(text, "Unable to write to " + target);

  const std::function<void()> writes[] = {
      [&] { TIniFile(target).WriteString("S", "k", "v"); },
      [&] { TIniFile(target).WriteBool("S", "k", true); },
      [&] {
        TMemIniFile ini(target);
        ini.WriteString("S", "k", "v");
        ini.UpdateFile();
      },
  };
  for (const auto& write : writes) EXPECT_EQ(testkit::MessageOf<EIniFileException>(write), text);
  // Reading the same path is harmless, and nothing was left behind.
  EXPECT_EQ(TIniFile(target).ReadString("S", "k", "d"), "d");
  EXPECT_EQ(dir_.Read("plain"), "not a folder");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plain"});
}

TEST_F(IniFilesTest, SecondWriterIsSeenByIniFileNotByAnOpenMemIniFile) {
  dir_.Write("shared.ini", "[S]\r\nk=old\r\n");
  TMemIniFile mem(dir_.Path("shared.ini"));
  TIniFile reader(dir_.Path("shared.ini"));
  EXPECT_EQ(reader.ReadString("S", "k", ""), "old");

  TIniFile writer(dir_.Path("shared.ini"));
  writer.WriteString("S", "k", "new");
  writer.WriteString("S", "added", "1");

  EXPECT_EQ(reader.ReadString("S", "k", ""), "new");
  EXPECT_TRUE(reader.ValueExists("S", "added"));
  EXPECT_EQ(mem.ReadString("S", "k", ""), "old");
  EXPECT_FALSE(mem.ValueExists("S", "added"));

  // The memory copy's UpdateFile writes what it holds.
  mem.UpdateFile();
  EXPECT_EQ(reader.ReadString("S", "k", ""), "old");
  EXPECT_FALSE(reader.ValueExists("S", "added"));
}

using testkit::ScopedEnvVar;

TEST_F(IniFilesTest, RegistryStandInPrefixesSectionsWithTheKey) {
  ScopedEnvVar home("HOME", dir_.Path().c_str());
  {
    ScopedEnvVar xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(IniAppId(), "tolvane");
    EXPECT_EQ(TRegistryIniFile("Software").FileName(), dir_.Path() + "/.config/tolvane/registry.ini");
  }
  ScopedEnvVar xdg("XDG_CONFIG_HOME", dir_.Path("config").c_str());
  SetIniAppId("pltest");
  const std::string file = dir_.Path("config/pltest/registry.ini");
  {
    TRegistryIniFile reg("\\Software\\Tolvane\\");
    EXPECT_EQ(reg.FileName(), file);
    EXPECT_EQ(reg.ReadInteger("Grid", "col0", -1), -1);  // no folder yet: empty
    reg.WriteInteger("Grid", "col0", 80);
    reg.WriteString("Window", "State", "max");
    TRegistryIniFile("Software\\Other").WriteString("Grid", "col0", "5");

    EXPECT_EQ(reg.ReadInteger("GRID", "COL0", -1), 80);
    TStringList sections;
    reg.ReadSections(sections);
    EXPECT_EQ(Lines(sections), (std::vector<std::string>{"Grid", "Window"}));
    reg.EraseSection("Window");
    EXPECT_FALSE(reg.SectionExists("Window"));
  }
  SetIniAppId("tolvane");
  EXPECT_EQ(dir_.Read("config/pltest/registry.ini"),
            "[Software\\Tolvane\\Grid]\r\ncol0=80\r\n[Software\\Other\\Grid]\r\ncol0=5\r\n");
}

}  // namespace
