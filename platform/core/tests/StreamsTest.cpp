#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

using testkit::MessageOf;

class StreamsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Ok()); }

  testkit::TempDir dir_{"pl_streams_"};
};

TEST_F(StreamsTest, ShortTransfersRaiseTheStreamTexts) {
  dir_.Write("three", "abc");
  TMemoryStream memory;
  memory.WriteBuffer("abc", 3);
  memory.SetPosition(1);
  TResourceStream resource("Greeting", "TESTDATA");
  TFileStream readOnly(dir_.Path("three"), fmOpenRead | fmShareDenyNone);
  char buffer[8] = {};

  struct Case {
    const char* what;
    std::function<void()> action;
    const char* text;
  };
  const Case cases[] = {
      {"memory read past end", [&] { memory.ReadBuffer(buffer, 3); }, texts::kReadError},
      {"file read past end", [&] { readOnly.ReadBuffer(buffer, 4); }, texts::kReadError},
      {"negative read", [&] { memory.ReadBuffer(buffer, -1); }, texts::kReadError},
      {"write to a resource", [&] { resource.WriteBuffer("x", 1); }, texts::kWriteError},
      {"write to a read-only file", [&] { readOnly.WriteBuffer("x", 1); }, texts::kWriteError},
      {"resize a resource", [&] { resource.SetSize(1); }, texts::kWriteError},
      {"negative memory size", [&] { memory.SetSize(-1); }, texts::kWriteError},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf<EStreamError>(c.action), c.text) << c.what;

  // Exact transfers and empty ones pass.
  memory.SetPosition(1);
  memory.ReadBuffer(buffer, 2);
  EXPECT_EQ(std::string(buffer, 2), "bc");
  memory.ReadBuffer(buffer, 0);
  EXPECT_THROW(memory.ReadBuffer(buffer, 1), EReadError);
}

TEST_F(StreamsTest, CopyFromZeroCopiesTheWholeSourceFromItsStart) {
  TStringStream source("0123456789");
  source.SetPosition(source.Size());  // at the end: 0 still means everything
  TMemoryStream target;
  target.WriteBuffer(">", 1);
  EXPECT_EQ(target.CopyFrom(source, 0), 10);
  EXPECT_EQ(std::string(static_cast<const char*>(target.Memory()), target.Size()), ">0123456789");

  // A count copies from the source's position; more than is left raises the read error.
  source.SetPosition(7);
  TStringStream part;
  EXPECT_EQ(part.CopyFrom(source, 2), 2);
  EXPECT_EQ(part.DataString(), "78");
  EXPECT_THROW(part.CopyFrom(source, 5), EReadError);

  // Copying more than one chunk, between files.
  std::string big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  dir_.Write("big", big);
  {
    TFileStream in(dir_.Path("big"), fmOpenRead);
    TFileStream out(dir_.Path("copy"), fmCreate);
    EXPECT_EQ(out.CopyFrom(in, 0), static_cast<int64_t>(big.size()));
  }
  TMemoryStream copy;
  copy.LoadFromFile(dir_.Path("copy"));
  ASSERT_EQ(copy.Size(), static_cast<int64_t>(big.size()));
  EXPECT_EQ(std::memcmp(copy.Memory(), big.data(), big.size()), 0);
}

