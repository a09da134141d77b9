#pragma once
// A memory DC over a white 32 bpp bitmap for the font and text tests, with helpers that measure
// through the same DC (expectations never hard-code glyph pixels).

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"

namespace pl::testing_text {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class TextDc : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 200;

  void SetUp() override {
    dc = CreateCompatibleDC(HDC{});
    bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    oldBitmap = SelectObject(dc, bitmap);
    ASSERT_TRUE(dc && bitmap && oldBitmap);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    Fill(kWhite);
  }

  void TearDown() override {
    SelectObject(dc, oldBitmap);
    UseFont(HFONT{});
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  // Selects a new font (freed by the fixture).
  void UseFont(std::string_view face, int height, int weight = FW_NORMAL, int escapement = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    lf.lfFaceName = String(face);
    UseFont(CreateFontIndirect(&lf));
  }

  void UseFont(HFONT f) {
    if (font) {
      SelectObject(dc, oldFont);
      DeleteObject(font);
    }
    font = f;
    if (font) oldFont = SelectObject(dc, font);
  }

  void Fill(COLORREF color) {
    const RECT r{0, 0, kWidth, kHeight};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }

  TEXTMETRIC Metrics() {
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    return tm;
  }

  int Width(std::string_view text) {
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint32(dc, text, -1, &size));
    return size.cx;
  }

  // The bounding box of the pixels that differ from `background`; empty when there are none.
  RECT InkBox(COLORREF background = kWhite) {
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (GetPixel(dc, x, y) != background) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box.Right > box.Left ? box : RECT{};
  }

  static bool Inside(const RECT& inner, const RECT& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
  }

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ oldBitmap, oldFont;
  HFONT font;
};

}  // namespace pl::testing_text
