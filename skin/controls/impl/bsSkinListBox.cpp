// The skinned list box: properties, layout, the skinned bars and the skin read.
#include "skin/controls/bsSkinListBox.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

// ---- TbsSkinCustomListBox ----------------------------------------------------------------------

TbsSkinCustomListBox::TbsSkinCustomListBox(TComponent* AOwner)
    : TbsSkinCustomControl(AOwner),
      FTabWidths(std::make_unique<TStringList>()),
      FDefaultCaptionFont(std::make_unique<TFont>()),
      FGlyph(std::make_unique<TBitmap>()) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  s.Include(csOpaque);
  SetControlStyle(s);
  ForcebackGround = true;
  DrawbackGround = false;
  Font()->SetName("Tahoma");
  Font()->SetHeight(13);
  FDefaultCaptionFont->SetName("Tahoma");
  FDefaultCaptionFont->SetHeight(13);
  FDefaultCaptionFont->OnChange = [this](TObject*) {
    if (FIndex == -1 && FCaptionMode) Invalidate();
  };
  ListBox = TComponent::Create<TbsListBox>(this);
  ListBox->SkinListBox = this;
  ListBox->SetStyle(lbOwnerDrawFixed);
  ListBox->SetItemHeight(FDefaultItemHeight);
  ListBox->SetParent(this);
  FSkinDataName = "listbox";
  SetBounds(Left(), Top(), 120, 120);
}

TbsSkinCustomListBox::~TbsSkinCustomListBox() {
  if (HandleAllocated()) KillTimer(Handle(), 1);
  if (ListBox) ListBox->SkinListBox = nullptr;
  if (FImages) FImages->RemoveFreeNotification(this);
}

void TbsSkinCustomListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FScrollBar) FScrollBar = nullptr;
  if (AComponent == FHScrollBar) FHScrollBar = nullptr;
  if (AComponent == ListBox) ListBox = nullptr;
}

