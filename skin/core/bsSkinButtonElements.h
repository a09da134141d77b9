#pragma once
// Skin control elements of buttons, check and radio boxes, labels and bevels: one class per element
// kind, each a plain data holder for one ini section (see bsSkinControlBase.h for the section
// protocol and the threads). A missing key leaves the initial value given here.

#include <initializer_list>

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinControlBase.h"

namespace skin {

// Kind "button": push and tool buttons. State images have the size of SkinRect and resize with
// the nine-slice data. AnimateSkinRect is a strip of FrameCount frames (see GetAnimationFrame);
// the glow picture is shown around a hot button at GlowLayerAlphaBlendValue.
class TbsDataSkinButtonControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinButtonControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, DownFontColor = 0, DisabledFontColor = 0;
  pl::TRect ActiveSkinRect, DownSkinRect, FocusedSkinRect, DisabledSkinRect;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
  pl::TRect AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  bool ShowFocus = false;
  pl::TRect MenuMarkerFlatRect, MenuMarkerRect, MenuMarkerActiveRect, MenuMarkerDownRect;
  pl::TColor MenuMarkerTransparentColor = 0;
  int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1, GlowLayerOffsetLeft = 0,
      GlowLayerOffsetTop = 0, GlowLayerOffsetRight = 0, GlowLayerOffsetBottom = 0,
      GlowLayerShowOffsetX = 0, GlowLayerShowOffsetY = 0, GlowLayerAlphaBlendValue = 255;
};

// Kind "menubutton": the button keys, then "trackbuttonrect" (the image while the menu is open).
class TbsDataSkinMenuButtonControl : public TbsDataSkinButtonControl {
 public:
  PL_CLASS(TbsDataSkinMenuButtonControl, TbsDataSkinButtonControl)
  using TbsDataSkinButtonControl::TbsDataSkinButtonControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect TrackButtonRect;
};

// Kind "checkradio": check and radio boxes. SkinRect/ActiveSkinRect are the box background;
// the mark images are drawn into CheckImageArea, the caption into TextArea.
class TbsDataSkinCheckRadioControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinCheckRadioControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, UnEnabledFontColor = 0, FrameFontColor = 0;
  pl::TRect ActiveSkinRect, CheckImageArea, TextArea, CheckImageRect, UnCheckImageRect,
            ActiveCheckImageRect, ActiveUnCheckImageRect, UnEnabledCheckImageRect,
            UnEnabledUnCheckImageRect, GrayedCheckImageRect, ActiveGrayedCheckImageRect;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
};

// Kind "label": a label (or status panel) with a skin background image.
class TbsDataSkinLabelControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinLabelControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0;
};

// Kind "stdlabel": the font of plain and link labels, no nine-slice data; a link label shows
// ActiveFontColor (blue unless set) while the mouse is over it.
class TbsDataSkinStdLabelControl : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinStdLabelControl, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 16711680;
};

// Kind "bevel": the light and dark line colours.
class TbsDataSkinBevel : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinBevel, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TColor LightColor = 0, DarkColor = 0;
};

class TbsSkinData;

// The first of Names that ASkinData holds, as a button element: null when it holds none of them
// or the first one found is of another kind.
const TbsDataSkinButtonControl* FindButtonElement(const TbsSkinData& ASkinData,
                                                  std::initializer_list<const char*> Names);

}  // namespace skin
