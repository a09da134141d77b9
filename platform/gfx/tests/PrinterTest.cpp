// TPrinter: page geometry and mapping on its DC, documents written as PDF and read back with
// poppler's pdfinfo and pdftotext (scripts/setup installs them), and the state errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Format.h"
#include "platform/gfx/Printer.h"

namespace pl {
namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return pclose(p) == 0 ? out : std::string();
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Shell("command -v pdfinfo pdftotext").empty()) << "poppler-utils missing: run scripts/setup";
    char pattern[] = "/tmp/plprinterXXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir = pattern;
    file = dir + "/doc.pdf";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string dir, file;
};

TEST_F(PrinterTest, PageDcHasThePrinterResolutionAndMapsTenthsOfAMillimetre) {
  TPrinter printer;
  HDC dc = printer.Handle();
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), printer.PageWidth());
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), printer.PageHeight());
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 197);  // A4 less 1/4 inch a side, in mm
  SetMapMode(dc, MM_LOMETRIC);
  POINT p[] = {{254, -254}, {1000, -2000}};
  LPtoDP(dc, p, 2);
  EXPECT_EQ(p[0], (POINT{300, 300}));
  EXPECT_EQ(p[1], (POINT{1181, 2362}));
  RECT clip;
  GetClipBox(dc, &clip);
  EXPECT_NEAR(clip.Right - clip.Left, 1973, 1);
  EXPECT_NEAR(clip.Bottom - clip.Top, 2843, 1);
  // Pen widths are tenths of a millimetre too: a 1 mm line is 12 pixels thick.
  HPEN pen = CreatePen(PS_SOLID, 10, 0);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 0, -500, nullptr);
  LineTo(dc, 1000, -500);
  SetMapMode(dc, MM_TEXT);
  int thick = 0;
  for (int y = 560; y < 620; ++y) thick += GetPixel(dc, 100, y) == 0;
  EXPECT_NEAR(thick, 12, 1);
  SelectObject(dc, old);
  DeleteObject(pen);

  printer.SetOrientation(poLandscape);
  EXPECT_GT(printer.PageWidth(), printer.PageHeight());
  EXPECT_EQ(GetDeviceCaps(printer.Handle(), HORZRES), printer.PageWidth());
}

TEST_F(PrinterTest, DocumentPagesCarrySearchableText) {
  TPrinter printer;
  printer.SetFileName(file);
  printer.SetTitle("队列报告");
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  EXPECT_EQ(printer.PageNumber(), 1);
  printer.Canvas()->Font()->SetHeight(-50);  // 10 points at 300 DPI
  printer.Canvas()->TextOut(100, 100, "第一页 first page");
  printer.Canvas()->Rectangle(50, 50, 1000, 300);
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.Canvas()->TextOut(100, 100, "second page 第二页");
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  const std::string info = Shell("pdfinfo '" + file + "'");
  EXPECT_EQ(std::atoi(info.c_str() + info.find("Pages:") + 6), 2) << info;
  EXPECT_NE(info.find("队列报告"), std::string::npos) << info;
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(Shell("pdftotext -f 1 -l 1 '" + file + "' -").find("第一页 first page"), std::string::npos);
  EXPECT_NE(Shell("pdftotext -f 2 -l 2 '" + file + "' -").find("second page 第二页"), std::string::npos);
}

TEST_F(PrinterTest, StateErrorsAndAbort) {
  TPrinter printer;
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const Exception& e) {
      return e.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { printer.BeginDoc(); }), "There is no default printer currently selected");
  EXPECT_EQ(message([&] { printer.NewPage(); }), "Printer is not currently printing");
  EXPECT_EQ(message([&] { printer.EndDoc(); }), "Printer is not currently printing");
  printer.SetFileName(dir + "/missing/doc.pdf");
  EXPECT_THROW(printer.BeginDoc(), EFCreateError);
  EXPECT_FALSE(printer.Printing());
  printer.SetFileName(file);
  printer.BeginDoc();
  EXPECT_EQ(message([&] { printer.BeginDoc(); }), "Printing in progress");
  EXPECT_EQ(message([&] { printer.SetOrientation(poLandscape); }), "Printing in progress");
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace pl
