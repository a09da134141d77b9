#pragma once
// TReportListView: an owner-drawn report list whose cells choose their look from their own text
// (plain, link, progress bar, rich text, mini-HTML), with an optional owner-drawn header, sorting
// by column with typed comparison styles, a detail line under each row, the last column stretched
// to the client width, column auto-sizing, column widths saved in an ini file or the registry
// stand-in, and rows and columns moved or swapped in code. Also the settings objects it owns.
//
// Cells: column 0 is an item's Caption, column c ≥ 1 its SubItems[c − 1]; a missing sub-item reads
// as "". A text beginning with "{\" is rich text, one beginning with "{|" followed by an integer a
// progress bar, one holding "</" mini-HTML, else plain text, which is a link when it holds "://" or
// "mailto:".
//
// Ownership: the list owns its settings objects, fonts, glyph bitmaps, the wallpaper, the picture
// cache and the hidden rich edit; HeaderImages, SmallImages and PictureContainer are the caller's
// (dropped when they are freed). Threads: UI thread only; every event runs on it, inside the paint,
// click or call that caused it. Nothing throws out of a paint: a cell that cannot be drawn as its
// kind is drawn as plain text.

#include <functional>
#include <memory>
#include <vector>

#include "listview/ListFormats.h"
#include "listview/MiniHtml.h"
#include "listview/PictureContainer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/gfx/Printer.h"
#include "platform/stdctrls/ComCtrls.h"

namespace pl {
struct THintInfo;
class THintWindow;
}

namespace pl::listview {

class TReportListView;
class TCellRichEdit;

enum TVAlignment { vtaCenter, vtaTop, vtaBottom };
enum TSortDirection { sdAscending, sdDescending };
enum TSortIndicator { siLeft, siRight };
enum TSortStyle { ssAutomatic, ssAlphabetic, ssNumeric, ssDate, ssAlphaNoCase, ssAlphaCase,
                  ssShortDateEU, ssShortDateUS, ssCustom, ssFinancial, ssRaw };
enum TSizeStorage { stInifile, stRegistry };

// Progress cell colours and value text. The colour setters report every assignment, ShowValue and
// ValueFormat only a change.
class TProgressSettings : public TPersistent {
 public:
  PL_CLASS(TProgressSettings, TPersistent)
  TProgressSettings() = default;

  TColor ColorFrom() const { return colorFrom_; }
  void SetColorFrom(TColor Value);
  TColor FontColorFrom() const { return fontColorFrom_; }
  void SetFontColorFrom(TColor Value);
  TColor ColorTo() const { return colorTo_; }
  void SetColorTo(TColor Value);
  TColor FontColorTo() const { return fontColorTo_; }
  void SetFontColorTo(TColor Value);
  bool ShowValue() const { return showValue_; }
  void SetShowValue(bool Value);
  const String& ValueFormat() const { return valueFormat_; }
  void SetValueFormat(const String& Value);
  // Copies ColorTo, FontColorTo, ColorFrom, FontColorFrom and ShowValue (not ValueFormat).
  void Assign(TPersistent* Source) override;
  void Changed();

  TNotifyEvent OnChange;

 private:
  TColor colorFrom_ = clSilver;
  TColor fontColorFrom_ = clBlack;
  TColor colorTo_ = clWhite;
  TColor fontColorTo_ = clGray;
  bool showValue_ = true;
  String valueFormat_ = "%d%%";
};

// The detail line under each row. Every change repaints the list; Column and Height ignore
// negative values.
class TDetails : public TPersistent {
 public:
  PL_CLASS(TDetails, TPersistent)
  explicit TDetails(TReportListView* AOwner);
  ~TDetails() override;

  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  int Column() const { return column_; }  // 0: the caption; c ≥ 1: SubItems[c − 1]
  void SetColumn(int Value);
  TFont* Font() { return font_.get(); }
  void SetFont(TFont* Value) { font_->Assign(Value); }
  int Height() const { return height_; }
  void SetHeight(int Value);
  int Indent() const { return indent_; }
  void SetIndent(int Value);
  bool SplitLine() const { return splitLine_; }
  void SetSplitLine(bool Value);

