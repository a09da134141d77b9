#include "skin/core/bszlibcompress.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

using namespace pl;

namespace skin {

namespace impl {
struct ZlibState {
  z_stream Z{};
  bool Deflate = false;
  bool Open = false;
};
}  // namespace impl

namespace {

const char kInvalidOperation[] = "Invalid stream operation";

int CompressCheck(int Code) {
  if (Code < 0) throw ECompressionError("error");
  return Code;
}

int DecompressCheck(int Code) {
  if (Code < 0) throw EDecompressionError("compression error");
  return Code;
}

}  // namespace

TCustomZlibStream::TCustomZlibStream(TStream& Strm)
    : FStrm(Strm), FStrmPos(Strm.Position()), FZRec(std::make_unique<impl::ZlibState>()) {}

TCustomZlibStream::~TCustomZlibStream() {
  if (FZRec->Open) {
    if (FZRec->Deflate)
      deflateEnd(&FZRec->Z);
    else
      inflateEnd(&FZRec->Z);
  }
}

void TCustomZlibStream::NotifyProgress() {
  if (OnProgress) {
    const TNotifyEvent handler = OnProgress;
    handler(this);
  }
}

// ---- Compression -------------------------------------------------------------------------------

TCompressionStream::TCompressionStream(TCompressionLevel CompressionLevel, TStream& Dest) : TCustomZlibStream(Dest) {
  static constexpr int kLevels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION};
  z_stream& z = FZRec->Z;
  z.next_out = FBuffer;
  z.avail_out = kBufferSize;
  CompressCheck(deflateInit2(&z, kLevels[CompressionLevel], Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY));
  FZRec->Deflate = true;
  FZRec->Open = true;
}

TCompressionStream::~TCompressionStream() {
  try {
    Finish();
  } catch (...) {
    // A destructor cannot report; Finish is the place to see errors.
  }
}

int64_t TCompressionStream::Read(void*, int64_t) { throw ECompressionError(kInvalidOperation); }

int64_t TCompressionStream::Write(const void* Buffer, int64_t Count) {
  if (finished_) throw ECompressionError(kInvalidOperation);
  z_stream& z = FZRec->Z;
  const auto* input = static_cast<const unsigned char*>(Buffer);
  int64_t left = Count;
  if (FStrm.Position() != FStrmPos) FStrm.SetPosition(FStrmPos);
  while (left > 0) {
    const auto piece = static_cast<uInt>(std::min<int64_t>(left, 1 << 30));
    z.next_in = const_cast<unsigned char*>(input);
    z.avail_in = piece;
    while (z.avail_in > 0) {
      CompressCheck(deflate(&z, Z_NO_FLUSH));
      if (z.avail_out == 0) {
        FStrm.WriteBuffer(FBuffer, kBufferSize);
        z.next_out = FBuffer;
        z.avail_out = kBufferSize;
        FStrmPos = FStrm.Position();
        NotifyProgress();
      }
    }
    input += piece;
    left -= piece;
  }
  return Count;
}

void TCompressionStream::Finish() {
  if (finished_) return;
  finished_ = true;
  z_stream& z = FZRec->Z;
  z.next_in = nullptr;
  z.avail_in = 0;
  try {
    if (FStrm.Position() != FStrmPos) FStrm.SetPosition(FStrmPos);
    while (CompressCheck(deflate(&z, Z_FINISH)) != Z_STREAM_END || z.avail_out == 0) {
      if (z.avail_out == 0) {
        FStrm.WriteBuffer(FBuffer, kBufferSize);
        z.next_out = FBuffer;
        z.avail_out = kBufferSize;
        FStrmPos = FStrm.Position();
        NotifyProgress();
      }
    }
    if (z.avail_out < static_cast<uInt>(kBufferSize)) {
      FStrm.WriteBuffer(FBuffer, kBufferSize - z.avail_out);
      FStrmPos = FStrm.Position();
    }
  } catch (...) {
    deflateEnd(&z);
    FZRec->Open = false;
    throw;
  }
}

