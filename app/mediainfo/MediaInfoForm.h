#pragma once
// TForm9, the modal dialog "视频和音频信息": three skinned group boxes ("文件格式信息",
// "视频格式信息", "音频格式信息") with a caption and a value label for each of the fifteen facts
// of a TMediaInfo, and "确定". Every showing (FormShow) sets the value labels from Info.
//
// Ownership: the dialog owns its controls and skinning component; the skin data is the main
// window's (not owned). Threads: UI thread only.

#include <array>

#include "app/mediainfo/MediaInfo.h"
#include "platform/controls/Forms.h"

namespace skin {
class TbsSkinButton;
class TbsSkinData;
class TbsSkinForm;
class TbsSkinGroupBox;
class TbsSkinStdLabel;
}  // namespace skin

namespace app {

class TForm9 : public pl::TForm {
 public:
  PL_CLASS(TForm9, pl::TForm)
  // Client area 662 x 458, single fixed border, no caption buttons, centred on the desktop.
  TForm9(pl::TComponent* AOwner, skin::TbsSkinData* ASkinData);

  // The facts the next showing displays (the main window's T_ fields).
  TMediaInfo Info;

  // Info := AInfo, then ShowModal.
  int ShowInfo(const TMediaInfo& AInfo);
  // The value label of a fact (Label10 … Label30).
  skin::TbsSkinStdLabel* ValueLabel(TMediaInfoLabel ALabel) const { return FValues[ALabel]; }

  skin::TbsSkinForm* bsSkinForm1 = nullptr;
  std::array<skin::TbsSkinGroupBox*, 3> GroupBoxes{};
  skin::TbsSkinButton* suiButton1 = nullptr;  // "确定"

 private:
  void FormShow();

  std::array<skin::TbsSkinStdLabel*, miLabelCount> FValues{};
};

}  // namespace app
