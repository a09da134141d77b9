#include "skin/core/bsSkinPanelElements.h"

#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

using Panel = TbsDataSkinPanelControl;
const impl::SkinKey<Panel> kPanelKeys[] = {
    {"bgpictureindex", &Panel::BGPictureIndex},
    {"captionrect", &Panel::CaptionRect},
    {"alignment", &Panel::Alignment},
    {"fontname", &Panel::FontName},
    {"fontheight", &Panel::FontHeight},
    {"fontstyle", &Panel::FontStyle},
    {"fontcolor", &Panel::FontColor},
    {"checkimagerect", &Panel::CheckImageRect},
    {"uncheckimagerect", &Panel::UnCheckImageRect},
    {"markframerect", &Panel::MarkFrameRect},
    {"framerect", &Panel::FrameRect},
    {"frametextrect", &Panel::FrameTextRect},
    {"frameleftoffset", &Panel::FrameLeftOffset},
    {"framerightoffset", &Panel::FrameRightOffset},
    {"gripperrect", &Panel::GripperRect},
    {"grippertransparent", &Panel::GripperTransparent},
    {"grippertransparentcolor", &Panel::GripperTransparentColor},
    {"buttonrect", &Panel::ButtonRect},
    {"buttonactiverect", &Panel::ButtonActiveRect},
    {"buttondownrect", &Panel::ButtonDownRect},
    {"buttontransparent", &Panel::ButtonTransparent},
    {"buttontransparentcolor", &Panel::ButtonTransparentColor},
};

using ExPanel = TbsDataSkinExPanelControl;
const impl::SkinKey<ExPanel> kExPanelKeys[] = {
    {"rollhskinrect", &ExPanel::RollHSkinRect},
    {"rollvskinrect", &ExPanel::RollVSkinRect},
    {"rollleftoffset", &ExPanel::RollLeftOffset},
    {"rollrightoffset", &ExPanel::RollRightOffset},
    {"rolltopoffset", &ExPanel::RollTopOffset},
    {"rollbottomoffset", &ExPanel::RollBottomOffset},
    {"rollvcaptionrect", &ExPanel::RollVCaptionRect},
    {"rollhcaptionrect", &ExPanel::RollHCaptionRect},
    {"closebuttonrect", &ExPanel::CloseButtonRect},
    {"closebuttonactiverect", &ExPanel::CloseButtonActiveRect},
    {"closebuttondownrect", &ExPanel::CloseButtonDownRect},
    {"hrollbuttonrect", &ExPanel::HRollButtonRect},
    {"hrollbuttonactiverect", &ExPanel::HRollButtonActiveRect},
    {"hrollbuttondownrect", &ExPanel::HRollButtonDownRect},
    {"hrestorebuttonrect", &ExPanel::HRestoreButtonRect},
    {"hrestorebuttonactiverect", &ExPanel::HRestoreButtonActiveRect},
    {"hrestorebuttondownrect", &ExPanel::HRestoreButtonDownRect},
    {"vrollbuttonrect", &ExPanel::VRollButtonRect},
    {"vrollbuttonactiverect", &ExPanel::VRollButtonActiveRect},
    {"vrollbuttondownrect", &ExPanel::VRollButtonDownRect},
    {"vrestorebuttonrect", &ExPanel::VRestoreButtonRect},
    {"vrestorebuttonactiverect", &ExPanel::VRestoreButtonActiveRect},
    {"vrestorebuttondownrect", &ExPanel::VRestoreButtonDownRect},
    {"captionrect", &ExPanel::CaptionRect},
    {"fontname", &ExPanel::FontName},
    {"fontheight", &ExPanel::FontHeight},
    {"fontstyle", &ExPanel::FontStyle},
    {"fontcolor", &ExPanel::FontColor},
    {"buttonstransparent", &ExPanel::ButtonsTransparent},
    {"buttonstransparentcolor", &ExPanel::ButtonsTransparentColor},
};

using ScrollBox = TbsDataSkinScrollBoxControl;
const impl::SkinKey<ScrollBox> kScrollBoxKeys[] = {
    {"bgpictureindex", &ScrollBox::BGPictureIndex},
};

using ControlBar = TbsDataSkinControlBar;
const impl::SkinKey<ControlBar> kControlBarKeys[] = {
    {"itemrect", &ControlBar::ItemRect},
    {"bgpictureindex", &ControlBar::BGPictureIndex},
    {"hgriprect", &ControlBar::HGripRect},
    {"vgriprect", &ControlBar::VGripRect},
    {"gripoffset1", &ControlBar::GripOffset1},
    {"gripoffset2", &ControlBar::GripOffset2},
    {"itemstretcheffect", &ControlBar::ItemStretchEffect},
    {"itemoffset1", &ControlBar::ItemOffset1},
    {"itemoffset2", &ControlBar::ItemOffset2},
    {"itemtransparent", &ControlBar::ItemTransparent},
    {"itemtransparentcolor", &ControlBar::ItemTransparentColor},
    {"griptransparent", &ControlBar::GripTransparent},
    {"griptransparentcolor", &ControlBar::GripTransparentColor},
};

}  // namespace

SKIN_ELEMENT_KEYS(TbsDataSkinPanelControl, TbsDataSkinCustomControl, kPanelKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinExPanelControl, TbsDataSkinCustomControl, kExPanelKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinScrollBoxControl, TbsDataSkinCustomControl, kScrollBoxKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinControlBar, TbsDataSkinCustomControl, kControlBarKeys)

}  // namespace skin
