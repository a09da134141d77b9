// The message form and its builders: texts, layout of label, icon, check box and button row.
#include <algorithm>

#include "platform/stdctrls/Labels.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMessage.h"

using namespace pl;

namespace skin {

namespace {

constexpr TbsMsgDlgButtonInfo kButtons[] = {
    {"Yes", "MSG_BTN_YES", "&Yes", mrYes},
    {"No", "MSG_BTN_NO", "&No", mrNo},
    {"OK", "MSG_BTN_OK", "OK", mrOk},
    {"Cancel", "MSG_BTN_CANCEL", "Cancel", mrCancel},
    {"Abort", "MSG_BTN_ABORT", "&Abort", mrAbort},
    {"Retry", "MSG_BTN_RETRY", "&Retry", mrRetry},
    {"Ignore", "MSG_BTN_IGNORE", "&Ignore", mrIgnore},
    {"All", "MSG_BTN_ALL", "&All", mrAll},
    {"NoToAll", "MSG_BTN_NOTOALL", "N&oToAll", mrNoToAll},
    {"YesToAll", "MSG_BTN_YESTOALL", "&YesToAll", mrYesToAll},
    {"Help", "MSG_BTN_HELP", "&Help", mrNone},
    {"Close", "MSG_BTN_CLOSE", "Close", mrClose},
};
constexpr int kButtonKinds = 12;

struct TypeInfo {
  const char* ResKey;  // null: the caption is empty
  const char* Caption;
  int IconId;          // 0: no icon
};
constexpr TypeInfo kTypes[] = {
    {"MSG_CAP_WARNING", "Warning", IDI_EXCLAMATION},
    {"MSG_CAP_ERROR", "Error", IDI_HAND},
    {"MSG_CAP_INFORMATION", "Information", IDI_ASTERISK},
    {"MSG_CAP_CONFIRM", "Confirm", IDI_QUESTION},
    {nullptr, "", 0},
};

constexpr const char* kShowFlagKey = "MSG_CAP_SHOWFLAG";
constexpr const char* kShowFlagText = "Do not display this message again";
constexpr int kButtonWidth = 70, kButtonGap = 10, kDefaultButtonHeight = 25;
constexpr int kLabelLeft = 50, kLabelTop = 15, kIconLeft = 5, kIconSize = 32;

bool HasResStrings(TbsSkinData* Sd) { return Sd && Sd->ResourceStrData(); }

// Where the icon comes from.
struct IconSource {
  bool System = true;  // the type's system icon, else an image-list entry
  TMsgDlgType DlgType = mtCustom;
  TCustomImageList* Images = nullptr;
  int ImageIndex = -1;
};

struct BuildArgs {
  String Msg;
  bool TypeCaption = false;  // the caption comes from the type
  String Caption;
  TMsgDlgType DlgType = mtCustom;
  TMsgDlgButtons Buttons;
  IconSource Icon;
  bool HasDefault = false;  // the caller named the default button
  TMsgDlgBtn DefaultButton = mbOK;
  bool CheckBoxAllowed = true;
};

int ButtonHeight(const TbsMessageFormParams& P) {
  TbsSkinData* sd = P.CtrlSkinData;
  if (!sd || sd->Empty) return kDefaultButtonHeight;
  const int i = sd->GetControlIndex(P.ButtonSkinDataName);
  if (i == -1) return kDefaultButtonHeight;
  auto* e = dynamic_cast<TbsDataSkinButtonControl*>(sd->CtrlList[static_cast<std::size_t>(i)].get());
  return e ? e->SkinRect.Height() : kDefaultButtonHeight;
}

void PlaceIcon(TbsMessageForm* F, const IconSource& Src, int LabelTop, int LabelHeight) {
  if (Src.System) {
    const int id = kTypes[Src.DlgType].IconId;
    TPngImage png;
    if (id == 0 || !LoadSystemIcon(id, kIconSize, png)) return;
    auto* img = TComponent::Create<TImage>(F);
    img->SetName("Image");
    img->SetParent(F);
    img->Picture()->SetGraphic(&png);
    img->SetBounds(kIconLeft, std::max(10, LabelTop + LabelHeight / 2 - 16), kIconSize, kIconSize);
    F->Image = img;
    return;
  }
  TCustomImageList* list = Src.Images;
  if (!list || Src.ImageIndex < 0 || Src.ImageIndex > list->Count() - 1) return;
  auto* img = TComponent::Create<TImage>(F);
  img->SetName("Image");
  img->SetParent(F);
  img->SetTransparent(true);
  list->GetBitmap(Src.ImageIndex, img->Picture()->Bitmap());
  img->SetBounds(kIconLeft, LabelTop + LabelHeight / 2 - 16, list->Width(), list->Height());
  F->Image = img;
}

TbsMessageForm* Build(const BuildArgs& A, const TbsMessageFormParams& P) {
  auto* F = TComponent::Create<TbsMessageForm>(Application, P.X, P.Y);
  try {
    TbsSkinForm* bsf = F->BSF;
    bsf->SetSkinData(P.SkinData);
    bsf->SetMenusSkinData(P.CtrlSkinData);
    bsf->SetAlphaBlend(P.AlphaBlend);
    bsf->AlphaBlendAnimation = P.AlphaBlendAnimation;
    bsf->SetAlphaBlendValue(P.AlphaBlendValue);
    F->HandleNeeded();  // the client size below is measured in the skinned frame

    const int bh = ButtonHeight(P);
    int n = 0;
    for (int k = 0; k < kButtonKinds; ++k)
      if (A.Buttons.Contains(static_cast<TMsgDlgBtn>(k))) ++n;
    const int rowWidth = n > 0 ? n * kButtonWidth + (n - 1) * kButtonGap : 0;

    if (!A.TypeCaption)
      F->SetCaption(A.Caption);
    else if (A.DlgType == mtCustom)
      F->SetCaption(Application->Title());
    else
      F->SetCaption(GetMessageDialogCaption(A.DlgType, P.CtrlSkinData));

    auto* label = TComponent::Create<TbsSkinStdLabel>(F);
    label->SetName("Message");
    if (P.DefaultFont) {
      label->Font()->Assign(P.DefaultFont);
      label->SetDefaultFont(P.DefaultFont);
    }
    label->SetUseSkinFont(P.UseSkinFont);
    label->SetSkinDataName(P.MessageLabelSkinDataName);
    label->SetSkinData(P.CtrlSkinData);
    label->SetParent(F);
    label->SetTransparent(true);
    label->SetAutoSize(true);
    label->SetCaption(A.Msg);
    label->SetLeft(kLabelLeft);
    label->SetTop(kLabelTop);
    F->Message = label;
    const int labelExtent = label->Left() + label->Width();

    PlaceIcon(F, A.Icon, label->Top(), label->Height());

    int ch = bh + label->Height() + 50;
    int cw = std::max(rowWidth, labelExtent) + 40;

    if (P.ShowAgainFlag && A.CheckBoxAllowed) {
      ch += 40;
      auto* cb = TComponent::Create<TbsSkinCheckRadioBox>(F);
      cb->SetName("checkbox");
      cb->SetDefaultHeight(30);
      cb->SetChecked(!P.ShowAgainFlagValue);
      cb->SetParent(F);
      if (P.DefaultFont) cb->SetDefaultFont(P.DefaultFont);
      cb->SetUseSkinFont(P.UseSkinFont);
      cb->SetSkinData(P.CtrlSkinData);
      const int top = ch - bh - 50;
      String text = kShowFlagText;
      if (HasResStrings(P.CtrlSkinData)) {
        text = P.CtrlSkinData->ResourceStrData()->GetResStr(kShowFlagKey);
        if (text.empty()) text = kShowFlagText;
      }
      cb->SetCaption(text);
      TCanvas* c = F->Canvas();
      if (cb->SkinIndex() != -1 && P.UseSkinFont) {
        c->Font()->SetName(cb->FontName);
        c->Font()->SetHeight(cb->FontHeight);
      } else if (P.DefaultFont) {
        c->Font()->Assign(P.DefaultFont);
      }
      const int w = c->TextWidth(text);
      if (cw < w + 60) cw = w + 60;
      cb->SetBounds(5, top, w + 55, cb->DefaultHeight());
      F->DisplayCheckBox = cb;
    }

    F->SetClientWidth(cw);
    F->SetClientHeight(ch);
    if (bsf->GetMaxWidth() < F->Width())
      F->SetWidth(bsf->GetMaxWidth());
    else if (F->Width() < bsf->GetMinWidth())
      F->SetWidth(bsf->GetMinWidth());

    TMsgDlgBtn defKind = mbRetry;
    if (A.HasDefault)
      defKind = A.DefaultButton;
    else if (A.Buttons.Contains(mbOK))
      defKind = mbOK;
    else if (A.Buttons.Contains(mbYes))
      defKind = mbYes;
    const TMsgDlgBtn cancelKind = A.Buttons.Contains(mbCancel) ? mbCancel : A.Buttons.Contains(mbNo) ? mbNo : mbOK;

    // Centred in the client area the form ended up with (the frame may have widened it).
    const int clientW = F->ClientWidth(), clientH = F->ClientHeight();
    int x = (clientW - rowWidth) / 2;
    for (int k = 0; k < kButtonKinds; ++k) {
      const auto kind = static_cast<TMsgDlgBtn>(k);
      if (!A.Buttons.Contains(kind)) continue;
      const TbsMsgDlgButtonInfo& info = kButtons[k];
      auto* b = TComponent::Create<TbsSkinButton>(F);
      b->SetParent(F);
      b->SetName(info.Name);
      b->SetCanFocused(true);
      b->SetCaption(GetMessageButtonCaption(kind, P.CtrlSkinData));
      b->SetModalResult(info.Result);
      if (kind == defKind) {
        b->SetDefault(true);
        if (A.HasDefault) F->SetInitialControl(b);
      }
      if (kind == cancelKind) b->SetCancel(true);
      b->SetDefaultHeight(bh);
      b->SetBounds(x, clientH - bh - 10, kButtonWidth, bh);
      if (P.DefaultButtonFont) b->SetDefaultFont(P.DefaultButtonFont);
      b->SetUseSkinFont(P.UseSkinFont);
      if (kind == mbHelp) b->OnClick = [F](TObject* Sender) { F->HelpButtonClick(Sender); };
      b->SetSkinDataName(P.ButtonSkinDataName);
      b->SetSkinData(P.CtrlSkinData);
      x += kButtonWidth + kButtonGap;
    }
  } catch (...) {
    delete F;
    throw;
  }
  return F;
}

}  // namespace

const TbsMsgDlgButtonInfo& MsgDlgButtonInfo(TMsgDlgBtn Kind) { return kButtons[Kind]; }

String GetMessageButtonCaption(TMsgDlgBtn Kind, TbsSkinData* SkinData) {
  if (HasResStrings(SkinData)) return SkinData->ResourceStrData()->GetResStr(kButtons[Kind].ResKey);
  return kButtons[Kind].Caption;
}

String GetMessageDialogCaption(TMsgDlgType DlgType, TbsSkinData* SkinData) {
  const TypeInfo& t = kTypes[DlgType];
  if (!t.ResKey) return "";
  if (HasResStrings(SkinData)) return SkinData->ResourceStrData()->GetResStr(t.ResKey);
  return t.Caption;
}

// ---- TbsMessageForm ------------------------------------------------------------------------------

TbsMessageForm::TbsMessageForm(TComponent* AOwner, int X, int Y) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetKeyPreview(true);
  if (X < -10000) {
    SetPosition(poScreenCenter);
  } else {
    SetPosition(poDesigned);
    SetLeft(X);
    SetTop(Y);
  }
  BSF = TComponent::Create<TbsSkinForm>(this);
  BSF->SetBorderIcons({});
}

