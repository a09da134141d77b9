#include "skin/core/bsSkinEditElements.h"

#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

using Edit = TbsDataSkinEditControl;
const impl::SkinKey<Edit> kEditKeys[] = {
    {"activeskinrect", &Edit::ActiveSkinRect},
    {"fontname", &Edit::FontName},
    {"fontheight", &Edit::FontHeight},
    {"fontstyle", &Edit::FontStyle},
    {"fontcolor", &Edit::FontColor},
    {"disabledfontcolor", &Edit::DisabledFontColor},
    {"activefontcolor", &Edit::ActiveFontColor},
    {"buttonrect", &Edit::ButtonRect},
    {"activebuttonrect", &Edit::ActiveButtonRect},
    {"downbuttonrect", &Edit::DownButtonRect},
    {"unenabledbuttonrect", &Edit::UnEnabledButtonRect},
};

using Memo = TbsDataSkinMemoControl;
const impl::SkinKey<Memo> kMemoKeys[] = {
    {"bgcolor", &Memo::BGColor},
    {"activebgcolor", &Memo::ActiveBGColor},
};

using SpinEdit = TbsDataSkinSpinEditControl;
const impl::SkinKey<SpinEdit> kSpinEditKeys[] = {
    {"activeskinrect", &SpinEdit::ActiveSkinRect},
    {"fontname", &SpinEdit::FontName},
    {"fontheight", &SpinEdit::FontHeight},
    {"fontstyle", &SpinEdit::FontStyle},
    {"fontcolor", &SpinEdit::FontColor},
    {"activefontcolor", &SpinEdit::ActiveFontColor},
    {"disabledfontcolor", &SpinEdit::DisabledFontColor},
    {"upbuttonrect", &SpinEdit::UpButtonRect},
    {"activeupbuttonrect", &SpinEdit::ActiveUpButtonRect},
    {"downupbuttonrect", &SpinEdit::DownUpButtonRect},
    {"downbuttonrect", &SpinEdit::DownButtonRect},
    {"activedownbuttonrect", &SpinEdit::ActiveDownButtonRect},
    {"downdownbuttonrect", &SpinEdit::DownDownButtonRect},
};

using UpDown = TbsDataSkinUpDownControl;
const impl::SkinKey<UpDown> kUpDownKeys[] = {
    {"upbuttonrect", &UpDown::UpButtonRect},
    {"activeupbuttonrect", &UpDown::ActiveUpButtonRect},
    {"downupbuttonrect", &UpDown::DownUpButtonRect},
    {"downbuttonrect", &UpDown::DownButtonRect},
    {"activedownbuttonrect", &UpDown::ActiveDownButtonRect},
    {"downdownbuttonrect", &UpDown::DownDownButtonRect},
};

using ListBox = TbsDataSkinListBox;
const impl::SkinKey<ListBox> kListBoxKeys[] = {
    {"itemrect", &ListBox::SItemRect},
    {"activeitemrect", &ListBox::ActiveItemRect},
    {"focusitemrect", &ListBox::FocusItemRect},
    {"itemleftoffset", &ListBox::ItemLeftOffset},
    {"itemrightoffset", &ListBox::ItemRightOffset},
    {"itemtextrect", &ListBox::ItemTextRect},
    {"fontname", &ListBox::FontName},
    {"fontheight", &ListBox::FontHeight},
    {"fontstyle", &ListBox::FontStyle},
    {"fontcolor", &ListBox::FontColor},
    {"activefontcolor", &ListBox::ActiveFontColor},
    {"focusfontcolor", &ListBox::FocusFontColor},
    {"captionrect", &ListBox::CaptionRect},
    {"captionfontname", &ListBox::CaptionFontName},
    {"captionfontheight", &ListBox::CaptionFontHeight},
    {"captionfontstyle", &ListBox::CaptionFontStyle},
    {"captionfontcolor", &ListBox::CaptionFontColor},
    {"upbuttonrect", &ListBox::UpButtonRect},
    {"activeupbuttonrect", &ListBox::ActiveUpButtonRect},
    {"downupbuttonrect", &ListBox::DownUpButtonRect},
    {"downbuttonrect", &ListBox::DownButtonRect},
    {"activedownbuttonrect", &ListBox::ActiveDownButtonRect},
    {"downdownbuttonrect", &ListBox::DownDownButtonRect},
    {"checkbuttonrect", &ListBox::CheckButtonRect},
    {"activecheckbuttonrect", &ListBox::ActiveCheckButtonRect},
    {"downcheckbuttonrect", &ListBox::DownCheckButtonRect},
    {"vscrollbarname", &ListBox::VScrollBarName},
    {"hscrollbarname", &ListBox::HScrollBarName},
    {"bothhscrollbarname", &ListBox::BothScrollBarName},
    {"showfocus", &ListBox::ShowFocus},
    {"disabledbuttonsrect", &ListBox::DisabledButtonsRect},
    {"buttonsarea", &ListBox::ButtonsArea},
};

