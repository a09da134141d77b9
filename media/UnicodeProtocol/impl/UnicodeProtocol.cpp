#include "media/UnicodeProtocol/UnicodeProtocol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Exceptions.h"

namespace media {
namespace {

// Protocols whose URLs pass unconverted, each between colons.
constexpr std::string_view kPassingProtocols = ":unicode:stream:gopher:http:pipe:rtp:tcp:udp:";
constexpr int kIOBufferSize = 32768;
constexpr int kWriteBufferSize = 262144;

class TUtf8CodePage final : public TCodePage {
 public:
  std::string Encode(std::string_view text) const override { return std::string(text); }
  String Decode(std::string_view bytes) const override { return String(bytes); }
};

class TLatin1CodePage final : public TCodePage {
 public:
  std::string Encode(std::string_view text) const override {
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
      const pl::Utf8CodePoint cp = pl::DecodeUtf8(text, i);
      bytes += cp.valid && cp.value <= 0xFF ? static_cast<char>(cp.value) : '?';
      i += cp.size;
    }
    return bytes;
  }
  String Decode(std::string_view bytes) const override {
    std::u16string units;
    for (const unsigned char byte : bytes) units += static_cast<char16_t>(byte);
    return pl::Utf16ToUtf8(units);
  }
};

const TUtf8CodePage g_utf8;
const TLatin1CodePage g_latin1;
std::atomic<const TCodePage*> g_codePage{&g_utf8};

void RequireAVFormat() {
  pl::Assert(ff::avio_alloc_context && ff::av_malloc,
             "Assertion failure (UnicodeProtocol): avformat is not bound");
}

int OpenFlags(int avioFlags) {
  if ((avioFlags & AVIO_FLAG_READ_WRITE) == AVIO_FLAG_READ_WRITE) return O_RDWR | O_CREAT | O_TRUNC;
  if (avioFlags & AVIO_FLAG_WRITE) return O_WRONLY | O_CREAT | O_TRUNC;
  return O_RDONLY;
}

}  // namespace

struct TUnicodeFile {
  int fd = -1;
};

const TCodePage& Utf8CodePage() { return g_utf8; }
const TCodePage& Latin1CodePage() { return g_latin1; }
const TCodePage& AnsiCodePage() { return *g_codePage.load(); }
void SetAnsiCodePage(const TCodePage* codePage) { g_codePage = codePage ? codePage : &g_utf8; }

bool NeedUnicodeURL(std::string_view name) {
  if (const auto colon = name.find(':'); colon != std::string_view::npos) {
    String protocol(1, ':');
    protocol.append(name.substr(0, colon)).push_back(':');
    if (kPassingProtocols.find(protocol) != std::string_view::npos) return false;
  }
  const TCodePage& codePage = AnsiCodePage();
  return codePage.Decode(codePage.Encode(name)) != name;
}

String EncodeUnicodeURL(std::string_view name) { return String(kUnicodeURLPrefix) + String(name); }

bool IsUnicodeURL(std::string_view url) {
  return url.size() > kUnicodeURLPrefix.size() && url.starts_with(kUnicodeURLPrefix);
}

String DecodeUnicodeURL(std::string_view url) {
  for (int part = 0; part < 2; ++part)
    if (const auto colon = url.find(':'); colon != std::string_view::npos) url.remove_prefix(colon + 1);
  return String(url);
}

std::string FileNameToURL(std::string_view name) {
  if (IsUnicodeURL(name)) return std::string(name);  // converted already: the code page would spoil it
  return NeedUnicodeURL(name) ? EncodeUnicodeURL(name) : AnsiCodePage().Encode(name);
}

String URLToFileName(std::string_view url) {
  return IsUnicodeURL(url) ? DecodeUnicodeURL(url) : AnsiCodePage().Decode(url);
}

// ---- The custom IO ----

int UnicodeOpen(TUnicodeFile** file, std::string_view url, int flags) {
  *file = nullptr;
  if (!IsUnicodeURL(url)) return AVERROR(EINVAL);
  const String name = DecodeUnicodeURL(url);
  const int fd = ::open(name.c_str(), OpenFlags(flags) | O_CLOEXEC, 0666);
  if (fd < 0) return AVERROR(errno);
  *file = new TUnicodeFile{fd};
  return 0;
}

int UnicodeRead(void* file, std::uint8_t* buffer, int size) {
  const int fd = static_cast<TUnicodeFile*>(file)->fd;
  ssize_t count;
  do {
    count = ::read(fd, buffer, static_cast<std::size_t>(size));
  } while (count < 0 && errno == EINTR);
  if (count < 0) return AVERROR(errno);
  return count == 0 && size > 0 ? AVERROR_EOF : static_cast<int>(count);
}

