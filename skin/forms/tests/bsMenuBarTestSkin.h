#pragma once
// The menu-bar elements of a skin built in code (added to the menu tests' skin): a 26-px bar
// (items area 2..24, its ends 4 px), items 22 px high in normal, hot and pressed looks, and the
// maximized child's four 16-px buttons. AWithMinButton false leaves the minimize object out.

#include <memory>

#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

namespace menutest {

struct BarGeometry {
  static constexpr int BarH = 26, ItemH = 22, Button = 16;
};

inline void AddMenuBarSkin(TbsSkinData* sd, bool AWithMinButton = true) {
  const int pic = static_cast<int>(sd->FActivePictures.size());
  auto b = std::make_unique<TBitmap>();
  b->SetSize(96, 130);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xF6, 0xF8, 0xFB)));
  c->FillRect({0, 0, 96, 130});
  // Bar: a soft vertical gradient with a hairline at the bottom.
  VGradient(c, {0, 0, 60, 25}, static_cast<TColor>(RGB(0xFB, 0xFC, 0xFE)), static_cast<TColor>(RGB(0xE8, 0xEE, 0xF6)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xC9, 0xD3, 0xE1)));
  c->FillRect({0, 25, 60, 26});
  // Items (30 × 22): normal (the bar), hot (a pale rounded tile), down (the accent).
  VGradient(c, {0, 30, 30, 52}, static_cast<TColor>(RGB(0xFA, 0xFB, 0xFD)), static_cast<TColor>(RGB(0xEB, 0xF0, 0xF7)));
  VGradient(c, {30, 30, 60, 52}, static_cast<TColor>(RGB(0xF6, 0xF8, 0xFB)), static_cast<TColor>(RGB(0xF6, 0xF8, 0xFB)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xDD, 0xE9, 0xF8)));
  c->Pen()->SetColor(static_cast<TColor>(RGB(0xA9, 0xC6, 0xEC)));
  c->RoundRect(31, 31, 59, 51, 5, 5);
  VGradient(c, {60, 30, 90, 52}, static_cast<TColor>(RGB(0xF6, 0xF8, 0xFB)), static_cast<TColor>(RGB(0xF6, 0xF8, 0xFB)));
  c->Brush()->SetColor(static_cast<TColor>(RGB(0x3A, 0x7B, 0xD5)));
  c->Pen()->SetColor(static_cast<TColor>(RGB(0x2A, 0x62, 0xB4)));
  c->RoundRect(61, 31, 89, 51, 5, 5);
  // Buttons (16 × 16) in rows from y = 56: minimize, restore, close, system menu; normal, hot.
  const TColor glyph = static_cast<TColor>(RGB(0x44, 0x50, 0x60));
  for (int row = 0; row < 4; ++row) {
    const int y = 56 + row * 18;
    c->Brush()->SetColor(static_cast<TColor>(RGB(0xDD, 0xE9, 0xF8)));
    c->Pen()->SetColor(static_cast<TColor>(RGB(0xA9, 0xC6, 0xEC)));
    c->RoundRect(16, y, 32, y + 16, 4, 4);
    for (int col = 0; col < 2; ++col) {
      const int x = col * 16 + 3;
      c->Brush()->SetColor(glyph);
      if (row == 0) c->FillRect({x + 2, y + 10, x + 9, y + 12});
      if (row == 1) {
        c->FrameRect({x + 1, y + 5, x + 8, y + 12});
        c->FrameRect({x + 3, y + 3, x + 10, y + 10});
      }
      if (row == 2)
        for (int i = 0; i < 7; ++i) {
          c->FillRect({x + 1 + i, y + 4 + i, x + 3 + i, y + 5 + i});
          c->FillRect({x + 7 - i, y + 4 + i, x + 9 - i, y + 5 + i});
        }
      if (row == 3) c->FillRect({x + 1, y + 6, x + 10, y + 9});
    }
  }
  sd->FActivePictures.push_back(std::move(b));
  sd->FActivePicturesNames->Add("menubar.bmp");

  auto bar = std::make_unique<TbsDataSkinMainMenuBar>("mainmenubar");
  bar->PictureIndex = pic;
  bar->SkinRect = {0, 0, 60, 26};
  bar->ItemsRect = {4, 2, 56, 24};
  bar->MenuBarItem = "menubaritem";
  bar->MinButton = "mbmin";
  bar->MaxButton = "mbmax";
  bar->CloseButton = "mbclose";
  bar->SysMenuButton = "mbsys";
  bar->TrackMarkColor = static_cast<int>(RGB(0x8A, 0x9B, 0xB2));
  bar->TrackMarkActiveColor = static_cast<int>(RGB(0x2F, 0x7B, 0xE0));
  bar->StretchEffect = true;
  sd->CtrlList.push_back(std::move(bar));

  auto item = std::make_unique<TbsDataSkinMainMenuBarItem>("menubaritem");
  item->ActivePictureIndex = pic;
  item->SkinRect = {0, 30, 30, 52};
  item->ActiveSkinRect = {30, 30, 60, 52};
  item->DownRect = {60, 30, 90, 52};
  item->TextRct = {8, 0, 22, 22};
  item->ItemLO = item->ItemRO = 6;
  item->StretchEffect = true;
  item->FontName = "Tahoma";
  item->FontHeight = 13;
  item->FontColor = static_cast<TColor>(RGB(0x20, 0x2A, 0x38));
  item->ActiveFontColor = static_cast<TColor>(RGB(0x1C, 0x4F, 0x9C));
  item->DownFontColor = clWhite;
  item->UnEnabledFontColor = static_cast<TColor>(RGB(0xA0, 0xA8, 0xB4));
  sd->ObjectList.push_back(std::move(item));

  struct TButton {
    const char* Name;
    TbsStdCommand Command;
    int Row;
  };
  for (const TButton& t : {TButton{"mbmin", cmMinimize, 0}, TButton{"mbmax", cmMaximize, 1},
                           TButton{"mbclose", cmClose, 2}, TButton{"mbsys", cmSysMenu, 3}}) {
    if (!AWithMinButton && t.Command == cmMinimize) continue;
    auto o = std::make_unique<TbsDataSkinMainMenuBarButton>(t.Name);
    o->ActivePictureIndex = pic;
    o->SkinRect = {0, 56 + t.Row * 18, 16, 72 + t.Row * 18};
    o->ActiveSkinRect = {16, 56 + t.Row * 18, 32, 72 + t.Row * 18};
    o->DownRect = o->ActiveSkinRect;
    o->Command = t.Command;
    sd->ObjectList.push_back(std::move(o));
  }
  sd->Empty = false;
}

}  // namespace menutest
