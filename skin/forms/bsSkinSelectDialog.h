#pragma once
// TbsSelectSkinDialog: lets the user pick one skin out of a skin list (list mode, Execute with an
// index) or out of the stored skins on the owner form (stored-skin mode, Execute with a stored
// skin), previewing the skin under the cursor on a small skinned form inside the dialog while
// the rest of the interface keeps its skin.
//
// TbsSelectSkinDlgForm is the dialog form, built in code by each Execute and freed before it
// returns: the list of skin names, OK and Cancel, and the preview form (a disabled child form
// with a sample button, skinned in preview mode from a skin data object of the dialog's own).
//
// Ownership: the dialog owns its font only; SkinData, CtrlSkinData and SkinList are references
// cleared when those components are destroyed, and the dialog never changes them. The dialog form
// owns its controls, the preview form and the preview skin data; the preview form owns its
// form-skinning component. Threads: UI thread only; Execute runs a modal loop and is not
// re-entrant.

#include <vector>

#include "platform/controls/Forms.h"
#include "skin/core/bsSkinData.h"

namespace skin {

class TbsSkinForm;
class TbsSkinButton;
class TbsSkinListBox;

class TbsSelectSkinDlgForm : public pl::TForm {
 public:
  PL_CLASS(TbsSelectSkinDlgForm, pl::TForm)
  // List mode: the items of ASkinList, ASkinIndex preselected and previewed.
  static TbsSelectSkinDlgForm* CreateEx2(pl::TComponent* AOwner, TbsCompressedSkinList* ASkinList, int ASkinIndex,
                                         TbsSkinData* ACtrlSkinData);
  // Stored-skin mode: the stored skins among AForm's components, ADefaultSkin preselected when
  // it is one of them (else the first).
  static TbsSelectSkinDlgForm* CreateEx(pl::TComponent* AOwner, pl::TComponent* AForm,
                                        TbsCompressedStoredSkin* ADefaultSkin, TbsSkinData* ACtrlSkinData);
  explicit TbsSelectSkinDlgForm(pl::TComponent* AOwner);
  ~TbsSelectSkinDlgForm() override;

  // The stored skin the preview shows, or null.
  TbsCompressedStoredSkin* GetSelectedSkin() const;
  // The list's click and keyboard selection: loads the selected candidate into the preview.
  void SLBOnChange(pl::TObject* Sender);
  // A double click on a name confirms like OK.
  void SLBOnDblClick(pl::TObject* Sender);

  TbsCompressedSkinList* FCSkinList = nullptr;  // null in stored-skin mode
  int FCSkinIndex = -1;
  TbsSkinForm* BSF = nullptr;
  TbsSkinButton* OpenButton = nullptr;
  TbsSkinButton* CancelButton = nullptr;
  pl::TForm* PreviewForm = nullptr;
  TbsSkinForm* PreviewBSF = nullptr;
  TbsSkinData* PreviewSkinData = nullptr;
  TbsSkinButton* PreviewButton = nullptr;
  TbsSkinListBox* SkinsListBox = nullptr;
  // Stored-skin mode: the candidates in list order (not owned).
  std::vector<TbsCompressedStoredSkin*> SkinList;

 protected:
  void DoShow() override;

 private:
  // Steps shared by both modes: texts, frame component, preview, buttons and list.
  void Build(TbsSkinData* ACtrlSkinData);
  // Places and shows the preview.
  void Finish();
};

class TbsSelectSkinDialog : public pl::TComponent {
 public:
  PL_CLASS(TbsSelectSkinDialog, pl::TComponent)
  explicit TbsSelectSkinDialog(pl::TComponent* AOwner);
  ~TbsSelectSkinDialog() override;

  TbsSkinData* SkinData() const { return FSD; }
  void SetSkinData(TbsSkinData* Value);
  TbsSkinData* CtrlSkinData() const { return FCtrlFSD; }
  void SetCtrlSkinData(TbsSkinData* Value);
  TbsCompressedSkinList* SkinList() const { return FSkinList; }
  void SetSkinList(TbsCompressedSkinList* Value);
  pl::TFont* DefaultFont() { return &FDefaultFont; }
  void SetDefaultFont(pl::TFont* Value) { FDefaultFont.Assign(Value); }
  pl::String Title = "Select skin";
  bool AlphaBlend = false, AlphaBlendAnimation = false;
  int AlphaBlendValue = 200;

  TbsCompressedStoredSkin* SelectedSkin() const { return FSelectedSkin.get(); }
  int SelectedSkinIndex() const { return FSelectedSkinIndex; }
  // The form while Execute runs, else null.
  TbsSelectSkinDlgForm* DlgFrm() const { return FDlgFrm; }

  // List mode: false at once without a skin list; true on OK with SelectedSkinIndex the index
  // the preview shows.
  bool Execute(int SkinIndex);
  // Stored-skin mode: true on OK with SelectedSkin the previewed stored skin; false when there
  // was none to choose.
  bool Execute(TbsCompressedStoredSkin* DefaultCompressedSkin);

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  // Frame, fonts, size and the modal show of the built form; frees it.
  int Run(TbsSelectSkinDlgForm* F);
  void Reference(TbsSkinData*& Field, TbsSkinData* Value);

  TbsSkinData* FSD = nullptr;
  TbsSkinData* FCtrlFSD = nullptr;
  TbsCompressedSkinList* FSkinList = nullptr;
  pl::TFont FDefaultFont;
  TbsSelectSkinDlgForm* FDlgFrm = nullptr;
  pl::TComponentRef<TbsCompressedStoredSkin> FSelectedSkin;
  int FSelectedSkinIndex = -1;
};

}  // namespace skin
