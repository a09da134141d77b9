#pragma once
// The tab control stand-in ("SysTabControl32"), registered by InitCommonControls: tabs on any
// side (TCS_BOTTOM; TCS_VERTICAL with TCS_RIGHT for the right side), one line or rows
// (TCS_MULTILINE, always for vertical tabs), tabs or buttons, fixed width and owner draw fixed
// (WM_DRAWITEM with CtlType ODT_TAB). TCM_SETITEMSIZE sets the height (and the width of fixed or
// owner-drawn tabs) and returns the old size; an image list reserves its image's room in every
// tab. A one-line strip too long for the control scrolls by WM_HSCROLL SB_THUMBPOSITION (the
// high word is the first tab shown); there is no arrow child. A user's selection sends
// TCN_SELCHANGING (non-zero keeps the tab) and TCN_SELCHANGE; TCM_SETCURSEL sends neither.
// TCM_ADJUSTRECT turns a window rectangle into the display rectangle (wParam FALSE) and back.
//
// The framework classes over it: TCustomTabControl (the window's styles, sizes, image list and
// selection events), TPageControl and its pages TTabSheet. A page control shows one tab per page
// whose TabVisible is on, in page order, and only its active page; pages fill the display
// rectangle, which the page control asks of its own window with TCM_ADJUSTRECT (so a derived
// WndProc may correct it). Pages are the page control's children, owned by their owner (usually
// the form); destroying a page takes its tab away, destroying the page control destroys the
// pages it still holds.
//
// Ownership: image lists stay the caller's. Threads: UI thread only; events run on it.

#include <functional>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"

namespace pl {

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TCustomTabControl;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TDrawTabEvent =
    std::function<void(TCustomTabControl* Control, int TabIndex, const TRect& Rect, bool Active)>;
using TTabGetImageEvent = std::function<void(TObject* Sender, int TabIndex, int& ImageIndex)>;

class TCustomTabControl : public TWinControl {
 public:
  PL_CLASS(TCustomTabControl, TWinControl)
  explicit TCustomTabControl(TComponent* AOwner);
  ~TCustomTabControl() override;

  // The selected tab (−1: none). Setting it sends no TCN_* notification and calls no event.
  int TabIndex();
  void SetTabIndex(int Value);
  int TabCount();

  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition Value);
  TTabStyle Style() const { return style_; }
  void SetStyle(TTabStyle Value);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool Value);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool Value);
  bool RaggedRight() const { return raggedRight_; }
  void SetRaggedRight(bool Value);
  bool ScrollOpposite() const { return scrollOpposite_; }
  void SetScrollOpposite(bool Value);
  // Tabs drawn by DrawTab (OnDrawTab) through WM_DRAWITEM.
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool Value);
  // 0: from the contents. A width other than 0 makes every tab that wide (TCS_FIXEDWIDTH).
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int Value);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int Value);
  // The tabs' glyphs (GetImageIndex); the list's image size is reserved in every tab.
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);

  // The rectangle the pages fill: the client rectangle through TCM_ADJUSTRECT.
  TRect DisplayRect();
  TRect TabRect(int Index);
  // The tab at a client point, −1 for none.
  int IndexOfTabAt(int X, int Y);
  int RowCount();
  TCanvas* Canvas() { return &canvas_; }

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;
  TDrawTabEvent OnDrawTab;
  TTabGetImageEvent OnGetImageIndex;

 protected:
  // One native tab.
  struct TTabInfo {
    String Caption;
    int ImageIndex = -1;
    void* Data = nullptr;
  };
  // The tabs the window shows, in order (the derived class's model).
  virtual std::vector<TTabInfo> GetTabs() { return {}; }
  // Puts the model's tabs into the window again and keeps the selection on SelectIndex.
  void TabsChanged(int SelectIndex);
  // Updates one tab's caption and image in place.
  void UpdateTab(int Index);
  void* TabData(int Index);

  // TCN_SELCHANGING: OnChanging may refuse.
  virtual bool CanChange();
  // TCN_SELCHANGE: OnChange.
  virtual void Change();
  virtual int GetImageIndex(int TabIndex);
  virtual void DrawTab(int TabIndex, const TRect& Rect, bool Active);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void AdjustClientRect(TRect& Rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void FontChanged() override;

 private:
  void ApplyItemSize();
  TControlCanvas canvas_;
  TCustomImageList* images_ = nullptr;
  TTabPosition tabPosition_ = tpTop;
  TTabStyle style_ = tsTabs;
  int tabHeight_ = 0, tabWidth_ = 0;
  int tabIndex_ = -1;  // kept while there is no window
  bool multiLine_ = false, hotTrack_ = false, raggedRight_ = false, scrollOpposite_ = false;
  bool ownerDraw_ = false;
};

class TPageControl;

// One page of a page control: Align alClient, hidden until it is the active page. Caption is the
// tab's text.
class TTabSheet : public TWinControl {
 public:
  PL_CLASS(TTabSheet, TWinControl)
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return pageControl_; }
  // Moves the page to another page control (nullptr: to none); the page becomes its child.
  void SetPageControl(TPageControl* Value);
  // The place among the page control's pages (−1 without one).
  int PageIndex() const;
  void SetPageIndex(int Value);
  // The place among the shown tabs, −1 when the tab is hidden or there is no page control.
  int TabIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool Value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value);

  TNotifyEvent OnShow, OnHide;

 protected:
  void WndProc(TMessage& Message) override;
  virtual void DoShow();
  virtual void DoHide();

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
  int imageIndex_ = 0;
};

class TPageControl : public TCustomTabControl {
 public:
  PL_CLASS(TPageControl, TCustomTabControl)
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int Index) const;
  // The page shown (nullptr: none). Setting it shows the page and selects its tab; OnChange does
  // not run.
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* Page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);
  // The next (or previous) page after CurPage, wrapping; with CheckTabVisible only pages whose tab
  // shows. nullptr when there is none.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
  // Moves to the next page as a user would: OnChanging may refuse, OnChange follows.
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

 protected:
  std::vector<TTabInfo> GetTabs() override;
  void Change() override;
  int GetImageIndex(int TabIndex) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void ChangeActivePage(TTabSheet* Page);

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  // The tab strip after a structural change, the active page kept when it still shows a tab,
  // else the tab at its old place (or the last one).
  void PagesChanged(int OldTabIndex);
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

}  // namespace pl
