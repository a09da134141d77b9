// The skin selection dialog and its form.
#include "skin/forms/bsSkinSelectDialog.h"

#include <algorithm>
#include <memory>

#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

namespace {

// A form shown inside another: a child window of its parent while it has one.
class TbsPreviewForm : public TForm {
 public:
  PL_CLASS(TbsPreviewForm, TForm)
  using TForm::TForm;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TForm::CreateParams(Params);
    if (Parent()) {
      Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD;
      Params.WndParent = Parent()->Handle();
    }
  }
};

struct DlgText {
  const char* Key;
  const char* BuiltIn;
};
constexpr DlgText kPreviewCaption{"MSG_PREVIEWSKIN", "Preview"};
constexpr DlgText kPreviewButton{"MSG_PREVIEWBUTTON", "Button"};
constexpr DlgText kOk{"MSG_BTN_OK", "OK"};
constexpr DlgText kCancel{"MSG_BTN_CANCEL", "Cancel"};

String DlgTextOf(TbsResourceStrData* Rs, const DlgText& T) { return Rs ? Rs->GetResStr(T.Key) : String(T.BuiltIn); }

constexpr int kClientWidth = 420, kClientHeight = 240;

}  // namespace

// ---- TbsSelectSkinDlgForm -----------------------------------------------------------------------

TbsSelectSkinDlgForm::TbsSelectSkinDlgForm(TComponent* AOwner) : TForm(AOwner) {
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
}

TbsSelectSkinDlgForm::~TbsSelectSkinDlgForm() = default;

TbsSelectSkinDlgForm* TbsSelectSkinDlgForm::CreateEx2(TComponent* AOwner, TbsCompressedSkinList* ASkinList,
                                                      int ASkinIndex, TbsSkinData* ACtrlSkinData) {
  auto* f = TComponent::Create<TbsSelectSkinDlgForm>(AOwner);
  try {
    f->FCSkinList = ASkinList;
    f->FCSkinIndex = ASkinIndex;
    f->Build(ACtrlSkinData);
    TbsSkinListItems* items = ASkinList->Skins();
    for (int i = 0; i < items->Count(); ++i) {
      TbsSkinListItem* it = items->Items(i);
      f->SkinsListBox->Items()->Add(it->Description().empty() ? it->FName : it->Description());
    }
    f->SkinsListBox->SetItemIndex(ASkinIndex);
    // The index first, then the list: the skin at that index loads once.
    f->PreviewSkinData->SetSkinIndex(ASkinIndex);
    f->PreviewSkinData->SetSkinList(ASkinList);
    f->Finish();
  } catch (...) {
    delete f;
    throw;
  }
  return f;
}

TbsSelectSkinDlgForm* TbsSelectSkinDlgForm::CreateEx(TComponent* AOwner, TComponent* AForm,
                                                     TbsCompressedStoredSkin* ADefaultSkin,
                                                     TbsSkinData* ACtrlSkinData) {
  auto* f = TComponent::Create<TbsSelectSkinDlgForm>(AOwner);
  try {
    f->FCSkinList = nullptr;
    f->FCSkinIndex = -1;
    f->Build(ACtrlSkinData);
    int selected = 0;
    for (int i = 0; AForm && i < AForm->ComponentCount(); ++i) {
      auto* s = dynamic_cast<TbsCompressedStoredSkin*>(AForm->Components(i));
      if (!s) continue;
      f->SkinList.push_back(s);
      f->SkinsListBox->Items()->Add(s->FDescription.empty() ? s->Name() : s->FDescription);
      if (s == ADefaultSkin) selected = static_cast<int>(f->SkinList.size()) - 1;
    }
    // With no stored skin there is nothing to select or preview.
    if (!f->SkinList.empty()) {
      f->SkinsListBox->SetItemIndex(selected);
      f->PreviewSkinData->SetCompressedStoredSkin(f->SkinList[static_cast<std::size_t>(selected)]);
    }
    f->Finish();
  } catch (...) {
    delete f;
    throw;
  }
  return f;
}

