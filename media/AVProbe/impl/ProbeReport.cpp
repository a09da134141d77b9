#include "media/AVProbe/impl/ProbeReport.h"

#include <cstring>
#include <memory>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Format.h"

namespace media::probereport {
namespace {

struct TKeyName {
  const char* Key;
  const char* Name;
};

constexpr TKeyName kKeyNames[] = {
    {"TALB", "album"},     {"TAL", "album"},      {"TCOM", "composer"},  {"TCON", "genre"},
    {"TCO", "genre"},      {"TCOP", "copyright"}, {"TDRL", "date"},      {"TENC", "encoder"},
    {"TEN", "encoder"},    {"TIT2", "title"},     {"TT2", "title"},      {"TLAN", "language"},
    {"TPE1", "artist"},    {"TP1", "artist"},     {"TPOS", "disc"},      {"TPUB", "publisher"},
    {"TRCK", "track"},     {"TRK", "track"},      {"TSOA", "albumsort"}, {"TSOP", "authorsort"},
    {"TSOT", "titlesort"}, {"TYER", "year"},
};

constexpr const char* kLineEnd = "\r\n";

// A decoding context with the stream's parameters, for avcodec_string; never opened.
struct TContextDeleter {
  void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
};
using TContextPtr = std::unique_ptr<AVCodecContext, TContextDeleter>;

TContextPtr ParametersContext(const AVCodecParameters& par) {
  TContextPtr context(ff::avcodec_alloc_context3(nullptr));
  if (context && ff::avcodec_parameters_to_context(context.get(), &par) < 0) context.reset();
  return context;
}

String CodecDescription(const AVCodecParameters& par) {
  const TContextPtr context = ParametersContext(par);
  if (!context) return ff::avcodec_get_name(par.codec_id);
  char text[256] = {};
  ff::avcodec_string(text, sizeof text, context.get(), 0);
  return text;
}

// A rate (or time base) that can be written and inverted.
bool NonZero(AVRational q) { return q.num != 0 && q.den != 0; }

}  // namespace

String MetadataKeyName(const char* key) {
  for (const TKeyName& row : kKeyNames)
    if (std::strcmp(row.Key, key) == 0) return row.Name;
  return key;
}

String FormatFps(double rate, const char* postfix) {
  const std::int64_t v = pl::Round(rate * 100);
  if (v % 100 != 0) return pl::Format(", %3.2f %s", {rate, postfix});
  if (v % 100000 != 0) return pl::Format(", %1.0f %s", {rate, postfix});
  return pl::Format(", %1.0fk %s", {rate / 1000, postfix});
}

String FormatSeconds(std::int64_t microseconds) {
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t magnitude =
      microseconds < 0 ? 0 - static_cast<std::uint64_t>(microseconds) : static_cast<std::uint64_t>(microseconds);
  return pl::Format("%s%d.%.6d", {microseconds < 0 ? "-" : "", magnitude / 1000000, magnitude % 1000000});
}

AVRational RepairedTimeBase(AVRational timeBase) {
  if (timeBase.den == 0) timeBase.den = timeBase.num != 0 ? timeBase.num : 1;
  return timeBase;
}

void AppendMetadata(std::vector<String>& lines, const AVDictionary* metadata, const String& indent) {
  const int count = metadata ? ff::av_dict_count(metadata) : 0;
  if (count == 0) return;
  if (count == 1 && ff::av_dict_get(metadata, "language", nullptr, 0)) return;
  lines.push_back(indent + "Metadata:");
  const AVDictionaryEntry* tag = nullptr;
  while ((tag = ff::av_dict_get(metadata, "", tag, AV_DICT_IGNORE_SUFFIX))) {
    if (std::strcmp(tag->key, "language") == 0) continue;
    lines.push_back(pl::Format("%s  %-16s: %s", {indent, MetadataKeyName(tag->key), tag->value}));
  }
}

void AppendStream(std::vector<String>& lines, const AVFormatContext& context, unsigned index) {
  const AVStream& st = *context.streams[index];
  const AVCodecParameters& par = *st.codecpar;
  const AVRational timeBase = RepairedTimeBase(st.time_base);

  String line = pl::Format("Stream #%d", {index});
  if (context.iformat && (context.iformat->flags & AVFMT_SHOW_IDS))
    line += pl::LowerCase(pl::Format("[0x%x]", {st.id}));
  if (const AVDictionaryEntry* language = ff::av_dict_get(st.metadata, "language", nullptr, 0))
    line += pl::Format("(%s)", {language->value});
  int gcd = static_cast<int>(ff::av_gcd(timeBase.num, timeBase.den));
  if (gcd == 0) gcd = 1;
  line += pl::Format(", %d/%d", {timeBase.num / gcd, timeBase.den / gcd});
  line += ": " + CodecDescription(par);

  const AVRational sar = st.sample_aspect_ratio;
  const AVRational codecSar = par.sample_aspect_ratio;
  if (sar.num != 0 && std::int64_t{sar.num} * codecSar.den != std::int64_t{codecSar.num} * sar.den) {
    int dn = 0, dd = 0;
    ff::av_reduce(&dn, &dd, std::int64_t{par.width} * sar.num, std::int64_t{par.height} * sar.den,
                  1024 * 1024);
    line = pl::Format("%s, PAR %d:%d DAR %d:%d", {line, sar.num, sar.den, dn, dd});
  }

  if (par.codec_type == AVMEDIA_TYPE_VIDEO) {
    // The decoder's time base ("tbc") has no value in a context made from stream parameters.
    if (NonZero(st.avg_frame_rate)) line += FormatFps(av_q2d(st.avg_frame_rate), "fps");
    if (NonZero(st.r_frame_rate)) line += FormatFps(av_q2d(st.r_frame_rate), "tbr");
    if (NonZero(timeBase)) line += FormatFps(1 / av_q2d(timeBase), "tbn");
  }

  if (st.start_time != AV_NOPTS_VALUE)
    line += ", StartTime: " + FormatSeconds(ff::av_rescale_q(st.start_time, timeBase, AV_TIME_BASE_Q));
  if (st.duration == AV_NOPTS_VALUE)
    line += ", Duration: N/A";
  else
    line += ", Duration: " + FormatTimestamp(ff::av_rescale_q(st.duration, timeBase, AV_TIME_BASE_Q));

  lines.push_back(line);
  AppendMetadata(lines, st.metadata, "  ");
}

String FileInfoText(const AVFormatContext& context, std::int64_t fileSize,
                    const TFileStreamInfo& info) {
  std::vector<String> lines;
  lines.push_back("File Name: " + URLToFileName(context.url ? context.url : ""));
  lines.push_back(String("Format Name: ") + (context.iformat ? context.iformat->name : ""));
  lines.push_back(String("Format Long Name: ") +
                  (context.iformat && context.iformat->long_name ? context.iformat->long_name : ""));
  lines.push_back("File Size: " + FormatByteSize(fileSize));
  lines.push_back(info.Duration < 0 ? String("Duration: N/A")
                                    : "Duration: " + FormatTimestamp(info.Duration));
  if (info.StartTime >= 0) lines.push_back("StartTime: " + FormatSeconds(info.StartTime));
  lines.push_back(info.BitRate < 1 ? String("Bit Rate: N/A")
                                   : pl::Format("Bit Rate: %d kb/s", {info.BitRate / 1000}));
  if (info.TimeStamp > 0)
    lines.push_back("Time Stamp: " + FormatDateTimeText("yyyy-mm-dd hh:nn:ss",
                                                        UnixTimeToLocalDateTime(info.TimeStamp)));
  AppendMetadata(lines, context.metadata, "");

  std::vector<bool> shown(context.nb_streams, false);
  for (unsigned j = 0; j < context.nb_programs; ++j) {
    const AVProgram& program = *context.programs[j];
    lines.push_back(pl::Format("Program %d %s@%s",
                               {program.id,
                                GetMetadataValue(program.metadata, "provider_name",
                                                 GetMetadataValue(program.metadata, "service_provider", "N/A")),
                                GetMetadataValue(program.metadata, "name",
                                                 GetMetadataValue(program.metadata, "service_name", "N/A"))}));
    AppendMetadata(lines, program.metadata, "  ");
    for (unsigned k = 0; k < program.nb_stream_indexes; ++k) {
      const unsigned index = program.stream_index[k];
      if (index >= context.nb_streams) continue;
      AppendStream(lines, context, index);
      shown[index] = true;
    }
  }
  for (unsigned i = 0; i < context.nb_streams; ++i)
    if (!shown[i]) AppendStream(lines, context, i);

  String text;
  for (const String& line : lines) text += line + kLineEnd;
  return text;
}

}  // namespace media::probereport
