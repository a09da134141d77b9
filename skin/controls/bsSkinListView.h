#pragma once
// TbsSkinCustomListView: the platform's list view that takes its font and colours from the skin
// element "listview" (TbsDataSkinListView), has no native border or scroll bars and drives
// external skinned scroll bars (VScrollBar, HScrollBar) in step with the native scroll state for
// each view style; its column header is painted from a button element (HeaderSkinDataName, else
// "resizetoolbutton") or in a default look; the header is kept 25 pixels wider than the native
// control asks. LargeImages and SmallImages are handed to the native control (LVSIL_NORMAL,
// LVSIL_SMALL). With DrawSkin the control draws every item itself: selected items from the
// list-box element ItemSkinDataName, check boxes from the check-box element CheckSkinDataName,
// sub items (OnDrawSkinSubItem may take a cell over) and, with DrawSkinLines in report view,
// grid lines in LineColor; without skin data or without the item element the native drawing
// stays. TbsSkinListView is the class forms place.
//
// The skin link, the default look and the scroll bars are TbsSkinViewLink's. Ownership: SkinData,
// the scroll bars and the image lists are not owned (their destruction
// clears the reference); DefaultFont is. Threads: UI thread only; the bars' OnChange handlers
// and OnDrawHeaderSection and OnDrawSkinSubItem run on it, inside the paint.

#include <functional>
#include <memory>

#include "platform/stdctrls/ComCtrls.h"
#include "skin/controls/bsSkinViewLink.h"
#include "skin/core/bsUtils.h"

namespace skin {

using TbsDrawHeaderSectionEvent =
    std::function<void(pl::TCanvas* Cnvs, pl::TListColumn* Column, bool Pressed, const pl::TRect& R)>;

// Replaces the drawing of one sub-item cell (ADrawRect: the cell less 3 pixels on each side).
using TbsDrawSkinSubItemEvent =
    std::function<void(pl::TCustomListView* Sender, pl::TListItem* Item, int SubItemIndex,
                       pl::TCustomDrawState State, pl::TCanvas* ACanvas, const pl::TRect& ADrawRect)>;

using TbsSkinListViewLink = TbsSkinViewLink<pl::TCustomListView>;

class TbsSkinCustomListView : public TbsSkinListViewLink {
 public:
  PL_CLASS(TbsSkinCustomListView, TbsSkinListViewLink)
  explicit TbsSkinCustomListView(pl::TComponent* AOwner);
  ~TbsSkinCustomListView() override;
  pl::String HeaderSkinDataName = "header";
  // The skin's grid-line colour: an eighth of the way from the background to the font colour.
  pl::TColor LineColor() const { return FLineColor; }

  pl::TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(pl::TCustomImageList* Value);
  void SetSmallImages(pl::TCustomImageList* Value);

  TbsDrawHeaderSectionEvent OnDrawHeaderSection;
  TbsDrawSkinSubItemEvent OnDrawSkinSubItem;

  // Item drawing by the control; setting it installs the drawing handler as OnCustomDrawItem
  // (clearing it leaves the handler, which then draws natively).
  bool DrawSkin() const { return FDrawSkin; }
  virtual void SetDrawSkin(bool Value);
  // Grid lines drawn with the items in report view (with DrawSkin).
  bool DrawSkinLines() const { return FDrawSkinLines; }
  void SetDrawSkinLines(bool Value) { FDrawSkinLines = Value; }
  pl::String ItemSkinDataName = "listbox";
  pl::String CheckSkinDataName = "checkbox";

  void ChangeSkinData() override;
  void UpDateScrollBars() override;
  // Paints the column header into DC (header client coordinates).
  void PaintHeader(pl::HDC DC);
  // The subclassed column header (null without one).
  pl::HWND HeaderWindow() const { return FHeaderHandle; }

 protected:
  void Loaded() override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void CreateParams(pl::TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(pl::TMessage& Message) override;
  void Change(pl::TListItem* Item, pl::TItemChange AChange) override;
  void OnVScroll() override;
  void OnHScroll() override;

 private:
  void PushImages();
  void ShowBar(TbsSkinScrollBar* Bar, bool Show, bool& Changed);
  int FirstItemHeight();
  int FirstItemWidth();
  // Header.
  void HookHeader();
  void UnhookHeader();
  pl::LRESULT HeaderProc(pl::HWND h, pl::UINT msg, pl::WPARAM w, pl::LPARAM l);
  pl::TRect SectionRect(int Position);
  void GetHeaderSkinData();
  void DrawHeaderSection(pl::TCanvas* C, pl::TListColumn* Column, const pl::TRect& R, bool Pressed);
  // Item drawing (bsSkinListViewDraw.cpp).
  void SkinDrawItem(pl::TListItem* Item, pl::TCustomDrawState State, bool& DefaultDraw);
  void FetchThirdImages();
  void DrawItemImage(pl::TCanvas* C, pl::TListItem* Item, pl::TRect& Icon, const pl::TRect& Bounds);
  void DrawItemCheck(pl::TCanvas* C, pl::TListItem* Item, const pl::TRect& Icon, const pl::TRect& Bounds);
  void DrawCaption(pl::TCanvas* C, const pl::String& Caption, const pl::TRect& Label, bool Selected);
  void DrawSubItems(pl::TCanvas* C, pl::TListItem* Item, pl::TCustomDrawState State, const pl::TRect& Bounds,
                    int DX, int DY, bool Fill);
  void DrawGridLines(pl::TCanvas* C, pl::TListItem* Item, const pl::TRect& Bounds);

  pl::TColor FLineColor = pl::clBlack;
  int FOldVScrollBarPos = 0, FOldHScrollBarPos = 0;
  bool FromSB = false;
  pl::TCustomImageList* FLargeImages = nullptr;
  pl::HWND FHeaderHandle;
  pl::WNDPROC FDefHeaderProc = nullptr;
  pl::WNDPROC FHeaderInstance = nullptr;
  int FActiveSection = -1;
  bool FHeaderDown = false, FDevDown = false;
  // Header element copy (FHIndex -1: the default look).
  int FHIndex = -1;
  pl::TPoint HLTPt, HRTPt, HLBPt, HRBPt;
  pl::TRect HSkinRect, HClRect, HActiveSkinRect, HDownSkinRect;
  pl::TBitmap* HPicture = nullptr;
  pl::TColor HFontColor = 0, HActiveFontColor = 0, HDownFontColor = 0;
  bool HStretchEffect = false, HLeftStretch = false, HTopStretch = false, HRightStretch = false,
       HBottomStretch = false;
  TbsStretchType HStretchType = bsstFull;
  // Item drawing.
  bool FDrawSkin = false, FDrawSkinLines = false;
  pl::HIMAGELIST FThirdImages;
  int FThirdImageWidth = 0, FThirdImageHeight = 0, FThirdImagesCount = 0;
};

class TbsSkinListView : public TbsSkinCustomListView {
 public:
  PL_CLASS(TbsSkinListView, TbsSkinCustomListView)
  using TbsSkinCustomListView::TbsSkinCustomListView;
};

}  // namespace skin
