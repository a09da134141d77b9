// The preview's seek bar under a person's mouse on a desktop: a 30-second clip with a key frame
// every 10 seconds plays in the preview. The knob dragged to three quarters and let go seeks to
// the key frame at or before that point (20 s) and playback goes on from there; a click on the bar
// left of the knob steps it back and seeks too (from past 21 s back to the key frame at 20 s).
// Neither sends the knob back to where the play was before the seek.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "app/queue/AfterRun.h"
#include "media/tests/TestMedia.h"
#include "skin/controls/bsSkinSlider.h"

namespace {

namespace desk = pl::testkit::desk;
using media::testmedia::TTestMedia;
using pl::String;

constexpr std::int64_t kSecond = 1000000;
constexpr std::int64_t kClip = 30 * kSecond;
constexpr std::int64_t kKeyFrame = 20 * kSecond;  // the key frame at or before both targets
constexpr std::int64_t kSlack = kSecond / 10;    // the first picture's time against the key frame's

// What the test saw of the player's position and of the knob, for the checks and a failure's
// message.
class TWatch {
 public:
  TWatch(media::TFFPlayer& APlayer, skin::TbsSkinSlider& ABar) : player_(APlayer) {
    ABar.OnChange = [this, &ABar](pl::TObject*) { values_.push_back(ABar.Value()); };
  }
  std::int64_t Position() {
    const std::int64_t p = player_.CurrentPTS();
    if (positions_.empty() || positions_.back() != p) positions_.push_back(p);
    return p;
  }
  // Starts a new record.
  void Clear() {
    positions_.clear();
    values_.clear();
  }
  // The lowest value the knob took since Clear (INT_MAX when it did not move).
  int LowestValue() const {
    int lowest = INT_MAX;
    for (int v : values_) lowest = std::min(lowest, v);
    return lowest;
  }
  std::string Seen() const {
    std::string text = "positions (ms):";
    for (std::size_t i = positions_.size() > 60 ? positions_.size() - 60 : 0; i < positions_.size(); ++i)
      text += " " + std::to_string(positions_[i] / 1000);
    text += "; knob values:";
    for (std::size_t i = values_.size() > 60 ? values_.size() - 60 : 0; i < values_.size(); ++i)
      text += " " + std::to_string(values_[i]);
    return text;
  }

