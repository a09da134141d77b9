#include "profiles/ProfileFields.h"

namespace profiles {

void ResetProfileFields(ProfileFields& fields) { fields = ProfileFields{}; }

}  // namespace profiles
