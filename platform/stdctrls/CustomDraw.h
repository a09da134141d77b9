#pragma once
// The custom-draw vocabulary of the framework's common controls: what is drawn, at which stage,
// and in which state, as the OnCustomDraw… and OnAdvancedCustomDraw… events see them.

#include "platform/core/Set.h"

namespace pl {

enum TCustomDrawTarget { dtControl, dtItem, dtSubItem };
enum TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
enum TCustomDrawStateItem {
  cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot, cdsMarked,
  cdsIndeterminate
};
using TCustomDrawState = TSet<TCustomDrawStateItem>;

}  // namespace pl
