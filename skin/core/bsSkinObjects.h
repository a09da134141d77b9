#pragma once
// Skin objects: the elements of a skin that belong to the skinned form and its menus rather than
// to a control (caption, caption buttons, popup-menu and menu-bar items, menu-bar buttons,
// animations, free rectangles). Each is a plain data holder for the ini section named by its
// IDName; the skin data owns them in its ObjectList. Used on the thread that owns the skin data.
//
// Section protocol: LoadFromFile reads the inherited keys first, then the class's own keys, from
// the section IDName, and sets every field (a missing key gives the initial value below). A
// rectangle or point that cannot be converted raises EConvertError. SaveToFile erases the section
// and writes exactly the keys LoadFromFile reads, in the same order.
//
// Buttons also hold 32-bit alpha images of their states, built by InitAlphaImages only when the
// skin has a full layered frame; they are owned by the button.

#include <memory>

#include "platform/core/IniFiles.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinKeywords.h"

namespace skin {

class TbsSkinData;

// Key "command": "cmclose", "cmmaximize", "cmminimize", "cmsysmenu", "cmdefault", "cmrollup";
// a missing key reads cmDefault, any other text (exact case) cmMinimizeToTray.
enum TbsStdCommand { cmClose, cmMaximize, cmMinimize, cmSysMenu, cmDefault, cmRollUp, cmMinimizeToTray };
TbsStdCommand IniReadStdCommand(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident);
void IniWriteStdCommand(pl::TCustomIniFile& IniFile, const pl::String& Section, const pl::String& Ident,
                        TbsStdCommand Value);

// Keys "hint", "activepictureindex", "activemaskpictureindex", "skinrectinapicture", "skinrect",
// "activeskinrect", "inactiveskinrect", "morphing", "morphkind", "glowlayerpictureindex",
// "glowlayermaskpictureindex", "glowlayeroffsetx", "glowlayeroffsety",
// "glowlayeralphablendvalue". Picture indexes refer to the skin's active pictures (-1: none).
// SkinRect lies in the frame picture, or in the active picture when SkinRectInAPicture is set.
class TbsDataSkinObject : public pl::TObject {
 public:
  PL_CLASS(TbsDataSkinObject, pl::TObject)

  explicit TbsDataSkinObject(const pl::String& AIDName) : IDName(AIDName) {}

  virtual void LoadFromFile(pl::TCustomIniFile& IniFile);
  virtual void SaveToFile(pl::TCustomIniFile& IniFile);
  // Nothing here; buttons build their alpha images.
  virtual void InitAlphaImages(TbsSkinData& ASkinData);

  pl::String IDName;
  pl::String Hint;
  int ActivePictureIndex = -1, ActiveMaskPictureIndex = -1;
  bool SkinRectInAPicture = false;
  pl::TRect SkinRect, ActiveSkinRect, InActiveSkinRect;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
  int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1, GlowLayerOffsetX = 0, GlowLayerOffsetY = 0,
      GlowLayerAlphaBlendValue = 255;
};

// Kind "userobject": a named rectangle; only the key "skinrect" is read and written.
class TbsDataUserObject : public TbsDataSkinObject {
 public:
  PL_CLASS(TbsDataUserObject, TbsDataSkinObject)
  using TbsDataSkinObject::TbsDataSkinObject;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;
};

// Kind "button": a button drawn on the frame. Keys "downrect", "disableskinrsect" (spelled so),
// "alphamaskpictureindex", "alphamaskactivepictureindex", "alphamaskinactivepictureindex".
class TbsDataSkinButton : public TbsDataSkinObject {
 public:
  PL_CLASS(TbsDataSkinButton, TbsDataSkinObject)
  using TbsDataSkinObject::TbsDataSkinObject;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;
  // With a full layered frame (LayerFrame.PictureIndex not -1 and FullBorder): the normal, hot,
  // pressed and inactive images from SkinRect, ActiveSkinRect, DownRect and InActiveSkinRect
  // (pressed uses the hot mask). Otherwise the four images are freed.
  void InitAlphaImages(TbsSkinData& ASkinData) override;
  // AImage := part ARect of active picture ActivePictureIndex (null when ARect is empty or the
  // index names no picture), with alpha from the grey levels of mask picture AMaskPictureIndex
  // (its top-left part; pixels the mask does not cover stay opaque), or alpha 255 without a mask.
  void InitAlphaImage(TbsSkinData& ASkinData, std::unique_ptr<TbsBitmap>& AImage, int AMaskPictureIndex,
                      const pl::TRect& ARect);

  pl::TRect DownRect, DisableSkinRect;
  int AlphaMaskPictureIndex = -1, AlphaMaskActivePictureIndex = -1, AlphaMaskInActivePictureIndex = -1;
  std::unique_ptr<TbsBitmap> FAlphaNormalImage, FAlphaActiveImage, FAlphaDownImage, FAlphaInActiveImage;
};

// Kind "stdbutton": a caption button with a command. Keys "command", "restorerect",
// "restoreactiverect", "restoredownrect", "restoreinactiverect", "restorehint". An empty
// restore hint becomes "Restore" for the hints "Maximize" (cmMaximize), "Minimize" (cmMinimize)
// and "RollUp" or "Roll Up" (cmRollUp), compared exactly.
class TbsDataSkinStdButton : public TbsDataSkinButton {
 public:
  PL_CLASS(TbsDataSkinStdButton, TbsDataSkinButton)
  using TbsDataSkinButton::TbsDataSkinButton;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;
  // The button's images, then the second face's from the restore rectangles.
  void InitAlphaImages(TbsSkinData& ASkinData) override;

