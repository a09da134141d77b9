#include "skin/controls/bsSkinListBox.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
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

// ---- TbsListBox --------------------------------------------------------------------------------

TbsListBox::TbsListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  TControlStyle s;
  s.Include(csCaptureMouse);
  s.Include(csOpaque);
  s.Include(csDoubleClicks);
  SetControlStyle(s);
}

void TbsListBox::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  Params.Style &= ~WS_BORDER;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  Params.Style |= WS_TABSTOP;
}

void TbsListBox::PaintBackgroundTo(HDC DC, int Y, int H) {
  if (Width() <= 0 || H <= 0) return;
  TBitmap b;
  b.SetSize(Width(), H);
  TbsSkinCustomListBox* o = SkinListBox;
  if (o) o->GetSkinData();
  const bool skinned = o && o->SkinIndex() != -1 && o->Picture;
  const int tw = skinned ? o->ClRect.Width() : 0, th = skinned ? o->ClRect.Height() : 0;
  if (!skinned || tw <= 0 || th <= 0) {
    // Without a skin, or with an empty client piece to tile: the window colour.
    b.Canvas()->Brush()->SetColor(clWindow);
    b.Canvas()->FillRect({0, 0, Width(), H});
  } else {
    const TRect tile{o->SkinRect.Left + o->ClRect.Left, o->SkinRect.Top + o->ClRect.Top,
                     o->SkinRect.Left + o->ClRect.Right, o->SkinRect.Top + o->ClRect.Bottom};
    for (int y = 0; y < H; y += th)
      for (int x = 0; x < Width(); x += tw) {
        const int w = std::min(tw, Width() - x), h = std::min(th, H - y);
        b.Canvas()->CopyRect({x, y, x + w, y + h}, o->Picture->Canvas(),
                             {tile.Left, tile.Top, tile.Left + w, tile.Top + h});
      }
  }
  BitBlt(DC, 0, Y, Width(), H, b.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TbsListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // No border and no room for the platform's bars: the skinned bars stand in for them.
      Message.Result = 0;
      return;
    case WM_NCHITTEST:
      Message.Result = HTCLIENT;
      return;
    case WM_ERASEBKGND:
      PaintBackgroundTo(HDC(static_cast<std::uint64_t>(Message.WParam)), 0, Height());
      Message.Result = 1;
      return;
    case WM_BSPAINTTODC:
      Message.Result = 12851;
      return;
    default:
      break;
  }
  TComponentRef<TControl> self(this);
  TCustomListBox::WndProc(Message);
  if (!self || !SkinListBox) return;
  switch (Message.Msg) {
    case WM_MOUSEWHEEL:
      if (SkinListBox->ScrollBar()) {
        const int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
        SendMessage(Handle(), WM_VSCROLL, delta < 1 ? SB_LINEDOWN : SB_LINEUP, 0);
      }
      SkinListBox->UpDateScrollBar();
      return;
    // The bar follows every change of the items, the selection and the scrolling (never from
    // inside a paint).
    case LB_ADDSTRING: case LB_INSERTSTRING: case LB_DELETESTRING: case LB_RESETCONTENT:
    case LB_SETCURSEL: case LB_SETTOPINDEX: case LB_SETITEMHEIGHT:
    case WM_KEYDOWN: case WM_VSCROLL: case WM_SIZE: case WM_LBUTTONDOWN: case WM_MOUSEMOVE:
      SkinListBox->UpDateScrollBar();
      return;
    default:
      return;
  }
}

void TbsListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= Count()) return;
  if (ItemIndex() == Index) {
    State.Include(odSelected);
    if (Focused()) State.Include(odFocused);
    else State.Exclude(odFocused);
  }
  if (SkinListBox && SkinListBox->SkinIndex() != -1)
    DrawItemSkin(Index, Rect, State);
  else
    DrawItemDefault(Index, Rect, State);
}

