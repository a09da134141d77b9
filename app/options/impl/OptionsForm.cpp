#include "app/options/OptionsForm.h"

#include "app/chooser/FormatChooser.h"
#include "app/common/FormParts.h"
#include "app/mainform/MainForm.h"

namespace app {

namespace {

class TBox : public profiles::OptionBox {
 public:
  explicit TBox(TAppComboBox*& Box) : box_(Box) {}
  void SetEnabled(bool enabled) override { box_->SetEnabled(enabled); }
  void AddItem(const pl::String& text) override { box_->Items()->Add(text); }
  void SetItemIndex(int index) override { box_->SetItemIndex(index); }
  pl::String Text() const override { return box_->Text(); }

 private:
  TAppComboBox*& box_;
};

class TCheck : public profiles::OptionControl {
 public:
  explicit TCheck(skin::TbsSkinCheckRadioBox*& Box) : box_(Box) {}
  void SetEnabled(bool enabled) override { box_->SetEnabled(enabled); }

 private:
  skin::TbsSkinCheckRadioBox*& box_;
};

class TEdit : public profiles::OptionEdit {
 public:
  explicit TEdit(skin::TbsSkinEdit*& Edit) : edit_(Edit) {}
  void SetText(const pl::String& text) override { edit_->SetText(text); }
  pl::String Text() const override { return edit_->Text(); }