 private:
  void Changed();
  TReportListView* owner_;
  std::unique_ptr<TFont> font_;
  bool visible_ = false;
  int column_ = 0;
  int height_ = 16;
  int indent_ = 0;
  bool splitLine_ = false;
};

// HTML export options (read by the list's HTML export).
class THTMLSettings : public TPersistent {
 public:
  PL_CLASS(THTMLSettings, TPersistent)
  int BorderSize = 1;
  int CellSpacing = 0;
  bool SaveColor = true;
  bool SaveFonts = true;
  String FooterFile, HeaderFile, TableStyle, PrefixTag, SuffixTag;
  int Width = 100;
};

enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TPrintBorders { pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal };
// fpGrow only widens columns to the page, fpShrink only narrows them, fpAlways does both and
// fpCustom asks OnFitToPage first.
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

// How the list prints. Sizes are tenths of a millimetre; font sizes are points.
class TPrintsettings : public TPersistent {
 public:
  PL_CLASS(TPrintsettings, TPersistent)
  TPrintsettings();
  ~TPrintsettings() override;

  TFont* Font() { return font_.get(); }              // cell text
  void SetFont(TFont* Value) { font_->Assign(Value); }
  TFont* HeaderFont() { return headerFont_.get(); }  // texts at the top positions
  void SetHeaderFont(TFont* Value) { headerFont_->Assign(Value); }
  TFont* FooterFont() { return footerFont_.get(); }  // texts at the bottom positions
  void SetFooterFont(TFont* Value) { footerFont_->Assign(Value); }

  TPrintPosition Time = ppNone;    // "hh:nn"
  TPrintPosition Date = ppNone;    // DateFormat
  String DateFormat = "dd/mm/yyyy";
  TPrintPosition PageNr = ppNone;  // PagePrefix, a blank, the number, a blank, PageSuffix
  String PagePrefix, PageSuffix;
  String PageNumSep = "/";         // kept for stored settings; not printed
  TPrintPosition Title = ppNone;
  String TitleText;
  TPrintBorders Borders = pbNoborder;
  TPenStyle BorderStyle = psSolid;
  bool Centered = false;
  bool RepeatHeaders = false;      // column captions at the top of every page
  int HeaderSize = 0, FooterSize = 0;  // space above and below the table
  int LeftSize = 0, RightSize = 0;     // margins
  int ColumnSpacing = 0;           // extra space per column (plus 2 mm)
  int RowSpacing = 0;              // kept for stored settings; not used
  int FixedWidth = 0;
  bool UseFixedWidth = false;      // every column FixedWidth wide, no column spacing
  int FixedHeight = 0;
  bool UseFixedHeight = false;     // every row FixedHeight high
  TFitToPage FitToPage = fpNever;
  TPrinterOrientation Orientation = poPortrait;
  String JobName;

 private:
  std::unique_ptr<TFont> font_, headerFont_, footerFont_;
};

// Column-width persistence and the stretched last column.
class TColumnSize : public TPersistent {
 public:
  PL_CLASS(TColumnSize, TPersistent)
  explicit TColumnSize(TReportListView* AOwner) : owner_(AOwner) {}

  bool Save() const { return save_; }
  void SetSave(bool Value) { save_ = Value; }
  const String& Key() const { return key_; }
  void SetKey(const String& Value) { key_ = Value; }
  const String& Section() const { return section_; }
  void SetSection(const String& Value) { section_ = Value; }
  bool Stretch() const { return stretch_; }
  // Outside loading, stretches the last column at once.
  void SetStretch(bool Value);
  TSizeStorage Storage() const { return storage_; }
  void SetStorage(TSizeStorage Value) { storage_ = Value; }

