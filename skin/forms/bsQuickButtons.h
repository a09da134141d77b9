#pragma once
// The caption quick buttons of a skinned form: small image buttons at the left end of the caption,
// one TbsQuickButtonItem each, kept in the component's TbsQuickButtonItems (QuickButtons). The
// caption object lays them out (ItemRect), draws them from the component's QuickImageList and
// keeps their Active (hovered) and Down (pressed, or its popup menu open) states.
//
// Ownership: the component owns the collection, the collection its items; an item's PopupMenu
// is not owned. Threads: the user-interface thread only; OnClick runs on it.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Graphics.h"

namespace skin {

class TbsSkinForm;
class TbsSkinPopupMenu;
class TbsQuickButtonItems;

class TbsQuickButtonItem : public pl::TPersistent {
 public:
  PL_CLASS(TbsQuickButtonItem, pl::TPersistent)
  explicit TbsQuickButtonItem(TbsQuickButtonItems* ACollection);

  // From another item: ImageIndex, Hint, Enabled and Visible (not OnClick, PopupMenu or state).
  void Assign(pl::TPersistent* Source) override;

  int ImageIndex() const { return FImageIndex; }
  virtual void SetImageIndex(int Value);
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  TbsQuickButtonItems* Collection() const { return FCollection; }

  pl::String Hint;
  // Sender: the caption object.
  pl::TNotifyEvent OnClick;
  TbsSkinPopupMenu* PopupMenu = nullptr;
  pl::TRect ItemRect;
  bool Active = false;
  bool Down = false;

 private:
  void Changed();
  TbsQuickButtonItems* FCollection;
  int FImageIndex = -1;
  bool FEnabled = true;
  bool FVisible = true;
};

class TbsQuickButtonItems : public pl::TPersistent {
 public:
  PL_CLASS(TbsQuickButtonItems, pl::TPersistent)
  explicit TbsQuickButtonItems(TbsSkinForm* ABSF);
  ~TbsQuickButtonItems() override;

  TbsQuickButtonItem* Add();
  TbsQuickButtonItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  // Null for an index out of range.
  TbsQuickButtonItem* Items(int Index) const;
  // Replaces the items by copies of Source's (a TbsQuickButtonItems).
  void Assign(pl::TPersistent* Source) override;
  // A change of Item (null: of the collection): the frame repaints unless the component is
  // missing, being designed or being loaded.
  void Update(TbsQuickButtonItem* Item);
  TbsSkinForm* GetOwner() const { return BSF; }

  TbsSkinForm* BSF;

 private:
  std::vector<std::unique_ptr<TbsQuickButtonItem>> FItems;
};

}  // namespace skin
