#pragma once
// Control elements of a skin: the base of every element (picture, mask, image rectangle) and the
// nine-slice base (corner points, client rectangle, stretch data) that most kinds share, with
// the rules that follow from that data. An element is a plain data holder named after its ini
// section; the skin data owns its elements. Elements are used on the thread that owns the skin
// data (the user-interface thread); the free functions are pure.
//
// Section protocol of every element class: LoadFromFile reads the inherited keys first, then
// the class's own keys in a fixed order, from the section IDName, and sets every field (a
// missing key gives the field's initial value below). A rectangle or point with an empty field
// raises EConvertError out of LoadFromFile and the keys after it stay unread. SaveToFile erases
// the section IDName and writes exactly the keys that LoadFromFile reads, in the same order.

#include "platform/core/IniFiles.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinKeywords.h"
#include "skin/core/bsUtils.h"

namespace skin {

// Keys "pictureindex", "maskpictureindex", "skinrect". PictureIndex and MaskPictureIndex index
// the skin's active-picture list; -1 (or an index past the list) means none. An empty SkinRect
// means the element has no image.
class TbsDataSkinControl : public pl::TObject {
 public:
  PL_CLASS(TbsDataSkinControl, pl::TObject)

  explicit TbsDataSkinControl(const pl::String& AIDName) : IDName(AIDName) {}

  virtual void LoadFromFile(pl::TCustomIniFile& IniFile);
  virtual void SaveToFile(pl::TCustomIniFile& IniFile);

  pl::String IDName;
  int PictureIndex = -1, MaskPictureIndex = -1;
  pl::TRect SkinRect;
};

// Keys "lefttoppoint", "righttoppoint", "leftbottompoint", "rightbottompoint", "clientrect",
// "leftstretch", "topstretch", "rightstretch", "bottomstretch", "stretcheffect", "stretchtype".
// Points and ClRect are relative to SkinRect's top-left corner: ClRect cuts the image into four
// bands, the corner points give each band's fixed ends; a band's middle is tiled, or stretched
// when its flag is set; StretchEffect and StretchType say how the client piece fills.
class TbsDataSkinCustomControl : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinCustomControl, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  pl::TRect ClRect;
  bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false,
       StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
};

// How a control resizes an element image, decided by its corner points: nine-slice when RBPoint
// has both coordinates non-zero; else a horizontal three-slice strip (fixed ends LTPoint.X wide
// and the image width minus RTPoint.X) when RTPoint has a non-zero coordinate; else a vertical
// strip (LTPoint.Y and the height minus LBPoint.Y) when LBPoint has one; else the image keeps
// its own size.
enum TbsElementResize { erFixedSize, erNineSlice, erHorzStrip, erVertStrip };
TbsElementResize GetElementResize(const pl::TPoint& RTPoint, const pl::TPoint& LBPoint,
                                  const pl::TPoint& RBPoint);

// Frame number Frame (from 1) of an animation strip of FrameCount frames: the frames lie side
// by side when the strip is wider than the element image ImageRect, else stacked; a frame is the
// strip's width (or height) divided by FrameCount. An empty rectangle when the strip is empty,
// FrameCount < 1 (no animation) or Frame is outside 1..FrameCount.
pl::TRect GetAnimationFrame(const pl::TRect& Strip, const pl::TRect& ImageRect, int FrameCount, int Frame);

}  // namespace skin
