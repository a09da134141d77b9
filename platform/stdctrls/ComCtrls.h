#pragma once
// The framework list view over the "SysListView32" stand-in: TCustomListView and TListView with
// their items (TListItems, TListItem) and columns (TListColumns, TListColumn).
//
// The items and columns are the framework's own objects; the window holds a copy of what it
// draws and hit-tests (text, image, indent, state, and the TListItem* as item data) and answers
// the state the user changes (selection, focus, check boxes) while it exists. Before the window
// exists, or while it is re-created, the objects keep everything and hand it over on creation.
// Owner draw: the window's WM_DRAWITEM comes back as CN_DRAWITEM, where DrawItem runs
// (OnDrawItem); the row height comes from CN_MEASUREITEM. Sorting goes through the window's safe
// sort, so a comparer that contradicts itself gives some order and never a fault.
//
// Ownership: the list owns its items and columns; TListItem::Data is the caller's.
// Threads: UI thread only; every event runs on it, inside the message that caused it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/core/Lists.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/stdctrls/CustomDraw.h"
#include "platform/stdctrls/ListBox.h"

namespace pl {

class TCustomListView;
class TListItems;
class TListColumns;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

// One column: its caption, width, alignment and header image.
class TListColumn : public TPersistent {
 public:
  PL_CLASS(TListColumn, TPersistent)
  explicit TListColumn(TListColumns* AOwner) : owner_(AOwner) {}

  int Index() const;
  const String& Caption() const { return caption_; }
  void SetCaption(const String& Value);
  // The window's width while it exists (the user may drag it).
  int Width() const;
  void SetWidth(int Value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value) { imageIndex_ = Value; }
  void Assign(TPersistent* Source) override;

 private:
  friend class TListColumns;
  friend class TCustomListView;
  void Push();  // writes caption, width and format to the window
  TListColumns* owner_;
  String caption_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  int imageIndex_ = -1;
};

class TListColumns : public TPersistent {
 public:
  PL_CLASS(TListColumns, TPersistent)
  explicit TListColumns(TCustomListView* AOwner) : owner_(AOwner) {}
  ~TListColumns() override;

  int Count() const { return static_cast<int>(columns_.size()); }
  TListColumn* Items(int Index) const;  // raises EListError outside 0..Count−1
  TListColumn* operator[](int Index) const { return Items(Index); }
  TListColumn* Add();
  void Delete(int Index);
  void Clear();
  TCustomListView* Owner() const { return owner_; }

 private:
  friend class TListColumn;
  friend class TCustomListView;
  TCustomListView* owner_;
  std::vector<std::unique_ptr<TListColumn>> columns_;
};

// One row: the caption (column 0), sub-items (columns 1…), image, indent, states and data.
class TListItem : public TPersistent {
 public:
  PL_CLASS(TListItem, TPersistent)
  explicit TListItem(TListItems* AOwner);
  ~TListItem() override;

  TListItems* Owner() const { return owner_; }
  TCustomListView* ListView() const;
  // The row's place in the list; −1 once removed.
  int Index() const;

  const String& Caption() const { return caption_; }
  void SetCaption(const String& Value);
  // Column c ≥ 1 is SubItems()->Strings(c − 1); changes reach the window at once.
  TStrings* SubItems() { return subItems_.get(); }
  void SetSubItems(TStrings* Value) { subItems_->Assign(Value); }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int Value);
  int Indent() const { return indent_; }
  void SetIndent(int Value);
  int SubItemImages(int Index) const;
  void SetSubItemImages(int Index, int Value);
  void* Data() const { return data_; }
  void SetData(void* Value) { data_ = Value; }

