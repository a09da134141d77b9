#pragma once
// The main window's conversion queue: the rows of the queue list with their slots, the three
// roads that add sources, the run (start, pause, resume, stop), the editing of the queue
// (remove, clear, move), the task component's progress and end events and the action after a
// run. The window owns the controller, the list, the task component and the controls; it gives
// the controller what it needs through IQueueHost and forwards its commands to the handlers here.
//
// Choices worth knowing:
// - Adding only probes the sources (on worker threads) and records them; it creates no task and
//   touches no file in the output folder. Output names are settled when the run starts.
// - Two rows never target the same output file: a name already given to another row counts as
//   taken, when a row is added and when a run starts, whatever the naming choice; at the start
//   and when a task opens its file, names are compared by the file they lead to (links, hard
//   links). With "自动生成相应的新文件名" a task only writes a file it makes: a name taken since the
//   start (a link to nothing too) gets the next "(New_N)" when the task opens it. The name a
//   task wrote under becomes its row's output name, and a change is logged (TRunOutputNames).
// - No output is ever a queued source: with "直接覆盖该文件" too, a name that is a source's file
//   (by its own name, another path or a link) gets the next "(New_N)" name.
// - A task that fails shows "失败" in its row (never "完成"); its message is logged and shown.
//   The messages of several failures come one after the other, never a box over a box, and
//   opening the output folder after the run waits until the last of them is closed.
// - A row whose source cannot be opened (or whose output cannot be set up) at the start is
//   marked "失败", left out of the run, and the user is told why.
// - An output folder that cannot be made or written into keeps the run from starting, with one
//   message, instead of failing every row.
// - The start resets the rows and settles the output names a slice of rows at a time, with the
//   window's events in between (the command itself only checks the output folder and switches the
//   controls).
// - The start makes the run's tasks on worker threads, inputs opened and outputs set up there (the
//   window's thread never waits for a source or a codec), each as soon as its row is settled (the
//   later rows' slices go on meanwhile), and puts them in the list in row order,
//   a few at a time with the window's events in between; a pause or stop meanwhile holds or ends
//   the run before any task starts, and a stop frees the tasks made so far (their sources close)
//   without waiting for the next start.
// - A start clears the log, so that it holds the lines of one run (the log of a process that runs
//   again and again does not grow with every run).
// - A pause marks the running rows "暂停", also a row whose task has not reported yet; a report
//   that comes while the run is paused (sent before its task reached the hold) keeps "暂停".
// - A finished row shows the source's whole time and the output's size on disk, whatever its
//   last progress report said.
// - A task's end is shown at once; a progress report that comes after it is ignored, so a
//   finished row keeps "完成" and its full bar. The run's end happens once per run.
// - Nothing of a run outlives it: its end (every row done, a stop, a start that failed) clears
//   the tasks (freed off this thread, their files closed) and lets go of the start's plan, the
//   prober's batch and the run's output names, so no file of the run stays open afterwards; the
//   window's close does the same (Shutdown).
//
// Threads: everything runs on the user-interface thread but the making of tasks and the probes of
// an add (the prober's workers). The task component's end events come on its notification threads; the handler hands
// them to the user-interface thread in order. The controller's pacer thread only hands the start's
// slices to the user-interface thread; the controller joins it when it goes.

#include <functional>
#include <memory>
#include <vector>

#include "app/queue/ControlStates.h"
#include "app/queue/OutputNaming.h"
#include "app/queue/Pacer.h"
#include "app/queue/QueueSlots.h"
#include "app/queue/RunPlan.h"
#include "app/queue/SourceProber.h"
#include "listview/ReportList.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "profiles/ProfileFields.h"

