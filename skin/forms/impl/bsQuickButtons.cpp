#include "skin/forms/bsQuickButtons.h"

#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

TbsQuickButtonItem::TbsQuickButtonItem(TbsQuickButtonItems* ACollection) : FCollection(ACollection) {}

void TbsQuickButtonItem::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TbsQuickButtonItem*>(Source)) {
    FImageIndex = s->FImageIndex;
    Hint = s->Hint;
    FEnabled = s->FEnabled;
    FVisible = s->FVisible;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TbsQuickButtonItem::Changed() {
  if (FCollection) FCollection->Update(this);
}

void TbsQuickButtonItem::SetImageIndex(int Value) {
  FImageIndex = Value;
  Changed();
}

void TbsQuickButtonItem::SetEnabled(bool Value) {
  FEnabled = Value;
  Changed();
}

void TbsQuickButtonItem::SetVisible(bool Value) {
  FVisible = Value;
  Changed();
}

TbsQuickButtonItems::TbsQuickButtonItems(TbsSkinForm* ABSF) : BSF(ABSF) {}

TbsQuickButtonItems::~TbsQuickButtonItems() = default;

TbsQuickButtonItem* TbsQuickButtonItems::Add() { return Insert(Count()); }

TbsQuickButtonItem* TbsQuickButtonItems::Insert(int Index) {
  if (Index < 0 || Index > Count()) Index = Count();
  auto* item = FItems.insert(FItems.begin() + Index, std::make_unique<TbsQuickButtonItem>(this))->get();
  Update(nullptr);
  return item;
}

void TbsQuickButtonItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
  Update(nullptr);
}

void TbsQuickButtonItems::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Update(nullptr);
}

TbsQuickButtonItem* TbsQuickButtonItems::Items(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<std::size_t>(Index)].get() : nullptr;
}

void TbsQuickButtonItems::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TbsQuickButtonItems*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  FItems.clear();
  for (const auto& i : s->FItems) {
    FItems.push_back(std::make_unique<TbsQuickButtonItem>(this));
    FItems.back()->Assign(i.get());
  }
  Update(nullptr);
}

void TbsQuickButtonItems::Update(TbsQuickButtonItem*) {
  if (!BSF || (BSF->ComponentState() & (csDesigning | csLoading))) return;
  BSF->UpDateFormNC();
}

}  // namespace skin
