// Printing and preview: the rows as a table laid out in tenths of a millimetre (MM_LOMETRIC, y
// growing upward, so rows go toward negative y).
//
// Text is measured and drawn in the DC's device units (MM_TEXT) with fonts sized for the
// device's resolution, and converted to tenths of a millimetre for the layout. Rich-text and
// mini-HTML cells print as their plain text.

#include <algorithm>
#include <array>
#include <vector>

#include "listview/CellRichEdit.h"
#include "listview/MarkupText.h"
#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/sys/Clock.h"

namespace pl::listview {

TPrintsettings::TPrintsettings()
    : font_(std::make_unique<TFont>()), headerFont_(std::make_unique<TFont>()), footerFont_(std::make_unique<TFont>()) {}

TPrintsettings::~TPrintsettings() = default;

int TReportListView::PointsToTenthMM(int Size) { return int(Round(Size * 254.0 / 72.0)); }

namespace {

bool AtTop(TPrintPosition p) { return p == ppTopLeft || p == ppTopRight || p == ppTopCenter; }
bool AtBottom(TPrintPosition p) { return p == ppBottomLeft || p == ppBottomRight || p == ppBottomCenter; }

}  // namespace

// One run of PrintPages: the layout state and the drawing helpers.
class TListPrintJob {
 public:
  TListPrintJob(TReportListView* lv, TCanvas* cv, bool preview)
      : lv_(*lv), ps_(*lv->PrintSettings()), cv_(*cv), dc_(cv->Handle()), preview_(preview) {}

  void Run();

 private:
  int TenthX(int px) const { return MulDiv(px, 254, dpiX_); }
  int TenthY(int px) const { return MulDiv(px, 254, dpiY_); }
  // Gives the canvas font Source's look at its size in points, sized for the device.
  void UseFont(TFont* Source, int row = -2, int col = 0, const String& text = {});
  String PrintText(int col, int row);
  void MeasureCell(int col, int row, int& w, int& h);
  int RowHeight(int row);
  int RowSpan(int row) { const int h = RowHeight(row); return h + h / 8 + 2 * sp_; }
  void ColumnWidths();
  int NextBand(int first);
  void PrintRow(int row);
  void FinishPage();
  void HeaderFooter();
  void StartPage();
  void TextAt(int x, int y, const String& text, const TRect* clip, TAlignment align, int right);
  void CheckBox(int x, int y, int size, bool checked);
  void Line(int x1, int y1, int x2, int y2);

