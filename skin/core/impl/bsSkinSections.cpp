#include "skin/core/bsSkinSections.h"

#include "skin/core/bsSkinData.h"
#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

const String kPopupSection = "POPUPWINDOW";
const String kLayerSection = "LAYERFRAME";
const String kHintSection = "HINTWINDOW";
const String kColorsSection = "SKINCOLORS";

using Popup = TbsDataSkinPopupWindow;
const impl::SkinKey<Popup> kPopupKeys[] = {
    {"windowpictureindex", &Popup::WindowPictureIndex},
    {"maskpictureindex", &Popup::MaskPictureIndex},
    {"lefttoppoint", &Popup::LTPoint},
    {"righttoppoint", &Popup::RTPoint},
    {"leftbottompoint", &Popup::LBPoint},
    {"rightbottompoint", &Popup::RBPoint},
    {"itemsrect", &Popup::ItemsRect},
    {"scrollmarkercolor", &Popup::ScrollMarkerColor},
    {"scrollmarkeractivecolor", &Popup::ScrollMarkerActiveColor},
    {"leftstretch", &Popup::LeftStretch},
    {"rightstretch", &Popup::RightStretch},
    {"topstretch", &Popup::TopStretch},
    {"bottomstretch", &Popup::BottomStretch},
    {"stretcheffect", &Popup::StretchEffect},
    {"stretchtype", &Popup::StretchType},
};

using Layer = TbsDataSkinLayerFrame;
const impl::SkinKey<Layer> kLayerKeys[] = {
    {"pictureindex", &Layer::PictureIndex},
    {"maskpictureindex", &Layer::MaskPictureIndex},
    {"inactivepictureindex", &Layer::InActivePictureIndex},
    {"inactivemaskpictureindex", &Layer::InActiveMaskPictureIndex},
    {"lefttoppoint", &Layer::LTPoint},
    {"righttoppoint", &Layer::RTPoint},
    {"leftbottompoint", &Layer::LBPoint},
    {"rightbottompoint", &Layer::RBPoint},
    {"clientrect", &Layer::ClRect},
    {"alphablendvalue", &Layer::AlphaBlendValue},
    {"inactivealphablendvalue", &Layer::InActiveAlphaBlendValue},
    {"borderrect", &Layer::BorderRect},
    {"hittestenable", &Layer::HitTestEnable},
    {"fullborder", &Layer::FullBorder},
    {"hittestsize", &Layer::HitTestSize},
    {"captionrect", &Layer::CaptionRect},
    {"hittestlefttoppoint", &Layer::HitTestLTPoint},
    {"hittestrighttoppoint", &Layer::HitTestRTPoint},
    {"hittestleftbottompoint", &Layer::HitTestLBPoint},
    {"hittestrightbottompoint", &Layer::HitTestRBPoint},
    {"buttonsrect", &Layer::ButtonsRect},
    {"sysmenubuttonrect", &Layer::SysMenuButtonRect},
    {"fullstretch", &Layer::FullStretch},
    {"rollupformheight", &Layer::RollUpFormHeight},
    {"buttonstopoffset", &Layer::ButtonsTopOffset},
    {"sysbuttontopoffset", &Layer::SysButtonTopOffset},
    {"blurmaskpictureindex", &Layer::BlurMaskPictureIndex},
    {"intersectblurmaskrect", &Layer::IntersectBlurMaskRect},
    {"excludeblurmaskrect", &Layer::ExcludeBlurMaskRect},
    {"leftoffset", &Layer::LeftOffset},
    {"topoffset", &Layer::TopOffset},
    {"widthoffset", &Layer::WidthOffset},
    {"heightoffset", &Layer::HeightOffset},
};

using Hint = TbsDataSkinHintWindow;
const impl::SkinKey<Hint> kHintKeys[] = {
    {"windowpictureindex", &Hint::WindowPictureIndex},
    {"maskpictureindex", &Hint::MaskPictureIndex},
    {"lefttoppoint", &Hint::LTPoint},
    {"righttoppoint", &Hint::RTPoint},
    {"leftbottompoint", &Hint::LBPoint},
    {"rightbottompoint", &Hint::RBPoint},
    {"clientrect", &Hint::ClRect},
    {"fontname", &Hint::FontName},
    {"fontheight", &Hint::FontHeight},
    {"fontstyle", &Hint::FontStyle},
    {"fontcolor", &Hint::FontColor},
    {"leftstretch", &Hint::LeftStretch},
    {"rightstretch", &Hint::RightStretch},
    {"topstretch", &Hint::TopStretch},
    {"bottomstretch", &Hint::BottomStretch},
    {"stretcheffect", &Hint::StretchEffect},
    {"stretchtype", &Hint::StretchType},
};

