// The skin selection dialog over the program's six skins: the list, the preview following the
// selection, OK, double click, Cancel and Esc, the size, and the stored-skin mode.
#include <gtest/gtest.h>

#include <functional>

#include "assets/Assets.h"
#include "platform/core/Threads.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinSelectDialog.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SelectSkinDialog : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    list = TComponent::Create<TbsCompressedSkinList>(nullptr);
    assets::LoadUserSkinList(*list);
    dlg = TComponent::Create<TbsSelectSkinDialog>(nullptr);
    dlg->SetSkinList(list);
    // Counts the skin loads every form hears of.
    spy = TComponent::Create<TForm>(nullptr);
    spy->WindowProc = [this, base = spy->WindowProc](TMessage& m) {
      if (m.Msg == WM_BSCHANGESKINDATA) ++loads;
      base(m);
    };
    spy->HandleNeeded();
  }
  void TearDown() override {
    delete dlg;
    delete list;
    ControlTest::TearDown();
  }
  void WhenShown(std::function<void(TbsSelectSkinDlgForm*)> Inside, TbsSelectSkinDialog* Of = nullptr) {
    Queue([this, Inside, Of] {
      TbsSelectSkinDlgForm* f = (Of ? Of : dlg)->DlgFrm();
      if (!f || !f->Visible()) {
        ADD_FAILURE() << "no dialog shown";
        if (f) f->SetModalResult(mrCancel);
        return;
      }
      Inside(f);
    });
  }
  // Clicks item I of the shown list.
  static void ClickItem(TbsSelectSkinDlgForm* f, int I, bool Double = false) {
    TbsListBox* lb = f->SkinsListBox->ListBox;
    RECT r;
    SendMessage(lb->Handle(), LB_GETITEMRECT, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&r));
    const TPoint p = lb->ClientToScreen(TPoint{r.Left + 5, (r.Top + r.Bottom) / 2});
    if (Double)
      testkit::DoubleClick(p);
    else
      testkit::Click(p);
    ProcessMessages();
  }

  TbsCompressedSkinList* list = nullptr;
  TbsSelectSkinDialog* dlg = nullptr;
  TForm* spy = nullptr;
  int loads = 0;
};