int64_t TCompressionStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  if (Offset == 0 && Origin == soCurrent) return static_cast<int64_t>(FZRec->Z.total_in);
  throw ECompressionError(kInvalidOperation);
}

float TCompressionStream::CompressionRate() const {
  const z_stream& z = FZRec->Z;
  if (z.total_in == 0) return 0;
  return (1.0f - static_cast<float>(z.total_out) / static_cast<float>(z.total_in)) * 100.0f;
}

// ---- Decompression -----------------------------------------------------------------------------

TDecompressionStream::TDecompressionStream(TStream& Source) : TCustomZlibStream(Source) {
  z_stream& z = FZRec->Z;
  z.next_in = FBuffer;
  z.avail_in = 0;
  DecompressCheck(inflateInit2(&z, 15));
  FZRec->Open = true;
}

int64_t TDecompressionStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  z_stream& z = FZRec->Z;
  auto* output = static_cast<unsigned char*>(Buffer);
  int64_t done = 0;
  if (FStrm.Position() != FStrmPos) FStrm.SetPosition(FStrmPos);
  while (done < Count && !streamEnd_) {
    const auto room = static_cast<uInt>(std::min<int64_t>(Count - done, 1 << 30));
    z.next_out = output + done;
    z.avail_out = room;
    while (z.avail_out > 0) {
      if (z.avail_in == 0) {
        const int64_t got = FStrm.Read(FBuffer, kBufferSize);
        if (got <= 0) return done + (room - z.avail_out);
        z.next_in = FBuffer;
        z.avail_in = static_cast<uInt>(got);
        FStrmPos = FStrm.Position();
        NotifyProgress();
      }
      const int code = DecompressCheck(inflate(&z, Z_NO_FLUSH));
      if (code == Z_NEED_DICT) throw EDecompressionError("compression error");
      if (code == Z_STREAM_END) {
        streamEnd_ = true;
        break;
      }
    }
    done += room - z.avail_out;
  }
  return done;
}

int64_t TDecompressionStream::Write(const void*, int64_t) { throw EDecompressionError(kInvalidOperation); }

int64_t TDecompressionStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  z_stream& z = FZRec->Z;
  const auto current = static_cast<int64_t>(z.total_out);
  if (Offset == 0 && Origin == soBeginning) {
    DecompressCheck(inflateReset(&z));
    z.next_in = FBuffer;
    z.avail_in = 0;
    streamEnd_ = false;
    FStrm.SetPosition(0);
    FStrmPos = 0;
    return 0;
  }
  int64_t skip;
  if (Origin == soCurrent && Offset >= 0)
    skip = Offset;
  else if (Origin == soBeginning && Offset > current)
    skip = Offset - current;
  else
    throw EDecompressionError(kInvalidOperation);
  unsigned char scratch[kBufferSize];
  while (skip > 0) {
    const int64_t got = Read(scratch, std::min<int64_t>(skip, kBufferSize));
    if (got <= 0) break;
    skip -= got;
  }
  return static_cast<int64_t>(z.total_out);
}

bool TDecompressionStream::AtStreamEnd() const { return streamEnd_; }

// ---- Whole streams -----------------------------------------------------------------------------

void CompressStream(TStream& Source, TStream& Dest) {
  TCompressionStream compressor(clMax, Dest);
  Source.SetPosition(0);
  unsigned char buffer[8192];
  for (;;) {
    const int64_t got = Source.Read(buffer, sizeof buffer);
    if (got <= 0) break;
    compressor.Write(buffer, got);
  }
  compressor.Finish();
}

void DecompressStream(TStream& Dest, TStream& Source) {
  Source.SetPosition(0);
  TDecompressionStream decompressor(Source);
  unsigned char buffer[4096];
  for (;;) {
    const int64_t got = decompressor.Read(buffer, sizeof buffer);
    if (got <= 0) break;
    Dest.WriteBuffer(buffer, got);
  }
  // Data cut short before the end of the zlib stream is an error, not a shorter result.
  if (!decompressor.AtStreamEnd()) throw EDecompressionError("compression error");
}

}  // namespace skin
