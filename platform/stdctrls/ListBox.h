#pragma once
// The "ListBox" window class and its framework classes TCustomListBox and TListBox.
//
// The native procedure keeps the items (UTF-8 text, data, selection, height) and answers the
// LB_* messages: items, selection in the single, multiple and extended modes, top index, item
// rects and hit tests, item data, prefix search, item heights, columns, tab stops and the
// horizontal extent. LB_SETCURSEL −1 clears the selection; an index outside the list is refused
// (LB_ERR, nothing changes). LB_SETITEMHEIGHT ≤ 0 is ignored. LB_FINDSTRING matches a prefix
// ignoring ASCII case, starting after the given index and wrapping. The vertical scroll range is
// 0..Count−1 with page = visible rows and position = top index (multi-column: horizontal, in
// columns); the wheel scrolls 3 rows. Owner draw sends the parent WM_MEASUREITEM (fixed: once at
// creation; variable: per item as it is added) and one WM_DRAWITEM per visible row; the parent
// reflects them to the framework class as CN_MEASUREITEM/CN_DRAWITEM, where OnMeasureItem and
// OnDrawItem run. With LBS_NOTIFY the parent gets LBN_SELCHANGE (user selection changes only),
// LBN_DBLCLK, LBN_SETFOCUS and LBN_KILLFOCUS.
// Threads: UI thread only.

#include <functional>
#include <memory>

#include "platform/controls/Controls.h"
#include "platform/core/Lists.h"
#include "platform/win/OwnerDraw.h"

namespace pl {

// Styles.
constexpr DWORD LBS_NOTIFY = 0x0001, LBS_SORT = 0x0002, LBS_NOREDRAW = 0x0004,
                LBS_MULTIPLESEL = 0x0008, LBS_OWNERDRAWFIXED = 0x0010,
                LBS_OWNERDRAWVARIABLE = 0x0020, LBS_HASSTRINGS = 0x0040,
                LBS_USETABSTOPS = 0x0080, LBS_NOINTEGRALHEIGHT = 0x0100,
                LBS_MULTICOLUMN = 0x0200, LBS_WANTKEYBOARDINPUT = 0x0400,
                LBS_EXTENDEDSEL = 0x0800, LBS_DISABLENOSCROLL = 0x1000, LBS_NOSEL = 0x4000,
                LBS_STANDARD = 0x00A00003;
// No data: an owner-draw-fixed box that keeps only a count (LB_SETCOUNT) and the selection; its
// items have no text or data (LB_GETTEXT, LB_GETITEMDATA, searches answer LB_ERR).
constexpr DWORD LBS_NODATA = 0x2000;

// Messages.
constexpr UINT LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
               LB_SELITEMRANGEEX = 0x0183, LB_RESETCONTENT = 0x0184, LB_SETSEL = 0x0185,
               LB_SETCURSEL = 0x0186, LB_GETSEL = 0x0187, LB_GETCURSEL = 0x0188,
               LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B,
               LB_SELECTSTRING = 0x018C, LB_GETTOPINDEX = 0x018E, LB_FINDSTRING = 0x018F,
               LB_GETSELCOUNT = 0x0190, LB_GETSELITEMS = 0x0191, LB_SETTABSTOPS = 0x0192,
               LB_GETHORIZONTALEXTENT = 0x0193, LB_SETHORIZONTALEXTENT = 0x0194,
               LB_SETCOLUMNWIDTH = 0x0195, LB_SETTOPINDEX = 0x0197, LB_GETITEMRECT = 0x0198,
               LB_GETITEMDATA = 0x0199, LB_SETITEMDATA = 0x019A, LB_SELITEMRANGE = 0x019B,
               LB_SETANCHORINDEX = 0x019C, LB_GETANCHORINDEX = 0x019D,
               LB_SETCARETINDEX = 0x019E, LB_GETCARETINDEX = 0x019F,
               LB_SETITEMHEIGHT = 0x01A0, LB_GETITEMHEIGHT = 0x01A1,
               LB_FINDSTRINGEXACT = 0x01A2, LB_INITSTORAGE = 0x01A8, LB_ITEMFROMPOINT = 0x01A9;
// LB_SETCOUNT (LBS_NODATA only, else LB_ERR): wParam items (at most 1,000,000, else
// LB_ERRSPACE); the selection beyond them goes.
constexpr UINT LB_SETCOUNT = 0x01A7;
constexpr LRESULT LB_OKAY = 0, LB_ERR = -1, LB_ERRSPACE = -2;

// Notification codes (high word of WM_COMMAND's wParam).
constexpr WORD LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SELCANCEL = 3, LBN_SETFOCUS = 4,
               LBN_KILLFOCUS = 5;

// Rows the wheel scrolls per notch.
constexpr int kListBoxWheelRows = 3;

// Registers the "ListBox" class (once; later calls do nothing).
void RegisterListBoxClass();

// ---- Framework classes ---------------------------------------------------------------------------

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TCustomListBox;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

class TCustomListBox : public TWinControl {
 public:
  PL_CLASS(TCustomListBox, TWinControl)
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  // The lines; before the window exists they are kept here and handed to it on creation.
  TStrings* Items() { return items_.get(); }
  int Count() { return Items()->Count(); }
  void Clear() { Items()->Clear(); }

  // −1: none. Setting an index outside the list leaves the selection as it is.
  int ItemIndex();
  void SetItemIndex(int Value);
  int TopIndex();
  void SetTopIndex(int Value);
  int ItemHeight();
  // Values ≤ 0 are ignored.
  void SetItemHeight(int Value);
  TRect ItemRect(int Index);
  // The item under a client point; with Existing, −1 outside every item, else the nearest index
  // (Count past the last one).
  int ItemAtPos(TPoint Pos, bool Existing);

  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle Value);
  // 0: one column; more: multi-column with the client width shared by that many columns.
  int Columns() const { return columns_; }
  void SetColumns(int Value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool Value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool Value);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool Value);
  // Type-ahead: typed characters select the next item starting with them.
  bool AutoComplete() const { return autoComplete_; }
  void SetAutoComplete(bool Value) { autoComplete_ = Value; }
  // Tab stops in dialog units (0: none).
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int Value);

  bool Selected(int Index);
  void SetSelected(int Index, bool Value);
  int SelCount();
  void SelectAll();

  TCanvas* Canvas() { return &canvas_; }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WndProc(TMessage& Message) override;
  void FontChanged() override;
  // Draws item Index on Canvas: OnDrawItem, else the highlight and the text.
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);

 private:
  class TListBoxStrings;
  friend class TListBoxStrings;
  std::unique_ptr<TStrings> items_;
  std::unique_ptr<TStringList> saved_;  // the lines while there is no window
  TControlCanvas canvas_;
  TListBoxStyle style_ = lbStandard;
  int columns_ = 0;
  int itemHeight_ = 16;
  int itemIndex_ = -1;  // kept while there is no window
  int tabWidth_ = 0;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  bool sorted_ = false;
  bool integralHeight_ = false;
  bool autoComplete_ = true;
};

class TListBox : public TCustomListBox {
 public:
  PL_CLASS(TListBox, TCustomListBox)
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

}  // namespace pl
