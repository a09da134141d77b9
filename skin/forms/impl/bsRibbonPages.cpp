#include "skin/forms/bsRibbonPages.h"

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/core/Format.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/controls/bsSkinTabs.h"
#include "skin/core/bsUtils.h"
#include "skin/forms/bsRibbon.h"

namespace skin {

using namespace pl;

// ---- Tabs -----------------------------------------------------------------------------------

TbsRibbonTab::TbsRibbonTab(TCollection* Collection) : TCollectionItem(Collection) {}

TbsRibbonTabs* TbsRibbonTab::Tabs() const { return static_cast<TbsRibbonTabs*>(Collection()); }

void TbsRibbonTab::Assign(TPersistent* Source) {
  if (auto* t = dynamic_cast<TbsRibbonTab*>(Source)) {
    FPage = t->Page();
    return;
  }
  TCollectionItem::Assign(Source);
}

void TbsRibbonTab::SetPage(TbsRibbonPage* Value) {
  if (FPage.get() == Value) return;
  FPage = Value;
  if (Value && Value->Ribbon()) Value->Ribbon()->SetTabIndex(Index());
}

void TbsRibbonTab::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  TbsRibbon* r = Tabs() ? Tabs()->Ribbon : nullptr;
  if (!r) return;
  if (!Value && Page() && Page()->Visible()) Page()->SetVisible(false);
  if (!Value && r->TabIndex() == Index()) {
    TbsRibbonTabs* tabs = Tabs();
    for (int i = Index() + 1; i < tabs->Count(); ++i)
      if (tabs->Items(i)->Visible()) {
        r->SetTabIndex(i);
        return;
      }
    for (int i = Index() - 1; i >= 0; --i)
      if (tabs->Items(i)->Visible()) {
        r->SetTabIndex(i);
        return;
      }
  }
  r->Invalidate();
}

TbsRibbonTabs::TbsRibbonTabs(TbsRibbon* ARibbon) : TCollection(ItemClass<TbsRibbonTab>(), ARibbon), Ribbon(ARibbon) {}

namespace {
bool RibbonReady(const TbsRibbon* R) { return R && !(R->ComponentState() & (csLoading | csDestroying)); }
}  // namespace

TbsRibbonTab* TbsRibbonTabs::Add() {
  auto* t = static_cast<TbsRibbonTab*>(TCollection::Add());
  if (RibbonReady(Ribbon)) CreateTabPage(t);
  return t;
}

TbsRibbonTab* TbsRibbonTabs::Insert(int Index) {
  auto* t = static_cast<TbsRibbonTab*>(TCollection::Insert(Index));
  if (RibbonReady(Ribbon)) CreateTabPage(t);
  return t;
}

void TbsRibbonTabs::Delete(int Index) {
  TbsRibbonTab* t = Items(Index);
  if (!(Ribbon && (Ribbon->ComponentState() & csLoading)))
    if (TbsRibbonPage* p = t->Page()) {
      t->FPage = nullptr;
      delete p;
    }
  TCollection::Delete(Index);
  if (!Ribbon) return;
  // The current index keeps its tab; a deleted current tab passes to the first visible tab from
  // the same index upwards, else downwards.
  const int cur = Ribbon->FTabIndex;
  if (cur > Index) {
    Ribbon->FTabIndex = cur - 1;
  } else if (cur == Index) {
    Ribbon->FTabIndex = -1;
    int next = -1;
    for (int i = Index; i < Count() && next == -1; ++i)
      if (Items(i)->Visible()) next = i;
    for (int i = Index - 1; i >= 0 && next == -1; --i)
      if (Items(i)->Visible()) next = i;
    if (next != -1) Ribbon->SetTabIndex(next);
  }
  Ribbon->Invalidate();
}

void TbsRibbonTabs::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  if (Ribbon && !(Ribbon->ComponentState() & csLoading)) Ribbon->Invalidate();
}

String GetUniqueComponentName(TComponent* AOwner, const String& APrefix) {
  for (int n = 1;; ++n) {
    String name = APrefix + IntToStr(n);
    if (!AOwner || !AOwner->FindComponent(name)) return name;
  }
}

void TbsRibbonTabs::CreateTabPage(TbsRibbonTab* Tab) {
  TComponent* form = GetParentForm(Ribbon);
  if (!form) form = Ribbon->Owner();
  auto* page = TComponent::Create<TbsRibbonPage>(form);
  page->SetRibbon(Ribbon);
  page->SetVisible(false);
  page->SetParent(Ribbon);
  const TRect b = Ribbon->GetPageBounds();
  page->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  page->SetName(GetUniqueComponentName(form, "bsRibbonPage"));
  Tab->FPage = page;
  page->SetCaption(page->Name());
  const bool stop = Ribbon->FStopCheckTabIndex;
  Ribbon->FStopCheckTabIndex = true;
  Ribbon->SetTabIndex(Tab->Index());
  Ribbon->FStopCheckTabIndex = stop;
  Ribbon->Invalidate();
}

