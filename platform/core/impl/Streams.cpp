#include "platform/core/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/core/Exceptions.h"
#include "platform/core/impl/Posix.h"

namespace pl {

namespace {

constexpr int64_t kCopyChunk = 64 * 1024;

// The position `offset` from `origin` names, or -1 when it is negative or the origin is invalid.
int64_t SeekTarget(int64_t offset, TSeekOrigin origin, int64_t current, int64_t size) {
  int64_t base = 0;
  switch (origin) {
    case soBeginning: base = 0; break;
    case soCurrent: base = current; break;
    case soEnd: base = size; break;
    default: return -1;
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return -1;
  return target;
}

}  // namespace

// ---- TStream

int64_t TStream::Size() {
  const int64_t position = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

void TStream::SetSize(int64_t) { throw EWriteError(texts::kWriteError); }

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count < 0 || (count > 0 && Read(buffer, count) != count)) throw EReadError(texts::kReadError);
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count < 0 || (count > 0 && Write(buffer, count) != count)) throw EWriteError(texts::kWriteError);
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  if (count < 0) throw EReadError(texts::kReadError);
  std::vector<unsigned char> chunk(static_cast<size_t>(std::min(count, kCopyChunk)));
  for (int64_t left = count; left > 0;) {
    const int64_t n = std::min(left, kCopyChunk);
    source.ReadBuffer(chunk.data(), n);
    WriteBuffer(chunk.data(), n);
    left -= n;
  }
  return count;
}

// ---- TFileStream

TFileStream::TFileStream(const String& fileName, unsigned mode) : fileName_(fileName) {
  const bool create = (mode & fmCreate) == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (mode & 3) {
      case fmOpenRead: flags |= O_RDONLY; break;
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: throw EFOpenError(texts::FOpenError(fileName, impl::ErrorText(EINVAL)));
    }
  }
  if (fileName.find('\0') != String::npos) {
    errno = EINVAL;  // the system would see only the part before the NUL
  } else {
    do {
      fd_ = ::open(fileName.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
  }
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    errno = EISDIR;
  }
  if (fd_ < 0) {
    const String reason = impl::ErrorText(errno);
    if (create) throw EFCreateError(texts::FCreateError(fileName, reason));
    throw EFOpenError(texts::FOpenError(fileName, reason));
  }
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  int64_t done = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) { return impl::WriteFully(fd_, buffer, count); }

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < soBeginning || origin > soEnd) return -1;
  const off_t result = ::lseek(fd_, static_cast<off_t>(offset), kWhence[origin]);
  return result < 0 ? -1 : static_cast<int64_t>(result);
}

int64_t TFileStream::Size() {
  struct stat st {};
  return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

void TFileStream::SetSize(int64_t newSize) {
  if (newSize < 0 || ::ftruncate(fd_, static_cast<off_t>(newSize)) != 0) throw EWriteError(texts::kWriteError);
  Seek(newSize, soBeginning);
}

// ---- TCustomMemoryStream

void TCustomMemoryStream::SetPointer(const void* data, int64_t size) {
  data_ = data;
  size_ = size;
}

int64_t TCustomMemoryStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  const int64_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, static_cast<const unsigned char*>(data_) + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t target = SeekTarget(offset, origin, position_, size_);
  if (target >= 0) position_ = target;
  return target;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) { stream.WriteBuffer(data_, size_); }

void TCustomMemoryStream::SaveToFile(const String& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// ---- TMemoryStream

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  int64_t end = 0;
  if (count <= 0 || __builtin_add_overflow(position_, count, &end)) return 0;
  if (end > static_cast<int64_t>(bytes_.size())) {
    // The source may be our own bytes (appending the stream to itself), which growing moves.
    const auto* source = static_cast<const unsigned char*>(buffer);
    const unsigned char* old = bytes_.data();
    const bool own = !bytes_.empty() && std::less_equal<>()(old, source) &&
                     std::less<>()(source, old + bytes_.size());
    const size_t offset = own ? static_cast<size_t>(source - old) : 0;
    try {
      bytes_.resize(static_cast<size_t>(end));
    } catch (const std::bad_alloc&) {
      return 0;
    } catch (const std::length_error&) {
      return 0;
    }
    if (own) buffer = bytes_.data() + offset;
    SetPointer(bytes_.data(), end);
  }
  std::memmove(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

void TMemoryStream::SetSize(int64_t newSize) {
  if (newSize < 0) throw EWriteError(texts::kWriteError);
  try {
    bytes_.resize(static_cast<size_t>(newSize));
  } catch (const std::bad_alloc&) {
    throw EWriteError(texts::kWriteError);
  } catch (const std::length_error&) {
    throw EWriteError(texts::kWriteError);
  }
  SetPointer(bytes_.data(), newSize);
  position_ = std::min(position_, newSize);
}

void TMemoryStream::Clear() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  SetPointer(nullptr, 0);
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  const int64_t size = stream.Size();
  SetSize(size);
  stream.ReadBuffer(bytes_.data(), size);
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

// ---- TStringStream

TStringStream::TStringStream(const String& data) {
  WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
  position_ = 0;
}

String TStringStream::DataString() const {
  return String(bytes_.begin(), bytes_.end());
}

// ---- TResourceStream

TResourceStream::TResourceStream(const String& name, const String& type) {
  const TResourceData* resource = FindResource(type, name);
  if (!resource) throw EResNotFound(texts::ResNotFound(name));
  SetPointer(resource->Data, static_cast<int64_t>(resource->Size));
}

int64_t TResourceStream::Write(const void*, int64_t) { return 0; }

}  // namespace pl
