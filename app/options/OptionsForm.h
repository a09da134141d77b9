#pragma once
// TForm8, the options dialog "选项设置" (576 × 314, no caption buttons, centred on the main
// window): the seven option lists of the chosen output profile in a video group and an audio
// group, "确定" and "取消". Every showing clears the lists and runs the profile lookup for the
// main window's profile code; "确定" reads the chosen texts back into the main window's profile
// fields, closes the format chooser and the dialog and confirms the add (NextorCancel "1").
// The source edit, the disc-target list and the filter boxes exist but are never shown.
//
// Ownership: the controls belong to the form; the form belongs to the application and refers to
// the main window (skins, profile fields, output folder) and the chooser without owning them.
// Threads: UI thread only.

#include <memory>

#include "app/common/AppComboBox.h"
#include "platform/controls/Forms.h"
#include "profiles/OptionDialog.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/forms/bsSkinForms.h"

namespace app {

class TForm1;
class TForm7;

class TForm8 : public pl::TForm {
 public:
  PL_CLASS(TForm8, pl::TForm)
  TForm8(pl::TComponent* AOwner, TForm1* Main);
  ~TForm8() override;

  skin::TbsSkinForm* bsSkinForm1 = nullptr;
  skin::TbsSkinPanel* bsSkinPanel1 = nullptr;  // video group
  skin::TbsSkinStdLabel *Label5 = nullptr, *Label4 = nullptr, *Label20 = nullptr, *Label9 = nullptr;
  TAppComboBox* suiComboBox3 = nullptr;   // resolution
  TAppComboBox* suiComboBox2 = nullptr;   // video bit rate
  TAppComboBox* suiComboBox4 = nullptr;   // frame rate
  TAppComboBox* suiComboBox8 = nullptr;   // aspect mode
  skin::TbsSkinPanel* bsSkinPanel2 = nullptr;  // audio group
  skin::TbsSkinStdLabel *Label7 = nullptr, *Label8 = nullptr, *Label11 = nullptr;
  TAppComboBox* suiComboBox6 = nullptr;   // audio bit rate
  TAppComboBox* suiComboBox7 = nullptr;   // sample rate
  TAppComboBox* suiComboBox10 = nullptr;  // channels
  skin::TbsSkinButton* suiButton1 = nullptr;  // "确定"
  skin::TbsSkinButton* suiButton2 = nullptr;  // "取消"
  // Never shown.
  skin::TbsSkinEdit* suiEdit1 = nullptr;      // the source file
  TAppComboBox* suiComboBox1 = nullptr;       // disc target
  skin::TbsSkinCheckRadioBox* suiCheckBox1 = nullptr;  // "允许截取视频"
  skin::TbsSkinCheckRadioBox *suiCheckBox2 = nullptr, *suiCheckBox3 = nullptr, *suiCheckBox4 = nullptr;

  TForm7* Chooser = nullptr;  // set at start-up

  void FormShow(pl::TObject* Sender);
  void Button3Click(pl::TObject* Sender);  // clear the dialog
  void Button1Click(pl::TObject* Sender);  // the profile lookup
  void Button4Click(pl::TObject* Sender);  // hand the choices over, close chooser and dialog
  void suiButton1Click(pl::TObject* Sender);  // "确定"
  void suiButton2Click(pl::TObject* Sender);  // "取消"

 private:
  class TControls;
  TForm1* main_;
  std::unique_ptr<TControls> controls_;
};

}  // namespace app
