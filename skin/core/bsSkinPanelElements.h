#pragma once
// Skin control elements of panels, expandable panels, scroll boxes and control bars: one class per
// element kind, each a plain data holder for one ini section (see bsSkinControlBase.h for the
// section protocol and the threads). A missing key leaves the initial value given here.

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinControlBase.h"

namespace skin {

// Kind "panel": panels, group boxes, tool bars and status bars; the caption area, font and
// alignment serve panels that show a caption.
class TbsDataSkinPanelControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinPanelControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  int BGPictureIndex = -1;
  pl::TRect CaptionRect;
  pl::TAlignment Alignment = pl::taCenter;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0;
  pl::TRect CheckImageRect, UnCheckImageRect, MarkFrameRect, FrameRect, FrameTextRect;
  int FrameLeftOffset = 0, FrameRightOffset = 0;
  pl::TRect GripperRect;
  bool GripperTransparent = false;
  pl::TColor GripperTransparentColor = 0;
  pl::TRect ButtonRect, ButtonActiveRect, ButtonDownRect;
  bool ButtonTransparent = false;
  pl::TColor ButtonTransparentColor = 0;
};

// Kind "expanel": a panel that rolls up to a horizontal or vertical bar, with roll, restore and
// close buttons.
class TbsDataSkinExPanelControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinExPanelControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect RollHSkinRect, RollVSkinRect;
  int RollLeftOffset = 0, RollRightOffset = 0, RollTopOffset = 0, RollBottomOffset = 0;
  pl::TRect RollVCaptionRect, RollHCaptionRect, CloseButtonRect, CloseButtonActiveRect,
            CloseButtonDownRect, HRollButtonRect, HRollButtonActiveRect, HRollButtonDownRect,
            HRestoreButtonRect, HRestoreButtonActiveRect, HRestoreButtonDownRect, VRollButtonRect,
            VRollButtonActiveRect, VRollButtonDownRect, VRestoreButtonRect, VRestoreButtonActiveRect,
            VRestoreButtonDownRect, CaptionRect;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0;
  bool ButtonsTransparent = false;
  pl::TColor ButtonsTransparentColor = 0;
};

// Kind "scrollbox".
class TbsDataSkinScrollBoxControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinScrollBoxControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  int BGPictureIndex = -1;
};

// Kind "controlbar": the bar frame, its band images and grippers.
class TbsDataSkinControlBar : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinControlBar, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ItemRect;
  int BGPictureIndex = -1;
  pl::TRect HGripRect, VGripRect;
  int GripOffset1 = 0, GripOffset2 = 0;
  bool ItemStretchEffect = false;
  int ItemOffset1 = 3, ItemOffset2 = 3;
  bool ItemTransparent = false;
  pl::TColor ItemTransparentColor = 0;
  bool GripTransparent = false;
  pl::TColor GripTransparentColor = 0;
};

}  // namespace skin