void TbsMessageForm::HelpButtonClick(TObject*) {
  if (OnHelp) OnHelp(HelpContext, HelpFile);
}

void TbsMessageForm::DoShow() {
  if (FInitialControl) SetActiveControl(FInitialControl.get());
  TForm::DoShow();
}

TbsSkinButton* TbsMessageForm::Button(TMsgDlgBtn Kind) const {
  return dynamic_cast<TbsSkinButton*>(FindComponent(kButtons[Kind].Name));
}

// ---- Builders ------------------------------------------------------------------------------------

namespace {

// A box with the icon of DlgType, captioned by the type unless a caption is set afterwards.
BuildArgs TypeArgs(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  BuildArgs a;
  a.Msg = Msg;
  a.TypeCaption = true;
  a.DlgType = DlgType;
  a.Buttons = Buttons;
  a.Icon.DlgType = DlgType;
  return a;
}

// A box captioned ACaption with image AImageIndex of AImages.
BuildArgs CustomArgs(const String& Msg, const String& ACaption, TCustomImageList* AImages, int AImageIndex,
                     TMsgDlgButtons Buttons) {
  BuildArgs a;
  a.Msg = Msg;
  a.Caption = ACaption;
  a.Buttons = Buttons;
  a.Icon.System = false;
  a.Icon.Images = AImages;
  a.Icon.ImageIndex = AImageIndex;
  return a;
}

// A with DefaultButton as the named default.
BuildArgs WithDefault(BuildArgs A, TMsgDlgBtn DefaultButton) {
  A.HasDefault = true;
  A.DefaultButton = DefaultButton;
  return A;
}

}  // namespace

