// The skinned message box: layout from the text's size, default and cancel buttons, texts from
// resource strings, the show-again check box, the position hook and the button row.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Threads.h"
#include "skin/core/bsSkinButtonElements.h"
#include "platform/stdctrls/Labels.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMessage.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinMessage : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    msg = TComponent::Create<TbsSkinMessage>(nullptr);
  }
  void TearDown() override {
    delete msg;
    ControlTest::TearDown();
  }
  // Runs Inside with the message form once the next call has shown it.
  void WhenShown(std::function<void(TbsMessageForm*)> Inside) {
    Queue([this, Inside] {
      TbsMessageForm* f = nullptr;
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* m = dynamic_cast<TbsMessageForm*>(Screen->Forms(i))) f = m;
      if (!f || !f->Visible()) {
        ADD_FAILURE() << "no message box shown";
        if (f) f->SetModalResult(mrCancel);
        return;
      }
      seen = true;
      Inside(f);
    });
  }
  // Presses Key in the shown form; Esc with no cancel button is followed by the system close.
  void Press(WORD Key) {
    WhenShown([Key](TbsMessageForm*) { testkit::KeyPress(Key); });
  }

  TbsSkinMessage* msg = nullptr;
  bool seen = false;
};

TEST_F(SkinMessage, TheApplicationsInformationBox) {
  for (WORD key : {VK_RETURN, VK_ESCAPE}) {
    seen = false;
    WhenShown([](TbsMessageForm* f) {
      EXPECT_EQ(f->Caption(), "提示");
      EXPECT_EQ(f->BorderStyle(), bsDialog);
      EXPECT_TRUE(f->KeyPreview());
      EXPECT_EQ(f->Position(), poScreenCenter);
      EXPECT_TRUE(f->BSF->BorderIcons().Empty());
      const int w = f->Message->Width(), l = f->Message->Height();
      EXPECT_GT(w, 0);
      EXPECT_EQ(f->Message->Left(), 50);
      EXPECT_EQ(f->Message->Top(), 15);
      const int cw = std::max(70, 50 + w) + 40, ch = 25 + l + 50;
      EXPECT_EQ(f->ClientWidth(), cw);
      EXPECT_EQ(f->ClientHeight(), ch);
      TbsSkinButton* ok = f->Button(mbOK);
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(ok->BoundsRect(), Bounds((cw - 70) / 2, ch - 35, 70, 25));
      EXPECT_EQ(ok->Caption(), "OK");
      EXPECT_TRUE(ok->Default());
      EXPECT_TRUE(ok->Cancel());
      EXPECT_EQ(ok->ModalResult(), mrOk);
      ASSERT_NE(f->Image, nullptr);
      EXPECT_EQ(f->Image->BoundsRect(), Bounds(5, std::max(10, 15 + l / 2 - 16), 32, 32));
      EXPECT_FALSE(f->Image->Picture()->Graphic()->Empty());
      EXPECT_EQ(f->DisplayCheckBox, nullptr);
      // Centred on the screen.
      EXPECT_NEAR(f->Left() + f->Width() / 2, Screen->Width() / 2, 1);
      testkit::KeyPress(VK_RETURN);
    });
    if (key == VK_ESCAPE) {
      seen = false;
      Press(VK_ESCAPE);
    }
    EXPECT_EQ(msg->MessageDlg2("转换完成！", "提示", mtInformation, {mbOK}, 0), mrOk);
    EXPECT_TRUE(seen);
  }
  // Esc alone returns the OK button's result as well.
  Press(VK_ESCAPE);
  EXPECT_EQ(msg->MessageDlg2("转换完成！", "提示", mtInformation, {mbOK}, 0), mrOk);
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(SkinMessage, ThreeLinesGrowTheBoxAndCentreTheIcon) {
  int oneLine = 0;
  WhenShown([&](TbsMessageForm* f) {
    oneLine = f->Message->Height();
    f->SetModalResult(mrOk);
  });
  msg->MessageDlg("一行", mtWarning, {mbOK}, 0);
  WhenShown([&](TbsMessageForm* f) {
    const int l = f->Message->Height();
    EXPECT_GE(l, 3 * oneLine - 2);
    EXPECT_EQ(f->ClientHeight(), 25 + l + 50);
    EXPECT_EQ(f->Image->Top(), std::max(10, 15 + l / 2 - 16));
    EXPECT_GT(f->Image->Top(), 10);
    EXPECT_EQ(f->Caption(), "Warning");
    f->SetModalResult(mrOk);
  });
  msg->MessageDlg("第一行\n第二行\n第三行", mtWarning, {mbOK}, 0);
}

TEST_F(SkinMessage, DefaultAndCancelButtonsByTheSet) {
  const struct {
    TMsgDlgButtons buttons;
    WORD key;
    int result;  // -1: the key leaves the box open
  } cases[] = {
      {{mbYes, mbNo}, VK_ESCAPE, mrNo},
      {{mbYes, mbNo}, VK_RETURN, mrYes},
      {{mbOK, mbCancel}, VK_ESCAPE, mrCancel},
      // No default named: the first button (Abort) has the focus, and Enter presses the focused
      // button, not the default one (Retry).
      {{mbAbort, mbRetry, mbIgnore}, VK_RETURN, mrAbort},
      {{mbAbort, mbRetry, mbIgnore}, VK_ESCAPE, -1},
      {{}, VK_RETURN, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttons.Bits() << " key " << c.key);
    WhenShown([&](TbsMessageForm* f) {
      testkit::KeyPress(c.key);
      ProcessMessages();
      if (c.result == -1) {
        EXPECT_TRUE(f->Visible());
        f->Close();  // the system close
      }
    });
    EXPECT_EQ(msg->MessageDlg("?", mtConfirmation, c.buttons, 0), c.result == -1 ? mrCancel : c.result);
  }
  // No buttons: the label alone sets the width; a short one is widened to the frame's minimum.
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->ClientWidth(), 50 + f->Message->Width() + 40);
    EXPECT_EQ(f->Caption(), "Confirm");
    f->Close();
  });
  EXPECT_EQ(msg->MessageDlg("这一条消息没有按钮可按", mtConfirmation, {}, 0), mrCancel);
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Width(), f->BSF->GetMinWidth());
    f->Close();
  });
  EXPECT_EQ(msg->MessageDlg("?", mtConfirmation, {}, 0), mrCancel);
}