  TbsStdCommand Command = cmDefault;
  pl::TRect RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
  pl::String RestoreHint;
  std::unique_ptr<TbsBitmap> FAlphaRestoreNormalImage, FAlphaRestoreActiveImage, FAlphaRestoreDownImage,
      FAlphaInActiveRestoreImage;
};

// Kind "mainmenubarbutton": a button drawn by the main menu bar.
class TbsDataSkinMainMenuBarButton : public TbsDataSkinStdButton {
 public:
  PL_CLASS(TbsDataSkinMainMenuBarButton, TbsDataSkinStdButton)
  using TbsDataSkinStdButton::TbsDataSkinStdButton;
};

// Kind "animate": a multi-frame image. Keys "countframes", "cycle", "buttonstyle",
// "timerinterval", "command", "downskinrect", then the restore keys of a std button. Morphing is
// always false.
class TbsDataSkinAnimate : public TbsDataSkinObject {
 public:
  PL_CLASS(TbsDataSkinAnimate, TbsDataSkinObject)
  using TbsDataSkinObject::TbsDataSkinObject;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  int CountFrames = 1;
  bool Cycle = false, ButtonStyle = false;
  int TimerInterval = 50;
  TbsStdCommand Command = cmDefault;
  pl::TRect DownSkinRect, RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
  pl::String RestoreHint;
};

// Kind "menuitem": the item of a skinned popup menu. The three active image rectangles take
// their normal partner's value when read empty.
class TbsDataSkinMenuItem : public TbsDataSkinObject {
 public:
  PL_CLASS(TbsDataSkinMenuItem, TbsDataSkinObject)
  using TbsDataSkinObject::TbsDataSkinObject;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  int ItemLO = 0, ItemRO = 0;
  pl::TRect DividerRect;
  int DividerLO = 0, DividerRO = 0;
  pl::TRect TextRct, ImageRct;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, UnEnabledFontColor = 0;
  bool StretchEffect = false, InActiveStretchEffect = false, DividerStretchEffect = false;
  pl::TRect AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  bool InActiveAnimation = false, UseImageColor = false;
  pl::TColor ImageColor = 0, ActiveImageColor = 0;
  bool InActiveTransparent = false;
  pl::TRect CheckImageRect, ActiveCheckImageRect, RadioImageRect, ActiveRadioImageRect, ArrowImageRect,
      ActiveArrowImageRect;
};

// The item of the main menu bar (kind "mainmenubaritem" through the derived class).
class TbsDataSkinMainMenuItem : public TbsDataSkinObject {
 public:
  PL_CLASS(TbsDataSkinMainMenuItem, TbsDataSkinObject)
  using TbsDataSkinObject::TbsDataSkinObject;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  int ItemLO = 0, ItemRO = 0;
  pl::TRect DownRect, TextRct;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, DownFontColor = 0, UnEnabledFontColor = 0;
  bool StretchEffect = false;
  pl::TRect AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  bool InActiveAnimation = false;
};

class TbsDataSkinMainMenuBarItem : public TbsDataSkinMainMenuItem {
 public:
  PL_CLASS(TbsDataSkinMainMenuBarItem, TbsDataSkinMainMenuItem)
  using TbsDataSkinMainMenuItem::TbsDataSkinMainMenuItem;
};

// Kind "caption": the form caption's text, light, shadow, frame, animation, glow and
// reflection settings ("reflactioncolor" and "reflactionactivecolor" are spelled so).
class TbsDataSkinCaption : public TbsDataSkinObject {
 public:
  PL_CLASS(TbsDataSkinCaption, TbsDataSkinObject)
  using TbsDataSkinObject::TbsDataSkinObject;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect TextRct;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0;
  pl::TAlignment Alignment = pl::taCenter;
  bool Light = false;
  pl::TColor LightColor = 0, ActiveLightColor = 0;
  bool Shadow = false;
  pl::TColor ShadowColor = 0, ActiveShadowColor = 0;
  pl::TRect FrameRect, ActiveFrameRect, FrameTextRect;
  int FrameLeftOffset = 0, FrameRightOffset = 0;
  bool StretchEffect = false;
  pl::TRect AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  bool InActiveAnimation = false, FullFrame = false, VistaGlowEffect = false, VistaGlowInActiveEffect = false,
       GlowEffect = false, GlowInActiveEffect = false;
  int GlowSize = 3;
  pl::TColor GlowColor = 0, GlowActiveColor = 0;
  int GlowOffset = 0;
  bool ReflectionEffect = false;
  pl::TColor ReflectionColor = 0, ReflectionActiveColor = 0;
  int ReflectionOffset = 0;
  pl::TRect DividerRect, InActiveDividerRect;
  bool DividerTransparent = false;
  pl::TColor DividerTransparentColor = 0;
  int QuickButtonAlphaMaskPictureIndex = -1;
};

// A new object of the class that the kind keyword names ("menuitem", "mainmenubaritem",
// "stdbutton", "mainmenubarbutton", "button", "caption", "animate", "userobject"; exact
// case); null for any other kind.
std::unique_ptr<TbsDataSkinObject> CreateSkinObject(const pl::String& Kind, const pl::String& IDName);
// The kind keyword of the object's class, by class tests in the order "menuitem",
// "mainmenubaritem", "mainmenubarbutton", "stdbutton", "button", "caption", "userobject",
// "animate"; "" when none matches.
pl::String GetSkinObjectKind(const TbsDataSkinObject& Object);

}  // namespace skin
