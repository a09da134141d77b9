// Skin change propagation: the three change messages reach the controls of the changed skin data
// only, in the order of the control tree; the form's own frame follows only its own skin data;
// the unfiltered walks of the border-style, form-style and skinnable switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsGraphicSkinCtrl.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

using Log = std::vector<std::string>;

// A plain windowed container: visited by the walk and left alone.
class TBox : public TCustomControl {
 public:
  PL_CLASS(TBox, TCustomControl)
  using TCustomControl::TCustomControl;
};

class TLogControl : public TbsSkinControl {
 public:
  PL_CLASS(TLogControl, TbsSkinControl)
  TLogControl(TComponent* AOwner, Log* ALog, std::string AName)
      : TbsSkinControl(AOwner), log_(ALog), name_(std::move(AName)) {}
  void ChangeSkinData() override {
    log_->push_back(name_);
    TbsSkinControl::ChangeSkinData();
  }
  void BeforeChangeSkinData() override {
    log_->push_back("before " + name_);
    TbsSkinControl::BeforeChangeSkinData();
  }

 private:
  Log* log_;
  std::string name_;
};

class TLogGraphic : public TbsGraphicSkinControl {
 public:
  PL_CLASS(TLogGraphic, TbsGraphicSkinControl)
  TLogGraphic(TComponent* AOwner, Log* ALog, std::string AName)
      : TbsGraphicSkinControl(AOwner), log_(ALog), name_(std::move(AName)) {}
  void ChangeSkinData() override {
    log_->push_back(name_);
    TbsGraphicSkinControl::ChangeSkinData();
  }
  void BeforeChangeSkinData() override { log_->push_back("before " + name_); }

 private:
  Log* log_;
  std::string name_;
};

// A skinned view outside the skinned-control family: reached through its own row of the walk.
class TLogTree : public TbsSkinCustomTreeView {
 public:
  PL_CLASS(TLogTree, TbsSkinCustomTreeView)
  TLogTree(TComponent* AOwner, Log* ALog, std::string AName)
      : TbsSkinCustomTreeView(AOwner), log_(ALog), name_(std::move(AName)) {}
  void ChangeSkinData() override {
    log_->push_back(name_);
    TbsSkinCustomTreeView::ChangeSkinData();
  }

 private:
  Log* log_;
  std::string name_;
};

class SkinFormSkinChange : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 420, 300);
    sf = TComponent::Create<TbsSkinForm>(form);
    skinA = TComponent::Create<TbsSkinData>(form);
    skinB = TComponent::Create<TbsSkinData>(form);
    formtest::BuildTestSkin(*skinA);
    formtest::BuildTestSkin(*skinB);
    sf->SetSkinData(skinA);
    // form: a1, panel { b1, g1 (graphic, A), n1 (no skin data) }, a2
    Add<TLogControl>(form, "a1", skinA);
    auto* panel = TComponent::Create<TBox>(form);
    panel->SetParent(form);
    panel->SetBounds(10, 60, 200, 100);
    Add<TLogControl>(panel, "b1", skinB);
    Add<TLogGraphic>(panel, "g1", skinA);
    Add<TLogControl>(panel, "n1", nullptr);
    Add<TLogControl>(form, "a2", skinA);
    sf->OnBeforeChangeSkinData = [this](TObject*) { events.push_back("before"); };
    sf->OnChangeSkinData = [this](TObject*) { events.push_back("change"); };
    sf->OnAfterChangeSkinData = [this](TObject*) { events.push_back("after"); };
    form->Show();
    ProcessMessages();
    log.clear();
    events.clear();
  }
  template <class T>
  void Add(TWinControl* AParent, const char* AName, TbsSkinData* ASkin) {
    auto* c = TComponent::Create<T>(form, &log, AName);
    c->SetParent(AParent);
    c->SetBounds(4, 4 + 20 * AParent->ControlCount(), 60, 18);
    c->SetSkinData(ASkin);
  }
  // What the skin data sends when a skin is loaded into it.
  static void Announce(TbsSkinData* ASkin) {
    for (unsigned m : {WM_BSBEFORECHANGESKINDATA, WM_BSCHANGESKINDATA, WM_BSAFTERCHANGESKINDATA})
      ASkin->SendSkinDataMessage(m);
  }
  TForm* form = nullptr;
  TbsSkinForm* sf = nullptr;
  TbsSkinData* skinA = nullptr;
  TbsSkinData* skinB = nullptr;
  Log log, events;
};

