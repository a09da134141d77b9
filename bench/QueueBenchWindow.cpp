#include "bench/QueueBenchWindow.h"

#include <filesystem>

#include "app/queue/QueueController.h"
#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/win/MessageLoop.h"

namespace {

class THost : public app::IQueueHost {
 public:
  pl::String OutputFolder() override { return folder; }
  int NamingChoice() override { return 0; }
  int AfterRunChoice() override { return 0; }
  int SimultaneousChoice() override { return simultaneous; }
  int PriorityChoice() override { return 3; }
  void ApplyControlStates(const app::TControlStates&) override {}
  void AppendLog(const pl::String& ALine) override { memo->Lines()->Add(ALine); }
  void ShowSkinMessage(const pl::String&) override {}
  void StopPreview() override {}
  pl::String ProgramFolder() override { return folder; }
  pl::String folder;
  int simultaneous = 0;
  pl::TMemo* memo = nullptr;
};

}  // namespace

struct TQueueBenchWindow::TImpl {
  THost host;
  pl::TForm* form = nullptr;
  pl::listview::TReportListView* list = nullptr;
  std::unique_ptr<media::TFFmpegQueue> queue;
  std::unique_ptr<app::TQueueController> controller;
};

void TQueueBenchWindow::Init(int& argc, char** argv) { pl::InitPlatform(argc, argv); }

TQueueBenchWindow::TQueueBenchWindow(const pl::String& AOutputFolder) : FImpl(std::make_unique<TImpl>()) {
  std::filesystem::create_directories(AOutputFolder);
  FImpl->host.folder = AOutputFolder;
  pl::Application->Initialize();
  FImpl->form = pl::TCustomForm::Create<pl::TForm>(nullptr);
  FImpl->form->SetBounds(0, 0, 874, 528);
  FImpl->list = pl::TComponent::Create<pl::listview::TReportListView>(FImpl->form);
  FImpl->list->SetBounds(0, 0, 600, 400);
  FImpl->list->SetParent(FImpl->form);
  FImpl->list->SetViewStyle(pl::vsReport);
  FImpl->list->SetOwnerDraw(true);
  FImpl->host.memo = pl::TComponent::Create<pl::TMemo>(FImpl->form);
  FImpl->host.memo->SetBounds(900, 0, 100, 100);
  FImpl->host.memo->SetParent(FImpl->form);
  app::SetupQueueColumns(*FImpl->list);
  FImpl->form->Show();
  FImpl->queue = std::make_unique<media::TFFmpegQueue>(nullptr);
  FImpl->controller = std::make_unique<app::TQueueController>(*FImpl->queue, *FImpl->list, FImpl->host);
  FImpl->controller->StartUp();
}

TQueueBenchWindow::~TQueueBenchWindow() {
  FImpl->controller.reset();
  FImpl->queue.reset();
  delete FImpl->form;
}

static profiles::ProfileFields AviFields(const pl::String& folder) {
  profiles::ProfileFields f;
  f.Video_FileExt = ".avi";
  f.Video_VideoCodec = "mpeg4";
  f.Video_AudioCodec = "libmp3lame";
  f.Video_TimeStart = 0;
  f.Video_OutPutFileName = folder + "/first.avi";
  return f;
}

void TQueueBenchWindow::AddFolder(const pl::String& AFolder) {
  FImpl->controller->AddSources(app::adFolder, app::TQueueController::GetFilenames(AFolder, "*.*"),
                                AviFields(FImpl->host.folder));
}

void TQueueBenchWindow::AddFiles(const std::vector<pl::String>& AFiles) {
  FImpl->controller->AddSources(app::adSeveralFiles, AFiles, AviFields(FImpl->host.folder));
}

bool TQueueBenchWindow::Adding() { return FImpl->controller->Adding(); }
int TQueueBenchWindow::Rows() { return FImpl->list->Items()->Count(); }
int TQueueBenchWindow::DoneRows() {
  int n = 0;
  for (int r = 0; r < Rows(); ++r)
    if (FImpl->list->GetTextAtColRow(app::qcolStatus, r) == "完成") ++n;
  return n;
}
void TQueueBenchWindow::Clear() { FImpl->controller->ClearClick(); }
void TQueueBenchWindow::SetSimultaneous(int ACount) { FImpl->host.simultaneous = ACount - 1; }
void TQueueBenchWindow::Start() { FImpl->controller->StartClick(); }
bool TQueueBenchWindow::Running() { return FImpl->controller->Running(); }
