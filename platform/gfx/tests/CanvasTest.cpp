// TCanvas: tools reselected after changes, text against the canvas's own metrics, copies,
// locking across threads, and the tools' own properties.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/Graphics.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestThreads.h"

using namespace pl;

namespace {

TBitmap* NewWhite(TBitmap& bitmap, int w, int h) {
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(w, h);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
  return &bitmap;
}

}  // namespace

TEST(Canvas, ToolChangesAreSelectedAgain) {
  TBitmap bitmap;
  TCanvas* canvas = NewWhite(bitmap, 8, 8)->Canvas();
  canvas->Brush()->SetColor(clRed);
  canvas->FillRect(Rect(0, 0, 4, 4));
  canvas->Brush()->SetColor(clBlue);
  canvas->FillRect(Rect(4, 0, 8, 4));
  EXPECT_EQ(canvas->Pixels(1, 1), clRed);
  EXPECT_EQ(canvas->Pixels(5, 1), clBlue);
  EXPECT_EQ(canvas->Pixels(8, 1), -1);  // outside the surface

  // A pen change after Refresh, and a raw handle call seeing the selected pen.
  canvas->Refresh();
  canvas->Pen()->SetColor(clLime);
  canvas->MoveTo(0, 6);
  canvas->LineTo(8, 6);
  EXPECT_EQ(canvas->Pixels(7, 6), clLime);
  EXPECT_EQ(canvas->PenPos(), Point(8, 6));
  LOGPEN pen{};
  ASSERT_NE(GetObject(GetCurrentObject(canvas->Handle(), OBJ_PEN), sizeof pen, &pen), 0);
  EXPECT_EQ(pen.lopnColor, RGB(0, 255, 0));

  // Pen mode maps to ROP2; system colours are resolved.
  canvas->Pen()->SetMode(pmXor);
  EXPECT_EQ(GetROP2(canvas->Handle()), R2_XORPEN);
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(Rect(0, 7, 8, 8));
  EXPECT_EQ(static_cast<COLORREF>(canvas->Pixels(0, 7)), ColorToRGB(clBtnFace));

  // Rectangle draws with the pen inside [L, R-1] x [T, B-1] and fills with the brush.
  canvas->Pen()->SetMode(pmCopy);
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetColor(clYellow);
  canvas->Rectangle(0, 0, 4, 4);
  EXPECT_EQ(canvas->Pixels(3, 3), clBlack);
  EXPECT_EQ(canvas->Pixels(1, 1), clYellow);
  EXPECT_EQ(canvas->Pixels(4, 3), clBlue);
}

TEST(Canvas, TextRectIsOpaqueUnlessTheBrushIsClear) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clear brush" : "solid brush");
    TBitmap bitmap;
    TCanvas* canvas = NewWhite(bitmap, 120, 40)->Canvas();
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetColor(clRed);
    if (clear) canvas->Brush()->SetStyle(bsClear);
    const TRect box = Rect(2, 2, 100, 30);
    const int textWidth = canvas->TextWidth("Ab");
    const int textHeight = canvas->TextHeight("Ab");
    ASSERT_GT(textWidth, 0);
    ASSERT_GT(textHeight, 0);
    ASSERT_LT(4 + textWidth + 2, box.Right);
    canvas->TextRect(box, 4, 4, "Ab");
    // Inside the box, beside the text: red only when opaque. Outside the box: never touched.
    const TColor beside = canvas->Pixels(4 + textWidth + 2, 4 + textHeight / 2);
    EXPECT_EQ(beside, clear ? clWhite : clRed);
    EXPECT_EQ(canvas->Pixels(box.Left, box.Bottom - 1), clear ? clWhite : clRed);
    EXPECT_EQ(canvas->Pixels(box.Right, 10), clWhite);
    EXPECT_EQ(canvas->Pixels(10, box.Bottom), clWhite);
    // Some ink lies inside the text's extent.
    bool ink = false;
    for (int y = 4; y < 4 + textHeight && !ink; ++y)
      for (int x = 4; x < 4 + textWidth && !ink; ++x) ink = canvas->Pixels(x, y) != canvas->Pixels(4 + textWidth + 2, y);
    EXPECT_TRUE(ink);
  }
}

TEST(Canvas, TextMetricsFollowTheFont) {
  TBitmap bitmap;
  TCanvas* canvas = NewWhite(bitmap, 10, 10)->Canvas();
  const TSize small = canvas->TextExtent("Hello");
  EXPECT_EQ(small.cx, canvas->TextWidth("Hello"));
  EXPECT_EQ(canvas->TextHeight("Hello"), canvas->TextHeight("x"));
  EXPECT_EQ(canvas->TextWidth("HelloHello"), 2 * small.cx);
  canvas->Font()->SetSize(20);
  EXPECT_GT(canvas->TextWidth("Hello"), small.cx);
  EXPECT_GT(canvas->TextHeight("Hello"), small.cy);
  canvas->TextOut(0, 0, "Hi");
  EXPECT_EQ(canvas->PenPos(), Point(canvas->TextWidth("Hi"), 0));
}

