#pragma once
// TbsSkinMessage: modal message boxes drawn by the skin engine. Each call builds a fresh
// TbsMessageForm in code (a skinned label, an icon, up to twelve buttons and an optional
// show-again check box, laid out from the text's size), shows it modally, frees it and returns
// the modal result of the button that closed it (mrCancel for the system close).
//
// Ownership: the component owns its two default fonts; SkinData and CtrlSkinData are plain
// references, cleared when those components are destroyed. The form of a call is owned by the
// application object while the call runs and is freed before the call returns; its controls are
// owned by the form. Threads: UI thread only; a call blocks in the modal loop; OnSetShowPos and
// the Help button's OnHelp run on the UI thread inside the call.

#include <functional>
#include <memory>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "skin/core/bsSkinData.h"

namespace pl {
class TImage;
}

namespace skin {

class TbsSkinForm;
class TbsSkinStdLabel;
class TbsSkinCheckRadioBox;
class TbsSkinButton;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = pl::TSet<TMsgDlgBtn>;
constexpr pl::TModalResult mrClose = 11;

// Moves the form of a positioned call before it shows: current left and top in, new ones out.
using TbsMessageSetShowPosEvent = std::function<void(int& AX, int& AY, int AWidth, int AHeight)>;

// The button of a kind: component name, resource key, built-in caption, modal result.
struct TbsMsgDlgButtonInfo {
  const char* Name;
  const char* ResKey;
  const char* Caption;
  pl::TModalResult Result;
};
const TbsMsgDlgButtonInfo& MsgDlgButtonInfo(TMsgDlgBtn Kind);

// The caption of a button kind: the resource text of its key when SkinData has resource texts
// (empty when the key is missing), else the built-in caption.
pl::String GetMessageButtonCaption(TMsgDlgBtn Kind, TbsSkinData* SkinData);
// The same for a message type ("MSG_CAP_" keys); empty for mtCustom.
pl::String GetMessageDialogCaption(TMsgDlgType DlgType, TbsSkinData* SkinData);

// The form of one message box. Built empty by CreateEx and filled by the builders below.
class TbsMessageForm : public pl::TForm {
 public:
  PL_CLASS(TbsMessageForm, pl::TForm)
  // Border style dialog, key preview on; centred on the screen when X < -10000, else at (X, Y).
  // Creates BSF with no caption buttons.
  TbsMessageForm(pl::TComponent* AOwner, int X, int Y);

  TbsSkinForm* BSF = nullptr;
  TbsSkinCheckRadioBox* DisplayCheckBox = nullptr;
  TbsSkinStdLabel* Message = nullptr;
  // The icon control ("Image"); null when the box shows no icon.
  pl::TImage* Image = nullptr;

  int HelpContext = 0;
  pl::String HelpFile;
  // Asked by the Help button with the help context and file; the form stays open.
  std::function<void(int AHelpContext, const pl::String& AHelpFile)> OnHelp;
  void HelpButtonClick(pl::TObject* Sender);

  // The button of a kind, or null.
  TbsSkinButton* Button(TMsgDlgBtn Kind) const;
  // The control that takes the focus when the form shows (the given default button).
  void SetInitialControl(pl::TWinControl* Control) { FInitialControl = Control; }

 protected:
  void DoShow() override;

