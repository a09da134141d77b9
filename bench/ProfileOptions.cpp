#include "bench/ProfileOptions.h"

#include <string_view>
#include <utility>
#include <vector>

#include "app/queue/OutputRecord.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "profiles/OptionDialog.h"
#include "profiles/ProfileFields.h"
#include "profiles/ProfileTable.h"

namespace bench {
namespace {

using pl::String;

// Option controls that only keep their state, enough for the lookup and the confirmation.
class Control : public profiles::OptionControl {
 public:
  void SetEnabled(bool) override {}
};

class Box : public profiles::OptionBox {
 public:
  void SetEnabled(bool) override {}
  void AddItem(const String& text) override { items_.push_back(text); }
  void SetItemIndex(int index) override {
    if (index >= 0 && index < static_cast<int>(items_.size())) text_ = items_[index];
  }
  String Text() const override { return text_; }

 private:
  std::vector<String> items_;
  String text_;
};

class Edit : public profiles::OptionEdit {
 public:
  void SetText(const String& text) override { text_ = text; }
  String Text() const override { return text_; }

 private:
  String text_;
};

// The codec an encoder name of the table writes, as the probe names it.
struct CodecName {
  std::string_view encoder;
  const char* probed;
};
constexpr CodecName kCodecNames[] = {
    {"libx264", "h264"}, {"mpeg4", "mpeg4"}, {"libfaac", "aac"}, {"libmp3lame", "mp3"}};

String ProbedName(const String& encoder) {
  for (const CodecName& name : kCodecNames)
    if (name.encoder == encoder) return name.probed;
  throw pl::Exception("No probe name for the encoder \"" + encoder + "\"");
}

}  // namespace

ProfileOutput ProfileOutputFor(int code, const String& sourceFile, const String& outputFolder) {
  const profiles::ProfileRow* row = profiles::FindProfile(code);
  if (!row) throw pl::Exception("No profile " + pl::IntToStr(code));

  Box channels, frameSize, videoBitrate, frameRate, audioBitrate, sampleRate, aspect, target;
  Control flipHorizontal, flipVertical, negative;
  Edit sourceName;
  profiles::OptionDialogControls dialog{channels,     frameSize,  videoBitrate,   frameRate,
                                        audioBitrate, sampleRate, aspect,         target,
                                        flipHorizontal, flipVertical, negative, sourceName};
  profiles::ProfileFields fields;
  profiles::ResetProfileFields(fields);
  profiles::LookupProfile(code, sourceFile, outputFolder, dialog, fields);
  profiles::ConfirmOptions(dialog, outputFolder, fields);

  ProfileOutput out;
  out.options = app::MakeOutputOptions(fields.Video_OutPutFileName, fields);
  out.caption = row->caption;
  if (!out.options.DisableVideo) out.videoCodecName = ProbedName(fields.Video_VideoCodec);
  out.audioCodecName = ProbedName(fields.Video_AudioCodec);
  return out;
}

}  // namespace bench
