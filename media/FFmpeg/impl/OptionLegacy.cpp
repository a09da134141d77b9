// Older library option names translated into today's private encoder and muxer options.

#include <algorithm>
#include <array>
#include <string_view>

#include "media/FFmpeg/FFmpegOptions.h"

namespace media {
namespace {

// Whole options that moved into private options (value unchanged but for "partitions").
struct TMovedOption {
  const char* Name;
  TCustomFFmpeg::TPrivateTarget Target;
  const char* NewName;
};
constexpr std::array<TMovedOption, 10> kMovedOptions{{
    {"coder", TCustomFFmpeg::ptVideo, "coder"},
    {"partitions", TCustomFFmpeg::ptVideo, "partitions"},
    {"me_method", TCustomFFmpeg::ptVideo, "me_method"},
    {"sc_threshold", TCustomFFmpeg::ptVideo, "sc_threshold"},
    {"b_strategy", TCustomFFmpeg::ptVideo, "b_strategy"},
    {"directpred", TCustomFFmpeg::ptVideo, "direct-pred"},
    {"wpredp", TCustomFFmpeg::ptVideo, "wpredp"},
    {"cqp", TCustomFFmpeg::ptVideo, "qp"},
    {"muxrate", TCustomFFmpeg::ptMuxer, "muxrate"},
    {"preload", TCustomFFmpeg::ptMuxer, "preload"},
}};

// Flag tokens of a generic option that became private options of their own.
struct TMovedFlag {
  const char* Option;
  const char* Token;
  TCustomFFmpeg::TPrivateTarget Target;
  const char* NewName;
  const char* OnValue;
  const char* OffValue;
};
constexpr std::array<TMovedFlag, 10> kMovedFlags{{
    {"flags2", "mixed_refs", TCustomFFmpeg::ptVideo, "mixed-refs", "1", "0"},
    {"flags2", "wpred", TCustomFFmpeg::ptVideo, "weightb", "1", "0"},
    {"flags2", "dct8x8", TCustomFFmpeg::ptVideo, "8x8dct", "1", "0"},
    {"flags2", "fastpskip", TCustomFFmpeg::ptVideo, "fast-pskip", "1", "0"},
    {"flags2", "bpyramid", TCustomFFmpeg::ptVideo, "b-pyramid", "normal", "none"},
    {"flags2", "aud", TCustomFFmpeg::ptVideo, "aud", "1", "0"},
    {"flags2", "mbtree", TCustomFFmpeg::ptVideo, "mbtree", "1", "0"},
    {"flags2", "psy", TCustomFFmpeg::ptVideo, "psy", "1", "0"},
    {"flags2", "ssim", TCustomFFmpeg::ptVideo, "ssim", "1", "0"},
    {"flags", "scan_offset", TCustomFFmpeg::ptVideo, "scan_offset", "1", "0"},
}};

// The older partition tokens and the encoder's names for them, in the encoder's order.
constexpr std::array<std::array<const char*, 2>, 5> kPartitions{{
    {"parti4x4", "i4x4"}, {"parti8x8", "i8x8"}, {"partp4x4", "p4x4"}, {"partp8x8", "p8x8"},
    {"partb8x8", "b8x8"}}};

struct TFlagToken {
  char Sign;  // '+', '-', or 0 for a leading token without sign
  std::string_view Name;
};

// Splits a flag expression ("+a-b", "a+b") into signed tokens.
std::vector<TFlagToken> SplitFlags(std::string_view value) {
  std::vector<TFlagToken> tokens;
  std::size_t i = 0;
  while (i < value.size()) {
    char sign = 0;
    if (value[i] == '+' || value[i] == '-') sign = value[i++];
    const std::size_t end = value.find_first_of("+-", i);
    const std::size_t stop = end == std::string_view::npos ? value.size() : end;
    tokens.push_back({sign, value.substr(i, stop - i)});
    i = stop;
  }
  return tokens;
}

// "+parti8x8+parti4x4-partp8x8" as the encoder's list ("i4x4,i8x8"), "none" when empty. Tokens
// that are no partition name are kept so that the encoder reports them.
String TranslatePartitions(std::string_view value) {
  std::array<bool, kPartitions.size()> on{};
  std::vector<String> other;
  for (const TFlagToken& token : SplitFlags(value)) {
    const auto it = std::find_if(kPartitions.begin(), kPartitions.end(),
                                 [&](const auto& p) { return token.Name == p[0]; });
    if (it == kPartitions.end()) {
      if (token.Sign != '-' && !token.Name.empty()) other.emplace_back(token.Name);
      continue;
    }
    on[static_cast<std::size_t>(it - kPartitions.begin())] = token.Sign != '-';
  }
  String list;
  for (std::size_t i = 0; i < kPartitions.size(); ++i)
    if (on[i]) list += (list.empty() ? "" : ",") + String(kPartitions[i][1]);
  for (const String& o : other) list += (list.empty() ? "" : ",") + o;
  return list.empty() ? "none" : list;
}

}  // namespace

TLegacyTranslation TranslateLegacyOption(const String& name, const String& value) {
  TLegacyTranslation result;
  for (const TMovedOption& moved : kMovedOptions) {
    if (name != moved.Name) continue;
    result.Legacy = true;
    result.Private.push_back(
        {moved.Target, moved.NewName, name == "partitions" ? TranslatePartitions(value) : value});
    return result;
  }
  bool flagOption = false;
  for (const TMovedFlag& flag : kMovedFlags) flagOption = flagOption || name == flag.Option;
  if (!flagOption) return result;
  for (const TFlagToken& token : SplitFlags(value)) {
    const auto it = std::find_if(kMovedFlags.begin(), kMovedFlags.end(), [&](const TMovedFlag& f) {
      return name == f.Option && token.Name == f.Token;
    });
    if (it == kMovedFlags.end()) {
      if (token.Sign) result.Generic += token.Sign;
      result.Generic += token.Name;
      continue;
    }
    result.Legacy = true;
    result.Private.push_back({it->Target, it->NewName, token.Sign == '-' ? it->OffValue : it->OnValue});
  }
  if (!result.Legacy) result.Generic.clear();
  return result;
}

}  // namespace media