namespace app {

class TRunOutputNames;

// The queue list's columns.
enum TQueueColumn { qcolNumber = 0, qcolSource, qcolSourceFormat, qcolTargetFormat, qcolTime, qcolSize,
                    qcolProgress, qcolStatus, kQueueColumnCount };

// The header captions and widths of the queue list (a table walked by SetupQueueColumns).
struct TQueueColumnSpec {
  const char* caption;
  int width;
};
extern const TQueueColumnSpec kQueueColumns[kQueueColumnCount];
// Gives the list its eight columns and the progress bar's colours.
void SetupQueueColumns(pl::listview::TReportListView& AList);

// What the controller needs of the main window. Every call comes on the user-interface thread.
class IQueueHost {
 public:
  virtual ~IQueueHost() = default;
  virtual pl::String OutputFolder() = 0;  // the output-folder box
  virtual int NamingChoice() = 0;         // the naming list's index (TNamingChoice)
  virtual int AfterRunChoice() = 0;       // the after-run list's index (TAfterRunAction)
  virtual int SimultaneousChoice() = 0;   // the simultaneous-conversions list's index (0: one)
  virtual int PriorityChoice() = 0;       // the priority list's index (TThreadPriority 0..3)
  virtual void ApplyControlStates(const TControlStates& AStates) = 0;
  virtual void AppendLog(const pl::String& ALine) = 0;  // the log memo
  virtual void ClearLog() = 0;
  // The skinned information box captioned "提示".
  virtual void ShowSkinMessage(const pl::String& AText) = 0;
  // Stops the preview player and puts the seek slider back to 0.
  virtual void StopPreview() = 0;
  // The folder beside the program ("sounds/ring001.wav" lies there).
  virtual pl::String ProgramFolder() = 0;
};

enum TAddRoad { adOneFile, adSeveralFiles, adFolder };

class TQueueController {
 public:
  // Binds the component's OnProgress and OnTerminate. The three objects outlive the controller.
  TQueueController(media::TCustomFFmpegQueue& AQueue, pl::listview::TReportListView& AList,
                   IQueueHost& AHost);
  // Cancels an add, unbinds the events and drops the end events still queued. A run of the
  // component may go on: once the events are unbound, none of its events reaches the controller
  // (the unbinding waits for a handler call under way on another thread).
  ~TQueueController();
  TQueueController(const TQueueController&) = delete;
  TQueueController& operator=(const TQueueController&) = delete;

  // ---- Adding sources ----
  // Loads the media libraries when they are not loaded; on failure logs and shows the reason.
  bool LoadLibraries();
  // GetFilenames: every file (not folder) of one folder matching the mask ("*.*": every file),
  // hidden ones included, sub-folders not entered; nothing when the folder does not exist.
  static std::vector<pl::String> GetFilenames(const pl::String& AFilePath, const pl::String& AExtMask);
  // Adds the sources that the road's dialog gave, with the profile fields the options dialog
  // left. Several files and folders are taken from the last to the first. The sources are
  // probed on worker threads; rows appear as results come in; OnAddEnded follows the last.
  void AddSources(TAddRoad ARoad, std::vector<pl::String> ASources, const profiles::ProfileFields& AFields);
  bool Adding() const { return FAdd != nullptr; }
  std::function<void()> OnAddEnded;

  // ---- The run and the editing ----
  void StartClick();   // btnStartClick: a new run, or the resume of a paused one
  void PauseClick();   // btnPauseClick
  void StopClick();    // btnStopClick, after its confirmation
  void RemoveClick();  // btnRemoveClick
  void ClearClick();   // btnClearClick
  void MoveUpClick();  // Button10Click
  void MoveDownClick();  // Button11Click

  // ---- Events ----
  void FFmpegQueue1Progress(pl::TObject* Sender, media::PProgressInfo AProgressInfo);
  void FFmpegQueue1Terminate(pl::TObject* Sender, const media::TTerminateInfo& ATerminateInfo);
  void FFLoggerLog(pl::TObject* Sender, std::uint32_t AThreadID, media::TLogLevel ALogLevel,
                   const pl::String& ALogMsg);

  // The window closes: an add in progress is dropped, a run whose tasks are still being made
  // does not start, the component's events are unbound and none of its events reaches the
  // controller any more, also one raised before and still queued: the run's end changes no row,
  // shows nothing and runs no after-run action. The run's plan and output names go. The window
  // then stops the component's run and clears its tasks (their files close off its thread).
  void Shutdown();

  // ---- State ----
  TQueueSlots& Slots() { return FSlots; }
  const TControlStates& ControlStates() const { return FStates; }
  // Sets the start-up states (the window's creation).
  void StartUp();
  bool Running() const { return FRunActive; }
  // The run flags, kept in the window's fields once bound (the preview reads T_Down_UP_Move):
  // Form_pause "YES" while the run is paused, else "NO"; Form_stop "YES" once a stop is
  // confirmed, "NO" from the next start; T_Down_UP_Move true while a row moves.
  void BindRunFlags(pl::String& AForm_pause, pl::String& AForm_stop, bool& AT_Down_UP_Move);
  const pl::String& Form_pause() const { return *FForm_pause; }
  const pl::String& Form_stop() const { return *FForm_stop; }
  bool T_Down_UP_Move() const { return *FT_Down_UP_Move; }
  // Rows that the last add put into the queue.
  int LastAddedRows() const { return FLastAdded; }

