#pragma once
// The "listview" element added to the test skin for the list and tree view tests and grabs:
// dark text on a white background in Tahoma 12.

#include <memory>

#include "skin/core/bsSkinViewElements.h"
#include "skin/controls/tests/TestSkin.h"

namespace testskin {

constexpr TColor kListText = Rgb(0x1E, 0x2A, 0x3A), kListBG = Rgb(0xFF, 0xFF, 0xFF);

inline void AddListViewElement(TbsSkinData* sd, const char* AName = "listview") {
  auto e = std::make_unique<TbsDataSkinListView>(AName);
  e->FontName = "Tahoma";
  e->FontHeight = 12;
  e->FontColor = kListText;
  e->BGColor = kListBG;
  sd->CtrlList.push_back(std::move(e));
}

}  // namespace testskin
