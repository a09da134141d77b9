#include "app/chooser/FormatChooser.h"

#include <cstdio>
#include <span>
#include <string>

#include "app/common/AssetPictures.h"
#include "app/common/FormParts.h"
#include "app/mainform/MainForm.h"
#include "app/options/OptionsForm.h"
#include "profiles/ProfileTable.h"

namespace app {

namespace {

// The picture of the bar item at Position: "pictures/category/00.png" and on.
std::string CategoryPicture(std::size_t Position) {
  char name[40];
  std::snprintf(name, sizeof name, "pictures/category/%02zu.png", Position);
  return name;
}

}  // namespace

TForm7::TForm7(pl::TComponent* AOwner, TForm1* Main) : pl::TForm(AOwner), main_(Main) {
  skin::TbsSkinData* user = Main->bsSkinData1;
  skin::TbsSkinData* fixed = Main->bsSkinData2;
  const std::span<const profiles::ChooserBarItem> bar = profiles::ChooserBar();
  bsSkinForm1 = SetUpSkinnedDialog(*this, pl::poScreenCenter, "选择转换格式", user);

  bsSkinMessage1 = pl::TComponent::Create<skin::TbsSkinMessage>(this);
  bsSkinMessage1->SetSkinData(user);
  bsSkinMessage1->SetCtrlSkinData(user);
  CategoryImages = pl::TComponent::Create<skin::TbsPngImageList>(this);
  CategoryImages->SetWidth(48);
  CategoryImages->SetHeight(48);
  for (std::size_t i = 0; i < bar.size(); ++i) AddPngAssets(*CategoryImages, {CategoryPicture(i).c_str()});

  const auto label = [&](const char* caption, int l, int t, int w) {
    auto* lb = MakeControl<skin::TbsSkinStdLabel>(this, this, l, t, w, 16);
    lb->SetCaption(caption);
    lb->SetSkinData(user);
    return lb;
  };
  Label1 = label("请选择您要转换的影片格式：", 16, 12, 300);

  bsSkinButtonsBar1 = MakeControl<skin::TbsSkinButtonsBar>(this, this, 16, 38, 145, 374);
  bsSkinButtonsBar1->SetAlign(pl::alNone);
  bsSkinButtonsBar1->SetBounds(16, 38, 145, 374);
  bsSkinButtonsBar1->SetSkinDataName("resizetoolpanel");
  bsSkinButtonsBar1->SetSectionButtonSkinDataName("toolbutton");
  bsSkinButtonsBar1->SetItemHeight(80);
  bsSkinButtonsBar1->SetShowSelectedItem(true);
  bsSkinButtonsBar1->SetItemImages(CategoryImages);
  skin::TbsButtonBarSection* section = bsSkinButtonsBar1->Sections()->Add();
  section->SetText("视频类别");
  for (std::size_t i = 0; i < bar.size(); ++i) {
    skin::TbsButtonBarItem* item = section->Items()->Add();
    item->SetText(bar[i].caption);
    item->SetImageIndex(static_cast<int>(i));
    item->SetLayout(skin::blGlyphTop);
    item->OnClick = [this, i](pl::TObject*) { ShowCategory(static_cast<int>(i)); };
  }
  bsSkinButtonsBar1->SetSkinData(fixed);

  bsSkinPanel1 = MakeControl<skin::TbsSkinPanel>(this, this, 170, 38, 546, 374);
  bsSkinPanel1->SetSkinData(user);
  bsSkinScrollBar1 = MakeControl<skin::TbsSkinScrollBar>(this, bsSkinPanel1, 546 - 2 - 19, 2, 19, 370);
  bsSkinScrollBar1->SetKind(skin::sbVertical);
  bsSkinScrollBar1->SetSkinData(user);
  suiListView4 = MakeControl<skin::TbsSkinListView>(this, bsSkinPanel1, 2, 2, 546 - 4 - 19, 370);
  suiListView4->SetViewStyle(pl::vsIcon);
  suiListView4->SetReadOnly(true);
  suiListView4->SetHideSelection(false);
  suiListView4->SetVScrollBar(bsSkinScrollBar1);
  suiListView4->SetSkinData(fixed);
  // The native row list draws plain pictures: the icons are laid on its background here.
  RowImages = pl::TComponent::Create<pl::TImageList>(this, 48, 48);
  for (std::size_t i = 0; i < bar.size(); ++i) {
    std::unique_ptr<pl::TPngImage> png = LoadPngAsset(CategoryPicture(i).c_str());
    pl::TBitmap b;
    b.SetSize(48, 48);
    b.Canvas()->Brush()->SetColor(suiListView4->Color());
    b.Canvas()->FillRect({0, 0, 48, 48});
    b.Canvas()->Draw(0, 0, png.get());
    RowImages->Add(&b, nullptr);
  }
  suiListView4->SetLargeImages(RowImages);
  suiListView4->OnSelectItem = [this](pl::TObject* S, pl::TListItem* I, bool Sel) { suiListView4SelectItem(S, I, Sel); };
  suiListView4->OnClick = [this](pl::TObject* S) { suiListView4Click(S); };
  suiListView4->OnDblClick = [this](pl::TObject* S) { suiListView4DblClick(S); };

  Label5 = label("软件共计:", 16, 424, 64);
  Label2 = label(std::to_string(bar.size()).c_str(), 82, 424, 24);
  Label3 = label("大类", 108, 424, 40);
  Label4 = label("", 170, 424, 170);
  Label7 = label("", 342, 424, 24);
  Label6 = label("小类", 368, 424, 40);

  suiButton1 = MakeControl<skin::TbsSkinButton>(this, this, 530, 446, 86, 28);
  suiButton1->SetCaption("下一步");
  suiButton1->SetSkinData(user);
  suiButton1->SetDefault(true);  // Enter goes on, as a double-click on a row does
  suiButton1->OnClick = [this](pl::TObject* S) { suiButton1Click(S); };
  suiButton2 = MakeControl<skin::TbsSkinButton>(this, this, 630, 446, 86, 28);
  suiButton2->SetCaption("取消");
  suiButton2->SetSkinData(user);
  suiButton2->SetCancel(true);  // Escape cancels
  suiButton2->OnClick = [this](pl::TObject* S) { suiButton2Click(S); };

  SetClientWidth(732);
  SetClientHeight(488);
  OnCreate = [this](pl::TObject* S) { FormCreate(S); };
  OnShow = [this](pl::TObject* S) { FormShow(S); };
  OnActivate = [this](pl::TObject* S) { FormActivate(S); };
  OnClick = [this](pl::TObject*) { main_->Invalidate(); };
}

TForm7::~TForm7() = default;

void TForm7::ShowCategory(int BarPosition) {
  const int category = profiles::ChooserBar()[static_cast<std::size_t>(BarPosition)].category;
  suiListView4->Items()->Clear();
  Number_NEW_3GP = category;
  const std::span<const profiles::ProfileRow> rows = profiles::CategoryRows(category);
  for (const profiles::ProfileRow& row : rows) {
    pl::TListItem* item = suiListView4->Items()->Add();
    item->SetImageIndex(BarPosition);
    item->SetCaption(row.caption);
  }
  Label4->SetCaption(profiles::CategoryHeading(category));
  Label7->SetCaption(std::to_string(rows.size()));
  SelectFirstRow();
}

void TForm7::SelectFirstRow() {
  suiListView4->SetItemIndex(0);
  // The keys go on from the focused row: it is the highlighted one.
  if (suiListView4->Items()->Count() > 0) suiListView4->Items()->Item(0)->SetFocused(true);
}

void TForm7::suiListView4SelectItem(pl::TObject*, pl::TListItem*, bool) {
  main_->VideoSelectType = (Number_NEW_3GP + 1) * 100 + suiListView4->ItemIndex();
}

void TForm7::WarnNoRow() {
  bsSkinMessage1->MessageDlg2(kNoRowWarning, "提示", skin::mtInformation, {skin::mbOK}, 0);
  SelectFirstRow();
  if (suiListView4->CanFocus()) suiListView4->SetFocus();
}

void TForm7::suiListView4Click(pl::TObject*) {
  if (suiListView4->Selected() == nullptr) WarnNoRow();
}

void TForm7::suiListView4DblClick(pl::TObject*) {
  if (suiListView4->Selected() == nullptr) WarnNoRow();
  else ShowOptions();
}

void TForm7::ShowOptions() {
  if (OptionsForm) OptionsForm->ShowModal();
}

void TForm7::suiButton1Click(pl::TObject*) {
  // A row list without a selection would hand the options dialog a code without a profile.
  if (suiListView4->Selected() == nullptr) {
    WarnNoRow();
    return;
  }
  ShowOptions();
}

void TForm7::suiButton2Click(pl::TObject*) {
  NextorCancel = "2";
  Close();
  if (main_->suiEdit1->CanFocus()) main_->suiEdit1->SetFocus();
  main_->Invalidate();
}

void TForm7::FormCreate(pl::TObject*) {
  // The bar builds its item buttons and the row list raises its selection events once they have
  // their windows.
  bsSkinButtonsBar1->HandleNeeded();
  suiListView4->HandleNeeded();
  bsSkinButtonsBar1->SetItemIndex(0, 0);
  ShowCategory(0);
}

void TForm7::FormShow(pl::TObject*) {
  NextorCancel = "2";
  if (suiListView4->CanFocus()) suiListView4->SetFocus();
}

void TForm7::FormActivate(pl::TObject*) {
  Label2->SetCaption(std::to_string(bsSkinButtonsBar1->Sections()->Items(0)->Items()->Count()));
}

}  // namespace app
