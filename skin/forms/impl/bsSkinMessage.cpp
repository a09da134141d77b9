// TbsSkinMessage: the calls, each building, showing and freeing one message form.
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/forms/bsSkinMessage.h"

using namespace pl;

namespace skin {

TbsSkinMessage::TbsSkinMessage(TComponent* AOwner) : TComponent(AOwner) {
  for (TFont* f : {&FDefaultFont, &FDefaultButtonFont}) {
    f->SetName("Tahoma");
    f->SetHeight(13);
    f->SetStyle({});
  }
}

TbsSkinMessage::~TbsSkinMessage() = default;

void TbsSkinMessage::SetSkinData(TbsSkinData* Value) {
  if (Value == FSD) return;
  if (FSD && FSD != FCtrlFSD) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
}

void TbsSkinMessage::SetCtrlSkinData(TbsSkinData* Value) {
  if (Value == FCtrlFSD) return;
  if (FCtrlFSD && FCtrlFSD != FSD) FCtrlFSD->RemoveFreeNotification(this);
  FCtrlFSD = Value;
  if (FCtrlFSD) FCtrlFSD->FreeNotification(this);
}

void TbsSkinMessage::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSD) FSD = nullptr;
  if (AComponent == FCtrlFSD) FCtrlFSD = nullptr;
}

TbsMessageFormParams TbsSkinMessage::Params(int X, int Y) {
  TbsMessageFormParams p;
  p.SkinData = FSD;
  p.CtrlSkinData = FCtrlFSD;
  p.ButtonSkinDataName = ButtonSkinDataName;
  p.MessageLabelSkinDataName = MessageLabelSkinDataName;
  p.DefaultFont = &FDefaultFont;
  p.DefaultButtonFont = &FDefaultButtonFont;
  p.UseSkinFont = UseSkinFont;
  p.AlphaBlend = AlphaBlend;
  p.AlphaBlendAnimation = AlphaBlendAnimation;
  p.AlphaBlendValue = AlphaBlendValue;
  p.ShowAgainFlag = ShowAgainFlag;
  p.ShowAgainFlagValue = ShowAgainFlagValue;
  p.X = X;
  p.Y = Y;
  return p;
}

int TbsSkinMessage::Run(TbsMessageForm* F, int HelpCtx, const String* HelpFileName, bool PositionHook) {
  int result = mrNone;
  try {
    F->HelpContext = HelpCtx;
    if (HelpFileName) F->HelpFile = *HelpFileName;
    if (PositionHook && OnSetShowPos) {
      int x = F->Left(), y = F->Top();
      OnSetShowPos(x, y, F->Width(), F->Height());
      F->SetLeft(x);
      F->SetTop(y);
    }
    result = F->ShowModal();
  } catch (...) {
    if (F->DisplayCheckBox) ShowAgainFlagValue = !F->DisplayCheckBox->Checked();
    delete F;
    throw;
  }
  if (F->DisplayCheckBox) ShowAgainFlagValue = !F->DisplayCheckBox->Checked();
  delete F;
  return result;
}

int TbsSkinMessage::MessageDlg2(const String& Msg, const String& ACaption, TMsgDlgType DlgType,
                                TMsgDlgButtons Buttons, int HelpCtx) {
  return Run(CreateCaptionMessageForm(Msg, ACaption, DlgType, Buttons, Params()), HelpCtx, nullptr, false);
}

int TbsSkinMessage::MessageDlgHelp2(const String& Msg, const String& ACaption, TMsgDlgType DlgType,
                                    TMsgDlgButtons Buttons, int HelpCtx, const String& HelpFileName) {
  return Run(CreateCaptionMessageForm(Msg, ACaption, DlgType, Buttons, Params()), HelpCtx, &HelpFileName, false);
}

int TbsSkinMessage::MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return Run(CreateMessageForm(Msg, DlgType, Buttons, Params()), HelpCtx, nullptr, false);
}

int TbsSkinMessage::MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                               TMsgDlgBtn DefaultButton) {
  return Run(CreateMessageFormWithDefault(Msg, DlgType, Buttons, DefaultButton, Params()), HelpCtx, nullptr, false);
}

int TbsSkinMessage::MessageDlgHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                   const String& HelpFileName) {
  return Run(CreateMessageForm(Msg, DlgType, Buttons, Params()), HelpCtx, &HelpFileName, false);
}

int TbsSkinMessage::MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X,
                                  int Y) {
  return Run(CreateMessageForm(Msg, DlgType, Buttons, Params(X, Y)), HelpCtx, nullptr, true);
}

int TbsSkinMessage::MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X,
                                  int Y, TMsgDlgBtn DefaultButton) {
  return Run(CreateMessageFormWithDefault(Msg, DlgType, Buttons, DefaultButton, Params(X, Y)), HelpCtx, nullptr,
             true);
}

int TbsSkinMessage::WideMessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return Run(CreateWideMessageForm(Msg, DlgType, Buttons, Params()), HelpCtx, nullptr, false);
}

int TbsSkinMessage::WideMessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                      int X, int Y) {
  return Run(CreateWideMessageForm(Msg, DlgType, Buttons, Params(X, Y)), HelpCtx, nullptr, false);
}

int TbsSkinMessage::CustomMessageDlg(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                     int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx) {
  return Run(CreateCustomMessageForm(Msg, ACaption, AImages, AImageIndex, Buttons, Params()), HelpCtx, nullptr,
             false);
}

int TbsSkinMessage::CustomMessageDlg(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                     int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton) {
  return Run(CreateCustomMessageFormWithDefault(Msg, ACaption, AImages, AImageIndex, Buttons, DefaultButton, Params()),
             HelpCtx, nullptr, false);
}

int TbsSkinMessage::CustomMessageDlgPos(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                        int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y) {
  return Run(CreateCustomMessageForm(Msg, ACaption, AImages, AImageIndex, Buttons, Params(X, Y)), HelpCtx, nullptr,
             true);
}

int TbsSkinMessage::CustomMessageDlgPos(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                        int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                                        TMsgDlgBtn DefaultButton) {
  return Run(
      CreateCustomMessageFormWithDefault(Msg, ACaption, AImages, AImageIndex, Buttons, DefaultButton, Params(X, Y)),
      HelpCtx, nullptr, true);
}

int TbsSkinMessage::CustomMessageDlgHelp(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                         int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx,
                                         const String& HelpFileName) {
  return Run(CreateCustomMessageForm(Msg, ACaption, AImages, AImageIndex, Buttons, Params()), HelpCtx,
             &HelpFileName, false);
}

}  // namespace skin
