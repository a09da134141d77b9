#pragma once
// Skin control elements of scroll bars, track bars, sliders, gauges and splitters: one class per
// element kind, each a plain data holder for one ini section (see bsSkinControlBase.h for the
// section protocol and the threads). A missing key leaves the initial value given here.

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinControlBase.h"

namespace skin {

// Kind "scrollbar": SkinRect holds both arrow buttons and the track; the thumb and its grip
// glyph are separate images. "up" is the up or left arrow.
class TbsDataSkinScrollBarControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinScrollBarControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect TrackArea, UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect,
            ActiveDownButtonRect, DownDownButtonRect, ThumbRect, ActiveThumbRect, DownThumbRect;
  int ThumbOffset1 = 0, ThumbOffset2 = 0;
  bool ThumbTransparent = false;
  pl::TColor ThumbTransparentColor = 0;
  bool ThumbStretchEffect = false;
  int ThumbMinSize = 0, ThumbMinPageSize = 0;
  pl::TRect GlyphRect, ActiveGlyphRect, DownGlyphRect;
  bool GlyphTransparent = false;
  pl::TColor GlyphTransparentColor = 0;
};

// Kind "trackbar".
class TbsDataSkinTrackBarControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinTrackBarControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ActiveSkinRect, TrackArea, ButtonRect, ActiveButtonRect;
  bool Vertical = false, ButtonTransparent = false;
  pl::TColor ButtonTransparentColor = 0;
};

// Kind "slider", no nine-slice data: ruler and thumb images per orientation; the ruler keeps
// EdgeSize-pixel fixed ends.
class TbsDataSkinSlider : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinSlider, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TColor BGColor = 0;
  pl::TRect HRulerRect, HThumbRect, VRulerRect, VThumbRect;
  int EdgeSize = 0;
  pl::TColor PointsColor = 0;
};

// Kind "gauge": the progress image fills ProgressArea; two optional frame animations (see
// GetAnimationFrame).
class TbsDataSkinGaugeControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinGaugeControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ProgressArea, ProgressRect;
  int BeginOffset = 0, EndOffset = 0;
  bool Vertical = false;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0;
  bool ProgressTransparent = false;
  pl::TColor ProgressTransparentColor = 0;
  bool ProgressStretch = false;
  pl::TRect AnimationSkinRect;
  int AnimationCountFrames = 0, AnimationTimerInterval = 0;
  pl::TRect ProgressAnimationSkinRect;
  int ProgressAnimationCountFrames = 0, ProgressAnimationTimerInterval = 0, AnimationBeginOffset = 0,
      AnimationEndOffset = 0;
};

// Kind "splitter".
class TbsDataSkinSplitterControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinSplitterControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect GripperRect;
  bool GripperTransparent = false;
  pl::TColor GripperTransparentColor = 0;
};

}  // namespace skin
