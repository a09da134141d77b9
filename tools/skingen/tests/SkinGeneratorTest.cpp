#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Streams.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinElements.h"
#include "tools/skingen/SkinAssets.h"
#include "tools/skingen/SkinBuilder.h"
#include "tools/skingen/SkinPaint.h"
#include "tools/skingen/SkinPalettes.h"
#include "tools/skingen/SkinValidator.h"

using namespace skingen;

namespace {

std::vector<std::uint8_t> ReadEmitted(const std::string& Name) {
  QFile f(QString::fromStdString(std::string(TOLVANE_ASSETS_OUT) + "/" + Name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return {b.begin(), b.end()};
}

std::vector<std::uint8_t> Container(skin::TbsSkinData& D) {
  skin::TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromSkinData(D);
  pl::TMemoryStream m;
  stored.SaveToCompressStream(m);
  const auto* p = static_cast<const std::uint8_t*>(m.Memory());
  return {p, p + m.Size()};
}

bool Mentions(const std::vector<std::string>& Faults, const std::string& Text) {
  return std::any_of(Faults.begin(), Faults.end(), [&](const std::string& f) { return f.find(Text) != std::string::npos; });
}

template <typename T>
T& Element(skin::TbsSkinData& D, const char* Name) {
  return dynamic_cast<T&>(*D.CtrlList[static_cast<size_t>(D.GetControlIndex(Name))]);
}

// Every emitted container passes the validator: bytes, elements, geometry, masks, round trip.
TEST(SkinGenerator, EmittedContainersAreSound) {
  for (const TSkinPalette& p : SkinPalettes()) {
    const std::vector<std::uint8_t> bytes = ReadEmitted(std::string("skins/") + p.IniName + ".skn");
    ASSERT_FALSE(bytes.empty()) << p.IniName;
    const std::vector<std::string> faults = ValidateContainer(bytes, p.Fixed);
    EXPECT_TRUE(faults.empty()) << p.IniName << ": " << (faults.empty() ? "" : faults.front());
  }
}

// The container bytes are pinned: a change in painting or in the writer shows here (re-pin
// after a deliberate change, or after a zlib update that changes the bytes).
TEST(SkinGenerator, ContainerChecksumsArePinned) {
  const std::pair<const char*, const char*> pinned[] = {
#include "SkinChecksums.inc"
  };
  for (const auto& [name, sum] : pinned) {
    const std::vector<std::uint8_t> bytes = ReadEmitted(std::string("skins/") + name + ".skn");
    const QByteArray hash = QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                                                     QCryptographicHash::Sha256)
                                .toHex();
    EXPECT_EQ(hash.toStdString(), sum) << name;
  }
}

TEST(SkinGenerator, BuildingTwiceGivesTheSameBytes) {
  const TSkinPalette& p = SkinPalettes()[2];
  skin::TbsSkinData a(nullptr), b(nullptr);
  BuildSkin(p, a);
  BuildSkin(p, b);
  EXPECT_EQ(Container(a), Container(b));
}

// The validator finds the faults it exists for.
TEST(SkinGenerator, ValidatorRejectsBrokenSkins) {
  struct TCase {
    const char* What;
    std::function<void(skin::TbsSkinData&)> Break;
    const char* Fault;
  };
  const TCase cases[] = {
      {"missing element", [](skin::TbsSkinData& D) { D.CtrlList.erase(D.CtrlList.begin() + D.GetControlIndex("combobox")); },
       "missing element combobox"},
      {"wrong class",
       [](skin::TbsSkinData& D) {
         D.CtrlList[static_cast<size_t>(D.GetControlIndex("edit"))] = skin::CreateSkinControl("label", "edit");
       },
       "edit is not a edit"},
      {"state image of another size", [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinButtonControl>(D, "button").ActiveSkinRect.Right += 1; },
       "button.activeskinrect differs in size"},
      {"rectangle outside its picture",
       [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinButtonControl>(D, "button").DownSkinRect = {250, 0, 282, 25}; },
       "button.downskinrect lies outside its picture"},
      {"crossed corner points", [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinButtonControl>(D, "button").RTPoint.X = 2; },
       "button: top band ends cross"},
      {"fixed-size button", [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinButtonControl>(D, "button").RBPoint = {}; },
       "button is not nine-slice"},
      {"negative rectangle", [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinEditControl>(D, "edit").ClRect.Left = -1; },
       "edit.clientrect is negative"},
      {"animation without frames",
       [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinButtonControl>(D, "button").AnimateSkinRect = {0, 0, 64, 25}; },
       "animation strip without frames"},
      {"picture index past the list", [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinEditControl>(D, "edit").PictureIndex = 9; },
       "edit.pictureindex names no picture"},
      {"mask of another size", [](skin::TbsSkinData& D) { D.FMask->SetSize(10, 10); }, "frame mask differs in size"},
      {"grey mask",
       [](skin::TbsSkinData& D) {
         D.FMask->SetPixelFormat(pl::pf24bit);
         static_cast<std::uint8_t*>(D.FMask->ScanLine(5))[30] = 128;
       },
       "other colours than black and white"},
      {"drop-down list without its element",
       [](skin::TbsSkinData& D) { D.CtrlList.erase(D.CtrlList.begin() + D.GetControlIndex("plainlistbox")); },
       "combobox.listboxname names no list box"},
      {"drop-down list with a caption bar",
       [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinComboBox>(D, "combobox").ListBoxName = "listbox"; },
       "the combo box's drop-down list has a caption bar"},
      {"list caption button state of another size",
       [](skin::TbsSkinData& D) { Element<skin::TbsDataSkinListBox>(D, "listbox").DownCheckButtonRect.Right += 2; },
       "listbox.downcheckbuttonrect differs in size"},
      {"value the loader changes", [](skin::TbsSkinData& D) { D.MaskRectArea = {10, 30, 20, 40}; }, "load and save change the ini text"},
  };
  for (const TCase& c : cases) {
    skin::TbsSkinData d(nullptr);
    BuildSkin(SkinPalettes()[0], d);
    c.Break(d);
    const std::vector<std::string> faults = ValidateContainer(Container(d), false);
    EXPECT_TRUE(Mentions(faults, c.Fault)) << c.What << ": " << (faults.empty() ? "no fault" : faults.front());
  }
}

TEST(SkinGenerator, ValidatorRejectsBrokenContainerBytes) {
  skin::TbsSkinData d(nullptr);
  BuildSkin(SkinPalettes()[6], d);
  const std::vector<std::uint8_t> good = Container(d);
  ASSERT_TRUE(ValidateContainer(good, true).empty());
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  trailing[4] += 1;  // the junk byte counted in N
  EXPECT_TRUE(Mentions(ValidateContainer(trailing, true), "bytes follow the zlib stream"));
  std::vector<std::uint8_t> version = good;
  version[0] = 4;
  EXPECT_TRUE(Mentions(ValidateContainer(version, true), "version is not 3"));
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 20);
  EXPECT_FALSE(ValidateContainer(cut, true).empty());
  EXPECT_FALSE(ValidateContainer({3, 0, 0, 0}, true).empty());
}

// Text stays readable: every text and background pair of a palette at 4.5 : 1 or better.
TEST(SkinGenerator, PaletteTextContrast) {
  for (const TSkinPalette& p : SkinPalettes()) {
    const std::pair<std::uint32_t, std::uint32_t> pairs[] = {
        {p.FaceText, p.Face}, {p.ContentText, p.Content}, {p.SelectText, p.Select}};
    for (const auto& [text, back] : pairs)
      EXPECT_GE(ContrastRatio(Hex(text), Hex(back)), 4.5) << p.IniName << std::hex << " " << text << " on " << back;
    EXPECT_GE(ContrastRatio(Hex(p.CaptionText), Hex(p.Base)), 4.5) << p.IniName;
  }
}

TEST(SkinGenerator, WavHeaderAndPeak) {
  std::vector<double> samples(1000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25 * std::sin(static_cast<double>(i) / 10);
  const std::vector<std::uint8_t> wav = MakeWav(samples, 44100, -3);
  ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  int peak = 0;
  for (size_t i = 44; i < wav.size(); i += 2) peak = std::max(peak, std::abs(static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8)));
  EXPECT_NEAR(peak, 32767 * 0.7079, 40);
  EXPECT_EQ(MakeWav(std::vector<double>(10, 0.0), 44100, -3).size(), 64u);  // silence: no division by zero
}

}  // namespace

