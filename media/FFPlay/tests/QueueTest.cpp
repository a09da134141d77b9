// The packet queue: order, size accounting, the special packets, flush and abort.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "media/FFPlay/PacketQueue.h"
#include "media/tests/TestMedia.h"

namespace media::playertest {
namespace {

class QueueTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { testmedia::LoadTestLibraries(); }
  void SetUp() override {
    q.Init();
    pkt = ff::av_packet_alloc();
  }
  void TearDown() override { ff::av_packet_free(&pkt); }

  // Queues a packet with its own buffer of `size` bytes, the first one being `tag`.
  int PutData(int size, std::uint8_t tag) {
    AVPacket* p = ff::av_packet_alloc();
    EXPECT_EQ(ff::av_new_packet(p, size), 0);
    std::memset(p->data, 0, size);
    p->data[0] = tag;
    int ret = q.Put(p);
    ff::av_packet_free(&p);
    return ret;
  }

  TPacketQueue q;
  AVPacket* pkt = nullptr;
};

TEST_F(QueueTest, KeepsOrderAndCountsDataPlusNodeBytes) {
  ASSERT_EQ(PutData(100, 1), 0);
  ASSERT_EQ(PutData(7, 2), 0);
  ASSERT_EQ(q.PutFlush(), 0);
  const int node = static_cast<int>(sizeof(TPacketNode));
  EXPECT_EQ(q.nb_packets, 3);
  EXPECT_EQ(q.size, 100 + 7 + 0 + 3 * node);

  ASSERT_EQ(q.Get(pkt, false), 1);
  EXPECT_EQ(pkt->size, 100);
  EXPECT_EQ(pkt->data[0], 1);
  EXPECT_EQ(q.size, 7 + 2 * node);
  ff::av_packet_unref(pkt);
  ASSERT_EQ(q.Get(pkt, true), 1);
  EXPECT_EQ(pkt->data[0], 2);
  ff::av_packet_unref(pkt);
  ASSERT_EQ(q.Get(pkt, false), 1);
  EXPECT_TRUE(IsFlushPacket(pkt));
  ff::av_packet_unref(pkt);

  EXPECT_EQ(q.Get(pkt, false), 0);  // empty, not blocking
  EXPECT_EQ(q.nb_packets, 0);
  EXPECT_EQ(q.size, 0);
  EXPECT_EQ(q.first_pkt, nullptr);
  EXPECT_EQ(q.last_pkt, nullptr);
}

TEST_F(QueueTest, PacketWithoutOwnBufferIsCopied) {
  std::uint8_t bytes[4] = {9, 8, 7, 6};
  pkt->data = bytes;
  pkt->size = 4;
  ASSERT_EQ(q.Put(pkt), 0);
  EXPECT_EQ(pkt->data, nullptr);  // the caller's packet is handed over
  bytes[0] = 0;
  ASSERT_EQ(q.Get(pkt, false), 1);
  ASSERT_NE(pkt->data, bytes);
  EXPECT_EQ(pkt->data[0], 9);
  ff::av_packet_unref(pkt);
}

TEST_F(QueueTest, SpecialPacketsAreRecognisedByTheirShape) {
  // Same text, other address: not the flush packet.
  std::uint8_t lookalike[] = "FLUSH";
  pkt->data = lookalike;
  EXPECT_FALSE(IsFlushPacket(pkt));
  pkt->data = nullptr;

  ASSERT_EQ(q.PutEnd(3), 0);
  ASSERT_EQ(q.Get(pkt, false), 1);
  EXPECT_TRUE(IsEndPacket(pkt));
  EXPECT_FALSE(IsFlushPacket(pkt));
  EXPECT_EQ(pkt->stream_index, 3);
  ff::av_packet_unref(pkt);
}

TEST_F(QueueTest, FlushEmptiesAndAbortEndsGets) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(PutData(10, static_cast<std::uint8_t>(i)), 0);
  q.Flush();
  EXPECT_EQ(q.nb_packets, 0);
  EXPECT_EQ(q.size, 0);
  EXPECT_EQ(q.Get(pkt, false), 0);

  ASSERT_EQ(PutData(10, 1), 0);
  q.Abort();
  EXPECT_EQ(q.Get(pkt, true), -1);  // aborted beats a waiting packet
  EXPECT_EQ(q.Get(pkt, false), -1);
  EXPECT_EQ(PutData(10, 2), 0);  // still accepted, freed with the queue
  q.Init();
  EXPECT_EQ(q.abort_request, 0);
  EXPECT_EQ(q.Get(pkt, false), 0);
}

TEST_F(QueueTest, BlockedGetWakesForPutAndForAbort) {
  int got = 0;
  std::uint8_t tag = 0;
  std::thread reader([&] {
    AVPacket* p = ff::av_packet_alloc();
    got = q.Get(p, true);
    if (got == 1) tag = p->data[0];
    ff::av_packet_free(&p);
  });
  ASSERT_EQ(PutData(3, 42), 0);
  reader.join();
  EXPECT_EQ(got, 1);
  EXPECT_EQ(tag, 42);

  std::vector<int> results(3, 0);
  std::vector<std::thread> readers;
  for (int& r : results)
    readers.emplace_back([&] {
      AVPacket* p = ff::av_packet_alloc();
      r = q.Get(p, true);
      ff::av_packet_free(&p);
    });
  q.Abort();
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(results, std::vector<int>(3, -1));
}

}  // namespace
}  // namespace media::playertest
