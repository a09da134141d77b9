#pragma once
// TbsResourceStrData: the interface texts of the skinned windows and menus (system menu, caption
// button hints, edit menu, message and file dialogs, print, find, font and colour dialogs, data
// navigator), one NAME=value line each, so an application can translate them by giving another
// list. A skin data refers to one (not owning it); a reader without one uses its own built-in
// English text, which is the default list here. UI thread only, like every component.

#include "platform/core/Component.h"
#include "platform/core/Lists.h"
#include "platform/core/String.h"
#include "platform/gfx/Types.h"

namespace skin {

class TbsResourceStrData : public pl::TComponent {
 public:
  PL_CLASS(TbsResourceStrData, pl::TComponent)

  // The 131 default lines; CharSet 1.
  explicit TbsResourceStrData(pl::TComponent* AOwner);

  pl::TStrings* ResStrings() { return &FResStrs; }
  // Replaces the lines with a copy of Value's.
  void SetResStrings(pl::TStrings* Value);
  // The whole text after the first "=" of the first line named ResName (ASCII case ignored);
  // '' when there is none.
  pl::String GetResStr(const pl::String& ResName) const;

  // The character set skinned controls give their fonts while this component is in use.
  pl::TFontCharset CharSet = pl::DEFAULT_CHARSET;

 private:
  pl::TStringList FResStrs;
};

// The default lines, in order.
const pl::TStrings& DefaultResStrings();

}  // namespace skin
