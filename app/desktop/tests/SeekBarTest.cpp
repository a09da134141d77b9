// The preview's seek bar under a person's mouse on a desktop: a 30-second clip with a key frame
// every 10 seconds plays in the preview. The knob dragged to three quarters and let go seeks to
// the key frame at or before that point (20 s) and playback goes on from there; a click on the bar
// left of the knob steps it back and seeks too (from past 23 s back to the key frame at 20 s).
// Neither sends the knob back to where the play was before the seek.
#include <algorithm>
#include <climits>
#include <cstdlib>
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
  ASSERT_TRUE(AddSources(f, {source})) << "the add did not end";
  pl::TListItems* items = w->ReportListView1->Items();
  ASSERT_EQ(items->Count(), 1);
  const pl::TRect row = items->Item(0)->DisplayRect(pl::drBounds);
  desk::Click(At(w->ReportListView1, row.Left + 40, (row.Top + row.Bottom) / 2));
  // The add selected the row already, so the waits below may hold before the click was
  // handled; the next click waits for the manager instead. A busy openbox that holds the pointer
  // for a press mixes a click that follows at once into it: the program gets the press of one
  // and the release of the other, and no "播放".
  ASSERT_TRUE(WindowManagerCaughtUp()) << "the window manager did not answer";
  // Opened, and paused as an open leaves it: a press of "播放" before that pause would be undone.
  ASSERT_TRUE(Until([&] {
    return w->FFPlayer->FileName() == source && w->Preview->FDuration > 0 &&
           w->FFPlayer->PlayState() == media::psPause;
  })) << "the preview did not open " << source;
  const std::int64_t duration = w->Preview->FDuration;
  skin::TbsSkinSlider* bar = w->bsSkinSlider1;
  // The knob's value at the key frame: nothing below it once a seek was asked for.
  const int keyValue = static_cast<int>(bar->MaxValue() * (kKeyFrame - kSlack) / duration);
  TWatch watch(*w->FFPlayer, *bar);
  // The play goes on past the key frame without falling back before it, and the knob never
  // showed a value before the key frame's.
  const auto playsOnFromTheKeyFrame = [&](const char* AAfter) {
    bool fellBack = false;
    ASSERT_TRUE(Until([&] {
      const std::int64_t p = watch.Position();
      fellBack = fellBack || p < kKeyFrame - kSlack;
      return fellBack || p > kKeyFrame + kSecond;
    })) << watch.Seen();
    EXPECT_FALSE(fellBack) << watch.Seen();
    EXPECT_GE(watch.LowestValue(), keyValue) << "the knob went back after the " << AAfter << "; " << watch.Seen();
  };

  desk::Click(At(w->bsSkinButton13));  // "播放"
  ASSERT_TRUE(Until([&] { return watch.Position() > kSecond; })) << "the preview did not play; " << watch.Seen();

  // Drag: the knob from where it is to about three quarters, then let go. The knob moves while
  // the clip plays: a press that comes after it moved on lands on the bar beside it (a step), and
  // is let go and made again.
  const int aim = 190;
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 5) << "no press caught the knob";
    const pl::TRect thumb = bar->ThumbRect();
    const int y = (thumb.Top + thumb.Bottom) / 2;
    const int from = thumb.Left + thumb.Width() / 2;
    const int to = bar->GetOffsetByValue(aim) + thumb.Width() / 2;
    desk::MoveTo(At(bar, from, y));
    desk::Press();
    ASSERT_TRUE(Until([&] { return w->bsSkinSlider1_down_UP == "Down"; })) << "the press did not reach the bar";
    if (!bar->Sliding()) {
      desk::Release();
      ASSERT_TRUE(Until([&] { return w->bsSkinSlider1_down_UP == "UP"; })) << "the release did not reach the bar";
      continue;
    }
    for (int step = 1; step <= 8; ++step) desk::MoveTo(At(bar, from + (to - from) * step / 8, y));
    // Where the knob was caught decides the last pixel or two.
    ASSERT_TRUE(Until([&] { return std::abs(bar->Value() - aim) <= 3; })) << "the knob is at " << bar->Value();
    break;
  }
  const std::int64_t target = duration * bar->Value() / bar->MaxValue();
  ASSERT_GT(target, kKeyFrame + kSecond);
  ASSERT_LT(target, kClip - 2 * kSecond);
  const std::int64_t before = watch.Position();
  watch.Clear();
  desk::Release();
  ASSERT_TRUE(Until([&] { return w->bsSkinSlider1_down_UP == "UP"; })) << "the release did not reach the bar";
  EXPECT_FALSE(w->FFPlayer->Paused()) << "a release plays";

  // The play goes on from the key frame, not from where it was (it would pass through the part
  // between the old position and the key frame), and goes on from there.
  const std::int64_t gapFrom = before + 3 * kSecond, gapTo = kKeyFrame - kSecond / 2;
  bool crossed = false;
  std::int64_t landed = -1;
  ASSERT_TRUE(Until([&] {
    const std::int64_t p = watch.Position();
    crossed = crossed || (p > gapFrom && p < gapTo);
    if (p >= kKeyFrame - kSlack) landed = p;
    return landed >= 0 || crossed;
  })) << watch.Seen();
  EXPECT_FALSE(crossed) << "after a drag to " << target / 1000 << " ms the play went on from where it was; "
                        << watch.Seen();
  EXPECT_LT(landed, target + 2 * kSecond) << "the play did not go on from the key frame; " << watch.Seen();
  playsOnFromTheKeyFrame("release");
  if (HasFatalFailure()) return;
  EXPECT_GE(bar->Value(), keyValue) << "the knob does not follow the play; " << watch.Seen();

  // Click: left of the knob from past 23 s, the bar steps back one step, to a point whose key
  // frame is the one at 20 s: the play goes back there and on.
  ASSERT_TRUE(Until([&] { return watch.Position() > kKeyFrame + 3 * kSecond; })) << watch.Seen();
  const pl::TRect knob = bar->ThumbRect();
  watch.Clear();
  const std::int64_t clicked = watch.Position();
  desk::Click(At(bar, knob.Left - 4, bar->RulerOrg().Y + bar->Ruler()->Height() / 2));
  bool back = false, tooFar = false;
  ASSERT_TRUE(Until([&] {
    const std::int64_t p = watch.Position();
    back = p >= kKeyFrame - kSlack && p < clicked - kSecond / 4;
    tooFar = p < kKeyFrame - kSlack;
    return back || tooFar || p > kClip - kSecond;
  })) << watch.Seen();
  EXPECT_TRUE(back) << "a click on the bar did not seek to the key frame; " << watch.Seen();
  EXPECT_EQ(w->bsSkinSlider1_down_UP, "UP");
  playsOnFromTheKeyFrame("click");
}

}  // namespace
