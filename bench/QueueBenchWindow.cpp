#include "bench/QueueBenchWindow.h"

#include <cstdlib>

#include "app/chooser/FormatChooser.h"
#include "app/mainform/MainForm.h"
#include "app/options/OptionsForm.h"
#include "app/program/Program.h"
#include "app/queue/QueueTexts.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/MessageLoop.h"

struct TQueueBenchWindow::TImpl {
  app::TProgramForms forms;
  pl::String folder;
  std::vector<pl::String> files;
};

void TQueueBenchWindow::Init(int& argc, char** argv) { pl::InitPlatform(argc, argv); }

TQueueBenchWindow::TQueueBenchWindow(const pl::String& AHome, int AProfileCode)
    : FImpl(std::make_unique<TImpl>()) {
  // The default output folder lands in this home; the settings file beside it.
  setenv("HOME", AHome.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (AHome + "/.config").c_str(), 1);
  FImpl->forms = app::CreateProgramForms(AHome + "/system.ini");
  app::TForm1* w = FImpl->forms.Form1;
  w->Show();
  w->suiComboBox1->SetItemIndex(0);  // nothing after the run
  w->SourceDialogs.PickFolder = [this](pl::String& AFolder) {
    AFolder = FImpl->folder;
    return true;
  };
  w->SourceDialogs.PickFiles = [this](std::vector<pl::String>& AFiles) {
    AFiles = FImpl->files;
    return true;
  };
  app::TProgramForms f = FImpl->forms;
  w->SourceDialogs.ChooseProfile = [f, AProfileCode] {
    f.Form1->VideoSelectType = AProfileCode;
    f.Form7->NextorCancel = "2";
    f.Form8->Show();
    f.Form8->suiButton1Click(nullptr);  // "确定"
    return f.Form7->NextorCancel == "1";
  };
}

TQueueBenchWindow::~TQueueBenchWindow() {
  bool close = true;
  FImpl->forms.Form1->FormCloseQuery(nullptr, close);
  while (pl::Screen->FormCount() > 0) delete pl::Screen->Forms(pl::Screen->FormCount() - 1);
  pl::ProcessMessages();  // the frees the forms deferred on their way out
}


void TQueueBenchWindow::AddFolder(const pl::String& AFolder) {
  FImpl->folder = AFolder;
  FImpl->forms.Form1->Button25Click(nullptr);  // "添加整个目录"
}

void TQueueBenchWindow::AddFiles(const std::vector<pl::String>& AFiles) {
  FImpl->files = AFiles;
  FImpl->forms.Form1->N2222Click(nullptr);  // "添加多个文件"
}

bool TQueueBenchWindow::Adding() { return FImpl->forms.Form1->Queue->Adding(); }
int TQueueBenchWindow::Rows() { return FImpl->forms.Form1->ReportListView1->Items()->Count(); }
int TQueueBenchWindow::RowsWith(const char* AStatus) {
  int n = 0;
  for (int r = 0; r < Rows(); ++r)
    if (FImpl->forms.Form1->ReportListView1->GetTextAtColRow(app::qcolStatus, r) == AStatus) ++n;
  return n;
}
int TQueueBenchWindow::DoneRows() { return RowsWith(app::kStatusDone); }
int TQueueBenchWindow::ConvertingRows() { return RowsWith(app::kStatusConverting); }
void TQueueBenchWindow::Clear() { FImpl->forms.Form1->btnClearClick(nullptr); }
void TQueueBenchWindow::SetSimultaneous(int ACount) { FImpl->forms.Form1->suiComboBox3->SetItemIndex(ACount - 1); }
void TQueueBenchWindow::Start() { FImpl->forms.Form1->ToolButton3Click(nullptr); }
bool TQueueBenchWindow::Running() { return FImpl->forms.Form1->Queue->Running(); }
bool TQueueBenchWindow::TasksStarted() { return FImpl->forms.Form1->FFmpegQueue1->Working(); }
int TQueueBenchWindow::TasksListed() { return FImpl->forms.Form1->FFmpegQueue1->TasksCount(); }

void TQueueBenchWindow::Stop() {
  auto box = std::make_shared<pl::testkit::FakeMessageBox>();  // answers OK
  pl::MessageBoxService().Set(box);
  FImpl->forms.Form1->btnStopClick(nullptr);
  pl::MessageBoxService().Set(nullptr);
}

void TQueueBenchWindow::SelectRow(int ARow) {
  app::TForm1* w = FImpl->forms.Form1;
  w->ReportListView1->SetFocus();
  w->ReportListView1->Items()->Item(ARow)->SetSelected(true);
  w->ReportListView1->Items()->Item(ARow)->SetFocused(true);
}

void TQueueBenchWindow::PressDown() { pl::testkit::KeyPress(pl::VK_DOWN); }
void TQueueBenchWindow::PressUp() { pl::testkit::KeyPress(pl::VK_UP); }

int TQueueBenchWindow::AddPlainRow(const pl::String& AFile) {
  pl::TListItem* item = FImpl->forms.Form1->ReportListView1->Items()->Add();
  item->SetCaption(std::to_string(Rows()));
  item->SubItems()->Add(AFile);
  return item->Index();
}

pl::String TQueueBenchWindow::SourceOf(int ARow) {
  return FImpl->forms.Form1->ReportListView1->Items()->Item(ARow)->SubItems()->Strings(0);
}

pl::String TQueueBenchWindow::PreviewShowing() {
  media::TFFPlayer& player = *FImpl->forms.Form1->FFPlayer;
  return player.CurrentFrame()->Width() > 0 ? player.FileName() : pl::String();
}
