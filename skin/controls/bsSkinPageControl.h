#pragma once
// TbsSkinPageControl: the platform's page control whose tab strip, border and client background
// are drawn from the skin element "tab" (TbsDataSkinTabControl) of a TbsSkinData, or in a built-in
// default look without one. The native tab control still lays out, hit-tests, selects and scrolls
// the tabs; this control fixes the tab height from the skin, moves the page area to fit the skin's
// border (TCM_ADJUSTRECT), shifts the reported tab rectangles (TCM_GETITEMRECT), paints every tab
// through an off-screen bitmap (turned for left and right tabs, flipped for bottom ones), tracks
// the hot tab and optionally draws a close button on every tab, centres or offsets the strip.
// The room for a close button (and for Images' glyphs) is reserved by growing FTempImages, an
// invisible image list given to the native control; Images itself is never given to it.
// Pages are TbsSkinTabSheet, which read the skin fields below for their background.
//
// The skin link is TbsSkinRef's. Ownership: SkinData and Images are not owned (their destruction clears the reference);
// DefaultFont, FTempImages and the skinned up-down are. Tab scrolling: while a one-line strip
// does not fit, a skinned up-down (skin element named by the tab element's UpDown) sits at the
// strip's right end; its position is the number of tabs scrolled out on the left.
// Threads: UI thread only; OnClose, OnAfterClose and OnDrawSkinTab run on it.

#include <functional>
#include <memory>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/TabControl.h"
#include "skin/controls/bsSkinLink.h"
#include "skin/controls/bsSkinTabs.h"
#include "skin/core/bsTextDraw.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsSkinData;
class TbsSkinUpDown;

using TbsCloseEvent = std::function<void(pl::TObject* Sender, bool& CanClose)>;
using TbsDrawSkinTabEvent =
    std::function<void(int TabIndex, const pl::TRect& Rct, bool Active, bool MouseIn, pl::TCanvas* Cnvs)>;

using TbsSkinPageControlLink = TbsSkinRef<pl::TPageControl>;

class TbsSkinPageControl : public TbsSkinPageControlLink {
 public:
  PL_CLASS(TbsSkinPageControl, TbsSkinPageControlLink)
  explicit TbsSkinPageControl(pl::TComponent* AOwner);
  ~TbsSkinPageControl() override;

