// The program's plain message box (Application->MessageBox): the skinned message form with the
// MB_* flags' buttons, icon and default button, owned by the active form, answering ID* values.
#include <gtest/gtest.h>

#include <vector>

#include "app/common/SkinnedMessageBox.h"
#include "app/tests/AppTestKit.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinButton.h"

namespace apptest {
namespace {

using skin::TMsgDlgBtn;

struct TBoxCase {
  pl::UINT Flags;
  std::vector<TMsgDlgBtn> Buttons;  // shown, no other
  TMsgDlgBtn Initial;               // focused when it shows
  int Click;                        // the button clicked (a TMsgDlgBtn), or -1: closed instead
  int Answer;
};

TEST_F(AppTest, ThePlainMessageBoxIsTheSkinnedFormOfTheFlags) {
  app::TProgramForms f = Start();
  pl::MessageBoxService().Set(app::MakeSkinnedMessageBox(f.Form1->bsSkinData1));
  const TBoxCase cases[] = {
      {pl::MB_OKCANCEL | pl::MB_ICONINFORMATION, {skin::mbOK, skin::mbCancel}, skin::mbOK, skin::mbOK, pl::IDOK},
      {pl::MB_OKCANCEL | pl::MB_ICONINFORMATION, {skin::mbOK, skin::mbCancel}, skin::mbOK, -1, pl::IDCANCEL},
      {pl::MB_OK | pl::MB_ICONWARNING, {skin::mbOK}, skin::mbOK, -1, pl::IDOK},
      {pl::MB_YESNO | pl::MB_DEFBUTTON2 | pl::MB_ICONQUESTION, {skin::mbYes, skin::mbNo}, skin::mbNo, skin::mbYes,
       pl::IDYES},
      {pl::MB_ABORTRETRYIGNORE | pl::MB_DEFBUTTON3 | pl::MB_ICONSTOP, {skin::mbAbort, skin::mbRetry, skin::mbIgnore},
       skin::mbIgnore, skin::mbRetry, pl::IDRETRY},
      {pl::MB_YESNOCANCEL, {skin::mbYes, skin::mbNo, skin::mbCancel}, skin::mbYes, -1, pl::IDCANCEL},
      {pl::MB_RETRYCANCEL | pl::MB_ICONERROR, {skin::mbRetry, skin::mbCancel}, skin::mbRetry, skin::mbCancel,
       pl::IDCANCEL},
  };
  for (const TBoxCase& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.Flags));
    WhenModal([&] {
      skin::TbsMessageForm* box = ShownMessage();
      ASSERT_NE(box, nullptr) << "no skinned message form";
      EXPECT_EQ(box->Caption(), "提示信息");
      EXPECT_EQ(box->Message->Caption(), "您确实要终止目前的转换工作吗？");
      EXPECT_EQ(box->Image != nullptr, (c.Flags & 0xF0) != 0) << "the icon";
      for (int k = 0; k <= skin::mbClose; ++k) {
        const auto kind = static_cast<TMsgDlgBtn>(k);
        const bool wanted = std::find(c.Buttons.begin(), c.Buttons.end(), kind) != c.Buttons.end();
        EXPECT_EQ(box->Button(kind) != nullptr, wanted) << "button " << k;
      }
      EXPECT_EQ(box->ActiveControl(), box->Button(c.Initial)) << "the default button";
      if (c.Click < 0) box->Close();
      else box->Button(static_cast<TMsgDlgBtn>(c.Click))->ButtonClick();
    });
    EXPECT_EQ(pl::Application->MessageBox("您确实要终止目前的转换工作吗？", "提示信息", c.Flags), c.Answer);
  }

  // Over a modal form, the box is that form's dialog; an empty caption shows the title.
  WhenModal([&] {
    WhenModal([&] {
      skin::TbsMessageForm* box = ShownMessage();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(pl::GetWindow(box->Handle(), pl::GW_OWNER), f.Form8->Handle());
      EXPECT_EQ(box->Caption(), pl::Application->Title());
      box->Button(skin::mbOK)->ButtonClick();
    });
    EXPECT_EQ(pl::Application->MessageBox("消息", "", pl::MB_OK), pl::IDOK);
    f.Form8->SetModalResult(pl::mrCancel);
  });
  f.Form8->ShowModal();
}

}  // namespace
}  // namespace apptest
