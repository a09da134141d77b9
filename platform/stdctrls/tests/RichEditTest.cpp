// The minimal "RichEdit": the RTF subset read and written, character formats, and rendering a
// range into a device context in twips.
#include <gtest/gtest.h>

#include "platform/stdctrls/RichEdit.h"
#include "platform/stdctrls/tests/StdTest.h"

using namespace pl;
using namespace stdtest;

namespace {

class RichEditTest : public StdControlTest {
 protected:
  TRichEdit* Make() {
    form = ShownForm();
    return Child<TRichEdit>(form, form, TRect{0, 0, 200, 100});
  }
  // Renders the document into a white 200×60 bitmap and counts pixels near Colour per row band.
  static int Ink(TRichEdit* re, TBitmap& bmp, TColor Colour, int y0 = 0, int y1 = 60) {
    bmp.SetSize(200, 60);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(TRect{0, 0, 200, 60});
    FORMATRANGE fr;
    fr.hdc = fr.hdcTarget = bmp.Canvas()->Handle();
    const int dpi = GetDeviceCaps(fr.hdc, LOGPIXELSX);
    fr.rc = RECT{0, 0, 200 * 1440 / dpi, 60 * 1440 / dpi};
    fr.rcPage = fr.rc;
    fr.chrg = CHARRANGE{0, -1};
    re->SetBackgroundColor(clWhite);
    SendMessage(re->Handle(), EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&fr));
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 200; ++x) {
        const TColor p = bmp.Canvas()->Pixels(x, y);
        int d = 0;
        for (int s : {0, 8, 16}) d += std::abs(static_cast<int>((p >> s) & 0xFF) - static_cast<int>((Colour >> s) & 0xFF));
        n += d < 120;
      }
    return n;
  }
  TForm* form = nullptr;
};

TEST_F(RichEditTest, ReadsAndWritesTheRtfSubset) {
  TRichEdit* re = Make();
  re->LoadRTF(
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
      "{\\*\\generator Something;}{\\info{\\title x}}\\pard\\f0\\fs20 plain \\b bold\\b0  \\cf1 red\\cf0\\par "
      "caf\\'e9 \\u20013?\\u25991? \\{x\\} \\tab end\\unknownword9 !}");
  EXPECT_EQ(re->PlainText(), "plain bold red\r\ncafé 中文 {x} \tend!");
  const String saved = re->SaveRTF();
  EXPECT_EQ(saved.find("中"), String::npos);  // written as \uN
  re->Clear();
  EXPECT_EQ(re->PlainText(), "");
  EXPECT_EQ(re->SaveRTF(), "");
  re->LoadRTF(saved);
  EXPECT_EQ(re->PlainText(), "plain bold red\r\ncafé 中文 {x} \tend!");
  EXPECT_EQ(re->SaveRTF(), saved);
  // Broken input: unbalanced groups, deep nesting, a lone backslash.
  for (String bad : {String("{\\rtf1 {{{ a"), String("}}} b {"), String(2000, '{') + "c", String("{\\rtf1 d\\")}) {
    re->LoadRTF(bad);
    EXPECT_LE(re->PlainText().size(), 3u);
  }
}

TEST_F(RichEditTest, FormatsAndRendersIntoATwipsRectangle) {
  TRichEdit* re = Make();
  TBitmap bmp;
  re->LoadRTF("{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}\\fs28 \\cf1 blue text}");
  EXPECT_GT(Ink(re, bmp, clBlue), 20);
  EXPECT_EQ(Ink(re, bmp, clRed), 0);
  // The whole text recoloured through the selection.
  SendMessage(re->Handle(), EM_SETSEL, 0, -1);
  re->SetSelColor(clRed);
  EXPECT_GT(Ink(re, bmp, clRed), 20);
  EXPECT_EQ(Ink(re, bmp, clBlue), 0);
  // Raised characters sit higher than normal ones.
  re->LoadRTF("{\\rtf1\\fs28 xxxx}");
  const int low = Ink(re, bmp, clBlack, 0, 6);
  SendMessage(re->Handle(), EM_SETSEL, 0, -1);
  CHARFORMAT cf;
  cf.dwMask = CFM_OFFSET;
  cf.yOffset = 120;
  SendMessage(re->Handle(), EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_GT(Ink(re, bmp, clBlack, 0, 6), low);
  // A rectangle too small for the text answers where it stopped.
  re->LoadRTF("{\\rtf1 line one\\par line two\\par line three}");
  FORMATRANGE fr;
  fr.hdc = fr.hdcTarget = bmp.Canvas()->Handle();
  fr.rc = RECT{0, 0, 3000, 300};  // about one line
  fr.chrg = CHARRANGE{0, -1};
  const LRESULT next = SendMessage(re->Handle(), EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&fr));
  EXPECT_EQ(next, 9);  // "line two" starts after "line one" and its paragraph mark
  EXPECT_EQ(SendMessage(re->Handle(), EM_FORMATRANGE, 0, 0), 0);
}

}  // namespace
