// The main window's conversion queue: the window's side of TQueueController (its controls as the
// controller's host), the add commands with their dialogs, and the run and editing commands.
#include <utility>

#include "app/chooser/FormatChooser.h"
#include "app/mainform/MainForm.h"
#include "app/options/OptionsForm.h"
#include "app/queue/OpenFilters.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "platform/core/Files.h"
#include "platform/win/Input.h"
#include "skin/forms/bsSkinMessage.h"

namespace app {

namespace {

using pl::TComponent;

// Holds a window's paints while several of its controls change: what they invalidate is painted
// once, in the loop's next paint round, instead of once per change.
class TPaintHold {
 public:
  explicit TPaintHold(pl::TWinControl* AControl)
      : FHandle(AControl && AControl->HandleAllocated() ? AControl->Handle() : pl::HWND{}) {
    if (FHandle) pl::SendMessage(FHandle, pl::WM_SETREDRAW, pl::FALSE, 0);
  }
  ~TPaintHold() {
    if (FHandle) pl::SendMessage(FHandle, pl::WM_SETREDRAW, pl::TRUE, 0);
  }
  TPaintHold(const TPaintHold&) = delete;
  TPaintHold& operator=(const TPaintHold&) = delete;

 private:
  pl::HWND FHandle;
};

// The controller's view of the window.
class TMainQueueHost : public IQueueHost {
 public:
  explicit TMainQueueHost(TForm1& AForm) : F(AForm) {}

  pl::String OutputFolder() override { return F.suiEdit1->Text(); }
  int NamingChoice() override { return std::max(0, F.suiComboBox4->ItemIndex()); }
  int AfterRunChoice() override { return F.suiComboBox1->ItemIndex(); }
  int SimultaneousChoice() override { return std::max(0, F.suiComboBox3->ItemIndex()); }
  int PriorityChoice() override {
    const int i = F.suiComboBox2->ItemIndex();
    return i < 0 ? 3 : i;
  }

  void ApplyControlStates(const TControlStates& S) override {
    pl::TWinControl* const focused = pl::FindControl(pl::GetFocus());
    // Each button repaints its bar at once when it changes; the bars paint once instead.
    const TPaintHold holdTools(F.bsSkinToolBar1), holdList(F.suiButton4->Parent());
    F.ToolButton1->SetEnabled(S.Add);
    F.ToolButton12->SetEnabled(S.Remove);
    F.ToolButton2->SetEnabled(S.Clear);
    F.ToolButton3->SetEnabled(S.Start);
    F.ToolButton5->SetEnabled(S.Pause);
    F.ToolButton4->SetEnabled(S.Stop);
    // Each list button shows its active face or its disabled twin.
    const std::pair<skin::TbsSkinButton*, skin::TbsSkinButton*> twins[] = {
        {F.suiButton4, F.suiButton5}, {F.suiButton8, F.suiButton9}, {F.suiButton6, F.suiButton7},
        {F.suiButton10, F.suiButton13}};
    const bool active[] = {S.ListUp, S.ListDown, S.ListRemove, S.ListClear};
    for (int i = 0; i < 4; ++i) {
      twins[i].first->SetVisible(active[i]);
      twins[i].second->SetVisible(!active[i]);
    }
    F.suiButton3->SetEnabled(S.Options);
    F.suiComboBox4->SetEnabled(S.Options);
    F.suiComboBox3->SetEnabled(S.Options);
    F.suiComboBox2->SetEnabled(S.Options);
    if (F.bsSkinPanel5->Visible() != S.Logo) {
      F.bsSkinPanel5->SetVisible(S.Logo);
      if (S.Logo) F.bsSkinPanel5->BringToFront();
    }
    // What the logo covers takes no keyboard focus.
    F.ReportListView1->SetTabStop(!S.Logo);
    F.suiButton12->SetTabStop(!S.Logo);
    // A focus that these changes hid or covered moves on to the next tab stop the user sees.
    if (focused && focused->Parent() == F.bsSkinPanel1 && (!focused->Showing() || !focused->TabStop()))
      F.SelectNext(focused, true, true);
  }

  void AppendLog(const pl::String& ALine) override {
    if (F.mmoLog) F.mmoLog->Lines()->Add(ALine);
  }

