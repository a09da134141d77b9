#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "profiles/OptionDialog.h"
#include "profiles/ProfileTable.h"
#include "profiles/tests/FakeOptionDialog.h"

namespace profiles {
namespace {

using fakes::CallLog;
using fakes::FakeOptionDialog;

constexpr const char* kSource = "/media/in/clip.part1.mkv";
constexpr const char* kFolder = "/home/u/out";

// Fields as an earlier, cancelled lookup of another profile could have left them.
ProfileFields LeftOverFields() {
  ProfileFields f;
  f.Video_OutPutFileName = "/old/name.avi";
  f.Video_FileExt = ".old";
  f.Video_VideoCodec = "oldvcodec";
  f.Video_VideoTag = "OLDT";
  f.Video_AudioCodec = "oldacodec";
  f.Video_FileFormat = "oldformat";
  f.Video_TargetType = "svcd";
  f.Video_NormType = "NTSC";
  f.Video_DisableVideo = true;
  f.Video_AudioChannels = "1";
  f.Video_AudioVolume = "300";
  f.Video_VideoBitrate = 5;
  f.Video_AudioBitrate = 6;
  f.Video_VideoFilters = "hflip";
  f.Video_TimeStart = 7;
  f.Video_TimeLength = 8;
  return f;
}

struct LookupCase {
  int code;
  const char* nameExt;
  const char* fileExt;
  const char* videoCodec;
  const char* videoTag;
  const char* audioCodec;
  const char* fileFormat;
  const char* targetType;
  const char* normType;
  bool noVideo;
  const char* chosen[8];  // the box texts in fill order, the hidden target box last
  int items[8];           // how many items each box holds
};

// At least one profile of every category, and every special case.
const LookupCase kCases[] = {
    {100, ".avi", ".avi", "mpeg4", "XVID", "libmp3lame", "", "", "", false,
     {"立体声", "保持原分辨率", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {109, ".3gp", ".3gp", "mpeg4", "", "libfaac", "", "", "", false,
     {"单声道", "176*144", "128 kbps", "12", "12 kbps", "8000", "保持原视频模式", ""},
     {1, 11, 15, 7, 6, 1, 2, 0}},
    {111, ".mpg", "", "", "", "", "", "dvd", "PAL", false,
     {"立体声", "704*480", "1200 kbps", "29.97", "128 kbps", "44100", "保持原视频模式", "PAL_DVD视频压缩器"},
     {2, 27, 8, 12, 17, 6, 5, 1}},
    {114, ".rm", "", "rv20", "", "", "", "", "", false,
     {"立体声", "320*240", "528 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {200, ".mp3", ".mp3", "", "", "libmp3lame", "", "", "", true,
     {"立体声", "该格式无视频", "无视频", "无视频", "128 kbps", "44100", "无视频", ""},
     {2, 1, 1, 1, 17, 6, 1, 0}},
    {206, ".ra", ".rm", "", "", "", "", "", "", true,
     {"立体声", "该格式无视频", "无视频", "无视频", "112 kbps", "44100", "无视频", ""},
     {2, 1, 1, 1, 17, 6, 1, 0}},
    {212, ".amr", ".amr", "", "", "libopencore_amrnb", "", "", "", true,
     {"单声道", "该格式无视频", "无视频", "无视频", "7.4 kbps", "8000", "无视频", ""},
     {1, 1, 1, 1, 8, 1, 1, 0}},
    {305, ".asf", ".asf", "msmpeg4", "", "wmav2", "asf", "", "", false,
     {"立体声", "1280*1024", "1200 kbps", "29.97", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 10, 8, 4, 17, 6, 5, 0}},
    {306, ".wmv", ".asf", "wmv2", "", "wmav2", "", "", "", false,
     {"立体声", "1280*1024", "1600 kbps", "29.97", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 10, 8, 4, 17, 6, 5, 0}},
    {411, ".mp4", ".mp4", "libxvid", "", "libfaac", "", "", "", false,
     {"立体声", "640*272", "768 kbps", "25.00", "128 kbps", "48000", "宽屏视频16:9模式", ""},
     {2, 12, 9, 10, 5, 4, 5, 0}},
    {504, ".mp4", ".mp4", "libx264", "", "libfaac", "", "", "", false,
     {"立体声", "1920*1080", "2000 kbps", "29.97", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 25, 11, 10, 5, 4, 5, 0}},
    {505, ".mp4", ".mp4", "mpeg4", "", "libfaac", "", "", "", false,
     {"立体声", "720*406", "768 kbps", "25.00", "128 kbps", "48000", "宽屏视频16:9模式", ""},
     {2, 13, 9, 10, 5, 4, 5, 0}},
    {600, ".mp4", ".mp4", "mpeg4", "", "libfaac", "", "", "", false,
     {"立体声", "320*240", "768 kbps", "29.97", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 5, 7, 3, 5, 4, 5, 0}},
    {700, ".3gp", ".3gp", "mpeg4", "", "libopencore_amrnb", "", "", "", false,
     {"单声道", "176*144", "128 kbps", "12", "7.4 kbps", "8000", "保持原视频模式", ""},
     {1, 11, 15, 7, 8, 1, 5, 0}},
    {702, ".3g2", ".3g2", "mpeg4", "", "libopencore_amrnb", "", "", "", false,
     {"单声道", "176*144", "128 kbps", "12", "10.2 kbps", "8000", "保持原视频模式", ""},
     {1, 11, 15, 7, 8, 1, 5, 0}},
    {708, ".amr", ".amr", "", "", "libopencore_amrnb", "", "", "", true,
     {"单声道", "该格式无视频", "无视频", "无视频", "7.4 kbps", "8000", "无视频", ""},
     {1, 1, 1, 1, 8, 1, 1, 0}},
    {800, ".mp4", ".mp4", "libx264", "", "libfaac", "", "", "", false,
     {"立体声", "320*240", "768 kbps", "25.00", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 7, 9, 10, 5, 4, 5, 0}},
    {906, ".avi", ".avi", "wmv2", "", "libmp3lame", "", "", "", false,
     {"立体声", "1440*1080", "1800 kbps", "30.00", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 4, 9, 10, 5, 4, 5, 0}},
    {909, ".mp4", ".mp4", "msmpeg4v1", "", "libmp3lame", "", "", "", false,
     {"立体声", "1280*720", "1800 kbps", "30.00", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 11, 9, 10, 5, 4, 5, 0}},
    {1002, ".avi", ".avi", "mpeg4", "", "libmp3lame", "", "", "", false,
     {"立体声", "320*240", "600 kbps", "25.00", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 5, 9, 10, 5, 4, 5, 0}},
    {1003, ".mp4", ".mp4", "mpeg4", "", "libfaac", "", "", "", false,
     {"立体声", "320*240", "768 kbps", "25.00", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 2, 9, 10, 5, 4, 5, 0}},
    {1100, ".mp4", ".mp4", "mpeg4", "", "libmp3lame", "", "", "", false,
     {"立体声", "320*240", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 19, 8, 12, 17, 6, 5, 0}},
    {1202, ".flv", "", "", "", "libmp3lame", "", "", "", true,
     {"立体声", "该格式无视频", "无视频", "无视频", "128 kbps", "22050", "无视频", ""},
     {2, 1, 1, 1, 17, 3, 1, 0}},
    {1305, ".mp4", ".mp4", "mpeg4", "DX50", "libfaac", "", "", "", false,
     {"立体声", "保持原分辨率", "1200 kbps", "30.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 14, 12, 6, 5, 5, 5, 0}},
    {1306, ".mp4", ".mp4", "libx264", "", "libfaac", "", "", "", false,
     {"立体声", "1920*1080", "1500 kbps", "30.00", "160 kbps", "48000", "保持原视频模式", ""},
     {2, 14, 12, 6, 5, 5, 5, 0}},
    {1408, ".mpg", "", "", "", "", "", "dvd", "PAL", false,
     {"立体声", "704*480", "1200 kbps", "29.97", "128 kbps", "44100", "保持原视频模式", "PAL_DVD视频压缩器"},
     {2, 27, 8, 12, 17, 6, 5, 1}},
    {1506, ".flv", "", "", "", "libmp3lame", "", "", "", true,
     {"立体声", "该格式无视频", "无视频", "无视频", "128 kbps", "22050", "无视频", ""},
     {2, 1, 1, 1, 17, 3, 1, 0}},
    {1600, ".avi", ".avi", "mpeg4", "DX50", "libmp3lame", "", "", "", false,
     {"立体声", "保持原分辨率", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {1601, ".avi", ".avi", "libx264", "", "libmp3lame", "", "", "", false,
     {"立体声", "1280*720", "1600 kbps", "29.97", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 27, 8, 4, 17, 6, 5, 0}},
    {1700, ".mkv", ".mkv", "mpeg4", "", "libmp3lame", "", "", "", false,
     {"立体声", "保持原分辨率", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {1800, ".wmv", ".wmv", "wmv2", "", "wmav2", "", "", "", false,
     {"立体声", "保持原分辨率", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {1900, ".asf", ".asf", "msmpeg4", "", "wmav2", "asf", "", "", false,
     {"立体声", "保持原分辨率", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {2009, ".mpg", ".mpg", "mpeg2video", "", "", "", "", "", false,
     {"立体声", "640*480", "600 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 11, 12, 17, 6, 5, 0}},
    {2011, ".flv", ".flv", "", "", "libmp3lame", "", "", "", false,
     {"立体声", "保持原分辨率", "816 kbps", "25.00", "128 kbps", "22050", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 3, 5, 0}},
    {2100, ".vob", ".vob", "", "", "libfaac", "", "", "", false,
     {"立体声", "720*480", "1000 kbps", "29.97", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 9, 4, 17, 6, 5, 0}},
    {2207, ".3gp", ".3gp", "mpeg4", "", "libfaac", "", "", "", false,
     {"单声道", "176*144", "128 kbps", "12", "12 kbps", "8000", "保持原视频模式", ""},
     {1, 11, 15, 7, 6, 1, 2, 0}},
    {2300, ".avi", ".avi", "mpeg4", "XVID", "libmp3lame", "", "", "", false,
     {"立体声", "704*480", "816 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 9, 12, 17, 6, 5, 0}},
    {2414, ".mpg", "", "", "", "", "", "vcd", "PAL", false,
     {"立体声", "320*240", "528 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", "PAL_VCD视频压缩器"},
     {2, 27, 8, 12, 17, 6, 5, 1}},
    {2501, ".mpg", "", "", "", "", "", "vcd", "NTSC", false,
     {"立体声", "320*240", "528 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", "NTSC_VCD视频压缩器"},
     {2, 27, 8, 12, 17, 6, 5, 1}},
    {2503, ".mpg", "", "", "", "", "", "svcd", "NTSC", false,
     {"立体声", "480*480", "528 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", "NTSC_SVCD视频压缩器"},
     {2, 27, 8, 12, 17, 6, 5, 1}},
    {2505, ".mpg", "", "", "", "", "", "dvd", "NTSC", false,
     {"立体声", "704*480", "1200 kbps", "29.97", "128 kbps", "44100", "保持原视频模式", "NTSC_DVD视频压缩器"},
     {2, 27, 8, 12, 17, 6, 5, 1}},
    {2603, ".mov", ".mov", "", "", "libfaac", "", "", "", false,
     {"立体声", "保持原分辨率", "528 kbps", "20.00", "96 kbps", "32000", "保持原视频模式", ""},
     {2, 27, 9, 12, 17, 6, 5, 0}},
    {2703, ".mp4", ".mp4", "libx264", "", "libmp3lame", "", "", "", false,
     {"立体声", "保持原分辨率", "1200 kbps", "25.00", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 27, 8, 12, 17, 6, 5, 0}},
    {2809, ".3gp", ".3gp", "h263", "", "libfaac", "", "", "", false,
     {"立体声", "176*144", "128 kbps", "12", "48 kbps", "32000", "保持原视频模式", ""},
     {2, 11, 15, 7, 8, 7, 5, 0}},
    {2815, ".mp3", ".mp3", "", "", "libmp3lame", "", "", "", true,
     {"立体声", "该格式无视频", "无视频", "无视频", "128 kbps", "44100", "无视频", ""},
     {2, 1, 1, 1, 17, 6, 1, 0}},
    {2912, ".mp3", ".mp3", "", "", "libmp3lame", "", "", "", true,
     {"立体声", "该格式无视频", "无视频", "无视频", "128 kbps", "44100", "无视频", ""},
     {2, 1, 1, 1, 17, 6, 1, 0}},
    {3001, ".mp4", ".mp4", "mpeg4", "", "libfaac", "", "", "", false,
     {"立体声", "3840*2160", "1200 kbps", "30.00", "128 kbps", "48000", "保持原视频模式", ""},
     {2, 18, 11, 10, 5, 4, 5, 0}},
    {3112, ".mpg", ".mpg", "mpeg2video", "", "", "", "", "", false,
     {"立体声", "1280*720", "1800 kbps", "29.97", "128 kbps", "44100", "保持原视频模式", ""},
     {2, 17, 11, 12, 17, 6, 5, 0}},
};

TEST(ProfileLookupTest, WritesTheProfilesFieldsAndFillsItsBoxes) {
  for (const LookupCase& c : kCases) {
    SCOPED_TRACE(c.code);
    FakeOptionDialog dialog;
    ProfileFields fields = LeftOverFields();
    LookupProfile(c.code, kSource, kFolder, dialog.controls, fields);

    EXPECT_EQ(dialog.sourceName.text, kSource);
    EXPECT_EQ(fields.Video_OutPutFileName, std::string(kFolder) + "/clip.part1" + c.nameExt);
    EXPECT_EQ(fields.Video_FileExt, c.fileExt);
    EXPECT_EQ(fields.Video_VideoCodec, c.videoCodec);
    EXPECT_EQ(fields.Video_VideoTag, c.videoTag);
    EXPECT_EQ(fields.Video_AudioCodec, c.audioCodec);
    EXPECT_EQ(fields.Video_FileFormat, c.fileFormat);
    EXPECT_EQ(fields.Video_TargetType, c.targetType);
    EXPECT_EQ(fields.Video_NormType, c.normType);
    EXPECT_EQ(fields.Video_DisableVideo, c.noVideo);
    const bool target = *c.targetType != '\0';
    EXPECT_EQ(fields.Video_VideoBitrate, target ? -1000 : -1);
    EXPECT_EQ(fields.Video_AudioBitrate, target ? -1000 : -1);
    EXPECT_EQ(fields.Video_AudioVolume, "256");
    for (const std::string* text : {&fields.Video_AudioChannels, &fields.Video_AudioSampleRate,
                                    &fields.Video_FrameSize, &fields.Video_FrameRate, &fields.Video_FrameAspectRatio})
      EXPECT_EQ(*text, "");
    // A lookup never writes these.
    EXPECT_EQ(fields.Video_VideoFilters, "hflip");
    EXPECT_EQ(fields.Video_TimeStart, 7);
    EXPECT_EQ(fields.Video_TimeLength, 8);

    const auto boxes = dialog.Boxes();
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      SCOPED_TRACE(b);
      EXPECT_EQ(boxes[b]->text, c.chosen[b]);
      EXPECT_EQ(static_cast<int>(boxes[b]->items.size()), c.items[b]);
      const bool videoBox = boxes[b] == &dialog.frameSize || boxes[b] == &dialog.videoBitrate ||
                            boxes[b] == &dialog.frameRate || boxes[b] == &dialog.aspect;
      EXPECT_EQ(boxes[b]->enabled, !(videoBox && c.noVideo));
    }
  }
}

TEST(ProfileLookupTest, BoxesHoldExactlyTheirListsInOrder) {
  FakeOptionDialog dialog;
  ProfileFields fields;
  LookupProfile(111, kSource, kFolder, dialog.controls, fields);
  const ProfileRow& row = *FindProfile(111);
  const auto boxes = dialog.Boxes();
  for (int slot = 0; slot < kVisibleBoxCount; ++slot) {
    const auto items = GetOptionList(row.lists[slot].list).items;
    EXPECT_EQ(boxes[slot]->items, std::vector<std::string>(items.begin(), items.end())) << slot;
  }
  EXPECT_EQ(dialog.target.items, std::vector<std::string>{"PAL_DVD视频压缩器"});
  EXPECT_EQ(dialog.target.itemIndex, 0);
  EXPECT_EQ(dialog.frameSize.items.front(), "保持原分辨率");
  EXPECT_EQ(dialog.frameSize.items.back(), "2560*1600");
}

// The log without the item texts: one "<box>.add" per box run, then the index and enable calls.
std::vector<std::string> Shape(const CallLog& log) {
  std::vector<std::string> shape;
  for (const std::string& call : log) {
    const std::string head = call.substr(0, call.find(' '));
    if (head.ends_with(".add") && !shape.empty() && shape.back() == head) continue;
    shape.push_back(head.ends_with(".add") ? head : call);
  }
  return shape;
}

TEST(ProfileLookupTest, ResetsThenFillsAndDisablesInOrder) {
  FakeOptionDialog dialog;
  ProfileFields fields;
  LookupProfile(200, kSource, kFolder, dialog.controls, fields);
  const std::vector<std::string> expected = {
      "target.enabled 1",      "videoBitrate.enabled 1", "frameSize.enabled 1",    "frameRate.enabled 1",
      "aspect.enabled 1",      "flipHorizontal.enabled 1", "flipVertical.enabled 1", "negative.enabled 1",
      "channels.add",          "channels.index 0",       "frameSize.add",          "frameSize.index 0",
      "videoBitrate.add",      "videoBitrate.index 0",   "frameRate.add",          "frameRate.index 0",
      "audioBitrate.add",      "audioBitrate.index 10",  "sampleRate.add",         "sampleRate.index 4",
      "aspect.add",            "aspect.index 0",         "frameSize.enabled 0",    "videoBitrate.enabled 0",
      "aspect.enabled 0",      "frameRate.enabled 0"};
  EXPECT_EQ(Shape(dialog.log), expected);

  FakeOptionDialog disc;
  LookupProfile(2505, kSource, kFolder, disc.controls, fields);
  const auto shape = Shape(disc.log);
  ASSERT_GE(shape.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(shape.end() - 4, shape.end()),
            (std::vector<std::string>{"aspect.add", "aspect.index 0", "target.add", "target.index 0"}));
}

TEST(ProfileLookupTest, CodeWithoutProfileOnlyResetsTheVideoOptions) {
  for (int code : {0, -1, 99, 115, 1511, 3113}) {
    SCOPED_TRACE(code);
    FakeOptionDialog dialog;
    dialog.frameSize.enabled = dialog.flipVertical.enabled = false;
    ProfileFields fields = LeftOverFields();
    LookupProfile(code, kSource, kFolder, dialog.controls, fields);

    ProfileFields expected = LeftOverFields();
    expected.Video_DisableVideo = false;
    expected.Video_FileFormat.clear();
    expected.Video_NormType.clear();
    expected.Video_TargetType.clear();
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(dialog.sourceName.text, kSource);
    for (fakes::FakeBox* box : dialog.Boxes()) {
      EXPECT_TRUE(box->items.empty());
      EXPECT_EQ(box->text, "");
    }
    EXPECT_TRUE(dialog.frameSize.enabled && dialog.flipVertical.enabled);
  }
}

TEST(ProfileLookupTest, NamesTheOutputAfterTheSourceFile) {
  struct Case {
    const char* source;
    const char* folder;
    const char* output;
  };
  const Case cases[] = {
      {"/media/in/clip.part1.mkv", "/out", "/out/clip.part1.avi"},
      {"/media/in/clip", "/out", "/out/clip.avi"},
      {"/media/in.d/clip", "/out", "/out/clip.avi"},  // a dot in a folder is no extension
      {"clip.mov", "/out", "/out/clip.avi"},
      {"/media/in/影片 1.rmvb", "/home/u/Tolvane视频输出", "/home/u/Tolvane视频输出/影片 1.avi"},
      {"/media/in/clip.mkv", "", "/clip.avi"},           // the folder text is taken as it is
      {"/media/in/clip.mkv", "/out/", "/out//clip.avi"},
  };
  for (const Case& c : cases) {
    FakeOptionDialog dialog;
    ProfileFields fields;
    LookupProfile(100, c.source, c.folder, dialog.controls, fields);
    EXPECT_EQ(fields.Video_OutPutFileName, c.output) << c.source;
  }
}

TEST(ProfileLookupTest, NothingOfACancelledLookupLeaksIntoTheNext) {
  ProfileFields fields;
  ResetProfileFields(fields);
  FakeOptionDialog first;
  LookupProfile(100, kSource, kFolder, first.controls, fields);  // AVI, then cancelled
  FakeOptionDialog second;
  LookupProfile(114, kSource, kFolder, second.controls, fields);  // RM sets only its video codec
  EXPECT_EQ(fields.Video_VideoCodec, "rv20");
  EXPECT_EQ(fields.Video_AudioCodec, "");
  EXPECT_EQ(fields.Video_VideoTag, "");
  EXPECT_EQ(fields.Video_FileExt, "");
  EXPECT_EQ(fields.Video_OutPutFileName, std::string(kFolder) + "/clip.part1.rm");

  FakeOptionDialog third;
  LookupProfile(200, kSource, kFolder, third.controls, fields);  // no video, then cancelled
  FakeOptionDialog fourth;
  LookupProfile(1600, kSource, kFolder, fourth.controls, fields);
  EXPECT_FALSE(fields.Video_DisableVideo);
  EXPECT_TRUE(fourth.frameSize.enabled && fourth.videoBitrate.enabled && fourth.frameRate.enabled &&
              fourth.aspect.enabled);

  FakeOptionDialog fifth;
  LookupProfile(1202, kSource, kFolder, fifth.controls, fields);  // FLV audio after AVI video
  EXPECT_EQ(fields.Video_VideoCodec, "");
  EXPECT_EQ(fields.Video_VideoTag, "");
  EXPECT_EQ(fields.Video_FileExt, "");
  EXPECT_TRUE(fields.Video_DisableVideo);
}

TEST(ProfileLookupTest, AudioFormatRowsWithoutVideoListsTurnVideoOff) {
  for (const ProfileRow& row : ProfileRows()) {
    FakeOptionDialog dialog;
    ProfileFields fields;
    LookupProfile(row.code, kSource, kFolder, dialog.controls, fields);
    EXPECT_EQ(fields.Video_DisableVideo, row.HasNoVideo()) << row.code;
    EXPECT_EQ(dialog.frameSize.enabled, !row.HasNoVideo()) << row.code;
  }
}

TEST(ProfileLookupTest, ResetsOfTheMainWindowAndTheDialog) {
  ProfileFields fields = LeftOverFields();
  ResetProfileFields(fields);
  EXPECT_EQ(fields, ProfileFields{});
  EXPECT_EQ(fields.Video_AudioVolume, "256");
  EXPECT_EQ(fields.Video_VideoBitrate, -1);
  EXPECT_EQ(fields.Video_AudioBitrate, -1);
  EXPECT_EQ(fields.Video_TimeStart, -1);
  EXPECT_EQ(fields.Video_TimeLength, -1);
  EXPECT_FALSE(fields.Video_DisableVideo);
  EXPECT_EQ(fields.Video_OutPutFileName, "");

  FakeOptionDialog dialog;
  fields = LeftOverFields();
  ResetVideoOptions(dialog.controls, fields);
  EXPECT_EQ(dialog.log, (CallLog{"target.enabled 1", "videoBitrate.enabled 1", "frameSize.enabled 1",
                                 "frameRate.enabled 1", "aspect.enabled 1", "flipHorizontal.enabled 1",
                                 "flipVertical.enabled 1", "negative.enabled 1"}));
  EXPECT_FALSE(fields.Video_DisableVideo);
  EXPECT_EQ(fields.Video_FileFormat + fields.Video_NormType + fields.Video_TargetType, "");
  EXPECT_EQ(fields.Video_VideoCodec, "oldvcodec");
}

}  // namespace
}  // namespace profiles
