// The list box inside every skinned list box: background, rows, event hooks.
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

namespace {

// The row font on C: O's skin font when it uses it, else its default font.
void SetRowFont(TCanvas* C, TbsSkinCustomListBox* O) {
  if (O->UseSkinFont()) {
    C->Font()->SetName(O->FontName);
    C->Font()->SetHeight(O->FontHeight);
    C->Font()->SetStyle(O->FontStyle);
  } else {
    C->Font()->Assign(O->DefaultFont());
  }
}

}  // namespace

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
  SetRowFont(c, o);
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
  SetRowFont(c, o);
  c->Font()->SetColor(color);
  c->Brush()->SetStyle(bsClear);
  TRect t = o->ItemTextRect;
  if (IsNullRect(t)) t = TRect{0, 0, o->SItemRect.Width(), o->SItemRect.Height()};
  t.Right += Rect.Width() - o->SItemRect.Width();
  if (focused && (o->ShowFocus || !selected)) DrawDottedFocusRect(c, TRect{0, 0, b.Width(), b.Height()});
  DrawRowContent(c, Index, t, b.Width(), b.Height(), State);
  Canvas()->Draw(Rect.Left, Rect.Top, &b);
}

}  // namespace skin