struct ColorKey {
  const char* Name;
  TColor TbsSkinColors::*Member;
  TColor System;
};
const ColorKey kColorKeys[] = {
    {"cbtnface", &TbsSkinColors::FcBtnFace, clBtnFace},
    {"cbtntext", &TbsSkinColors::FcBtnText, clBtnText},
    {"cwindow", &TbsSkinColors::FcWindow, clWindow},
    {"cwindowtext", &TbsSkinColors::FcWindowText, clWindowText},
    {"chighlight", &TbsSkinColors::FcHighLight, clHighlight},
    {"chighlighttext", &TbsSkinColors::FcHighLightText, clHighlightText},
    {"cbtnhighlight", &TbsSkinColors::FcBtnHighLight, clBtnHighlight},
    {"cbtnshadow", &TbsSkinColors::FcBtnShadow, clBtnShadow},
};

// Picture with alpha from the grey levels of Mask at the same place; mask pixels outside the
// mask picture count as white (opaque).
std::unique_ptr<TbsBitmap> SourceImage(TbsSkinData& ASkinData, int PictureIndex, int MaskIndex) {
  TBitmap* picture = ASkinData.ActivePicture(PictureIndex);
  TBitmap* maskPicture = ASkinData.ActivePicture(MaskIndex);
  if (!picture || !maskPicture || picture->Empty()) return nullptr;
  auto image = std::make_unique<TbsBitmap>();
  image->Assign(picture);
  TbsBitmap mask;
  mask.Assign(maskPicture);
  mask.SetAlphaBlend(false);
  mask.SetTransparent(false);
  TbsBitmap scratch;
  scratch.SetSize(image->Width(), image->Height());
  scratch.Clear(0xFFFFFFFF);
  if (!mask.Empty()) mask.Draw(&scratch, 0, 0);
  SetAlphaFromMask(*image, scratch);
  image->CheckingAlphaBlend();
  return image;
}

}  // namespace

void TbsDataSkinPopupWindow::LoadFromFile(TCustomIniFile& IniFile) {
  impl::ReadKeys(*this, IniFile, kPopupSection, kPopupKeys);
}

void TbsDataSkinPopupWindow::SaveToFile(TCustomIniFile& IniFile) {
  IniFile.EraseSection(kPopupSection);
  impl::WriteKeys(*this, IniFile, kPopupSection, kPopupKeys);
}

void TbsDataSkinLayerFrame::LoadFromFile(TCustomIniFile& IniFile) {
  impl::ReadKeys(*this, IniFile, kLayerSection, kLayerKeys);
}

void TbsDataSkinLayerFrame::SaveToFile(TCustomIniFile& IniFile) {
  IniFile.EraseSection(kLayerSection);
  impl::WriteKeys(*this, IniFile, kLayerSection, kLayerKeys);
}

void TbsDataSkinLayerFrame::InitAlphaImages(TbsSkinData& ASkinData) {
  FSourceBitmap.reset();
  FSourceBitmap = SourceImage(ASkinData, PictureIndex, MaskPictureIndex);
  FSourceInActiveBitMap.reset();
  FSourceInActiveBitMap = SourceImage(ASkinData, InActivePictureIndex, InActiveMaskPictureIndex);
}

void TbsDataSkinHintWindow::LoadFromFile(TCustomIniFile& IniFile) {
  impl::ReadKeys(*this, IniFile, kHintSection, kHintKeys);
}

void TbsDataSkinHintWindow::SaveToFile(TCustomIniFile& IniFile) {
  IniFile.EraseSection(kHintSection);
  impl::WriteKeys(*this, IniFile, kHintSection, kHintKeys);
}

void TbsSkinColors::LoadFromFile(TCustomIniFile& IniFile) {
  for (const ColorKey& key : kColorKeys) this->*key.Member = IniFile.ReadInteger(kColorsSection, key.Name, key.System);
}

void TbsSkinColors::SaveToFile(TCustomIniFile& IniFile) {
  for (const ColorKey& key : kColorKeys) IniFile.WriteInteger(kColorsSection, key.Name, this->*key.Member);
}

void TbsSkinColors::SetColorsToDefault() {
  for (const ColorKey& key : kColorKeys) this->*key.Member = key.System;
}

}  // namespace skin
