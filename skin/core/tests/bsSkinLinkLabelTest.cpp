// Link label: the shell "open" on click, hover colours and halo, the glow shift, the underline
// switch, the skin's label element.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/ShellFakes.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinLinkLabel.h"

using namespace pl;
using namespace skin;

namespace {

class SkinLinkLabelTest : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    form = TCustomForm::Create<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 300, 200);
    form->SetColor(clWhite);
    form->Show();
    ProcessMessages();
    label = TComponent::Create<TbsSkinLinkLabel>(form);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 200, 60);
    label->SetParent(form);
    label->DefaultFont()->SetHeight(-24);
    label->SetCaption("|||||");
  }
  // A colour as GrabPixel answers it (0xRRGGBB).
  static std::int64_t Rgb(TColor Color) {
    const auto c = static_cast<std::uint32_t>(ColorToRGB(Color));
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }
  // The box of the pixels that differ from the white form, and whether any is exactly Color.
  TRect Ink(TColor Color, bool* SawColor) {
    form->Repaint();
    TRect b{1 << 20, 1 << 20, -1, -1};
    *SawColor = false;
    for (int y = 10; y < 70; ++y)
      for (int x = 10; x < 210; ++x) {
        const auto c = testkit::GrabPixel(form->Handle(), x, y);
        if (c == 0xFFFFFF) continue;
        if (c == Rgb(Color)) *SawColor = true;
        b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x + 1), std::max(b.Bottom, y + 1)};
      }
    return b;
  }
  TForm* form = nullptr;
  TbsSkinLinkLabel* label = nullptr;
};

TEST_F(SkinLinkLabelTest, ClickOpensTheUrlOnceAfterOnClick) {
  testkit::ScopedShellFakes shell;
  int clicks = 0;
  label->OnClick = [&](TObject*) { ++clicks; };
  label->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(shell.opener.opened.empty());  // no URL: nothing starts
  label->SetURL("https://tolvane.example/下载");
  label->Click();
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(shell.opener.opened.size(), 1u);
  EXPECT_EQ(shell.opener.opened[0], "https://tolvane.example/下载");
  // A refusing handler is not reported.
  shell.opener.accept = false;
  label->Click();
  EXPECT_EQ(shell.opener.opened.size(), 2u);
  EXPECT_EQ(Screen->Cursors(label->Cursor()), Screen->Cursors(8019));
  EXPECT_TRUE(label->Transparent());
}

TEST_F(SkinLinkLabelTest, UnskinnedHoverTurnsTextBlueAndGlowShiftsIt) {
  bool blue = false;
  const TRect plain = Ink(clBlue, &blue);
  ASSERT_GE(plain.Right, 0);
  EXPECT_FALSE(blue);
  label->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(label->MouseIn());
  Ink(clBlue, &blue);
  EXPECT_TRUE(blue);
  label->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(label->MouseIn());
  Ink(clBlue, &blue);
  EXPECT_FALSE(blue);

  // The glow moves the text down by GlowSize, hovered or not; hovered, a halo widens the ink.
  label->SetGlowEffect(true);
  label->SetGlowSize(6);
  EXPECT_EQ(Ink(clBlue, &blue).Top, plain.Top + 6);
  label->Perform(CM_MOUSEENTER, 0, 0);
  const TRect glowing = Ink(clBlue, &blue);
  EXPECT_TRUE(blue);  // unskinned, the text itself takes the hover colour
  EXPECT_GT(glowing.Bottom, plain.Bottom + 6);
}

TEST_F(SkinLinkLabelTest, UnderlineSwitchAndTheSkinsLabelElement) {
  label->SetCaption("abc");
  bool dummy = false;
  const TRect underlined = Ink(clBlack, &dummy);
  label->SetUseUnderLine(false);
  EXPECT_LT(Ink(clBlack, &dummy).Bottom, underlined.Bottom);  // even without a skin

  auto* sd = TComponent::Create<TbsSkinData>(form);
  auto element = std::make_unique<TbsDataSkinStdLabelControl>("stdlabel");
  element->FontName = "Tahoma";
  element->FontHeight = -24;
  element->FontColor = clGreen;
  element->ActiveFontColor = clRed;
  sd->CtrlList.push_back(std::move(element));
  sd->Empty = false;
  label->SetSkinData(sd);
  EXPECT_EQ(label->SkinIndex(), 0);
  EXPECT_EQ(label->FontColor, clGreen);
  bool sawColor = false;
  Ink(clGreen, &sawColor);
  EXPECT_TRUE(sawColor);
  label->Perform(CM_MOUSEENTER, 0, 0);
  Ink(clRed, &sawColor);
  EXPECT_TRUE(sawColor);  // without glow the text takes ActiveFontColor
  // With glow the text keeps FontColor; only the halo is ActiveFontColor.
  label->SetGlowEffect(true);
  Ink(clGreen, &sawColor);
  EXPECT_TRUE(sawColor);

  // Freeing the skin data clears the reference: the default look again.
  delete sd;
  EXPECT_EQ(label->SkinData(), nullptr);
  Ink(clBlue, &sawColor);
  EXPECT_TRUE(sawColor);
  EXPECT_EQ(label->SkinIndex(), -1);
}

}  // namespace
