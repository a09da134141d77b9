#include <utility>

#include "platform/core/Files.h"
#include "profiles/OptionDialog.h"
#include "profiles/ProfileTable.h"
#include "profiles/impl/DiscTarget.h"

namespace profiles {
namespace {

void SetIfGiven(pl::String& field, const char* value) {
  if (value) field = value;
}

// Every field a lookup writes back at its reset value; the ones it never writes are kept.
void ResetLookupFields(ProfileFields& fields) {
  ProfileFields fresh;
  fresh.Video_VideoFilters = std::move(fields.Video_VideoFilters);
  fresh.Video_CopyTimestamp = std::move(fields.Video_CopyTimestamp);
  fresh.Video_TimeStart = fields.Video_TimeStart;
  fresh.Video_TimeLength = fields.Video_TimeLength;
  fields = std::move(fresh);
}

void WriteRowFields(const ProfileRow& row, ProfileFields& fields) {
  SetIfGiven(fields.Video_FileExt, row.fileExt);
  SetIfGiven(fields.Video_VideoCodec, row.videoCodec);
  SetIfGiven(fields.Video_VideoTag, row.videoTag);
  SetIfGiven(fields.Video_AudioCodec, row.audioCodec);
  SetIfGiven(fields.Video_FileFormat, row.fileFormat);
  if (row.HasNoVideo()) fields.Video_DisableVideo = true;
  if (row.IsTargetRow()) ApplyDiscTarget(fields, row.target.type, row.target.norm);
}

void FillBox(OptionBox& box, ListChoice choice) {
  for (const char* item : GetOptionList(choice.list).items) box.AddItem(item);
  box.SetItemIndex(choice.defaultIndex);
}

}  // namespace

void ResetVideoOptions(OptionDialogControls& dialog, ProfileFields& fields) {
  OptionControl* const controls[] = {&dialog.target, &dialog.videoBitrate, &dialog.frameSize,
                                     &dialog.frameRate, &dialog.aspect, &dialog.flipHorizontal,
                                     &dialog.flipVertical, &dialog.negative};
  for (OptionControl* control : controls) control->SetEnabled(true);
  fields.Video_DisableVideo = false;
  fields.Video_FileFormat.clear();
  fields.Video_NormType.clear();
  fields.Video_TargetType.clear();
}

void LookupProfile(int videoSelectType, const pl::String& aFileName, const pl::String& outputFolder,
                   OptionDialogControls& dialog, ProfileFields& fields) {
  dialog.sourceName.SetText(aFileName);
  ResetVideoOptions(dialog, fields);
  const ProfileRow* row = FindProfile(videoSelectType);
  if (!row) return;

  ResetLookupFields(fields);
  fields.Video_OutPutFileName =
      outputFolder + "/" + pl::ChangeFileExt(pl::ExtractFileName(dialog.sourceName.Text()), row->nameExt);
  WriteRowFields(*row, fields);

  OptionBox* const boxes[kVisibleBoxCount] = {&dialog.channels,  &dialog.frameSize,    &dialog.videoBitrate,
                                              &dialog.frameRate, &dialog.audioBitrate, &dialog.sampleRate,
                                              &dialog.aspect};
  for (int slot = 0; slot < kVisibleBoxCount; ++slot) FillBox(*boxes[slot], row->lists[slot]);
  if (row->IsTargetRow()) FillBox(dialog.target, row->target.list);

  if (row->HasNoVideo())
    for (OptionBox* box : {&dialog.frameSize, &dialog.videoBitrate, &dialog.aspect, &dialog.frameRate})
      box->SetEnabled(false);
}

}  // namespace profiles
