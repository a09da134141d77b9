// TReportListView printing and preview: printed PDFs read back with poppler's pdfinfo and
// pdftotext (scripts/setup installs them), previews read back as pixels.
//
// With TOLVANE_GRAB_PNG=/some/prefix the grab test also writes prefix-preview.png (the preview
// of the first page) and prefix-pdf-1.png (the printed first page through pdftoppm).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "listview/ReportList.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"

using namespace pl;
using namespace pl::listview;
using namespace stdtest;

namespace {

// The standard output of a shell command; "" when it fails.
String Shell(const String& command) {
  String out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return pclose(p) == 0 ? out : String();
}

int PdfPages(const String& file) {
  const String info = Shell("pdfinfo '" + file + "'");
  const size_t at = info.find("Pages:");
  return at == String::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The text of page `page` (0: all pages).
String PdfText(const String& file, int page = 0) {
  const String range = page > 0 ? " -f " + IntToStr(page) + " -l " + IntToStr(page) : String();
  return Shell("pdftotext -layout" + range + " '" + file + "' -");
}

bool Has(const String& text, const String& part) { return text.find(part) != String::npos; }

class ReportListPrintTest : public StdControlTest {
 protected:
  void SetUp() override {
    StdControlTest::SetUp();
    ASSERT_FALSE(Shell("command -v pdfinfo pdftotext").empty()) << "poppler-utils missing: run scripts/setup";
    ASSERT_TRUE(dir.Ok());
    Printer()->SetFileName(dir.Path("list.pdf"));
    Clock().SetNow(EncodeDate(2026, 12, 31) + EncodeTime(17, 45, 0, 0));
  }

  // A report list with the given column captions and rows (caption then sub-items).
  TReportListView* Make(const std::vector<String>& captions, const std::vector<std::vector<String>>& rows) {
    if (!form) form = ShownForm();
    auto* lv = Child<TReportListView>(form, form, TRect{0, 0, 300, 200});
    lv->SetViewStyle(vsReport);
    lv->SetOwnerDraw(true);
    for (const String& c : captions) {
      TListColumn* col = lv->Columns()->Add();
      col->SetCaption(c);
      col->SetWidth(60);
    }
    for (const auto& row : rows) {
      TListItem* it = lv->Items()->Add();
      it->SetCaption(row[0]);
      for (size_t k = 1; k < row.size(); ++k) it->SubItems()->Add(row[k]);
    }
    return lv;
  }

  static std::vector<std::vector<String>> Rows(int n, const String& prefix = "row") {
    std::vector<std::vector<String>> rows;
    for (int i = 0; i < n; ++i) rows.push_back({prefix + " " + IntToStr(i), "值 " + IntToStr(i * 7)});
    return rows;
  }

  String Pdf() const { return dir.Path("list.pdf"); }

  testkit::TempDir dir{"rlvprint"};
  TForm* form = nullptr;
};

TEST_F(ReportListPrintTest, HeaderAndFooterTextsArePrintedAtTheirPositions) {
  struct Case {
    TPrintPosition time, date, page;
    const char* expect;  // in the order pdftotext reads the page
  };
  const Case cases[] = {
      // "/" is the date separator, "-" here.
      {ppTopLeft, ppTopLeft, ppNone, "31-12-2026 17:45"},     // items go in front at the left
      {ppTopRight, ppTopRight, ppNone, "17:45 31-12-2026"},   // and after at the other places
      {ppNone, ppBottomCenter, ppBottomCenter, "31-12-2026 第 1 页"},
  };
  for (const Case& c : cases) {
    TReportListView* lv = Make({"文件", "大小"}, Rows(3));
    TPrintsettings* ps = lv->PrintSettings();
    ps->Time = c.time;
    ps->Date = c.date;
    ps->PageNr = c.page;
    ps->PagePrefix = "第";
    ps->PageSuffix = "页";
    ps->Title = ppTopCenter;
    ps->TitleText = "转换队列";
    lv->Print();
    const String text = PdfText(Pdf());
    EXPECT_TRUE(Has(text, c.expect)) << text;
    EXPECT_TRUE(Has(text, "转换队列")) << text;
    EXPECT_TRUE(Has(text, "row 2")) << text;
    delete lv;
  }
}

TEST_F(ReportListPrintTest, LongListContinuesOnNumberedPagesWithRepeatedCaptions) {
  for (bool repeat : {true, false}) {
    TReportListView* lv = Make({"视频源文件", "转换大小"}, Rows(150));
    TPrintsettings* ps = lv->PrintSettings();
    ps->RepeatHeaders = repeat;
    ps->PageNr = ppBottomRight;
    ps->PagePrefix = "Page";
    ps->Borders = pbSingle;
    ps->LeftSize = ps->RightSize = ps->HeaderSize = ps->FooterSize = 100;
    std::vector<int> pagesSeen;
    lv->OnPrintPage = [&](TObject*, TCanvas*, int nr, int w, int h) {
      pagesSeen.push_back(nr);
      EXPECT_GT(w, 1900);  // A4 less the printer's margins, in 0.1 mm
      EXPECT_LT(h, -2800);
    };
    lv->Print();
    const int pages = PdfPages(Pdf());
    ASSERT_GE(pages, 2);
    EXPECT_EQ(int(pagesSeen.size()), pages);
    for (int p = 1; p <= pages; ++p) {
      const String text = PdfText(Pdf(), p);
      EXPECT_TRUE(Has(text, "Page " + IntToStr(p))) << p;
      EXPECT_EQ(Has(text, "视频源文件"), p == 1 || repeat) << p;
      EXPECT_EQ(pagesSeen[size_t(p - 1)], p);
    }
    EXPECT_TRUE(Has(PdfText(Pdf(), 1), "row 0"));
    EXPECT_FALSE(Has(PdfText(Pdf(), 1), "row 149"));
    EXPECT_TRUE(Has(PdfText(Pdf(), pages), "row 149"));
    EXPECT_TRUE(Has(PdfText(Pdf(), pages), "值 1043"));
    delete lv;
  }
}

TEST_F(ReportListPrintTest, ColumnsWiderThanThePagePrintAsBandsAndAnOverWideColumnAlone) {
  // Four columns of 7 cm of which two fit a page: every row is printed twice.
  std::vector<std::vector<String>> rows;
  for (int i = 0; i < 150; ++i) {
    std::vector<String> row;
    for (int c = 0; c < 4; ++c) row.push_back("c" + IntToStr(c) + "r" + IntToStr(i));
    rows.push_back(row);
  }
  TReportListView* lv = Make({"A", "B", "C", "D"}, rows);
  lv->PrintSettings()->UseFixedWidth = true;
  lv->PrintSettings()->FixedWidth = 700;
  lv->Print();
  EXPECT_EQ(lv->PrintColStart, 2);
  EXPECT_EQ(lv->PrintColEnd, 3);
  EXPECT_EQ(lv->PrintPageWidth, 1400);
  const int pages = PdfPages(Pdf());
  ASSERT_EQ(pages % 2, 0);
  ASSERT_GE(pages, 4);
  const int band = pages / 2;
  EXPECT_TRUE(Has(PdfText(Pdf(), 1), "c1r0"));
  EXPECT_FALSE(Has(PdfText(Pdf(), 1), "c2r0"));
  EXPECT_TRUE(Has(PdfText(Pdf(), band), "c1r149"));
  EXPECT_TRUE(Has(PdfText(Pdf(), band + 1), "c2r0"));
  EXPECT_FALSE(Has(PdfText(Pdf(), band + 1), "c1r0"));
  delete lv;

  // One column wider than the page: it finishes, clipped, on its own band.
  TReportListView* huge = Make({"X", "Y"}, {{String(400, 'x') + "end", "tail"}});
  huge->PrintSettings()->FitToPage = fpGrow;  // grows nothing: already too wide
  huge->Print();
  EXPECT_EQ(PdfPages(Pdf()), 2);
  EXPECT_TRUE(Has(PdfText(Pdf(), 2), "tail"));
  delete huge;

  // Nothing with a width to scale: fitting is skipped, not divided by zero.
  TReportListView* empty = Make({"", ""}, {});
  empty->PrintSettings()->FitToPage = fpAlways;
  empty->PrintSettings()->UseFixedWidth = true;
  empty->Print();
  EXPECT_EQ(PdfPages(Pdf()), 1);
  delete empty;
}

TEST_F(ReportListPrintTest, FitToPageShrinksWideColumnsOntoOnePage) {
  const String wide(55, 'w');
  std::vector<String> row;
  for (int c = 0; c < 6; ++c) row.push_back("c" + IntToStr(c) + wide);
  TReportListView* lv = Make({"A", "B", "C", "D", "E", "F"}, {row});
  lv->PrintSettings()->FitToPage = fpCustom;
  double asked = 0;
  lv->OnFitToPage = [&](TObject*, double& scale, bool& allow) {
    asked = scale;
    allow = true;
  };
  lv->Print();
  EXPECT_GT(asked, 0.3);
  EXPECT_LT(asked, 1.0);
  EXPECT_EQ(PdfPages(Pdf()), 1);
  EXPECT_EQ(lv->PrintColEnd, 5);
  lv->OnFitToPage = [](TObject*, double&, bool& allow) { allow = false; };
  lv->Print();
  EXPECT_GT(PdfPages(Pdf()), 1);
  delete lv;
}

TEST_F(ReportListPrintTest, PrintErrorsLeaveThePrinterReady) {
  TReportListView* lv = Make({"A"}, Rows(2));
  Printer()->SetFileName("");
  try {
    lv->Print();
    FAIL();
  } catch (const EPrinter& e) {
    EXPECT_EQ(e.Message(), "There is no default printer currently selected");
  }
  Printer()->SetFileName(dir.Path("missing/list.pdf"));
  EXPECT_THROW(lv->Print(), EFCreateError);
  EXPECT_FALSE(Printer()->Printing());
  // A handler that raises aborts the document; the next print works.
  Printer()->SetFileName(Pdf());
  lv->OnPrintNewPage = [](TObject*, int, bool&) { throw EAbort("stop"); };
  EXPECT_THROW(lv->Print(), EAbort);
  EXPECT_FALSE(Printer()->Printing());
  lv->OnPrintNewPage = nullptr;
  lv->Print();
  EXPECT_EQ(PdfPages(Pdf()), 1);
  delete lv;
}

// Dark pixels of a bitmap in the rectangle.
int Dark(TBitmap* b, TRect r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if ((GetPixel(b->Canvas()->Handle(), x, y) & 0xFF) < 0x80) ++n;
  return n;
}

// The longest run of dark pixels along a row or a column of the rectangle.
int LongestRun(TBitmap* b, TRect r, bool horizontal) {
  int best = 0;
  const int outer = horizontal ? r.Height() : r.Width(), inner = horizontal ? r.Width() : r.Height();
  for (int i = 0; i < outer; ++i) {
    int run = 0;
    for (int j = 0; j < inner; ++j) {
      const int x = r.Left + (horizontal ? j : i), y = r.Top + (horizontal ? i : j);
      run = (GetPixel(b->Canvas()->Handle(), x, y) & 0xFF) < 0x80 ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

std::unique_ptr<TBitmap> WhitePage(int w, int h) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf24bit);
  b->SetSize(w, h);
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect(TRect{0, 0, w, h});
  return b;
}

TEST_F(ReportListPrintTest, PreviewDrawsExactlyTheFirstPageInsideTheRectangle) {
  TReportListView* lv = Make({"视频源文件", "转换大小"}, Rows(200));
  lv->PrintSettings()->Borders = pbSingle;
  int pageEvents = 0, rowsDrawn = 0;
  lv->OnPrintPage = [&](TObject*, TCanvas*, int, int, int) { ++pageEvents; };
  lv->OnPrintNewPage = [&](TObject*, int, bool&) { ++rowsDrawn; };
  auto page = WhitePage(500, 400);
  const TRect display{50, 40, 450, 360};
  lv->Preview(page->Canvas(), display);
  EXPECT_EQ(pageEvents, 1);
  EXPECT_GT(rowsDrawn, 5);
  EXPECT_LT(rowsDrawn, 60);
  EXPECT_GT(Dark(page.get(), display), 200);
  // Nothing outside the rectangle, and the caller's mapping mode is back.
  EXPECT_EQ(Dark(page.get(), TRect{0, 0, 500, 40}) + Dark(page.get(), TRect{0, 360, 500, 400}) +
                Dark(page.get(), TRect{0, 0, 50, 400}) + Dark(page.get(), TRect{450, 0, 500, 400}),
            0);
  EXPECT_EQ(GetMapMode(page->Canvas()->Handle()), MM_TEXT);
  delete lv;
}

TEST_F(ReportListPrintTest, CheckBoxesPrintBeforeTheCaptions) {
  TReportListView* lv = Make({"文件", "大小"}, Rows(4));
  lv->SetCheckboxes(true);
  lv->Items()->Item(1)->SetChecked(true);
  lv->PrintSettings()->UseFixedWidth = true;
  lv->PrintSettings()->FixedWidth = 500;
  auto page = WhitePage(400, 300);
  lv->Preview(page->Canvas(), TRect{0, 0, 400, 300});
  // Each item row has a framed box in the first column's left part; the caption row has none.
  const int rowsWithBoxes = [&] {
    int n = 0;
    for (int y = 0; y < 300; ++y) {
      int inked = 0;
      for (int x = 0; x < 30; ++x) inked += GetPixel(page->Canvas()->Handle(), x, y) != 0xFFFFFF;
      n += inked >= 8;
    }
    return n;
  }();
  EXPECT_GE(rowsWithBoxes, 8);  // top and bottom of four boxes
  lv->Print();
  EXPECT_TRUE(Has(PdfText(Pdf()), "row 3"));
  delete lv;
}

TEST_F(ReportListPrintTest, BordersDrawOnlyTheirLines) {
  struct Case {
    TPrintBorders borders;
    bool horizontal, vertical;
  };
  for (const Case& c : {Case{pbNoborder, false, false}, Case{pbSingle, true, true}, Case{pbVertical, false, true},
                        Case{pbHorizontal, true, false}}) {
    TReportListView* lv = Make({"视频源文件的名称", "转换后的文件大小"}, Rows(12));
    lv->PrintSettings()->Borders = c.borders;
    auto page = WhitePage(600, 500);
    lv->Preview(page->Canvas(), TRect{0, 0, 600, 500});
    // Text runs are short: a line is a run of dark pixels longer than any word.
    EXPECT_EQ(LongestRun(page.get(), TRect{0, 0, 600, 500}, true) > 80, c.horizontal) << c.borders;
    EXPECT_EQ(LongestRun(page.get(), TRect{0, 0, 600, 500}, false) > 80, c.vertical) << c.borders;
    delete lv;
  }
}

TEST_F(ReportListPrintTest, GrabPreviewAndPrintedPage) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  const char* captions[] = {"序号", "视频源文件", "源格式", "目标格式", "时长", "转换大小", "状态"};
  const char* files[] = {"家庭聚会_2026.mp4", "毕业典礼.avi", "旅行记录 - 云南.mkv", "会议录像.wmv", "宝宝第一次走路.mov"};
  const char* formats[] = {"MP4", "AVI", "MKV", "WMV", "MOV"};
  std::vector<std::vector<String>> rows;
  for (int i = 0; i < 80; ++i)
    rows.push_back({IntToStr(i + 1), files[i % 5], formats[i % 5], "iPhone MPEG-4", Format("00:%.2d:%.2d", {i % 60, (i * 7) % 60}),
                    Format("%d.%d MB", {12 + i * 3, i % 10}), i % 3 == 0 ? "完成" : "准备"});
  TReportListView* lv = Make(std::vector<String>(std::begin(captions), std::end(captions)), rows);
  lv->Columns()->Items(0)->SetAlignment(taRightJustify);
  lv->Columns()->Items(5)->SetAlignment(taRightJustify);
  TPrintsettings* ps = lv->PrintSettings();
  ps->Font()->SetName("宋体");
  ps->Font()->SetSize(10);
  ps->HeaderFont()->SetName("黑体");
  ps->HeaderFont()->SetSize(14);
  ps->FooterFont()->SetSize(8);
  ps->Title = ppTopLeft;
  ps->TitleText = "Tolvane 转换队列";
  ps->Date = ppTopRight;
  ps->DateFormat = "yyyy-mm-dd";
  ps->Time = ppTopRight;
  ps->PageNr = ppBottomCenter;
  ps->PagePrefix = "第";
  ps->PageSuffix = "页";
  ps->Borders = pbSingle;
  ps->RepeatHeaders = true;
  ps->Centered = true;
  ps->FitToPage = fpAlways;
  ps->LeftSize = ps->RightSize = 120;
  ps->HeaderSize = 100;
  ps->FooterSize = 80;
  ps->ColumnSpacing = 20;
  ps->JobName = "转换队列";
  lv->OnDrawItemProp = [](TObject*, int item, int, TOwnerDrawState, TBrush* brush, TFont* font, const String&) {
    if (item == -1) {
      brush->SetColor(static_cast<TColor>(0xEFE4D8));
      font->SetStyle(TFontStyles{fsBold});
    } else if (item % 2 == 1) {
      brush->SetColor(static_cast<TColor>(0xF7F7F7));
    }
  };
  // The paper at 96 DPI with a frame and a shadow, as a print preview window shows it.
  const int w = 794, h = 1123;
  auto page = WhitePage(w + 40, h + 40);
  page->Canvas()->Brush()->SetColor(static_cast<TColor>(0x808080));
  page->Canvas()->FillRect(TRect{0, 0, w + 40, h + 40});
  page->Canvas()->Brush()->SetColor(static_cast<TColor>(0x404040));
  page->Canvas()->FillRect(TRect{24, 24, w + 24, h + 24});
  page->Canvas()->Brush()->SetColor(clWhite);
  page->Canvas()->FillRect(TRect{20, 20, w + 20, h + 20});
  lv->Preview(page->Canvas(), TRect{44, 44, w - 4, h - 4});
  TPngImage png;
  png.Assign(page.get());
  png.SaveToFile(String(out) + "-preview.png");
  lv->Print();
  EXPECT_GE(PdfPages(Pdf()), 2);
  Shell("pdftoppm -png -r 110 -f 1 -l 1 '" + Pdf() + "' '" + String(out) + "-pdf'");
  Shell("cp '" + Pdf() + "' '" + String(out) + ".pdf'");
  delete lv;
}

}  // namespace
