// One output of a task: its record's calls, the output itself, then its extra streams.

#include "media/FFmpegQueue/FFmpegTask.h"

namespace media {

bool TFFmpeg::SetOutputFile(const String& AFileName, POutputOptions AOptions, String& AErrMsg,
                            const std::function<void()>& AOnCustomHook) {
  const int slot = Fnb_output_files;
  pl::TStringList list;  // defaults and the extra streams' options of this output
  bool added = false;
  try {
    bool join = false;
    if (AOptions) {
      if (AOptions->FileName.empty()) AOptions->FileName = AFileName;
      SetOutputOptions(slot, *AOptions);
      ApplyCalls(OutputFileCalls(*AOptions, list));
      if (AOptions->CustomHook && AOnCustomHook) AOnCustomHook();
      join = AOptions->Join;
    } else {
      ResetOutputOptions(slot);
    }
    if (OptOutputFile(AFileName, join) < 0) {
      AErrMsg = LastErrMsg();
      ResetOutputOptions(slot);
      return false;
    }
    added = true;
    if (AOptions) ApplyCalls(StreamOptionCalls(AOptions->ExtOptions, list));
    return true;
  } catch (const pl::Exception& e) {
    AErrMsg = e.Message();
    // An output that was added stays, even when one of its extra streams failed.
    if (!added && slot >= 0 && slot < FMaxFiles) ResetOutputOptions(slot);
    return false;
  }
}

bool TFFmpeg::WantsCustomHook() const {
  for (int slot = 0; slot < Fnb_output_files && slot < static_cast<int>(FOutputOptions.size()); ++slot)
    if (FOutputOptions[slot] && FOutputOptions[slot]->CustomHook) return true;
  return false;
}

}  // namespace media