 private:
  TReportListView* owner_;
  bool save_ = false;
  String key_, section_;
  bool stretch_ = false;
  TSizeStorage storage_ = stInifile;
};

using TDrawItemProp = std::function<void(TObject* Sender, int ItemIndex, int SubitemIndex, TOwnerDrawState AState,
                                         TBrush* ABrush, TFont* AFont, const String& ItemText)>;
using TDrawDetailProp = std::function<void(TObject* Sender, int ItemIndex, TOwnerDrawState AState, TBrush* ABrush,
                                           TFont* AFont, const String& ItemText)>;
using TRlvDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* aCanvas, int itemindex, TRect Rect, TOwnerDrawState State)>;
using TFormatEvent = std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle, String& aPrefix,
                                        String& aSuffix)>;
using TCustomCompareEvent =
    std::function<void(TObject* Sender, int ACol, const String& str1, const String& str2, int& res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int Col, int Row1, int Row2, int& res)>;
using TSortStartEvent = std::function<void(TObject* Sender, int Column, bool& Enable)>;
using TSortDoneEvent = std::function<void(TObject* Sender, int Column)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int Column)>;
using TCheckboxClickEvent = std::function<void(TObject* Sender, int ItemIndex, bool State)>;
using TRearrangeEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TURLClickEvent = std::function<void(TObject* Sender, int Item, const String& URL, bool& Handled)>;
using TAnchorEvent = std::function<void(TObject* Sender, const String& Anchor)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, int Item, int SubItem, bool& Allow)>;
using TEditedEvent = std::function<void(TObject* Sender, int Item, String& S)>;
using TCellClickEvent = std::function<void(TObject* Sender, int Item, int SubItem)>;
using TFilterEvent = std::function<void(TObject* Sender, int Item)>;
using TInfoTipEvent = std::function<void(TObject* Sender, TListItem* Item, String& InfoTip)>;
using TPrintPageEvent = std::function<void(TObject* Sender, TCanvas* Canvas, int pagenr, int pagexsize, int pageysize)>;
using TPrintNewPageEvent = std::function<void(TObject* Sender, int ARow, bool& NewPage)>;
using TDoFitToPageEvent = std::function<void(TObject* Sender, double& ScaleFactor, bool& Allow)>;
using TPrintColumnWidthEvent = std::function<void(TObject* Sender, int ACol, int& width)>;
using TStartColumnTrackEvent = std::function<void(TObject* Sender, int Column, bool& Allow)>;
using TEndColumnTrackEvent = std::function<void(TObject* Sender, int Column)>;

// Date values of the short-date sort styles: day, month, year (EU) or month, day, year (US),
// separated by "-", "/" or "."; a two-digit year below 26 is 20yy, else 19yy; four-digit years
// stand as they are. 0 when the text has not two separators or names no valid date.
TDateTime ParseShortDateEU(const String& S);
TDateTime ParseShortDateUS(const String& S);

class TReportListView : public TCustomListView {
 public:
  PL_CLASS(TReportListView, TCustomListView)
  explicit TReportListView(TComponent* AOwner);
  ~TReportListView() override;

  static constexpr int kTimerId = 1222;

  // ---- Cells ----
  // Ignored for a row or column at or beyond the counts, or a negative one; missing sub-items
  // up to the column are made empty.
  void SetTextAtColRow(int c, int r, const String& s);
  // r < 0: the caption of column c; "" for any cell that does not exist.
  String GetTextAtColRow(int c, int r);
  // Writes "{|" and AValue in decimal to the cell (SetTextAtColRow's rules).
  void SetProgressCell(int ARow, int ACol, int AValue);
  bool GetIndexAtPoint(int x, int y, int& iItem, int& iSubItem);
  String GetTextAtPoint(int x, int y);
  TRect GetItemRect(int iItem, int iSubItem);
  void SetSubItemImage(int ItemIndex, int SubItemIndex, int ImageIndex);
  int GetSubItemImage(int ItemIndex, int SubItemIndex);
  int GetItemIndent(int ItemIndex, int SubItem);
  void SetExtendedStyle(int StyleBits, bool On);
  void Clear();
  void ClearInit(int r, int c);
  void BeginUpdate();
  void EndUpdate();
  void ReOrganize();