  bool MouseWheelSupport = false;
  bool TabExtededDraw() const { return FTabExtededDraw; }
  void SetTabExtededDraw(bool Value);
  pl::String ButtonTabSkinDataName = "resizetoolbutton";
  int TabsOffset() const { return FTabsOffset; }
  void SetTabsOffset(int Value);
  int TabMargin() const { return FTabMargin; }
  // Values below -1 are refused.
  void SetTabMargin(int Value);
  int TabSpacing() const { return FTabSpacing; }
  void SetTabSpacing(int Value);
  TbsButtonLayout TabLayout() const { return FTabLayout; }
  void SetTabLayout(TbsButtonLayout Value);
  bool TextInHorizontal() const { return FTextInHorizontal; }
  void SetTextInHorizontal(bool Value);
  bool TabsInCenter() const { return FTabsInCenter; }
  // Stays off while TabWidth is 0.
  void SetTabsInCenter(bool Value);
  bool FreeOnClose = false;
  bool ShowCloseButtons() const { return FShowCloseButtons; }
  void SetShowCloseButtons(bool Value);
  // The tab glyphs (each page's ImageIndex); hides the native control's list.
  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  bool TabsBGTransparent() const { return FTabsBGTransparent; }
  void SetTabsBGTransparent(bool Value);
  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value) { FDefaultFont->Assign(Value); }
  bool UseSkinFont = true;
  int DefaultItemHeight() const { return FDefaultItemHeight; }
  void SetDefaultItemHeight(int Value);
  int CloseSize() const { return FCloseSize; }
  // The native item rectangle of visible tab Index (the skin's TabRect field hides the
  // platform's TabRect(Index)).
  pl::TRect TabItemRect(int Index) { return pl::TPageControl::TabRect(Index); }
  // The hot tab's index among the visible tabs (-1: none).
  int ActiveTabIndex() const { return FActiveTabIndex; }

  TbsCloseEvent OnClose;
  pl::TNotifyEvent OnAfterClose;
  TbsDrawSkinTabEvent OnDrawSkinTab;

  void ChangeSkinData() override;
  void HideTabs();
  void ShowTabs();
  void HideBorderAndTabs();
  void ShowBorderAndTabs();
  void UpDateTabs();
  // Re-reads the element (FIndex -1 without skin data, with an empty skin, without the element or
  // when it is not a tab element).
  void GetSkinData() override;
  // The whole tab strip on ACanvas.
  void DrawTabs(pl::TCanvas* ACanvas);
  // One tab (PageIndex) at Rct.
  void DrawTab(int PageIndex, const pl::TRect& Rct, bool Active, bool MouseIn, pl::TCanvas* Cnvs);
  // Hot tracking for a client point ((-1, -1) clears the hot tab).
  void TestActive(int X, int Y);
  // The left offset of the strip while it is centred or offset, else 0.
  int GetTabsOffset();
  // Tabs past the right end (or scrolled out) and tabs scrolled out on the left.
  void CountHiddenTabs(int& AHidden, int& AScrolled);
  // Scrolls the one-line strip so that tab AFirst is the first one shown.
  void ScrollTabs(int AFirst);
  // The tab scroller (null while every tab fits, in multi-line mode or with hidden tabs).
  TbsSkinUpDown* SkinUpDown() const { return FSkinUpDown; }

  // The copy of the element made by GetSkinData, read by the sheets.
  pl::TBitmap* Picture = nullptr;
  pl::TRect SkinRect, ClRect, TabRect, ActiveTabRect, FocusTabRect, MouseInTabRect, TabsBGRect;
  pl::TPoint LTPoint, RTPoint, LBPoint, RBPoint;
  int TabLeftOffset = 0, TabRightOffset = 0;
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 0;
  pl::TColor FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0, MouseInFontColor = 0;
  pl::String UpDown;
  int BGPictureIndex = -1;
  bool TabStretchEffect = false, ShowFocus = false;
  int FocusOffsetX = 0, FocusOffsetY = 0;
  bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
  bool StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
  pl::TRect CloseButtonRect, ClosebuttonActiveRect, CloseButtonDownRect;
  bool ButtonTransparent = false;
  pl::TColor ButtonTransparentColor = 0;
  pl::TRect TabLeftBottomActiveRect, TabLeftBottomFocusRect;

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void WndProc(pl::TMessage& Message) override;
  void PaintWindow(pl::HDC DC) override;
  void CreateWnd() override;
  void Change() override;

 private:
  bool StripMoved() const { return FTabsInCenter || FTabsOffset > 0; }
  bool AnyTabVisible() const;
  int TabHeightNow() const;
  void SetItemSize(int AHeight);
  void AddCloseRoom(int ASign, int ASize);
  void MouseDownAt(int X, int Y);
  void MouseUpAt(int X, int Y);
  void CloseActivePage();
  void RedrawTabs();
  void ScrollerCheck();
  void UpDownChange();
  void FreeUpDown();
  // Painting (bsSkinPageControlPaint.cpp).
  pl::TRect FrameRect();
  pl::TRect ActiveTabExtent();
  void PaintDefaultBackground(pl::TCanvas* C);
  void PaintSkinFrame(pl::TCanvas* C);
  void PaintClientBackground(pl::HDC DC);
  void DrawCloseButton(pl::TCanvas* C, pl::TBitmap* B, int PageIndex, pl::TRect R, int W, int H);
  bool DrawButtonElement(pl::TBitmap* B, const pl::String& AName, bool Down, bool Hot, pl::TColor& AFontColor);

  bool FTabExtededDraw = false, FTextInHorizontal = false, FTabsInCenter = false, FShowCloseButtons = false,
       FTabsBGTransparent = false;
  int FTabsOffset = 0, FTabMargin = -1, FTabSpacing = 1;
  TbsButtonLayout FTabLayout = blGlyphLeft;
  pl::TCustomImageList* FImages = nullptr;
  std::unique_ptr<pl::TFont> FDefaultFont;
  int FDefaultItemHeight = 20;
  bool FHideTabs = false, FHideBorder = false;
  pl::TTabPosition FOldTabPosition = pl::tpTop;
  bool FOldMultiLine = false;
  int FOldTabHeight = -1;
  int FCloseSize = 14;
  int FActiveTab = -1, FOldActiveTab = -1, FActiveTabIndex = -1, FOldActiveTabIndex = -1;
  pl::TImageList* FTempImages = nullptr;
  TbsSkinUpDown* FSkinUpDown = nullptr;
};

}  // namespace skin
