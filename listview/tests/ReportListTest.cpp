// TReportListView: cell addressing, versions, row height, progress cells (settings, text and
// geometry), row drawing, header drawing and sorting, column stretching, persistence and moves.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "listview/CellRichEdit.h"
#include "listview/ReportList.h"
#include "listview/RlvUtil.h"
#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/TestEnvironment.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"

using namespace pl;
using namespace pl::listview;
using namespace stdtest;

namespace {

class ReportListTest : public StdControlTest {
 protected:
  // A report list of `cols` columns 60 wide and one row per caption, owner-drawn, on a 300×200 form.
  TReportListView* Make(int cols, std::vector<String> captions, TRect bounds = TRect{0, 0, 300, 200}) {
    if (!form) form = ShownForm();
    auto* lv = Child<TReportListView>(form, form, bounds);
    lv->SetViewStyle(vsReport);
    lv->SetOwnerDraw(true);
    for (int c = 0; c < cols; ++c) {
      TListColumn* col = lv->Columns()->Add();
      col->SetCaption("c" + IntToStr(c));
      col->SetWidth(60);
    }
    for (const String& s : captions) lv->Items()->Add()->SetCaption(s);
    return lv;
  }
  static std::vector<String> Captions(TReportListView* lv) {
    std::vector<String> out;
    for (int i = 0; i < lv->Items()->Count(); ++i) out.push_back(lv->Items()->Item(i)->Caption());
    return out;
  }
  static std::vector<String> SubTexts(TListItem* it) {
    std::vector<String> out;
    for (int k = 0; k < it->SubItems()->Count(); ++k) out.push_back(it->SubItems()->Strings(k));
    return out;
  }
  // Clicks the header item of column c.
  void ClickHeader(TReportListView* lv, int c) {
    Advance(1000);  // never a double click
    RECT r{};
    SendMessage(lv->HeaderHandle(), HDM_GETITEMRECT, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&r));
    POINT p{r.Left + 8, r.Top + 3};
    ClientToScreen(lv->HeaderHandle(), &p);
    testkit::Click(p);
    ProcessMessages();
  }
  static std::int64_t Pixel(TReportListView* lv, int x, int y) {
    PaintPendingWindows();
    // Window coordinates of the client point (the client edge is 2 pixels).
    RECT w{};
    GetWindowRect(lv->Handle(), &w);
    POINT p{x, y};
    ClientToScreen(lv->Handle(), &p);
    return testkit::GrabPixel(lv->Handle(), p.X - w.Left, p.Y - w.Top);
  }
  TForm* form = nullptr;
};

