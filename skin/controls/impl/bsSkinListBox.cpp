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

// A new window: the platform keeps the scroll state of a multi-column list only for a window
// made with its columns. The lines and the selection outlive the old one.
void TbsListBox::RecreateWindow() {
  if (!HandleAllocated()) return;
  DestroyHandle();
  HandleNeeded();
}

void TbsListBox::CreateWnd() {
  TCustomListBox::CreateWnd();
  if (SkinListBox) SkinListBox->ListBoxCreateWnd();
}

void TbsListBox::SetHorizontalExtentValue(int Value) {
  FHorizontalExtentValue = Value;
  Invalidate();
}

void TbsListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int old = Width();
  TCustomListBox::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (Width() != old && FHorizontalExtentValue > 0) {
    FHorizontalExtentValue = std::max(0, FHorizontalExtentValue + old - Width());
    Invalidate();
  }
}

std::vector<int> TbsListBox::TabStops(TStrings* TabWidths) {
  std::vector<int> stops;
  if (!TabWidths) return stops;
  for (int i = 0; i < TabWidths->Count() && i < 10; ++i) {
    const String& line = TabWidths->Strings(i);
    const bool digits = !line.empty() && line.size() <= 9 &&
                        std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
    stops.push_back(digits ? std::stoi(std::string(line)) : 0);
  }
  return stops;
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

// Below the last row of a one-column list the platform leaves its window colour: the background.
void TbsListBox::PaintRestTo(HDC DC) {
  if (Columns() > 0 || Width() <= 0 || Height() <= 0) return;
  int bottom = 0;
  if (Count() > 0) {
    const int ih = std::max(1, ItemHeight());
    const int last = std::min(Count() - 1, TopIndex() + Height() / ih);
    bottom = ItemRect(last).Bottom;
  }
  if (bottom < Height()) PaintBackgroundTo(DC, bottom, Height() - bottom);
}

void TbsListBox::WndProc(TMessage& Message) {
  if (SkinListBox) {
    bool process = true;
    SkinListBox->ListBoxWndProc(Message, process);
    if (!process) return;
  }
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
      if (SkinListBox) SkinListBox->UpDateScrollBar();
      return;
    case WM_BSPAINTTODC:
      Message.Result = BS_PAINTED;
      return;
    case WM_BSPAINTLISTBGTODC:
      // Only an empty list paints its background for others.
      if (Count() == 0 && Message.LParam == BS_FRAMEPAINTKEY) {
        if (const HDC dc(static_cast<std::uint64_t>(Message.WParam)); dc) PaintBackgroundTo(dc, 0, Height());
        Message.Result = BS_FRAMEPAINTKEY;
        return;
      }
      break;
    default:
      break;
  }
  TComponentRef<TControl> self(this);
  TCustomListBox::WndProc(Message);
  if (!self || !SkinListBox) return;
  TbsSkinCustomListBox* o = SkinListBox;
  switch (Message.Msg) {
    case WM_PAINT:
      if (HDC dc = GetDC(Handle())) {
        PaintRestTo(dc);
        ReleaseDC(Handle(), dc);
      }
      return;
    case WM_MOUSEWHEEL:
      if (o->ScrollBar()) {
        const int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
        SendMessage(Handle(), WM_VSCROLL, delta < 1 ? SB_LINEDOWN : SB_LINEUP, 0);
        o->UpDateScrollBar();
      } else if (TbsSkinScrollBar* h = o->HScrollBar()) {
        const int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
        h->SetPosition(h->Position() + (delta < 1 ? h->SmallChange() : -h->SmallChange()));
      }
      return;
    case WM_LBUTTONDBLCLK:
      o->ListBoxDblClick();
      return;
    case CM_ENTER:
      o->ListBoxEnter();
      return;
    case CM_EXIT:
      o->ListBoxExit();
      return;
    // The bar follows every change of the items, the selection and the scrolling (never from
    // inside a paint).
    case LB_ADDSTRING: case LB_INSERTSTRING: case LB_DELETESTRING: case LB_RESETCONTENT:
    case LB_SETCURSEL: case LB_SETTOPINDEX: case LB_SETITEMHEIGHT:
    case WM_KEYDOWN: case WM_VSCROLL: case WM_HSCROLL: case WM_SIZE: case WM_LBUTTONDOWN: case WM_MOUSEMOVE:
      o->UpDateScrollBar();
      return;
    default:
      return;
  }
}

void TbsListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (SkinListBox) SkinListBox->ListBoxMouseDown(Button, Shift, X, Y);
  TCustomListBox::MouseDown(Button, Shift, X, Y);
}

void TbsListBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (SkinListBox) SkinListBox->ListBoxMouseMove(Shift, X, Y);
  TCustomListBox::MouseMove(Shift, X, Y);
}

void TbsListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (SkinListBox) SkinListBox->ListBoxMouseUp(Button, Shift, X, Y);
  TCustomListBox::MouseUp(Button, Shift, X, Y);
}

void TbsListBox::Click() {
  if (SkinListBox) SkinListBox->ListBoxClick();
  TCustomListBox::Click();
}

void TbsListBox::KeyDown(WORD& Key, TShiftState Shift) {
  if (SkinListBox) {
    SkinListBox->ListBoxKeyDown(Key, Shift);
    // Left and right move the horizontal bar when there is one.
    if (TbsSkinScrollBar* h = SkinListBox->HScrollBar(); h && (Key == VK_LEFT || Key == VK_RIGHT)) {
      h->SetPosition(h->Position() + (Key == VK_LEFT ? -h->SmallChange() : h->SmallChange()));
      Key = 0;
    }
  }
  TCustomListBox::KeyDown(Key, Shift);
}