  bool Checked() const;
  void SetChecked(bool Value);
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);

  TRect DisplayRect(TDisplayCode Code) const;
  void MakeVisible(bool PartialOK);
  void Update();  // repaints the row
  // Removes the row from its list and frees it.
  void Delete();
  // Copies caption, sub-items and their images, image, indent, data, checked.
  void Assign(TPersistent* Source) override;

 private:
  friend class TListItems;
  friend class TCustomListView;
  UINT State(UINT Mask) const;
  void SetState(UINT Value, UINT Mask);
  void PushSubItems();
  TListItems* owner_;
  String caption_;
  std::unique_ptr<TStringList> subItems_;
  std::vector<int> subImages_;
  int imageIndex_ = -1;
  int indent_ = 0;
  void* data_ = nullptr;
  UINT state_ = 0;  // while the window does not exist
  bool pushing_ = false;
};

class TListItems : public TPersistent {
 public:
  PL_CLASS(TListItems, TPersistent)
  explicit TListItems(TCustomListView* AOwner) : owner_(AOwner) {}
  ~TListItems() override;

  TCustomListView* Owner() const { return owner_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TListItem* Item(int Index) const;  // raises EListError outside 0..Count−1
  TListItem* operator[](int Index) const { return Item(Index); }
  TListItem* Add();
  // Index is clamped to 0..Count.
  TListItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int IndexOf(const TListItem* Value) const;
  // Redraw of the list is off between the two (nested).
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TListItem;
  friend class TCustomListView;
  TCustomListView* owner_;
  std::vector<std::unique_ptr<TListItem>> items_;
  int updateCount_ = 0;
};

using TLVDrawItemEvent =
    std::function<void(TCustomListView* Sender, TListItem* Item, TRect Rect, TOwnerDrawState State)>;
using TLVCustomDrawEvent =
    std::function<void(TCustomListView* Sender, const TRect& ARect, bool& DefaultDraw)>;
using TLVCustomDrawItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item,
                                                  TCustomDrawState State, bool& DefaultDraw)>;
using TLVCustomDrawSubItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item,
                                                     int SubItem, TCustomDrawState State,
                                                     bool& DefaultDraw)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent =
    std::function<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVCompareEvent =
    std::function<void(TObject* Sender, TListItem* Item1, TListItem* Item2, int Data, int& Compare)>;
// CustomSort's comparer: negative puts Item1 first.
using TLVCompare = std::function<int(TListItem* Item1, TListItem* Item2, LPARAM Data)>;

// What an owner-data fetch is asked for, and the kinds of an owner-data find.
enum TItemRequestKind { irText, irImage, irParam, irState, irIndent };
using TItemRequest = TSet<TItemRequestKind>;
enum TItemFind { ifData, ifPartialString, ifExactString, ifNearest };

class TCustomListView : public TWinControl {
 public:
  PL_CLASS(TCustomListView, TWinControl)
  explicit TCustomListView(TComponent* AOwner);
  ~TCustomListView() override;

