// The inactive-client panel: the snapshot it shows (faded into the form's background or
// blurred), and the component showing it while the form is inactive.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Window.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class TRedBlock : public TCustomControl {
 public:
  PL_CLASS(TRedBlock, TCustomControl)
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
  }
};

class ClientInActivePanel : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
  }
  void TearDown() override {
    for (auto* f : forms) delete f;
    ControlTest::TearDown();
    delete sd;
  }
  TbsSkinForm* Make(const TRect& R) {
    auto* f = TComponent::Create<TForm>(nullptr);
    forms.push_back(f);
    f->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    auto* sf = TComponent::Create<TbsSkinForm>(f);
    sf->SetSkinData(sd);
    // A red block in the client: the snapshot must show it.
    auto* p = TComponent::Create<TRedBlock>(f);
    p->SetParent(f);
    p->SetBounds(10, 10, 40, 40);
    f->Show();
    SetForegroundWindow(f->Handle());
    ProcessMessages();
    return sf;
  }
  TbsSkinData* sd = nullptr;
  std::vector<TForm*> forms;
};

unsigned Channel(TbsColor C, int Shift) { return (C >> Shift) & 0xFF; }

TEST_F(ClientInActivePanel, SemiTransparentSnapshotShowsThroughTheBackground) {
  TbsSkinForm* sf = Make({100, 100, 400, 300});
  TCustomForm* f = sf->Form();
  auto* panel = TComponent::Create<TbsClientInActivePanel>(sf);
  panel->ShowPanel(f, bsieSemiTransparent);
  ASSERT_TRUE(panel->Visible());
  EXPECT_EQ(panel->Parent(), f);
  EXPECT_EQ(panel->BoundsRect(), (TRect{0, 0, f->ClientWidth(), f->ClientHeight()}));
  ASSERT_TRUE(panel->Buffer);
  TbsBitmap bg;
  bg.SetSize(f->ClientWidth(), f->ClientHeight());
  SendMessage(f->Handle(), WM_ERASEBKGND, bg.DC().Value(), 0);
  // Over the red block: 170 parts background, 85 parts red.
  const TbsColor b = bg.GetPixel(20, 20), p = panel->Buffer->GetPixel(20, 20);
  EXPECT_NEAR(Channel(p, 16), (Channel(b, 16) * 170 + 255 * 85) / 255.0, 1.0);
  EXPECT_NEAR(Channel(p, 8), Channel(b, 8) * 170 / 255.0, 1.0);
  panel->HidePanel();
  EXPECT_FALSE(panel->Visible());
  EXPECT_FALSE(panel->Buffer);
  delete panel;
}

TEST_F(ClientInActivePanel, NoClientAreaNoPanelAndThinClientsStillBlur) {
  TbsSkinForm* sf = Make({100, 100, 400, 300});
  TCustomForm* f = sf->Form();
  auto* panel = TComponent::Create<TbsClientInActivePanel>(sf);
  f->SetClientHeight(0);
  ProcessMessages();
  panel->ShowPanel(f, bsieBlur);
  EXPECT_FALSE(panel->Visible());
  EXPECT_FALSE(panel->Buffer);
  f->SetClientHeight(60);
  f->SetClientWidth(1);
  ProcessMessages();
  if (f->ClientWidth() == 1) {  // a skinned frame may keep the form wider
    panel->ShowPanel(f, bsieBlur);
    ASSERT_TRUE(panel->Buffer);
    EXPECT_EQ(panel->Buffer->Width(), 1);
    EXPECT_EQ(panel->Buffer->Height(), 60);
  }
  panel->ShowPanel(nullptr, bsieBlur);
  delete panel;
}

TEST_F(ClientInActivePanel, ComponentShowsThePanelWhileInactive) {
  TbsSkinForm* a = Make({100, 100, 400, 300});
  a->ClientInActiveEffect = true;
  a->ClientInActiveEffectType = bsieBlur;
  EXPECT_EQ(a->InActivePanel(), nullptr);
  Make({500, 100, 800, 300});  // takes the activation
  ASSERT_FALSE(a->Form()->Active());
  TbsClientInActivePanel* first = a->InActivePanel();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(first->Width(), a->Form()->ClientWidth());
  // Showing again replaces the panel.
  a->ShowClientInActiveEffect();
  ASSERT_NE(a->InActivePanel(), nullptr);
  EXPECT_EQ(a->Form()->ControlCount(), 2);
  SetForegroundWindow(a->Form()->Handle());
  ProcessMessages();
  EXPECT_EQ(a->InActivePanel(), nullptr);
  EXPECT_EQ(a->Form()->ControlCount(), 1);
}

}  // namespace
