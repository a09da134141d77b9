#pragma once
// Shared by the menu tests: a skin built in code (a popup frame, menu items with a highlight
// picture, a divider and a header label) and a stand-in for the form-skinning component that
// hosts a TbsSkinMenu the way the form component does: it passes key-downs to the deepest window,
// hides the menu on the form's closing messages and records its menu state calls.

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/gfx/Graphics.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinSections.h"
#include "skin/forms/bsSkinMenus.h"

namespace menutest {

using namespace pl;
using namespace skin;

inline void VGradient(TCanvas* C, const TRect& R, TColor Top, TColor Bottom) {
  const int h = R.Height();
  for (int y = 0; y < h; ++y) {
    auto mix = [&](int shift) {
      const int a = (ColorToRGB(Top) >> shift) & 0xFF, b = (ColorToRGB(Bottom) >> shift) & 0xFF;
      return a + (b - a) * y / std::max(1, h - 1);
    };
    C->Brush()->SetColor(static_cast<TColor>(RGB(mix(0), mix(8), mix(16))));
    C->FillRect({R.Left, R.Top + y, R.Right, R.Top + y + 1});
  }
}

// Picture 0: the popup frame (40 × 40, a 1-pixel outline around a white body, items area
// (3, 3, 37, 37)); picture 1: the items (inactive 0..24, active 24..48, divider 48..55, header
// 55..77). Item height 24.
inline TbsSkinData* BuildMenuSkin(TComponent* Owner) {
  auto* sd = TComponent::Create<TbsSkinData>(Owner);
  const TColor outline = static_cast<TColor>(RGB(0x8A, 0x9B, 0xB2));
  const TColor body = static_cast<TColor>(RGB(0xFF, 0xFF, 0xFF));
  auto frame = std::make_unique<TBitmap>();
  frame->SetSize(40, 40);
  TCanvas* c = frame->Canvas();
  c->Brush()->SetColor(body);
  c->FillRect({0, 0, 40, 40});
  c->Brush()->SetColor(outline);
  c->FrameRect({0, 0, 40, 40});
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xF4, 0xF7, 0xFB)));
  c->FillRect({1, 1, 39, 3});
  c->FillRect({1, 37, 39, 39});
  c->FillRect({1, 1, 3, 39});
  c->FillRect({37, 1, 39, 39});
  sd->FActivePictures.push_back(std::move(frame));

  auto items = std::make_unique<TBitmap>();
  items->SetSize(40, 77);
  c = items->Canvas();
  c->Brush()->SetColor(body);
  c->FillRect({0, 0, 40, 77});
  // Active: a rounded accent bar with a soft gloss.
  c->Brush()->SetColor(body);
  c->FillRect({0, 24, 40, 48});
  VGradient(c, {3, 25, 37, 36}, static_cast<TColor>(RGB(0x5B, 0x9A, 0xEB)), static_cast<TColor>(RGB(0x3F, 0x84, 0xE4)));
  VGradient(c, {3, 36, 37, 47}, static_cast<TColor>(RGB(0x2F, 0x7B, 0xE0)), static_cast<TColor>(RGB(0x2A, 0x6E, 0xCC)));
  c->Pen()->SetColor(static_cast<TColor>(RGB(0x25, 0x62, 0xB8)));
  c->Brush()->SetStyle(bsClear);
  c->RoundRect(2, 24, 38, 48, 6, 6);
  // Divider: a light line with a white line under it.
  c->Brush()->SetColor(body);
  c->FillRect({0, 48, 40, 55});
  c->Brush()->SetColor(static_cast<TColor>(RGB(0xD5, 0xDD, 0xE8)));
  c->FillRect({8, 51, 32, 52});
  // Header label: the caption colours.
  VGradient(c, {0, 55, 40, 77}, static_cast<TColor>(RGB(0xDC, 0xE8, 0xF7)), static_cast<TColor>(RGB(0xC6, 0xD8, 0xF0)));
  sd->FActivePictures.push_back(std::move(items));
  for (int i = 0; i < 2; ++i) sd->FActivePicturesNames->Add("pic" + std::to_string(i) + ".bmp");

  TbsDataSkinPopupWindow* pw = sd->PopupWindow.get();
  pw->WindowPictureIndex = 0;
  pw->LTPoint = {3, 3};
  pw->RTPoint = {37, 3};
  pw->LBPoint = {3, 37};
  pw->RBPoint = {37, 37};
  pw->ItemsRect = {3, 3, 37, 37};
  pw->ScrollMarkerColor = static_cast<int>(RGB(0x8A, 0x9B, 0xB2));
  pw->ScrollMarkerActiveColor = static_cast<int>(RGB(0x2F, 0x7B, 0xE0));
  pw->StretchEffect = true;

  auto mi = std::make_unique<TbsDataSkinMenuItem>("menuitem");
  mi->ActivePictureIndex = 1;
  mi->SkinRect = {0, 0, 40, 24};
  mi->ActiveSkinRect = {0, 24, 40, 48};
  mi->ItemLO = 6;
  mi->ItemRO = 6;
  mi->DividerRect = {0, 48, 40, 55};
  mi->DividerLO = 8;
  mi->DividerRO = 8;
  mi->DividerStretchEffect = true;
  mi->TextRct = {6, 0, 34, 24};
  mi->FontName = "Tahoma";
  mi->FontHeight = 13;
  mi->FontColor = static_cast<TColor>(RGB(0x20, 0x2A, 0x38));
  mi->ActiveFontColor = clWhite;
  mi->UnEnabledFontColor = static_cast<TColor>(RGB(0xA0, 0xA8, 0xB4));
  mi->StretchEffect = true;
  mi->InActiveStretchEffect = true;
  sd->ObjectList.push_back(std::move(mi));

  auto header = std::make_unique<TbsDataSkinLabelControl>("menuheader");
  header->PictureIndex = 1;
  header->SkinRect = {0, 55, 40, 77};
  header->LTPoint = {2, 0};
  header->RTPoint = {38, 0};
  header->ClRect = {4, 0, 36, 22};
  header->StretchEffect = true;
  header->FontName = "Tahoma";
  header->FontHeight = 13;
  header->FontStyle = {fsBold};
  header->FontColor = static_cast<TColor>(RGB(0x28, 0x4C, 0x7E));
  sd->CtrlList.push_back(std::move(header));
  sd->Empty = false;
  return sd;
}