  TReportListView& lv_;
  TPrintsettings& ps_;
  TCanvas& cv_;
  HDC dc_;
  bool preview_;
  int dpiX_ = 96, dpiY_ = 96;
  int cols_ = 0, rows_ = 0;
  int checkW_ = 0;
  int headerTH_ = 0, footerTH_ = 0, th_ = 0, sp_ = 0, aw_ = 0;
  int pageW_ = 0, pageH_ = 0;
  int cs_ = 0;
  int top_ = 0, bottomSpace_ = 0;
  std::vector<int> widths_, heights_;
  std::vector<int> indent_;  // band column starts, then the band's end
  int y_ = 0;
  int pageNr_ = 1;           // of the whole document
};

void TListPrintJob::UseFont(TFont* Source, int row, int col, const String& text) {
  TFont* f = cv_.Font();
  f->Assign(Source);
  if (row != -2) lv_.DrawItemProp(row, col - 1, TOwnerDrawState{}, cv_.Brush(), f, text);
  const int size = f->Size();
  f->SetHeight(std::max(1, MulDiv(TReportListView::PointsToTenthMM(size), dpiY_, 254)));
  SelectObject(dc_, f->Handle());
}

String TListPrintJob::PrintText(int col, int row) {
  String s = lv_.GetTextAtColRow(col, row);
  if (s.rfind("{\\", 0) == 0) {
    TCellRichEdit* rich = lv_.RichEdit();
    rich->LoadRTF(s);
    return rich->PlainText();
  }
  if (s.find("</") != String::npos) return StripMarkup(s);
  return s;
}

void TListPrintJob::MeasureCell(int col, int row, int& w, int& h) {
  const String s = PrintText(col, row);
  cv_.Brush()->SetColor(clWhite);
  UseFont(ps_.Font(), row, col, s);
  w = TenthX(cv_.TextWidth(s)) + (col == 0 && row >= 0 ? checkW_ : 0);
  h = TenthY(cv_.TextHeight(s));
}

int TListPrintJob::RowHeight(int row) {
  if (ps_.UseFixedHeight) return ps_.FixedHeight;
  int& cached = heights_[size_t(row + 1)];
  if (cached >= 0) return cached;
  int h = 0;
  for (int c = 0; c < cols_; ++c) {
    int cw = 0, ch = 0;
    MeasureCell(c, row, cw, ch);
    h = std::max(h, ch);
  }
  return cached = h;
}

void TListPrintJob::ColumnWidths() {
  widths_.assign(size_t(cols_), 0);
  heights_.assign(size_t(rows_ + 1), -1);
  for (int r = -1; r < rows_; ++r) {
    int rowH = 0;
    for (int c = 0; c < cols_; ++c) {
      int w = 0, h = 0;
      MeasureCell(c, r, w, h);
      rowH = std::max(rowH, h);
      widths_[size_t(c)] = std::max(widths_[size_t(c)], ps_.UseFixedWidth ? ps_.FixedWidth : w + aw_);
    }
    heights_[size_t(r + 1)] = rowH;
  }
  auto total = [&] {
    int t = 0;
    for (int w : widths_) t += w + cs_;
    return t;
  };
  if (ps_.FitToPage != fpNever) {
    // No scaling when nothing has width (the divisor would be 0).
    const int divisor = total() - cols_ * cs_;
    double scale = divisor > 0 ? double(pageW_ - ps_.RightSize - ps_.LeftSize - cols_ * cs_) / divisor : 1.0;
    if ((ps_.FitToPage == fpGrow && scale < 1) || (ps_.FitToPage == fpShrink && scale > 1) || scale <= 0) scale = 1;
    if (ps_.FitToPage == fpCustom && scale != 1 && lv_.OnFitToPage) {
      bool allow = true;
      lv_.OnFitToPage(&lv_, scale, allow);
      if (!allow || scale <= 0) scale = 1;
    }
    if (scale != 1)
      for (int& w : widths_) w = int(w * scale);
  }
  if (lv_.OnPrintSetColumnWidth)
    for (int c = 0; c < cols_; ++c) lv_.OnPrintSetColumnWidth(&lv_, c, widths_[size_t(c)]);
}

// Lays out the band that starts at column `first`; returns the column after it.
int TListPrintJob::NextBand(int first) {
  const int start = ps_.Centered ? 0 : ps_.LeftSize;
  const int limit = pageW_ - ps_.RightSize;
  indent_.clear();
  int x = start, c = first;
  // A column wider than the page still makes a band of its own.
  while (c < cols_ && (c == first || x + widths_[size_t(c)] + cs_ <= limit)) {
    indent_.push_back(x);
    x += widths_[size_t(c)] + cs_;
    ++c;
  }
  indent_.push_back(x);
  lv_.PrintPageWidth = x - start;
  lv_.PrintColStart = first;
  lv_.PrintColEnd = c - 1;
  if (ps_.Centered && x - start < pageW_)
    for (int& i : indent_) i += (pageW_ - (x - start)) / 2;
  return c;
}

void TListPrintJob::Line(int x1, int y1, int x2, int y2) {
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
}

void TListPrintJob::TextAt(int x, int y, const String& text, const TRect* clip, TAlignment align, int right) {
  if (text.empty()) return;
  POINT p[3] = {{x, y}, {clip ? clip->Left : 0, clip ? clip->Top : 0}, {clip ? clip->Right : 0, clip ? clip->Bottom : 0}};
  LPtoDP(dc_, p, 3);
  POINT r{right, y};
  LPtoDP(dc_, &r, 1);
  const int saved = SaveDC(dc_);
  SetMapMode(dc_, MM_TEXT);
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, ColorToRGB(cv_.Font()->Color()));
  UINT ta = TA_TOP | TA_LEFT;
  int at = p[0].X;
  if (align == taRightJustify) {
    ta = TA_TOP | TA_RIGHT;
    at = r.X;
  } else if (align == taCenter) {
    ta = TA_TOP | TA_CENTER;
    at = (p[0].X + r.X) / 2;
  }
  SetTextAlign(dc_, ta);
  RECT box{std::min(p[1].X, p[2].X), std::min(p[1].Y, p[2].Y), std::max(p[1].X, p[2].X), std::max(p[1].Y, p[2].Y)};
  ExtTextOut(dc_, at, p[0].Y, clip ? ETO_CLIPPED : 0, clip ? &box : nullptr, text, -1, nullptr);
  RestoreDC(dc_, saved);
}

