#include "skin/controls/bsButtonDropPart.h"

#include "platform/win/Messages.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

void TbsButtonDropPart::AttachPopupMenu(TComponent* AOwner, TPopupMenu* Value) {
  if (FSkinPopupMenu == Value) return;
  if (FSkinPopupMenu) FSkinPopupMenu->RemoveFreeNotification(AOwner);
  FSkinPopupMenu = Value;
  if (FSkinPopupMenu) FSkinPopupMenu->FreeNotification(AOwner);
}

void TbsButtonDropPart::DropPartNotification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == FSkinPopupMenu) FSkinPopupMenu = nullptr;
}

TRect TbsButtonDropPart::MovedTrackButtonRect(const TbsSkinGeometry& AGeometry, int AW, int AH) const {
  TRect r = TrackButtonRect;
  if (AGeometry.ResizeMode == bsrmHorz) {
    const int d = AW - GetRectWidth(AGeometry.SkinRect);
    r.Left += d;
    r.Right += d;
  } else if (AGeometry.ResizeMode == bsrmVert) {
    const int d = AH - GetRectHeight(AGeometry.SkinRect);
    r.Top += d;
    r.Bottom += d;
  }
  return r;
}

void TbsButtonDropPart::LoadTrackButtonRect(const TbsSkinData* ASkinData, int AIndex) {
  if (!ASkinData || AIndex == -1) return;
  if (const auto* e = dynamic_cast<const TbsDataSkinMenuButtonControl*>(ASkinData->CtrlList[AIndex].get()))
    TrackButtonRect = e->TrackButtonRect;
}

bool TbsButtonDropPart::IsResizeName(const String& AName) {
  return AName == "resizebutton" || AName == "resizetoolbutton";
}

bool TbsButtonDropPart::IsToolName(const String& AName) { return AName == "toolbutton" || AName == "bigtoolbutton"; }

TRect TbsButtonDropPart::ScreenRect(TControl* AControl) {
  const TPoint origin = AControl->ClientOrigin();
  return {origin.X, origin.Y, origin.X + AControl->Width(), origin.Y + AControl->Height()};
}

bool TbsButtonDropPart::PopupBelow(TControl* AControl) {
  const TRect r = ScreenRect(AControl);
  if (auto* rectMenu = dynamic_cast<TbsRectPopupMenu*>(FSkinPopupMenu)) {
    rectMenu->PopupFromRect2(AControl, r, false);
    return false;
  }
  // A platform menu returns when it has closed (its chosen item has run).
  TComponentRef<TControl> self(AControl);
  FSkinPopupMenu->SetPopupComponent(AControl);
  FSkinPopupMenu->Popup(r.Left, r.Bottom);
  return static_cast<bool>(self);
}

bool TbsButtonDropPart::DropPartMessage(TMessage& Message, TbsButtonState& AState,
                                        const std::function<void()>& AClosed) {
  switch (Message.Msg) {
    case WM_BSSKINMENUCLOSED:
      AClosed();
      return true;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      if (!AState.MenuTracked) return false;
      AState.MouseIn = Message.Msg == CM_MOUSEENTER;
      return true;
    default:
      return false;
  }
}

}  // namespace skin
