#include "skin/core/bsSkinButtonElements.h"

#include "skin/core/bsSkinData.h"
#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

using Button = TbsDataSkinButtonControl;
const impl::SkinKey<Button> kButtonKeys[] = {
    {"fontname", &Button::FontName},
    {"fontheight", &Button::FontHeight},
    {"fontstyle", &Button::FontStyle},
    {"fontcolor", &Button::FontColor},
    {"activefontcolor", &Button::ActiveFontColor},
    {"downfontcolor", &Button::DownFontColor},
    {"disabledfontcolor", &Button::DisabledFontColor},
    {"activeskinrect", &Button::ActiveSkinRect},
    {"downskinrect", &Button::DownSkinRect},
    {"focusedskinrect", &Button::FocusedSkinRect},
    {"disabledskinrect", &Button::DisabledSkinRect},
    {"morphing", &Button::Morphing},
    {"morphkind", &Button::MorphKind},
    {"animateskinrect", &Button::AnimateSkinRect},
    {"framecount", &Button::FrameCount},
    {"animateinterval", &Button::AnimateInterval},
    {"showfocus", &Button::ShowFocus},
    {"menumarkerflatrect", &Button::MenuMarkerFlatRect},
    {"menumarkerrect", &Button::MenuMarkerRect},
    {"menumarkeractiverect", &Button::MenuMarkerActiveRect},
    {"menumarkerdownrect", &Button::MenuMarkerDownRect},
    {"menumarkertransparentcolor", &Button::MenuMarkerTransparentColor},
    {"glowlayerpictureindex", &Button::GlowLayerPictureIndex},
    {"glowlayermaskpictureindex", &Button::GlowLayerMaskPictureIndex},
    {"glowlayeroffsetleft", &Button::GlowLayerOffsetLeft},
    {"glowlayeroffsettop", &Button::GlowLayerOffsetTop},
    {"glowlayeroffsetright", &Button::GlowLayerOffsetRight},
    {"glowlayeroffsetbottom", &Button::GlowLayerOffsetBottom},
    {"glowlayershowoffsetx", &Button::GlowLayerShowOffsetX},
    {"glowlayershowoffsety", &Button::GlowLayerShowOffsetY},
    {"glowlayeralphablendvalue", &Button::GlowLayerAlphaBlendValue},
};

using MenuButton = TbsDataSkinMenuButtonControl;
const impl::SkinKey<MenuButton> kMenuButtonKeys[] = {
    {"trackbuttonrect", &MenuButton::TrackButtonRect},
};

using CheckRadio = TbsDataSkinCheckRadioControl;
const impl::SkinKey<CheckRadio> kCheckRadioKeys[] = {
    {"fontname", &CheckRadio::FontName},
    {"fontheight", &CheckRadio::FontHeight},
    {"fontstyle", &CheckRadio::FontStyle},
    {"fontcolor", &CheckRadio::FontColor},
    {"activefontcolor", &CheckRadio::ActiveFontColor},
    {"unenabledfontcolor", &CheckRadio::UnEnabledFontColor},
    {"framefontcolor", &CheckRadio::FrameFontColor},
    {"activeskinrect", &CheckRadio::ActiveSkinRect},
    {"checkimagearea", &CheckRadio::CheckImageArea},
    {"textarea", &CheckRadio::TextArea},
    {"checkimagerect", &CheckRadio::CheckImageRect},
    {"uncheckimagerect", &CheckRadio::UnCheckImageRect},
    {"activecheckimagerect", &CheckRadio::ActiveCheckImageRect},
    {"activeuncheckimagerect", &CheckRadio::ActiveUnCheckImageRect},
    {"unenabledcheckimagerect", &CheckRadio::UnEnabledCheckImageRect},
    {"unenableduncheckimagerect", &CheckRadio::UnEnabledUnCheckImageRect},
    {"grayedcheckimagerect", &CheckRadio::GrayedCheckImageRect},
    {"activegrayedcheckimagerect", &CheckRadio::ActiveGrayedCheckImageRect},
    {"morphing", &CheckRadio::Morphing},
    {"morphkind", &CheckRadio::MorphKind},
};

using Label = TbsDataSkinLabelControl;
const impl::SkinKey<Label> kLabelKeys[] = {
    {"fontname", &Label::FontName},
    {"fontheight", &Label::FontHeight},
    {"fontstyle", &Label::FontStyle},
    {"fontcolor", &Label::FontColor},
};

using StdLabel = TbsDataSkinStdLabelControl;
const impl::SkinKey<StdLabel> kStdLabelKeys[] = {
    {"fontname", &StdLabel::FontName},
    {"fontheight", &StdLabel::FontHeight},
    {"fontstyle", &StdLabel::FontStyle},
    {"fontcolor", &StdLabel::FontColor},
    {"activefontcolor", &StdLabel::ActiveFontColor},
};

using Bevel = TbsDataSkinBevel;
const impl::SkinKey<Bevel> kBevelKeys[] = {
    {"lightcolor", &Bevel::LightColor},
    {"darkcolor", &Bevel::DarkColor},
};

}  // namespace

SKIN_ELEMENT_KEYS(TbsDataSkinButtonControl, TbsDataSkinCustomControl, kButtonKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinMenuButtonControl, TbsDataSkinButtonControl, kMenuButtonKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinCheckRadioControl, TbsDataSkinCustomControl, kCheckRadioKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinLabelControl, TbsDataSkinCustomControl, kLabelKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinStdLabelControl, TbsDataSkinControl, kStdLabelKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinBevel, TbsDataSkinControl, kBevelKeys)

const TbsDataSkinButtonControl* FindButtonElement(const TbsSkinData& ASkinData,
                                                  std::initializer_list<const char*> Names) {
  for (const char* n : Names)
    if (const int i = ASkinData.GetControlIndex(n); i != -1)
      return dynamic_cast<const TbsDataSkinButtonControl*>(ASkinData.CtrlList[i].get());
  return nullptr;
}

}  // namespace skin
