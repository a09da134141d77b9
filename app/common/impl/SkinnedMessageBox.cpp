// The plain message box as the skinned message form.
#include "app/common/SkinnedMessageBox.h"

#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/forms/bsSkinMessage.h"

namespace app {

namespace {

// The buttons of each MB_* button set, in the flags' order (MB_DEFBUTTONn counts in it).
const std::vector<skin::TMsgDlgBtn>& ButtonsOf(pl::UINT AFlags) {
  static const std::vector<skin::TMsgDlgBtn> kSets[] = {
      {skin::mbOK},                                 // MB_OK
      {skin::mbOK, skin::mbCancel},                 // MB_OKCANCEL
      {skin::mbAbort, skin::mbRetry, skin::mbIgnore},  // MB_ABORTRETRYIGNORE
      {skin::mbYes, skin::mbNo, skin::mbCancel},    // MB_YESNOCANCEL
      {skin::mbYes, skin::mbNo},                    // MB_YESNO
      {skin::mbRetry, skin::mbCancel},              // MB_RETRYCANCEL
  };
  const pl::UINT set = AFlags & 0xF;
  return kSets[set < std::size(kSets) ? set : 0];
}

skin::TMsgDlgType TypeOf(pl::UINT AFlags) {
  switch (AFlags & 0xF0) {
    case pl::MB_ICONSTOP: return skin::mtError;
    case pl::MB_ICONQUESTION: return skin::mtConfirmation;
    case pl::MB_ICONWARNING: return skin::mtWarning;
    case pl::MB_ICONINFORMATION: return skin::mtInformation;
    default: return skin::mtCustom;
  }
}

class TSkinnedMessageBox final : public pl::MessageBoxHandler {
 public:
  explicit TSkinnedMessageBox(skin::TbsSkinData* ASkinData) : FSkinData(ASkinData) {}

  int Show(const pl::String& Text, const pl::String& Caption, pl::UINT Flags) override {
    const std::vector<skin::TMsgDlgBtn>& buttons = ButtonsOf(Flags);
    skin::TMsgDlgButtons set;
    for (skin::TMsgDlgBtn b : buttons) set.Include(b);
    pl::TFont font;
    font.SetName("Tahoma");
    font.SetHeight(13);
    skin::TbsMessageFormParams p;
    p.SkinData = FSkinData.get();
    p.CtrlSkinData = FSkinData.get();
    p.DefaultFont = &font;
    p.DefaultButtonFont = &font;
    const pl::String caption = Caption.empty() ? pl::Application->Title() : Caption;
    std::unique_ptr<skin::TbsMessageForm> form(
        skin::CreateCaptionMessageForm(Text, caption, TypeOf(Flags), set, p));
    const std::size_t def = (Flags & pl::MB_DEFBUTTON3) ? 2 : (Flags & pl::MB_DEFBUTTON2) ? 1 : 0;
    if (def < buttons.size()) form->SetInitialControl(form->Button(buttons[def]));
    // A dialog of the active form, as modal forms are of theirs.
    if (pl::HWND active = pl::GetActiveWindow(); active && pl::IsWindowVisible(active))
      pl::SetWindowLongPtr(form->Handle(), pl::GWLP_HWNDPARENT, static_cast<pl::LONG_PTR>(active.Value()));
    const int answer = form->ShowModal();
    for (skin::TMsgDlgBtn b : buttons)
      if (skin::MsgDlgButtonInfo(b).Result == answer) return answer;  // mr* and ID* agree
    // Closed by the window manager or Escape: the cancel answer when there is one, else the only button.
    for (skin::TMsgDlgBtn b : buttons)
      if (b == skin::mbCancel) return pl::IDCANCEL;
    return buttons.size() == 1 ? skin::MsgDlgButtonInfo(buttons.front()).Result : pl::IDCANCEL;
  }

 private:
  pl::TComponentRef<skin::TbsSkinData> FSkinData;
};

}  // namespace

std::shared_ptr<pl::MessageBoxHandler> MakeSkinnedMessageBox(skin::TbsSkinData* ASkinData) {
  return std::make_shared<TSkinnedMessageBox>(ASkinData);
}

void UseSkinnedMessageBox(skin::TbsSkinData* ASkinData) {
  pl::MessageBoxService().SetDefault(MakeSkinnedMessageBox(ASkinData));
}

}  // namespace app