TEST_F(StreamsTest, FileOpenAndCreateErrorsNameTheFileAndReason) {
  dir_.Write("plain", "x");
  struct Case {
    std::string path;
    unsigned mode;
    bool create;
    std::string reason;
  };
  const Case cases[] = {
      {dir_.Path("missing"), fmOpenRead, false, "No such file or directory"},
      {dir_.Path("missing"), fmOpenReadWrite | fmShareExclusive, false, "No such file or directory"},
      {dir_.Path(), fmOpenRead, false, "Is a directory"},
      {dir_.Path("plain/child"), fmCreate, true, "Not a directory"},
      {dir_.Path("no/such/folder"), fmCreate | fmShareDenyWrite, true, "No such file or directory"},
      {dir_.Path("plain"), 3, false, "Invalid argument"},  // no such access mode
      // A NUL inside the name must not open or truncate the file named by the part before it.
      {dir_.Path("plain") + std::string(1, '\0') + "x", fmCreate, true, "Invalid argument"},
      {dir_.Path("plain") + std::string(1, '\0'), fmOpenRead, false, "Invalid argument"},
  };
  for (const Case& c : cases) {
    const auto open = [&] { TFileStream stream(c.path, c.mode); };
    if (c.create) {
      EXPECT_EQ(MessageOf<EFCreateError>(open), texts::FCreateError(c.path, c.reason)) << c.path;
    } else {
      EXPECT_EQ(MessageOf<EFOpenError>(open), texts::FOpenError(c.path, c.reason)) << c.path;
    }
  }
  EXPECT_EQ(dir_.Read("plain"), "x");
  EXPECT_EQ(texts::FOpenError("/a", "Why"), "Cannot open file \"/a\". Why");
}

TEST_F(StreamsTest, FileModesAndSixtyFourBitPositions) {
  {
    TFileStream created(dir_.Path("f"), fmCreate);
    created.WriteBuffer("hello", 5);
    EXPECT_EQ(created.Size(), 5);
  }
  {
    TFileStream writer(dir_.Path("f"), fmOpenWrite | fmShareDenyNone);  // no truncation
    EXPECT_EQ(writer.Size(), 5);
    writer.WriteBuffer("J", 1);
  }
  {
    // Past 4 GiB (a sparse file): sizes and positions do not wrap.
    TFileStream file(dir_.Path("f"), fmOpenReadWrite);
    const int64_t far = (int64_t{5} << 30) + 3;
    file.SetSize(far);
    EXPECT_EQ(file.Size(), far);
    EXPECT_EQ(file.Position(), far);
    EXPECT_EQ(file.Seek(-1, soEnd), far - 1);
    file.WriteBuffer("!", 1);
    EXPECT_EQ(file.Seek(-1, soCurrent), far - 1);
    char c = 0;
    file.ReadBuffer(&c, 1);
    EXPECT_EQ(c, '!');
    EXPECT_EQ(file.Seek(-1, soBeginning), -1);
    EXPECT_EQ(file.Position(), far);
    file.SetSize(5);
  }
  TMemoryStream back;
  back.LoadFromFile(dir_.Path("f"));
  EXPECT_EQ(std::string(static_cast<const char*>(back.Memory()), back.Size()), "Jello");
}

TEST_F(StreamsTest, MemoryStreamGrowsAndResizes) {
  TMemoryStream m;
  EXPECT_EQ(m.Size(), 0);
  char buffer[16] = {};
  EXPECT_EQ(m.Read(buffer, 4), 0);

  // Writing past the end grows the stream; the gap reads as zeros.
  EXPECT_EQ(m.Seek(3, soBeginning), 3);
  m.WriteBuffer("ab", 2);
  EXPECT_EQ(m.Size(), 5);
  EXPECT_EQ(std::memcmp(m.Memory(), "\0\0\0ab", 5), 0);

  // Shrinking moves a position past the new end back to it; growing keeps the position.
  m.SetSize(4);
  EXPECT_EQ(m.Position(), 4);
  m.SetSize(8);
  EXPECT_EQ(m.Position(), 4);
  EXPECT_EQ(std::memcmp(m.Memory(), "\0\0\0a\0\0\0\0", 8), 0);

  // Seeking: relative origins, past the end allowed, negative refused.
  struct Case {
    int64_t offset;
    TSeekOrigin origin;
    int64_t expected;
  };
  const Case seeks[] = {{-2, soEnd, 6}, {1, soCurrent, 7}, {20, soBeginning, 20}, {-21, soCurrent, -1},
                        {0, soCurrent, 20}, {-9, soEnd, -1}, {0, static_cast<TSeekOrigin>(7), -1}};
  for (const Case& s : seeks) EXPECT_EQ(m.Seek(s.offset, s.origin), s.expected) << s.offset;
  EXPECT_EQ(m.Read(buffer, 4), 0);

  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Position(), 0);

  // Save and load through files and streams.
  m.WriteBuffer("payload", 7);
  m.SaveToFile(dir_.Path("m"));
  TMemoryStream loaded;
  loaded.WriteBuffer("old contents", 12);
  loaded.LoadFromFile(dir_.Path("m"));
  EXPECT_EQ(loaded.Size(), 7);
  EXPECT_EQ(loaded.Position(), 0);
  TStringStream text;
  loaded.SaveToStream(text);
  EXPECT_EQ(text.DataString(), "payload");
  EXPECT_THROW(loaded.LoadFromFile(dir_.Path("missing")), EFOpenError);
}

