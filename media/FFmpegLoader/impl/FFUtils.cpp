// Texts, metadata lookup and whole-file reading.

#include "media/FFmpegLoader/FFUtils.h"

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/core/Format.h"

namespace media {
namespace {

// The engine's own texts for the codes that mean the same failure on this system: errno codes
// whose number the libraries of the Windows build shared with this C library, and today's
// codes of the libraries for the same failures. Every other code gets the library's own text.
struct TErrorText {
  int code;
  const char* text;
};
constexpr TErrorText kErrorTexts[] = {
    {AVERROR(ENOENT), "No such file or directory"},
    {AVERROR(EIO), "I/O error"},
    {AVERROR(ENOMEM), "Not enough memory"},
    {AVERROR(EINVAL), "Invalid data found when processing input"},
    {AVERROR_PATCHWELCOME, "Not yet implemented in FFmpeg"},
    {AVERROR_INVALIDDATA, "Invalid data found when processing input"},
    {AVERROR_EOF, "End of file"},
    {AVERROR_DEMUXER_NOT_FOUND, "Unknown format"},
    {AVERROR(EPROTONOSUPPORT), "Unsupported network protocol"},
    {AVERROR_PROTOCOL_NOT_FOUND, "Unsupported network protocol"},
};

constexpr const char* kMediaTypeNames[] = {"Video", "Audio", "Data", "Subtitle", "Attachment"};

}  // namespace

String FormatTimestamp(std::int64_t t) {
  if (t == AV_NOPTS_VALUE) return "N/A";
  const char* sign = t < 0 ? "-" : "";
  const std::int64_t a = t < 0 ? -t : t;
  const std::int64_t seconds = a / 1000000;
  return pl::Format("%s%.2d:%.2d:%.2d.%.3d",
                    {sign, seconds / 3600, seconds / 60 % 60, seconds % 60, a % 1000000 / 1000});
}

std::int64_t FrameDurationUs(AVRational rate) {
  if (rate.num == 0 || rate.den == 0) return 40000;
  const std::int64_t duration = std::int64_t{1000000} * rate.den / rate.num;
  // A negative or sub-microsecond frame would stall every step that advances by it.
  return duration > 0 ? duration : 40000;
}

String FormatAVError(const String& name, int code) {
  for (const TErrorText& row : kErrorTexts)
    if (row.code == code) return name + ": " + row.text;
  // The library's text, which falls back to the C library's and then to
  // "Error number %d occurred".
  char text[AV_ERROR_MAX_STRING_SIZE * 2] = {};
  ff::av_strerror(code, text, sizeof text);
  return name + ": " + (text[0] ? String(text) : pl::Format("Error number %d occurred", {code}));
}

int ReadFileToBuffer(const String& fileName, std::uint8_t*& buffer, int& size) {
  buffer = nullptr;
  size = 0;
  std::FILE* file = ff::fopen(fileName.c_str(), "rb");
  if (!file) return -1;
  long length = -1;
  if (ff::fseek(file, 0, SEEK_END) == 0) length = ff::ftell(file);
  if (length < 0 || ff::fseek(file, 0, SEEK_SET) != 0) {
    ff::fclose(file);
    return -5;
  }
  if (length >= INT_MAX) {
    ff::fclose(file);
    return -12;
  }
  auto* data = static_cast<std::uint8_t*>(ff::av_malloc(static_cast<size_t>(length) + 1));
  if (!data) {
    ff::fclose(file);
    return -12;
  }
  const size_t read = ff::fread(data, 1, static_cast<size_t>(length), file);
  const bool failed = read < static_cast<size_t>(length) && ff::ferror(file);
  ff::fclose(file);
  if (failed) {
    ff::av_free(data);
    return -5;
  }
  data[read] = 0;
  buffer = data;
  size = static_cast<int>(read) + 1;
  return 0;
}

String GetMetadataValue(const AVDictionary* metadata, const String& key, const String& defaultValue) {
  if (!metadata) return defaultValue;
  const AVDictionaryEntry* tag = ff::av_dict_get(metadata, key.c_str(), nullptr, 0);
  return tag && tag->value ? String(tag->value) : defaultValue;
}

String CodecNameText(AVCodecID codecId, std::uint32_t codecTag, bool encoder) {
  const AVCodec* codec = encoder ? ff::avcodec_find_encoder(codecId) : ff::avcodec_find_decoder(codecId);
  if (codec) {
    const String longName = pl::Trim(codec->long_name ? codec->long_name : "");
    return longName.empty() ? String(codec->name) : String(codec->name) + "(" + longName + ")";
  }
  if (codecId == AV_CODEC_ID_MPEG2TS) return "mpeg2ts";
  String fourCC;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((codecTag >> (8 * i)) & 0xFF);
    if (c < 32 || c > 126) return "0x" + pl::LowerCase(pl::IntToHex(codecTag, 4));
    fourCC += c;
  }
  return fourCC + " / 0x" + pl::IntToHex(codecTag, 4);
}

String CodecNameText(const AVCodecContext& codec, bool encoder) {
  return CodecNameText(codec.codec_id, codec.codec_tag, encoder);
}

String CodecNameText(const AVCodecParameters& codec, bool encoder) {
  return CodecNameText(codec.codec_id, codec.codec_tag, encoder);
}

String MediaTypeName(int type) {
  return type >= 0 && type < static_cast<int>(std::size(kMediaTypeNames)) ? kMediaTypeNames[type]
                                                                          : "Unknown";
}

}  // namespace media
