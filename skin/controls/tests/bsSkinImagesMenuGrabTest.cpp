// Run by hand to look at the images menu: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/palette.png skin_controls_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SkinImagesMenuGrab.*'
// A colour palette (a header, 16 cells in 8 columns, a button row) dropped from a menu button,
// in the program's skin "默认经典" and in the default look, with a hot and a selected cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "assets/Assets.h"
#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "skin/controls/bsSkinImagesMenu.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/tests/GrabSkins.h"
#include "skin/core/bsSkinData.h"

using namespace pl;
using namespace skin;

namespace {

class SkinImagesMenuGrab : public testkit::ControlTest {};

TEST_F(SkinImagesMenuGrab, DISABLED_PaletteFromAMenuButton) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  TForm* form = testkit::ShowBareForm(20, 20, 560, 260);
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  auto* sd = testskin::ProgramSkin(form, list, 0);
  auto* images = TComponent::Create<TImageList>(form);
  const TColor colours[] = {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x0000C0, 0x0080FF, 0x00D0FF,
                            0x00C000, 0x808000, 0xC08000, 0xFF4000, 0x800080, 0xC000C0, 0x8080FF, 0x004080};
  TBitmap cell;
  cell.SetSize(16, 16);
  for (TColor c : colours) {
    cell.Canvas()->Brush()->SetColor(0x606060);
    cell.Canvas()->FillRect({0, 0, 16, 16});
    cell.Canvas()->Brush()->SetColor(c);
    cell.Canvas()->FillRect({1, 1, 15, 15});
    images->Add(&cell, nullptr);
  }
  std::vector<TbsSkinImagesMenu*> menus;
  for (int band = 0; band < 2; ++band) {
    auto* menu = TComponent::Create<TbsSkinImagesMenu>(form);
    menu->SetImages(images);
    menu->SetColumnsCount(8);
    menu->SetSkinData(band == 0 ? sd : nullptr);
    TbsImagesMenuItem* header = menu->ImagesItems()->Add();
    header->Header = true;
    header->SetCaption("字幕颜色");
    for (int i = 0; i < 16; ++i) menu->ImagesItems()->Add()->SetImageIndex(i);
    TbsImagesMenuItem* more = menu->ImagesItems()->Add();
    more->Button = true;
    more->SetImageIndex(4);
    more->SetCaption("更多颜色...");
    menu->ItemIndex = 6;
    auto* button = TComponent::Create<TbsSkinMenuButton>(form);
    button->SetBounds(20 + band * 280, 16, 130, 26);
    button->SetCaption("颜色");
    button->SetParent(form);
    button->SetSkinData(band == 0 ? sd : nullptr);
    button->UseImagesMenuImage = true;
    button->SetSkinImagesMenu(menu);
    menus.push_back(menu);
  }
  ProcessMessages();
  auto whole = testkit::Grab(form->Handle());
  ASSERT_TRUE(whole);
  const TPoint origin = form->ClientToScreen(TPoint{0, 0});
  for (int band = 0; band < 2; ++band) {
    auto* button = dynamic_cast<TbsSkinMenuButton*>(form->Controls(band));
    if (auto part = testkit::Grab(button->Handle())) whole->Canvas()->Draw(button->Left(), button->Top(), part.get());
    button->DropDown();
    TbsSkinImagesMenuPopupWindow* w = menus[static_cast<size_t>(band)]->PopupWindow();
    ASSERT_TRUE(w);
    w->ProcessKey(VK_RIGHT);
    w->ProcessKey(VK_RIGHT);
    w->ProcessKey(VK_DOWN);  // a hot cell in the second row
    w->Repaint();
    ProcessMessages();
    RECT r;
    GetWindowRect(w->Handle(), &r);
    if (auto part = testkit::Grab(w->Handle())) whole->Canvas()->Draw(r.Left - origin.X, r.Top - origin.Y, part.get());
    menus[static_cast<size_t>(band)]->Hide();
    ProcessMessages();
  }
  testkit::SaveGrabPng(*whole, out);
  delete form;
}

}  // namespace
