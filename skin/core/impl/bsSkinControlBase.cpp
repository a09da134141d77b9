#include "skin/core/bsSkinControlBase.h"

#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

using Element = TbsDataSkinControl;
const impl::SkinKey<Element> kElementKeys[] = {
    {"pictureindex", &Element::PictureIndex},
    {"maskpictureindex", &Element::MaskPictureIndex},
    {"skinrect", &Element::SkinRect},
};

using NineSlice = TbsDataSkinCustomControl;
const impl::SkinKey<NineSlice> kNineSliceKeys[] = {
    {"lefttoppoint", &NineSlice::LTPoint},
    {"righttoppoint", &NineSlice::RTPoint},
    {"leftbottompoint", &NineSlice::LBPoint},
    {"rightbottompoint", &NineSlice::RBPoint},
    {"clientrect", &NineSlice::ClRect},
    {"leftstretch", &NineSlice::LeftStretch},
    {"topstretch", &NineSlice::TopStretch},
    {"rightstretch", &NineSlice::RightStretch},
    {"bottomstretch", &NineSlice::BottomStretch},
    {"stretcheffect", &NineSlice::StretchEffect},
    {"stretchtype", &NineSlice::StretchType},
};

}  // namespace

void TbsDataSkinControl::LoadFromFile(TCustomIniFile& IniFile) {
  impl::ReadKeys(*this, IniFile, kElementKeys);
}

void TbsDataSkinControl::SaveToFile(TCustomIniFile& IniFile) {
  IniFile.EraseSection(IDName);
  impl::WriteKeys(*this, IniFile, kElementKeys);
}

SKIN_ELEMENT_KEYS(TbsDataSkinCustomControl, TbsDataSkinControl, kNineSliceKeys)

TbsElementResize GetElementResize(const TPoint& RTPoint, const TPoint& LBPoint, const TPoint& RBPoint) {
  if (RBPoint.X != 0 && RBPoint.Y != 0) return erNineSlice;
  if (RTPoint.X != 0 || RTPoint.Y != 0) return erHorzStrip;
  if (LBPoint.X != 0 || LBPoint.Y != 0) return erVertStrip;
  return erFixedSize;
}

TRect GetAnimationFrame(const TRect& Strip, const TRect& ImageRect, int FrameCount, int Frame) {
  if (FrameCount < 1 || Frame < 1 || Frame > FrameCount || IsNullRect(Strip)) return {};
  if (GetRectWidth(Strip) > GetRectWidth(ImageRect)) {
    const int width = GetRectWidth(Strip) / FrameCount;
    const int left = Strip.Left + (Frame - 1) * width;
    return {left, Strip.Top, left + width, Strip.Bottom};
  }
  const int height = GetRectHeight(Strip) / FrameCount;
  const int top = Strip.Top + (Frame - 1) * height;
  return {Strip.Left, top, Strip.Right, top + height};
}

}  // namespace skin