TEST_F(SelectSkinDialog, ListsTheSkinsAndPreviewsTheSelection) {
  WhenShown([this](TbsSelectSkinDlgForm* f) {
    EXPECT_EQ(f->Caption(), "Select skin");
    EXPECT_EQ(f->ClientWidth(), 420);
    EXPECT_EQ(f->ClientHeight(), 240);
    TStrings* items = f->SkinsListBox->Items();
    ASSERT_EQ(items->Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(items->Strings(i), assets::UserSkins()[static_cast<std::size_t>(i)].Name);
    EXPECT_EQ(f->SkinsListBox->ItemIndex(), 2);
    EXPECT_EQ(f->PreviewSkinData->SkinIndex(), 2);
    EXPECT_FALSE(f->PreviewSkinData->Empty);
    EXPECT_EQ(loads, 1);  // loaded once while building
    EXPECT_TRUE(f->PreviewForm->Visible());
    EXPECT_FALSE(f->PreviewForm->Enabled());
    EXPECT_EQ(f->PreviewForm->Parent(), f);
    EXPECT_EQ(f->PreviewForm->BoundsRect(), Bounds(190, 10, 220, 170));
    EXPECT_TRUE(f->PreviewBSF->PreviewMode);
    EXPECT_EQ(f->PreviewButton->SkinData(), f->PreviewSkinData);
    EXPECT_EQ(f->OpenButton->Caption(), "OK");
    EXPECT_EQ(f->CancelButton->Caption(), "Cancel");
    EXPECT_EQ(f->ActiveControl(), f->SkinsListBox->ListBox);
    // The arrow key moves the selection and reloads the preview.
    testkit::KeyPress(VK_DOWN);
    ProcessMessages();
    EXPECT_EQ(f->SkinsListBox->ItemIndex(), 3);
    EXPECT_EQ(f->PreviewSkinData->SkinIndex(), 3);
    EXPECT_EQ(loads, 2);
    // A click on the shown item does not reload it; another one does.
    ClickItem(f, 3);
    EXPECT_EQ(loads, 2);
    ClickItem(f, 5);
    EXPECT_EQ(f->PreviewSkinData->SkinIndex(), 5);
    EXPECT_EQ(loads, 3);
    testkit::KeyPress(VK_RETURN);
  });
  EXPECT_TRUE(dlg->Execute(2));
  EXPECT_EQ(dlg->SelectedSkinIndex(), 5);
  EXPECT_EQ(dlg->DlgFrm(), nullptr);
  EXPECT_EQ(Screen->FormCount(), 1);  // the spy only
}

TEST_F(SelectSkinDialog, DoubleClickConfirmsCancelAndEscDoNot) {
  WhenShown([](TbsSelectSkinDlgForm* f) { ClickItem(f, 1, true); });
  EXPECT_TRUE(dlg->Execute(0));
  EXPECT_EQ(dlg->SelectedSkinIndex(), 1);
  WhenShown([](TbsSelectSkinDlgForm* f) {
    ClickItem(f, 4);
    testkit::KeyPress(VK_ESCAPE);
  });
  EXPECT_FALSE(dlg->Execute(0));
  EXPECT_EQ(dlg->SelectedSkinIndex(), -1);
  WhenShown([](TbsSelectSkinDlgForm* f) { f->CancelButton->ButtonClick(); });
  EXPECT_FALSE(dlg->Execute(3));
  EXPECT_EQ(dlg->SelectedSkinIndex(), -1);
}

TEST_F(SelectSkinDialog, NoListShowsNothing) {
  dlg->SetSkinList(nullptr);
  EXPECT_FALSE(dlg->Execute(1));
  EXPECT_EQ(loads, 0);
  // A freed list is forgotten.
  dlg->SetSkinList(list);
  delete list;
  list = nullptr;
  EXPECT_EQ(dlg->SkinList(), nullptr);
}

TEST_F(SelectSkinDialog, TheDialogKeepsTheCurrentSkin) {
  auto* current = TComponent::Create<TbsSkinData>(nullptr);
  current->SetSkinIndex(0);
  current->SetSkinList(list);
  dlg->SetSkinData(current);
  dlg->SetCtrlSkinData(current);
  loads = 0;
  WhenShown([current](TbsSelectSkinDlgForm* f) {
    EXPECT_TRUE(f->BSF->SkinSupported());
    EXPECT_GE(f->ClientWidth(), 420);
    EXPECT_GE(f->ClientHeight(), 240);
    EXPECT_EQ(f->OpenButton->SkinData(), current);
    // The skinned list has a plain frame: no caption bar above the items.
    EXPECT_NE(f->SkinsListBox->SkinIndex(), -1);
    EXPECT_LE(f->SkinsListBox->ListBox->Top(), 3);
    ClickItem(f, 4);
    EXPECT_EQ(current->SkinIndex(), 0);
    f->OpenButton->ButtonClick();
  });
  EXPECT_TRUE(dlg->Execute(0));
  EXPECT_EQ(dlg->SelectedSkinIndex(), 4);
  EXPECT_EQ(current->SkinIndex(), 0);
  delete current;
  EXPECT_EQ(dlg->SkinData(), nullptr);
  EXPECT_EQ(dlg->CtrlSkinData(), nullptr);
}

TEST_F(SelectSkinDialog, AFrameThatNeedsMoreGrowsTheDialog) {
  auto* sd = TComponent::Create<TbsSkinData>(nullptr);
  formtest::BuildTestSkin(*sd);
  sd->FormMinWidth = 500;
  dlg->SetSkinData(sd);
  WhenShown([](TbsSelectSkinDlgForm* f) {
    EXPECT_EQ(f->ClientWidth(), 500);
    EXPECT_EQ(f->ClientHeight(), 240);
    f->Close();
  });
  EXPECT_FALSE(dlg->Execute(0));
  delete sd;
}

TEST_F(SelectSkinDialog, StoredSkinMode) {
  auto* owner = TComponent::Create<TForm>(nullptr);
  auto* d = TComponent::Create<TbsSelectSkinDialog>(owner);
  // No stored skin: an empty list, nothing previewed, OK chooses nothing.
  WhenShown([](TbsSelectSkinDlgForm* f) {
    EXPECT_EQ(f->SkinsListBox->Items()->Count(), 0);
    EXPECT_EQ(f->GetSelectedSkin(), nullptr);
    f->OpenButton->ButtonClick();
  }, d);
  EXPECT_FALSE(d->Execute(static_cast<TbsCompressedStoredSkin*>(nullptr)));
  EXPECT_EQ(d->SelectedSkin(), nullptr);

  TbsCompressedStoredSkin* stored[3];
  for (int i = 0; i < 3; ++i) {
    stored[i] = TComponent::Create<TbsCompressedStoredSkin>(owner);
    stored[i]->SetName("Stored" + std::to_string(i));
    TbsCompressedStoredSkin* src = list->Skins()->Items(i)->Skin();
    stored[i]->CompressedStream().LoadFromStream(src->CompressedStream());
  }
  stored[1]->FDescription = "蓝色";
  const auto run = [&](TbsCompressedStoredSkin* def, int expectSelected) {
    WhenShown([&, expectSelected](TbsSelectSkinDlgForm* f) {
      ASSERT_EQ(f->SkinsListBox->Items()->Count(), 3);
      EXPECT_EQ(f->SkinsListBox->Items()->Strings(0), "Stored0");
      EXPECT_EQ(f->SkinsListBox->Items()->Strings(1), "蓝色");
      EXPECT_EQ(f->SkinsListBox->ItemIndex(), expectSelected);
      EXPECT_EQ(f->GetSelectedSkin(), stored[expectSelected]);
      ClickItem(f, 2);
      EXPECT_EQ(f->GetSelectedSkin(), stored[2]);
      f->OpenButton->ButtonClick();
    }, d);
    EXPECT_TRUE(d->Execute(def));
    EXPECT_EQ(d->SelectedSkin(), stored[2]);
  };
  run(stored[1], 1);
  run(nullptr, 0);
  TbsCompressedStoredSkin elsewhere(nullptr);
  run(&elsewhere, 0);
  delete owner;
}

}  // namespace