TEST_F(SkinMessage, AllTwelveButtonsInOrdinalOrder) {
  TMsgDlgButtons all;
  for (int k = mbYes; k <= mbClose; ++k) all.Include(static_cast<TMsgDlgBtn>(k));
  int helpAsked = 0;
  WhenShown([&](TbsMessageForm* f) {
    EXPECT_EQ(f->ClientWidth(), 990);
    int x = (990 - 950) / 2;
    for (int k = mbYes; k <= mbClose; ++k) {
      TbsSkinButton* b = f->Button(static_cast<TMsgDlgBtn>(k));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->Left(), x);
      EXPECT_EQ(b->Caption(), MsgDlgButtonInfo(static_cast<TMsgDlgBtn>(k)).Caption);
      x += 80;
    }
    EXPECT_EQ(f->Button(mbHelp)->ModalResult(), mrNone);
    EXPECT_TRUE(f->Button(mbOK)->Default());
    EXPECT_TRUE(f->Button(mbCancel)->Cancel());
    f->HelpContext = 77;
    f->OnHelp = [&](int ctx, const String&) { helpAsked = ctx; };
    f->Button(mbHelp)->ButtonClick();
    ProcessMessages();
    EXPECT_TRUE(f->Visible());
    f->Button(mbClose)->ButtonClick();
  });
  EXPECT_EQ(msg->MessageDlg("x", mtInformation, all, 0), mrClose);
  EXPECT_EQ(helpAsked, 77);
}

