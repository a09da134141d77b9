#pragma once
// Skin control elements of edits, memos, spin edits, up-downs, list boxes and combo boxes: one
// class per element kind, each a plain data holder for one ini section (see bsSkinControlBase.h for
// the section protocol and the threads). A missing key leaves the initial value given here.

#include "platform/core/IniFiles.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsSkinControlBase.h"

namespace skin {

// Kind "edit": the frame is the nine-slice image, the text area ClRect; the button keys describe
// an optional inner button.
class TbsDataSkinEditControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinEditControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ActiveSkinRect;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, DisabledFontColor = 0, ActiveFontColor = 0;
  pl::TRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
};

// Kind "memo": the edit keys, then the two background colours.
class TbsDataSkinMemoControl : public TbsDataSkinEditControl {
 public:
  PL_CLASS(TbsDataSkinMemoControl, TbsDataSkinEditControl)
  using TbsDataSkinEditControl::TbsDataSkinEditControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TColor BGColor = 0, ActiveBGColor = 0;
};

// Kind "spinedit": an edit frame with up and down buttons.
class TbsDataSkinSpinEditControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinSpinEditControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ActiveSkinRect;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, DisabledFontColor = 0;
  pl::TRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
            DownDownButtonRect;
};

// Kind "updown": six button images ("up" is left on a horizontal up-down). It has no frame of
// its own: its corner points and ClRect are zero after LoadFromFile and are zeroed before
// SaveToFile writes them.
class TbsDataSkinUpDownControl : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinUpDownControl, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
            DownDownButtonRect;

 private:
  void ClearFrame();  // zero corner points and client rectangle
};

// Kind "listbox": item images, an optional caption bar with three buttons, and the section names
// of the scroll bar elements its bars use ("bothhscrollbarname" with a double "h").
class TbsDataSkinListBox : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinListBox, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect SItemRect, ActiveItemRect, FocusItemRect;
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  pl::TRect ItemTextRect;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0;
  pl::TRect CaptionRect;
  pl::String CaptionFontName = "Tahoma";
  int CaptionFontHeight = 13;
  pl::TFontStyles CaptionFontStyle;
  pl::TColor CaptionFontColor = 0;
  pl::TRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
            DownDownButtonRect, CheckButtonRect, ActiveCheckButtonRect, DownCheckButtonRect;
  pl::String VScrollBarName = "vscrollbar", HScrollBarName = "hscrollbar",
             BothScrollBarName = "bothhscrollbar";
  bool ShowFocus = false;
  pl::TRect DisabledButtonsRect, ButtonsArea;
};

// Kind "checklistbox": the list box keys, then the check images.
class TbsDataSkinCheckListBox : public TbsDataSkinListBox {
 public:
  PL_CLASS(TbsDataSkinCheckListBox, TbsDataSkinListBox)
  using TbsDataSkinListBox::TbsDataSkinListBox;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ItemCheckRect, CheckImageRect, UnCheckImageRect;
};

// Kind "combobox": the shown item images, the drop-down button and ListBoxName, the section name
// of the list box element used for the drop-down list.
class TbsDataSkinComboBox : public TbsDataSkinCustomControl {
 public:
  PL_CLASS(TbsDataSkinComboBox, TbsDataSkinCustomControl)
  using TbsDataSkinCustomControl::TbsDataSkinCustomControl;

  void LoadFromFile(pl::TCustomIniFile& IniFile) override;
  void SaveToFile(pl::TCustomIniFile& IniFile) override;

  pl::TRect ActiveSkinRect, SItemRect, ActiveItemRect, FocusItemRect;
  int ItemLeftOffset = 0, ItemRightOffset = 0;
  pl::TRect ItemTextRect;
  pl::String FontName = "Tahoma";
  int FontHeight = 13;
  pl::TFontStyles FontStyle;
  pl::TColor FontColor = 0, FocusFontColor = 0, ActiveFontColor = 0;
  pl::String ListBoxName;
  pl::TRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
  bool ItemStretchEffect = false, FocusItemStretchEffect = false, ShowFocus = false;
};

}  // namespace skin