void TListPrintJob::CheckBox(int x, int y, int size, bool checked) {
  POINT p[2] = {{x, y}, {x + size, y - size}};
  LPtoDP(dc_, p, 2);
  const int saved = SaveDC(dc_);
  SetMapMode(dc_, MM_TEXT);
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  RECT box{p[0].X, p[0].Y, p[1].X, p[1].Y};
  DrawFrameControl(dc_, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
  RestoreDC(dc_, saved);
}

void TListPrintJob::PrintRow(int row) {
  const int h = RowHeight(row);
  const int span = h + h / 8 + 2 * sp_;
  const int last = int(indent_.size()) - 1;
  for (int i = 0; i < last; ++i) {
    const int c = lv_.PrintColStart + i;
    const String s = PrintText(c, row);
    cv_.Brush()->SetColor(clWhite);
    UseFont(ps_.Font(), row, c, s);
    const TRect cell{indent_[size_t(i)], y_, indent_[size_t(i + 1)], y_ - span};
    if (cv_.Brush()->Style() != bsClear && cv_.Brush()->Color() != clWhite) {
      RECT fill{cell.Left, cell.Top, cell.Right, cell.Bottom};
      FillRect(dc_, &fill, cv_.Brush()->Handle());
    }
    int left = cell.Left + aw_;
    if (c == 0 && row >= 0 && lv_.Checkboxes()) {
      const int box = std::min(checkW_, h);
      CheckBox(left, y_ - sp_, box, lv_.Items()->Item(row)->Checked());
      left += checkW_;
    }
    const TAlignment align = lv_.Columns()->Items(c)->Alignment();
    TextAt(left, y_ - sp_, s, &cell, align, cell.Right - aw_);
  }
  if (ps_.Borders == pbSingle || ps_.Borders == pbDouble || ps_.Borders == pbHorizontal)
    Line(indent_.front(), y_, indent_.back(), y_);
  y_ -= span;
}

void TListPrintJob::FinishPage() {
  const int bottom = y_ + sp_ / 2;
  if (ps_.Borders == pbSingle || ps_.Borders == pbDouble || ps_.Borders == pbHorizontal)
    Line(indent_.front(), bottom, indent_.back(), bottom);
  if (ps_.Borders == pbSingle || ps_.Borders == pbDouble || ps_.Borders == pbVertical)
    for (int x : indent_) Line(x, -top_, x, bottom);
}

void TListPrintJob::HeaderFooter() {
  std::array<String, 7> text;  // by TPrintPosition
  const TDateTime now = Now();
  auto put = [&](TPrintPosition pos, const String& item) {
    if (pos == ppNone) return;
    String& t = text[size_t(pos)];
    t = (pos == ppTopLeft || pos == ppBottomLeft) ? item + " " + t : t + " " + item;
  };
  put(ps_.Time, FormatDateTime("hh:nn", now));
  put(ps_.Date, FormatDateTime(ps_.DateFormat, now));
  put(ps_.PageNr, ps_.PagePrefix + " " + IntToStr(pageNr_) + " " + ps_.PageSuffix);
  put(ps_.Title, ps_.TitleText);
  for (int pos = ppTopLeft; pos <= ppBottomCenter; ++pos) {
    const String& t = text[size_t(pos)];
    if (t.empty()) continue;
    const bool top = AtTop(TPrintPosition(pos));
    UseFont(top ? ps_.HeaderFont() : ps_.FooterFont());
    const int y = top ? -ps_.HeaderSize : pageH_ + footerTH_ + sp_ + ps_.FooterSize;
    TAlignment align = taLeftJustify;
    if (pos == ppTopRight || pos == ppBottomRight) align = taRightJustify;
    if (pos == ppTopCenter || pos == ppBottomCenter) align = taCenter;
    const int left = align == taCenter ? 0 : ps_.LeftSize;
    const int right = align == taCenter ? pageW_ : pageW_ - 20 - ps_.RightSize;
    TextAt(left, y, t, nullptr, align, right);
  }
}

void TListPrintJob::StartPage() {
  SetMapMode(dc_, MM_LOMETRIC);
  if (lv_.OnPrintPage) lv_.OnPrintPage(&lv_, &cv_, pageNr_, pageW_, pageH_);
  HeaderFooter();
  y_ = -top_;
}

void TListPrintJob::Run() {
  SetMapMode(dc_, MM_TEXT);
  dpiX_ = std::max(1, GetDeviceCaps(dc_, LOGPIXELSX));
  dpiY_ = std::max(1, GetDeviceCaps(dc_, LOGPIXELSY));
  cols_ = lv_.Columns()->Count();
  rows_ = lv_.Items()->Count();
  // The check box is a screen-sized box (16 pixels) on paper.
  checkW_ = lv_.Checkboxes() ? MulDiv(16, 254, 96) : 0;
  SetMapMode(dc_, MM_LOMETRIC);
  TPen* pen = cv_.Pen();
  pen->SetColor(clBlack);
  pen->SetStyle(ps_.BorderStyle);
  pen->SetWidth(ps_.Borders == pbDouble ? 10 : 2);
  SelectObject(dc_, pen->Handle());

  UseFont(ps_.HeaderFont());
  headerTH_ = TenthY(cv_.TextHeight("gh"));
  UseFont(ps_.FooterFont());
  footerTH_ = TenthY(cv_.TextHeight("gh"));
  UseFont(ps_.Font());
  th_ = TenthY(cv_.TextHeight("gh"));
  sp_ = th_ / 8;
  aw_ = TenthX(cv_.TextWidth("a"));

  if (preview_) {
    pageW_ = int(Round(254.0 / dpiX_ * lv_.previewRect_.Width()));
    pageH_ = -int(Round(254.0 / dpiY_ * lv_.previewRect_.Height()));
  } else {
    RECT clip;
    GetClipBox(dc_, &clip);
    pageW_ = clip.Right - clip.Left;
    pageH_ = -(clip.Bottom - clip.Top);
  }
  cs_ = ps_.UseFixedWidth ? 0 : ps_.ColumnSpacing + 20;
  if (cols_ == 0) return;
  ColumnWidths();

  const std::array<TPrintPosition, 4> items{ps_.Time, ps_.Date, ps_.PageNr, ps_.Title};
  const bool anyTop = std::any_of(items.begin(), items.end(), AtTop);
  const bool anyBottom = std::any_of(items.begin(), items.end(), AtBottom);
  top_ = ps_.HeaderSize + (anyTop ? sp_ + headerTH_ : 0);
  bottomSpace_ = anyBottom ? ps_.FooterSize + 2 * (sp_ + footerTH_) : ps_.FooterSize + sp_ + footerTH_;

  TPrinter* printer = preview_ ? nullptr : Printer();
  for (int first = 0; first < cols_;) {
    const int next = NextBand(first);
    StartPage();
    bool firstPage = true;
    for (int r = -1; r < rows_; ++r) {
      if (!firstPage && ps_.RepeatHeaders && y_ == -top_ && r != -1) PrintRow(-1);
      PrintRow(r);
      bool newPage = false;
      if (lv_.OnPrintNewPage) lv_.OnPrintNewPage(&lv_, r + 1, newPage);
      const bool more = r + 1 < rows_;
      // A page holds at least one row, however high.
      if (more && (newPage || y_ - RowSpan(r + 1) < pageH_ + bottomSpace_)) {
        FinishPage();
        if (preview_) return;
        printer->NewPage();
        ++pageNr_;
        firstPage = false;
        StartPage();
      }
    }
    FinishPage();
    if (preview_) return;
    first = next;
    if (first < cols_) {
      printer->NewPage();
      ++pageNr_;
    }
  }
}

void TReportListView::PrintPages(TCanvas* Canvas, bool Preview) {
  TListPrintJob job(this, Canvas, Preview);
  job.Run();
}

void TReportListView::Print() {
  TPrinter* printer = Printer();
  printer->SetOrientation(printSettings_->Orientation);
  printer->SetTitle(printSettings_->JobName);
  printer->BeginDoc();
  try {
    PrintPages(printer->Canvas(), false);
  } catch (...) {
    printer->Abort();
    throw;
  }
  printer->EndDoc();
}

void TReportListView::Preview(TCanvas* Canvas, TRect DisplayRect) {
  if (!Canvas) return;
  const HDC dc = Canvas->Handle();
  const int saved = SaveDC(dc);
  try {
    IntersectClipRect(dc, DisplayRect.Left, DisplayRect.Top, DisplayRect.Right, DisplayRect.Bottom);
    POINT origin{DisplayRect.Left, DisplayRect.Top};
    LPtoDP(dc, &origin, 1);
    SetViewportOrgEx(dc, origin.X, origin.Y, nullptr);
    SetMapMode(dc, MM_LOMETRIC);
    previewRect_ = DisplayRect;
    PrintPages(Canvas, true);
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
}

}  // namespace pl::listview
