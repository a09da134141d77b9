// Options that check a value before they store it in the pending stream fields: frame size,
// rate, aspect and crop, pixel and sample formats, quantiser scale and matrices, codecs and
// tags, audio rate and channels, the pass, bitstream filters, the filter chain and video hooks.

#include <cctype>
#include <cstring>

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/impl/OptionLog.h"
#include "platform/core/Format.h"

namespace media {

using options::Log;

namespace {

constexpr const char* kVerticalCrop =
    "Vertical crop dimensions are outside the range of the original image.\n"
    "Remember to crop first and scale second.";
constexpr const char* kHorizontalCrop =
    "Horizontal crop dimensions are outside the range of the original image.\n"
    "Remember to crop first and scale second.";

// Cuts `value` off a frame dimension: nothing for 0 or less, a refusal when nothing would stay.
void Crop(TCustomFFmpeg* engine, int value, int& band, int& dimension, const char* refusal) {
  if (value <= 0) return;
  if (value >= dimension) throw FFmpegException(refusal);
  Log(engine, llWarning, "CropXXX is deprecated in favor of the crop avfilter");
  band = value;
  dimension -= value;
}

// Logs every line of a library format table, the header line (index -1) first.
template <typename Fn>
void LogFormatTable(TCustomFFmpeg* engine, int count, Fn line) {
  char buffer[128];
  for (int i = -1; i < count; ++i) {
    buffer[0] = 0;
    if (!line(buffer, static_cast<int>(sizeof buffer), i)) continue;
    Log(engine, llInfo, pl::Trim(buffer));
  }
}

// A four-character codec tag; EAssertionFailed with `what` otherwise.
std::uint32_t CodecTag(const String& value, const char* what) {
  pl::Assert(value.size() == 4, what);
  const auto* c = reinterpret_cast<const unsigned char*>(value.data());
  return c[0] | (c[1] << 8) | (c[2] << 16) | (static_cast<std::uint32_t>(c[3]) << 24);
}

// The integer at the start of `s` (blanks skipped), 0 when there is none; `s` moves past it.
long LeadingInteger(const char*& s) {
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
    value = value < 100000000 ? value * 10 + (*s - '0') : value;
  return negative ? -value : value;
}

// A matrix is made on first use and reused (zeroed) by a later option of the same kind.
void OptMatrix(std::uint16_t*& matrix, const String& value) {
  if (matrix)
    std::memset(matrix, 0, 64 * sizeof(std::uint16_t));
  else
    matrix = static_cast<std::uint16_t*>(ff::av_mallocz(64 * sizeof(std::uint16_t)));
  if (!matrix) throw FFmpegException("Out of memory");
  TCustomFFmpeg::ParseMatrixCoeffs(matrix, value);
}

}  // namespace

void TCustomFFmpeg::OptFrameSize(const String& value) {
  if (value.empty()) return;
  int width = 0, height = 0;
  if (ff::av_parse_video_size(&width, &height, value.c_str()) < 0)
    throw FFmpegException("Incorrect frame size");
  Fframe_width = width;
  Fframe_height = height;
}

void TCustomFFmpeg::OptFrameRate(const String& value) {
  if (value.empty()) return;
  AVRational rate{0, 0};
  if (ff::av_parse_video_rate(&rate, value.c_str()) < 0) throw FFmpegException("Incorrect frame rate");
  Fframe_rate = rate;
}

void TCustomFFmpeg::OptFrameAspectRatio(const String& value) {
  if (value.empty()) return;
  double ratio = 0;
  const std::size_t colon = value.find(':');
  if (colon != String::npos) {
    const int x = pl::StrToIntDef(value.substr(0, colon), 0);
    const int y = pl::StrToIntDef(value.substr(colon + 1), 0);
    if (y > 0) ratio = static_cast<double>(x) / y;
  } else {
    ratio = pl::StrToFloatDef(value, 0);
  }
  if (ratio <= 0)  // a negative ratio is no picture shape either
    throw FFmpegException("Incorrect aspect ratio specification.");
  Fframe_aspect_ratio = static_cast<float>(ratio);
}

void TCustomFFmpeg::OptFrameCropTop(int value) {
  Crop(this, value, Fframe_topBand, Fframe_height, kVerticalCrop);
}
void TCustomFFmpeg::OptFrameCropBottom(int value) {
  Crop(this, value, Fframe_bottomBand, Fframe_height, kVerticalCrop);
}
void TCustomFFmpeg::OptFrameCropLeft(int value) {
  Crop(this, value, Fframe_leftBand, Fframe_width, kHorizontalCrop);
}
void TCustomFFmpeg::OptFrameCropRight(int value) {
  Crop(this, value, Fframe_rightBand, Fframe_width, kHorizontalCrop);
}

void TCustomFFmpeg::OptFramePixFmt(const String& value) {
  if (value == "list") {
    LogFormatTable(this, AV_PIX_FMT_NB, [](char* buf, int size, int i) {
      if (i >= 0 && !ff::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(i))) return false;
      return ff::av_get_pix_fmt_string(buf, size, static_cast<AVPixelFormat>(i)) != nullptr;
    });
    return;
  }
  const AVPixelFormat format = ff::av_get_pix_fmt(value.c_str());
  if (format == AV_PIX_FMT_NONE)
    throw FFmpegException(pl::Format("Unknown pixel format requested: %s", {value}));
  Fframe_pix_fmt = format;
}