  // ---- Appearance ----
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int Value);  // ≤ 0 and unchanged values are ignored
  TVAlignment VAlignment() const { return vAlignment_; }
  void SetVAlignment(TVAlignment Value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool Value) { wordWrap_ = Value; Invalidate(); }
  TColor SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(TColor Value) { selectionColor_ = Value; Invalidate(); }
  TColor SelectionTextColor() const { return selectionTextColor_; }
  void SetSelectionTextColor(TColor Value) { selectionTextColor_ = Value; Invalidate(); }
  bool SelectionRTFKeep() const { return selectionRTFKeep_; }
  void SetSelectionRTFKeep(bool Value) { selectionRTFKeep_ = Value; }
  bool URLShow() const { return urlShow_; }
  void SetURLShow(bool Value) { urlShow_ = Value; Invalidate(); }
  bool URLFull() const { return urlFull_; }
  void SetURLFull(bool Value) { urlFull_ = Value; Invalidate(); }
  TColor URLColor() const { return urlColor_; }
  void SetURLColor(TColor Value) { urlColor_ = Value; Invalidate(); }
  bool SubItemSelect() const { return subItemSelect_; }
  void SetSubItemSelect(bool Value) { subItemSelect_ = Value; Invalidate(); }
  bool SubItemEdit() const { return subItemEdit_; }
  void SetSubItemEdit(bool Value) { subItemEdit_ = Value; }
  bool SubImages() const { return subImages_; }
  void SetSubImages(bool Value);
  // The current cell's column; writing it repaints the selected row.
  int ColumnIndex() const { return columnIndex_; }
  void SetColumnIndex(int Value);
  TBitmap* Wallpaper() { return wallpaper_.get(); }
  TBitmap* CheckTrueGlyph() { return checkTrueGlyph_.get(); }
  TBitmap* CheckFalseGlyph() { return checkFalseGlyph_.get(); }
  TDetails* DetailView() { return detailView_.get(); }
  TProgressSettings* ProgressSettings() { return progressSettings_.get(); }
  THTMLSettings* HTMLSettings() { return htmlSettings_.get(); }
  TPrintsettings* PrintSettings() { return printSettings_.get(); }
  TPictureContainer* PictureContainer() const { return pictureContainer_; }
  void SetPictureContainer(TPictureContainer* Value);
  THTMLPictureCache* PictureCache() { return pictureCache_.get(); }
  int VisibleItems();
  // The hidden rich edit that renders and converts rich-text cells (made on first use).
  TCellRichEdit* RichEdit();

  // ---- Header ----
  bool HeaderOwnerDraw() const { return headerOwnerDraw_; }
  void SetHeaderOwnerDraw(bool Value);
  TColor HeaderColor() const { return headerColor_; }
  void SetHeaderColor(TColor Value);
  int HeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(int Value);
  TFont* HeaderFont() { return headerFont_.get(); }
  void SetHeaderFont(TFont* Value) { headerFont_->Assign(Value); }
  bool HeaderFlatStyle() const { return headerFlatStyle_; }
  void SetHeaderFlatStyle(bool Value);
  bool HeaderHotTrack() const { return headerHotTrack_; }
  void SetHeaderHotTrack(bool Value);
  bool HeaderDragDrop() const { return headerDragDrop_; }
  void SetHeaderDragDrop(bool Value);
  TCustomImageList* HeaderImages() const { return headerImages_; }
  void SetHeaderImages(TCustomImageList* Value);
  void UpdateHeaderFont();
  void RepaintHeader();

  // ---- Sorting ----
  bool SortShow() const { return sortShow_; }
  void SetSortShow(bool Value);
  int SortColumn() const { return sortColumn_; }
  // Sorts by the column and shows its indicator.
  void SetSortColumn(int Value);
  TSortDirection SortDirection() const { return sortDirection_; }
  void SetSortDirection(TSortDirection Value);  // does not re-sort
  TSortIndicator SortIndicator() const { return sortIndicator_; }
  void SetSortIndicator(TSortIndicator Value) { sortIndicator_ = Value; }
  TBitmap* SortUpGlyph() { return sortUpGlyph_.get(); }
  TBitmap* SortDownGlyph() { return sortDownGlyph_.get(); }
  void SortByColumn(int Col);
  void Sort();
  void ShowSortIndicator(int Column);
  void ClearSortHeader(int Column);
  void UpdateHeaderFormat(int Column);
  void ResetColumnFormat(int Column);
  void SetColumnImage(int Column, int ImageIndex);

  // ---- Columns and rows ----
  TColumnSize* ColumnSize() { return columnSize_.get(); }
  bool StretchColumn() const { return columnSize_->Stretch(); }
  void SetStretchColumn(bool Value) { columnSize_->SetStretch(Value); }
  void StretchRightColumn();
  void AutoSizeColumn(int i);
  void AutoSizeColumns();
  void LoadColumnSizes();
  void SaveColumnSizes();
  void SwapItems(int aIdx1, int aIdx2);
  void MoveItem(int aIdx1, int aIdx2);
  int IndexOfColumn(int DisplIndex);
  void SwapColumns(int aIdx1, int aIdx2);
  void MoveColumn(int aIdx1, int aIdx2);

  // ---- Files (ReportListFiles.cpp, ReportListExport.cpp) ----
  // Cell texts are written through StripMarkup unless SaveWithHTML. Text files are UTF-8 (or,
  // with Unicode, UTF-16 LE with a byte-order mark) with CR LF line ends; readers take both. A
  // reader checks the whole input before it touches the list: malformed input raises
  // EReportListViewError (bad numbers in the stream format EConvertError) and leaves the list as
  // it was. Multi-line cells survive every format that the list reads back.
  bool SaveHeader() const { return saveHeader_; }
  void SetSaveHeader(bool Value) { saveHeader_ = Value; }
  bool LoadHeader() const { return loadHeader_; }
  void SetLoadHeader(bool Value) { loadHeader_ = Value; }
  // The CSV delimiter; '\0' until chosen (the CSV reader then picks one, the writer uses ',').
  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char Value) { delimiter_ = Value; }

  void SaveToFile(const String& filename, bool SaveWithHTML = false, bool Unicode = false);
  void LoadFromFile(const String& filename);
  void SaveToStream(TStream* stream, bool SaveWithHTML = false);
  void LoadFromStream(TStream* stream);
  // Fields holding the delimiter, a double quote or a line break are quoted, inner quotes doubled.
  void SaveToCSV(const String& filename, bool SaveWithHTML = false, bool Unicode = false);
  void LoadFromCSV(const String& filename);
  void InsertFromCSV(const String& FileName);
  // Without SaveWithHTML, "&", "<", ">" and '"' in texts are written as entities.
  void SaveToHTML(const String& filename, bool SaveWithHTML = false);
  // Values are always escaped; an element name that is not a valid XML name raises.
  void SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr, TStringList* FieldDescr,
                 bool SaveWithHTML = false);
  void SaveToAscii(const String& filename, bool SaveWithHTML = false);
  // Through the automation servers of Automation.h; none registered: "Excel OLE server not found"
  // and "Word OLE server not found" (both EReportListViewError).
  void SaveToXLS(const String& Filename, bool SaveWithHTML = false);
  void LoadFromXLS(const String& Filename);
  void SaveToDOC(const String& Filename, bool SaveWithHTML = false);
  // Six upper-case hex digits: red, green, blue.
  static String ColorToHTMLHex(TColor Color);
  // A link cell as an anchor when URLShow (HTML export).
  String URLToAnchor(const String& Text);

  // ---- Printing (ReportListPrint.cpp) ----
  // Prints every row as a table on Printer(): columns as wide as their widest cell (or
  // PrintSettings' fixed width, or fitted to the page), columns that do not fit continuing as
  // further bands of pages, the header and footer texts on every page and the chosen borders.
  // A column wider than the page is printed alone, clipped. Pages are numbered from 1 through
  // the whole document. Raises the printer's errors (EPrinter, EFCreateError); the document is
  // aborted when an event handler raises.
  void Print();
  // Draws the first page of the printout into DisplayRect (device units of Canvas) at its real
  // size; the canvas's DC state is restored afterwards.
  void Preview(TCanvas* Canvas, TRect DisplayRect);
  // Points to a font height in tenths of a millimetre.
  static int PointsToTenthMM(int Size);
  // The band of columns being printed: its width, first and last column.
  int PrintPageWidth = 0;
  int PrintColStart = 0;
  int PrintColEnd = 0;

  TPrintPageEvent OnPrintPage;          // at the start of every page
  TPrintNewPageEvent OnPrintNewPage;    // after every row; NewPage forces a page break
  TDoFitToPageEvent OnFitToPage;        // fpCustom: may change or refuse the scale
  TPrintColumnWidthEvent OnPrintSetColumnWidth;

  // ---- Mouse, keys, editing and clipboard (ReportListInput.cpp) ----
  // With ReArrangeItems a row pressed and released over another moves there (released outside
  // any row: to the end); the list scrolls by itself (timer kTimerId, every 300 ms) while the
  // pointer is near its top or bottom.
  bool ReArrangeItems() const { return reArrangeItems_; }
  void SetReArrangeItems(bool Value) { reArrangeItems_ = Value; }
  // Ctrl+C / Ctrl+Insert copy the selection, Ctrl+X / Shift+Delete cut all rows, Ctrl+V /
  // Shift+Insert paste.
  bool ClipboardEnable() const { return clipboardEnable_; }
  void SetClipboardEnable(bool Value) { clipboardEnable_ = Value; }
  // The list's own hint shows the text of the cell under the pointer: the plain text of rich and
  // mini-HTML cells, or over an anchor its target (or the TITLE of an anchor picture); with
  // HTMLHint the markup itself.
  bool AutoHint() const { return autoHint_; }
  void SetAutoHint(bool Value) { autoHint_ = Value; }
  bool HTMLHint() const { return htmlHint_; }
  void SetHTMLHint(bool Value) { htmlHint_ = Value; }
  int HoverTime() const { return hoverTime_; }
  void SetHoverTime(int Value);
  int DraggedRow() const { return dragRow_; }
  bool Editing() const { return editing_; }

  // Selects and focuses the row and scrolls it fully into view.
  void SelectItem(int aIdx);
  // Edits the cell (Item, SubItem) in place; needs SubItemEdit.
  void StartEdit(TListItem* Item, int SubItem);
  void SetEditText(const String& AValue);

  // Rows as caption, TAB and sub-items, each ended by CR LF; with SubItemSelect or SubItemEdit
  // and a selected row, only its current cell.
  void CopyToClipBoard();
  void CopySelectionToClipboard();
  void CutToClipboard();
  void CutSelectionToClipboard();
  // Text as rows (lines ended by CR LF, LF or CR; a last line without an end is pasted too; TAB
  // between fields), or with SubItemSelect or SubItemEdit into the selected row's current cell.
  void PasteFromClipboard();

  // The header's filter bar.
  bool FilterBar() const { return filterBar_; }
  void SetFilterBar(bool Value);
  int FilterTimeOut() const { return filterTimeOut_; }
  void SetFilterTimeOut(int Value);
  void ShowFilter(bool onoff);
  String GetFilter(int index, int filtertype);
  void SetFilter(int index, int filtertype, int ivalue, const String& sValue);
  void EditFilter(int index);

  // Wrap every match in "<hi>" (highlight) or "<e>" (mark), or remove those tags.
  void HilightInList(const String& HiText, bool DoCase);
  void UnHilightInList();
  void HilightInItem(int ItemIndex, const String& HiText, bool DoCase);
  void UnHilightInItem(int ItemIndex);
  void MarkInList(const String& HiText, bool DoCase);
  void UnMarkInList();
  void MarkInItem(int ItemIndex, const String& HiText, bool DoCase);
  void UnMarkInItem(int ItemIndex);

  virtual void LeftClickCell(int Item, int SubItem);
  virtual void RightClickCell(int Item, int SubItem);

  // While the vertical thumb is dragged, a hint beside the pointer shows the top row's caption.
  bool ScrollHint() const { return scrollHint_; }
  void SetScrollHint(bool Value) { scrollHint_ = Value; }

  TCheckboxClickEvent OnCheckboxClick;
  TRearrangeEvent OnRearrange;
  TURLClickEvent OnURLClick;
  TAnchorEvent OnAnchorClick;
  // The pointer entered or left an anchor of a mini-HTML cell (moving straight from one anchor
  // to another leaves the first before it enters the second).
  TAnchorEvent OnAnchorEnter;
  TAnchorEvent OnAnchorExit;
  TCanEditCellEvent OnCanEditCell;
  TEditedEvent OnEdited;
  TCellClickEvent OnLeftClickCell;
  TCellClickEvent OnRightClickCell;
  TFilterEvent OnFilterChange;
  TFilterEvent OnFilterBtnClick;
  TInfoTipEvent OnInfoTip;

  // ---- Versions ----
  String GetVersion() { return VersionText(GetVersionNr()); }
  void SetVersion(const String&) {}
  virtual int GetVersionNr();
  virtual String GetVersionString();
  int VersionNr() { return GetVersionNr(); }
  String VersionString() { return GetVersionString(); }
  // The common controls' version the list reports (6.0).
  int ComCtrlVersion() const { return 0x00060000; }

  // ---- Drawing (also used by the measuring and the header) ----
  // Draws one row on the drawing canvas, which CN_DRAWITEM prepared.
  virtual void DrawListItem(int Index, TRect Rect, TOwnerDrawState State);
  virtual void ItemSelected(int Index) { (void)Index; }
  virtual void DrawItemProp(int ItemIndex, int SubItemIndex, TOwnerDrawState AState, TBrush* ABrush, TFont* AFont,
                            const String& ItemText);
  void DrawRTFCell(int ItemIndex, int Column, TRect Rect, TCanvas* Canvas);
  void ItemToRich(int itemindex, int subitemindex, TCellRichEdit* RichEditor);
  void RichToItem(int itemindex, int subitemindex, TCellRichEdit* RichEditor);

  TDrawItemProp OnDrawItemProp;
  TDrawDetailProp OnDrawDetailProp;
  TRlvDrawItemEvent OnDrawItem;
  TFormatEvent OnGetFormat;
  TCustomCompareEvent OnCustomCompare;
  TRawCompareEvent OnRawCompare;
  TSortStartEvent OnSortStart;
  TSortDoneEvent OnSortDone;
  TColumnSizeEvent OnColumnSized;
  TColumnSizeEvent OnColumnRClick;
  TStartColumnTrackEvent OnStartColumnTrack;
  TEndColumnTrackEvent OnEndColumnTrack;

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void ColClick(TListColumn* Column) override;
  void MeasureItem(int& Height) override;
  void GetFormat(int ACol, TSortStyle& AStyle, String& aPrefix, String& aSuffix);
  void CustCompare(int ACol, const String& str1, const String& str2, int& res);
  void RawCompare(int ACol, int ARow1, int ARow2, int& res);

 private:
  friend class TColumnSize;
  static String VersionText(int Nr);
  int CompareListItems(TListItem* Item1, TListItem* Item2);
  void SetHeaderSize(int AValue);
  void DrawHeaderItem(const DRAWITEMSTRUCT& dis);
  bool HeaderNotify(TMessage& Message);
  void ApplyWallpaper();
  std::vector<int> ColumnOrderArray();
  int ColumnWidthAt(int Column);
  UINT CellTextFlags(const String& S, int Column);
  void DrawCell(int Index, int p, int col, const TRect& RowRect, const TRect& Work, TOwnerDrawState State,
                int SelCol, int& CellRight);
  void DrawDetailLine(int Index, TListItem* Item, const TRect& RowRect, int Right, TOwnerDrawState State);
  int HeaderItemFormat(int Column);
  void SetHeaderItemFormat(int Column, int Fmt);
  int AlignmentFormat(int Column);

  TControlCanvas drawCanvas_;
  std::unique_ptr<TFont> spareFont_;
  std::unique_ptr<TBrush> spareBrush_;
  std::unique_ptr<TPrintsettings> printSettings_;
  std::unique_ptr<THTMLSettings> htmlSettings_;
  std::unique_ptr<TDetails> detailView_;
  std::unique_ptr<THTMLPictureCache> pictureCache_;
  std::unique_ptr<TProgressSettings> progressSettings_;
  std::unique_ptr<TBitmap> wallpaper_;
  std::unique_ptr<TColumnSize> columnSize_;
  std::unique_ptr<TBitmap> sortUpGlyph_, sortDownGlyph_, checkTrueGlyph_, checkFalseGlyph_;
  std::unique_ptr<TFont> headerFont_;
  std::unique_ptr<TFont> headerHeightFont_;
  TCellRichEdit* richEdit_ = nullptr;
  TPictureContainer* pictureContainer_ = nullptr;
  TCustomImageList* headerImages_ = nullptr;

  TColor selectionColor_ = clHighlight;
  TColor selectionTextColor_ = clHighlightText;
  TColor urlColor_ = clBlue;
  TColor headerColor_ = clNone;
  TVAlignment vAlignment_ = vtaCenter;
  UINT vAlignFlag_ = DT_VCENTER;
  int itemHeight_ = 13;
  int headerHeight_ = 13;
  int columnIndex_ = 0;
  bool wordWrap_ = false;
  bool selectionRTFKeep_ = false;
  bool urlShow_ = false;
  bool urlFull_ = false;
  bool subItemSelect_ = false;
  bool subItemEdit_ = false;
  bool subImages_ = false;
  bool headerOwnerDraw_ = false;
  bool headerFlatStyle_ = false;
  bool headerHotTrack_ = false;
  bool headerDragDrop_ = false;
  bool sortShow_ = false;
  int sortColumn_ = -2;
  int lastSortColumn_ = -1;
  TSortDirection sortDirection_ = sdAscending;
  TSortIndicator sortIndicator_ = siLeft;
  // The sort context: the column (−1 the caption) and sign every comparison re-reads.
  int sortSubItemIndex_ = -1;
  int sortSign_ = 1;
  bool updatingHeader_ = false;
  bool headerTracking_ = false;
  int headerSize_ = 0;
  int updateCount_ = 0;
  int timerId_ = -1;
  bool saveHeader_ = false;
  bool loadHeader_ = false;
  char delimiter_ = '\0';
  bool reArrangeItems_ = false;
  bool clipboardEnable_ = false;
  bool filterBar_ = false;
  int filterTimeOut_ = 1000;
  int hoverTime_ = -1;
  int dragRow_ = -1;
  bool editing_ = false;
  String editSavedCaption_;
  TRect editRect_;
  HWND editWnd_ = HWND();

  bool autoHint_ = false;
  bool htmlHint_ = false;
  bool scrollHint_ = false;
  bool inAnchor_ = false;
  String lastAnchor_;
  TCursor restoreCursor_ = crDefault;  // the cursor the hand over links replaced
  int hintItem_ = -1, hintSub_ = -1;   // the cell of the hint shown last
  THintWindow* scrollHintWindow_ = nullptr;

  void MouseMoved(int x, int y);
  void VScrolled(TMessage& Message);

  bool InputMessage(TMessage& Message);
  // Hit-tests the mini-HTML cell (c, r) at client (x, y): the anchor, the plain text and the
  // TITLE of an anchor picture under the point.
  bool MarkupAnchorAt(int c, int r, int x, int y, String& Anchor, String& Plain, String& Focus);
  void HintShow(pl::THintInfo& Info);
  bool NotifyMessage(TMessage& Message);
  bool CellKeyDown(WORD Key);
  int RefreshSelection();
  void HitCurrentCell(int x, int y);
  String ClipboardText(bool SelectedOnly);
  void DeleteRows(bool SelectedOnly);
  void MarkCells(int ItemIndex, const String& Tag, const String& Text, bool DoCase, bool Remove);

  String CellText(int c, int r, bool SaveWithHTML);
  friend class TListPrintJob;
  void PrintPages(TCanvas* Canvas, bool Preview);
  TRect previewRect_;
  void ReadCSV(const String& FileName, bool Insert);
};

}  // namespace pl::listview
