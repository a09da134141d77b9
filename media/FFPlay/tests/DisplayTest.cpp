// The display arithmetic and the play-event ring, without a playback.
#include <gtest/gtest.h>

#include "media/FFPlay/PlayEvents.h"
#include "media/FFPlay/PlayerDisplay.h"
#include "media/FFPlay/VideoState.h"

namespace media {
namespace {

TEST(PlayerDisplayTest, PictureRectangleByAspect) {
  struct Row {
    const char* what;
    int width, height;
    float aspect;
    int picWidth, picHeight;
    AVRational sar;
    TDisplayRect expected;
  };
  const Row rows[] = {
      {"square pixels, stream shape", 800, 600, 0, 640, 480, {0, 1}, {0, 0, 800, 600}},
      {"720x576 at 16:15", 800, 600, 0, 720, 576, {16, 15}, {0, 0, 800, 600}},
      {"fixed 16:9", 800, 600, 1.7777f, 640, 480, {0, 1}, {0, 75, 800, 450}},
      {"fill", 800, 600, -1, 160, 64, {1, 1}, {0, 0, 800, 600}},
      {"wide picture letterboxed", 320, 320, 0, 160, 64, {1, 1}, {0, 96, 320, 128}},
      {"tall picture pillarboxed, even width", 301, 100, 0, 100, 100, {1, 1}, {100, 0, 100, 100}},
      {"odd area: even sizes", 101, 51, 0, 99, 50, {1, 1}, {1, 0, 98, 50}},
      {"unknown picture size", 200, 100, 0, 0, 0, {0, 1}, {50, 0, 100, 100}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const TDisplayRect r =
        PictureRect(row.width, row.height, row.aspect, row.picWidth, row.picHeight, row.sar);
    EXPECT_EQ(r, row.expected) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_EQ(r.w % 2, 0);
    EXPECT_EQ(r.h % 2, 0);
  }
}

TEST(PlayerDisplayTest, SpectrumTransformSize) {
  EXPECT_EQ(AudioDisplayBits(300), 10);  // 1024 points, nb 512
  EXPECT_EQ(AudioDisplayBits(256), 9);
  EXPECT_EQ(AudioDisplayBits(1), 1);
  EXPECT_EQ(AudioDisplayBits(0), 1);
}

// A 4 x 4 picture (Y 100, U and V 128) and one subtitle rectangle over it.
struct TBlendFixture {
  std::uint8_t y[16], u[4], v[4];
  std::uint8_t index[16];
  std::uint32_t palette[2];
  AVSubtitleRect rect{};

  TBlendFixture(int x, int yPos, int w, int h, std::uint32_t colour) {
    std::fill(std::begin(y), std::end(y), 100);
    std::fill(std::begin(u), std::end(u), 128);
    std::fill(std::begin(v), std::end(v), 128);
    std::fill(std::begin(index), std::end(index), 1);
    palette[0] = 0;
    palette[1] = colour;
    rect.x = x;
    rect.y = yPos;
    rect.w = w;
    rect.h = h;
    rect.data[0] = index;
    rect.linesize[0] = 4;
    rect.data[1] = reinterpret_cast<std::uint8_t*>(palette);
  }
  void Blend() {
    std::uint8_t* planes[3] = {y, u, v};
    const int lines[3] = {4, 2, 2};
    BlendSubtitleRect(planes, lines, rect, 4, 4);
  }
};

TEST(PlayerDisplayTest, SubtitleBlending) {
  {
    SCOPED_TRACE("opaque: replaces luma and chroma of whole blocks");
    TBlendFixture f(0, 0, 2, 2, 0xFF'EB'10'F0);  // alpha 255, Y 235, U 16, V 240
    f.Blend();
    EXPECT_EQ(f.y[0], 235);
    EXPECT_EQ(f.y[5], 235);
    EXPECT_EQ(f.y[2], 100);
    EXPECT_EQ(f.u[0], 16);
    EXPECT_EQ(f.v[0], 240);
    EXPECT_EQ(f.u[1], 128);
  }
  {
    SCOPED_TRACE("transparent: nothing changes");
    TBlendFixture f(0, 0, 4, 4, 0x00'EB'10'F0);
    f.Blend();
    EXPECT_EQ(f.y[7], 100);
    EXPECT_EQ(f.u[3], 128);
  }
  {
    SCOPED_TRACE("partly outside: moved inside, size kept");
    TBlendFixture f(3, 3, 2, 2, 0xFF'EB'80'80);
    f.Blend();
    EXPECT_EQ(f.y[2 * 4 + 2], 235);
    EXPECT_EQ(f.y[3 * 4 + 3], 235);
    EXPECT_EQ(f.y[1 * 4 + 1], 100);
  }
  {
    SCOPED_TRACE("odd edge: half a block blends half way");
    TBlendFixture f(1, 0, 1, 2, 0xFF'EB'00'80);  // column 1 only: k = 2
    f.Blend();
    EXPECT_EQ(f.y[1], 235);
    EXPECT_EQ(f.y[0], 100);
    EXPECT_EQ(f.u[0], (128 * 2 * (255 - 127) + 127 * 0) / (255 * 2));
  }
}

TEST(PlayEventRingTest, CollapsesAndDrops) {
  TPlayEvent ring;
  EXPECT_EQ(ring.PopPlayEvent().Kind, kPlayEventNone);
  EXPECT_EQ(ring.Event.WaitFor(0), pl::wrTimeout);

  // Consecutive entries of one kind collapse into the latest.
  ring.PushPlayEvent({kPlayEventState, psPlay});
  ring.PushPlayEvent({kPlayEventState, psPause});
  ring.PushPlayEvent({kPlayEventPosition, 5});
  ring.PushPlayEvent({kPlayEventPosition, 7});
  ring.PushPlayEvent({kPlayEventState, psResume});
  EXPECT_EQ(ring.Event.WaitFor(0), pl::wrSignaled);
  struct Expected {
    int kind;
    std::int64_t value;
  };
  for (const Expected e : {Expected{kPlayEventState, psPause}, Expected{kPlayEventPosition, 7},
                           Expected{kPlayEventState, psResume}}) {
    const TPlayEventItem item = ring.PopPlayEvent();
    EXPECT_EQ(item.Kind, e.kind);
    EXPECT_EQ(item.Value, e.value);
  }
  EXPECT_TRUE(ring.Empty());
  EXPECT_EQ(ring.Event.WaitFor(0), pl::wrTimeout) << "reset once empty";

  // Full (9 waiting): the oldest goes.
  for (int i = 0; i < 12; ++i) ring.PushPlayEvent({i % 2 ? kPlayEventState : kPlayEventPosition, i});
  for (int i = 3; i < 12; ++i) EXPECT_EQ(ring.PopPlayEvent().Value, i);
  EXPECT_TRUE(ring.Empty());
}

}  // namespace
}  // namespace media
