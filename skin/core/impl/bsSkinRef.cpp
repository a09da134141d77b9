#include "skin/core/bsSkinRef.h"

#include "skin/core/bsSkinData.h"

namespace skin::skinlink {

using namespace pl;

void Attach(TComponent* AOwner, TbsSkinData*& AField, TbsSkinData* AValue) {
  if (AField == AValue) return;
  if (AField) AField->RemoveFreeNotification(AOwner);
  AField = AValue;
  if (AField) AField->FreeNotification(AOwner);
}

void Detach(TComponent* AOwner, TbsSkinData* AField) {
  if (AField) AField->RemoveFreeNotification(AOwner);
}

bool Loaded(const TbsSkinData* ASD) { return ASD && !ASD->Empty; }

bool Is(const TComponent* AComponent, const TbsSkinData* ASD) {
  return ASD && AComponent == static_cast<const TComponent*>(ASD);
}

int ElementIndex(const TbsSkinData* ASD, const String& AName) {
  return Loaded(ASD) ? ASD->GetControlIndex(AName) : -1;
}

TFontCharset Charset(const TbsSkinData* ASD, TFont* AFont) {
  return ASD && ASD->ResourceStrData() ? ASD->ResourceStrData()->CharSet : AFont->Charset();
}

}  // namespace skin::skinlink
