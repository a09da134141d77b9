#include "skin/core/bsSkinData.h"

#include <algorithm>
#include <utility>

#include "platform/controls/Forms.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Files.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinElements.h"

using namespace pl;

namespace skin {

// ---- Content -----------------------------------------------------------------------------------

TbsSkinContent::TbsSkinContent()
    : FPicture(std::make_unique<TBitmap>()),
      FInActivePicture(std::make_unique<TBitmap>()),
      FMask(std::make_unique<TBitmap>()),
      FActivePicturesNames(std::make_unique<TStringList>()),
      PopupWindow(std::make_unique<TbsDataSkinPopupWindow>()),
      LayerFrame(std::make_unique<TbsDataSkinLayerFrame>()),
      HintWindow(std::make_unique<TbsDataSkinHintWindow>()),
      FSkinColors(std::make_unique<TbsSkinColors>()) {}

TbsSkinContent::TbsSkinContent(TbsSkinContent&&) noexcept = default;
TbsSkinContent& TbsSkinContent::operator=(TbsSkinContent&&) noexcept = default;
TbsSkinContent::~TbsSkinContent() = default;

// ---- Component ---------------------------------------------------------------------------------

TbsSkinData::TbsSkinData(TComponent* AOwner) : TComponent(AOwner) {}

TbsSkinData::~TbsSkinData() {
  Empty = true;
  ClearObjects();
}

TBitmap* TbsSkinData::ActivePicture(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FActivePictures.size())) return nullptr;
  return FActivePictures[static_cast<size_t>(Index)].get();
}

void TbsSkinData::Reference(TComponent* Old, TComponent* New) {
  if (Old == New) return;
  if (Old) Old->RemoveFreeNotification(this);
  if (New) New->FreeNotification(this);
}

void TbsSkinData::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FCompressedStoredSkin) FCompressedStoredSkin = nullptr;
  if (AComponent == FResourceStrData) FResourceStrData = nullptr;
  if (AComponent == FCompressedSkinList) FCompressedSkinList = nullptr;
}

namespace {

bool Quiet(const TComponent& Component) {
  return (Component.ComponentState() & (csDesigning | csLoading)) != 0;
}

bool Designing(const TComponent& Component) { return (Component.ComponentState() & csDesigning) != 0; }

}  // namespace

void TbsSkinData::SetSkinnableForm(bool Value) {
  if (Value == FSkinnableForm) return;
  FSkinnableForm = Value;
  if (!Quiet(*this)) SendSkinDataMessage(WM_BSSKINNABLEFORMCHANGED);
}

void TbsSkinData::SetShowLayeredBorders(bool Value) {
  if (Value == FShowLayeredBorders) return;
  FShowLayeredBorders = Value;
  if (!Quiet(*this)) SendSkinDataMessage(WM_BSLAYEREDBORDERSCHANGED);
}

void TbsSkinData::SetAeroBlurEnabled(bool Value) {
  if (Value == FAeroBlurEnabled) return;
  FAeroBlurEnabled = Value;
  if (!Quiet(*this)) SendSkinDataMessage(WM_BSAEROBLURCHANGED);
}

void TbsSkinData::SetResourceStrData(TbsResourceStrData* Value) {
  Reference(FResourceStrData, Value);
  FResourceStrData = Value;
  if (!Designing(*this)) SendSkinDataMessage(WM_BSSKINSTRINGSCHANGED);
}

void TbsSkinData::SetCompressedStoredSkin(TbsCompressedStoredSkin* Value) {
  Reference(FCompressedStoredSkin, Value);
  FCompressedStoredSkin = Value;
  if (!Designing(*this) && Value) LoadCompressedStoredSkin(Value);
}

void TbsSkinData::SetSkinList(TbsCompressedSkinList* Value) {
  Reference(FCompressedSkinList, Value);
  FCompressedSkinList = Value;
  if (Designing(*this) || !Value || FCompressedSkinIndex < 0) return;
  if (FCompressedSkinIndex < Value->Skins()->Count())
    LoadCompressedStoredSkin(Value->Skins()->Items(FCompressedSkinIndex)->Skin());
}

void TbsSkinData::SetSkinIndex(int Value) {
  if (Value == FCompressedSkinIndex) return;
  if (!FCompressedSkinList) {
    FCompressedSkinIndex = Value;
    return;
  }
  if (Value < 0 || Value >= FCompressedSkinList->Skins()->Count()) return;
  FCompressedSkinIndex = Value;
  if (!Designing(*this)) LoadCompressedStoredSkin(FCompressedSkinList->Skins()->Items(Value)->Skin());
}

int TbsSkinData::GetIndex(const String& AIDName) const {
  for (size_t i = 0; i < ObjectList.size(); ++i)
    if (ObjectList[i]->IDName == AIDName) return static_cast<int>(i);
  return -1;
}

int TbsSkinData::GetControlIndex(const String& AIDName) const {
  for (size_t i = 0; i < CtrlList.size(); ++i)
    if (CtrlList[i]->IDName == AIDName) return static_cast<int>(i);
  return -1;
}

void TbsSkinData::ClearObjects() {
  ObjectList.clear();
  CtrlList.clear();
  LayerFrame->PictureIndex = -1;
  LayerFrame->InActivePictureIndex = -1;
  LayerFrame->InitAlphaImages(*this);
  PopupWindow->WindowPictureIndex = -1;
  HintWindow->WindowPictureIndex = -1;
  FActivePictures.clear();
  FActivePicturesNames->Clear();
  FSkinColors->SetColorsToDefault();
}

