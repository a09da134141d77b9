#pragma once
// The vocabulary the framework's list and tree views share: what is custom-drawn, at which stage
// and in which state, as the OnCustomDraw… and OnAdvancedCustomDraw… events see them, and where a
// point lies as GetHitTestInfoAt answers it.

#include "platform/core/Set.h"

namespace pl {

enum TCustomDrawTarget { dtControl, dtItem, dtSubItem };
enum TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
enum TCustomDrawStateItem {
  cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot, cdsMarked,
  cdsIndeterminate
};
using TCustomDrawState = TSet<TCustomDrawStateItem>;

enum THitTest {
  htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel, htOnRight,
  htOnStateIcon, htToLeft, htToRight
};
using THitTests = TSet<THitTest>;

}  // namespace pl