namespace {

// Integer boxes give 1-pixel-sharp edges: a full pixel inside, nothing outside, and a 1-px
// border is exactly one pixel ring.
TEST(SkinPaint, IntegerBoxesAreCrisp) {
  const TRgb white = Hex(0xFFFFFF), black = Hex(0x000000);
  TImage i(12, 12, white);
  FillRound(i, {2, 2, 10, 10}, 0, Flat(black));
  EXPECT_EQ(i.At(2, 2), black);
  EXPECT_EQ(i.At(9, 9), black);
  EXPECT_EQ(i.At(1, 5), white);
  EXPECT_EQ(i.At(10, 5), white);
  TImage r(12, 12, white);
  StrokeRound(r, {2, 2, 10, 10}, 0, black);
  EXPECT_EQ(r.At(2, 5), black);
  EXPECT_EQ(r.At(9, 5), black);
  EXPECT_EQ(r.At(3, 5), white);
  EXPECT_EQ(r.At(1, 5), white);
  // A rounded corner leaves its outermost pixel untouched and blends the edge.
  TImage c(12, 12, white);
  FillRound(c, {0, 0, 12, 12}, 4, Flat(black));
  EXPECT_EQ(c.At(0, 0), white);
  EXPECT_EQ(c.At(6, 0), black);
  EXPECT_GT(c.At(1, 1).R, 0);
  EXPECT_LT(c.At(1, 1).R, 255);
}

TEST(SkinPaint, ShadeRowsHitEveryRowExactly) {
  const TRgb a = Hex(0x102030), b = Hex(0x405060), c = Hex(0xA0B0C0);
  TImage i(1, 3, Hex(0xFFFFFF));
  FillRound(i, {0, 0, 1, 3}, 0, Rows({a, b, c}));
  EXPECT_EQ(ToRgb(i.At(0, 0)), ToRgb(a));
  EXPECT_EQ(ToRgb(i.At(0, 1)), ToRgb(b));
  EXPECT_EQ(ToRgb(i.At(0, 2)), ToRgb(c));
  EXPECT_EQ(ToColor(Hex(0x112233)), 0x332211);
}

}  // namespace

