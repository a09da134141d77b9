#pragma once
// All skin control element classes, and the table of element kinds that a skin's
// "SKINCONTROLS" entries name: creating an element from its kind keyword and finding the
// keyword of an element's class. Pure functions; the caller owns the elements it creates.

#include <memory>

#include "platform/core/String.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinPanelElements.h"
#include "skin/core/bsSkinRangeElements.h"
#include "skin/core/bsSkinViewElements.h"

namespace skin {

// A new element of the class that the kind keyword names (compared exactly), with IDName; null
// for an unknown kind. The element holds its initial values until its LoadFromFile.
std::unique_ptr<TbsDataSkinControl> CreateSkinControl(const pl::String& Kind, const pl::String& IDName);

// The kind keyword of the element's class: the first kind of the table whose class the element
// is or derives from (each derived class comes before its base, so "menubutton" before
// "button"); "" when none matches.
pl::String GetSkinControlKind(const TbsDataSkinControl& Control);

}  // namespace skin
