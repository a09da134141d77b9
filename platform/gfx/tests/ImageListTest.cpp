// TCustomImageList and ImageList_*: adding with masks, strips, drawing enabled and disabled,
// background colours, bad indices and stale handles.

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

constexpr TColor kBack = static_cast<TColor>(RGB(10, 200, 100));

// A w×h 24-bit bitmap: a red square (1,1)-(3,3) and a white pixel at (0,1) on magenta.
void MakeGlyph(TBitmap& b, int w = 4, int h = 4) {
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  b.Canvas()->Brush()->SetColor(clFuchsia);
  b.Canvas()->FillRect(Rect(0, 0, w, h));
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(Rect(1, 1, 3, 3));
  b.Canvas()->SetPixels(0, 1, clWhite);
}

void MakeTarget(TBitmap& t, int w = 8, int h = 8) {
  t.SetPixelFormat(pf24bit);
  t.SetSize(w, h);
  t.Canvas()->Brush()->SetColor(kBack);
  t.Canvas()->FillRect(Rect(0, 0, w, h));
}

}  // namespace

TEST(ImageList, AddsWithMaskColourAndDrawsEnabled) {
  TImageList list(nullptr, 4, 4);
  TBitmap glyph;
  MakeGlyph(glyph);
  EXPECT_EQ(list.AddMasked(&glyph, clFuchsia), 0);
  EXPECT_EQ(list.Count(), 1);

  TBitmap target;
  MakeTarget(target);
  list.Draw(target.Canvas(), 2, 2, 0);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), kBack);  // magenta is see-through
  EXPECT_EQ(target.Canvas()->Pixels(3, 3), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(4, 4), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(2, 3), clWhite);
  EXPECT_EQ(target.Canvas()->Pixels(5, 5), kBack);

  // dsNormal with a background colour fills the see-through pixels; dsTransparent does not.
  list.SetBkColor(clBlue);
  list.Draw(target.Canvas(), 2, 2, 0);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clBlue);
  MakeTarget(target);
  list.SetDrawingStyle(dsTransparent);
  list.Draw(target.Canvas(), 2, 2, 0);
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), kBack);
}

TEST(ImageList, DisabledDrawingEmbossesTheSilhouette) {
  TImageList list(nullptr, 4, 4);
  TBitmap glyph;
  MakeGlyph(glyph);
  list.AddMasked(&glyph, clFuchsia);
  TBitmap target;
  MakeTarget(target);
  list.Draw(target.Canvas(), 2, 2, 0, false);

  const TColor shadow = static_cast<TColor>(GetSysColor(COLOR_BTNSHADOW));
  const TColor highlight = static_cast<TColor>(GetSysColor(COLOR_BTNHIGHLIGHT));
  // Ink: the red square only (magenta is see-through, white is paper).
  auto ink = [](int x, int y) { return x >= 1 && x < 3 && y >= 1 && y < 3; };
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      TColor expected = kBack;
      if (x >= 1 && y >= 1 && ink(x - 1, y - 1)) expected = highlight;
      if (x < 4 && y < 4 && ink(x, y)) expected = shadow;
      EXPECT_EQ(target.Canvas()->Pixels(2 + x, 2 + y), expected) << x << "," << y;
    }
  }
}

TEST(ImageList, StripsMasksAndEditing) {
  TImageList list(nullptr, 4, 4);
  TBitmap strip;
  MakeGlyph(strip, 12, 4);  // three images; only the first holds the red square
  TBitmap mask;
  mask.SetPixelFormat(pf24bit);
  mask.SetSize(12, 4);  // black: everything opaque ...
  mask.Canvas()->SetPixels(5, 1, clWhite);  // ... but (1, 1) of the second image
  EXPECT_EQ(list.Add(&strip, &mask), 0);
  EXPECT_EQ(list.Count(), 3);

  TBitmap target;
  MakeTarget(target);
  list.Draw(target.Canvas(), 0, 0, 1);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), clFuchsia);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), kBack);

  TBitmap glyph;
  MakeGlyph(glyph);
  list.Insert(0, &glyph, nullptr);
  EXPECT_EQ(list.Count(), 4);
  list.Delete(3);
  list.Replace(2, &glyph, nullptr);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(testkit::MessageOf<EListError>([&] { list.Delete(3); }), "List index out of bounds (3)");
  EXPECT_THROW(list.Insert(5, &glyph, nullptr), EListError);
  EXPECT_THROW(list.Replace(-1, &glyph, nullptr), EListError);
  EXPECT_EQ(list.Add(nullptr, nullptr), -1);

  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.SetWidth(4);
  EXPECT_EQ(list.Count(), 3);  // same size: kept
  list.SetWidth(8);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 1);
}