int UnicodeWrite(void* file, std::uint8_t* buffer, int size) {
  const int fd = static_cast<TUnicodeFile*>(file)->fd;
  for (int done = 0; done < size;) {
    const ssize_t count = ::write(fd, buffer + done, static_cast<std::size_t>(size - done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return AVERROR(errno);
    done += static_cast<int>(count);
  }
  return size;
}

std::int64_t UnicodeSeek(void* file, std::int64_t position, int whence) {
  const int fd = static_cast<TUnicodeFile*>(file)->fd;
  whence &= ~AVSEEK_FORCE;
  if (whence == AVSEEK_SIZE) {
    struct stat info;
    return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : AVERROR(errno);
  }
  if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return AVERROR(EINVAL);
  const off_t result = ::lseek(fd, static_cast<off_t>(position), whence);
  return result < 0 ? AVERROR(errno) : static_cast<std::int64_t>(result);
}

int UnicodeClose(TUnicodeFile* file) {
  if (!file) return 0;
  const int result = ::close(file->fd) == 0 ? 0 : AVERROR(errno);
  delete file;
  return result;
}

namespace {

// The context over an open file, which it takes over (closed here when no context is made).
int MakeIOContext(AVIOContext** pb, TUnicodeFile* file, int flags) {
  const bool writing = (flags & AVIO_FLAG_WRITE) != 0;
  const bool reading = !writing || (flags & AVIO_FLAG_READ) != 0;
  // A pipe or a terminal cannot seek: the muxers that need to must know.
  const bool seekable = ::lseek(file->fd, 0, SEEK_CUR) >= 0;
  // Written files take the buffer the libraries' own file protocol gives them.
  const int size = writing && seekable ? kWriteBufferSize : kIOBufferSize;
  auto* buffer = static_cast<unsigned char*>(ff::av_malloc(size));
  if (buffer)
    *pb = ff::avio_alloc_context(buffer, size, writing ? 1 : 0, file,
                                 reading ? &UnicodeRead : nullptr,
                                 writing ? &UnicodeWrite : nullptr, &UnicodeSeek);
  if (!*pb) {
    ff::av_free(buffer);
    UnicodeClose(file);
    return AVERROR(ENOMEM);
  }
  if (!seekable) (*pb)->seekable = 0;
  if (writing && seekable) (*pb)->min_packet_size = size;
  return 0;
}

}  // namespace

int UnicodeIOOpen(AVIOContext** pb, std::string_view url, int flags) {
  RequireAVFormat();
  *pb = nullptr;
  TUnicodeFile* file = nullptr;
  if (const int result = UnicodeOpen(&file, url, flags); result < 0) return result;
  return MakeIOContext(pb, file, flags);
}

int UnicodeIOAdopt(AVIOContext** pb, int fd) {
  RequireAVFormat();
  *pb = nullptr;
  return MakeIOContext(pb, new TUnicodeFile{fd}, AVIO_FLAG_WRITE);
}

int UnicodeIOFileDescriptor(const AVIOContext* pb) {
  return IsUnicodeIO(pb) ? static_cast<const TUnicodeFile*>(pb->opaque)->fd : -1;
}

bool IsUnicodeIO(const AVIOContext* pb) { return pb && pb->seek == &UnicodeSeek && pb->opaque; }

int UnicodeIOClose(AVIOContext** pb) {
  if (!pb || !*pb) return 0;
  AVIOContext* context = *pb;
  int result = 0;
  if (context->write_flag) {
    ff::avio_flush(context);
    result = context->error;
  }
  const int closed = UnicodeClose(static_cast<TUnicodeFile*>(context->opaque));
  context->opaque = nullptr;
  ff::av_freep(&context->buffer);
  ff::avio_context_free(pb);
  return result < 0 ? result : closed;
}

int UnicodeOpenInput(AVFormatContext** ps, const char* url, const AVInputFormat* fmt,
                     AVDictionary** options) {
  RequireAVFormat();
  if (!url || !IsUnicodeURL(url)) return ff::avformat_open_input(ps, url, fmt, options);
  AVIOContext* pb = nullptr;
  int result = UnicodeIOOpen(&pb, url, AVIO_FLAG_READ);
  AVFormatContext* context = result < 0 ? nullptr : *ps ? *ps : ff::avformat_alloc_context();
  if (!context) {
    ff::avformat_free_context(*ps);  // the caller's context goes, as avformat_open_input's would
    *ps = nullptr;
    UnicodeIOClose(&pb);
    return result < 0 ? result : AVERROR(ENOMEM);
  }
  context->pb = pb;
  context->flags |= AVFMT_FLAG_CUSTOM_IO;
  result = ff::avformat_open_input(&context, url, fmt, options);  // frees context on failure
  if (result < 0) UnicodeIOClose(&pb);
  *ps = context;
  return result;
}

void UnicodeCloseInput(AVFormatContext** ps) {
  if (!ps || !*ps) return;
  AVIOContext* pb = ((*ps)->flags & AVFMT_FLAG_CUSTOM_IO) && IsUnicodeIO((*ps)->pb) ? (*ps)->pb : nullptr;
  ff::avformat_close_input(ps);
  UnicodeIOClose(&pb);
}

int UnicodeOpenOutput(AVFormatContext* oc, const char* url, int flags, AVDictionary** options) {
  RequireAVFormat();
  if (url && IsUnicodeURL(url)) return UnicodeIOOpen(&oc->pb, url, flags);
  return ff::avio_open2(&oc->pb, url, flags, &oc->interrupt_callback, options);
}

int UnicodeCloseOutput(AVFormatContext* oc) {
  if (!oc || !oc->pb) return 0;
  if (IsUnicodeIO(oc->pb)) return UnicodeIOClose(&oc->pb);
  return ff::avio_closep(&oc->pb);
}

}  // namespace media
