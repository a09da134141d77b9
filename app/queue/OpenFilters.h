#pragma once
// The file types that both open-file dialogs of the add commands offer, in their order; the first
// is selected when a dialog opens. Constant data; any thread.

#include <array>

#include "platform/core/String.h"

namespace app {

struct TOpenFilter {
  const char* label;
  const char* patterns;  // ";"-separated masks, matched ignoring letter case
};

inline constexpr int kOpenFilterCount = 42;
extern const std::array<TOpenFilter, kOpenFilterCount> kOpenFilters;

// Button21Click's filter text: every entry as its label, "|", its patterns, "|".
pl::String OpenDialogFilter();

}  // namespace app