TEST_F(SkinMessage, AGivenDefaultButtonBecomesTheActiveControl) {
  WhenShown([](TbsMessageForm* f) {
    EXPECT_TRUE(f->Button(mbNo)->Default());
    EXPECT_FALSE(f->Button(mbYes)->Default());
    EXPECT_EQ(f->ActiveControl(), f->Button(mbNo));
    testkit::KeyPress(VK_RETURN);
  });
  EXPECT_EQ(msg->MessageDlg("?", mtConfirmation, {mbYes, mbNo}, 0, mbNo), mrNo);
  // A default button outside the set: none is default and no active control is set.
  WhenShown([](TbsMessageForm* f) {
    EXPECT_FALSE(f->Button(mbYes)->Default());
    EXPECT_FALSE(f->Button(mbNo)->Default());
    f->Close();
  });
  EXPECT_EQ(msg->MessageDlg("?", mtConfirmation, {mbYes, mbNo}, 0, mbOK), mrCancel);
}

TEST_F(SkinMessage, ResourceStringsGiveTheTexts) {
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  auto* rs = TComponent::Create<TbsResourceStrData>(nullptr);
  rs->ResStrings()->Clear();
  rs->ResStrings()->Add("MSG_BTN_YES=是");
  rs->ResStrings()->Add("MSG_CAP_CONFIRM=确认");
  sd->SetResourceStrData(rs);
  msg->SetCtrlSkinData(sd);
  msg->ShowAgainFlag = true;
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Caption(), "确认");
    EXPECT_EQ(f->Button(mbYes)->Caption(), "是");
    EXPECT_EQ(f->Button(mbNo)->Caption(), "");  // a missing key gives an empty text
    ASSERT_NE(f->DisplayCheckBox, nullptr);
    EXPECT_EQ(f->DisplayCheckBox->Caption(), "Do not display this message again");
    f->Close();
  });
  msg->MessageDlg("?", mtConfirmation, {mbYes, mbNo}, 0);
  delete sd;
  EXPECT_EQ(msg->CtrlSkinData(), nullptr);
  delete rs;
}

TEST_F(SkinMessage, ShowAgainCheckBox) {
  msg->ShowAgainFlag = true;
  msg->ShowAgainFlagValue = false;
  WhenShown([](TbsMessageForm* f) {
    TbsSkinCheckRadioBox* cb = f->DisplayCheckBox;
    ASSERT_NE(cb, nullptr);
    EXPECT_TRUE(cb->Checked());
    const int l = f->Message->Height();
    EXPECT_EQ(f->ClientHeight(), 25 + l + 50 + 40);
    EXPECT_EQ(cb->Left(), 5);
    EXPECT_EQ(cb->Top(), 15 + l + 25);
    EXPECT_EQ(cb->Height(), 30);
    // The button row stands 10 below the check box.
    EXPECT_EQ(f->Button(mbOK)->Top(), cb->Top() + 30 + 10);
    // A short text: the check box's text decides the width and reaches the right edge.
    EXPECT_EQ(f->ClientWidth(), cb->Width() + 5);
    // The check box is no tab stop: the first button has the focus when the box shows.
    EXPECT_EQ(GetFocus(), f->Button(mbOK)->Handle());
    cb->SetChecked(false);
    testkit::KeyPress(VK_RETURN);
  });
  EXPECT_EQ(msg->MessageDlg2("好", "提示", mtInformation, {mbOK}, 0), mrOk);
  EXPECT_TRUE(msg->ShowAgainFlagValue);
  WhenShown([](TbsMessageForm* f) {
    EXPECT_FALSE(f->DisplayCheckBox->Checked());
    f->Close();
  });
  msg->MessageDlg2("好", "提示", mtInformation, {mbOK}, 0);
  EXPECT_TRUE(msg->ShowAgainFlagValue);
  // The wide calls have no check box and keep the value.
  msg->ShowAgainFlagValue = false;
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->DisplayCheckBox, nullptr);
    f->Close();
  });
  msg->WideMessageDlg("好", mtInformation, {mbOK}, 0);
  EXPECT_FALSE(msg->ShowAgainFlagValue);
}