void TbsSelectSkinDlgForm::Build(TbsSkinData* ACtrlSkinData) {
  TbsResourceStrData* rs = ACtrlSkinData ? ACtrlSkinData->ResourceStrData() : nullptr;
  BSF = TComponent::Create<TbsSkinForm>(this);

  PreviewForm = TComponent::Create<TbsPreviewForm>(this);
  PreviewForm->SetParent(this);
  PreviewForm->SetCaption(DlgTextOf(rs, kPreviewCaption));
  PreviewForm->SetEnabled(false);
  PreviewForm->SetBounds(0, 0, 220, 170);
  PreviewForm->SetVisible(false);

  PreviewSkinData = TComponent::Create<TbsSkinData>(this);
  if (rs) PreviewSkinData->SetResourceStrData(rs);
  PreviewButton = TComponent::Create<TbsSkinButton>(this);
  PreviewButton->SetParent(PreviewForm);
  PreviewButton->SetBounds(20, 20, 100, PreviewButton->Height());
  PreviewButton->SetCaption(DlgTextOf(rs, kPreviewButton));
  PreviewButton->SetSkinData(PreviewSkinData);
  PreviewBSF = TComponent::Create<TbsSkinForm>(PreviewForm);
  PreviewBSF->PreviewMode = true;
  PreviewBSF->SetSkinData(PreviewSkinData);

  const auto button = [this](const DlgText& T, int Left, TModalResult Result, TbsSkinData* Sd) {
    auto* b = TComponent::Create<TbsSkinButton>(this);
    b->SetParent(this);
    b->SetCanFocused(true);
    b->SetCaption(DlgTextOf(Sd ? Sd->ResourceStrData() : nullptr, T));
    b->SetDefaultHeight(25);
    b->SetBounds(Left, 200, 70, 25);
    b->SetModalResult(Result);
    return b;
  };
  OpenButton = button(kOk, 260, mrOk, ACtrlSkinData);
  OpenButton->SetDefault(true);
  CancelButton = button(kCancel, 340, mrCancel, ACtrlSkinData);
  CancelButton->SetCancel(true);

  SkinsListBox = TComponent::Create<TbsSkinListBox>(this);
  SkinsListBox->SetParent(this);
  SkinsListBox->SetBounds(10, 10, 170, 170);
  // The skins' list frame without a caption bar: this list has no caption.
  SkinsListBox->SetSkinDataName("plainlistbox");
  SkinsListBox->ListBox->OnClick = [this](TObject* Sender) { SLBOnChange(Sender); };
  SkinsListBox->ListBox->OnDblClick = [this](TObject* Sender) { SLBOnDblClick(Sender); };
}

void TbsSelectSkinDlgForm::Finish() {
  PreviewForm->SetLeft(190);
  PreviewForm->SetTop(10);
  PreviewForm->Show();
}

void TbsSelectSkinDlgForm::DoShow() {
  if (SkinsListBox && SkinsListBox->ListBox->CanFocus()) SetActiveControl(SkinsListBox->ListBox);
  TForm::DoShow();
}

TbsCompressedStoredSkin* TbsSelectSkinDlgForm::GetSelectedSkin() const {
  return PreviewSkinData ? PreviewSkinData->CompressedStoredSkin() : nullptr;
}

void TbsSelectSkinDlgForm::SLBOnChange(TObject*) {
  const int i = SkinsListBox->ItemIndex();
  if (FCSkinList) {
    PreviewSkinData->SetSkinIndex(i);
  } else if (i >= 0 && i < static_cast<int>(SkinList.size())) {
    PreviewSkinData->SetCompressedStoredSkin(SkinList[static_cast<std::size_t>(i)]);
  }
}

void TbsSelectSkinDlgForm::SLBOnDblClick(TObject*) { SetModalResult(mrOk); }

// ---- TbsSelectSkinDialog ------------------------------------------------------------------------

TbsSelectSkinDialog::TbsSelectSkinDialog(TComponent* AOwner) : TComponent(AOwner) {
  FDefaultFont.SetName("Tahoma");
  FDefaultFont.SetHeight(13);
  FDefaultFont.SetStyle({});
}

TbsSelectSkinDialog::~TbsSelectSkinDialog() = default;

