#pragma once
// The fixed-list combo box of the program's forms (the run-option lists of the main window, the
// option lists of the options dialog): the skinned combo box in its fixed style.

#include "skin/controls/bsSkinComboBox.h"

namespace app {

using TAppComboBox = skin::TbsSkinComboBox;

}  // namespace app
