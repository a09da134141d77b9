#include "platform/stdctrls/Labels.h"

#include <algorithm>

#include "platform/controls/Menus.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Window.h"

namespace pl {

// ---- TCustomLabel -------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(TControlStyle{csSetCaption, csReplicatable, csClickEvents, csDoubleClicks,
                                csCaptureMouse});
  SetBounds(Left(), Top(), 65, 17);
  SetParentColor(true);  // the label's face is its parent's
  TControl::SetAutoSize(true);
}

TCustomLabel::~TCustomLabel() = default;

String TCustomLabel::GetLabelText() { return Caption(); }

void TCustomLabel::DoDrawText(TRect& Rect, UINT Flags) {
  String text = GetLabelText();
  if ((Flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += " ";
  if (!showAccelChar_) Flags |= DT_NOPREFIX;
  TCanvas* c = Canvas();
  c->Font()->Assign(Font());
  const HDC dc = c->Handle();
  SetBkMode(dc, TRANSPARENT);
  if (!Enabled() && !(Flags & DT_CALCRECT)) {
    TRect shifted = Rect;
    shifted.Left += 1;
    shifted.Top += 1;
    shifted.Right += 1;
    shifted.Bottom += 1;
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawText(dc, text, -1, &shifted, Flags);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
    DrawText(dc, text, -1, &Rect, Flags);
    return;
  }
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  DrawText(dc, text, -1, &Rect, Flags);
}

void TCustomLabel::Paint() {
  TCanvas* c = Canvas();
  const TRect client = ClientRect();
  if (!transparent_) {
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(client);
  }
  c->Brush()->SetStyle(bsClear);
  static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | kAlign[alignment_];
  TRect r = client;
  if (layout_ != tlTop) {
    // Measure first, then move the text down by the free room.
    TRect calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    const int room = r.Height() - calc.Height();
    r.Top += layout_ == tlBottom ? room : room / 2;
  }
  DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
  if ((ComponentState() & csLoading) || !AutoSize()) return;
  TRect r = ClientRect();
  const HDC dc = GetDC(HWND());
  Canvas()->SetHandle(dc);
  DoDrawText(r, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
  Canvas()->SetHandle(HDC());
  ReleaseDC(HWND(), dc);
  int x = Left();
  if (alignment_ == taRightJustify) x += Width() - r.Right;
  SetBounds(x, Top(), r.Right, r.Bottom);
}

void TCustomLabel::SetAutoSize(bool Value) {
  if (AutoSize() == Value) return;
  TControl::SetAutoSize(Value);
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (showAccelChar_ == Value) return;
  showAccelChar_ = Value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      AdjustBounds();
      return;
    case CM_DIALOGCHAR:
      if (focusControl_ && Enabled() && showAccelChar_ &&
          IsAccel(static_cast<WORD>(Message.WParam), GetLabelText()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        Message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  TGraphicControl::WndProc(Message);
}

// ---- TBevel -------------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(TControlStyle{csReplicatable});
  SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (shape_ == Value) return;
  shape_ = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  const TColor light = clBtnHighlight, dark = clBtnShadow;
  const TColor first = style_ == bsLowered ? dark : light;
  const TColor second = style_ == bsLowered ? light : dark;
  const int w = Width(), h = Height();
  c->Pen()->SetWidth(1);
  auto line = [c](TColor color, int x1, int y1, int x2, int y2) {
    c->Pen()->SetColor(color);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  };
  // Two-colour box: top-left in one colour, bottom-right in the other.
  auto box = [&](int l, int t, int r, int b, TColor tl, TColor br) {
    line(tl, l, b - 1, l, t);
    line(tl, l, t, r, t);
    line(br, r - 1, t + 1, r - 1, b - 1);
    line(br, l, b - 1, r, b - 1);
  };
  switch (shape_) {
    case bsBox: box(0, 0, w, h, first, second); break;
    case bsFrame:
      box(0, 0, w - 1, h - 1, first, first);
      box(1, 1, w, h, second, second);
      break;
    case bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}

// ---- TImage -------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(TControlStyle{csReplicatable, csClickEvents, csDoubleClicks, csCaptureMouse});
  SetBounds(Left(), Top(), 105, 105);
  picture_.OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
}

TImage::~TImage() { picture_.OnChange = nullptr; }

void TImage::PictureChanged(TObject*) {
  if (AutoSize() && picture_.Width() > 0 && picture_.Height() > 0)
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  if (TGraphic* g = picture_.Graphic()) g->SetTransparent(transparent_);
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  if (center_ == Value) return;
  center_ = Value;
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  if (stretch_ == Value) return;
  stretch_ = Value;
  Invalidate();
}

void TImage::SetProportional(bool Value) {
  if (proportional_ == Value) return;
  proportional_ = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  if (TGraphic* g = picture_.Graphic()) g->SetTransparent(Value);
  Invalidate();
}

void TImage::SetAutoSize(bool Value) {
  TGraphicControl::SetAutoSize(Value);
  if (Value) PictureChanged(nullptr);
}

TRect TImage::DestRect() {
  const int pw = picture_.Width(), ph = picture_.Height();
  const int cw = ClientWidth(), ch = ClientHeight();
  if (pw <= 0 || ph <= 0) return TRect{0, 0, 0, 0};
  int w = pw, h = ph;
  if (stretch_ || (proportional_ && (pw > cw || ph > ch))) {
    if (proportional_) {
      // Fit inside, keeping the ratio (64-bit products: large pictures must not overflow).
      if (static_cast<long long>(cw) * ph > static_cast<long long>(ch) * pw) {
        h = ch;
        w = static_cast<int>(static_cast<long long>(ch) * pw / ph);
      } else {
        w = cw;
        h = static_cast<int>(static_cast<long long>(cw) * ph / pw);
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r{0, 0, w, h};
  if (center_) {
    r.Left = (cw - w) / 2;
    r.Top = (ch - h) / 2;
    r.Right = r.Left + w;
    r.Bottom = r.Top + h;
  }
  return r;
}

void TImage::Paint() {
  TGraphic* g = picture_.Graphic();
  if (!g || g->Empty()) return;
  const TRect r = DestRect();
  if (r.Width() == g->Width() && r.Height() == g->Height())
    Canvas()->Draw(r.Left, r.Top, g);
  else
    Canvas()->StretchDraw(r, g);
}

}  // namespace pl
