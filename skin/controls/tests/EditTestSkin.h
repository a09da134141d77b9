#pragma once
// Elements the edit and up-down tests add to the test skin (testskin::MakeSkin): a picture with
// the edit's normal and active frames and an edit button, and the horizontal up-down with its
// hover and pressed buttons. Element "edit" and "hupdown".

#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinEditElements.h"

namespace testskin {

// Cells of the edit picture.
constexpr TRect kEdit{0, 0, 60, 22}, kEditActive{60, 0, 120, 22}, kEditButton{120, 0, 140, 22},
    kEditButtonHot{140, 0, 160, 22}, kEditButtonDown{160, 0, 180, 22}, kUpDown{0, 24, 50, 48},
    kUpHot{180, 0, 205, 24}, kUpDown_Down{205, 0, 230, 24}, kDownHot{230, 0, 255, 24},
    kDownDown{255, 0, 280, 24};

inline void AddEditElements(TbsSkinData* sd) {
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(280, 48);
  TCanvas* c = pic->Canvas();
  c->Brush()->SetColor(kBackground);
  c->FillRect({0, 0, 280, 48});
  DrawFace(c, kEdit, {Rgb(0xFF, 0xFF, 0xFF), Rgb(0xFF, 0xFF, 0xFF), Rgb(0xA9, 0xB8, 0xCC), 0});
  DrawFace(c, kEditActive,
           {Rgb(0xFF, 0xFF, 0xFF), Rgb(0xFF, 0xFF, 0xFF), Rgb(0x2F, 0x7B, 0xE0), 0, Rgb(0xBF, 0xD8, 0xF6)});
  const Face button{Rgb(0xFB, 0xFC, 0xFE), Rgb(0xE3, 0xEA, 0xF3), Rgb(0x8E, 0xA4, 0xC2), 35};
  const Face hot{Rgb(0xF3, 0xF8, 0xFE), Rgb(0xD2, 0xE5, 0xFB), Rgb(0x2F, 0x7B, 0xE0), 45};
  const Face down{Rgb(0xC9, 0xDC, 0xF5), Rgb(0xB3, 0xCC, 0xEE), Rgb(0x24, 0x46, 0x76), 0};
  DrawFace(c, kEditButton, button);
  DrawFace(c, kEditButtonHot, hot);
  DrawFace(c, kEditButtonDown, down);
  const TColor arrow = Rgb(0x33, 0x4A, 0x6A);
  for (const TRect& r : {kEditButton, kEditButtonHot, kEditButtonDown}) {
    c->Brush()->SetColor(arrow);
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2 + 2;
    for (int i = -1; i <= 1; ++i) c->FillRect(TRect{cx + i * 4 - 1, cy - 1, cx + i * 4 + 1, cy + 1});
  }
  // The up-down: down at the left, up at the right, each with its arrow; hover and pressed cells.
  const TRect halves[2] = {{kUpDown.Left, kUpDown.Top, kUpDown.Left + 25, kUpDown.Bottom},
                           {kUpDown.Left + 25, kUpDown.Top, kUpDown.Right, kUpDown.Bottom}};
  DrawFace(c, halves[0], button);
  DrawFace(c, halves[1], button);
  DrawFace(c, kUpHot, hot);
  DrawFace(c, kUpDown_Down, down);
  DrawFace(c, kDownHot, hot);
  DrawFace(c, kDownDown, down);
  DrawSmallArrow(c, halves[0], arrow, bsArrowLeft);
  DrawSmallArrow(c, halves[1], arrow, bsArrowRight);
  for (const TRect& r : {kUpHot, kUpDown_Down}) DrawSmallArrow(c, r, arrow, bsArrowRight);
  for (const TRect& r : {kDownHot, kDownDown}) DrawSmallArrow(c, r, arrow, bsArrowLeft);
  const int index = static_cast<int>(sd->FActivePictures.size());
  sd->FActivePictures.push_back(std::move(pic));

  auto edit = std::make_unique<TbsDataSkinEditControl>("edit");
  edit->PictureIndex = index;
  edit->SkinRect = kEdit;
  edit->ActiveSkinRect = kEditActive;
  edit->LTPoint = {4, 4};
  edit->RTPoint = {56, 4};
  edit->LBPoint = {4, 18};
  edit->RBPoint = {56, 18};
  edit->ClRect = {3, 3, 57, 19};
  edit->ButtonRect = kEditButton;
  edit->ActiveButtonRect = kEditButtonHot;
  edit->DownButtonRect = kEditButtonDown;
  edit->FontColor = Rgb(0x1E, 0x2A, 0x3A);
  edit->DisabledFontColor = Rgb(0x9A, 0xA4, 0xB0);
  sd->CtrlList.push_back(std::move(edit));

  auto ud = std::make_unique<TbsDataSkinUpDownControl>("hupdown");
  ud->PictureIndex = index;
  ud->SkinRect = kUpDown;
  ud->UpButtonRect = {25, 0, 50, 24};
  ud->DownButtonRect = {0, 0, 25, 24};
  ud->ActiveUpButtonRect = kUpHot;
  ud->DownUpButtonRect = kUpDown_Down;
  ud->ActiveDownButtonRect = kDownHot;
  ud->DownDownButtonRect = kDownDown;
  sd->CtrlList.push_back(std::move(ud));
}

}  // namespace testskin
