#pragma once
// TForm7, the format chooser "选择转换格式" (732 × 488, no caption buttons, centred on the
// desktop): the category bar at the left (14 categories, drawn with the fixed skin), the rows of
// the chosen category as large icons at the right, the counts at the bottom, "下一步" and "取消".
// Every selection change sets the main window's profile code VideoSelectType to
// (category + 1) × 100 + row. "下一步" (or a double-click on a row) shows the options dialog over
// the chooser; its OK closes both and sets NextorCancel to "1"; "取消" leaves "2".
//
// Ownership: the controls and image lists belong to the form; the form belongs to the
// application and refers to the main window and the options dialog without owning them.
// Threads: UI thread only.

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinButtonsBar.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsPngImageList.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMessage.h"

namespace app {

class TForm1;
class TForm8;

inline constexpr const char* kNoRowWarning = "请选择一个要转换的类型，然后点击”下一步“按钮！";

class TForm7 : public pl::TForm {
 public:
  PL_CLASS(TForm7, pl::TForm)
  TForm7(pl::TComponent* AOwner, TForm1* Main);
  ~TForm7() override;

  skin::TbsSkinForm* bsSkinForm1 = nullptr;
  skin::TbsSkinStdLabel* Label1 = nullptr;  // heading
  skin::TbsSkinButtonsBar* bsSkinButtonsBar1 = nullptr;
  skin::TbsSkinPanel* bsSkinPanel1 = nullptr;  // holds the row list and its scroll bar
  skin::TbsSkinListView* suiListView4 = nullptr;
  skin::TbsSkinScrollBar* bsSkinScrollBar1 = nullptr;
  skin::TbsSkinStdLabel *Label5 = nullptr, *Label2 = nullptr, *Label3 = nullptr;  // "软件共计:", 14, "大类"
  skin::TbsSkinStdLabel *Label4 = nullptr, *Label7 = nullptr, *Label6 = nullptr;  // count text, rows, "小类"
  skin::TbsSkinButton* suiButton1 = nullptr;  // "下一步"
  skin::TbsSkinButton* suiButton2 = nullptr;  // "取消"
  skin::TbsSkinMessage* bsSkinMessage1 = nullptr;
  skin::TbsPngImageList* CategoryImages = nullptr;  // 48 × 48, bar order
  pl::TImageList* RowImages = nullptr;  // the same pictures on the row list's background

  pl::String NextorCancel = "2";
  int Number_NEW_3GP = 0;  // the category whose rows are shown
  TForm8* OptionsForm = nullptr;  // set at start-up

  // Shows the category at bar position BarPosition (0..13) with row 0 selected.
  void ShowCategory(int BarPosition);
  void suiListView4SelectItem(pl::TObject* Sender, pl::TListItem* Item, bool Selected);
  void suiListView4Click(pl::TObject* Sender);
  void suiListView4DblClick(pl::TObject* Sender);
  void suiButton1Click(pl::TObject* Sender);  // "下一步"
  void suiButton2Click(pl::TObject* Sender);  // "取消"
  void FormCreate(pl::TObject* Sender);
  void FormShow(pl::TObject* Sender);
  void FormActivate(pl::TObject* Sender);

 private:
  // The warning for "no row selected", then row 0 selected and focused.
  void WarnNoRow();
  void SelectFirstRow();  // row 0 selected and focused
  void ShowOptions();
  TForm1* main_;
};

}  // namespace app