std::int64_t Rgb(TColor c) {
  const COLORREF v = ColorToRGB(c);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

TEST_F(ReportListTest, CellsAreAddressedByColumnAndRowAndNeverCreated) {
  TReportListView* lv = Make(8, {"a", "b", "c"});
  lv->SetTextAtColRow(3, 0, "x");
  EXPECT_EQ(SubTexts(lv->Items()->Item(0)), (std::vector<String>{"", "", "x"}));
  lv->SetTextAtColRow(0, 1, "B");
  EXPECT_EQ(lv->GetTextAtColRow(0, 1), "B");
  // Outside the list, negative indices included: nothing changes.
  for (auto [c, r] : std::vector<std::pair<int, int>>{{8, 0}, {0, 3}, {-1, 0}, {2, -1}}) lv->SetTextAtColRow(c, r, "no");
  EXPECT_EQ(lv->GetTextAtColRow(0, 0), "a");
  EXPECT_EQ(lv->Items()->Item(1)->SubItems()->Count(), 0);
  EXPECT_EQ(lv->GetTextAtColRow(2, -1), "c2");
  EXPECT_EQ(lv->GetTextAtColRow(-3, -1), "");
  EXPECT_EQ(lv->GetTextAtColRow(5, 0), "");
  EXPECT_EQ(lv->GetTextAtColRow(1, 7), "");
  lv->SetProgressCell(2, 6, 45);
  EXPECT_EQ(SubTexts(lv->Items()->Item(2)), (std::vector<String>{"", "", "", "", "", "{|45"}));
  lv->SetProgressCell(5, 6, 10);
  lv->SetProgressCell(0, 8, 10);
  EXPECT_EQ(lv->Items()->Item(0)->SubItems()->Count(), 3);
  // Hit tests read the cell under a point.
  TRect r = lv->GetItemRect(0, 3);
  int item = -1, sub = -1;
  ASSERT_TRUE(lv->GetIndexAtPoint(r.Left + 3, r.Top + 3, item, sub));
  EXPECT_EQ(item, 0);
  EXPECT_EQ(sub, 3);
  EXPECT_EQ(lv->GetTextAtPoint(r.Left + 3, r.Top + 3), "x");
  EXPECT_EQ(lv->GetTextAtPoint(r.Left + 3, r.Top + 150), "");
}

TEST_F(ReportListTest, DefaultsVersionsAndRowHeight) {
  TReportListView* lv = Make(2, {"a", "b"});
  EXPECT_EQ(lv->VersionString(), "1.6.9.1 Jan, 2013");
  EXPECT_EQ(lv->GetVersion(), "1.6.9.1");
  lv->SetVersion("2.0");
  EXPECT_EQ(lv->GetVersion(), "1.6.9.1");
  EXPECT_EQ(lv->VersionNr(), 0x01060901);
  EXPECT_EQ(lv->SortColumn(), -2);
  EXPECT_EQ(lv->HeaderColor(), clNone);
  lv->SetItemHeight(20);
  for (int bad : {0, -5}) lv->SetItemHeight(bad);
  EXPECT_EQ(lv->ItemHeight(), 20);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(lv->Items()->Item(i)->DisplayRect(drBounds).Height(), 20);
  int drawn = 0;
  lv->OnDrawItem = [&](TObject*, TCanvas*, int, TRect, TOwnerDrawState) { ++drawn; };
  lv->EndUpdate();  // without BeginUpdate: nothing
  lv->BeginUpdate();
  lv->BeginUpdate();
  lv->EndUpdate();
  lv->Invalidate();
  PaintPendingWindows();
  EXPECT_EQ(drawn, 0);
  lv->EndUpdate();
  PaintPendingWindows();
  EXPECT_EQ(drawn, 2);
}

TEST_F(ReportListTest, WindowCreationSetsTheFilterTimeOutAndReadsTheHoverTime) {
  if (!form) form = ShownForm();
  auto* lv = TComponent::Create<TReportListView>(form);
  lv->SetHoverTime(300);      // no window yet: stored only
  lv->SetFilterTimeOut(700);
  lv->SetBounds(0, 0, 200, 100);
  lv->SetParent(form);
  lv->HandleNeeded();
  EXPECT_EQ(lv->FilterTimeOut(), 500);
  EXPECT_EQ(lv->HoverTime(), static_cast<int>(SendMessage(lv->Handle(), LVM_GETHOVERTIME, 0, 0)));
  EXPECT_NE(lv->HoverTime(), 300);
  lv->SetFilterTimeOut(700);
  EXPECT_EQ(lv->FilterTimeOut(), 700);
}

TEST_F(ReportListTest, ProgressSettingsReportChangesAsTheirRulesSay) {
  TProgressSettings a, b;
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  a.SetColorFrom(a.ColorFrom());
  EXPECT_EQ(changes, 1);
  a.SetValueFormat(a.ValueFormat());
  a.SetShowValue(true);
  EXPECT_EQ(changes, 1);
  a.SetValueFormat("%d");
  EXPECT_EQ(changes, 2);
  b.SetColorTo(clRed);
  b.SetShowValue(false);
  b.SetValueFormat("x%d");
  a.Assign(&b);
  EXPECT_EQ(a.ColorTo(), clRed);
  EXPECT_FALSE(a.ShowValue());
  EXPECT_EQ(a.ValueFormat(), "%d");
}

// The painter on a bitmap: the split point rounds half to even, the frame lies 1 pixel inside.
TEST_F(ReportListTest, ProgressBarGeometryAndText) {
  TBitmap bmp;
  bmp.SetSize(99, 24);
  TCanvas* c = bmp.Canvas();
  auto paint = [&](int value, bool show, const String& fmt) {
    c->Brush()->SetColor(clYellow);
    c->FillRect(TRect{0, 0, 99, 24});
    DrawProgressCell(c, TRect{0, 0, 99, 24}, clBlue, clWhite, clWhite, clGray, value, fmt, show);
  };
  // L = 2, Rt = 97: 95 × 30 / 100 = 28.5 → 28 and 95 × 70 / 100 = 66.5 → 66 (ties to even).
  struct Case {
    int value, split;
  };
  for (Case k : {Case{30, 30}, Case{70, 68}, Case{0, 2}, Case{100, 97}, Case{150, 97}, Case{-20, 2}}) {
    paint(k.value, false, "%d%%");
    SCOPED_TRACE(k.value);
    if (k.split > 2) {
      EXPECT_EQ(c->Pixels(k.split - 1, 3), clBlue);
      EXPECT_EQ(c->Pixels(2, 12), clBlue);
    }
    if (k.split < 97) {
      EXPECT_EQ(c->Pixels(k.split, 3), clWhite);
      EXPECT_EQ(c->Pixels(96, 12), clWhite);
    }
    EXPECT_EQ(c->Pixels(1, 12), clGray);
    EXPECT_EQ(c->Pixels(97, 12), clGray);
    EXPECT_EQ(c->Pixels(50, 1), clGray);
    EXPECT_EQ(c->Pixels(0, 12), clYellow);
    EXPECT_EQ(c->Pixels(98, 12), clYellow);
  }
  // Text: white over the bar, grey over the rest; none without ShowValue. Glyph edges are
  // smoothed, so a pixel counts when it is near the colour.
  auto near = [](TColor a, TColor b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d < 90;
  };
  auto count = [&](TColor colour, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 3; y < 21; ++y) n += near(c->Pixels(x, y), colour);
    return n;
  };
  paint(100, true, "%d%%");
  EXPECT_GT(count(clWhite, 2, 97), 0);
  paint(0, true, "%d%%");
  EXPECT_GT(count(clGray, 2, 97), 0);
  paint(0, false, "%d%%");
  EXPECT_EQ(count(clGray, 2, 97), 0);
  // "%d" prints 45, "%d%%" 45%; a format that takes no integer falls back to the latter.
  auto inkWidth = [&](const String& fmt) {
    paint(0, true, fmt);
    int left = 99, right = 0;
    for (int x = 2; x < 97; ++x)
      for (int y = 3; y < 21; ++y)
        if (c->Pixels(x, y) != clWhite) left = std::min(left, x), right = std::max(right, x);
    return right - left;
  };
  EXPECT_LT(inkWidth("%d"), inkWidth("%d%%"));
  EXPECT_EQ(inkWidth("%s %s"), inkWidth("%d%%"));
}

