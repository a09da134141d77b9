#include "app/queue/QueueController.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

#include "app/queue/AfterRun.h"
#include "app/queue/OutputNaming.h"
#include "app/queue/OutputRecord.h"
#include "app/queue/QueueTexts.h"
#include "app/queue/RunOutputNames.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/core/Threads.h"

namespace app {

using pl::String;

const TQueueColumnSpec kQueueColumns[kQueueColumnCount] = {
    {"序号", 36},   {"视频源文件", 152}, {"源格式", 50}, {"目标格式", 60},
    {"当前时间", 64}, {"转换大小", 64},   {"转换进度", 88}, {"状态", 68},
};

void SetupQueueColumns(pl::listview::TReportListView& AList) {
  AList.SetGridLines(true);
  AList.SetItemHeight(20);
  // The header is the platform's (not owner-drawn): its colour applies only if that changes.
  AList.SetHeaderColor(static_cast<pl::TColor>(0xE9B478));
  AList.SetHeaderHeight(15);
  pl::TFont& header = *AList.HeaderFont();
  header.SetName("宋体");
  header.SetHeight(-12);
  header.SetCharset(pl::GB2312_CHARSET);
  AList.DetailView()->Font()->SetColor(pl::clBlue);
  // The progress bar: blue with white figures over the done part; the rest keeps the list's
  // defaults (white, grey figures).
  pl::listview::TProgressSettings& bar = *AList.ProgressSettings();
  bar.SetColorFrom(pl::clBlue);
  bar.SetFontColorFrom(pl::clWhite);
  bar.SetValueFormat("%d%%");
  AList.Columns()->Clear();
  for (const TQueueColumnSpec& spec : kQueueColumns) {
    pl::TListColumn* column = AList.Columns()->Add();
    column->SetCaption(spec.caption);
    column->SetWidth(spec.width);
  }
  AList.SetStretchColumn(true);  // the status column takes what is left
}

namespace {

inline constexpr const char* kHintCaption = "提示";
inline constexpr const char* kProgressZeroCell = "{|0";  // the text of a progress cell at 0
// A slice of the start's work on the rows: at most this long, and this many rows.
constexpr auto kStartSlice = std::chrono::milliseconds(6);
constexpr int kStartSliceRows = 32;

String UpperExt(const String& AFileName) {
  String ext = pl::ExtractFileExt(AFileName);
  if (!ext.empty()) ext.erase(0, 1);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

int ShowBox(const String& AText, const String& ACaption, unsigned AFlags) {
  return pl::Application->MessageBox(AText, ACaption, AFlags);
}

// The engine's error text without the file name it starts with ("<file>: No such file ...").
String ReasonFor(const String& AFile, const String& AError) {
  const String prefix = AFile + ": ";
  return AError.rfind(prefix, 0) == 0 ? AError.substr(prefix.size()) : AError;
}

}  // namespace

TQueueController::TQueueController(media::TCustomFFmpegQueue& AQueue,
                                   pl::listview::TReportListView& AList, IQueueHost& AHost)
    : FQueue(AQueue), FList(AList), FHost(AHost) {
  FQueue.SetOnProgress([this](pl::TObject* s, media::PProgressInfo p) { FFmpegQueue1Progress(s, p); });
  FQueue.SetOnTerminate(
      [this](pl::TObject* s, const media::TTerminateInfo& i) { FFmpegQueue1Terminate(s, i); });
}

TQueueController::~TQueueController() {
  *FAlive = false;
  if (FPlan) FPlan->Drop();
  FProber.Cancel();
  FQueue.SetOnProgress(nullptr);
  FQueue.SetOnTerminate(nullptr);
  pl::RemoveQueued(this);
}

void TQueueController::Shutdown() {
  // From here on nothing of the run reaches the window: an end the component raised just before
  // may still be queued, or be handed over while the handlers are unbound; it finds the
  // controller closed and does nothing (no row change, no box, no after-run action).
  *FAlive = false;
  FQueue.SetOnProgress(nullptr);
  FQueue.SetOnTerminate(nullptr);
  if (FPlan) FPlan->Drop();
  FPlan.reset();
  FProber.Cancel();
  FRunOutputs.reset();  // the tasks hold the rest of the run's names until they are freed
  FAdd.reset();
  FBuilding = false;
  FFailures.clear();
  FUnstarted.clear();
  FFolderPending = false;
  pl::RemoveQueued(this);
}

void TQueueController::BindRunFlags(String& AForm_pause, String& AForm_stop, bool& AT_Down_UP_Move) {
  FForm_pause = &AForm_pause;
  FForm_stop = &AForm_stop;
  FT_Down_UP_Move = &AT_Down_UP_Move;
}

void TQueueController::StartUp() {
  FStates = TControlStates{};
  Change(qcStartUp);
}

void TQueueController::Change(TQueueChange AChange) {
  FStates = ApplyChange(FStates, AChange, FList.Items()->Count());
  FHost.ApplyControlStates(FStates);
}

void TQueueController::Log(const String& AMessage) {
  FHost.AppendLog("");
  FHost.AppendLog(AMessage);
  FHost.AppendLog("");
}

void TQueueController::SetRow(int ARow, int AColumn, const String& AText) {
  FList.SetTextAtColRow(AColumn, ARow, AText);
}

String TQueueController::RowText(int ARow, int AColumn) { return FList.GetTextAtColRow(AColumn, ARow); }

void TQueueController::Renumber() {
  const int n = FList.Items()->Count();
  for (int r = 0; r < n; ++r) FList.Items()->Item(r)->SetCaption(std::to_string(r + 1));
}

// ---- Adding sources ----

bool TQueueController::LoadLibraries() {
  if (FQueue.AVLibLoaded()) return true;
  if (FQueue.LoadAVLib(pl::IncludeTrailingPathDelimiter(media::ExePath()) + "LibAV")) return true;
  FHost.AppendLog(FQueue.LastErrMsg());
  ShowBox(FQueue.LastErrMsg(), kHintCaption, pl::MB_OK | pl::MB_ICONWARNING);
  return false;
}

std::vector<String> TQueueController::GetFilenames(const String& AFilePath, const String& AExtMask) {
  std::vector<String> files;
  if (!pl::DirectoryExists(AFilePath)) return files;
  const String folder = pl::IncludeTrailingPathDelimiter(AFilePath);
  pl::TSearchRec rec;
  if (pl::FindFirst(folder + AExtMask, pl::faAnyFile, rec) == 0) {
    do {
      if (!(rec.Attr & pl::faDirectory)) files.push_back(folder + rec.Name);
    } while (pl::FindNext(rec) == 0);
    pl::FindClose(rec);
  }
  return files;
}

void TQueueController::AddSources(TAddRoad ARoad, std::vector<String> ASources,
                                  const profiles::ProfileFields& AFields) {
  if (FRunActive || Adding() || ASources.empty()) return;
  if (!LoadLibraries()) return;
  auto batch = std::make_unique<TAddBatch>();
  batch->Road = ARoad;
  batch->Fields = AFields;
  try {
    batch->Template = MakeOutputOptions("", AFields);
  } catch (const std::exception& e) {
    Log(String("***不能进行正常转换: ") + e.what());
    ShowBox(String("***不能进行正常转换: ") + e.what(), kHintCaption, pl::MB_OK | pl::MB_ICONINFORMATION);
    return;
  }
  if (ARoad == adOneFile) ASources.resize(1);
  else std::reverse(ASources.begin(), ASources.end());
  batch->Sources = ASources;
  batch->RowsBefore = FList.Items()->Count();
  FAdd = std::move(batch);
  Change(qcAddStarted);
  FProber.Start(std::move(ASources), TSourceProber::WorkerCount(), &TSourceProber::ProbeSource,
                [this](int i, TProbeResult& r) { AddProbed(i, r); }, [this] { AddEnded(); });
}

bool TQueueController::QueuedName(const String& AName, int AExceptSlot) const {
  for (int i = 0; i < kQueueSlotCount; ++i) {
    if (i == AExceptSlot || FSlots.State(i) != kSlotUsed) continue;
    if (FSlots.OO1[i].FileName == AName) return true;
  }
  return false;
}

void TQueueController::AddProbed(int AIndex, const TProbeResult& AResult) {
  TAddBatch& add = *FAdd;
  const String& source = add.Sources.at(AIndex);
  if (add.Road != adOneFile && !pl::FileExists(source)) {
    Log("***打开文件失败: " + source);
    return;
  }
  if (!AResult.Loaded) {
    Log("***文件打开失败 " + AResult.ErrorText);
    if (add.Road != adFolder)
      ShowBox("无法识别的音频或视频文件！" + source, kHintCaption, pl::MB_OK | pl::MB_ICONINFORMATION);
    return;
  }
  const String candidate = add.Road == adOneFile
                               ? add.Fields.Video_OutPutFileName
                               : SeveralFilesCandidate(FHost.OutputFolder(), source,
                                                       add.Fields.Video_OutPutFileName);
  std::vector<String> sources = FSlots.Sources();
  sources.push_back(source);
  const String outputName =
      NumberedOutputName(candidate, static_cast<TNamingChoice>(FHost.NamingChoice()),
                         [this](const String& n) { return QueuedName(n, -1); }, sources);
  media::TOutputOptions output = add.Template;
  output.FileName = outputName;
  const int slot = FSlots.Store(MakeInputOptions(source, add.Fields), output);
  if (slot < 0) {
    Log("***不能进行正常转换: " + source);
    ShowBox("转换列表已满，不能再添加文件！", kHintCaption, pl::MB_OK | pl::MB_ICONINFORMATION);
    return;
  }

  FList.Items()->BeginUpdate();
  pl::TListItem* item = FList.Items()->Add();
  item->SetCaption("");
  pl::TStrings* cells = item->SubItems();
  cells->Add(source);
  cells->Add(UpperExt(source));
  cells->Add(UpperExt(outputName));
  cells->Add(kTimeZero);
  cells->Add(kSizeZero);
  cells->Add("");
  cells->Add(kStatusReady);
  FList.Items()->EndUpdate();
  const int row = item->Index();
  FList.SetProgressCell(row, qcolProgress, 0);
  if (add.Road == adOneFile) {
    Renumber();
    FList.SelectItem(row);
  }
  ++add.Added;
  Log("装入成功.");
  if (FStates.Logo) {  // the first row uncovers the list; the commands wait for the add's end
    FStates.Logo = false;
    FHost.ApplyControlStates(FStates);
  }
}

void TQueueController::AddEnded() {
  std::unique_ptr<TAddBatch> add = std::move(FAdd);
  FLastAdded = add ? add->Added : 0;
  if (add && add->Added > 0) FStates = ApplyChange(FStates, qcRowAdded, FList.Items()->Count());
  Change(qcAddEnded);
  if (add && add->Road != adOneFile) {
    Renumber();
    const int n = FList.Items()->Count();
    if (n > 0) {
      FList.SelectItem(n - 1);
      if (FList.CanFocus()) FList.SetFocus();
    }
    if (add->Road == adFolder && n <= add->RowsBefore)
      FHost.ShowSkinMessage("在该目录没有发现可以用的视频或音频文件！");
  }
  if (OnAddEnded) OnAddEnded();
}

// ---- The run ----

void TQueueController::ResetRow(int ARow) {
  // Only the cells that changed: rows that never ran cost a look each.
  const auto reset = [&](int AColumn, const String& AText) {
    if (RowText(ARow, AColumn) != AText) SetRow(ARow, AColumn, AText);
  };
  reset(qcolTime, kTimeZero);
  reset(qcolSize, kSizeZero);
  if (RowText(ARow, qcolProgress) != kProgressZeroCell) FList.SetProgressCell(ARow, qcolProgress, 0);
  reset(qcolStatus, kStatusReady);
}

void TQueueController::AddRowTask(int ARow, const String& AName, TProbeResult& AOpened) {
  const String& source = FSlots.IO1[ARow].FileName;
  if (!AOpened.Task) {
    SetRow(ARow, qcolStatus, kStatusFailed);
    FRowEnded[ARow] = 1;
    if (!AOpened.Loaded) {
      Log("***打开文件失败: " + AOpened.ErrorText);
      FUnstarted.push_back("无法打开源文件“" + source + "”：" + ReasonFor(source, AOpened.ErrorText));
    } else {  // the input opened, its output could not be set up
      Log("***不能进行正常转换: " + AOpened.ErrorText);
      FUnstarted.push_back("无法转换“" + source + "”：" + ReasonFor(AName, AOpened.ErrorText));
    }
    return;
  }
  FQueue.AddTask(std::move(AOpened.Task));
  FRunNames.push_back(AName);
  FTaskRows.push_back(ARow);
}

void TQueueController::DropBuild() {
  FBuilding = false;
  if (FPlan) {  // the rows not reset yet read "准备" as the others
    FPlan->Drop();
    FPacer.Stop();
    FList.Items()->BeginUpdate();
    for (int r = FPlan->Next; r < FPlan->Rows; ++r) ResetRow(r);
    FList.Items()->EndUpdate();
    FPlan.reset();
  }
  for (std::unique_ptr<media::TFFmpeg>& task : FProber.Cancel()) FQueue.AddTask(std::move(task));
}

void TQueueController::BuildFailed(const String& AMessage) {
  DropBuild();
  Log(AMessage);
  ShowBox(AMessage, pl::Application->Title(), pl::MB_OK | pl::MB_ICONWARNING);
  EndRun();
}

void TQueueController::FinishBuild() {
  FPlan.reset();
  if (!FBuilding) return;
  FBuilding = false;
  try {
    FQueue.SetThreadPriority(static_cast<pl::TThreadPriority>(std::clamp(FHost.PriorityChoice(), 0, 3)));
    const int count = std::min(static_cast<int>(FTaskRows.size()), FHost.SimultaneousChoice() + 1);
    FRunThreads = std::max(1, count);
    FQueue.Start(FRunThreads);
    if (*FForm_pause == "YES") {  // paused while the tasks were made
      FQueue.Pause();
      MarkPausedRows();
    }
  } catch (const std::exception& e) {
    BuildFailed(e.what());
  }
  // The rows left out of the run say why, once the others are on their way.
  if (!FUnstarted.empty()) {
    for (String& message : FUnstarted) FFailures.push_back(std::move(message));
    FUnstarted.clear();
    ShowFailures();
  }
}

void TQueueController::StartClick() {
  if (Adding()) return;
  if (*FForm_pause == "YES") {
    *FForm_pause = "NO";
    Change(qcResumed);
    FQueue.Resume();
    return;
  }
  if (FRunActive || FList.Items()->Count() == 0) return;
  try {
    FQueue.ClearTasks();
  } catch (const std::exception& e) {
    Log(e.what());
    ShowBox(e.what(), pl::Application->Title(), pl::MB_OK | pl::MB_ICONWARNING);
    return;
  }
  // Button14Click: the tasks again from the used slots, named in the output folder of the moment.
  // A folder that cannot be made or written into would fail every row: one message instead.
  FRunFolder = FHost.OutputFolder();
  if (!FRunFolder.empty() && !pl::DirectoryExists(FRunFolder)) pl::ForceDirectories(FRunFolder);
  if (!pl::DirectoryWritable(FRunFolder)) {
    const String text = "无法在输出目录“" + FRunFolder + "”中写入文件，请您更换一个其他目录存放输出的文件！";
    Log(text);
    ShowBox(text, kHintCaption, pl::MB_OK | pl::MB_ICONWARNING);
    return;
  }
  FHost.ClearLog();
  *FForm_stop = "NO";
  const int rows = FList.Items()->Count();
  FRowEnded.assign(rows, 0);
  FRowTotal.assign(rows, 0);
  FRunNaming = static_cast<TNamingChoice>(FHost.NamingChoice());
  FRunNames.clear();
  FRunSources.clear();
  FTaskRows.clear();
  FUnstarted.clear();
  for (int r = 0; r < std::min(rows, kQueueSlotCount); ++r)
    if (FSlots.State(r) == kSlotUsed) FRunSources.push_back(FSlots.IO1[r].FileName);
  FRunOutputs = TRunOutputNames::Create(FRunNaming, FRunSources);
  Change(qcRunStarted);
  FRunActive = true;
  FBuilding = true;
  // Button14Click and the rows' reset, a slice of rows at a time with the window's events in
  // between, while the workers make the tasks of the rows settled so far.
  FPlan = std::make_shared<TRunPlan>(rows, static_cast<int>(FRunSources.size()), FQueue.TaskSettings());
  try {
    MakeTasks();
  } catch (const std::exception& e) {
    BuildFailed(e.what());
    return;
  }
  RequestPlanSlice();
}

void TQueueController::RequestPlanSlice() {
  std::weak_ptr<bool> alive = FAlive;
  FPacer.Request([this, alive] {
    if (auto a = alive.lock(); a && *a) PlanSlice();
  });
}

void TQueueController::PlanSlice() {
  if (!FPlan || !FBuilding) return;  // stopped, or the window closes
  const std::shared_ptr<TRunPlan> held = FPlan;  // a failure below drops FPlan
  TRunPlan& plan = *held;
  std::optional<String> failure;
  FList.Items()->BeginUpdate();
  try {
    const auto end = std::chrono::steady_clock::now() + kStartSlice;
    const int last = std::min(plan.Rows, plan.Next + kStartSliceRows);
    while (plan.Next < last && std::chrono::steady_clock::now() < end) PlanRow(plan, plan.Next++);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  FList.Items()->EndUpdate();
  if (failure) {
    BuildFailed(*failure);
    return;
  }
  if (plan.Next < plan.Rows)
    RequestPlanSlice();
  else if (plan.TasksMade)
    FinishBuild();
}

void TQueueController::PlanRow(TRunPlan& APlan, int ARow) {
  ResetRow(ARow);
  if (ARow >= kQueueSlotCount || FSlots.State(ARow) != kSlotUsed) return;
  // The output name is settled in row order: a name given to an earlier row counts as taken.
  const String name = FRunOutputs->Settle(ARow, RebuiltCandidate(FRunFolder, FSlots.OO1[ARow].FileName));
  const int i = APlan.Used;
  APlan.TaskRows.at(i) = ARow;
  APlan.Names[i] = name;
  APlan.Namers[i] = FRunOutputs->Namer(ARow);
  APlan.Inputs[i] = FSlots.IO1[ARow];
  APlan.Outputs[i] = FSlots.OO1[ARow];
  APlan.Outputs[i].FileName = name;
  APlan.Used = i + 1;
  APlan.Settle();  // its worker need not wait for the slice's end
}

void TQueueController::MakeTasks() {
  // Each task is made on the prober's workers once its row is settled, its input opened and its
  // output set up there, and the tasks join the list in row order. The run starts when the tasks
  // are made and every row is reset.
  const std::shared_ptr<TRunPlan> plan = FPlan;
  FProber.Start(
      FRunSources, TSourceProber::WorkerCount(),
      [plan](int i, const String& source, const std::atomic<bool>& cancelled) {
        TProbeResult opened;
        if (!plan->WaitSettled(i, cancelled)) return opened;
        media::TInputOptions input = plan->Inputs[i];
        opened.Task = media::TCustomFFmpegQueue::OpenTask(plan->Settings, source, &input, opened.ErrorText, &cancelled);
        opened.Loaded = opened.Task != nullptr;
        if (!opened.Task || cancelled) return opened;
        opened.Task->SetOutputNamer(plan->Namers[i]);
        media::TOutputOptions output = plan->Outputs[i];
        if (!media::TCustomFFmpegQueue::OpenTaskOutput(*opened.Task, output.FileName, &output, opened.ErrorText))
          opened.Task.reset();
        return opened;
      },
      [this, plan](int i, TProbeResult& opened) {
        try {
          AddRowTask(plan->TaskRows[i], plan->Names[i], opened);
        } catch (const std::exception& e) {
          BuildFailed(e.what());
        }
      },
      [this, plan] {
        if (plan->Next < plan->Rows)
          plan->TasksMade = true;  // the last slice starts the run
        else
          FinishBuild();
      });
}

void TQueueController::PauseClick() {
  if (!FRunActive || *FForm_pause == "YES") return;
  *FForm_pause = "YES";
  Change(qcPaused);
  FQueue.Pause();
  MarkPausedRows();
}

void TQueueController::MarkPausedRows() {
  const int rows = FList.Items()->Count();
  for (int r = 0; r < rows; ++r)
    if (RowText(r, qcolStatus) == kStatusConverting) SetRow(r, qcolStatus, kStatusPaused);
  // The component runs its tasks in order, FRunThreads at a time: the first ones not yet ended
  // are the running ones, also when they have not reported yet.
  if (FBuilding) return;  // no task has started
  int running = FRunThreads;
  for (const int row : FTaskRows) {
    if (running <= 0) break;
    if (row >= rows || FRowEnded[row]) continue;
    --running;
    if (RowText(row, qcolStatus) == kStatusReady) SetRow(row, qcolStatus, kStatusPaused);
  }
}

void TQueueController::StopClick() {
  if (!FRunActive) return;
  if (ShowBox("您确实要终止目前的转换工作吗？", "提示信息", pl::MB_OKCANCEL | pl::MB_ICONINFORMATION) !=
      pl::IDOK)
    return;
  if (!FRunActive) return;  // the run ended while the question was open
  *FForm_pause = "NO";
  *FForm_stop = "YES";
  Change(qcStopConfirmed);
  if (FBuilding) {  // no task has started yet
    DropBuild();
    EndRun();
    return;
  }
  FInStop = true;
  FQueue.Stop(true);
  FInStop = false;
  if (FEndDeferred) {
    FEndDeferred = false;
    EndRun();
  }
}

// ---- Events ----

int TQueueController::RowOfTask(int ATaskIndex) const {
  if (ATaskIndex < 0 || ATaskIndex >= static_cast<int>(FTaskRows.size())) return -1;
  const int row = FTaskRows[ATaskIndex];
  return row < FList.Items()->Count() ? row : -1;
}

void TQueueController::FFmpegQueue1Progress(pl::TObject*, media::PProgressInfo AProgressInfo) {
  if (!AProgressInfo) return;
  const media::TProgressInfo& info = *AProgressInfo;
  const int row = RowOfTask(info.TaskIndex);
  if (row < 0 || (row < static_cast<int>(FRowEnded.size()) && FRowEnded[row])) return;
  if (info.TotalDuration > 0 && row < static_cast<int>(FRowTotal.size()))
    FRowTotal[row] = info.TotalDuration;
  if (const auto percent = ProgressPercent(info.CurrentDuration, info.TotalDuration))
    FList.SetProgressCell(row, qcolProgress, *percent);
  else
    SetRow(row, qcolProgress, kProgressNotAvailable);
  SetRow(row, qcolTime, SecondsToTimeStr(static_cast<std::int32_t>(info.CurrentDuration / 1000000)));
  SetRow(row, qcolSize, SizeText(info.CurrentSize));
  // A task reports until it reaches its hold, so reports still come after a pause: they keep
  // the row's "暂停".
  SetRow(row, qcolStatus, *FForm_pause == "YES" ? kStatusPaused : kStatusConverting);
}

void TQueueController::FFmpegQueue1Terminate(pl::TObject*, const media::TTerminateInfo& ATerminateInfo) {
  // A notification thread: the rows belong to the user-interface thread. The calls keep the
  // order in which the component raised the ends, so the run's end comes last.
  std::weak_ptr<bool> alive = FAlive;
  pl::Queue(
      [this, alive, info = ATerminateInfo] {
        if (auto a = alive.lock(); a && *a) HandleTerminate(info);
      },
      this);
}

void TQueueController::HandleTerminate(const media::TTerminateInfo& AInfo) {
  if (AInfo.TaskIndex < 0) {
    if (FInStop) FEndDeferred = true;  // finished once the stop call has returned
    else EndRun();
    return;
  }
  const int row = RowOfTask(AInfo.TaskIndex);
  if (row < 0) return;
  KeepWrittenName(row, AInfo.TaskIndex);
  if (AInfo.Exception) {
    FRowEnded[row] = 1;
    SetRow(row, qcolStatus, kStatusFailed);
    const String source = RowText(row, qcolSource);
    Log("***转换失败: " + source + ": " + AInfo.ExceptionMsg);
    ShowFailure(AInfo.ExceptionMsg);
  } else if (AInfo.Finished) {
    FRowEnded[row] = 1;
    // The last report may be older than the end: the whole time and the file as written.
    if (FRowTotal[row] > 0)
      SetRow(row, qcolTime, SecondsToTimeStr(static_cast<std::int32_t>(FRowTotal[row] / 1000000)));
    if (const std::int64_t size = pl::FileSizeByName(FRunNames.at(AInfo.TaskIndex)); size >= 0)
      SetRow(row, qcolSize, SizeText(size));
    FList.SetProgressCell(row, qcolProgress, 100);
    SetRow(row, qcolStatus, kStatusDone);
  }
  // A task stopped by the user changes nothing here; the run's end marks it.
}

void TQueueController::KeepWrittenName(int ARow, int ATaskIndex) {
  const String written = FRunOutputs ? FRunOutputs->Written(ARow) : String();
  if (written.empty()) return;  // the task opened no file
  String& name = FRunNames.at(ATaskIndex);
  if (written != name) Log("输出文件“" + name + "”已被占用，改存为“" + written + "”");
  name = written;
  FSlots.OO1[ARow].FileName = written;
}

void TQueueController::EndRun() {
  if (!FRunActive) return;  // one end per run
  FRunActive = false;
  *FForm_pause = "NO";
  Change(qcRunEnded);
  if (*FForm_stop == "YES") {
    const int rows = FList.Items()->Count();
    for (int r = 0; r < rows; ++r) {
      const String status = RowText(r, qcolStatus);
      if (status == kStatusConverting || status == kStatusPaused) SetRow(r, qcolStatus, kStatusStopped);
    }
  }
  try {
    FQueue.ClearTasks();
  } catch (const std::exception& e) {
    Log(e.what());
  }
  FTaskRows.clear();
  FRunOutputs.reset();  // the run's claims on its files go with its tasks, freed meanwhile
  // Powering off and the reminder do not wait for the user; a folder window does.
  if (FShowingFailure && FHost.AfterRunChoice() == arOpenFolder) FFolderPending = true;
  else RunAfterRun();
}

void TQueueController::RunAfterRun() {
  // The folder's opener may fail after this controller has gone.
  const std::weak_ptr<bool> alive = FAlive;
  RunAfterRunAction(FHost.AfterRunChoice(), FHost.OutputFolder(), FHost.ProgramFolder(),
                    [this, alive](const String& AText) {
                      if (const auto a = alive.lock(); a && *a) FHost.ShowSkinMessage(AText);
                    });
}

void TQueueController::ShowFailure(const String& AMessage) {
  FFailures.push_back(AMessage);
  ShowFailures();
}

void TQueueController::ShowFailures() {
  // The box serves the window's events while it is open: a failure that comes meanwhile waits
  // for it instead of opening a box over it (and one more nested loop per failed row).
  if (FShowingFailure) return;
  FShowingFailure = true;
  const std::weak_ptr<bool> alive = FAlive;
  while (!FFailures.empty()) {
    const String message = FFailures.front();
    FFailures.erase(FFailures.begin());
    ShowBox(message, pl::Application->Title(), pl::MB_OK | pl::MB_ICONWARNING);
    if (const auto a = alive.lock(); !a || !*a) return;  // the window went while the box was open
  }
  FShowingFailure = false;
  if (FFolderPending) {
    FFolderPending = false;
    RunAfterRun();
  }
}

void TQueueController::FFLoggerLog(pl::TObject*, std::uint32_t AThreadID, media::TLogLevel ALogLevel,
                                   const String& ALogMsg) {
  FHost.AppendLog(LogLineText(AThreadID, ALogLevel, ALogMsg));
}

// ---- Editing ----

void TQueueController::RemoveClick() {
  if (FRunActive || Adding()) return;
  const int i = FList.ItemIndex();
  if (i < 0 || FList.Selected() == nullptr) {
    ShowBox("请先选择您需要删除的项目！", kHintCaption, pl::MB_OK | pl::MB_ICONINFORMATION);
    return;
  }
  FList.Items()->Delete(i);
  FSlots.Remove(i);
  Renumber();
  *FT_Down_UP_Move = false;
  Change(qcRowRemoved);
  FHost.StopPreview();
}

void TQueueController::ClearClick() {
  if (FRunActive || Adding()) return;
  try {
    FQueue.ClearTasks();
  } catch (const std::exception& e) {
    Log(e.what());
  }
  FList.Items()->Clear();
  FSlots.SetAllFree();
  Change(qcQueueCleared);
  FHost.StopPreview();
}

void TQueueController::MoveRow(int ADelta) {
  if (FRunActive || Adding()) return;
  *FT_Down_UP_Move = true;
  const int n = FList.Items()->Count();
  const int i = FList.Selected() ? FList.ItemIndex() : -1;
  const int j = i + ADelta;
  if (i < 0 || j < 0 || j >= n) {
    *FT_Down_UP_Move = false;
    return;
  }
  FList.Items()->BeginUpdate();
  FList.SwapItems(i, j);
  FList.Items()->Item(i)->SetSelected(false);
  FList.SelectItem(j);
  FList.Items()->EndUpdate();
  if (FList.CanFocus()) FList.SetFocus();
  *FT_Down_UP_Move = false;
  FSlots.Exchange(i, j);
  Renumber();
}

void TQueueController::MoveUpClick() { MoveRow(-1); }
void TQueueController::MoveDownClick() { MoveRow(+1); }

}  // namespace app