void TCustomFFmpeg::OptAudioSampleFmt(const String& value) {
  if (value == "list") {
    LogFormatTable(this, AV_SAMPLE_FMT_NB, [](char* buf, int size, int i) {
      return ff::av_get_sample_fmt_string(buf, size, static_cast<AVSampleFormat>(i)) != nullptr;
    });
    return;
  }
  Faudio_sample_fmt = ff::av_get_sample_fmt(value.c_str());
}

void TCustomFFmpeg::OptQScale(float value) {
  if (!(value > 0) || value > 255) throw FFmpegException("qscale must be > 0.0 and <= 255");
  Fvideo_qscale = value;
}

void TCustomFFmpeg::OptCodec(String& name, int& streamCopy, const String& value) {
  if (value.empty()) return;
  name.clear();
  if (value == "copy")
    streamCopy = 1;
  else
    name = value;
}

void TCustomFFmpeg::OptVideoCodec(const String& value) {
  OptCodec(Fvideo_codec_name, Fvideo_stream_copy, value);
}
void TCustomFFmpeg::OptAudioCodec(const String& value) {
  OptCodec(Faudio_codec_name, Faudio_stream_copy, value);
}
void TCustomFFmpeg::OptSubtitleCodec(const String& value) {
  OptCodec(Fsubtitle_codec_name, Fsubtitle_stream_copy, value);
}

void TCustomFFmpeg::OptVideoTag(const String& value) {
  if (!value.empty()) Fvideo_codec_tag = CodecTag(value, "video tag parameter must be 4 chars");
}
void TCustomFFmpeg::OptAudioTag(const String& value) {
  if (!value.empty()) Faudio_codec_tag = CodecTag(value, "audio tag parameter must be 4 chars");
}
void TCustomFFmpeg::OptSubtitleTag(const String& value) {
  if (!value.empty()) Fsubtitle_codec_tag = CodecTag(value, "subtitle tag parameter must be 4 chars");
}

void TCustomFFmpeg::OptAudioRate(int value) {
  if (value > 0) Faudio_sample_rate = value;
}
void TCustomFFmpeg::OptAudioChannels(int value) {
  if (value > 0) Faudio_channels = value;
}

void TCustomFFmpeg::OptPass(int value) {
  if (value != 1 && value != 2) throw FFmpegException("pass number can be only 1 or 2");
  Fdo_pass = value;
}

void TCustomFFmpeg::OptIntraMatrix(const String& value) { OptMatrix(Fintra_matrix, value); }
void TCustomFFmpeg::OptInterMatrix(const String& value) { OptMatrix(Finter_matrix, value); }

void TCustomFFmpeg::ParseMatrixCoeffs(std::uint16_t* matrix, const String& text) {
  const auto syntaxError = [&](int coeff) {
    return FFmpegException(pl::Format("Syntax error in matrix \"%s\" at coeff %d", {text, coeff}));
  };
  const char* p = text.c_str();
  for (int i = 0; i < 64; ++i) {
    const long coeff = LeadingInteger(p);
    matrix[i] = static_cast<std::uint16_t>(coeff);
    // A zero coefficient would divide by zero in the encoder's quantiser.
    if (matrix[i] == 0) throw syntaxError(i);
    if (i == 63) break;
    const char* comma = std::strchr(p, ',');
    if (!comma) throw syntaxError(i);
    p = comma + 1;
  }
}

void TCustomFFmpeg::OptBitstreamFilter(const String& name, const String& value) {
  if (name.empty() || value.empty() || value[0] == '=') return;
  const std::size_t eq = value.find('=');
  const String filter = eq == String::npos ? value : value.substr(0, eq);
  const String unknown = pl::Format("Unknown bitstream filter %s", {pl::Trim(value)});
  if (!ff::av_bsf_get_by_name(filter.c_str())) throw FFmpegException(unknown);

  const int kind = name[0] == 'v' ? 0 : name[0] == 'a' ? 1 : 2;
  AVBSFContext** chains[] = {&Fvideo_bitstream_filters, &Faudio_bitstream_filters,
                             &Fsubtitle_bitstream_filters};
  AVBSFContext*& chain = *chains[kind];
  TPendingBsf& pending = FPendingBsf[kind];
  // A chain taken over by a stream (or released) starts a new list of names.
  const String names = (chain && chain == pending.Built ? pending.Names + "," : String()) + filter;
  AVBSFContext* rebuilt = nullptr;
  if (ff::av_bsf_list_parse_str(names.c_str(), &rebuilt) < 0 || !rebuilt) throw FFmpegException(unknown);
  if (chain) ff::av_bsf_free(&chain);
  chain = rebuilt;
  pending = {rebuilt, names};
}

void TCustomFFmpeg::OptVideoFilters(const String& value) {
  if (!value.empty()) Fvfilters = value;
}

void TCustomFFmpeg::OptVideoHook(const String& value) {
  const char separator = value.find('|') != String::npos ? '|' : ' ';
  std::vector<String> args;
  std::size_t pos = 0;
  while (args.size() < 64) {
    pos = value.find_first_not_of(separator, pos);
    if (pos == String::npos) break;
    const std::size_t end = value.find(separator, pos);
    args.push_back(value.substr(pos, end == String::npos ? String::npos : end - pos));
    pos = end;
  }
  if (FrameHookAdd(args) != 0) throw FFmpegException("Failed to add video hook function: " + value);
  Fusing_vhook = true;
}

}  // namespace media