  void ClearLog() override {
    if (F.mmoLog) F.mmoLog->Lines()->Clear();
  }

  void ShowSkinMessage(const pl::String& AText) override {
    skin::TbsSkinMessage box(nullptr);
    box.SetSkinData(F.bsSkinData1);
    box.SetCtrlSkinData(F.bsSkinData1);
    box.MessageDlg2(AText, "提示", skin::mtInformation, skin::TMsgDlgButtons{skin::mbOK}, 0);
  }

  void StopPreview() override {
    F.FFPlayer->Stop(true);
    F.bsSkinSlider1->SetValue(0);
    if (F.ReportListView1->Items()->Count() > 0) F.Panel6->Invalidate();
  }

  pl::String ProgramFolder() override { return media::ExePath(); }

 private:
  TForm1& F;
};

}  // namespace

void TForm1::CreateQueue() {
  queueHost_ = std::make_unique<TMainQueueHost>(*this);
  Queue = std::make_unique<TQueueController>(*FFmpegQueue1, *ReportListView1, *queueHost_);
  Queue->BindRunFlags(Form_pause, Form_stop, T_Down_UP_Move);
  ReportListView1->SetOwnerDraw(true);
  FFLogger1->SetOnLog([this](pl::TObject* S, std::uint32_t Id, media::TLogLevel L, const pl::String& M) {
    Queue->FFLoggerLog(S, Id, L, M);
  });

  N11111->OnClick = [this](pl::TObject* S) { N11111Click(S); };
  N2222->OnClick = [this](pl::TObject* S) { N2222Click(S); };
  N3333->OnClick = [this](pl::TObject* S) { Button25Click(S); };
  ToolButton3->OnClick = [this](pl::TObject* S) { ToolButton3Click(S); };
  ToolButton5->OnClick = [this](pl::TObject* S) { btnPauseClick(S); };
  ToolButton4->OnClick = [this](pl::TObject* S) { btnStopClick(S); };
  ToolButton12->OnClick = [this](pl::TObject* S) { btnRemoveClick(S); };
  ToolButton2->OnClick = [this](pl::TObject* S) { btnClearClick(S); };
  suiButton6->OnClick = [this](pl::TObject* S) { btnRemoveClick(S); };
  suiButton10->OnClick = [this](pl::TObject* S) { btnClearClick(S); };
  suiButton4->OnClick = [this](pl::TObject* S) { Button10Click(S); };
  suiButton8->OnClick = [this](pl::TObject* S) { Button11Click(S); };

  const auto openDialog = [this](bool AMulti) {
    auto* d = TComponent::Create<skin::TbsSkinOpenDialog>(this);
    d->Title = "打开文件";
    d->MultiSelection = AMulti;
    d->SetSkinData(bsSkinData1);
    d->SetCtrlSkinData(bsSkinData1);
    return d;
  };
  OpenDialog1 = openDialog(false);
  OpenDialog2 = openDialog(true);
  Button21Click(this);
  bsSkinSelectDirectoryDialog1 = TComponent::Create<skin::TbsSkinSelectDirectoryDialog>(this);
  bsSkinSelectDirectoryDialog1->Title = "选择目录";
  bsSkinSelectDirectoryDialog1->SetSkinData(bsSkinData1);
  bsSkinSelectDirectoryDialog1->SetCtrlSkinData(bsSkinData1);
  SourceDialogs.PickFile = [this](pl::String& AFile) {
    if (!OpenDialog1->Execute()) return false;
    AFile = OpenDialog1->FileName();
    return true;
  };
  SourceDialogs.PickFiles = [this](std::vector<pl::String>& AFiles) {
    if (!OpenDialog2->Execute()) return false;
    AFiles.clear();
    for (int i = 0; i < OpenDialog2->Files()->Count(); ++i) AFiles.push_back(OpenDialog2->Files()->Strings(i));
    return true;
  };
  SourceDialogs.PickFolder = [this](pl::String& AFolder) {
    // A cancel ends the add (the dialog still holds the folder chosen last).
    if (!bsSkinSelectDirectoryDialog1->Execute()) return false;
    AFolder = bsSkinSelectDirectoryDialog1->Directory;
    return true;
  };
  SourceDialogs.ChooseProfile = [this] {
    if (!Form7) return false;
    Form7->ShowModal();
    return Form7->NextorCancel != "2";
  };
  Queue->OnAddEnded = [this] {
    if (Queue->LastAddedRows() > 0 && !pendingPreviewFile_.empty()) T_Movie_PLayer_FileName = pendingPreviewFile_;
    pendingPreviewFile_.clear();
  };
  Queue->StartUp();
}

void TForm1::Button21Click(pl::TObject*) {
  for (skin::TbsSkinOpenDialog* d : {OpenDialog1, OpenDialog2}) {
    d->Filter = OpenDialogFilter();
    d->FilterIndex = 1;
  }
}

void TForm1::Button7Click(pl::TObject*) { profiles::ResetProfileFields(Profile); }

void TForm1::Button15Click(pl::TObject*) { Queue->Slots().SetAllFree(); }

// ---- Adding sources ----

void TForm1::N11111Click(pl::TObject*) {
  if (Form8 && Form8->suiCheckBox1) {
    Form8->suiCheckBox1->SetChecked(false);
    Form8->suiCheckBox1->SetEnabled(true);
  }
  Button6Click(this);
}

void TForm1::N2222Click(pl::TObject*) {
  if (Form8 && Form8->suiCheckBox1) {
    Form8->suiCheckBox1->SetChecked(false);
    Form8->suiCheckBox1->SetEnabled(false);
  }
  Button22Click(this);
}

void TForm1::Button6Click(pl::TObject*) {
  if (Queue->Running() || Queue->Adding()) return;
  Button7Click(this);
  if (!Queue->LoadLibraries()) return;
  pl::String file;
  if (!SourceDialogs.PickFile || !SourceDialogs.PickFile(file) || !pl::FileExists(file)) return;
  AFileName = file;
  if (!SourceDialogs.ChooseProfile || !SourceDialogs.ChooseProfile()) return;
  pendingPreviewFile_ = file;
  Queue->AddSources(adOneFile, {file}, Profile);
}

void TForm1::Button22Click(pl::TObject*) {
  if (Queue->Running() || Queue->Adding()) return;
  if (Form8 && Form8->suiCheckBox1) Form8->suiCheckBox1->SetEnabled(false);
  Button7Click(this);
  if (!Queue->LoadLibraries()) return;
  std::vector<pl::String> files;
  if (!SourceDialogs.PickFiles || !SourceDialogs.PickFiles(files) || files.empty()) return;
  AFileName = files.back();  // the first source the add takes
  if (!SourceDialogs.ChooseProfile || !SourceDialogs.ChooseProfile()) return;
  Queue->AddSources(adSeveralFiles, std::move(files), Profile);
}

void TForm1::Button25Click(pl::TObject*) {
  if (Queue->Running() || Queue->Adding()) return;
  if (Form8 && Form8->suiCheckBox1) Form8->suiCheckBox1->SetEnabled(false);
  Button7Click(this);
  if (!Queue->LoadLibraries()) return;
  pl::String folder;
  if (!SourceDialogs.PickFolder || !SourceDialogs.PickFolder(folder)) return;
  if (folder.empty() || !pl::DirectoryExists(folder)) return;
  std::vector<pl::String> files = TQueueController::GetFilenames(folder, "*.*");
  if (!files.empty()) AFileName = files.back();
  if (!SourceDialogs.ChooseProfile || !SourceDialogs.ChooseProfile()) return;
  if (files.empty()) {
    queueHost_->ShowSkinMessage("在该目录没有发现可以用的视频或音频文件！");
    return;
  }
  Queue->AddSources(adFolder, std::move(files), Profile);
}

// ---- The run and the editing ----

void TForm1::ToolButton3Click(pl::TObject*) { Queue->StartClick(); }
void TForm1::btnPauseClick(pl::TObject*) { Queue->PauseClick(); }
void TForm1::btnStopClick(pl::TObject*) { Queue->StopClick(); }
void TForm1::btnRemoveClick(pl::TObject*) { Queue->RemoveClick(); }

void TForm1::btnClearClick(pl::TObject*) {
  if (Queue->Running() || Queue->Adding()) return;
  Button7Click(this);
  Queue->ClearClick();
}

void TForm1::Button10Click(pl::TObject*) { Queue->MoveUpClick(); }
void TForm1::Button11Click(pl::TObject*) { Queue->MoveDownClick(); }

}  // namespace app
