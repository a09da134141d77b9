#include "skin/core/bsSkinLinkLabel.h"

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/shell/ShellOps.h"
#include "skin/core/bsGlowText.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinLinkLabel::TbsSkinLinkLabel(TComponent* AOwner)
    : TbsSkinLinkLabelLink(AOwner), FDefaultFont(NewDefaultSkinFont(TFontStyles{fsUnderline})) {
  FSkinDataName = "stdlabel";
  SetTransparent(true);
  Font()->Assign(FDefaultFont.get());
  SetCursor(crHandPoint);
}

void TbsSkinLinkLabel::SetSkinData(TbsSkinData* Value) {
  if (FSD == Value) return;
  AttachSkinData(Value);
  if (FSD) ChangeSkinData();
}

void TbsSkinLinkLabel::SetUseUnderLine(bool Value) {
  if (FUseUnderLine == Value) return;
  FUseUnderLine = Value;
  Invalidate();
}

void TbsSkinLinkLabel::GetSkinData() {
  TbsSkinLinkLabelLink::GetSkinData();
  if (FIndex < 0 || FIndex >= static_cast<int>(FSD->CtrlList.size())) return;
  if (auto* e = dynamic_cast<TbsDataSkinStdLabelControl*>(FSD->CtrlList[FIndex].get())) {
    FontName = e->FontName;
    FontColor = e->FontColor;
    FontStyle = e->FontStyle;
    FontHeight = e->FontHeight;
    ActiveFontColor = e->ActiveFontColor;
  }
}

void TbsSkinLinkLabel::ChangeSkinData() {
  GetSkinData();
  Invalidate();
}

void TbsSkinLinkLabel::Click() {
  TCustomLabel::Click();
  if (!FURL.empty()) ShellExecute(HWND(), "open", FURL, "", "", SW_SHOWNORMAL);
}

void TbsSkinLinkLabel::WndProc(TMessage& Message) {
  TCustomLabel::WndProc(Message);
  if ((Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE) &&
      !(ComponentState() & csDesigning)) {
    FMouseIn = Message.Msg == CM_MOUSEENTER;
    Invalidate();
  }
}

void TbsSkinLinkLabel::DoDrawText(TRect& Rect, UINT Flags) {
  GetSkinData();
  String text = GetLabelText();
  if ((Flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += " ";
  if (!ShowAccelChar()) Flags |= DT_NOPREFIX;
  // The glow shifts the text down; a measure includes the shift so that AutoSize fits it.
  TRect r = Rect;
  if (FGlowEffect) {
    r.Top += FGlowSize;
    r.Bottom += FGlowSize;
  }
  const bool skinned = FIndex != -1;
  TCanvas* c = Canvas();
  TFont* f = c->Font();
  const TFontCharset charset =
      FSD && FSD->ResourceStrData() ? FSD->ResourceStrData()->CharSet : FDefaultFont->Charset();
  if (!skinned) {
    f->Assign(FUseSkinFont ? FDefaultFont.get() : Font());
    f->SetCharset(charset);
    if (FMouseIn) f->SetColor(FDefaultActiveFontColor);
    f->SetStyle(f->Style().Include(fsUnderline));
  } else {
    if (FUseSkinFont) {
      f->SetName(FontName);
      f->SetStyle(FontStyle);
      f->SetHeight(FontHeight);
    } else {
      f->Assign(Font());
    }
    TFontStyles st = f->Style();
    f->SetStyle(FUseUnderLine ? st.Include(fsUnderline) : st.Exclude(fsUnderline));
    f->SetCharset(charset);
    f->SetColor(FMouseIn && !FGlowEffect ? ActiveFontColor : FontColor);
  }
  const TColor glowColor = skinned ? ActiveFontColor : FDefaultActiveFontColor;
  c->Brush()->SetStyle(bsClear);
  const HDC dc = c->Handle();
  SetBkMode(dc, TRANSPARENT);
  if (Flags & DT_CALCRECT) {
    DrawText(dc, text, -1, &r, Flags);
    Rect = r;
    return;
  }
  if (Enabled()) {
    TFontStyles st = f->Style();
    f->SetStyle(FUseUnderLine ? st.Include(fsUnderline) : st.Exclude(fsUnderline));
    if (FMouseIn && FGlowEffect) {
      DrawOutlineGlowText(c, r, text, Flags, 0, glowColor, FGlowSize);
    } else {
      SetTextColor(dc, ColorToRGB(f->Color()));
      DrawText(dc, text, -1, &r, Flags);
    }
    return;
  }
  TColor light = clBtnHighlight, dark = clBtnShadow;
  if (skinned && FSD->SkinColors()) {
    light = FSD->SkinColors()->cBtnHighLight();
    dark = FSD->SkinColors()->cBtnShadow();
  }
  TRect shifted{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
  SetTextColor(dc, ColorToRGB(light));
  DrawText(dc, text, -1, &shifted, Flags);
  SetTextColor(dc, ColorToRGB(dark));
  DrawText(dc, text, -1, &r, Flags);
}

}  // namespace skin
