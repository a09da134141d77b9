#include "app/queue/ControlStates.h"

namespace app {

namespace {
constexpr TSwitch K = TSwitch::Keep, On = TSwitch::On, Off = TSwitch::Off, Rows = TSwitch::OnWithRows;
using L = TListButtons;
using G = TLogo;
}  // namespace

// Rows in TQueueChange order.
const std::array<TControlStateRow, kQueueChangeCount> kControlStateTable{{
    //               添加 删除 清空  开始  暂停 停止 list buttons        options logo
    {qcStartUp,       On,  Off, Off,  Off,  Off, Off, L::Inactive,       On,     G::Shown},
    {qcRowAdded,      K,   On,  On,   On,   K,   K,   L::Active,         On,     G::Hidden},
    {qcRowRemoved,    K,   Off, Rows, Rows, K,   K,   L::RemovedRow,     K,      G::ShownWhenEmpty},
    {qcQueueCleared,  On,  Off, Off,  Off,  K,   K,   L::Inactive,       K,      G::Shown},
    {qcRunStarted,    Off, Off, Off,  Off,  On,  On,  L::Inactive,       Off,    G::Keep},
    {qcPaused,        K,   K,   K,    On,   Off, K,   L::Keep,           K,      G::Keep},
    {qcResumed,       K,   K,   K,    Off,  On,  K,   L::Keep,           K,      G::Keep},
    {qcStopConfirmed, K,   K,   K,    K,    K,   Off, L::Keep,           K,      G::Keep},
    {qcRunEnded,      On,  On,  On,   On,   Off, Off, L::Active,         On,     G::Keep},
    {qcAddStarted,    Off, Off, Off,  Off,  K,   K,   L::Inactive,       Off,    G::Keep},
    {qcAddEnded,      On,  Rows, Rows, Rows, K,  K,   L::ActiveWithRows, On,     G::ShownWhenEmpty},
}};

namespace {

void Set(bool& AValue, TSwitch ASwitch, bool AHasRows) {
  switch (ASwitch) {
    case TSwitch::Keep: break;
    case TSwitch::On: AValue = true; break;
    case TSwitch::Off: AValue = false; break;
    case TSwitch::OnWithRows: AValue = AHasRows; break;
  }
}

}  // namespace

TControlStates ApplyChange(TControlStates s, TQueueChange AChange, int ARowCount) {
  const TControlStateRow& row = kControlStateTable.at(AChange);
  const bool rows = ARowCount > 0;
  Set(s.Add, row.add, rows);
  Set(s.Remove, row.remove, rows);
  Set(s.Clear, row.clear, rows);
  Set(s.Start, row.start, rows);
  Set(s.Pause, row.pause, rows);
  Set(s.Stop, row.stop, rows);
  Set(s.Options, row.options, rows);
  switch (row.listButtons) {
    case L::Keep: break;
    case L::Active: s.ListUp = s.ListDown = s.ListRemove = s.ListClear = true; break;
    case L::Inactive: s.ListUp = s.ListDown = s.ListRemove = s.ListClear = false; break;
    case L::RemovedRow:
      s.ListRemove = false;
      s.ListUp = s.ListDown = s.ListClear = rows;
      break;
    case L::ActiveWithRows: s.ListUp = s.ListDown = s.ListRemove = s.ListClear = rows; break;
  }
  switch (row.logo) {
    case G::Keep: break;
    case G::Shown: s.Logo = true; break;
    case G::Hidden: s.Logo = false; break;
    case G::ShownWhenEmpty: s.Logo = !rows; break;
  }
  return s;
}

}  // namespace app