TEST_F(ReportListTest, RowsDrawCellsByKindWithSelectionAndLinks) {
  TReportListView* lv = Make(3, {"row 0", "row 1", "row 2"});
  lv->SetItemHeight(20);
  lv->SetGridLines(true);
  lv->ProgressSettings()->SetColorFrom(clBlue);
  lv->SetProgressCell(0, 1, 100);
  lv->SetTextAtColRow(1, 1, "{|abc");  // not a number: drawn as its text
  lv->SetTextAtColRow(2, 2, "http://example.org/x");
  lv->SetURLShow(true);
  lv->SetSelectionColor(clRed);
  lv->Items()->Item(1)->SetSelected(true);
  lv->SetFocus();
  ProcessMessages();
  const TRect r0 = lv->Items()->Item(0)->DisplayRect(drBounds);
  const TRect r1 = lv->Items()->Item(1)->DisplayRect(drBounds);
  const int mid0 = r0.Top + 10, mid1 = r1.Top + 10;
  // Column 1 of row 0 is a full bar: blue 3 pixels inside its left border.
  EXPECT_EQ(Pixel(lv, 60 + 3, mid0), Rgb(clBlue));
  EXPECT_EQ(Pixel(lv, 60 + 2, mid0), Rgb(clGray));
  // A selected row without row select: only the first display position is highlighted.
  EXPECT_EQ(Pixel(lv, 30, r1.Top + 2), Rgb(clRed));
  EXPECT_EQ(Pixel(lv, 100, r1.Top + 2), Rgb(clWindow));
  lv->SetRowSelect(true);
  EXPECT_EQ(Pixel(lv, 100, r1.Top + 2), Rgb(clRed));
  // The link shows without its protocol, underlined in URLColor.
  const TRect r2 = lv->Items()->Item(2)->DisplayRect(drBounds);
  bool blue = false;
  for (int x = 121; x < 180 && !blue; ++x)
    for (int y = r2.Top + 1; y < r2.Bottom - 1 && !blue; ++y) blue = Pixel(lv, x, y) == Rgb(clBlue);
  EXPECT_TRUE(blue);
  (void)mid1;
}

