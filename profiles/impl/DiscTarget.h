#pragma once
// The settings a VCD, SVCD or DVD target stands for, shared by the lookup and the confirmation.
// Runs on the caller's thread on fields the caller owns.

#include "profiles/ProfileFields.h"

namespace profiles {

// The target and norm, and every setting the target decides itself emptied: no channels,
// sample rate, size, rate, aspect, container, tag or codecs, the volume unchanged and no bit
// rates.
void ApplyDiscTarget(ProfileFields& fields, const char* type, const char* norm);

}  // namespace profiles
