// zlib streams: empty and round-trip data, the rate, allowed and forbidden operations, data
// that ends early, junk after the zlib data and bytes that are not zlib data.
#include "skin/core/bszlibcompress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Streams.h"

using namespace pl;
using namespace skin;

namespace {

std::string Compressed(const std::string& text, TCompressionLevel level = clMax) {
  TMemoryStream out;
  {
    TCompressionStream z(level, out);
    if (!text.empty()) z.Write(text.data(), static_cast<int64_t>(text.size()));
  }
  return std::string(static_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()));
}

std::string Decompressed(const std::string& bytes) {
  TStringStream in(bytes), out;
  DecompressStream(out, in);
  return out.DataString();
}

std::string Sample() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i % 97) + "\r\n";
  return text;
}

TEST(ZlibStreams, RoundTripsAtEveryLevel) {
  const std::string empty = Compressed("");
  ASSERT_GE(empty.size(), 2u);
  EXPECT_EQ(Decompressed(empty), "");
  const std::string text = Sample();
  for (TCompressionLevel level : {clNone, clFastest, clDefault, clMax}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Decompressed(Compressed(text, level)), text);
  }
  const std::string best = Compressed(text);
  EXPECT_EQ(static_cast<unsigned char>(best[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(best[1]), 0xDA);
}

TEST(ZlibStreams, RateSeeksAndForbiddenOperations) {
  TMemoryStream out;
  TCompressionStream z(clMax, out);
  EXPECT_EQ(z.CompressionRate(), 0.0f);
  const std::string text(1000, 'a');
  z.Write(text.data(), 1000);
  EXPECT_EQ(z.Seek(0, soCurrent), 1000);
  EXPECT_THROW(z.Seek(5, soBeginning), ECompressionError);
  char byte;
  try {
    z.Read(&byte, 1);
    FAIL();
  } catch (const ECompressionError& e) {
    EXPECT_EQ(e.Message(), "Invalid stream operation");
  }
  z.Finish();
  EXPECT_GT(z.CompressionRate(), 90.0f);
  EXPECT_EQ(z.CompressionRate(), (1.0f - static_cast<float>(out.Size()) / 1000.0f) * 100.0f);

  const std::string sample = Sample();
  TStringStream source(Compressed(sample));
  TDecompressionStream d(source);
  std::string head(10, '\0');
  ASSERT_EQ(d.Read(head.data(), 10), 10);
  EXPECT_EQ(d.Seek(0, soCurrent), 10);
  EXPECT_EQ(d.Seek(100, soBeginning), 100);
  EXPECT_THROW(d.Seek(50, soBeginning), EDecompressionError);
  EXPECT_THROW(d.Seek(0, soEnd), EDecompressionError);
  EXPECT_THROW(d.Write("x", 1), EDecompressionError);
  EXPECT_EQ(d.Seek(0, soBeginning), 0);
  std::string again(10, '\0');
  ASSERT_EQ(d.Read(again.data(), 10), 10);
  EXPECT_EQ(again, sample.substr(0, 10));
}

TEST(ZlibStreams, JunkAfterTheDataEndsTheReadAndBrokenDataRaises) {
  const std::string text = Sample();
  // Junk after the stream: the reader stops at the end of the zlib data.
  EXPECT_EQ(Decompressed(Compressed(text) + std::string(5000, 'J')), text);
  // Cut short: an error, not a shorter text.
  const std::string whole = Compressed(text);
  try {
    Decompressed(whole.substr(0, whole.size() / 2));
    FAIL();
  } catch (const EDecompressionError& e) {
    EXPECT_EQ(e.Message(), "compression error");
  }
  EXPECT_THROW(Decompressed("not a zlib stream at all"), EDecompressionError);
  EXPECT_THROW(Decompressed(""), EDecompressionError);
  // A stream that asks for a preset dictionary.
  EXPECT_THROW(Decompressed(std::string("\x78\xBB\x00\x00\x00\x01\x03\x00", 8)), EDecompressionError);
}

}  // namespace