TEST_F(ReportListTest, SubItemSelectionHighlightsTheCurrentCellEvenWhenColumnsMoved) {
  TReportListView* lv = Make(3, {"a"});
  lv->SetItemHeight(20);
  lv->SetSubItemSelect(true);
  lv->SetSelectionColor(clRed);
  lv->SetColumnIndex(2);
  lv->Items()->Item(0)->SetSelected(true);
  lv->SetFocus();
  const TRect r = lv->Items()->Item(0)->DisplayRect(drBounds);
  EXPECT_EQ(Pixel(lv, 150, r.Top + 3), Rgb(clRed));
  EXPECT_EQ(Pixel(lv, 30, r.Top + 3), Rgb(clWindow));
  EXPECT_EQ(Pixel(lv, 90, r.Top + 3), Rgb(clWindow));
  // Column 2 shown first: the highlight follows the column, not the display position.
  lv->SetColumnOrder({2, 0, 1});
  EXPECT_EQ(Pixel(lv, 30, r.Top + 3), Rgb(clRed));
  EXPECT_EQ(Pixel(lv, 150, r.Top + 3), Rgb(clWindow));
  // Links in a selected row-select row are neither underlined nor coloured.
  lv->SetSubItemSelect(false);
  lv->SetRowSelect(true);
  lv->SetURLShow(true);
  lv->SetURLColor(clLime);
  lv->SetTextAtColRow(1, 0, "http://example.org");
  bool lime = false;
  for (int x = 0; x < 180; ++x)
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) lime |= Pixel(lv, x, y) == Rgb(clLime);
  EXPECT_FALSE(lime);
}

TEST_F(ReportListTest, ImagesSitCentredInTheRowAndPushTheText) {
  TReportListView* lv = Make(2, {"a", "b", "c"});
  lv->SetItemHeight(30);
  TImageList images(form);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(TRect{0, 0, 16, 16});
  images.Add(&red, nullptr);
  lv->SetSmallImages(&images);
  for (int i = 0; i < 3; ++i) lv->Items()->Item(i)->SetImageIndex(i == 1 ? -1 : 0);
  lv->Invalidate();
  // Every row, not only those near the top, centres its image: 7 pixels above and below.
  for (int i : {0, 2}) {
    const TRect r = lv->Items()->Item(i)->DisplayRect(drBounds);
    EXPECT_EQ(Pixel(lv, 2 + 8, r.Top + 7 + 8), Rgb(clRed));
    EXPECT_NE(Pixel(lv, 2 + 8, r.Top + 5), Rgb(clRed));
    EXPECT_NE(Pixel(lv, 2 + 8, r.Bottom - 6), Rgb(clRed));
  }
  const TRect r1 = lv->Items()->Item(1)->DisplayRect(drBounds);
  EXPECT_NE(Pixel(lv, 2 + 8, r1.Top + 15), Rgb(clRed));
}

TEST_F(ReportListTest, WallpaperShowsThroughUnselectedCells) {
  TReportListView* lv = Make(2, {"a", "b"});
  lv->SetItemHeight(20);
  lv->SetSelectionColor(clRed);
  lv->Wallpaper()->SetSize(8, 8);
  lv->Wallpaper()->Canvas()->Brush()->SetColor(clLime);
  lv->Wallpaper()->Canvas()->FillRect(TRect{0, 0, 8, 8});
  lv->Items()->Item(1)->SetSelected(true);
  lv->SetFocus();
  lv->Invalidate();
  const TRect r0 = lv->Items()->Item(0)->DisplayRect(drBounds);
  const TRect r1 = lv->Items()->Item(1)->DisplayRect(drBounds);
  EXPECT_EQ(Pixel(lv, 100, r0.Top + 2), Rgb(clLime));
  EXPECT_EQ(Pixel(lv, 50, r1.Top + 2), Rgb(clRed));    // the highlighted first cell is filled
  EXPECT_EQ(Pixel(lv, 100, r1.Top + 2), Rgb(clLime));  // the rest of the row is not
}

TEST_F(ReportListTest, DetailLineUsesTheLowerPartOfTheRow) {
  TReportListView* lv = Make(2, {"caption"});
  lv->SetItemHeight(40);
  lv->DetailView()->SetHeight(16);
  lv->DetailView()->SetColumn(1);
  lv->DetailView()->Font()->SetColor(clRed);
  lv->SetTextAtColRow(1, 0, "detail text");
  lv->DetailView()->SetVisible(true);
  const TRect r = lv->Items()->Item(0)->DisplayRect(drBounds);
  int redTop = 1000, redBottom = -1;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = 0; x < 120; ++x)
      if (Pixel(lv, x, y) == Rgb(clRed)) redTop = std::min(redTop, y), redBottom = std::max(redBottom, y);
  EXPECT_GE(redTop, r.Top + 24);
  EXPECT_LT(redBottom, r.Bottom);
}

