// Skin control elements: any section loads into every element kind without fault (a bad
// rectangle or point raises EConvertError), and what an element saves loads into a fresh element
// that saves the same lines.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "skin/core/bsSkinElements.h"

using namespace pl;
using namespace skin;

void fuzz::Setup() { SetupCore(); }

std::vector<std::string> fuzz::Seeds() {
  const char* kinds[] = {"panel", "expanel", "menubutton", "button", "checkradio", "gauge", "splitter",
                         "trackbar", "label", "stdlabel", "updown", "grid", "tab", "mainmenubar",
                         "controlbar", "appmenu", "memo", "edit", "checklistbox", "listbox", "combobox",
                         "scrollbar", "spinedit", "scrollbox", "treeview", "bevel", "slider", "listview",
                         "richedit"};
  std::vector<std::string> seeds;
  for (const char* kind : kinds) {
    // The kind's own section, as it saves it.
    auto element = CreateSkinControl(kind, "e");
    TMemIniFile ini("");
    element->SaveToFile(ini);
    TStringList lines;
    ini.GetStrings(lines);
    seeds.push_back(std::string(kind) + "\n" + lines.Text());
  }
  seeds.push_back("button\n[e]\npictureindex=3\nskinrect=0,0,75,25\nlefttoppoint=3,3\nclientrect=3,3,,\n");
  return seeds;
}

namespace {

std::vector<String> Saved(TbsDataSkinControl& element) {
  TMemIniFile ini("");
  element.SaveToFile(ini);
  TStringList lines;
  ini.GetStrings(lines);
  std::vector<String> items;
  for (int i = 0; i < lines.Count(); ++i) items.push_back(lines.Strings(i));
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first line is the element kind, the rest the ini holding its section "e".
  fuzz::Reader in(data, size);
  const String kind(in.Until('\n'));
  auto element = CreateSkinControl(kind, "e");
  if (!element) return 0;
  TStringList lines;
  lines.SetText(String(in.Rest()));
  TMemIniFile ini("");
  ini.SetStrings(lines);
  try {
    element->LoadFromFile(ini);
  } catch (const EConvertError&) {
    return 0;
  }
  const std::vector<String> saved = Saved(*element);
  TMemIniFile again("");
  TStringList savedLines;
  for (const String& line : saved) savedLines.Add(line);
  again.SetStrings(savedLines);
  auto reloaded = CreateSkinControl(kind, "e");
  try {
    reloaded->LoadFromFile(again);
  } catch (const EConvertError& e) {
    fuzz::Check(false, ("a saved element does not load: " + e.Message()).c_str());
  }
  fuzz::Check(Saved(*reloaded) == saved, "a saved element loads to other values");
  return 0;
}
