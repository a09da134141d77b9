#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/testkit/TestFiles.h"
#include "profiles/OptionDialog.h"
#include "profiles/ProfileTable.h"
#include "profiles/tests/FakeOptionDialog.h"

namespace profiles {
namespace {

using fakes::FakeOptionDialog;

// The texts shown in the boxes when the user confirms.
struct Choice {
  const char* channels;
  const char* sampleRate;
  const char* audioBitrate;
  const char* frameSize;
  const char* frameRate;
  const char* aspect;
  const char* videoBitrate;
  const char* target = "";
};

void Show(FakeOptionDialog& dialog, const Choice& choice) {
  dialog.channels.text = choice.channels;
  dialog.sampleRate.text = choice.sampleRate;
  dialog.audioBitrate.text = choice.audioBitrate;
  dialog.frameSize.text = choice.frameSize;
  dialog.frameRate.text = choice.frameRate;
  dialog.aspect.text = choice.aspect;
  dialog.videoBitrate.text = choice.videoBitrate;
  dialog.target.text = choice.target;
}

ProfileFields Confirm(const Choice& choice, ProfileFields fields = {}) {
  FakeOptionDialog dialog;
  Show(dialog, choice);
  ConfirmOptions(dialog.controls, "/out", fields);
  return fields;
}

struct ReadBack {
  Choice choice;
  const char* channels;
  const char* sampleRate;
  int audioBitrate;
  const char* frameSize;
  const char* frameRate;
  const char* aspect;
  int videoBitrate;
};

TEST(OptionConfirmTest, ChosenTextsBecomeProfileFields) {
  const ReadBack cases[] = {
      {{"立体声", "44100", "128 kbps", "保持原分辨率", "25.00", "保持原视频模式", "816 kbps"},
       "2", "44100", 128000, "", "25.00", "", 816000},
      {{"单声道", "8000", "7.4 kbps", "176*144", "12", "普通视频4:3模式", "128 kbps"},
       "1", "8000", 7400, "176*144", "12", "4:3", 128000},
      {{"立体声", "48000", "4.75 kbps", "720*576", "1", "宽屏视频16:9模式", "4000 kbps"},
       "2", "48000", 4750, "720*576", "1", "16:9", 4000000},
      {{"立体声", "22050", "12.2 kbps", "3840*2160", "29.97", "宽屏视频37:20模式", "8 kbps"},
       "2", "22050", 12200, "3840*2160", "29.97", "37:20", 8000},
      {{"立体声", "32000", "5.15 kbps", "1920*1080", "23.97", "宽屏视频47:20模式", "2500 kbps"},
       "2", "32000", 5150, "1920*1080", "23.97", "47:20", 2500000},
      // No video: the four video boxes hand on nothing.
      {{"立体声", "44100", "320 kbps", "该格式无视频", "无视频", "无视频", "无视频"},
       "2", "44100", 320000, "", "", "", -1000},
      {{"单声道", "自动音频采样率", "自动音频比特率", "保持原分辨率", "保持原帧速率", "保持原视频模式", "无视频"},
       "1", "AUTO", -1000, "", "", "", -1000},
  };
  for (const ReadBack& c : cases) {
    SCOPED_TRACE(c.choice.audioBitrate);
    const ProfileFields after = Confirm(c.choice);
    EXPECT_EQ(after.Video_AudioChannels, c.channels);
    EXPECT_EQ(after.Video_AudioSampleRate, c.sampleRate);
    EXPECT_EQ(after.Video_AudioBitrate, c.audioBitrate);
    EXPECT_EQ(after.Video_FrameSize, c.frameSize);
    EXPECT_EQ(after.Video_FrameRate, c.frameRate);
    EXPECT_EQ(after.Video_FrameAspectRatio, c.aspect);
    EXPECT_EQ(after.Video_VideoBitrate, c.videoBitrate);
    EXPECT_EQ(after.Video_TargetType, "");  // an empty target box selects no target
    EXPECT_EQ(after.Video_AudioVolume, "256");
  }
}

TEST(OptionConfirmTest, UnknownChannelAndAspectTextsLeaveTheirFields) {
  ProfileFields before;
  before.Video_AudioChannels = "6";
  before.Video_FrameAspectRatio = "5:4";
  const ProfileFields after = Confirm({"", "44100", "128 kbps", "", "", "", "816 kbps"}, before);
  EXPECT_EQ(after.Video_AudioChannels, "6");
  EXPECT_EQ(after.Video_FrameAspectRatio, "5:4");
  EXPECT_EQ(after.Video_FrameSize, "");
}

// Every item of every list maps to a value; bit rates are the number before "kbps" times 1000.
TEST(OptionConfirmTest, EveryListItemReadsBack) {
  for (const OptionList& list : OptionLists()) {
    const std::string name = list.name;
    for (const char* item : list.items) {
      SCOPED_TRACE(name + " " + item);
      Choice choice{"立体声", "44100", "128 kbps", "保持原分辨率", "25.00", "保持原视频模式", "816 kbps"};
      const char** slot = name.starts_with("CH")    ? &choice.channels
                          : name.starts_with("SR")  ? &choice.sampleRate
                          : name.starts_with("ABR") ? &choice.audioBitrate
                          : name.starts_with("RES") ? &choice.frameSize
                          : name.starts_with("FPS") ? &choice.frameRate
                          : name.starts_with("ASP") ? &choice.aspect
                          : name.starts_with("VBR") ? &choice.videoBitrate
                                                    : &choice.target;
      *slot = item;
      ProfileFields fields;
      ASSERT_NO_THROW(fields = Confirm(choice));
      const std::string text = item;
      if (text.ends_with(" kbps")) {
        const std::string number = text.substr(0, text.size() - 5);
        const int expected = static_cast<int>(std::stod(number) * 1000 + 0.5);
        EXPECT_EQ(slot == &choice.audioBitrate ? fields.Video_AudioBitrate : fields.Video_VideoBitrate, expected);
      }
    }
  }
}

TEST(OptionConfirmTest, AmrBitRatesGoThroughTheirDecimalText) {
  const std::pair<const char*, int> cases[] = {{"4.75 kbps", 4750}, {"5.15 kbps", 5150}, {"5.9 kbps", 5900},
                                               {"6.7 kbps", 6700},  {"7.4 kbps", 7400},  {"7.95 kbps", 7950},
                                               {"10.2 kbps", 10200}, {"12.2 kbps", 12200}, {"96 kbps", 96000},
                                               {" 64 kbps ", 64000}};
  for (const auto& [text, bitrate] : cases)
    EXPECT_EQ(Confirm({"立体声", "8000", text, "176*144", "12", "保持原视频模式", "128 kbps"}).Video_AudioBitrate,
              bitrate)
        << text;
}

TEST(OptionConfirmTest, ReadsNumbersInTheCLocaleUnderAGermanLocale) {
  const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* german = nullptr;
  for (const char* name : names)
    if (std::setlocale(LC_NUMERIC, name)) {
      german = name;
      break;
    }
  if (!german) GTEST_SKIP() << "no German locale (de_DE.UTF-8) is installed on this machine";
  const std::locale savedGlobal = std::locale::global(std::locale(std::locale(), german, std::locale::numeric));
  const ProfileFields fields =
      Confirm({"单声道", "8000", "4.75 kbps", "176*144", "29.97", "保持原视频模式", "128 kbps"});
  std::locale::global(savedGlobal);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(fields.Video_AudioBitrate, 4750);
  EXPECT_EQ(fields.Video_FrameRate, "29.97");
}

TEST(OptionConfirmTest, BadBitRateTextsFailClearlyAndChangeNothing) {
  struct Bad {
    const char* audio;
    const char* video;
    const char* message;
  };
  const Bad cases[] = {
      {"", "816 kbps", "'' is not a valid integer value"},
      {"abc kbps", "816 kbps", "'abc kbps' is not a valid integer value"},
      {"128", "816 kbps", "'128' is not a valid integer value"},
      {"-5 kbps", "816 kbps", "'-5 kbps' is not a valid integer value"},
      {"4.7555 kbps", "816 kbps", "'4.7555 kbps' is not a valid integer value"},
      {"128 kbps", "4.5 kbps", "'4.5 kbps' is not a valid integer value"},
      {"128 kbps", "2147484 kbps", "'2147484 kbps' is not a valid integer value"},
      {"9999999.5 kbps", "816 kbps", "'9999999.5 kbps' is not a valid integer value"},
  };
  for (const Bad& c : cases) {
    FakeOptionDialog dialog;
    Show(dialog, {"立体声", "44100", c.audio, "320*240", "25.00", "保持原视频模式", c.video, "PAL_DVD视频压缩器"});
    ProfileFields fields;
    fields.Video_OutPutFileName = "/out/clip.mpg";
    const ProfileFields before = fields;
    EXPECT_EQ(pl::testkit::MessageOf<pl::EConvertError>([&] { ConfirmOptions(dialog.controls, "/out", fields); }),
              c.message);
    EXPECT_EQ(fields, before);
  }
}

TEST(OptionConfirmTest, DiscTargetOverridesTheOtherChoices) {
  struct Case {
    int code;
    const char* type;
    const char* norm;
    const char* output;
  };
  const Case cases[] = {{111, "dvd", "PAL", "/done/clip.part1_PAL.mpg"},
                        {2503, "svcd", "NTSC", "/done/clip.part1_NTSC.mpg"},
                        {2501, "vcd", "NTSC", "/done/clip.part1_NTSC.mpg"},
                        {1410, "vcd", "PAL", "/done/clip.part1_PAL.mpg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    FakeOptionDialog dialog;
    ProfileFields fields;
    LookupProfile(c.code, "/media/clip.part1.mkv", "/out", dialog.controls, fields);
    EXPECT_EQ(fields.Video_OutPutFileName, "/out/clip.part1.mpg");
    dialog.frameSize.text = "1920*1080";  // the user's picks count for nothing
    dialog.channels.text = "单声道";
    fields.Video_AudioVolume = "300";
    fields.Video_VideoCodec = "mpeg4";
    ConfirmOptions(dialog.controls, "/done", fields);

    EXPECT_EQ(fields.Video_TargetType, c.type);
    EXPECT_EQ(fields.Video_NormType, c.norm);
    EXPECT_EQ(fields.Video_OutPutFileName, c.output);
    for (const std::string* text :
         {&fields.Video_AudioChannels, &fields.Video_AudioSampleRate, &fields.Video_FrameSize,
          &fields.Video_FrameRate, &fields.Video_FrameAspectRatio, &fields.Video_FileFormat, &fields.Video_VideoTag,
          &fields.Video_VideoCodec, &fields.Video_AudioCodec})
      EXPECT_EQ(*text, "");
    EXPECT_EQ(fields.Video_AudioVolume, "256");
    EXPECT_EQ(fields.Video_VideoBitrate, -1000);
    EXPECT_EQ(fields.Video_AudioBitrate, -1000);
  }
}

TEST(OptionConfirmTest, EveryProfilesDefaultsConfirm) {
  for (const ProfileRow& row : ProfileRows()) {
    SCOPED_TRACE(row.code);
    FakeOptionDialog dialog;
    ProfileFields fields;
    LookupProfile(row.code, "/media/clip.mkv", "/out", dialog.controls, fields);
    ASSERT_NO_THROW(ConfirmOptions(dialog.controls, "/out", fields));
    EXPECT_EQ(fields.Video_DisableVideo, row.HasNoVideo());
    if (row.HasNoVideo()) {
      EXPECT_EQ(fields.Video_FrameSize + fields.Video_FrameRate + fields.Video_FrameAspectRatio, "");
      EXPECT_EQ(fields.Video_VideoBitrate, -1000);
    }
    if (row.code == 212) {
      EXPECT_EQ(fields.Video_AudioChannels, "1");
      EXPECT_EQ(fields.Video_AudioSampleRate, "8000");
      EXPECT_EQ(fields.Video_AudioBitrate, 7400);
    }
  }
}

}  // namespace
}  // namespace profiles
