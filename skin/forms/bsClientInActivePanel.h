#pragma once
// The inactive-client panel: laid over the whole client area of an inactive form, it shows a
// snapshot of what the client area showed when the form lost the activation, blurred (bsieBlur)
// or faded into the form's own background (bsieSemiTransparent). The snapshot is taken once per
// ShowPanel; the panel does not follow later changes of the form.
//
// Ownership: the form-skinning component creates the panel (owner: the component, parent: the
// form) and frees it after HidePanel; the panel owns its snapshot (Buffer, none while hidden).
// Threads: the user-interface thread only.

#include <memory>

#include "platform/controls/Forms.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/core/bsEffects.h"

namespace skin {

enum TbsClientInActiveEffect { bsieSemiTransparent, bsieBlur };

class TbsClientInActivePanel : public TbsSkinPaintPanel {
 public:
  PL_CLASS(TbsClientInActivePanel, TbsSkinPaintPanel)
  explicit TbsClientInActivePanel(pl::TComponent* AOwner);
  ~TbsClientInActivePanel() override;

  // Nothing for a missing or invisible form or one without client area; otherwise the panel
  // covers the client with the processed snapshot and shows.
  void ShowPanel(pl::TCustomForm* AForm, TbsClientInActiveEffect AEffect);
  void HidePanel();

  std::unique_ptr<TbsBitmap> Buffer;

 protected:
  // Buffer at (0, 0); no skin drawing.
  void Paint() override;
};

}  // namespace skin
