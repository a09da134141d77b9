#include "app/mediainfo/MediaInfoForm.h"

#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/forms/bsSkinForms.h"

namespace app {

namespace {

struct TGroupPlace {
  const char* Caption;
  int Top, Height;
};
constexpr TGroupPlace kGroups[] = {
    {"文件格式信息", 16, 143},
    {"视频格式信息", 171, 97},
    {"音频格式信息", 283, 97},
};
constexpr int kGroupLeft = 56, kGroupWidth = 561;

// Where each fact sits in its group: a row, the first of its columns (three to a row) and how
// many columns it takes (3: the whole row).
struct TFactPlace {
  TMediaInfoLabel Label;
  const char* Caption;
  int Group, Row, Column, Columns;
  int Lines = 1;  // wrapped lines of the value
};
constexpr TFactPlace kFacts[] = {
    {miFileName, "文件名：", 0, 0, 0, 3},
    {miFormatName, "文件格式：", 0, 1, 0, 2},
    {miFileExt, "文件扩展名：", 0, 1, 2, 1},
    {miFileTime, "播放时长：", 0, 2, 0, 1},
    {miFileSize, "文件大小：", 0, 2, 1, 1},
    {miFileBit, "比特率：", 0, 2, 2, 1},
    {miFormatLongName, "文件格式全名： ", 0, 3, 0, 3},
    {miResolution, "视频分辨率：", 1, 0, 0, 1},
    {miFrameRate, "视频帧率：", 1, 0, 1, 1},
    {miVideoBitRate, "视频比特率：", 1, 0, 2, 1},
    {miVideoInfo, "视频流信息：", 1, 1, 0, 3, 3},
    {miSampleRate, "音频采样率：", 2, 0, 0, 1},
    {miChannels, "音频声道：", 2, 0, 1, 1},
    {miAudioBitRate, "音频比特率：", 2, 0, 2, 1},
    {miAudioInfo, "音频流信息：", 2, 1, 0, 3, 3},
};
constexpr int kFirstRow = 30, kRowStep = 26, kLineHeight = 15;
constexpr int kColumnLeft = 18, kColumnWidth = 180, kCaptionWidth = 88;

}  // namespace

TForm9::TForm9(pl::TComponent* AOwner, skin::TbsSkinData* ASkinData) : pl::TForm(AOwner) {
  SetCaption("视频和音频信息");
  SetBorderStyle(pl::bsSingle);
  SetPosition(pl::poDesktopCenter);
  SetClientWidth(662);
  SetClientHeight(458);
  bsSkinForm1 = pl::TComponent::Create<skin::TbsSkinForm>(this);
  bsSkinForm1->SetBorderIcons({});
  bsSkinForm1->ClientWidth = 662;
  bsSkinForm1->ClientHeight = 458;
  bsSkinForm1->SetSkinData(ASkinData);

  for (std::size_t g = 0; g < GroupBoxes.size(); ++g) {
    auto* box = pl::TComponent::Create<skin::TbsSkinGroupBox>(this);
    box->SetBounds(kGroupLeft, kGroups[g].Top, kGroupWidth, kGroups[g].Height);
    box->SetCaption(kGroups[g].Caption);
    box->SetParent(this);
    box->SetSkinData(ASkinData);
    GroupBoxes[g] = box;
  }
  const auto label = [&](pl::TWinControl* parent, const pl::String& text, int x, int y, int w, int h) {
    auto* l = pl::TComponent::Create<skin::TbsSkinStdLabel>(this);
    l->SetAutoSize(false);
    l->SetTransparent(true);
    l->SetBounds(x, y, w, h);
    l->SetCaption(text);
    l->SetParent(parent);
    l->SetSkinData(ASkinData);
    return l;
  };
  for (const TFactPlace& f : kFacts) {
    skin::TbsSkinGroupBox* box = GroupBoxes[static_cast<std::size_t>(f.Group)];
    const int x = kColumnLeft + f.Column * kColumnWidth;
    const int y = kFirstRow + f.Row * kRowStep;
    label(box, f.Caption, x, y, kCaptionWidth, kLineHeight);
    const int valueLeft = x + kCaptionWidth;
    const int valueWidth = f.Columns * kColumnWidth - kCaptionWidth - 6;
    skin::TbsSkinStdLabel* value =
        label(box, f.Label == miChannels ? "11111111111111" : "1111111", valueLeft, y, valueWidth, kLineHeight * f.Lines);
    if (f.Lines > 1)
      value->SetWordWrap(true);
    else
      value->SetEllipsType(skin::bsetEndEllips);
    FValues[f.Label] = value;
  }

  suiButton1 = pl::TComponent::Create<skin::TbsSkinButton>(this);
  suiButton1->SetBounds(542, 403, 75, 25);
  suiButton1->SetCaption("确定");
  suiButton1->SetDefault(true);
  suiButton1->SetCancel(true);  // Escape closes the dialog as well
  suiButton1->SetParent(this);
  suiButton1->SetSkinData(ASkinData);
  suiButton1->OnClick = [this](pl::TObject*) { Close(); };

  OnShow = [this](pl::TObject*) { FormShow(); };
}

void TForm9::FormShow() {
  const TMediaInfoTexts texts = MediaInfoTexts(Info);
  for (std::size_t i = 0; i < texts.size(); ++i) FValues[i]->SetCaption(texts[i]);
}

int TForm9::ShowInfo(const TMediaInfo& AInfo) {
  Info = AInfo;
  return ShowModal();
}

}  // namespace app
