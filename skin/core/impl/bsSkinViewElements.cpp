#include "skin/core/bsSkinViewElements.h"

#include "skin/core/impl/bsSkinKeys.h"

using namespace pl;

namespace skin {

namespace {

using MainMenuBar = TbsDataSkinMainMenuBar;
const impl::SkinKey<MainMenuBar> kMainMenuBarKeys[] = {
    {"itemsrect", &MainMenuBar::ItemsRect},
    {"menubaritem", &MainMenuBar::MenuBarItem},
    {"closebutton", &MainMenuBar::CloseButton},
    {"minbutton", &MainMenuBar::MinButton},
    {"maxbutton", &MainMenuBar::MaxButton},
    {"sysmenubutton", &MainMenuBar::SysMenuButton},
    {"trackmarkcolor", &MainMenuBar::TrackMarkColor},
    {"trackmarkactivecolor", &MainMenuBar::TrackMarkActiveColor},
    {"stretcheffect", &MainMenuBar::StretchEffect},
    {"itemtransparent", &MainMenuBar::ItemTransparent},
};

using AppMenu = TbsDataSkinAppMenu;
const impl::SkinKey<AppMenu> kAppMenuKeys[] = {
    {"bgpictureindex", &AppMenu::BGPictureIndex},
    {"bgstretcheffect", &AppMenu::BGStretchEffect},
    {"bgpagepictureindex", &AppMenu::BGPagePictureIndex},
    {"bgpagestretcheffect", &AppMenu::BGPageStretchEffect},
    {"itemrect", &AppMenu::ItemRect},
    {"pageitemrect", &AppMenu::PageItemRect},
    {"pageitemactiverect", &AppMenu::PageItemActiveRect},
    {"itemoffset1", &AppMenu::ItemOffset1},
    {"itemoffset2", &AppMenu::ItemOffset2},
    {"pageitemoffset1", &AppMenu::PageItemOffset1},
    {"pageitemoffset2", &AppMenu::PageItemOffset2},
    {"pageoffset", &AppMenu::PageOffset},
    {"fontname", &AppMenu::FontName},
    {"fontheight", &AppMenu::FontHeight},
    {"fontpageheight", &AppMenu::FontPageHeight},
    {"fontstyle", &AppMenu::FontStyle},
    {"fontcolor", &AppMenu::FontColor},
    {"disabledfontcolor", &AppMenu::DisabledFontColor},
    {"activefontcolor", &AppMenu::ActiveFontColor},
    {"fontpagecolor", &AppMenu::FontPageColor},
    {"activefontpagecolor", &AppMenu::ActiveFontPageColor},
    {"gripperrect", &AppMenu::GripperRect},
    {"grippertransparentcolor", &AppMenu::GripperTransparentColor},
    {"toplinerect", &AppMenu::TopLineRect},
    {"toplineoffset1", &AppMenu::TopLineOffset1},
    {"toplineoffset2", &AppMenu::TopLineOffset2},
    {"backbuttonrect", &AppMenu::BackButtonRect},
    {"backbuttonactiverect", &AppMenu::BackButtonActiveRect},
    {"captionrect", &AppMenu::CaptionRect},
    {"captionleftoffset", &AppMenu::CaptionLeftOffset},
    {"captiontopoffset", &AppMenu::CaptionTopOffset},
};

using Tab = TbsDataSkinTabControl;
const impl::SkinKey<Tab> kTabKeys[] = {
    {"tabrect", &Tab::TabRect},
    {"activetabrect", &Tab::ActiveTabRect},
    {"focustabrect", &Tab::FocusTabRect},
    {"mouseintabrect", &Tab::MouseInTabRect},
    {"clientrect", &Tab::ClRect},
    {"bgpictureindex", &Tab::BGPictureIndex},
    {"lefttoppoint", &Tab::LTPoint},
    {"righttoppoint", &Tab::RTPoint},
    {"leftbottompoint", &Tab::LBPoint},
    {"rightbottompoint", &Tab::RBPoint},
    {"tableftoffset", &Tab::TabLeftOffset},
    {"tabrightoffset", &Tab::TabRightOffset},
    {"tabsbgrect", &Tab::TabsBGRect},
    {"tabstretcheffect", &Tab::TabStretchEffect},
    {"leftstretch", &Tab::LeftStretch},
    {"topstretch", &Tab::TopStretch},
    {"rightstretch", &Tab::RightStretch},
    {"bottomstretch", &Tab::BottomStretch},
    {"stretcheffect", &Tab::StretchEffect},
    {"stretchtype", &Tab::StretchType},
    {"fontname", &Tab::FontName},
    {"fontheight", &Tab::FontHeight},
    {"fontstyle", &Tab::FontStyle},
    {"fontcolor", &Tab::FontColor},
    {"activefontcolor", &Tab::ActiveFontColor},
    {"focusfontcolor", &Tab::FocusFontColor},
    {"mouseinfontcolor", &Tab::MouseInFontColor},
    {"updown", &Tab::UpDown},
    {"showfocus", &Tab::ShowFocus},
    {"focusoffsetx", &Tab::FocusOffsetX},
    {"focusoffsety", &Tab::FocusOffsetY},
    {"closebuttonrect", &Tab::CloseButtonRect},
    {"closebuttonactiverect", &Tab::CloseButtonActiveRect},
    {"closebuttondownrect", &Tab::CloseButtonDownRect},
    {"buttontransparent", &Tab::ButtonTransparent},
    {"buttontransparentcolor", &Tab::ButtonTransparentColor},
    {"dividerrect", &Tab::DividerRect},
    {"dividertransparent", &Tab::DividerTransparent},
    {"dividertransparentcolor", &Tab::DividerTransparentColor},
    {"mdicloserect", &Tab::MDICloseRect},
    {"mdicloseactiverect", &Tab::MDICloseActiveRect},
    {"mdiclosedownrect", &Tab::MDICloseDownRect},
    {"mdirestorerect", &Tab::MDIRestoreRect},
    {"mdirestoreactiverect", &Tab::MDIRestoreActiveRect},
    {"mdirestoredownrect", &Tab::MDIRestoreDownRect},
    {"mdiminrect", &Tab::MDIMinRect},
    {"mdiminactiverect", &Tab::MDIMinActiveRect},
    {"mdimindownrect", &Tab::MDIMinDownRect},
    {"mdibuttonstransparent", &Tab::MDIButtonsTransparent},
    {"mdibuttonstransparentcolor", &Tab::MDIButtonsTransparentColor},
    {"tableftbottomactiverect", &Tab::TabLeftBottomActiveRect},
    {"tableftbottomfocusrect", &Tab::TabLeftBottomFocusRect},
};

using Grid = TbsDataSkinGridControl;
const impl::SkinKey<Grid> kGridKeys[] = {
    {"fixedcellrect", &Grid::FixedCellRect},
    {"selectcellrect", &Grid::SelectCellRect},
    {"focuscellrect", &Grid::FocusCellRect},
    {"fixedcellleftoffset", &Grid::FixedCellLeftOffset},
    {"fixedcellrightoffset", &Grid::FixedCellRightOffset},
    {"fixedcelltextrect", &Grid::FixedCellTextRect},
    {"cellleftoffset", &Grid::CellLeftOffset},
    {"cellrightoffset", &Grid::CellRightOffset},
    {"celltextrect", &Grid::CellTextRect},
    {"bgpictureindex", &Grid::BGPictureIndex},
    {"linescolor", &Grid::LinesColor},
    {"bgcolor", &Grid::BGColor},
    {"fontname", &Grid::FontName},
    {"fontheight", &Grid::FontHeight},
    {"fontstyle", &Grid::FontStyle},
    {"fontcolor", &Grid::FontColor},
    {"selectfontcolor", &Grid::SelectFontColor},
    {"focusfontcolor", &Grid::FocusFontColor},
    {"fixedfontname", &Grid::FixedFontName},
    {"fixedfontheight", &Grid::FixedFontHeight},
    {"fixedfontstyle", &Grid::FixedFontStyle},
    {"fixedfontcolor", &Grid::FixedFontColor},
    {"cellstretcheffect", &Grid::CellStretchEffect},
    {"fixedcellstretcheffect", &Grid::FixedCellStretchEffect},
    {"showfocus", &Grid::ShowFocus},
};

using TreeView = TbsDataSkinTreeView;
const impl::SkinKey<TreeView> kTreeViewKeys[] = {
    {"fontname", &TreeView::FontName},
    {"fontheight", &TreeView::FontHeight},
    {"fontstyle", &TreeView::FontStyle},
    {"fontcolor", &TreeView::FontColor},
    {"bgcolor", &TreeView::BGColor},
    {"expandimagerect", &TreeView::ExpandImageRect},
    {"noexpandimagerect", &TreeView::NoExpandImageRect},
};

using ListView = TbsDataSkinListView;
const impl::SkinKey<ListView> kListViewKeys[] = {
    {"fontname", &ListView::FontName},
    {"fontheight", &ListView::FontHeight},
    {"fontstyle", &ListView::FontStyle},
    {"fontcolor", &ListView::FontColor},
    {"bgcolor", &ListView::BGColor},
};

using RichEdit = TbsDataSkinRichEdit;
const impl::SkinKey<RichEdit> kRichEditKeys[] = {
    {"fontname", &RichEdit::FontName},
    {"fontheight", &RichEdit::FontHeight},
    {"fontstyle", &RichEdit::FontStyle},
    {"fontcolor", &RichEdit::FontColor},
    {"bgcolor", &RichEdit::BGColor},
};

}  // namespace

SKIN_ELEMENT_KEYS(TbsDataSkinMainMenuBar, TbsDataSkinControl, kMainMenuBarKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinAppMenu, TbsDataSkinCustomControl, kAppMenuKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinTabControl, TbsDataSkinControl, kTabKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinGridControl, TbsDataSkinControl, kGridKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinTreeView, TbsDataSkinControl, kTreeViewKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinListView, TbsDataSkinControl, kListViewKeys)
SKIN_ELEMENT_KEYS(TbsDataSkinRichEdit, TbsDataSkinControl, kRichEditKeys)

}  // namespace skin