void TbsSkinData::ClearAll() {
  ClearObjects();
  FPicture->Assign(nullptr);
  FMask->Assign(nullptr);
  FInActivePicture->Assign(nullptr);
  FPictureName.clear();
  FInActivePictureName.clear();
  FMaskName.clear();
  Empty = true;
}

void TbsSkinData::ClearSkin() {
  ClearAll();
  SendSkinDataMessage(WM_BSBEFORECHANGESKINDATA);
  SendSkinDataMessage(WM_BSCHANGESKINDATA);
  SendSkinDataMessage(WM_BSAFTERCHANGESKINDATA);
}

void TbsSkinData::AddBitMap(const String& FileName) {
  auto picture = std::make_unique<TBitmap>();
  picture->LoadFromFile(FileName);
  FActivePicturesNames->Add(ExtractFileName(FileName));
  FActivePictures.push_back(std::move(picture));
}

void TbsSkinData::DeleteBitMap(int Index) {
  if (Index < 0 || Index >= FActivePicturesNames->Count())
    throw EStringListError(Format("List index out of bounds (%d)", {Index}));
  FActivePicturesNames->Delete(Index);
  if (Index < static_cast<int>(FActivePictures.size())) FActivePictures.erase(FActivePictures.begin() + Index);
}

namespace {

template <class T>
bool Change(TObject* Element, const String& Name, int Correction) {
  auto* element = dynamic_cast<T*>(Element);
  if (!element) return false;
  element->FontName = Name;
  element->FontHeight += Correction;
  return true;
}

template <class... T>
bool ChangeFirst(TObject* Element, const String& Name, int Correction) {
  return (Change<T>(Element, Name, Correction) || ...);
}

}  // namespace

void TbsSkinData::GlobalChangeFont(const String& ANewFontName, int AFontHeightCorrection) {
  HintWindow->FontName = ANewFontName;
  HintWindow->FontHeight += AFontHeightCorrection;
  for (auto& object : ObjectList)
    ChangeFirst<TbsDataSkinMenuItem, TbsDataSkinMainMenuBarItem, TbsDataSkinCaption>(object.get(), ANewFontName,
                                                                                    AFontHeightCorrection);
  for (auto& control : CtrlList) {
    TObject* element = control.get();
    if (ChangeFirst<TbsDataSkinTreeView, TbsDataSkinListView, TbsDataSkinRichEdit, TbsDataSkinTabControl>(
            element, ANewFontName, AFontHeightCorrection))
      continue;
    if (auto* grid = dynamic_cast<TbsDataSkinGridControl*>(element)) {
      grid->FontName = ANewFontName;
      grid->FontHeight += AFontHeightCorrection;
      grid->FixedFontName = ANewFontName;
      grid->FixedFontHeight += AFontHeightCorrection;
      continue;
    }
    if (ChangeFirst<TbsDataSkinAppMenu, TbsDataSkinComboBox>(element, ANewFontName, AFontHeightCorrection)) continue;
    if (auto* list = dynamic_cast<TbsDataSkinListBox*>(element)) {
      list->FontName = ANewFontName;
      list->FontHeight += AFontHeightCorrection;
      list->CaptionFontName = ANewFontName;
      list->CaptionFontHeight += AFontHeightCorrection;
      continue;
    }
    ChangeFirst<TbsDataSkinSpinEditControl, TbsDataSkinEditControl, TbsDataSkinStdLabelControl,
                TbsDataSkinLabelControl, TbsDataSkinGaugeControl, TbsDataSkinButtonControl,
                TbsDataSkinCheckRadioControl, TbsDataSkinPanelControl, TbsDataSkinExPanelControl>(
        element, ANewFontName, AFontHeightCorrection);
  }
}

void TbsSkinData::SendSkinDataMessage(unsigned M) {
  if (FBuilderMode) return;
  const auto wParam = reinterpret_cast<WPARAM>(this);
  constexpr LPARAM lParam = 1000;
  TCustomForm* ownerForm = nullptr;
  if (!FShowLayeredBorders) {
    ownerForm = dynamic_cast<TCustomForm*>(Owner());
    if (ownerForm) SendMessage(ownerForm->Handle(), M, wParam, lParam);
  }
  std::vector<HWND> windows;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form == ownerForm || String(form->ClassName()) == "TbsFormLayerWindow") continue;
    windows.push_back(form->Handle());
  }
  if (FShowLayeredBorders && LayerFrame->PictureIndex != -1) std::reverse(windows.begin(), windows.end());
  for (HWND window : windows) SendMessage(window, M, wParam, lParam);
}

void TbsSkinData::ApplyStaged(TbsSkinData& Staged) {
  Empty = true;
  ChangeSkinDataProcess = true;
  SendSkinDataMessage(WM_BSBEFORECHANGESKINDATA);
  ClearAll();
  std::swap(static_cast<TbsSkinContent&>(*this), static_cast<TbsSkinContent&>(Staged));
  Empty = false;
  if (FOnLoadData) {
    const TNotifyEvent handler = FOnLoadData;
    handler(this);
  }
  SendSkinDataMessage(WM_BSCHANGESKINDATA);
  ChangeSkinDataProcess = false;
  SendSkinDataMessage(WM_BSAFTERCHANGESKINDATA);
}

}  // namespace skin
