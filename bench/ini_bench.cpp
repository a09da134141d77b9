// Ini lookup benchmark: builds a skin ini of about 60 KB from the skin's element classes (every
// kind, numbered sections, each saved with its keys), then times, in an in-memory ini, reading
// every key of every section and loading every element through the ini. Prints the best and the
// median of the repeats in milliseconds.
//
//   ini_bench [--size <KiB>] [--repeats <n>]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"
#include "platform/core/Threads.h"
#include "skin/core/bsSkinElements.h"

namespace {

using pl::String;

const char* const kKinds[] = {"panel", "expanel", "menubutton", "button", "checkradio", "gauge",
                              "splitter", "trackbar", "label", "stdlabel", "updown", "grid", "tab",
                              "mainmenubar", "controlbar", "appmenu", "memo", "edit", "checklistbox",
                              "listbox", "combobox", "scrollbar", "spinedit", "scrollbox", "treeview",
                              "bevel", "slider", "listview", "richedit"};

struct Section {
  String kind, name;
};

// Elements saved into `ini` until its text reaches `bytes`; their kinds and section names.
std::vector<Section> MakeSkinIni(pl::TMemIniFile& ini, std::size_t bytes) {
  std::vector<Section> sections;
  pl::TStringList lines;
  for (int i = 0;; ++i) {
    const String kind = kKinds[i % std::size(kKinds)];
    const String name = "bsSkin" + kind + std::to_string(i);
    auto element = skin::CreateSkinControl(kind, name);
    element->PictureIndex = i % 7;
    element->SkinRect = {i, i + 1, i + 75, i + 25};
    element->SaveToFile(ini);
    sections.push_back({kind, name});
    if (i % 16 == 0) {
      ini.GetStrings(lines);
      if (lines.Text().size() >= bytes) return sections;
    }
  }
}

// Best and median wall time of `repeats` runs, in milliseconds.
void Time(const char* what, int repeats, const std::function<void()>& run) {
  std::vector<double> ms;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-40s best %8.3f ms   median %8.3f ms\n", what, ms.front(), ms[ms.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  pl::SetMainThread();
  std::size_t kib = 60;
  int repeats = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--size")) kib = std::strtoul(argv[i + 1], nullptr, 10);
    else if (!std::strcmp(argv[i], "--repeats")) repeats = std::atoi(argv[i + 1]);
  }
  pl::TMemIniFile ini("");
  const std::vector<Section> sections = MakeSkinIni(ini, kib * 1024);
  pl::TStringList lines;
  ini.GetStrings(lines);
  std::printf("skin ini: %zu bytes, %d lines, %zu sections\n", lines.Text().size(), lines.Count(),
              sections.size());

  // Fresh from its lines each time, as a skin is read once after loading.
  std::size_t keys = 0;
  Time("read every key", repeats, [&] {
    pl::TMemIniFile fresh("");
    fresh.SetStrings(lines);
    pl::TStringList names, idents;
    fresh.ReadSections(names);
    keys = 0;
    for (int s = 0; s < names.Count(); ++s) {
      fresh.ReadSection(names.Strings(s), idents);
      for (int k = 0; k < idents.Count(); ++k, ++keys) fresh.ReadString(names.Strings(s), idents.Strings(k), "");
    }
  });
  std::printf("  (%zu keys)\n", keys);
  Time("load every element", repeats, [&] {
    pl::TMemIniFile fresh("");
    fresh.SetStrings(lines);
    for (const Section& s : sections) skin::CreateSkinControl(s.kind, s.name)->LoadFromFile(fresh);
  });
  return 0;
}