TEST_F(SkinFormSkinChange, OwnSkinReachesItsControlsInTreeOrderAndRebuildsTheFrame) {
  const std::size_t objects = sf->ObjectList.size();
  ASSERT_GT(objects, 0u);
  Announce(skinA);
  // Only the skinned-control family gets the before step; graphic controls get the change only.
  EXPECT_EQ(log, (Log{"before a1", "before a2", "a1", "g1", "a2"}));
  EXPECT_EQ(events, (Log{"before", "change", "after"}));
  EXPECT_EQ(sf->ObjectList.size(), objects);
  EXPECT_FALSE(sf->FStopPainting);
}

TEST_F(SkinFormSkinChange, SkinnedViewsTakeTheChangeOfTheirOwnSkinOnly) {
  Add<TLogTree>(form, "treeA", skinA);
  Add<TLogTree>(form, "treeB", skinB);
  log.clear();
  Announce(skinB);
  EXPECT_EQ(log, (Log{"b1", "treeB"}));
  log.clear();
  Announce(skinA);
  EXPECT_EQ(log, (Log{"before a1", "before a2", "a1", "g1", "a2", "treeA"}));
}

TEST_F(SkinFormSkinChange, OtherSkinReachesOnlyItsControlsAndLeavesTheFrame) {
  TbsActiveSkinObject* first = sf->ObjectList.front().get();
  Announce(skinB);
  // The before walk runs for the form's own skin data only.
  EXPECT_EQ(log, (Log{"b1"}));
  EXPECT_EQ(events, (Log{"after"}));
  EXPECT_EQ(sf->ObjectList.front().get(), first) << "the frame objects were not rebuilt";
}

TEST_F(SkinFormSkinChange, BetweenBeforeAndChangeTheFormIsUnskinned) {
  skinA->SendSkinDataMessage(WM_BSBEFORECHANGESKINDATA);
  EXPECT_TRUE(sf->ObjectList.empty());
  EXPECT_TRUE(sf->FStopPainting);
  EXPECT_FALSE(sf->MouseTimer->Enabled());
  skinA->SendSkinDataMessage(WM_BSCHANGESKINDATA);
  EXPECT_FALSE(sf->ObjectList.empty());
  EXPECT_FALSE(sf->FStopPainting);
  EXPECT_TRUE(sf->MouseTimer->Enabled());
}

TEST_F(SkinFormSkinChange, UnfilteredWalksReachControlsWithoutSkinData) {
  // The Controls list holds the graphic children before the windowed ones.
  const Log all{"a1", "g1", "b1", "n1", "a2"};
  sf->SetFormBorderStyle(bsSingle);
  EXPECT_EQ(form->BorderStyle(), bsSingle);
  EXPECT_EQ(log, all);
  log.clear();
  sf->SetFormStyle(fsStayOnTop);
  EXPECT_EQ(form->FormStyle(), fsStayOnTop);
  EXPECT_EQ(log, all);
  for (TFormStyle ignored : {fsMDIChild, fsMDIForm}) {
    log.clear();
    sf->SetFormStyle(ignored);
    EXPECT_EQ(form->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(log.empty());
  }
  log.clear();
  sf->SetSkinnableForm(false);
  EXPECT_EQ(log, all);
  EXPECT_TRUE(sf->ObjectList.empty());
  log.clear();
  sf->SetSkinnableForm(true);
  EXPECT_EQ(log, all);
  EXPECT_FALSE(sf->ObjectList.empty());
}

TEST_F(SkinFormSkinChange, SmallFormGrowsToTheSkinsMinimumAndRolledUpKeepsItsHeight) {
  form->SetBounds(100, 100, 50, 30);
  Announce(skinA);
  EXPECT_EQ(form->Width(), sf->GetMinWidth());
  EXPECT_EQ(form->Height(), sf->GetMinHeight());
  form->SetBounds(100, 100, 400, 300);
  sf->SetRollUpState(true);
  Announce(skinA);
  EXPECT_EQ(form->Height(), sf->GetMinHeight());
  EXPECT_TRUE(sf->RollUpState());
}

TEST_F(SkinFormSkinChange, SkinnableSwitchOfTheSkinDataAndAnEmptySkin) {
  skinA->SetSkinnableForm(false);
  ProcessMessages();
  EXPECT_FALSE(sf->GetSkinnableForm());
  skinA->SetSkinnableForm(true);
  ProcessMessages();
  EXPECT_TRUE(sf->GetSkinnableForm());
  // An emptied skin leaves the default frame, and nothing breaks.
  skinA->ClearSkin();
  EXPECT_FALSE(sf->SkinSupported());
  EXPECT_FALSE(sf->ObjectList.empty()) << "the default frame has its own buttons";
}

}  // namespace
