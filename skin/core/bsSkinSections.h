#pragma once
// The four sections of a skin of which there is one per skin: the popup-menu window frame
// ("POPUPWINDOW"), the layered frame of a skinned form ("LAYERFRAME"), the hint window frame and
// font ("HINTWINDOW") and the skin's replacement for eight system colours ("SKINCOLORS"). Plain
// data holders owned by the skin data and reloaded with every skin; used on the thread that owns
// the skin data.
//
// LoadFromFile reads every key of the class, in order, from its fixed section (a missing key
// gives the initial value below). SaveToFile erases the section and writes the same keys, except
// TbsSkinColors, whose caller erases "SKINCOLORS". Picture indexes refer to the skin's active
// pictures (-1: none); points and rectangles are pixels of the frame picture with the nine-slice
// meaning of the control elements.

#include <memory>

#include "platform/core/IniFiles.h"
#include "platform/core/Object.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsSkinData;

// WindowPictureIndex -1: popup menus are drawn without a skin frame.
class TbsDataSkinPopupWindow : public pl::TObject {
 public:
  PL_CLASS(TbsDataSkinPopupWindow, pl::TObject)

  void LoadFromFile(pl::TCustomIniFile& IniFile);
  void SaveToFile(pl::TCustomIniFile& IniFile);

  int WindowPictureIndex = -1, MaskPictureIndex = -1;
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  pl::TRect ItemsRect;
  int ScrollMarkerColor = 0, ScrollMarkerActiveColor = 0;
  bool LeftStretch = false, RightStretch = false, TopStretch = false, BottomStretch = false,
       StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
};

// PictureIndex -1: the skin has no layered frame. FSourceBitmap and FSourceInActiveBitMap are
// the active and inactive frame pictures with alpha from their masks, owned; null when a picture
// or its mask is missing.
class TbsDataSkinLayerFrame : public pl::TObject {
 public:
  PL_CLASS(TbsDataSkinLayerFrame, pl::TObject)

  void LoadFromFile(pl::TCustomIniFile& IniFile);
  void SaveToFile(pl::TCustomIniFile& IniFile);
  // Rebuilds both source images from ASkinData's active pictures. Mask pixels outside the mask
  // picture (one smaller than its frame picture) count as opaque.
  void InitAlphaImages(TbsSkinData& ASkinData);

  int PictureIndex = -1, MaskPictureIndex = -1, InActivePictureIndex = -1, InActiveMaskPictureIndex = -1;
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  pl::TRect ClRect;
  int AlphaBlendValue = 255, InActiveAlphaBlendValue = 255;
  pl::TRect BorderRect;
  bool HitTestEnable = false, FullBorder = false;
  int HitTestSize = 0;
  pl::TRect CaptionRect;
  pl::TPoint HitTestLTPoint, HitTestRTPoint, HitTestLBPoint, HitTestRBPoint;
  pl::TRect ButtonsRect, SysMenuButtonRect;
  bool FullStretch = false;
  int RollUpFormHeight = 0, ButtonsTopOffset = 0, SysButtonTopOffset = 0, BlurMaskPictureIndex = -1;
  pl::TRect IntersectBlurMaskRect, ExcludeBlurMaskRect;
  int LeftOffset = 0, TopOffset = 0, WidthOffset = 0, HeightOffset = 0;
  std::unique_ptr<TbsBitmap> FSourceBitmap, FSourceInActiveBitMap;
};

// WindowPictureIndex -1: hints are drawn without a skin frame.
class TbsDataSkinHintWindow : public pl::TObject {
 public:
  PL_CLASS(TbsDataSkinHintWindow, pl::TObject)

  void LoadFromFile(pl::TCustomIniFile& IniFile);
  void SaveToFile(pl::TCustomIniFile& IniFile);

  int WindowPictureIndex = -1, MaskPictureIndex = -1;
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  pl::TRect ClRect;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0;
  bool LeftStretch = false, RightStretch = false, TopStretch = false, BottomStretch = false,
       StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
};

// Keys "cbtnface", "cbtntext", "cwindow", "cwindowtext", "chighlight", "chighlighttext",
// "cbtnhighlight", "cbtnshadow"; a missing key gives the system colour. All eight are 0 (black)
// until the first SetColorsToDefault or load.
class TbsSkinColors : public pl::TObject {
 public:
  PL_CLASS(TbsSkinColors, pl::TObject)

  void LoadFromFile(pl::TCustomIniFile& IniFile);
  void SaveToFile(pl::TCustomIniFile& IniFile);
  void SetColorsToDefault();

  pl::TColor cBtnFace() const { return FcBtnFace; }
  void SetcBtnFace(pl::TColor Value) { FcBtnFace = Value; }
  pl::TColor cBtnText() const { return FcBtnText; }
  void SetcBtnText(pl::TColor Value) { FcBtnText = Value; }
  pl::TColor cWindow() const { return FcWindow; }
  void SetcWindow(pl::TColor Value) { FcWindow = Value; }
  pl::TColor cWindowText() const { return FcWindowText; }
  void SetcWindowText(pl::TColor Value) { FcWindowText = Value; }
  pl::TColor cHighLight() const { return FcHighLight; }
  void SetcHighLight(pl::TColor Value) { FcHighLight = Value; }
  pl::TColor cHighLightText() const { return FcHighLightText; }
  void SetcHighLightText(pl::TColor Value) { FcHighLightText = Value; }
  pl::TColor cBtnHighLight() const { return FcBtnHighLight; }
  void SetcBtnHighLight(pl::TColor Value) { FcBtnHighLight = Value; }
  pl::TColor cBtnShadow() const { return FcBtnShadow; }
  void SetcBtnShadow(pl::TColor Value) { FcBtnShadow = Value; }

  pl::TColor FcBtnFace = 0, FcBtnText = 0, FcWindow = 0, FcWindowText = 0, FcHighLight = 0, FcHighLightText = 0,
             FcBtnHighLight = 0, FcBtnShadow = 0;
};

}  // namespace skin