#include "skin/core/bsSkinImage.h"

namespace {

std::uint32_t PixelAt(pl::TBitmap& B, int X, int Y) {
  pl::TBitmap copy;
  copy.Assign(&B);
  copy.SetPixelFormat(pl::pf24bit);
  const auto* row = static_cast<const std::uint8_t*>(copy.ScanLine(Y));
  return static_cast<std::uint32_t>(row[3 * X + 2]) << 16 | row[3 * X + 1] << 8 | row[3 * X];
}

// The nine-slice elements grow through the skin library's own builder as the controls will grow
// them: corners kept pixel for pixel, the middle filled (crossed points would leave it blank).
TEST(SkinGenerator, NineSliceElementsGrowWithTheirCorners) {
  for (const TSkinPalette& p : SkinPalettes()) {
    skin::TbsSkinData d(nullptr);
    BuildSkin(p, d);
    for (const auto& e : d.CtrlList) {
      auto* c = dynamic_cast<skin::TbsDataSkinCustomControl*>(e.get());
      if (!c || skin::GetElementResize(c->RTPoint, c->LBPoint, c->RBPoint) != skin::erNineSlice) continue;
      pl::TBitmap* picture = d.ActivePicture(c->PictureIndex);
      ASSERT_NE(picture, nullptr) << e->IDName;
      const int w = c->SkinRect.Width(), h = c->SkinRect.Height(), dx = 43, dy = 17;
      pl::TBitmap out;
      skin::CreateSkinImage(c->LTPoint, c->RTPoint, c->LBPoint, c->RBPoint, c->ClRect, c->LTPoint, {c->RTPoint.X + dx, c->RTPoint.Y},
                            {c->LBPoint.X, c->LBPoint.Y + dy}, {c->RBPoint.X + dx, c->RBPoint.Y + dy},
                            {c->ClRect.Left, c->ClRect.Top, c->ClRect.Right + dx, c->ClRect.Bottom + dy}, &out, picture, c->SkinRect,
                            w + dx, h + dy, true, c->LeftStretch, c->TopStretch, c->RightStretch, c->BottomStretch,
                            c->StretchEffect, c->StretchType);
      ASSERT_EQ(out.Width(), w + dx) << e->IDName;
      const int sx = c->SkinRect.Left, sy = c->SkinRect.Top;
      EXPECT_EQ(PixelAt(out, 0, 0), PixelAt(*picture, sx, sy)) << p.IniName << " " << e->IDName;
      EXPECT_EQ(PixelAt(out, w + dx - 1, h + dy - 1), PixelAt(*picture, sx + w - 1, sy + h - 1)) << p.IniName << " " << e->IDName;
      EXPECT_EQ(PixelAt(out, w + dx - 1, 0), PixelAt(*picture, sx + w - 1, sy)) << p.IniName << " " << e->IDName;
      EXPECT_EQ(PixelAt(out, (w + dx) / 2, (h + dy) / 2), PixelAt(*picture, sx + w / 2, sy + h / 2)) << p.IniName << " " << e->IDName;
    }
  }
}

}  // namespace