 private:
  void Change(TQueueChange AChange);
  void Log(const pl::String& AMessage);  // an empty line, the message, an empty line
  void AddProbed(int AIndex, const TProbeResult& AResult);
  void AddEnded();
  bool QueuedName(const pl::String& AName, int AExceptSlot) const;
  void Renumber();
  void SetRow(int ARow, int AColumn, const pl::String& AText);
  pl::String RowText(int ARow, int AColumn);
  void ResetRow(int ARow);
  // Button14Click and the rows' reset, done a slice of rows at a time through the pacer (each row
  // reset, each used slot's records and output name settled), while the prober's workers make
  // the tasks of the rows settled so far (TRunPlan).
  void RequestPlanSlice();
  void PlanSlice();
  void PlanRow(TRunPlan& APlan, int ARow);
  void MakeTasks();  // starts the prober's workers on the plan's rows
  // Button14Click: each row's task, made on a worker with its input open and its output AName set
  // up, joins the list (or the row is marked failed); then the run's start.
  void AddRowTask(int ARow, const String& AName, TProbeResult& AOpened);
  void FinishBuild();
  // Ends the making of the run's tasks; the tasks made so far join the list, so that the run's end
  // frees them with the others, off this thread (ClearTasks), and their sources close then.
  void DropBuild();
  void BuildFailed(const pl::String& AMessage);  // ends the run being made, with the message
  void MarkPausedRows();  // the running rows read "暂停"
  void HandleTerminate(const media::TTerminateInfo& AInfo);
  // The name a task's output was written under becomes its row's (FRunNames, the slot's output
  // name); a name its run found taken is logged with the one it took instead.
  void KeepWrittenName(int ARow, int ATaskIndex);
  void EndRun();
  void ShowFailure(const pl::String& AMessage);
  void ShowFailures();  // the waiting messages, one box at a time
  void RunAfterRun();
  void MoveRow(int ADelta);
  int RowOfTask(int ATaskIndex) const;

  media::TCustomFFmpegQueue& FQueue;
  pl::listview::TReportListView& FList;
  IQueueHost& FHost;
  TQueueSlots FSlots;
  TControlStates FStates;
  TSourceProber FProber;

  // The add in progress.
  struct TAddBatch {
    TAddRoad Road = adOneFile;
    std::vector<pl::String> Sources;
    profiles::ProfileFields Fields;
    media::TOutputOptions Template;  // the profile's output record without its name
    int RowsBefore = 0;
    int Added = 0;
  };
  std::unique_ptr<TAddBatch> FAdd;

  // The run: the row of each task, and the rows whose task has ended.
  std::vector<int> FTaskRows;
  std::vector<char> FRowEnded;
  std::vector<std::int64_t> FRowTotal;  // each row's source duration from its reports (µs)
  bool FRunActive = false;
  bool FBuilding = false;  // the run's tasks are being made (its start follows)
  int FRunThreads = 0;  // how many tasks the component runs at once
  pl::String FRunFolder;
  TNamingChoice FRunNaming = ncNewName;
  std::vector<pl::String> FRunNames;  // the output names of the run's tasks (as written, once ended)
  std::shared_ptr<TRunOutputNames> FRunOutputs;  // the run's names, shared with its tasks, until its end
  std::vector<pl::String> FRunSources;  // the run's sources: never an output
  bool FInStop = false;
  bool FEndDeferred = false;
  // Failure messages waiting while one is on the screen, and the output folder's opening that
  // waits for them.
  std::vector<pl::String> FFailures;
  std::vector<pl::String> FUnstarted;  // why rows were left out of the run being made
  bool FShowingFailure = false;
  bool FFolderPending = false;
  // True until the window closes (Shutdown) or the controller goes: a queued call, a slice or an
  // opener's answer that comes later does nothing.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
  int FLastAdded = 0;
  pl::String FOwnPause = "NO", FOwnStop;
  bool FOwnMove = false;
  pl::String* FForm_pause = &FOwnPause;
  pl::String* FForm_stop = &FOwnStop;
  bool* FT_Down_UP_Move = &FOwnMove;
  // The start's plan under way, until the run starts or the build ends, and the pacer of its
  // slices (last: joined before the rest goes).
  std::shared_ptr<TRunPlan> FPlan;
  TPacer FPacer{this};
};

}  // namespace app