  TListItems* Items() { return items_.get(); }
  TListColumns* Columns() { return columns_.get(); }
  TControlCanvas* Canvas() { return &canvas_; }

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle Value);
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool Value);
  bool GridLines() const { return (exStyle_ & LVS_EX_GRIDLINES) != 0; }
  void SetGridLines(bool Value) { SetExStyle(LVS_EX_GRIDLINES, Value); }
  bool RowSelect() const { return (exStyle_ & LVS_EX_FULLROWSELECT) != 0; }
  void SetRowSelect(bool Value) { SetExStyle(LVS_EX_FULLROWSELECT, Value); }
  bool Checkboxes() const { return (exStyle_ & LVS_EX_CHECKBOXES) != 0; }
  void SetCheckboxes(bool Value) { SetExStyle(LVS_EX_CHECKBOXES, Value); }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool Value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool Value);
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool Value);
  // Owner data: the window holds only a row count (SetItemCount) and asks OwnerDataFetch for
  // what it shows and OwnerDataFind for type-to-find; Items() stays empty. Selection and focus
  // are the window's (ItemIndex, SelCount).
  bool OwnerData() const { return ownerData_; }
  void SetOwnerData(bool Value);
  // The rows: the owner-data count, else Items()->Count().
  int ItemCount() const;
  void SetItemCount(int Value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool Value) { readOnly_ = Value; }
  TCustomImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TCustomImageList* Value);

  // The first selected row (null: none); setting it selects that row alone.
  TListItem* Selected();
  void SetSelected(TListItem* Value);
  int SelCount();
  TListItem* ItemFocused();
  void SetItemFocused(TListItem* Value);
  int ItemIndex();
  void SetItemIndex(int Value);

  TListItem* TopItem();
  int VisibleRowCount();
  // The row under a client point (any column); null when none.
  TListItem* GetItemAt(int X, int Y);
  THitTests GetHitTestInfoAt(int X, int Y);
  // The window's column order: display position → column index.
  std::vector<int> ColumnOrder();
  void SetColumnOrder(const std::vector<int>& Order);
  HWND HeaderHandle();

  // Reorders the rows by Compare (OnCompare when null) on the window's safe sort.
  bool CustomSort(const TLVCompare& Compare, LPARAM Data);
  bool AlphaSort();
  void Scroll(int DX, int DY);

  TLVDrawItemEvent OnDrawItem;
  TLVCustomDrawEvent OnCustomDraw;
  TLVCustomDrawItemEvent OnCustomDrawItem;
  TLVCustomDrawSubItemEvent OnCustomDrawSubItem;
  TLVColumnClickEvent OnColumnClick;
  TLVSelectItemEvent OnSelectItem;
  TLVChangeEvent OnChange;
  TLVChangingEvent OnChanging;
  TLVCompareEvent OnCompare;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void FontChanged() override;
  void ColorChanged() override;
  // Draws one owner-drawn row on Canvas (prepared with Font and Brush): OnDrawItem.
  virtual void DrawItem(TListItem* Item, TRect Rect, TOwnerDrawState State);
  virtual void ColClick(TListColumn* Column);
  // The row height CN_MEASUREITEM answers (Height holds the window's default).
  virtual void MeasureItem(int& Height) { (void)Height; }
  virtual void Change(TListItem* Item, TItemChange AChange);
  virtual bool CanChange(TListItem* Item, TItemChange AChange);
  virtual void DoSelectItem(TListItem* Item, bool Selected);
  // Owner data: fills Item (a scratch row; column c ≥ 1 is SubItems()->Strings(c − 1)) for row
  // Index with what Request names; false leaves the row blank.
  virtual bool OwnerDataFetch(TListItem* Item, int Index, TItemRequest Request);
  // Owner data: the row that Find matches from StartIndex on (wrapping to row 0 when Wrap), −1
  // for none.
  virtual int OwnerDataFind(TItemFind Find, const String& FindString, int StartIndex, bool Wrap);
  // Drops the cached row height so the window measures again.
  void RemeasureRows();
  void SetExStyle(DWORD Bits, bool On);
  DWORD ExStyle() const { return exStyle_; }

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumn;
  friend class TListColumns;
  void PushItem(int Index);
  void HandleNotify(TMessage& Message);
  void SyncOrderFromWindow();
  TListItem* ItemOfParam(LPARAM Param) const;

  std::unique_ptr<TListItems> items_;
  std::unique_ptr<TListColumns> columns_;
  TControlCanvas canvas_;
  TCustomImageList* smallImages_ = nullptr;
  TViewStyle viewStyle_ = vsIcon;
  DWORD exStyle_ = 0;
  bool ownerDraw_ = false;
  bool hideSelection_ = true;
  bool multiSelect_ = false;
  bool showColumnHeaders_ = true;
  bool readOnly_ = false;
  bool ownerData_ = false;
  int ownerDataCount_ = 0;
  std::vector<int> savedOrder_;  // the column order while there is no window
  bool creating_ = false;
};

class TListView : public TCustomListView {
 public:
  PL_CLASS(TListView, TCustomListView)
  explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
};

}  // namespace pl
