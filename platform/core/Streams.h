#pragma once
// Byte streams and embedded resources.
// TStream is the abstract stream; TFileStream owns a file descriptor, TMemoryStream and
// TStringStream own their bytes, TResourceStream reads (never copies, never writes) the bytes of a
// resource embedded in the program. Sizes and positions are 64-bit. A stream object belongs to one
// thread at a time. The resource registry is filled during static initialisation (see
// pl_embed_resources in cmake/EmbedResources.cmake) and may be searched from any thread.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {

enum TSeekOrigin : int { soBeginning, soCurrent, soEnd };

// TFileStream modes: one access mode, optionally or-ed with a share flag. Share flags are accepted
// and ignored (no locking). fmCreate creates or truncates the file and opens it for reading and
// writing.
constexpr unsigned fmOpenRead = 0x0000;
constexpr unsigned fmOpenWrite = 0x0001;
constexpr unsigned fmOpenReadWrite = 0x0002;
constexpr unsigned fmShareCompat = 0x0000;
constexpr unsigned fmShareExclusive = 0x0010;
constexpr unsigned fmShareDenyWrite = 0x0020;
constexpr unsigned fmShareDenyRead = 0x0030;
constexpr unsigned fmShareDenyNone = 0x0040;
constexpr unsigned fmCreate = 0xFF00;

class TStream : public TObject {
 public:
  PL_CLASS(TStream, TObject)

  // Transfer up to `count` bytes at the position and advance it; answer the bytes transferred
  // (0 at the end or on failure).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  // Moves the position; answers the new position, or -1 (position unchanged) when the target is
  // negative or the origin invalid.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t position) { Seek(position, soBeginning); }
  virtual int64_t Size();
  // Raises EWriteError when the stream cannot take the size.
  virtual void SetSize(int64_t newSize);

  // Exactly `count` bytes or EReadError / EWriteError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies `count` bytes from the source's position; 0 copies the whole source from its start.
  // Answers the bytes copied; a short source raises EReadError.
  int64_t CopyFrom(TStream& source, int64_t count);
};

class TFileStream : public TStream {
 public:
  PL_CLASS(TFileStream, TStream)

  // Raises EFCreateError (fmCreate) or EFOpenError with the system's reason.
  TFileStream(const String& fileName, unsigned mode);
  ~TFileStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override;
  // Truncates or extends the file and moves the position to the new end.
  void SetSize(int64_t newSize) override;

  int Handle() const { return fd_; }
  const String& FileName() const { return fileName_; }

 private:
  String fileName_;
  int fd_ = -1;
};

// A stream over bytes in memory. Reading past the end answers 0 bytes.
class TCustomMemoryStream : public TStream {
 public:
  PL_CLASS(TCustomMemoryStream, TStream)

  const void* Memory() const { return data_; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return size_; }
  void SaveToStream(TStream& stream);
  void SaveToFile(const String& fileName);

 protected:
  void SetPointer(const void* data, int64_t size);
  int64_t position_ = 0;

 private:
  const void* data_ = nullptr;
  int64_t size_ = 0;
};

// Owns its bytes; writing past the end grows the stream (a gap reads as zeros).
class TMemoryStream : public TCustomMemoryStream {
 public:
  PL_CLASS(TMemoryStream, TCustomMemoryStream)

  using TCustomMemoryStream::Memory;
  void* Memory() { return bytes_.data(); }
  int64_t Write(const void* buffer, int64_t count) override;
  // Keeps the position unless it lies past the new end.
  void SetSize(int64_t newSize) override;
  void Clear();
  // Replace the contents with the whole source (from its start) or file; position 0 after.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const String& fileName);

 protected:
  std::vector<unsigned char> bytes_;
};

class TStringStream : public TMemoryStream {
 public:
  PL_CLASS(TStringStream, TMemoryStream)

  explicit TStringStream(const String& data = String());
  // All the bytes, whatever the position.
  String DataString() const;
};

// Read-only view of an embedded resource; writing fails. Raises EResNotFound when the
// (type, name) pair is not embedded.
class TResourceStream : public TCustomMemoryStream {
 public:
  PL_CLASS(TResourceStream, TCustomMemoryStream)

  TResourceStream(const String& name, const String& type);
  int64_t Write(const void* buffer, int64_t count) override;
};

struct TResourceData {
  const unsigned char* Data;
  size_t Size;
};

// The embedded resource of this type and name (ASCII case-insensitive), or null. The data lives
// as long as the program.
const TResourceData* FindResource(std::string_view type, std::string_view name);

namespace impl {
// Called by the generated resource sources during static initialisation; a later registration of
// the same pair replaces the earlier one.
void RegisterResource(const char* type, const char* name, const unsigned char* data, size_t size);
}  // namespace impl

}  // namespace pl