 private:
  media::TFFPlayer& player_;
  std::vector<std::int64_t> positions_;
  std::vector<int> values_;
};

DESKTOP_TEST(SeekBarDragAndClickSeek) {
  const app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  w->suiComboBox1->SetItemIndex(app::arNothing);
  const pl::testkit::TempDir media("tolvane-seek-");
  media::testmedia::TTestMediaParams params;
  params.Seconds = static_cast<double>(kClip / kSecond);
  params.Width = 320;
  params.Height = 240;
  params.Gop = 250;  // key frames at 0, 10 and 20 s
  const String source = media::testmedia::WriteTestMedia(media.Path(), TTestMedia::Mp4H264Aac, params);
  w->SourceDialogs.PickFiles = [&](std::vector<String>& AFiles) {
    AFiles = {source};
    return true;
  };
  w->SourceDialogs.ChooseProfile = [w, f] {
    w->VideoSelectType = 800;
    f.Form7->NextorCancel = "2";
    f.Form8->Show();
    f.Form8->suiButton1Click(nullptr);  // "确定"
    return f.Form7->NextorCancel == "1";
  };
  w->N2222Click(nullptr);  // "添加多个文件"
  ASSERT_TRUE(Until([&] { return !w->Queue->Adding(); })) << "the add did not end";
  pl::TListItems* items = w->ReportListView1->Items();
  ASSERT_EQ(items->Count(), 1);
  const pl::TRect row = items->Item(0)->DisplayRect(pl::drBounds);
  desk::Click(At(w->ReportListView1, row.Left + 40, (row.Top + row.Bottom) / 2));
  ASSERT_TRUE(Until([&] { return w->FFPlayer->FileName() == source && w->Preview->FDuration > 0; }))
      << "the preview did not open " << source;
  const std::int64_t duration = w->Preview->FDuration;
  skin::TbsSkinSlider* bar = w->bsSkinSlider1;
  // The knob's value at the key frame: nothing below it once a seek was asked for.
  const int keyValue = static_cast<int>(bar->MaxValue() * (kKeyFrame - kSlack) / duration);
  TWatch watch(*w->FFPlayer, *bar);

  desk::Click(At(w->bsSkinButton13));  // "播放"
  ASSERT_TRUE(Until([&] { return watch.Position() > kSecond; })) << "the preview did not play; " << watch.Seen();

  // Drag: the knob from where it is to the value of three quarters, then let go.
  const int value = 190;  // a multiple of the bar's step
  const std::int64_t target = duration * value / bar->MaxValue();
  ASSERT_GT(target, kKeyFrame + kSecond);
  ASSERT_LT(target, kClip - 2 * kSecond);
  const pl::TRect thumb = bar->ThumbRect();
  const int y = (thumb.Top + thumb.Bottom) / 2;
  const int from = thumb.Left + thumb.Width() / 2;
  const int to = bar->GetOffsetByValue(value) + thumb.Width() / 2;
  desk::MoveTo(At(bar, from, y));
  desk::Press();
  ASSERT_TRUE(Until([&] { return w->bsSkinSlider1_down_UP == "Down"; })) << "the press did not reach the bar";
  for (int step = 1; step <= 8; ++step) desk::MoveTo(At(bar, from + (to - from) * step / 8, y));
  ASSERT_TRUE(Until([&] { return bar->Value() == value; })) << "the knob is at " << bar->Value();
  const std::int64_t before = watch.Position();
  watch.Clear();
  desk::Release();
  ASSERT_TRUE(Until([&] { return w->bsSkinSlider1_down_UP == "UP"; })) << "the release did not reach the bar";
  EXPECT_FALSE(w->FFPlayer->Paused()) << "a release plays";

  // The play goes on from the key frame, not from where it was (it would pass through the part
  // between the old position and the key frame), and goes on from there.
  const std::int64_t gapFrom = before + 3 * kSecond, gapTo = kKeyFrame - kSecond / 2;
  bool landed = false, crossed = false;
  ASSERT_TRUE(Until([&] {
    const std::int64_t p = watch.Position();
    crossed = crossed || (p > gapFrom && p < gapTo);
    landed = p >= kKeyFrame - kSlack && p <= target + 2 * kSecond;
    return landed || crossed || p > target + 2 * kSecond;
  })) << watch.Seen();
  EXPECT_TRUE(landed && !crossed) << "after a drag to " << target / 1000 << " ms the play went on from elsewhere; "
                                  << watch.Seen();
  bool fellBack = false;
  ASSERT_TRUE(Until([&] {
    const std::int64_t p = watch.Position();
    fellBack = fellBack || p < kKeyFrame - kSlack;
    return fellBack || p > kKeyFrame + kSecond;
  })) << watch.Seen();
  EXPECT_FALSE(fellBack) << watch.Seen();
  EXPECT_GE(watch.LowestValue(), keyValue) << "the knob went back after the release; " << watch.Seen();
  EXPECT_GE(bar->Value(), keyValue) << "the knob does not follow the play; " << watch.Seen();

  // Click: left of the knob from past 21 s, the bar steps back to a point before 21 s, whose key
  // frame is the one at 20 s: the play goes back there and on.
  ASSERT_TRUE(Until([&] { return watch.Position() > kKeyFrame + kSecond + kSecond / 2; })) << watch.Seen();
  const pl::TRect knob = bar->ThumbRect();
  watch.Clear();
  desk::Click(At(bar, knob.Left - 4, bar->RulerOrg().Y + bar->Ruler()->Height() / 2));
  bool back = false;
  ASSERT_TRUE(Until([&] {
    const std::int64_t p = watch.Position();
    back = p >= kKeyFrame - kSlack && p < kKeyFrame + kSecond / 2;
    return back || p > kClip - 2 * kSecond;
  })) << watch.Seen();
  EXPECT_TRUE(back) << "a click on the bar did not seek; " << watch.Seen();
  EXPECT_EQ(w->bsSkinSlider1_down_UP, "UP");
  fellBack = false;
  ASSERT_TRUE(Until([&] {
    const std::int64_t p = watch.Position();
    fellBack = fellBack || p < kKeyFrame - kSlack;
    return fellBack || p > kKeyFrame + kSecond;
  })) << watch.Seen();
  EXPECT_FALSE(fellBack) << watch.Seen();
  EXPECT_GE(watch.LowestValue(), keyValue) << "the knob went back after the click; " << watch.Seen();
}

}  // namespace