TEST_F(StreamsTest, MemoryStreamTakesItsOwnBytesAsSource) {
  // Appending the stream to itself grows (and moves) the bytes being read; a write inside the
  // stream from an overlapping range behaves like a copy through a buffer.
  TStringStream s("abcd");
  s.SetPosition(s.Size());
  for (int round = 0; round < 12; ++round) s.WriteBuffer(s.Memory(), s.Size());
  ASSERT_EQ(s.Size(), int64_t{4} << 12);
  std::string expected;
  for (int i = 0; i < 1 << 12; ++i) expected += "abcd";
  EXPECT_EQ(s.DataString(), expected);

  TStringStream overlap("0123456789");
  overlap.SetPosition(2);
  overlap.WriteBuffer(overlap.Memory(), 6);
  EXPECT_EQ(overlap.DataString(), "0101234589");
  overlap.SetPosition(8);
  overlap.WriteBuffer(static_cast<const char*>(overlap.Memory()) + 6, 4);  // grows from inside
  EXPECT_EQ(overlap.DataString(), "010123454589");
}

TEST_F(StreamsTest, StringStreamWritesOverItsData) {
  TStringStream s("abcdef");
  EXPECT_EQ(s.Position(), 0);
  s.SetPosition(4);
  s.WriteBuffer("XYZ", 3);
  EXPECT_EQ(s.DataString(), "abcdXYZ");
  s.SetSize(2);
  EXPECT_EQ(s.DataString(), "ab");
}

TEST(ResourcesTest, EmbeddedResourcesAreFoundIgnoringCase) {
  const TResourceData* greeting = FindResource("testdata", "GREETING");
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(greeting->Data), greeting->Size),
            "Hello, resources! 你好\n");

  // Every byte value survives, across generated line breaks.
  TResourceStream bytes("bytes", "TestData");
  ASSERT_EQ(bytes.Size(), 300);
  std::string all(300, '\0');
  bytes.ReadBuffer(all.data(), 300);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(static_cast<unsigned char>(all[i]), i % 256) << i;
  EXPECT_EQ(bytes.Read(all.data(), 1), 0);

  TResourceStream empty("Empty", "TESTDATA");
  EXPECT_EQ(empty.Size(), 0);

  struct Case {
    const char* type;
    const char* name;
  };
  const Case missing[] = {{"TESTDATA", "Missing"}, {"RCDATA", "Greeting"}, {"TESTDATA", ""},
                          {"TESTDATA", "Greeting.txt"}};
  for (const Case& c : missing) {
    EXPECT_EQ(FindResource(c.type, c.name), nullptr) << c.name;
    EXPECT_EQ(MessageOf<EResNotFound>([&] { TResourceStream s(c.name, c.type); }),
              texts::ResNotFound(c.name));
  }
  EXPECT_EQ(texts::ResNotFound("Missing"), "Resource Missing not found");
}

}  // namespace