TbsMessageForm* CreateCaptionMessageForm(const String& Msg, const String& ACaption, TMsgDlgType DlgType,
                                         TMsgDlgButtons Buttons, const TbsMessageFormParams& P) {
  BuildArgs a = TypeArgs(Msg, DlgType, Buttons);
  a.TypeCaption = false;
  a.Caption = ACaption;
  return Build(a, P);
}

TbsMessageForm* CreateMessageForm(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  const TbsMessageFormParams& P) {
  return Build(TypeArgs(Msg, DlgType, Buttons), P);
}

TbsMessageForm* CreateMessageFormWithDefault(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                             TMsgDlgBtn DefaultButton, const TbsMessageFormParams& P) {
  return Build(WithDefault(TypeArgs(Msg, DlgType, Buttons), DefaultButton), P);
}

TbsMessageForm* CreateWideMessageForm(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                      const TbsMessageFormParams& P) {
  BuildArgs a = TypeArgs(Msg, DlgType, Buttons);
  a.CheckBoxAllowed = false;
  return Build(a, P);
}

TbsMessageForm* CreateCustomMessageForm(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                        int AImageIndex, TMsgDlgButtons Buttons, const TbsMessageFormParams& P) {
  return Build(CustomArgs(Msg, ACaption, AImages, AImageIndex, Buttons), P);
}

TbsMessageForm* CreateCustomMessageFormWithDefault(const String& Msg, const String& ACaption,
                                                   TCustomImageList* AImages, int AImageIndex,
                                                   TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                                   const TbsMessageFormParams& P) {
  return Build(WithDefault(CustomArgs(Msg, ACaption, AImages, AImageIndex, Buttons), DefaultButton), P);
}

}  // namespace skin