void TbsSkinCustomListBox::SetItems(TStrings* Value) {
  Items()->Assign(Value);
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetItemIndex(int Value) {
  ListBox->SetItemIndex(Value);
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetTopIndex(int Value) {
  ListBox->SetTopIndex(Value);
  UpDateScrollBar();
}

void TbsSkinCustomListBox::Clear() {
  ListBox->Clear();
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetRowCount(int Value) {
  FRowCount = Value;
  if (FRowCount != 0) SetHeight(CalcHeight(FRowCount));
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetColumns(int Value) {
  if (Value == ListBox->Columns()) return;
  ListBox->SetColumns(Value);
  ListBox->RecreateWindow();
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetSorted(bool Value) {
  FreeVScrollBar();
  ListBox->SetSorted(Value);
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetHorizontalExtent(bool Value) {
  FHorizontalExtent = Value;
  UpDateScrollBar();
}

void TbsSkinCustomListBox::SetTabWidths(TStrings* Value) {
  FTabWidths->Assign(Value);
  if (FTabWidths->Count() > 0) ListBox->Invalidate();
}

void TbsSkinCustomListBox::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  ListBox->Invalidate();
}

void TbsSkinCustomListBox::SetImageIndex(int Value) {
  FImageIndex = Value;
  ListBox->Invalidate();
}

void TbsSkinCustomListBox::SetUseSkinItemHeight(bool Value) {
  FUseSkinItemHeight = Value;
  ItemHeightChanged();
}

void TbsSkinCustomListBox::SetDefaultItemHeight(int Value) {
  FDefaultItemHeight = Value;
  ItemHeightChanged();
}

void TbsSkinCustomListBox::ItemHeightChanged() {
  const bool skinHeight = FIndex != -1 && FUseSkinItemHeight && !IsNullRect(SItemRect);
  ListBox->SetItemHeight(skinHeight ? SItemRect.Height() : FDefaultItemHeight);
  if (FRowCount != 0) SetHeight(CalcHeight(FRowCount));
  LayoutControls();
  UpDateScrollBar();
  ListBox->Invalidate();
}

int TbsSkinCustomListBox::CalcHeight(int AItemsCount) {
  const int ih = ListBox->ItemHeight();
  int h = FIndex == -1 ? AItemsCount * ih + 4 + (FCaptionMode ? FDefaultCaptionHeight : 0)
                       : SkinRect.Height() - ClRect.Height() + AItemsCount * ih;
  if (FHScrollBar) h += FHScrollBar->Height();
  return h;
}

int TbsSkinCustomListBox::GetItemWidth(int Index, TCanvas* Canvas) {
  return Canvas->TextWidth(Items()->Strings(Index));
}

// ---- Hooks of the inner list box -------------------------------------------------------------

void TbsSkinCustomListBox::ListBoxMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnListBoxMouseDown) OnListBoxMouseDown(this, Button, Shift, X, Y);
}

void TbsSkinCustomListBox::ListBoxMouseMove(TShiftState Shift, int X, int Y) {
  if (OnListBoxMouseMove) OnListBoxMouseMove(this, Shift, X, Y);
}

void TbsSkinCustomListBox::ListBoxMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnListBoxMouseUp) OnListBoxMouseUp(this, Button, Shift, X, Y);
}

void TbsSkinCustomListBox::ListBoxClick() {
  if (OnListBoxClick) OnListBoxClick(this);
}

void TbsSkinCustomListBox::ListBoxDblClick() {
  if (OnListBoxDblClick) OnListBoxDblClick(this);
}

void TbsSkinCustomListBox::ListBoxKeyDown(WORD& Key, TShiftState Shift) {
  if (OnListBoxKeyDown) OnListBoxKeyDown(this, Key, Shift);
}

void TbsSkinCustomListBox::ListBoxKeyUp(WORD& Key, TShiftState Shift) {
  if (OnListBoxKeyUp) OnListBoxKeyUp(this, Key, Shift);
}

void TbsSkinCustomListBox::ListBoxKeyPress(char32_t& Key) {
  if (OnListBoxKeyPress) OnListBoxKeyPress(this, Key);
}

// ---- Skin -----------------------------------------------------------------------------------------

void TbsSkinCustomListBox::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinListBox*>(FSD->CtrlList[FIndex].get());
  if (!e || !Picture) {
    FIndex = -1;
    return;
  }
  const auto orRect = [](const TRect& r, const TRect& fallback) { return IsNullRect(r) ? fallback : r; };
  SItemRect = e->SItemRect;
  ActiveItemRect = orRect(e->ActiveItemRect, SItemRect);
  FocusItemRect = orRect(e->FocusItemRect, SItemRect);
  ItemLeftOffset = e->ItemLeftOffset;
  ItemRightOffset = e->ItemRightOffset;
  ItemTextRect = e->ItemTextRect;
  FontName = e->FontName;
  FontHeight = e->FontHeight;
  FontStyle = e->FontStyle;
  FontColor = e->FontColor;
  ActiveFontColor = e->ActiveFontColor;
  FocusFontColor = e->FocusFontColor;
  ShowFocus = e->ShowFocus;
  VScrollBarName = e->VScrollBarName;
  HScrollBarName = e->HScrollBarName;
  BothScrollBarName = e->BothScrollBarName;
  CaptionRect = e->CaptionRect;
  CaptionFontName = e->CaptionFontName;
  CaptionFontHeight = e->CaptionFontHeight;
  CaptionFontStyle = e->CaptionFontStyle;
  CaptionFontColor = e->CaptionFontColor;
  UpButtonRect = e->UpButtonRect;
  ActiveUpButtonRect = e->ActiveUpButtonRect;
  DownUpButtonRect = orRect(e->DownUpButtonRect, ActiveUpButtonRect);
  DownButtonRect = e->DownButtonRect;
  ActiveDownButtonRect = e->ActiveDownButtonRect;
  DownDownButtonRect = orRect(e->DownDownButtonRect, ActiveDownButtonRect);
  CheckButtonRect = e->CheckButtonRect;
  ActiveCheckButtonRect = e->ActiveCheckButtonRect;
  DownCheckButtonRect = orRect(e->DownCheckButtonRect, ActiveCheckButtonRect);
  ButtonsArea = e->ButtonsArea;
  DisabledButtonsRect = e->DisabledButtonsRect;
}

void TbsSkinCustomListBox::ChangeSkinData() {
  TbsSkinCustomControl::ChangeSkinData();
  FStopUpDateHScrollBar = true;
  if (FIndex == -1) Font()->Assign(DefaultFont());
  NameBars();
  FStopUpDateHScrollBar = false;
  ItemHeightChanged();
}