TEST_F(ReportListTest, HeaderClicksSortAndFlipTheDirection) {
  TReportListView* lv = Make(3, {"A", "B", "C"});
  lv->SetSortShow(true);
  const char* col1[] = {"2", "3", "1"};
  const char* col2[] = {"x", "z", "y"};
  for (int i = 0; i < 3; ++i) lv->SetTextAtColRow(1, i, col1[i]), lv->SetTextAtColRow(2, i, col2[i]);
  std::vector<int> done;
  lv->OnSortDone = [&](TObject*, int c) { done.push_back(c); };
  int clicked = 0;
  lv->OnColumnClick = [&](TObject*, TListColumn*) { ++clicked; };
  ClickHeader(lv, 1);
  EXPECT_EQ(Captions(lv), (std::vector<String>{"C", "A", "B"}));
  EXPECT_EQ(lv->SortColumn(), 1);
  ClickHeader(lv, 1);
  EXPECT_EQ(Captions(lv), (std::vector<String>{"B", "A", "C"}));
  EXPECT_EQ(lv->SortDirection(), sdDescending);
  ClickHeader(lv, 2);  // a new column keeps the direction
  EXPECT_EQ(Captions(lv), (std::vector<String>{"B", "C", "A"}));
  EXPECT_EQ(done, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(clicked, 3);
  // OnSortStart may refuse.
  lv->OnSortStart = [](TObject*, int, bool& enable) { enable = false; };
  ClickHeader(lv, 0);
  EXPECT_EQ(Captions(lv), (std::vector<String>{"B", "C", "A"}));
  EXPECT_EQ(done.size(), 3u);
  // Without SortShow a click only reports itself.
  lv->OnSortStart = nullptr;
  lv->SetSortShow(false);
  ClickHeader(lv, 1);
  EXPECT_EQ(Captions(lv), (std::vector<String>{"B", "C", "A"}));
  EXPECT_EQ(clicked, 5);
}

TEST_F(ReportListTest, ComparisonStylesPrefixSuffixAndCaptionTieBreak) {
  struct Case {
    TSortStyle style;
    std::vector<String> texts;  // of column 1 for rows A, B, C, D
    std::vector<String> order;  // captions after an ascending sort
    String prefix = {}, suffix = {};
  };
  const std::vector<Case> cases = {
      {ssNumeric, {"10", "9", "{|100", ""}, {"D", "B", "A", "C"}},
      {ssNumeric, {"x", "1", "y", "2"}, {"A", "B", "C", "D"}},  // a non-number ties: captions decide
      {ssAlphaNoCase, {"abc", "ABD", "ABC", "abd"}, {"A", "C", "B", "D"}},
      {ssAlphabetic, {"b", "B", "a", "A"}, {"D", "B", "C", "A"}},
      {ssFinancial, {"1,200", "950", "12,000", "0"}, {"D", "B", "A", "C"}},
      {ssShortDateEU, {"03/04/05", "02/04/05", "01-02-26", "31/02/05"}, {"D", "C", "B", "A"}},
      {ssShortDateUS, {"04/03/05", "12.31.1999", "01/01/2000", "1.2"}, {"D", "B", "C", "A"}},
      {ssDate, {"2024-05-01", "2023-12-31 23:59", "bad", "2024-05-01 08:00"}, {"C", "B", "A", "D"}},
      {ssNumeric, {"EUR 12", "EUR 3", "EUR 100", "EUR 7"}, {"B", "D", "A", "C"}, "EUR"},
      {ssNumeric, {"12 kg", "3 kg", "100 kg", "7 kg"}, {"B", "D", "A", "C"}, "", " kg"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.texts[0]);
    TReportListView* lv = Make(2, {"A", "B", "C", "D"});
    for (int i = 0; i < 4; ++i) lv->SetTextAtColRow(1, i, k.texts[static_cast<size_t>(i)]);
    int seenCol = -9;
    lv->OnGetFormat = [&](TObject*, int col, TSortStyle& st, String& pre, String& suf) {
      seenCol = col;
      st = k.style;
      pre = k.prefix;
      suf = k.suffix;
    };
    lv->SetSortColumn(1);
    EXPECT_EQ(Captions(lv), k.order);
    EXPECT_EQ(seenCol, 0);
    delete lv;
  }
}

TEST_F(ReportListTest, ShortDatesAndComparersThatContradictThemselves) {
  EXPECT_EQ(ParseShortDateEU("03/04/05"), EncodeDate(2005, 4, 3));
  EXPECT_EQ(ParseShortDateUS("03/04/05"), EncodeDate(2005, 3, 4));
  // A two-digit year of 25 or less is this century's: 25 is the last one.
  EXPECT_EQ(ParseShortDateEU("01/02/25"), EncodeDate(2025, 2, 1));
  EXPECT_EQ(ParseShortDateUS("02/01/25"), EncodeDate(2025, 2, 1));
  EXPECT_EQ(ParseShortDateEU("01-02-26"), EncodeDate(1926, 2, 1));
  EXPECT_EQ(ParseShortDateEU("01.02.1999"), EncodeDate(1999, 2, 1));  // a full year stands
  EXPECT_EQ(ParseShortDateEU("1.2"), 0);
  EXPECT_EQ(ParseShortDateEU("31/02/05"), 0);
  EXPECT_EQ(ParseShortDateEU("1/1/99999999999999"), 0);
  // Every pair "greater" (ssAutomatic), or a custom comparer without a handler: some order.
  TReportListView* lv = Make(2, {});
  for (int i = 0; i < 1000; ++i) lv->Items()->Add()->SetCaption(IntToStr(i % 37));
  for (TSortStyle st : {ssAutomatic, ssCustom, ssRaw}) {
    lv->OnGetFormat = [st](TObject*, int, TSortStyle& s, String&, String&) { s = st; };
    lv->SetSortColumn(1);
    EXPECT_EQ(lv->Items()->Count(), 1000);
  }
  int rawCalls = 0;
  lv->OnGetFormat = [](TObject*, int, TSortStyle& s, String&, String&) { s = ssRaw; };
  lv->OnRawCompare = [&](TObject*, int, int r1, int r2, int& res) {
    ++rawCalls;
    res = r1 < r2 ? 1 : -1;  // reverses the order
  };
  lv->SetSortColumn(1);
  EXPECT_GT(rawCalls, 0);
}

TEST_F(ReportListTest, LastColumnStretchesToTheClientWidth) {
  TReportListView* lv = Make(0, {"a"}, TRect{0, 0, 404, 200});
  for (int w : {100, 100, 50}) lv->Columns()->Add()->SetWidth(w);
  const int client = lv->ClientWidth();
  lv->ColumnSize()->SetStretch(true);
  EXPECT_EQ(lv->Columns()->Items(2)->Width(), client - 200 - 1);
  lv->SetWidth(lv->Width() + 40);  // WM_SIZE stretches again
  EXPECT_EQ(lv->Columns()->Items(2)->Width(), client + 40 - 200 - 1);
  lv->Columns()->Items(0)->SetWidth(500);  // the others fill the client: kept
  const int kept = lv->Columns()->Items(2)->Width();
  lv->StretchRightColumn();
  EXPECT_EQ(lv->Columns()->Items(2)->Width(), kept);
  TReportListView* one = Make(1, {"a"});
  one->SetStretchColumn(true);
  EXPECT_EQ(one->Columns()->Items(0)->Width(), one->ClientWidth());
}

TEST_F(ReportListTest, ColumnWidthsRoundTripThroughAnIniFile) {
  testkit::TempDir dir("rlv");
  const String file = dir.Path("widths.ini");
  TReportListView* lv = Make(2, {"a"});
  lv->Columns()->Items(0)->SetWidth(40);
  lv->Columns()->Items(1)->SetWidth(120);
  lv->ColumnSize()->SetSave(true);
  lv->ColumnSize()->SetKey(file);
  lv->ColumnSize()->SetSection("queue");
  delete lv;
  TIniFile ini(file);
  EXPECT_EQ(ini.ReadString("queue", "col0", ""), "40");
  EXPECT_EQ(ini.ReadString("queue", "col1", ""), "120");
  // Saved as well when the list goes with its form.
  TReportListView* withForm = Make(2, {"a"});
  withForm->Columns()->Items(1)->SetWidth(90);
  withForm->ColumnSize()->SetSave(true);
  withForm->ColumnSize()->SetKey(file);
  withForm->ColumnSize()->SetSection("form");
  delete form;
  form = nullptr;
  EXPECT_EQ(ini.ReadString("form", "col1", ""), "90");
  TReportListView* again = Make(3, {"a"});
  again->ColumnSize()->SetSave(true);
  again->ColumnSize()->SetKey(file);
  again->ColumnSize()->SetSection("queue");
  again->LoadColumnSizes();
  EXPECT_EQ(again->Columns()->Items(0)->Width(), 40);
  EXPECT_EQ(again->Columns()->Items(1)->Width(), 120);
  EXPECT_EQ(again->Columns()->Items(2)->Width(), 60);  // fewer stored values: the rest kept
  // A hand-edited file: negative, huge and unreadable values keep the list usable.
  ini.WriteString("queue", "col0", "-30");
  ini.WriteString("queue", "col1", "99999999");
  ini.WriteString("queue", "col2", "wide");
  ini.WriteString("queue", "col7", "10");
  again->LoadColumnSizes();
  EXPECT_EQ(again->Columns()->Items(0)->Width(), 0);
  EXPECT_EQ(again->Columns()->Items(1)->Width(), 32767);
  EXPECT_EQ(again->Columns()->Items(2)->Width(), 60);
  again->ColumnSize()->SetSave(false);
}

TEST_F(ReportListTest, ColumnWidthsRoundTripThroughTheRegistryStandIn) {
  testkit::TempDir dir("rlvreg");
  testkit::ScopedEnvVar config("XDG_CONFIG_HOME", dir.Path().c_str());
  TReportListView* lv = Make(2, {"a"});
  lv->Columns()->Items(1)->SetWidth(77);
  lv->ColumnSize()->SetStorage(stRegistry);
  lv->ColumnSize()->SetSave(true);
  lv->ColumnSize()->SetKey("Software\\Tolvane\\Queue");
  lv->ColumnSize()->SetSection("Columns");
  lv->SaveColumnSizes();
  EXPECT_EQ(TRegistryIniFile("Software\\Tolvane\\Queue").ReadInteger("Columns", "col1", -1), 77);
  TReportListView* again = Make(2, {"a"});
  again->ColumnSize()->SetStorage(stRegistry);
  again->ColumnSize()->SetSave(true);
  again->ColumnSize()->SetKey("Software\\Tolvane\\Queue");
  again->ColumnSize()->SetSection("Columns");
  again->LoadColumnSizes();
  EXPECT_EQ(again->Columns()->Items(1)->Width(), 77);
  // Without a section nothing is read or written.
  again->ColumnSize()->SetSection("");
  again->Columns()->Items(1)->SetWidth(5);
  again->SaveColumnSizes();
  EXPECT_EQ(TRegistryIniFile("Software\\Tolvane\\Queue").ReadInteger("Columns", "col1", -1), 77);
  lv->ColumnSize()->SetSave(false);
}

TEST_F(ReportListTest, ColumnTrackingCanBeRefusedAndIsReported) {
  TReportListView* lv = Make(3, {"a"});
  std::vector<int> sized;
  lv->OnColumnSized = [&](TObject*, int c) { sized.push_back(c); };
  lv->OnStartColumnTrack = [](TObject*, int c, bool& allow) { allow = c != 1; };
  auto notify = [&](int code, int item) {
    NMHEADER nm;
    nm.hdr.hwndFrom = lv->HeaderHandle();
    nm.hdr.code = code;
    nm.iItem = item;
    return SendMessage(lv->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
  };
  EXPECT_EQ(notify(HDN_BEGINTRACK, 1), 1);
  EXPECT_EQ(notify(HDN_BEGINTRACK, 2), 0);
  notify(HDN_ENDTRACK, 2);
  EXPECT_EQ(sized, std::vector<int>{2});
  int rclicked = -1;
  lv->OnColumnRClick = [&](TObject*, int c) { rclicked = c; };
  RECT r{};
  SendMessage(lv->HeaderHandle(), HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  POINT p{r.Left + 5, r.Top + 3};
  ClientToScreen(lv->HeaderHandle(), &p);
  Advance(1000);
  testkit::Click(p, testkit::Button::Right);  // leaves the cursor over column 2
  ProcessMessages();
  notify(NM_RCLICK, -1);
  EXPECT_EQ(rclicked, 2);
}

TEST_F(ReportListTest, RowsAndColumnsMoveAndSwap) {
  struct Case {
    int from, to;
    std::vector<String> rows;
  };
  for (Case k : {Case{0, 2, {"B", "C", "A", "D"}}, Case{3, -1, {"A", "B", "C", "D"}}, Case{1, 1, {"A", "B", "C", "D"}},
                 Case{3, 0, {"D", "A", "B", "C"}}}) {
    TReportListView* lv = Make(2, {"A", "B", "C", "D"});
    lv->SetCheckboxes(true);
    lv->Items()->Item(k.from)->SetChecked(true);
    lv->Items()->Item(k.from)->SetSelected(true);
    lv->MoveItem(k.from, k.to);
    EXPECT_EQ(Captions(lv), k.rows);
    const int at = k.to == -1 ? 3 : k.to;
    EXPECT_TRUE(lv->Items()->Item(at)->Checked());
    EXPECT_TRUE(lv->Items()->Item(at)->Selected());
    delete lv;
  }
  TReportListView* lv = Make(4, {"A", "B"});
  lv->SetTextAtColRow(1, 0, "a1");
  lv->SwapItems(0, 1);
  EXPECT_EQ(Captions(lv), (std::vector<String>{"B", "A"}));
  EXPECT_EQ(lv->GetTextAtColRow(1, 1), "a1");
  EXPECT_EQ(lv->GetTextAtColRow(1, 0), "");
  lv->MoveColumn(0, 2);
  EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(lv->IndexOfColumn(2), 0);
  lv->SetColumnOrder({0, 1, 2, 3});
  lv->SwapColumns(0, 3);
  EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{3, 1, 2, 0}));
  for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 1}, {-1, 2}, {0, 4}}) lv->SwapColumns(a, b), lv->MoveColumn(a, b);
  EXPECT_EQ(lv->ColumnOrder(), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(lv->IndexOfColumn(4), -1);
}