// Stands in for the form-skinning component: created with the form as owner.
class TTestMenuHost : public TComponent, public IbsSkinMenuHost {
 public:
  PL_CLASS(TTestMenuHost, TComponent)
  explicit TTestMenuHost(TComponent* AOwner) : TComponent(AOwner) {
    form_ = dynamic_cast<TCustomForm*>(AOwner);
    menu_ = TComponent::Create<TbsSkinMenu>(this, form_);
    if (form_) {
      inner_ = form_->WindowProc;
      form_->WindowProc = [this](TMessage& m) { FormProc(m); };
    }
  }
  ~TTestMenuHost() override {
    PrepareDestroy();
    if (Application->OnMessage && hooked_) Application->OnMessage = nullptr;
    if (form_ && inner_) form_->WindowProc = inner_;
  }

  TbsSkinMenu* SkinMenu() override { return menu_; }
  TbsSkinData* SkinData() override { return skinData; }
  TbsSkinData* MenusSkinData() override { return menusSkinData; }
  void SkinMenuOpen() override {
    log.push_back("open");
    if (hooked_) return;
    hooked_ = true;
    Application->OnMessage = [this](TMsg& Msg, bool& Handled) {
      if (Msg.message != WM_KEYDOWN || !menu_->DeepestWindow()) return;
      Handled = true;
      menu_->DeepestWindow()->PopupKeyDown(static_cast<int>(Msg.wParam));
      if (!menu_->DeepestWindow() && !menu_->Visible()) SkinMenuClose();
    };
  }
  void SkinMenuClose() override {
    log.push_back("close");
    if (hooked_) Application->OnMessage = nullptr;
    hooked_ = false;
  }

  TbsSkinData* skinData = nullptr;
  TbsSkinData* menusSkinData = nullptr;
  std::vector<std::string> log;

 private:
  void FormProc(TMessage& m) {
    if (IsMenuClosingMessage(m.Msg) && menu_) {
      if (menu_->DeepestWindow())
        menu_->Hide();
      else if (hooked_)
        SkinMenuClose();
    }
    if (m.Msg == WM_BSSKINMENUCLOSED) SkinMenuClose();
    inner_(m);
  }
  TCustomForm* form_ = nullptr;
  TbsSkinMenu* menu_ = nullptr;
  TWndMethod inner_;
  bool hooked_ = false;
};

}  // namespace menutest