void TbsListBox::DrawItemDefault(int Index, TRect Rect, TOwnerDrawState State) {
  TBitmap b;
  b.SetSize(Rect.Width(), Rect.Height());
  TCanvas* c = b.Canvas();
  c->Font()->Assign(Font());
  const bool selected = State.Contains(odSelected);
  c->Brush()->SetColor(selected ? clHighlight : clWindow);
  c->Font()->SetColor(selected ? clHighlightText : Font()->Color());
  c->FillRect({0, 0, b.Width(), b.Height()});
  c->Brush()->SetStyle(bsClear);
  if (SkinListBox && SkinListBox->OnDrawItem)
    SkinListBox->OnDrawItem(c, Index, b.Width(), b.Height(), TRect{2, 0, b.Width() - 2, b.Height()}, State);
  else
    DrawVCenteredTextOffset(c, Items()->Strings(Index), TRect{2, 0, b.Width() - 2, b.Height()}, 0);
  if (State.Contains(odFocused)) DrawDottedFocusRect(c, TRect{0, 0, b.Width(), b.Height()});
  Canvas()->Draw(Rect.Left, Rect.Top, &b);
}

void TbsListBox::DrawItemSkin(int Index, TRect Rect, TOwnerDrawState State) {
  TbsSkinCustomListBox* o = SkinListBox;
  if (!o->Picture || IsNullRect(o->SItemRect)) {
    DrawItemDefault(Index, Rect, State);
    return;
  }
  const bool selected = State.Contains(odSelected), focused = State.Contains(odFocused);
  TRect src = o->SItemRect;
  TColor color = o->FontColor;
  if (selected && focused && !IsNullRect(o->FocusItemRect)) {
    src = o->FocusItemRect;
    color = o->FocusFontColor;
  } else if (selected && !IsNullRect(o->ActiveItemRect)) {
    src = o->ActiveItemRect;
    color = o->ActiveFontColor;
  }
  TBitmap b;
  CreateHSkinImage(o->ItemLeftOffset, o->ItemRightOffset, &b, o->Picture, src, Rect.Width(),
                   src.Height(), o->StretchEffect);
  TCanvas* c = b.Canvas();
  c->Font()->SetName(o->FontName);
  c->Font()->SetHeight(o->FontHeight);
  c->Font()->SetStyle(o->FontStyle);
  c->Font()->SetColor(color);
  c->Brush()->SetStyle(bsClear);
  TRect t = o->ItemTextRect;
  if (IsNullRect(t)) t = TRect{0, 0, o->SItemRect.Width(), o->SItemRect.Height()};
  t.Right += Rect.Width() - o->SItemRect.Width();
  if (focused && o->ShowFocus) DrawDottedFocusRect(c, TRect{0, 0, b.Width(), b.Height()});
  if (o->OnDrawItem) o->OnDrawItem(c, Index, b.Width(), b.Height(), t, State);
  else DrawVCenteredTextOffset(c, Items()->Strings(Index), t, 0);
  Canvas()->Draw(Rect.Left, Rect.Top, &b);
}

// ---- TbsSkinCustomListBox ----------------------------------------------------------------------

TbsSkinCustomListBox::TbsSkinCustomListBox(TComponent* AOwner) : TbsSkinCustomControl(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  s.Include(csOpaque);
  SetControlStyle(s);
  ForcebackGround = true;
  DrawbackGround = false;
  Font()->SetName("Tahoma");
  Font()->SetHeight(13);
  ListBox = TComponent::Create<TbsListBox>(this);
  ListBox->SkinListBox = this;
  ListBox->SetStyle(lbOwnerDrawFixed);
  ListBox->SetItemHeight(FDefaultItemHeight);
  ListBox->SetParent(this);
  FSkinDataName = "listbox";
  SetBounds(Left(), Top(), 120, 120);
}

TbsSkinCustomListBox::~TbsSkinCustomListBox() {
  if (ListBox) ListBox->SkinListBox = nullptr;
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
  if (FIndex == -1) return AItemsCount * ih + 4;
  return SkinRect.Height() - ClRect.Height() + AItemsCount * ih;
}

