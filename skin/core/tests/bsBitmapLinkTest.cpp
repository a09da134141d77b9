#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "skin/core/bsBitmapLink.h"

using namespace pl;
using namespace skin;

namespace {

TEST(bsBitmapLinkTest, RectTextParsing) {
  const struct {
    const char* text;
    TRect want;
  } cases[] = {
      {"10,20,30,40", {10, 20, 30, 40}},
      {"10, 20, 30, 40", {10, 20, 30, 40}},
      {"10 20 30 40", {10, 20, 30, 40}},
      {"10;20=30:40", {10, 20, 30, 40}},
      {"-5,0,5,10", {-5, 0, 5, 10}},
      {"(10,20,30,40)", {0, 0, 0, 0}},  // "(" ends the first token empty
      {"10,20,30", {0, 0, 0, 0}},
      {"10,x,30,40", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"10,,30,40", {0, 0, 0, 0}},
      {"99999999999,1,2,3", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    TRect r{7, 7, 7, 7};
    ParseRectText(c.text, r);
    EXPECT_EQ(r, c.want) << c.text;
  }
  // Texts longer than 255 characters are scanned whole.
  TRect r;
  ParseRectText("1,2,3," + String(300, '0') + "4", r);
  EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
}

TEST(bsBitmapLinkTest, ReadRectTokenTakesOneTokenAndTrims) {
  String s = "  12 , 34,56", t;
  ReadRectToken(s, t);
  EXPECT_EQ(t, "");  // the leading space is a separator
  ReadRectToken(s, t);
  EXPECT_EQ(t, "12");
  EXPECT_EQ(s, ", 34,56");
  ReadRectToken(s, t);
  EXPECT_EQ(t, "");
  EXPECT_EQ(s, "34,56");
}

struct Picture {
  Picture() {
    bmp.SetSize(10, 10);
    bmp.Clear(0xFF102030);
    bmp.SetName("parts");
  }
  TbsBitmap bmp;
};

TEST(bsBitmapLinkTest, LinksDrawTheirRectangleOnlyWhenAssigned) {
  Picture p;
  p.bmp.FillRect({2, 3, 5, 6}, 0xFFAA0000);
  auto link = p.bmp.GetBitmapLink("2,3,5,6");
  EXPECT_EQ(link->Name(), "parts");
  EXPECT_EQ(link->Image(), &p.bmp);
  EXPECT_TRUE(link->Assigned());
  TbsBitmap dst;
  dst.SetSize(8, 8);
  link->Draw(&dst, 1, 1);
  EXPECT_EQ(dst.GetPixel(1, 1), 0xFFAA0000u);
  EXPECT_EQ(dst.GetPixel(3, 3), 0xFFAA0000u);
  EXPECT_EQ(dst.GetPixel(4, 4), 0u);
  EXPECT_EQ(dst.GetPixel(0, 0), 0u);

  // (5, 5, 2, 2) has a positive area product, so it counts as assigned, but it has no width.
  for (const TRect& r : {TRect{0, 0, 0, 10}, TRect{5, 5, 2, 2}}) {
    auto empty = p.bmp.GetBitmapLink(r);
    EXPECT_EQ(empty->Assigned(), r.Left == 5);
    TbsBitmap d;
    d.SetSize(4, 4);
    empty->Draw(&d, 0, 0);
    empty->Draw(d.Canvas(), 0, 0);
    EXPECT_EQ(d.GetPixel(0, 0), 0u);
  }
  TbsBitmapLink orphan;
  orphan.SetRect({0, 0, 4, 4});
  EXPECT_FALSE(orphan.Assigned());
  orphan.Draw(&dst, 0, 0);  // no picture: nothing
  orphan.CheckingMasked();
  EXPECT_TRUE(orphan.Masked());  // every pixel lies outside a missing picture
}

TEST(bsBitmapLinkTest, StreamKeepsNameAndRectOnly) {
  Picture p;
  auto link = p.bmp.GetBitmapLink(TRect{-1, 2, 300, 4});
  link->SetName("knob ü");
  link->CheckingMasked();
  TMemoryStream s;
  link->SaveToStream(s);
  EXPECT_EQ(s.Size(), 4 + 2 * 6 + 16);
  s.SetPosition(0);
  TbsBitmapLink back;
  back.LoadFromStream(s);
  EXPECT_EQ(back.Name(), "knob ü");
  EXPECT_EQ(back.Rect(), (TRect{-1, 2, 300, 4}));
  EXPECT_EQ(back.Image(), nullptr);
  EXPECT_FALSE(back.Masked());

  // A cut record raises and leaves the link as it was.
  for (std::int64_t cut : {std::int64_t{2}, s.Size() - 3}) {
    TMemoryStream shortStream;
    s.SetPosition(0);
    shortStream.CopyFrom(s, cut);
    shortStream.SetPosition(0);
    EXPECT_THROW(back.LoadFromStream(shortStream), EReadError) << cut;
    EXPECT_EQ(back.Name(), "knob ü");
    EXPECT_EQ(back.Rect(), (TRect{-1, 2, 300, 4}));
  }
  TbsBitmapLink copy;
  copy.Assign(link.get());
  EXPECT_EQ(copy.Image(), &p.bmp);
  EXPECT_EQ(copy.Rect(), link->Rect());
  EXPECT_TRUE(copy.Masked());
}

TEST(bsBitmapLinkTest, CheckingMaskedClassifiesSeeThroughPixelsByRegion) {
  const struct {
    TPoint pixel;
    TbsColor value;
    TRect margin;
    bool masked, border, angles;
  } cases[] = {
      {{-1, -1}, 0, {0, 0, 0, 0}, false, false, false},  // fully opaque
      {{5, 5}, 0x00FFFFFF, {0, 0, 0, 0}, true, false, false},
      {{5, 5}, bsTransparentKey, {2, 2, 2, 2}, true, false, false},
      {{5, 5}, 0x33333333, {0, 0, 0, 0}, false, false, false},  // that value never counts
      {{0, 0}, 0x00000000, {2, 2, 2, 2}, false, false, true},
      {{9, 9}, 0x80FFFFFF, {2, 2, 2, 2}, false, false, true},
      {{5, 0}, 0x00000000, {2, 2, 2, 2}, false, true, false},
      {{0, 5}, 0x00000000, {2, 2, 2, 2}, false, true, false},
      {{8, 5}, 0x00000000, {2, 2, 2, 2}, false, true, false},
      {{5, 8}, 0x00000000, {2, 2, 2, 2}, false, true, false},
  };
  for (const auto& c : cases) {
    Picture p;
    if (c.pixel.X >= 0) p.bmp.SetPixel(c.pixel.X, c.pixel.Y, c.value);
    auto link = p.bmp.GetBitmapLink(TRect{0, 0, 10, 10});
    link->CheckingMasked(c.margin);
    EXPECT_EQ(link->Masked(), c.masked) << c.pixel.X << "," << c.pixel.Y;
    EXPECT_EQ(link->MaskedBorder(), c.border) << c.pixel.X << "," << c.pixel.Y;
    EXPECT_EQ(link->MaskedAngles(), c.angles) << c.pixel.X << "," << c.pixel.Y;
  }
  // A rectangle reaching past the picture is see-through there.
  Picture p;
  auto link = p.bmp.GetBitmapLink(TRect{5, 5, 12, 12});
  link->CheckingMasked({1, 1, 1, 1});
  EXPECT_TRUE(link->Masked());
  EXPECT_TRUE(link->MaskedBorder());
  EXPECT_TRUE(link->MaskedAngles());
}

}  // namespace
