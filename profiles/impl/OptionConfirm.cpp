#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "profiles/OptionDialog.h"
#include "profiles/impl/DiscTarget.h"

namespace profiles {
namespace {

// Box texts that stand for a field value of their own.
struct TextMeaning {
  std::string_view text;
  const char* value;
};

constexpr TextMeaning kChannels[] = {{"立体声", "2"}, {"单声道", "1"}};
constexpr TextMeaning kAspects[] = {{"保持原视频模式", ""},        {"普通视频4:3模式", "4:3"},
                                    {"宽屏视频16:9模式", "16:9"},   {"宽屏视频37:20模式", "37:20"},
                                    {"宽屏视频47:20模式", "47:20"}, {"无视频", ""}};
// Texts that hand on no frame size or frame rate.
constexpr std::string_view kNoSizeTexts[] = {"保持原分辨率", "该格式无视频"};
constexpr std::string_view kNoRateTexts[] = {"保持原帧速率", "无视频"};
constexpr std::string_view kNoVideoBitrate = "无视频";
constexpr std::string_view kAutoSampleRate = "自动音频采样率";
constexpr std::string_view kAutoAudioBitrate = "自动音频比特率";
constexpr std::string_view kKbps = "kbps";

struct DiscTarget {
  std::string_view text;
  const char* type;
  const char* norm;
  const char* ending;  // replaces the output name's extension
};

constexpr DiscTarget kDiscTargets[] = {
    {"PAL_DVD视频压缩器", "dvd", "PAL", "_PAL.mpg"},   {"NTSC_DVD视频压缩器", "dvd", "NTSC", "_NTSC.mpg"},
    {"PAL_SVCD视频压缩器", "svcd", "PAL", "_PAL.mpg"}, {"NTSC_SVCD视频压缩器", "svcd", "NTSC", "_NTSC.mpg"},
    {"PAL_VCD视频压缩器", "vcd", "PAL", "_PAL.mpg"},   {"NTSC_VCD视频压缩器", "vcd", "NTSC", "_NTSC.mpg"},
};

template <typename Entry, std::size_t N>
const Entry* Find(const Entry (&table)[N], std::string_view text) {
  for (const Entry& entry : table)
    if (entry.text == text) return &entry;
  return nullptr;
}

template <std::size_t N>
bool OneOf(const std::string_view (&texts)[N], std::string_view text) {
  for (std::string_view t : texts)
    if (t == text) return true;
  return false;
}

[[noreturn]] void BadBitrate(const pl::String& text) { throw pl::EConvertError(pl::texts::InvalidInteger(text)); }

// "<n> kbps" in bits per second. A whole n is read as an integer; with `decimals` a number with
// a decimal point goes through floating point and its decimal text is read back as an integer
// ("4.75 kbps" is 4750). Everything is read in the C locale.
int KbpsToBitrate(const pl::String& text, bool decimals) {
  const std::size_t kbps = text.find(kKbps);
  if (kbps == pl::String::npos) BadBitrate(text);
  const pl::String number = pl::Trim(std::string_view(text).substr(0, kbps));
  std::int64_t bitsPerSecond = 0;
  if (decimals && number.find('.') != pl::String::npos) {
    double kilo = 0;
    if (!pl::TryStrToFloat(number, kilo) || kilo < 0 || !pl::TryStrToInt64(pl::FloatToStr(kilo * 1000), bitsPerSecond))
      BadBitrate(text);
  } else {
    std::int64_t kilo = 0;
    if (!pl::TryStrToInt64(number, kilo) || kilo < 0 || kilo > std::numeric_limits<int>::max() / 1000)
      BadBitrate(text);
    bitsPerSecond = kilo * 1000;
  }
  if (bitsPerSecond > std::numeric_limits<int>::max()) BadBitrate(text);
  return static_cast<int>(bitsPerSecond);
}

}  // namespace

void ConfirmOptions(const OptionDialogControls& dialog, const pl::String& outputFolder,
                    ProfileFields& fields) {
  ProfileFields out = fields;  // written back only when every text has been read

  if (const TextMeaning* channels = Find(kChannels, dialog.channels.Text()))
    out.Video_AudioChannels = channels->value;

  const pl::String sampleRate = dialog.sampleRate.Text();
  out.Video_AudioSampleRate = sampleRate == kAutoSampleRate ? pl::String(kAutoText) : sampleRate;

  const pl::String audioBitrate = dialog.audioBitrate.Text();
  out.Video_AudioBitrate =
      audioBitrate == kAutoAudioBitrate ? kBitrateNotGiven : KbpsToBitrate(audioBitrate, true);

  const pl::String frameSize = dialog.frameSize.Text();
  out.Video_FrameSize = OneOf(kNoSizeTexts, frameSize) ? pl::String() : frameSize;

  const pl::String frameRate = dialog.frameRate.Text();
  out.Video_FrameRate = OneOf(kNoRateTexts, frameRate) ? pl::String() : frameRate;

  if (const TextMeaning* aspect = Find(kAspects, dialog.aspect.Text()))
    out.Video_FrameAspectRatio = aspect->value;

  const pl::String videoBitrate = dialog.videoBitrate.Text();
  out.Video_VideoBitrate =
      videoBitrate == kNoVideoBitrate ? kBitrateNotGiven : KbpsToBitrate(videoBitrate, false);

  if (const DiscTarget* target = Find(kDiscTargets, dialog.target.Text())) {
    ApplyDiscTarget(out, target->type, target->norm);
    out.Video_OutPutFileName =
        outputFolder + "/" + pl::ChangeFileExt(pl::ExtractFileName(out.Video_OutPutFileName), target->ending);
  }

  fields = std::move(out);
}

}  // namespace profiles