void TbsSkinCustomListBox::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinListBox*>(FSD->CtrlList[FIndex].get());
  if (!e || !Picture) {
    FIndex = -1;
    return;
  }
  SItemRect = e->SItemRect;
  ActiveItemRect = e->ActiveItemRect;
  FocusItemRect = e->FocusItemRect;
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
}

void TbsSkinCustomListBox::ChangeSkinData() {
  TbsSkinCustomControl::ChangeSkinData();
  FreeVScrollBar();
  ItemHeightChanged();
}

void TbsSkinCustomListBox::LayoutControls() {
  if (!ListBox) return;
  TRect list;
  if (FIndex == -1) {
    list = TRect{2, 2, Width() - 2, Height() - 2};
    if (FScrollBar) {
      FScrollBar->SetBounds(Width() - 20, 1, 19, Height() - 2);
      list.Right = FScrollBar->Left();
    }
  } else {
    int w = Width(), h = Height();
    CalcGeometry(w, h);
    list = NewClRect;
    if (FScrollBar) {
      const int bw = FScrollBar->Width();
      FScrollBar->SetBounds(list.Right - bw, list.Top, bw, list.Height());
      list.Right -= bw;
    }
  }
  ListBox->SetBounds(list.Left, list.Top, std::max(0, list.Width()), std::max(0, list.Height()));
}

void TbsSkinCustomListBox::CreateVScrollBar() {
  FScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  FScrollBar->SetKind(sbVertical);
  FScrollBar->SetBounds(0, 0, 19, 100);
  FScrollBar->SetSkinDataName(FIndex == -1 ? String() : VScrollBarName);
  FScrollBar->OnChange = [this](TObject*) {
    if (!FScrollBar) return;
    SendMessage(ListBox->Handle(), WM_VSCROLL,
                MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(FScrollBar->Position())), 0);
  };
  FScrollBar->SetSkinData(FIndex == -1 ? nullptr : FSD);
  FScrollBar->SetParent(this);
  LayoutControls();
}

void TbsSkinCustomListBox::FreeVScrollBar() {
  if (!FScrollBar) return;
  TbsSkinScrollBar* bar = FScrollBar;
  FScrollBar = nullptr;
  bar->SetVisible(false);
  delete bar;
  LayoutControls();
}

void TbsSkinCustomListBox::UpDateScrollBar() {
  if (!ListBox || FUpdating || !ListBox->HandleAllocated()) return;
  FUpdating = true;
  const int count = ListBox->Count();
  if (FRowCount >= 1 && FRowCount == count) {
    FreeVScrollBar();
  } else {
    int mn = 0, mx = 0;
    GetScrollRange(ListBox->Handle(), SB_VERT, &mn, &mx);
    const int pos = GetScrollPos(ListBox->Handle(), SB_VERT);
    const int ih = std::max(1, ListBox->ItemHeight());
    const int page = ListBox->Height() / ih;
    if (mn < mx && pos <= mx && page < count) {
      if (!FScrollBar) CreateVScrollBar();
      // The list narrowed for the bar: read its range again.
      GetScrollRange(ListBox->Handle(), SB_VERT, &mn, &mx);
      FScrollBar->SetRange(mn, mx, GetScrollPos(ListBox->Handle(), SB_VERT), ListBox->Height() / ih);
      FScrollBar->SetLargeChange(ListBox->Height() / ih);
    } else {
      FreeVScrollBar();
    }
  }
  FUpdating = false;
}

void TbsSkinCustomListBox::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  c->Brush()->SetColor(clBtnShadow);
  c->FillRect({0, 0, B->Width(), B->Height()});
  c->Brush()->SetColor(clWindow);
  c->FillRect({1, 1, B->Width() - 1, B->Height() - 1});
}

void TbsSkinCustomListBox::WndProc(TMessage& Message) {
  TbsSkinCustomControl::WndProc(Message);
  if (Message.Msg == WM_SIZE) {
    LayoutControls();
    UpDateScrollBar();
  }
}

}  // namespace skin