namespace {

// The tree's expand buttons: an expanded node shows the downward chevron (wider than tall), a
// collapsed one the rightward chevron (taller than wide).
TEST(SkinGenerator, TreeExpandButtonsPointTheRightWay) {
  for (const TSkinPalette& p : SkinPalettes()) {
    skin::TbsSkinData d(nullptr);
    BuildSkin(p, d);
    if (d.GetControlIndex("treeview") == -1) continue;
    const auto& e = Element<skin::TbsDataSkinTreeView>(d, "treeview");
    pl::TBitmap* picture = d.ActivePicture(e.PictureIndex);
    ASSERT_NE(picture, nullptr) << p.IniName;
    pl::TBitmap rgb;
    rgb.Assign(picture);
    rgb.SetPixelFormat(pl::pf24bit);
    const auto at = [&](int X, int Y) {
      const auto* row = static_cast<const std::uint8_t*>(rgb.ScanLine(Y));
      return static_cast<std::uint32_t>(row[3 * X + 2]) << 16 | row[3 * X + 1] << 8 | row[3 * X];
    };
    const auto inkBox = [&](const pl::TRect& R) {
      const std::uint32_t back = at(R.Left, R.Top);
      int l = R.Right, t = R.Bottom, r = R.Left - 1, b = R.Top - 1;
      for (int y = R.Top; y < R.Bottom; ++y)
        for (int x = R.Left; x < R.Right; ++x)
          if (at(x, y) != back) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
      return std::pair{r - l + 1, b - t + 1};
    };
    const auto [ew, eh] = inkBox(e.ExpandImageRect);
    const auto [nw, nh] = inkBox(e.NoExpandImageRect);
    EXPECT_GT(ew, eh) << p.IniName << ": the expanded node's button does not point down";
    EXPECT_GT(nh, nw) << p.IniName << ": the collapsed node's button does not point right";
  }
}

}  // namespace