// The bars' element names and corner state for the current look.
void TbsSkinCustomListBox::NameBars() {
  const bool skinned = FIndex != -1;
  if (FScrollBar) {
    FScrollBar->SetSkinDataName(!skinned ? String() : ListBox->Columns() < 1 ? VScrollBarName : HScrollBarName);
    FScrollBar->SetSkinData(skinned ? FSD : nullptr);
  }
  if (FHScrollBar) {
    const bool both = FScrollBar && ListBox->Columns() < 1;
    FHScrollBar->SetSkinDataName(!skinned ? String() : both ? BothScrollBarName : HScrollBarName);
    FHScrollBar->SetBoth(both);
    if (!skinned && both) FHScrollBar->SetBothMarkerWidth(19);
    FHScrollBar->SetSkinData(skinned ? FSD : nullptr);
  }
}

// ---- Layout and bars -----------------------------------------------------------------------------

void TbsSkinCustomListBox::LayoutControls() {
  if (!ListBox) return;
  const bool skinned = FIndex != -1;
  int c = 1;
  if (skinned) {
    int w = Width(), h = Height();
    CalcGeometry(w, h);
  } else if (FCaptionMode) {
    c = FDefaultCaptionHeight;
  }
  const bool columns = ListBox->Columns() > 0;
  int hh = 0;
  if (!columns && FHScrollBar && FHScrollBar->Visible()) {
    if (!skinned) {
      FHScrollBar->SetBounds(1, Height() - 20, Width() - 2, 19);
      hh = FHScrollBar->Height() - 1;
    } else {
      const int bh = FHScrollBar->Height();
      FHScrollBar->SetBounds(NewClRect.Left, NewClRect.Bottom - bh, NewClRect.Width(), bh);
      hh = bh;
    }
  }
  TRect list = skinned ? TRect{NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom - hh}
                       : TRect{2, c + 1, Width() - 2, Height() - 2 - hh};
  if (FScrollBar && FScrollBar->Visible()) {
    if (!skinned && !columns) {
      FScrollBar->SetBounds(Width() - 20, c, 19, Height() - 1 - c - hh);
      list.Right = FScrollBar->Left();
    } else if (!skinned) {
      FScrollBar->SetBounds(1, Height() - 20, Width() - 2, 19);
      list = TRect{2, c + 1, Width() - 2, FScrollBar->Top()};
    } else if (!columns) {
      const int bw = FScrollBar->Width();
      FScrollBar->SetBounds(NewClRect.Right - bw, NewClRect.Top, bw, NewClRect.Height() - hh);
      list.Right -= bw;
    } else {
      const int bh = FScrollBar->Height();
      FScrollBar->SetBounds(NewClRect.Left, NewClRect.Bottom - bh, NewClRect.Width(), bh);
      list.Bottom = NewClRect.Bottom - bh;
    }
  }
  ListBox->SetBounds(list.Left, list.Top, std::max(0, list.Width()), std::max(0, list.Height()));
}

void TbsSkinCustomListBox::CreateVScrollBar() {
  FScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  FScrollBar->SetKind(ListBox->Columns() > 0 ? sbHorizontal : sbVertical);
  FScrollBar->SetBounds(0, 0, 19, 100);
  FScrollBar->OnChange = [this](TObject*) {
    if (!FScrollBar || !ListBox) return;
    SendMessage(ListBox->Handle(), ListBox->Columns() > 0 ? WM_HSCROLL : WM_VSCROLL,
                MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(FScrollBar->Position())), 0);
  };
  NameBars();
  FScrollBar->SetParent(this);
  LayoutControls();
  Invalidate();
}

void TbsSkinCustomListBox::CreateHScrollBar() {
  FHScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  FHScrollBar->SetKind(sbHorizontal);
  FHScrollBar->SetBounds(0, 0, 100, 19);
  FHScrollBar->OnChange = [this](TObject*) {
    if (FHScrollBar && ListBox) ListBox->SetHorizontalExtentValue(FHScrollBar->Position());
  };
  NameBars();
  FHScrollBar->SetParent(this);
  LayoutControls();
  Invalidate();
}

void TbsSkinCustomListBox::FreeVScrollBar() {
  if (!FScrollBar) return;
  TbsSkinScrollBar* bar = FScrollBar;
  FScrollBar = nullptr;
  bar->SetVisible(false);
  delete bar;
  NameBars();
  LayoutControls();
}

void TbsSkinCustomListBox::FreeHScrollBar() {
  if (!FHScrollBar) return;
  if (ListBox) ListBox->SetHorizontalExtentValue(0);
  TbsSkinScrollBar* bar = FHScrollBar;
  FHScrollBar = nullptr;
  bar->SetVisible(false);
  delete bar;
  LayoutControls();
  if (ListBox) ListBox->Invalidate();
}