void TbsSelectSkinDialog::Reference(TbsSkinData*& Field, TbsSkinData* Value) {
  if (Value == Field) return;
  TbsSkinData* other = &Field == &FSD ? FCtrlFSD : FSD;
  if (Field && Field != other) Field->RemoveFreeNotification(this);
  Field = Value;
  if (Field) Field->FreeNotification(this);
}

void TbsSelectSkinDialog::SetSkinData(TbsSkinData* Value) { Reference(FSD, Value); }
void TbsSelectSkinDialog::SetCtrlSkinData(TbsSkinData* Value) { Reference(FCtrlFSD, Value); }

void TbsSelectSkinDialog::SetSkinList(TbsCompressedSkinList* Value) {
  if (Value == FSkinList) return;
  if (FSkinList) FSkinList->RemoveFreeNotification(this);
  FSkinList = Value;
  if (FSkinList) FSkinList->FreeNotification(this);
}

void TbsSelectSkinDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSD) FSD = nullptr;
  if (AComponent == FCtrlFSD) FCtrlFSD = nullptr;
  if (AComponent == FSkinList) FSkinList = nullptr;
}

int TbsSelectSkinDialog::Run(TbsSelectSkinDlgForm* F) {
  F->SetCaption(Title);
  TbsSkinForm* bsf = F->BSF;
  bsf->SetBorderIcons({});
  bsf->SetSkinData(FSD);
  bsf->SetMenusSkinData(FCtrlFSD);
  bsf->SetAlphaBlend(AlphaBlend);
  bsf->AlphaBlendAnimation = AlphaBlendAnimation;
  bsf->SetAlphaBlendValue(AlphaBlendValue);
  for (TbsSkinCustomControl* c : {static_cast<TbsSkinCustomControl*>(F->OpenButton),
                                  static_cast<TbsSkinCustomControl*>(F->CancelButton),
                                  static_cast<TbsSkinCustomControl*>(F->SkinsListBox)})
    c->SetDefaultFont(&FDefaultFont);
  F->OpenButton->SetSkinData(FCtrlFSD);
  F->CancelButton->SetSkinData(FCtrlFSD);
  F->SkinsListBox->SetSkinData(FCtrlFSD);
  F->HandleNeeded();  // the client size is measured in the skinned frame
  if (!FSD || FSD->Empty) {
    F->SetClientWidth(kClientWidth);
    F->SetClientHeight(kClientHeight);
  } else {
    F->SetClientWidth(std::max(kClientWidth, bsf->GetMinWidth()));
    F->SetClientHeight(std::max(kClientHeight, bsf->GetMinHeight()));
  }
  return F->ShowModal();
}

bool TbsSelectSkinDialog::Execute(int SkinIndex) {
  if (!FSkinList) return false;
  std::unique_ptr<TbsSelectSkinDlgForm> f(
      TbsSelectSkinDlgForm::CreateEx2(Application, FSkinList, SkinIndex, FCtrlFSD));
  FDlgFrm = f.get();
  struct Reset {
    TbsSelectSkinDlgForm*& Frm;
    ~Reset() { Frm = nullptr; }
  } reset{FDlgFrm};
  FSelectedSkin = nullptr;
  FSelectedSkinIndex = -1;
  if (Run(f.get()) != mrOk) return false;
  FSelectedSkinIndex = f->PreviewSkinData->SkinIndex();
  return true;
}

bool TbsSelectSkinDialog::Execute(TbsCompressedStoredSkin* DefaultCompressedSkin) {
  std::unique_ptr<TbsSelectSkinDlgForm> f(
      TbsSelectSkinDlgForm::CreateEx(Application, Owner(), DefaultCompressedSkin, FCtrlFSD));
  FDlgFrm = f.get();
  struct Reset {
    TbsSelectSkinDlgForm*& Frm;
    ~Reset() { Frm = nullptr; }
  } reset{FDlgFrm};
  FSelectedSkin = nullptr;
  if (Run(f.get()) != mrOk) return false;
  // Nothing to choose when the owner form holds no stored skin.
  TbsCompressedStoredSkin* chosen = f->GetSelectedSkin();
  if (!chosen) return false;
  FSelectedSkin = chosen;
  return true;
}

}  // namespace skin
