// A 32 bpp surface resized as a window's backing image: old pixels top-left, the rest zero, the
// buffer reused in place unless a copy of the image still shares it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/gfx/impl/Surface.h"

using pl::impl::Surface;

namespace {

std::uint32_t Mark(int X, int Y) { return 0x01000000u * std::uint32_t(X + Y) + 0x00010000u * std::uint32_t(X) + std::uint32_t(Y); }

void Fill(Surface& S) {
  S.Image();
  for (int y = 0; y < S.Height(); ++y)
    for (int x = 0; x < S.Width(); ++x) S.Put(x, y, Mark(x, y));
}

// Pixels inside Kept × KeptH hold their mark, the others 0.
void ExpectKept(Surface& S, int KeptW, int KeptH) {
  S.Image();
  for (int y = 0; y < S.Height(); ++y)
    for (int x = 0; x < S.Width(); ++x)
      ASSERT_EQ(S.Get(x, y), x < KeptW && y < KeptH ? Mark(x, y) : 0u) << x << "," << y << " of " << S.Width() << "x" << S.Height();
}

TEST(SurfaceReshape, KeepsThePixelsTopLeftAndZeroesTheRest) {
  struct Step {
    int W, H;
  };
  // Narrower, wider, shorter, taller, both, and back to a size the buffer held before.
  const Step steps[] = {{7, 5}, {4, 6}, {9, 3}, {9, 8}, {3, 2}, {11, 9}, {7, 5}};
  Surface s;
  int keptW = 0, keptH = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(::testing::Message() << st.W << "x" << st.H);
    ASSERT_TRUE(s.Reshape(st.W, st.H));
    ASSERT_EQ(s.Width(), st.W);
    ASSERT_EQ(s.Height(), st.H);
    ASSERT_EQ(s.Stride(), 4 * st.W);
    ExpectKept(s, std::min(keptW, st.W), std::min(keptH, st.H));
    Fill(s);
    keptW = st.W, keptH = st.H;
  }
  // At most keepWidth × keepHeight of the old pixels stand, in a wider, as wide and narrower image.
  for (const auto& [w, h, kw, kh] : {std::array{8, 6, 4, 2}, std::array{8, 6, 3, 5}, std::array{6, 6, 2, 4}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " keeping " << kw << "x" << kh);
    Fill(s);
    const int keptW = std::min({s.Width(), w, kw}), keptH = std::min({s.Height(), h, kh});
    ASSERT_TRUE(s.Reshape(w, h, kw, kh));
    ExpectKept(s, keptW, keptH);
  }
  EXPECT_FALSE(s.Reshape(0, 4));
  EXPECT_EQ(s.Width(), 6);
}

TEST(SurfaceReshape, ReusesItsBufferUnlessACopySharesIt) {
  Surface s;
  ASSERT_TRUE(s.Reshape(400, 300));  // large enough to be mapped
  const uchar* first = s.Bits();
  ASSERT_TRUE(s.Reshape(200, 100));
  Fill(s);
  ASSERT_TRUE(s.Reshape(300, 250));
  EXPECT_EQ(s.Bits(), first);  // smaller than the first size: the same buffer
  ExpectKept(s, 200, 100);
  Fill(s);

  // A copy someone holds keeps its pixels; the surface moves to a buffer of its own.
  const QImage copy = s.Image();
  ASSERT_TRUE(s.Reshape(100, 100));
  EXPECT_NE(s.Bits(), copy.constBits());
  ExpectKept(s, 100, 100);
  ASSERT_EQ(copy.width(), 300);
  for (int y = 0; y < 250; ++y)
    for (int x = 0; x < 300; ++x)
      ASSERT_EQ(reinterpret_cast<const std::uint32_t*>(copy.constScanLine(y))[x], Mark(x, y)) << x << "," << y;
}

TEST(SurfaceReshape, RefusesOtherDepths) {
  auto s = Surface::Create(4, 4, 24);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Reshape(8, 8));
  EXPECT_EQ(s->Width(), 4);
}

}  // namespace