 private:
  pl::TComponentRef<pl::TWinControl> FInitialControl;
};

// What every builder takes from the component.
struct TbsMessageFormParams {
  TbsSkinData* SkinData = nullptr;
  TbsSkinData* CtrlSkinData = nullptr;
  pl::String ButtonSkinDataName = "button";
  pl::String MessageLabelSkinDataName = "stdlabel";
  pl::TFont* DefaultFont = nullptr;
  pl::TFont* DefaultButtonFont = nullptr;
  bool UseSkinFont = true;
  bool AlphaBlend = false, AlphaBlendAnimation = false;
  int AlphaBlendValue = 200;
  bool ShowAgainFlag = false, ShowAgainFlagValue = false;
  int X = -10001, Y = -10001;
};

// The builders: each returns a form not yet shown, owned by the application object.
TbsMessageForm* CreateCaptionMessageForm(const pl::String& Msg, const pl::String& ACaption, TMsgDlgType DlgType,
                                         TMsgDlgButtons Buttons, const TbsMessageFormParams& P);
TbsMessageForm* CreateMessageForm(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  const TbsMessageFormParams& P);
TbsMessageForm* CreateMessageFormWithDefault(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                             TMsgDlgBtn DefaultButton, const TbsMessageFormParams& P);
// Never shows the check box.
TbsMessageForm* CreateWideMessageForm(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                      const TbsMessageFormParams& P);
TbsMessageForm* CreateCustomMessageForm(const pl::String& Msg, const pl::String& ACaption,
                                        pl::TCustomImageList* AImages, int AImageIndex, TMsgDlgButtons Buttons,
                                        const TbsMessageFormParams& P);
TbsMessageForm* CreateCustomMessageFormWithDefault(const pl::String& Msg, const pl::String& ACaption,
                                                   pl::TCustomImageList* AImages, int AImageIndex,
                                                   TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                                   const TbsMessageFormParams& P);

class TbsSkinMessage : public pl::TComponent {
 public:
  PL_CLASS(TbsSkinMessage, pl::TComponent)
  explicit TbsSkinMessage(pl::TComponent* AOwner);
  ~TbsSkinMessage() override;

  TbsSkinData* SkinData() const { return FSD; }
  void SetSkinData(TbsSkinData* Value);
  TbsSkinData* CtrlSkinData() const { return FCtrlFSD; }
  void SetCtrlSkinData(TbsSkinData* Value);
  pl::String ButtonSkinDataName = "button";
  pl::String MessageLabelSkinDataName = "stdlabel";
  pl::TFont* DefaultFont() { return &FDefaultFont; }
  void SetDefaultFont(pl::TFont* Value) { FDefaultFont.Assign(Value); }
  pl::TFont* DefaultButtonFont() { return &FDefaultButtonFont; }
  void SetDefaultButtonFont(pl::TFont* Value) { FDefaultButtonFont.Assign(Value); }
  bool AlphaBlend = false, AlphaBlendAnimation = false;
  int AlphaBlendValue = 200;
  bool UseSkinFont = true;
  bool ShowAgainFlag = false;
  // The show-again state: the check box starts checked when false; a call with the check box
  // writes back the negation of the box.
  bool ShowAgainFlagValue = false;
  TbsMessageSetShowPosEvent OnSetShowPos;

  // Every call returns the modal result of the closed form.
  int MessageDlg2(const pl::String& Msg, const pl::String& ACaption, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                  int HelpCtx);
  int MessageDlgHelp2(const pl::String& Msg, const pl::String& ACaption, TMsgDlgType DlgType,
                      TMsgDlgButtons Buttons, int HelpCtx, const pl::String& HelpFileName);
  int MessageDlg(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
  int MessageDlg(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                 TMsgDlgBtn DefaultButton);
  int MessageDlgHelp(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                     const pl::String& HelpFileName);
  int MessageDlgPos(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y);
  int MessageDlgPos(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                    TMsgDlgBtn DefaultButton);
  // The wide calls never show the check box and never call OnSetShowPos.
  int WideMessageDlg(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
  int WideMessageDlgPos(const pl::String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X,
                        int Y);
  int CustomMessageDlg(const pl::String& Msg, const pl::String& ACaption, pl::TCustomImageList* AImages,
                       int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx);
  int CustomMessageDlg(const pl::String& Msg, const pl::String& ACaption, pl::TCustomImageList* AImages,
                       int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton);
  int CustomMessageDlgPos(const pl::String& Msg, const pl::String& ACaption, pl::TCustomImageList* AImages,
                          int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y);
  int CustomMessageDlgPos(const pl::String& Msg, const pl::String& ACaption, pl::TCustomImageList* AImages,
                          int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                          TMsgDlgBtn DefaultButton);
  int CustomMessageDlgHelp(const pl::String& Msg, const pl::String& ACaption, pl::TCustomImageList* AImages,
                           int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, const pl::String& HelpFileName);

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  TbsMessageFormParams Params(int X = -10001, int Y = -10001);
  // Help context and file, the position hook, the modal show, the show-again write-back, free.
  int Run(TbsMessageForm* F, int HelpCtx, const pl::String* HelpFileName, bool PositionHook);

  TbsSkinData* FSD = nullptr;
  TbsSkinData* FCtrlFSD = nullptr;
  pl::TFont FDefaultFont, FDefaultButtonFont;
};

}  // namespace skin