void TbsSkinCustomListBox::UpDateScrollBar() {
  if (!ListBox || FUpdating || !ListBox->HandleAllocated()) return;
  FUpdating = true;
  // The scrolling bar runs along the bottom of a multi-column list, else down the side.
  if (FScrollBar && FScrollBar->Kind() != (ListBox->Columns() > 0 ? sbHorizontal : sbVertical)) FreeVScrollBar();
  const int count = ListBox->Count();
  const int ih = std::max(1, ListBox->ItemHeight());
  if (ListBox->Columns() < 1) {
    // Items wider than the list.
    if (!FHorizontalExtent || FStopUpDateHScrollBar) {
      FreeHScrollBar();
    } else {
      TCanvas* c = ListBox->Canvas();
      if (FIndex != -1 && UseSkinFont()) {
        c->Font()->SetName(FontName);
        c->Font()->SetStyle(FontStyle);
        c->Font()->SetHeight(FontHeight);
      } else {
        c->Font()->Assign(ListBox->Font());
      }
      int w = 0;
      for (int i = 0; i < count; ++i) w = std::max(w, GetItemWidth(i, c));
      int page = FIndex == -1 ? ListBox->Width() - 4 : ListBox->Width() - SItemRect.Width() + ItemTextRect.Width();
      if (FImages) page -= FImages->Width() + 4;
      if (page < w) {
        if (!FHScrollBar) CreateHScrollBar();
        FHScrollBar->SetRange(0, w, FHScrollBar->Position(), std::max(1, page));
        const int step = std::max(1, c->TextWidth("0"));
        FHScrollBar->SetSmallChange(step);
        FHScrollBar->SetLargeChange(step);
      } else {
        FreeHScrollBar();
      }
    }
    if (FRowCount >= 1 && FRowCount == count) {
      FreeVScrollBar();
    } else {
      int mn = 0, mx = 0;
      GetScrollRange(ListBox->Handle(), SB_VERT, &mn, &mx);
      const int pos = GetScrollPos(ListBox->Handle(), SB_VERT);
      if (mn < mx && pos <= mx && ListBox->Height() / ih < count) {
        if (!FScrollBar) CreateVScrollBar();
        // The list narrowed for the bar: read its range again.
        GetScrollRange(ListBox->Handle(), SB_VERT, &mn, &mx);
        FScrollBar->SetRange(mn, mx, GetScrollPos(ListBox->Handle(), SB_VERT), ListBox->Height() / ih);
        FScrollBar->SetLargeChange(std::max(1, ListBox->Height() / ih));
      } else {
        FreeVScrollBar();
      }
    }
  } else {
    // Columns: the bar runs along the bottom, one step a column.
    FreeHScrollBar();
    const int columns = ListBox->Columns();
    int mn = 0, mx = 0;
    GetScrollRange(ListBox->Handle(), SB_HORZ, &mn, &mx);
    const int pos = GetScrollPos(ListBox->Handle(), SB_HORZ);
    if (mn < mx && pos <= mx && columns <= mx && (ListBox->Height() / ih) * columns < count) {
      if (!FScrollBar) CreateVScrollBar();
      GetScrollRange(ListBox->Handle(), SB_HORZ, &mn, &mx);
      FScrollBar->SetRange(mn, mx, GetScrollPos(ListBox->Handle(), SB_HORZ), columns);
    } else {
      FreeVScrollBar();
    }
  }
  FUpdating = false;
}

void TbsSkinCustomListBox::WndProc(TMessage& Message) {
  TbsSkinCustomControl::WndProc(Message);
  switch (Message.Msg) {
    case WM_SIZE:
      LayoutControls();
      UpDateScrollBar();
      if (FScrollBar) FScrollBar->Invalidate();
      break;
    case WM_TIMER:
      if (Message.WParam != 1) break;
      if (WaitMode) {
        WaitMode = false;
        KillTimer(Handle(), 1);
        SetTimer(Handle(), 1, 100);
      } else if (TimerMode == 1) {
        StepSelection(-1);
      } else if (TimerMode == 2) {
        StepSelection(1);
      }
      break;
    case CM_MOUSEENTER:
      HitTestCaptionButtons(-1, -1);
      break;
    case CM_MOUSELEAVE:
      for (int i = 0; i < 3; ++i)
        if (Buttons[i].MouseIn) {
          Buttons[i].MouseIn = false;
          RepaintCaptionButton(i);
        }
      ActiveButton = -1;
      break;
    case CM_TEXTCHANGED:
      if (FCaptionMode) Invalidate();
      break;
    default:
      break;
  }
}

}  // namespace skin
