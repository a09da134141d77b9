// The in-memory ini: every lookup agrees with a plain line-by-line reading of the document (first
// section of a name, its first line of a key, names matching ignoring ASCII case and blanks), a
// write reads back, and the document's lines parse again to the same values.

#include <optional>

#include "fuzz/FuzzTarget.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"

using namespace pl;

void fuzz::Setup() { SetupCore(); }

std::vector<std::string> fuzz::Seeds() {
  return {
      "; comment\r\n[main]\r\nname = Tolvane\r\ncount=3\r\n\r\n[Main]\r\nname=second\r\n[other]\r\nx=1\r\nX=2\r\n",
      "before=1\n[ a b ]\n=novalue\n;k=v\n#k=v\nkey==v=w\n[unclosed\nk=v\n[]\nempty=\n",
      "[bsSkinButton1]\npictureindex=0\nskinrect=0,0,75,25\nlefttoppoint=3,3\nfontname=Tahoma\n"
      "[SKINCONTROLS]\ncount=1\n0=button,bsSkinButton1\n",
  };
}

namespace {

// The document read line by line, as the ini rules say.
struct Reference {
  std::vector<String> lines;

  std::optional<String> Find(const String& section, const String& ident) const {
    const String name = Trim(section), key = Trim(ident);
    bool inSection = false, seen = false;
    for (const String& line : lines) {
      const String trimmed = Trim(line);
      if (!trimmed.empty() && trimmed[0] == '[') {
        if (inSection) return std::nullopt;  // the first section of the name ended
        const std::size_t close = trimmed.find(']');
        inSection = !seen && SameText(Trim(trimmed.substr(1, close == String::npos ? String::npos : close - 1)), name);
        seen = seen || inSection;
        continue;
      }
      if (!inSection) continue;
      const std::size_t eq = line.find('=');
      if (eq == String::npos) continue;
      const String k = Trim(std::string_view(line).substr(0, eq));
      if (k.empty() || k[0] == ';' || k[0] == '#') continue;
      if (SameText(k, key)) return Trim(std::string_view(line).substr(eq + 1));
    }
    return std::nullopt;
  }
};

std::vector<String> Items(const TStrings& list) {
  std::vector<String> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

// Every section's key=value lines.
std::vector<std::vector<String>> AllValues(TMemIniFile& ini) {
  TStringList sections, values;
  ini.ReadSections(sections);
  std::vector<std::vector<String>> all;
  for (int i = 0; i < sections.Count(); ++i) {
    ini.ReadSectionValues(sections.Strings(i), values);
    all.push_back(Items(values));
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first line names a section and a key to look up and write; the rest is the document.
  fuzz::Reader in(data, size);
  const String probeSection(in.Until('\n')), probeKey(in.Until('\n'));
  TStringList lines;
  lines.SetText(String(in.Rest()));
  TMemIniFile ini("");
  ini.SetStrings(lines);
  Reference ref{Items(lines)};

  TStringList sections, keys;
  ini.ReadSections(sections);
  for (int s = 0; s < sections.Count(); ++s) {
    const String section = sections.Strings(s);
    ini.ReadSection(section, keys);
    fuzz::Check(keys.Count() > 0 || !ini.SectionExists(section), "SectionExists disagrees with ReadSection");
    for (int k = 0; k < keys.Count(); ++k) {
      const std::optional<String> expected = ref.Find(section, keys.Strings(k));
      fuzz::Check(expected.has_value(), "a listed key is not in the document");
      fuzz::Check(ini.ReadString(section, keys.Strings(k), "\x01") == *expected, "a key reads another value");
    }
  }
  const std::optional<String> expected = ref.Find(probeSection, probeKey);
  fuzz::Check(ini.ValueExists(probeSection, probeKey) == expected.has_value(), "ValueExists disagrees");
  fuzz::Check(ini.ReadString(probeSection, probeKey, "\x01") == expected.value_or("\x01"), "a lookup reads another value");

  // The lines parse again to the same values.
  const std::vector<std::vector<String>> values = AllValues(ini);
  TStringList held;
  ini.GetStrings(held);
  TMemIniFile copy("");
  copy.SetStrings(held);
  fuzz::Check(AllValues(copy) == values, "the document's lines read other values");

  // A write reads back (a key that can be written: not blank, no '=', no line break, not a
  // comment), then a delete removes it.
  const String key = Trim(probeKey), section = Trim(probeSection);
  if (!key.empty() && key.find_first_of("=\r\n") == String::npos && key[0] != ';' && key[0] != '#' &&
      key[0] != '[' && section.find_first_of("]\r\n") == String::npos) {
    ini.WriteString(probeSection, probeKey, "written");
    fuzz::Check(ini.ReadString(probeSection, probeKey, "") == "written", "a written key reads another value");
    ini.GetStrings(held);
    copy.SetStrings(held);
    fuzz::Check(copy.ReadString(probeSection, probeKey, "") == "written", "a written key is not in the lines");
    ini.DeleteKey(probeSection, probeKey);
    fuzz::Check(!ini.ValueExists(probeSection, probeKey), "a deleted key still reads");
  }
  ini.EraseSection(probeSection);
  fuzz::Check(!ini.SectionExists(probeSection), "an erased section still has keys");
  return 0;
}