TEST(ImageList, BadIndexDrawsNothing) {
  TImageList list(nullptr, 4, 4);
  TBitmap glyph;
  MakeGlyph(glyph);
  list.AddMasked(&glyph, clFuchsia);
  TBitmap target;
  MakeTarget(target);
  for (int index : {-1, 1, 1000}) {
    list.Draw(target.Canvas(), 0, 0, index);
    list.Draw(target.Canvas(), 0, 0, index, false);
    EXPECT_FALSE(ImageList_Draw(list.Handle(), index, target.Canvas()->Handle(), 0, 0, ILD_NORMAL));
    EXPECT_FALSE(list.GetBitmap(index, &glyph));
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(target.Canvas()->Pixels(x, y), kBack) << x << "," << y;
  EXPECT_EQ(glyph.Width(), 4);  // GetBitmap left it alone
}

TEST(ImageList, GetBitmapDrawsTheImageOverTheBitmap) {
  TImageList list(nullptr, 4, 4);
  TBitmap glyph;
  MakeGlyph(glyph);
  list.AddMasked(&glyph, clFuchsia);
  TBitmap out;
  out.SetPixelFormat(pf24bit);
  ASSERT_TRUE(list.GetBitmap(0, &out));
  EXPECT_EQ(out.Width(), 4);
  EXPECT_EQ(out.Height(), 4);
  EXPECT_EQ(out.Canvas()->Pixels(0, 0), clBlack);  // see-through over a new (zero) bitmap
  EXPECT_EQ(out.Canvas()->Pixels(1, 1), clRed);
}

TEST(ImageList, Win32Functions) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK | ILC_COLOR24, 0, 4);
  ASSERT_TRUE(list);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 4);
  TBitmap glyph;
  MakeGlyph(glyph);
  EXPECT_EQ(ImageList_AddMasked(list, glyph.Handle(), RGB(255, 0, 255)), 0);
  EXPECT_EQ(ImageList_Add(list, glyph.Handle(), HBITMAP()), 1);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  EXPECT_EQ(ImageList_SetBkColor(list, CLR_NONE), CLR_NONE);

  TBitmap target;
  MakeTarget(target);
  EXPECT_TRUE(ImageList_Draw(list, 0, target.Canvas()->Handle(), 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), kBack);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clRed);
  // A part of the image, see-through pixels in the given colour.
  EXPECT_TRUE(ImageList_DrawEx(list, 0, target.Canvas()->Handle(), 4, 4, 2, 2, RGB(0, 0, 255), CLR_NONE, ILD_NORMAL));
  EXPECT_EQ(target.Canvas()->Pixels(4, 4), clBlue);
  EXPECT_EQ(target.Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(6, 6), kBack);

  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  EXPECT_FALSE(ImageList_Remove(list, 1));
  EXPECT_TRUE(ImageList_Remove(list, -1));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);

  EXPECT_TRUE(ImageList_Destroy(list));
  // Stale: every call fails and touches nothing.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_Add(list, glyph.Handle(), HBITMAP()), -1);
  EXPECT_FALSE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(ImageList, SizesBeyondTheLimitsAreRefused) {
  // Each image would need 40 GB: refused up front, never allocated.
  EXPECT_FALSE(ImageList_Create(100000, 100000, ILC_MASK, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(ImageList_Create(32768, 1, ILC_MASK, 0, 0));
  EXPECT_FALSE(ImageList_Create(0, 4, ILC_MASK, 0, 0));

  HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 0, 0);
  ASSERT_TRUE(list);
  TBitmap glyph;
  MakeGlyph(glyph);
  ASSERT_EQ(ImageList_Add(list, glyph.Handle(), HBITMAP()), 0);
  EXPECT_FALSE(ImageList_SetIconSize(list, 20000, 20000));
  EXPECT_EQ(ImageList_GetImageCount(list), 1);  // unchanged
  EXPECT_TRUE(ImageList_SetIconSize(list, 32767, 2));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_TRUE(ImageList_Destroy(list));

  TImageList framework(nullptr, 4, 4);
  framework.AddMasked(&glyph, clFuchsia);
  EXPECT_EQ(testkit::MessageOf<EInvalidOperation>([&] { framework.SetWidth(40000); }), "Invalid image size");
  EXPECT_THROW(framework.SetHeight(40000), EInvalidOperation);
  EXPECT_EQ(framework.Width(), 4);
  EXPECT_EQ(framework.Height(), 4);
  EXPECT_EQ(framework.Count(), 1);
  EXPECT_THROW(TImageList(nullptr, 30000, 30000), EInvalidOperation);  // 3.6 GB an image
}
