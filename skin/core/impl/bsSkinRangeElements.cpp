#include "skin/core/bsSkinRangeElements.h"

#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

using ScrollBar = TbsDataSkinScrollBarControl;
const impl::SkinKey<ScrollBar> kScrollBarKeys[] = {
    {"trackarea", &ScrollBar::TrackArea},
    {"upbuttonrect", &ScrollBar::UpButtonRect},
    {"activeupbuttonrect", &ScrollBar::ActiveUpButtonRect},
    {"downupbuttonrect", &ScrollBar::DownUpButtonRect},
    {"downbuttonrect", &ScrollBar::DownButtonRect},
    {"activedownbuttonrect", &ScrollBar::ActiveDownButtonRect},
    {"downdownbuttonrect", &ScrollBar::DownDownButtonRect},
    {"thumbrect", &ScrollBar::ThumbRect},
    {"activethumbrect", &ScrollBar::ActiveThumbRect},
    {"downthumbrect", &ScrollBar::DownThumbRect},
    {"thumboffset1", &ScrollBar::ThumbOffset1},
    {"thumboffset2", &ScrollBar::ThumbOffset2},
    {"thumbtransparent", &ScrollBar::ThumbTransparent},
    {"thumbtransparentcolor", &ScrollBar::ThumbTransparentColor},
    {"thumbstretcheffect", &ScrollBar::ThumbStretchEffect},
    {"thumbminsize", &ScrollBar::ThumbMinSize},
    {"thumbminpagesize", &ScrollBar::ThumbMinPageSize},
    {"glyphrect", &ScrollBar::GlyphRect},
    {"activeglyphrect", &ScrollBar::ActiveGlyphRect},
    {"downglyphrect", &ScrollBar::DownGlyphRect},
    {"glyphtransparent", &ScrollBar::GlyphTransparent},
    {"glyphtransparentcolor", &ScrollBar::GlyphTransparentColor},
};

using TrackBar = TbsDataSkinTrackBarControl;
const impl::SkinKey<TrackBar> kTrackBarKeys[] = {
    {"activeskinrect", &TrackBar::ActiveSkinRect},
    {"trackarea", &TrackBar::TrackArea},
    {"buttonrect", &TrackBar::ButtonRect},
    {"activebuttonrect", &TrackBar::ActiveButtonRect},
    {"vertical", &TrackBar::Vertical},
    {"buttontransparent", &TrackBar::ButtonTransparent},
    {"buttontransparentcolor", &TrackBar::ButtonTransparentColor},
};

using Slider = TbsDataSkinSlider;
const impl::SkinKey<Slider> kSliderKeys[] = {
    {"bgcolor", &Slider::BGColor},
    {"hrulerrect", &Slider::HRulerRect},
    {"hthumbrect", &Slider::HThumbRect},
    {"vrulerrect", &Slider::VRulerRect},
    {"vthumbrect", &Slider::VThumbRect},
    {"edgesize", &Slider::EdgeSize},
    {"pointscolor", &Slider::PointsColor},
};

using Gauge = TbsDataSkinGaugeControl;
const impl::SkinKey<Gauge> kGaugeKeys[] = {
    {"progressarea", &Gauge::ProgressArea},
    {"progressrect", &Gauge::ProgressRect},
    {"beginoffset", &Gauge::BeginOffset},
    {"endoffset", &Gauge::EndOffset},
    {"vertical", &Gauge::Vertical},
    {"fontname", &Gauge::FontName},
    {"fontheight", &Gauge::FontHeight},
    {"fontstyle", &Gauge::FontStyle},
    {"fontcolor", &Gauge::FontColor},
    {"progresstransparent", &Gauge::ProgressTransparent},
    {"progresstransparentcolor", &Gauge::ProgressTransparentColor},
    {"progressstretch", &Gauge::ProgressStretch},
    {"animationskinrect", &Gauge::AnimationSkinRect},
    {"animationcountframes", &Gauge::AnimationCountFrames},
    {"animationtimerinterval", &Gauge::AnimationTimerInterval},
    {"progressanimationskinrect", &Gauge::ProgressAnimationSkinRect},
    {"progressanimationcountframes", &Gauge::ProgressAnimationCountFrames},
    {"progressanimationtimerinterval", &Gauge::ProgressAnimationTimerInterval},
    {"animationbeginoffset", &Gauge::AnimationBeginOffset},
    {"animationendoffset", &Gauge::AnimationEndOffset},
};

using Splitter = TbsDataSkinSplitterControl;
const impl::SkinKey<Splitter> kSplitterKeys[] = {
    {"gripperrect", &Splitter::GripperRect},
    {"grippertransparent", &Splitter::GripperTransparent},
    {"grippertransparentcolor", &Splitter::GripperTransparentColor},
};

}  // namespace

SKIN_ELEMENT_KEYS(TbsDataSkinScrollBarControl, TbsDataSkinCustomControl, kScrollBarKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinTrackBarControl, TbsDataSkinCustomControl, kTrackBarKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinSlider, TbsDataSkinControl, kSliderKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinGaugeControl, TbsDataSkinCustomControl, kGaugeKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinSplitterControl, TbsDataSkinCustomControl, kSplitterKeys)

}  // namespace skin