using CheckListBox = TbsDataSkinCheckListBox;
const impl::SkinKey<CheckListBox> kCheckListBoxKeys[] = {
    {"itemcheckrect", &CheckListBox::ItemCheckRect},
    {"checkimagerect", &CheckListBox::CheckImageRect},
    {"uncheckimagerect", &CheckListBox::UnCheckImageRect},
};

using ComboBox = TbsDataSkinComboBox;
const impl::SkinKey<ComboBox> kComboBoxKeys[] = {
    {"activeskinrect", &ComboBox::ActiveSkinRect},
    {"itemrect", &ComboBox::SItemRect},
    {"activeitemrect", &ComboBox::ActiveItemRect},
    {"focusitemrect", &ComboBox::FocusItemRect},
    {"itemleftoffset", &ComboBox::ItemLeftOffset},
    {"itemrightoffset", &ComboBox::ItemRightOffset},
    {"itemtextrect", &ComboBox::ItemTextRect},
    {"fontname", &ComboBox::FontName},
    {"fontheight", &ComboBox::FontHeight},
    {"fontstyle", &ComboBox::FontStyle},
    {"fontcolor", &ComboBox::FontColor},
    {"focusfontcolor", &ComboBox::FocusFontColor},
    {"activefontcolor", &ComboBox::ActiveFontColor},
    {"listboxname", &ComboBox::ListBoxName},
    {"buttonrect", &ComboBox::ButtonRect},
    {"activebuttonrect", &ComboBox::ActiveButtonRect},
    {"downbuttonrect", &ComboBox::DownButtonRect},
    {"unenabledbuttonrect", &ComboBox::UnEnabledButtonRect},
    {"itemstretcheffect", &ComboBox::ItemStretchEffect},
    {"focusitemstretcheffect", &ComboBox::FocusItemStretchEffect},
    {"showfocus", &ComboBox::ShowFocus},
};

}  // namespace

void TbsDataSkinUpDownControl::ClearFrame() {
  LTPoint = RTPoint = LBPoint = RBPoint = TPoint();
  ClRect = TRect();
}

SKIN_ELEMENT_KEYS(TbsDataSkinEditControl, TbsDataSkinCustomControl, kEditKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinMemoControl, TbsDataSkinEditControl, kMemoKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinSpinEditControl, TbsDataSkinCustomControl, kSpinEditKeys)

void TbsDataSkinUpDownControl::LoadFromFile(TCustomIniFile& IniFile) {
  TbsDataSkinCustomControl::LoadFromFile(IniFile);
  ClearFrame();
  impl::ReadKeys(*this, IniFile, kUpDownKeys);
}

void TbsDataSkinUpDownControl::SaveToFile(TCustomIniFile& IniFile) {
  ClearFrame();
  TbsDataSkinCustomControl::SaveToFile(IniFile);
  impl::WriteKeys(*this, IniFile, kUpDownKeys);
}

SKIN_ELEMENT_KEYS(TbsDataSkinListBox, TbsDataSkinCustomControl, kListBoxKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinCheckListBox, TbsDataSkinListBox, kCheckListBoxKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinComboBox, TbsDataSkinCustomControl, kComboBoxKeys)

}  // namespace skin
