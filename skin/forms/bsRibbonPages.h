#pragma once
// The ribbon's tabs and pages. A TbsRibbonTab of the ribbon's TbsRibbonTabs selects one
// TbsRibbonPage, a child window of the ribbon that fills the area below its tab strip and holds
// the controls of that tab. TbsRibbonCustomPage, the page's base, scrolls its children sideways
// with the non-client scroll buttons of TbsNCScrollPage when they do not fit.
//
// Ownership: the ribbon owns its TbsRibbonTabs, the collection its tabs; a page is owned (as a
// component) by the ribbon's form and parented by the ribbon. A tab only refers to its page and
// a page to its ribbon (both references clear when the other side dies). Deleting a tab frees
// its page. Threads: UI thread only; the scroll timers are window timers of the page.

#include "platform/core/Lists.h"
#include "platform/controls/Controls.h"
#include "skin/controls/bsNCScrollPage.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsRibbon;
class TbsRibbonPage;
class TbsRibbonTabs;

class TbsRibbonTab : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsRibbonTab, pl::TCollectionItem)
  explicit TbsRibbonTab(pl::TCollection* Collection);

  TbsRibbonPage* Page() const { return FPage.get(); }
  // A page that has a ribbon makes this tab the ribbon's current one.
  void SetPage(TbsRibbonPage* Value);
  bool Visible() const { return FVisible; }
  // Hiding hides the page; hiding the current tab moves the ribbon to the next visible tab, else
  // to the previous one.
  void SetVisible(bool Value);
  void Assign(pl::TPersistent* Source) override;
  TbsRibbonTabs* Tabs() const;

  // The mouse is over the tab (the ribbon's hover tracking).
  bool Active = false;
  // In ribbon coordinates, laid out by the ribbon.
  pl::TRect ItemRect;
  // Text width + 30, or its share of a squeezed strip.
  int Width = 0;

 private:
  friend class TbsRibbon;
  friend class TbsRibbonTabs;
  pl::TComponentRef<TbsRibbonPage> FPage;
  bool FVisible = true;
};

class TbsRibbonTabs : public pl::TCollection {
 public:
  PL_CLASS(TbsRibbonTabs, pl::TCollection)
  explicit TbsRibbonTabs(TbsRibbon* ARibbon);

  // Each adds a tab with its own page ("bsRibbonPage<n>", the first n from 1 that the form does
  // not use), which becomes the current tab.
  TbsRibbonTab* Add();
  TbsRibbonTab* Insert(int Index);
  // Frees the tab's page, then the tab.
  void Delete(int Index);
  TbsRibbonTab* Items(int Index) const { return static_cast<TbsRibbonTab*>(pl::TCollection::Items(Index)); }
  // Creates the tab's page on the ribbon's form.
  void CreateTabPage(TbsRibbonTab* Tab);

  TbsRibbon* Ribbon;

 protected:
  void Update(pl::TCollectionItem* Item) override;
};

// The ribbon's page background over P of C: the element's background picture, else its client
// part, stretched, repeated or tiled by the element's StretchEffect and StretchType; clBtnFace
// when unskinned. The ribbon's skin data must be current (GetSkinData).
void PaintRibbonBackground(TbsRibbon* R, pl::TCanvas* C, const pl::TRect& P);

// ASrc of APicture over D of C: stretched by AType (DrawStretchedBG) with AStretch, else tiled from
// D's top-left corner. Nothing when ASrc or D is empty. (The ribbon's and the application menu's
// backgrounds.)
void FillWithTile(pl::TCanvas* C, pl::TBitmap* APicture, const pl::TRect& ASrc, const pl::TRect& D, bool AStretch,
                  TbsStretchType AType = bsstFull);

// "bsRibbonPage1", "bsRibbonPage2", ...: the first name that AOwner has no component of.
pl::String GetUniqueComponentName(pl::TComponent* AOwner, const pl::String& APrefix);

// The ribbon's page base: a TbsNCScrollPage that scrolls sideways, from the start.
class TbsRibbonCustomPage : public TbsNCScrollPage {
 public:
  PL_CLASS(TbsRibbonCustomPage, TbsNCScrollPage)
  explicit TbsRibbonCustomPage(pl::TComponent* AOwner);

  // How far the children are shifted left. Writing scrolls there (clamped to the content).
  void SetPosition(int Value);
  int ScrollTimerMode() const { return FScroll.TimerMode(); }

  // The ribbon that shows this page; null for a free page.
  TbsRibbon* Ribbon() const;
  void SetRibbon(TbsRibbon* Value);

 protected:
  TbsSkinControl* SkinOwner() const override;
  void ScrolledControls() override;

 private:
  pl::TComponentRef<TbsRibbon> FRibbon;
};

class TbsRibbonPage : public TbsRibbonCustomPage {
 public:
  PL_CLASS(TbsRibbonPage, TbsRibbonCustomPage)
  explicit TbsRibbonPage(pl::TComponent* AOwner);

  // The tab's text.
  const pl::String& Caption() const { return FCaption; }
  void SetCaption(const pl::String& Value);
  // With a parent and a ribbon the page always takes the ribbon's page bounds.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // The page's background into DC: the ribbon element's background picture or client part,
  // stretched, repeated or tiled; clBtnFace unskinned.
  void DrawBackground(pl::HDC DC);

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;

 private:
  pl::String FCaption;
};

}  // namespace skin