void TbsListBox::KeyUp(WORD& Key, TShiftState Shift) {
  if (SkinListBox) SkinListBox->ListBoxKeyUp(Key, Shift);
  TCustomListBox::KeyUp(Key, Shift);
}

void TbsListBox::KeyPress(char32_t& Key) {
  if (SkinListBox) SkinListBox->ListBoxKeyPress(Key);
  TCustomListBox::KeyPress(Key);
}

void TbsListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= Count()) return;
  if (ItemIndex() == Index) {
    State.Include(odSelected);
    if (Focused()) State.Include(odFocused);
    else State.Exclude(odFocused);
  }
  TbsSkinCustomListBox* o = SkinListBox;
  if (!o || o->SkinIndex() == -1)
    DrawItemDefault(Index, Rect, State);
  else if (o->UseSkinItemHeight())
    DrawItemSkin(Index, Rect, State);
  else
    DrawItemSkinStretched(Index, Rect, State);
}

void TbsListBox::DrawRowContent(TCanvas* C, int Index, const TRect& T, int W, int H, TOwnerDrawState State) {
  TbsSkinCustomListBox* o = SkinListBox;
  if (o && o->OnDrawItem) {
    auto h = o->OnDrawItem;
    h(C, Index, W, H, T, State);
    return;
  }
  int d = 0;
  if (TCustomImageList* il = o ? o->Images() : nullptr) {
    const int image = o->ImageIndex() >= 0 ? o->ImageIndex() : Index;
    if (image < il->Count())
      il->Draw(C, T.Left - FHorizontalExtentValue, T.Top + T.Height() / 2 - il->Height() / 2, image, true);
    d = il->Width() + 2;
  }
  C->Brush()->SetStyle(bsClear);
  const String& text = Items()->Strings(Index);
  const std::vector<int> stops = TabStops(o ? o->TabWidths() : nullptr);
  if (!stops.empty() && Columns() == 0) {
    // Tabbed text keeps its place: the stops are columns.
    int y = T.Top + T.Height() / 2 - C->TextHeight(text) / 2;
    if (C->Font()->Height() % 2 != 0) --y;
    TabbedTextOut(C->Handle(), T.Left + d + 2, y, text, static_cast<int>(text.size()),
                  static_cast<int>(stops.size()), stops.data(), 0);
  } else {
    DrawVCenteredTextOffset(C, text, T, d - FHorizontalExtentValue);
  }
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
  DrawRowContent(c, Index, TRect{2, 0, b.Width() - 2, b.Height()}, b.Width(), b.Height(), State);
  if (State.Contains(odFocused)) DrawDottedFocusRect(c, TRect{0, 0, b.Width(), b.Height()});
  Canvas()->Draw(Rect.Left, Rect.Top, &b);
}

void TbsListBox::DrawItemSkinStretched(int Index, TRect Rect, TOwnerDrawState State) {
  TbsSkinCustomListBox* o = SkinListBox;
  if (!o->Picture || IsNullRect(o->SItemRect)) {
    DrawItemDefault(Index, Rect, State);
    return;
  }
  const bool selected = State.Contains(odSelected), focused = State.Contains(odFocused);
  const TRect src = focused ? o->FocusItemRect : selected ? o->ActiveItemRect : o->SItemRect;
  TBitmap b;
  b.SetSize(Rect.Width(), Rect.Height());
  TRect cl = o->ItemTextRect;
  InflateRect(&cl, -1, -1);
  DrawSkinImageSizeTo(&b, o->Picture, src, cl, true);
  TRect t = o->ItemTextRect;
  t.Right += b.Width() - o->SItemRect.Width();
  t.Bottom += b.Height() - o->SItemRect.Height();
  TCanvas* c = b.Canvas();
  if (o->UseSkinFont()) {
    c->Font()->SetName(o->FontName);
    c->Font()->SetHeight(o->FontHeight);
    c->Font()->SetStyle(o->FontStyle);
  } else {
    c->Font()->Assign(o->DefaultFont());
  }
  c->Font()->SetColor(focused ? o->FocusFontColor : selected ? o->ActiveFontColor : o->FontColor);
  c->Brush()->SetStyle(bsClear);
  if (!o->OnDrawItem && focused && o->ShowFocus) DrawDottedFocusRect(c, TRect{0, 0, b.Width(), b.Height()});
  DrawRowContent(c, Index, t, b.Width(), b.Height(), State);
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
  if (selected && focused) {
    src = o->FocusItemRect;
    color = o->FocusFontColor;
  } else if (selected) {
    src = o->ActiveItemRect;
    color = o->ActiveFontColor;
  }
  TBitmap b;
  // The normal row's middle is tiled, a state's stretched as the skin says.
  CreateHSkinImage(o->ItemLeftOffset, o->ItemRightOffset, &b, o->Picture, src, Rect.Width(), src.Height(),
                   (selected || focused) && o->StretchEffect);
  TCanvas* c = b.Canvas();
  if (o->UseSkinFont()) {
    c->Font()->SetName(o->FontName);
    c->Font()->SetHeight(o->FontHeight);
    c->Font()->SetStyle(o->FontStyle);
  } else {
    c->Font()->Assign(o->DefaultFont());
  }
  c->Font()->SetColor(color);
  c->Brush()->SetStyle(bsClear);
  TRect t = o->ItemTextRect;
  if (IsNullRect(t)) t = TRect{0, 0, o->SItemRect.Width(), o->SItemRect.Height()};
  t.Right += Rect.Width() - o->SItemRect.Width();
  if (focused && (o->ShowFocus || !selected)) DrawDottedFocusRect(c, TRect{0, 0, b.Width(), b.Height()});
  DrawRowContent(c, Index, t, b.Width(), b.Height(), State);
  Canvas()->Draw(Rect.Left, Rect.Top, &b);
}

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