TEST_F(ReportListTest, AutoSizeMeasuresTheWidestCell) {
  TReportListView* lv = Make(2, {"short", "a much longer caption"});
  lv->SetCheckboxes(true);
  lv->AutoSizeColumn(0);
  TBitmap bmp;
  bmp.SetSize(10, 10);
  bmp.Canvas()->Font()->Assign(lv->Font());
  EXPECT_EQ(lv->Columns()->Items(0)->Width(), bmp.Canvas()->TextWidth("a much longer caption") + 26);
}

TEST_F(ReportListTest, RichTextCellsRenderAndTakeTheSelectionColours) {
  TReportListView* lv = Make(2, {"row"});
  lv->SetItemHeight(24);
  lv->SetRowSelect(true);
  lv->SetSelectionColor(clYellow);
  lv->SetSelectionTextColor(clBlue);
  lv->SetTextAtColRow(1, 0, "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs24\\cf1 WWWW}");
  const TRect r = lv->Items()->Item(0)->DisplayRect(drBounds);
  auto inkIn = [&](TColor colour) {
    int n = 0;
    for (int x = 62; x < 118; ++x)
      for (int y = r.Top + 2; y < r.Bottom - 2; ++y) n += Pixel(lv, x, y) == Rgb(colour);
    return n;
  };
  lv->Invalidate();
  EXPECT_GT(inkIn(clRed), 0);
  lv->Items()->Item(0)->SetSelected(true);
  lv->SetFocus();
  lv->Invalidate();
  EXPECT_EQ(inkIn(clRed), 0);
  EXPECT_GT(inkIn(clBlue), 0);
  EXPECT_GT(inkIn(clYellow), 0);
  lv->SetSelectionRTFKeep(true);
  lv->Invalidate();
  EXPECT_GT(inkIn(clRed), 0);
  // The cell's text survives the trip through the rich edit; auto-size measures its plain text.
  lv->ItemToRich(0, 0, lv->RichEdit());
  lv->RichToItem(0, 0, lv->RichEdit());
  EXPECT_EQ(lv->GetTextAtColRow(1, 0).compare(0, 6, "{\\rtf1"), 0);
  lv->ItemToRich(0, 0, lv->RichEdit());
  EXPECT_EQ(lv->RichEdit()->PlainText(), "WWWW");
  lv->AutoSizeColumn(1);
  TBitmap bmp;
  bmp.SetSize(10, 10);
  bmp.Canvas()->Font()->Assign(lv->Font());
  EXPECT_EQ(lv->Columns()->Items(1)->Width(), bmp.Canvas()->TextWidth("WWWW") + 10);
}

TEST_F(ReportListTest, OwnerDrawnHeaderTakesItsColourAndHeight) {
  TReportListView* lv = Make(2, {"a"});
  RECT plain{};
  GetClientRect(lv->HeaderHandle(), &plain);
  lv->SetHeaderColor(static_cast<TColor>(0xE9B478));
  lv->SetHeaderHeight(24);
  lv->SetHeaderOwnerDraw(true);
  PaintPendingWindows();
  RECT r{};
  GetClientRect(lv->HeaderHandle(), &r);
  EXPECT_GE(r.Bottom, 24);
  EXPECT_GT(r.Bottom, plain.Bottom);
  EXPECT_EQ(testkit::GrabPixel(lv->HeaderHandle(), 30, 2), Rgb(static_cast<TColor>(0xE9B478)));
  // Past the last column the colour goes on.
  EXPECT_EQ(testkit::GrabPixel(lv->HeaderHandle(), 200, 2), Rgb(static_cast<TColor>(0xE9B478)));
}

}  // namespace