TEST(Canvas, CopyRectStretchesAndCopyModeApplies) {
  TBitmap source;
  TCanvas* from = NewWhite(source, 2, 2)->Canvas();
  from->SetPixels(0, 0, clRed);
  TBitmap target;
  TCanvas* to = NewWhite(target, 4, 4)->Canvas();
  to->CopyRect(Rect(0, 0, 4, 4), from, Rect(0, 0, 2, 2));
  EXPECT_EQ(to->Pixels(1, 1), clRed);
  EXPECT_EQ(to->Pixels(2, 1), clWhite);
  to->SetCopyMode(cmNotSrcCopy);
  to->CopyRect(Rect(0, 0, 2, 2), from, Rect(0, 0, 2, 2));
  EXPECT_EQ(to->Pixels(0, 0), clAqua);  // not red
  EXPECT_EQ(to->Pixels(1, 0), clBlack);
}

TEST(Canvas, WithoutADcDrawingRaises) {
  TCanvas canvas;
  EXPECT_FALSE(canvas.HandleAllocated());
  EXPECT_EQ(testkit::MessageOf<EInvalidOperation>([&] { canvas.MoveTo(1, 1); }), "Canvas does not allow drawing");
  // A DC attached from outside is used and left to its owner.
  const HDC dc = CreateCompatibleDC(HDC{});
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(2, 2);
  const HGDIOBJ old = SelectObject(dc, bitmap.Handle());
  const HGDIOBJ oldBrush = GetCurrentObject(dc, OBJ_BRUSH);
  canvas.SetHandle(dc);
  canvas.Brush()->SetColor(clBlue);
  canvas.FillRect(Rect(0, 0, 2, 2));
  canvas.SetHandle(HDC{});
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), oldBrush);  // the DC got its own brush back
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(Canvas, LockSerialisesAWorkerFillingABitmap) {
  TBitmap frame;
  frame.SetPixelFormat(pf24bit);
  frame.SetSize(4, 2);
  TCanvas* canvas = frame.Canvas();

  canvas->Lock();
  canvas->Lock();  // recursive
  EXPECT_EQ(canvas->LockCount(), 2);
  bool workerGotIt = true;
  EXPECT_FALSE(testkit::RunOnWorker([&] { workerGotIt = canvas->TryLock(); }));
  EXPECT_FALSE(workerGotIt);
  canvas->Unlock();
  canvas->Unlock();
  EXPECT_EQ(canvas->LockCount(), 0);

  // The worker fills the rows under the lock, as the media engine does.
  const std::exception_ptr error = testkit::RunOnWorker([&] {
    canvas->Lock();
    for (int y = 0; y < frame.Height(); ++y) {
      auto* row = static_cast<std::uint8_t*>(frame.ScanLine(y));
      for (int x = 0; x < frame.Width(); ++x) {
        row[3 * x] = 0;
        row[3 * x + 1] = static_cast<std::uint8_t>(60 * x);
        row[3 * x + 2] = static_cast<std::uint8_t>(100 * y);
      }
    }
    bool secondGotIt = true;  // a second locker is kept out while the worker holds the lock
    EXPECT_FALSE(testkit::RunOnWorker([&] { secondGotIt = canvas->TryLock(); }));
    EXPECT_FALSE(secondGotIt);
    canvas->Unlock();
  });
  EXPECT_FALSE(error);
  EXPECT_TRUE(canvas->TryLock());
  EXPECT_EQ(canvas->Pixels(3, 1), static_cast<TColor>(RGB(100, 180, 0)));
  canvas->Unlock();
}

TEST(GraphicsTools, FontSizePenAndBrushProperties) {
  TFont font;
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Size(), 8);
  font.SetSize(9);
  EXPECT_EQ(font.Height(), -12);
  font.SetHeight(-16);
  EXPECT_EQ(font.Size(), 12);
  int changes = 0;
  font.OnChange = [&](TObject*) { ++changes; };
  font.SetStyle({fsBold, fsUnderline});
  font.SetStyle({fsBold, fsUnderline});
  EXPECT_EQ(changes, 1);
  LOGFONT lf;
  ASSERT_NE(GetObject(font.Handle(), sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfUnderline, 1);

  TFont copy;
  copy.Assign(&font);
  EXPECT_EQ(copy.Height(), -16);
  EXPECT_TRUE(copy.Style().Contains(fsBold));
  TFont fromHandle;
  fromHandle.SetHandle(font.Handle());
  EXPECT_EQ(fromHandle.Height(), -16);
  EXPECT_TRUE(fromHandle.Style().Contains(fsUnderline));

  TBrush brush;
  brush.SetStyle(bsClear);
  brush.SetColor(clRed);  // a colour makes a clear brush solid
  EXPECT_EQ(brush.Style(), bsSolid);
  LOGBRUSH lb{};
  brush.SetStyle(bsClear);
  ASSERT_NE(GetObject(brush.Handle(), sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbStyle, BS_NULL);

  TPen pen;
  pen.SetWidth(3);
  pen.SetStyle(psDot);
  TPen other;
  other.Assign(&pen);
  EXPECT_EQ(other.Width(), 3);
  EXPECT_EQ(other.Style(), psDot);
  EXPECT_THROW(other.Assign(&brush), EConvertError);
}
