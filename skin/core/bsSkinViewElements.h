#pragma once
// Skin control elements of main menu bars, application menus, tabs, grids, tree views, list views
// and rich edits: one class per element kind, each a plain data holder for one ini section (see
// bsSkinControlBase.h for the section protocol and the threads). A missing key leaves the initial
// value given here.

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinControlBase.h"

namespace skin {

// Kind "mainmenubar", no nine-slice data: the bar image, its items area and the section names of
// the skin objects that draw its items and MDI buttons.
class TbsDataSkinMainMenuBar : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinMainMenuBar, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ItemsRect;
  pl::String MenuBarItem, CloseButton, MinButton, MaxButton, SysMenuButton;
  int TrackMarkColor = 0, TrackMarkActiveColor = 0;
  bool StretchEffect = false, ItemTransparent = false;
};

// Kind "appmenu": the application menu; item offsets default to 3, page item offsets to 10.
class TbsDataSkinAppMenu : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinAppMenu, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  int BGPictureIndex = -1;
  bool BGStretchEffect = false;
  int BGPagePictureIndex = -1;
  bool BGPageStretchEffect = false;
  pl::TRect ItemRect, PageItemRect, PageItemActiveRect;
  int ItemOffset1 = 3, ItemOffset2 = 3, PageItemOffset1 = 10, PageItemOffset2 = 10, PageOffset = 0;
  pl::String FontName = "Tahoma";
  int FontHeight = 13, FontPageHeight = 16;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, DisabledFontColor = 0, ActiveFontColor = 0, FontPageColor = 0,
             ActiveFontPageColor = 0;
  pl::TRect GripperRect;
  pl::TColor GripperTransparentColor = 0;
  pl::TRect TopLineRect;
  int TopLineOffset1 = 0, TopLineOffset2 = 0;
  pl::TRect BackButtonRect, BackButtonActiveRect, CaptionRect;
  int CaptionLeftOffset = 0, CaptionTopOffset = 0;
};

// Kind "tab": tab images, and a page frame with corner points, client rectangle and stretch
// data of its own (read after "bgpictureindex"; the class is not a TbsDataSkinCustomControl).
class TbsDataSkinTabControl : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinTabControl, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect TabRect, ActiveTabRect, FocusTabRect, MouseInTabRect, ClRect;
  int BGPictureIndex = -1;
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  int TabLeftOffset = 0, TabRightOffset = 0;
  pl::TRect TabsBGRect;
  bool TabStretchEffect = false, LeftStretch = false, TopStretch = false, RightStretch = false,
       BottomStretch = false, StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0, MouseInFontColor = 0;
  pl::String UpDown;
  bool ShowFocus = false;
  int FocusOffsetX = 0, FocusOffsetY = 0;
  pl::TRect CloseButtonRect, CloseButtonActiveRect, CloseButtonDownRect;
  bool ButtonTransparent = false;
  pl::TColor ButtonTransparentColor = 0;
  pl::TRect DividerRect;
  bool DividerTransparent = false;
  pl::TColor DividerTransparentColor = 0;
  pl::TRect MDICloseRect, MDICloseActiveRect, MDICloseDownRect, MDIRestoreRect, MDIRestoreActiveRect,
            MDIRestoreDownRect, MDIMinRect, MDIMinActiveRect, MDIMinDownRect;
  bool MDIButtonsTransparent = false;
  pl::TColor MDIButtonsTransparentColor = 0;
  pl::TRect TabLeftBottomActiveRect, TabLeftBottomFocusRect;
};

// Kind "grid".
class TbsDataSkinGridControl : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinGridControl, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect FixedCellRect, SelectCellRect, FocusCellRect;
  int FixedCellLeftOffset = 0, FixedCellRightOffset = 0;
  pl::TRect FixedCellTextRect;
  int CellLeftOffset = 0, CellRightOffset = 0;
  pl::TRect CellTextRect;
  int BGPictureIndex = -1;
  pl::TColor LinesColor = 0, BGColor = 0;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, SelectFontColor = 0, FocusFontColor = 0;
  pl::String FixedFontName = "Tahoma";
  int FixedFontHeight = 13;
  pl::TFontStyles FixedFontStyle;
  pl::TColor FixedFontColor = 0;
  bool CellStretchEffect = false, FixedCellStretchEffect = false, ShowFocus = false;
};

// Kind "treeview": font, background and the expand and collapse button images.
class TbsDataSkinTreeView : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinTreeView, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, BGColor = 0;
  pl::TRect ExpandImageRect, NoExpandImageRect;
};

// Kind "listview": font and background colour.
class TbsDataSkinListView : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinListView, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, BGColor = 0;
};

// Kind "richedit": font and background colour.
class TbsDataSkinRichEdit : public TbsDataSkinControl {
 public:
  PL_CLASS(TbsDataSkinRichEdit, TbsDataSkinControl)
  using TbsDataSkinControl::TbsDataSkinControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, BGColor = 0;
};

}  // namespace skin