 private:
  skin::TbsSkinEdit*& edit_;
};

}  // namespace

// The dialog's controls as the profile table sees them.
class TForm8::TControls {
 public:
  explicit TControls(TForm8& F)
      : channels(F.suiComboBox10), frameSize(F.suiComboBox3), videoBitrate(F.suiComboBox2), frameRate(F.suiComboBox4),
        audioBitrate(F.suiComboBox6), sampleRate(F.suiComboBox7), aspect(F.suiComboBox8), target(F.suiComboBox1),
        flipH(F.suiCheckBox2), flipV(F.suiCheckBox3), negative(F.suiCheckBox4), source(F.suiEdit1),
        dialog{channels, frameSize, videoBitrate, frameRate, audioBitrate, sampleRate, aspect, target,
               flipH,    flipV,     negative,     source} {}
  TBox channels, frameSize, videoBitrate, frameRate, audioBitrate, sampleRate, aspect, target;
  TCheck flipH, flipV, negative;
  TEdit source;
  profiles::OptionDialogControls dialog;
};

TForm8::TForm8(pl::TComponent* AOwner, TForm1* Main) : pl::TForm(AOwner), main_(Main) {
  skin::TbsSkinData* sd = Main->bsSkinData1;
  bsSkinForm1 = SetUpSkinnedDialog(*this, pl::poMainFormCenter, "选项设置", sd);

  const auto panel = [&](int l, int t, int w, int h) {
    auto* p = MakeControl<skin::TbsSkinPanel>(this, this, l, t, w, h);
    p->SetSkinData(sd);
    return p;
  };
  const auto label = [&](pl::TWinControl* parent, const char* caption, int l, int t) {
    auto* lb = MakeControl<skin::TbsSkinStdLabel>(this, parent, l, t, 80, 16);
    lb->SetCaption(caption);
    lb->SetSkinData(sd);
    return lb;
  };
  const auto list = [&](pl::TWinControl* parent, int l, int t, int w) {
    auto* cb = MakeControl<TAppComboBox>(this, parent, l, t, w, 22);
    cb->SetSkinData(sd);
    return cb;
  };
  bsSkinPanel1 = panel(25, 24, 521, 116);
  Label5 = label(bsSkinPanel1, "视频分辨率：", 12, 27);
  suiComboBox3 = list(bsSkinPanel1, 88, 23, 161);
  Label4 = label(bsSkinPanel1, "视频比特率：", 266, 31);
  suiComboBox2 = list(bsSkinPanel1, 342, 27, 161);
  Label20 = label(bsSkinPanel1, "视频帧率：", 12, 72);
  suiComboBox4 = list(bsSkinPanel1, 88, 68, 161);
  Label9 = label(bsSkinPanel1, "视频缩放比：", 266, 72);
  suiComboBox8 = list(bsSkinPanel1, 342, 68, 163);
  bsSkinPanel2 = panel(25, 146, 521, 100);
  Label7 = label(bsSkinPanel2, "音频比特率：", 40, 30);
  suiComboBox6 = list(bsSkinPanel2, 40, 53, 113);
  Label8 = label(bsSkinPanel2, "音频采样率：", 201, 30);
  suiComboBox7 = list(bsSkinPanel2, 201, 53, 113);
  Label11 = label(bsSkinPanel2, "声道设置：", 361, 30);
  suiComboBox10 = list(bsSkinPanel2, 361, 53, 113);
  suiButton1 = MakeControl<skin::TbsSkinButton>(this, this, 364, 273, 75, 25);
  suiButton1->SetCaption("确定");
  suiButton1->SetSkinData(sd);
  suiButton1->SetDefault(true);  // Enter accepts
  suiButton1->OnClick = [this](pl::TObject* S) { suiButton1Click(S); };
  suiButton2 = MakeControl<skin::TbsSkinButton>(this, this, 470, 273, 75, 25);
  suiButton2->SetCaption("取消");
  suiButton2->SetSkinData(sd);
  suiButton2->SetCancel(true);  // Escape cancels
  suiButton2->OnClick = [this](pl::TObject* S) { suiButton2Click(S); };

  suiEdit1 = MakeControl<skin::TbsSkinEdit>(this, this, 0, 330, 300, 22);
  suiEdit1->SetReadOnly(true);
  suiComboBox1 = list(this, 0, 360, 160);
  suiCheckBox1 = MakeControl<skin::TbsSkinCheckRadioBox>(this, this, 0, 390, 120, 20);
  suiCheckBox1->SetCaption("允许截取视频");
  suiCheckBox2 = MakeControl<skin::TbsSkinCheckRadioBox>(this, this, 130, 390, 120, 20);
  suiCheckBox2->SetCaption("视频水平翻转");
  suiCheckBox3 = MakeControl<skin::TbsSkinCheckRadioBox>(this, this, 260, 390, 120, 20);
  suiCheckBox3->SetCaption("视频垂直翻转");
  suiCheckBox4 = MakeControl<skin::TbsSkinCheckRadioBox>(this, this, 390, 390, 120, 20);
  suiCheckBox4->SetCaption("视频底片效果");
  for (pl::TControl* c : std::initializer_list<pl::TControl*>{suiEdit1, suiComboBox1, suiCheckBox1, suiCheckBox2,
                                                              suiCheckBox3, suiCheckBox4})
    c->SetVisible(false);

  controls_ = std::make_unique<TControls>(*this);
  SetClientWidth(576);
  SetClientHeight(314);
  OnShow = [this](pl::TObject* S) { FormShow(S); };
}

TForm8::~TForm8() = default;

void TForm8::FormShow(pl::TObject*) {
  Button3Click(this);
  Button1Click(this);
}

void TForm8::Button3Click(pl::TObject*) {
  suiEdit1->SetText("");
  for (TAppComboBox* b : {suiComboBox1, suiComboBox2, suiComboBox3, suiComboBox4, suiComboBox6, suiComboBox7,
                          suiComboBox8, suiComboBox10}) {
    b->SetText("");
    b->Items()->Clear();
  }
  for (skin::TbsSkinCheckRadioBox* c : {suiCheckBox2, suiCheckBox3, suiCheckBox4}) c->SetChecked(false);
  main_->Profile.Video_VideoFilters.clear();
  main_->Profile.Video_VideoTag.clear();
}

void TForm8::Button1Click(pl::TObject*) {
  profiles::LookupProfile(main_->VideoSelectType, main_->AFileName, main_->suiEdit1->Text(), controls_->dialog,
                          main_->Profile);
}

void TForm8::Button4Click(pl::TObject*) {
  profiles::ConfirmOptions(controls_->dialog, main_->suiEdit1->Text(), main_->Profile);
  main_->Profile.Video_TimeStart = 0;
  main_->StartTime_TimeLength = "NoSelect";
  if (Chooser) Chooser->Close();
  Close();
}

void TForm8::suiButton1Click(pl::TObject*) {
  // A code without a profile leaves every list empty: nothing to hand over, the dialog stays.
  if (suiComboBox6->Items()->Count() == 0) return;
  Button4Click(this);
  if (Chooser) Chooser->NextorCancel = "1";
}

void TForm8::suiButton2Click(pl::TObject*) { Close(); }

}  // namespace app