TEST_F(SkinMessage, PositionsAndThePositionHook) {
  int hookCalls = 0;
  msg->OnSetShowPos = [&](int& x, int& y, int w, int h) {
    ++hookCalls;
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    x += 10;
    y += 20;
  };
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Position(), poDesigned);
    EXPECT_EQ(f->Left(), 310);
    EXPECT_EQ(f->Top(), 220);
    f->Close();
  });
  msg->MessageDlgPos("x", mtError, {mbOK}, 0, 300, 200);
  EXPECT_EQ(hookCalls, 1);
  // The wide positioned call never asks the hook.
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Left(), 300);
    f->Close();
  });
  msg->WideMessageDlgPos("x", mtError, {mbOK}, 0, 300, 200);
  EXPECT_EQ(hookCalls, 1);
  // -10001 centres, -10000 is a position.
  msg->OnSetShowPos = nullptr;
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Position(), poScreenCenter);
    f->Close();
  });
  msg->MessageDlgPos("x", mtError, {mbOK}, 0, -10001, -10001);
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Position(), poDesigned);
    EXPECT_EQ(f->Left(), -10000);
    f->Close();
  });
  msg->MessageDlgPos("x", mtError, {mbOK}, 0, -10000, 10);
}

TEST_F(SkinMessage, ImageListIcons) {
  TCustomImageList list(nullptr, 24, 24);
  TBitmap b;
  b.SetSize(24, 24);
  list.Add(&b, nullptr);
  for (int index : {-1, 0, 1}) {
    WhenShown([index](TbsMessageForm* f) {
      EXPECT_EQ(f->Caption(), "自定义");
      if (index == 0) {
        ASSERT_NE(f->Image, nullptr);
        EXPECT_EQ(f->Image->BoundsRect(), Bounds(5, 15 + f->Message->Height() / 2 - 16, 24, 24));
      } else {
        EXPECT_EQ(f->Image, nullptr);
      }
      EXPECT_EQ(f->Message->Left(), 50);
      f->Close();
    });
    msg->CustomMessageDlg("x", "自定义", &list, index, {mbOK}, 0);
  }
}

// A skinned frame keeps the client size; a button element sets the buttons' height.
TEST_F(SkinMessage, SkinnedFrameKeepsTheLayout) {
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  msg->SetSkinData(sd);
  WhenShown([](TbsMessageForm* f) {
    EXPECT_TRUE(f->BSF->SkinSupported());
    const int l = f->Message->Height();
    EXPECT_EQ(f->ClientHeight(), 25 + l + 50);
    const int cw = std::max(70, 50 + f->Message->Width()) + 40;
    // The frame's minimum width may widen the form; the button row stays centred.
    EXPECT_GE(f->ClientWidth(), cw);
    EXPECT_EQ(f->Button(mbOK)->Left(), (f->ClientWidth() - 70) / 2);
    testkit::KeyPress(VK_RETURN);
  });
  EXPECT_EQ(msg->MessageDlg2("皮肤", "提示", mtInformation, {mbOK}, 0), mrOk);
  delete sd;
}

// The program's skin: the buttons take the height of the skin's button element.
TEST_F(SkinMessage, TheSkinsButtonElementSetsTheButtonHeight) {
  formtest::ProgramSkin program(1);
  TbsSkinData& sd = program.Sd;
  const int i = sd.GetControlIndex("button");
  ASSERT_NE(i, -1);
  const int bh = sd.CtrlList[static_cast<std::size_t>(i)]->SkinRect.Height();
  msg->SetSkinData(&sd);
  msg->SetCtrlSkinData(&sd);
  WhenShown([bh](TbsMessageForm* f) {
    const int l = f->Message->Height();
    EXPECT_EQ(f->ClientHeight(), bh + l + 50);
    EXPECT_EQ(f->Button(mbOK)->BoundsRect(), Bounds((f->ClientWidth() - 70) / 2, f->ClientHeight() - bh - 10, 70, bh));
    EXPECT_EQ(f->Message->SkinIndex() != -1, true);
    testkit::KeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(msg->MessageDlg2("转换完成！", "提示", mtInformation, {mbOK}, 0), mrOk);
  // A button element name the skin lacks gives the default height.
  msg->ButtonSkinDataName = "nosuchbutton";
  WhenShown([](TbsMessageForm* f) {
    EXPECT_EQ(f->Button(mbOK)->Height(), 25);
    f->Close();
  });
  msg->MessageDlg2("转换完成！", "提示", mtInformation, {mbOK}, 0);
}

}  // namespace