// ---- Custom page ----------------------------------------------------------------------------

TbsRibbonCustomPage::TbsRibbonCustomPage(TComponent* AOwner) : TbsNCScrollPage(AOwner, bssaHorizontal, true, false) {}

TbsRibbon* TbsRibbonCustomPage::Ribbon() const { return FRibbon.get(); }

void TbsRibbonCustomPage::SetRibbon(TbsRibbon* Value) { FRibbon = Value; }

TbsSkinControl* TbsRibbonCustomPage::SkinOwner() const { return Ribbon(); }

void TbsRibbonCustomPage::SetPosition(int Value) {
  if (!FCanScroll || !FScroll.Visible()) return;
  const int old = FScroll.Position();
  if (Value == old) return;
  // Whole steps of the difference, clamped by the scroll step itself.
  const int keep = FScroll.ScrollOffset();
  FScroll.SetScrollOffset(std::abs(Value - old));
  FScroll.ScrollStep(Value > old ? 1 : 0);
  FScroll.SetScrollOffset(keep);
}

void TbsRibbonCustomPage::ScrolledControls() {
  TbsRibbon* r = Ribbon();
  if (!r) return;
  r->GetSkinData();
  if (const TbsDataSkinTabControl* e = r->SkinElement(); e && e->StretchEffect) Invalidate();
}

// ---- Page -----------------------------------------------------------------------------------

TbsRibbonPage::TbsRibbonPage(TComponent* AOwner) : TbsRibbonCustomPage(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  SetControlStyle(s);
  SetAnchors({akLeft, akTop, akRight, akBottom});
}

void TbsRibbonPage::SetCaption(const String& Value) {
  FCaption = Value;
  if (Ribbon()) Ribbon()->Invalidate();
}

void TbsRibbonPage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (Parent() && Ribbon()) {
    const TRect b = Ribbon()->GetPageBounds();
    TbsRibbonCustomPage::SetBounds(b.Left, b.Top, b.Width(), b.Height());
    return;
  }
  TbsRibbonCustomPage::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TbsRibbonPage::CreateParams(TCreateParams& Params) {
  TbsRibbonCustomPage::CreateParams(Params);
  Params.WindowClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TbsRibbonPage::WndProc(TMessage& Message) {
  if (Message.Msg == WM_ERASEBKGND) {
    if (Message.WParam) DrawBackground(HDC(Message.WParam));
    Message.Result = 1;
    return;
  }
  TbsRibbonCustomPage::WndProc(Message);
  if (Message.Msg == WM_SIZE) Invalidate();
}

void FillWithTile(TCanvas* C, TBitmap* APicture, const TRect& ASrc, const TRect& D, bool AStretch,
                  TbsStretchType AType) {
  const int tw = ASrc.Width(), th = ASrc.Height(), W = D.Width(), H = D.Height();
  if (tw <= 0 || th <= 0 || W <= 0 || H <= 0) return;
  // A part of the picture is copied out first; the whole picture is used as it is.
  TBitmap part;
  TBitmap* tile = APicture;
  if (ASrc.Left != 0 || ASrc.Top != 0 || tw != APicture->Width() || th != APicture->Height()) {
    part.SetSize(tw, th);
    part.Canvas()->CopyRect({0, 0, tw, th}, APicture->Canvas(), ASrc);
    tile = &part;
  }
  if (AStretch) {
    DrawStretchedBG(C, tile, D.Left, D.Top, W, H, AType);
    return;
  }
  for (int i = 0; i <= W / tw; ++i)
    for (int j = 0; j <= H / th; ++j) C->Draw(D.Left + i * tw, D.Top + j * th, tile);
}

void PaintRibbonBackground(TbsRibbon* R, TCanvas* C, const TRect& P) {
  const TbsDataSkinTabControl* e = R ? R->SkinElement() : nullptr;
  TBitmap* pic = e ? R->SkinElementPicture() : nullptr;
  if (e && e->BGPictureIndex != -1) {
    if (TBitmap* bg = R->SkinData()->ActivePicture(e->BGPictureIndex)) {
      FillWithTile(C, bg, {0, 0, bg->Width(), bg->Height()}, P, e->StretchEffect, e->StretchType);
      return;
    }
  }
  if (e && pic) {
    const TRect src{e->SkinRect.Left + e->ClRect.Left, e->SkinRect.Top + e->ClRect.Top,
                    e->SkinRect.Left + e->ClRect.Right, e->SkinRect.Top + e->ClRect.Bottom};
    FillWithTile(C, pic, src, P, e->StretchEffect, e->StretchType);
    return;
  }
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(P);
}

void TbsRibbonPage::DrawBackground(HDC DC) {
  TbsRibbon* r = Ribbon();
  if (!r || Width() <= 0 || Height() <= 0) return;
  r->GetSkinData();
  TCanvas c;
  c.SetHandle(DC);
  PaintRibbonBackground(r, &c, {0, 0, Width(), Height()});
  c.SetHandle(HDC());
}

}  // namespace skin
