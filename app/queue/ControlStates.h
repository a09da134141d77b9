#pragma once
// The enabled states of the main window's queue and run commands, and how each change of the
// queue or the run moves them. The table is data (kControlStateTable); the window turns a
// TControlStates into its controls' Enabled and Visible. User-interface thread only.

#include <array>
#include <cstdint>

namespace app {

// What happened to the queue or the run.
enum TQueueChange : std::uint8_t {
  qcStartUp,        // the window was created
  qcRowAdded,       // an add put a row into the queue
  qcRowRemoved,     // the selected row was removed
  qcQueueCleared,   // every row was removed
  qcRunStarted,     // "开始" started a run
  qcPaused,         // "暂停"
  qcResumed,        // "开始" resumed a paused run
  qcStopConfirmed,  // "停止" and OK in its confirmation
  qcRunEnded,       // the run's last task ended
  qcAddStarted,     // an add is probing its sources (the window stays responsive meanwhile)
  qcAddEnded,       // that add has put its last row in
  kQueueChangeCount
};

// The effect of one change on one command.
enum class TSwitch : std::uint8_t {
  Keep,         // unchanged
  On,
  Off,
  OnWithRows,   // on when rows remain, else off
};

// The four list buttons ("上移", "下移", "删除", "清空"); each has an active button and a disabled
// twin at the same place.
enum class TListButtons : std::uint8_t {
  Keep,
  Active,
  Inactive,
  RemovedRow,   // "删除" inactive; the other three active when rows remain, else inactive
  ActiveWithRows,
};

// The logo panel over the queue panel.
enum class TLogo : std::uint8_t { Keep, Shown, Hidden, ShownWhenEmpty };

struct TControlStateRow {
  TQueueChange change;
  TSwitch add, remove, clear, start, pause, stop;  // tool bar: 添加 删除 清空 开始 暂停 停止
  TListButtons listButtons;
  TSwitch options;  // "浏览...", the naming, simultaneous-conversions and priority lists
  TLogo logo;
};

extern const std::array<TControlStateRow, kQueueChangeCount> kControlStateTable;

// The commands' current states. The after-run list is never disabled, so it is not here.
struct TControlStates {
  bool Add = true, Remove = false, Clear = false, Start = false, Pause = false, Stop = false;
  bool ListUp = false, ListDown = false, ListRemove = false, ListClear = false;  // active buttons
  bool Options = true;
  bool Logo = true;  // the logo panel covers the queue panel

  bool operator==(const TControlStates&) const = default;
};

// The states after `AChange`, given the rows the queue holds afterwards.
TControlStates ApplyChange(TControlStates AStates, TQueueChange AChange, int ARowCount);

}  // namespace app
