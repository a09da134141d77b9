#pragma once
// File names handed to the media libraries. A name that the 8-bit code page cannot hold reaches
// them as the URL "unicode:utf8:<the name in UTF-8>"; such a file is read and written by this
// unit itself, through an AVIOContext whose callbacks hold the open file. FileNameToURL converts
// every name the engine hands to the libraries, URLToFileName every name it reads back.
// The libraries cannot open these URLs themselves, so inputs and outputs are opened and closed
// through UnicodeOpenInput / UnicodeCloseInput and UnicodeOpenOutput / UnicodeCloseOutput, which
// take any URL and use the custom IO only for "unicode:utf8:" ones.
//
// The code page is UTF-8 (file names pass unchanged); SetAnsiCodePage injects another one.
// Threads: every function may be called from any thread; an opened context belongs to its caller
// and is used by one thread at a time. Results are new strings owned by the caller.

#include <cstdint>
#include <string_view>

#include "platform/core/String.h"

struct AVDictionary;
struct AVFormatContext;
struct AVInputFormat;
struct AVIOContext;

namespace media {

using pl::String;

// The 8-bit code page that the libraries' own file access takes names in.
class TCodePage {
 public:
  virtual ~TCodePage() = default;
  // A UTF-8 text in the code page; a character it cannot hold becomes '?'.
  virtual std::string Encode(std::string_view text) const = 0;
  // Code-page bytes as UTF-8.
  virtual String Decode(std::string_view bytes) const = 0;
};

const TCodePage& Utf8CodePage();    // bytes pass unchanged both ways
const TCodePage& Latin1CodePage();  // ISO 8859-1
const TCodePage& AnsiCodePage();    // the current one; UTF-8 at start
// Makes `codePage` (which must outlive its use; null: UTF-8) the current code page.
void SetAnsiCodePage(const TCodePage* codePage);

inline constexpr std::string_view kUnicodeURLPrefix = "unicode:utf8:";

// Whether `name` must become a "unicode:utf8:" URL: false for URLs of the protocols unicode,
// stream, gopher, http, pipe, rtp, tcp and udp (exact case); else whether the name changes on
// its way into the code page and back.
bool NeedUnicodeURL(std::string_view name);
String EncodeUnicodeURL(std::string_view name);  // "unicode:utf8:" + name
// Longer than the 13 bytes of "unicode:utf8:" and starting with them.
bool IsUnicodeURL(std::string_view url);
// `url` less everything up to its first colon, then less everything up to the next one.
String DecodeUnicodeURL(std::string_view url);
// The text to hand to the libraries: the URL when NeedUnicodeURL, else the name in the code page.
// A "unicode:utf8:" URL passes unchanged, so converting twice does no harm.
std::string FileNameToURL(std::string_view name);
// The file name of a text that the libraries hold (e.g. a context's url).
String URLToFileName(std::string_view url);

// ---- The custom IO of "unicode:utf8:" URLs (FFmpeg error codes, 0 or more on success) ----

// An open file behind a "unicode:utf8:" URL.
struct TUnicodeFile;

// Opens the file of a "unicode:utf8:" URL: for AVIO_FLAG_READ_WRITE read and write, for
// AVIO_FLAG_WRITE write only (both create or empty the file), else read only. On failure
// AVERROR(errno) (AVERROR(ENOENT) for a missing file) and *file is null; AVERROR(EINVAL) for
// another URL.
int UnicodeOpen(TUnicodeFile** file, std::string_view url, int flags);
// Bytes read, AVERROR_EOF at the end of the file, or an error.
int UnicodeRead(void* file, std::uint8_t* buffer, int size);
// Bytes written (all of them), or an error.
int UnicodeWrite(void* file, std::uint8_t* buffer, int size);
// The new position; the file size for AVSEEK_SIZE; AVSEEK_FORCE is ignored.
std::int64_t UnicodeSeek(void* file, std::int64_t position, int whence);
// Closes and frees the file: 0 on success, else an error. A null file gives 0.
int UnicodeClose(TUnicodeFile* file);

// An AVIOContext over UnicodeOpen's file, seekable where the file is, writable unless read-only
// (flags as for UnicodeOpen). Free it with UnicodeIOClose, never with avio_close.
int UnicodeIOOpen(AVIOContext** pb, std::string_view url, int flags);
// A writing context over the open file `fd` (one the caller opened itself, exclusively say),
// which it takes over: UnicodeIOClose closes it, as does a failure here. 0, or AVERROR(ENOMEM).
int UnicodeIOAdopt(AVIOContext** pb, int fd);
// Whether `pb` was made by UnicodeIOOpen or UnicodeIOAdopt.
bool IsUnicodeIO(const AVIOContext* pb);
// The open file behind such a context; -1 for any other.
int UnicodeIOFileDescriptor(const AVIOContext* pb);
// Flushes written data, closes the file, frees the context and sets *pb to null: 0 on success,
// else the first error of the writes, the flush or the close.
int UnicodeIOClose(AVIOContext** pb);

// avformat_open_input for any URL; a "unicode:utf8:" one is read through UnicodeIOOpen. Needs
// avformat bound. On failure *ps is null and nothing stays open.
int UnicodeOpenInput(AVFormatContext** ps, const char* url, const AVInputFormat* fmt,
                     AVDictionary** options);
// avformat_close_input, closing the custom IO as well.
void UnicodeCloseInput(AVFormatContext** ps);
// Opens oc->pb for `url` with `flags` (AVIO_FLAG_WRITE for a new output): avio_open2 for a plain
// name, UnicodeIOOpen for a "unicode:utf8:" one.
int UnicodeOpenOutput(AVFormatContext* oc, const char* url, int flags, AVDictionary** options);
// Closes oc->pb (whichever way it was opened) and sets it to null; 0 or an error.
int UnicodeCloseOutput(AVFormatContext* oc);

}  // namespace media
