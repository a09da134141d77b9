#pragma once
// What the output profile table does to the options dialog and to the main window's profile
// fields: the lookup that fills the dialog's option boxes for a profile code, the dialog's video
// reset, and the confirmation that reads the chosen texts back into the profile fields.
// The dialog owns its controls and implements the small interfaces below over them; the table
// only borrows them for one call. Every function here runs on the user-interface thread.

#include "platform/core/String.h"
#include "profiles/ProfileFields.h"

namespace profiles {

// A control the table can switch on or off.
class OptionControl {
 public:
  virtual ~OptionControl() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

// A fixed-list combo box.
class OptionBox : public OptionControl {
 public:
  // Appends one item as the last one.
  virtual void AddItem(const pl::String& text) = 0;
  // Selects the item at `index` (from 0, inside the list); Text() is that item's text afterwards.
  virtual void SetItemIndex(int index) = 0;
  virtual pl::String Text() const = 0;
};

// A read-only text edit.
class OptionEdit {
 public:
  virtual ~OptionEdit() = default;
  virtual void SetText(const pl::String& text) = 0;
  virtual pl::String Text() const = 0;
};

// The options dialog's controls that the table uses (the dialog's names in brackets).
struct OptionDialogControls {
  OptionBox& channels;        // [suiComboBox10]
  OptionBox& frameSize;       // [suiComboBox3]
  OptionBox& videoBitrate;    // [suiComboBox2]
  OptionBox& frameRate;       // [suiComboBox4]
  OptionBox& audioBitrate;    // [suiComboBox6]
  OptionBox& sampleRate;      // [suiComboBox7]
  OptionBox& aspect;          // [suiComboBox8]
  OptionBox& target;          // [suiComboBox1], the hidden disc-target box
  OptionControl& flipHorizontal;  // [suiCheckBox2]
  OptionControl& flipVertical;    // [suiCheckBox3]
  OptionControl& negative;        // [suiCheckBox4]
  OptionEdit& sourceName;     // [suiEdit1], hidden: the source file of the lookup
};

// The dialog's video reset: enables the target, video bit rate, frame size, frame rate and
// aspect boxes and the three filter check boxes (in this order), turns video on and empties the
// container format, the norm and the target.
void ResetVideoOptions(OptionDialogControls& dialog, ProfileFields& fields);

// The profile lookup for `videoSelectType`, run by the dialog's show step on emptied boxes: puts
// `aFileName` into the dialog's source edit, runs ResetVideoOptions, and for a profile code
// resets the other fields a lookup writes to ResetProfileFields' values (so nothing of an
// earlier, cancelled lookup stays), names the output `outputFolder` + "/" + the source's file
// name with the profile's extension, writes the profile's fields, fills the option boxes with
// their lists and default choices and, for a profile without video, disables the frame size,
// video bit rate, aspect and frame rate boxes. A code without a profile changes nothing more.
void LookupProfile(int videoSelectType, const pl::String& aFileName, const pl::String& outputFolder,
                   OptionDialogControls& dialog, ProfileFields& fields);

// The dialog's confirmation: reads the chosen texts of the boxes and writes the profile fields
// they stand for; a disc target in the hidden box overrides the other choices and renames the
// output into `outputFolder` with the ending "_PAL.mpg" or "_NTSC.mpg". A bit-rate text that is
// no "<number> kbps" raises EConvertError and leaves `fields` unchanged.
void ConfirmOptions(const OptionDialogControls& dialog, const pl::String& outputFolder,
                    ProfileFields& fields);

}  // namespace profiles
