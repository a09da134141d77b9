#pragma once
// zlib streams: TCompressionStream compresses what is written to it into another stream,
// TDecompressionStream decompresses from another stream as it is read. Each moves compressed
// data through its own 8192-byte buffer and leaves the other stream (not owned) where it last
// used it. A stream object belongs to one thread at a time.
//
// Errors: a failing zlib call raises ECompressionError "error" or EDecompressionError
// "compression error"; a forbidden operation raises the class's error "Invalid stream operation".
// The decompression stream stops at the end of the zlib data: bytes after it are never read as
// more data.

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"

namespace skin {

class EZlibError : public pl::Exception {
 public:
  using pl::Exception::Exception;
};
class ECompressionError : public EZlibError {
 public:
  using EZlibError::EZlibError;
};
class EDecompressionError : public EZlibError {
 public:
  using EZlibError::EZlibError;
};

// zlib levels 0, 1, the library default and 9.
enum TCompressionLevel { clNone, clFastest, clDefault, clMax };

namespace impl {
struct ZlibState;
}

class TCustomZlibStream : public pl::TStream {
 public:
  PL_CLASS(TCustomZlibStream, pl::TStream)
  ~TCustomZlibStream() override;

  // Called with this stream after each full buffer exchanged with the other stream.
  pl::TNotifyEvent OnProgress;

 protected:
  explicit TCustomZlibStream(pl::TStream& Strm);
  void NotifyProgress();

  pl::TStream& FStrm;
  int64_t FStrmPos;
  std::unique_ptr<impl::ZlibState> FZRec;
  static constexpr int kBufferSize = 8192;
  unsigned char FBuffer[kBufferSize];
};

class TCompressionStream : public TCustomZlibStream {
 public:
  PL_CLASS(TCompressionStream, TCustomZlibStream)
  // Starts a zlib stream at Dest's position.
  TCompressionStream(TCompressionLevel CompressionLevel, pl::TStream& Dest);
  // Finishes the zlib stream and writes what is left to Dest (errors here are not raised).
  ~TCompressionStream() override;

  int64_t Read(void* Buffer, int64_t Count) override;  // raises
  int64_t Write(const void* Buffer, int64_t Count) override;
  // Only 0 from the current position: the bytes written to this stream so far.
  int64_t Seek(int64_t Offset, pl::TSeekOrigin Origin) override;
  // Finishes the zlib stream now (the destructor then writes nothing more). Raises on failure.
  void Finish();

  // 0 before any input; else (1 - compressed / uncompressed) × 100.
  float CompressionRate() const;

 private:
  bool finished_ = false;
};

class TDecompressionStream : public TCustomZlibStream {
 public:
  PL_CLASS(TDecompressionStream, TCustomZlibStream)
  // Reads zlib data from Source's position on.
  explicit TDecompressionStream(pl::TStream& Source);

  // Fewer than Count bytes only at the end of the zlib data (or of Source).
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;  // raises
  // 0 from the beginning rewinds (to Source's position 0); forward moves read and discard; any
  // other move raises. Answers the bytes decompressed so far.
  int64_t Seek(int64_t Offset, pl::TSeekOrigin Origin) override;
  // The end of the zlib data was reached.
  bool AtStreamEnd() const;

 private:
  bool streamEnd_ = false;
};

// The whole of Source (from its start) as one zlib stream at level clMax, at Dest's position.
void CompressStream(pl::TStream& Source, pl::TStream& Dest);
// The whole zlib data of Source (from its start), decompressed to Dest.
void DecompressStream(pl::TStream& Dest, pl::TStream& Source);

}  // namespace skin
