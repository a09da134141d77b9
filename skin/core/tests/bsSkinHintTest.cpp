// Skinned hint: the application's hint-window class and hook while the component lives, delayed
// show and hide under the fake clock, the window size from the text (default and skinned looks),
// line separators, one active component per main form; the title-and-image layout, the fade-in
// alpha steps, the mask region and the cursor-mask scan.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/gfx/GdiText.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsWindowManager.h"

using namespace pl;
using namespace skin;

namespace {

class SkinHintTest : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&main);
    main->SetBounds(100, 100, 300, 200);
    main->Show();
    ProcessMessages();
  }
  // The text extent of Text in Font, as the window measures it.
  static TSize Extent(TFont* Font, const String& Text) {
    TBitmap b;
    b.SetSize(4, 4);
    b.Canvas()->Font()->Assign(Font);
    TRect r{0, 0, 0, 0};
    DrawText(b.Canvas()->Handle(), Text, -1, &r, DT_CALCRECT);
    return {r.Width(), r.Height()};
  }
  TForm* main = nullptr;
};

TEST_F(SkinHintTest, ReplacesTheHintWindowClassAndPutsItBack) {
  bool oldHookRan = false;
  THintWindow* made = nullptr;
  Application->HintWindowClass = [&](TComponent* O) { return made = TComponent::Create<THintWindow>(O); };
  Application->OnShowHint = [&](String&, bool&, THintInfo&) { oldHookRan = true; };
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  EXPECT_EQ(Application->HintShortPause, 100);
  std::unique_ptr<THintWindow> w(Application->HintWindowClass(nullptr));
  EXPECT_NE(dynamic_cast<TbsSkinHintWindow*>(w.get()), nullptr);
  w.reset();
  String s = "x";
  bool can = true;
  THintInfo info;
  Application->OnShowHint(s, can, info);
  EXPECT_FALSE(oldHookRan);

  delete hint;
  // The previous class and hook are back: nothing calls into the freed component.
  ASSERT_TRUE(Application->HintWindowClass);
  std::unique_ptr<THintWindow> back(Application->HintWindowClass(nullptr));
  EXPECT_EQ(back.get(), made);
  ASSERT_TRUE(Application->OnShowHint);
  Application->OnShowHint(s, can, info);
  EXPECT_TRUE(oldHookRan);
  Application->HintWindowClass = nullptr;
}

TEST_F(SkinHintTest, ShownAfterHintPauseHiddenAfterHintHidePauseSizedFromTheText) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  hint->DefaultFont()->SetName("Tahoma");
  hint->DefaultFont()->SetHeight(-13);
  Application->HintPause = 500;
  Application->HintHidePause = 2500;
  hint->ActivateHint2("转换@完成");
  Advance(400);
  EXPECT_FALSE(hint->IsVisible());
  Advance(150);
  ASSERT_TRUE(hint->IsVisible());
  TbsSkinHintWindow* w = hint->Window();
  // The separator became a line break: two lines, as tall as the two-line text.
  EXPECT_EQ(w->Caption(), "转换\n\r完成");
  const TSize two = Extent(hint->DefaultFont(), "转换\n\r完成");
  const TSize one = Extent(hint->DefaultFont(), "转换");
  EXPECT_GT(two.cy, one.cy * 3 / 2);
  EXPECT_EQ(w->Width(), two.cx + 4);
  EXPECT_EQ(w->Height(), two.cy + 4);
  Advance(2400);
  EXPECT_TRUE(hint->IsVisible());
  Advance(200);
  EXPECT_FALSE(hint->IsVisible());

  // HideHint cancels a pending hint.
  hint->ActivateHint2("取消");
  hint->HideHint();
  Advance(1000);
  EXPECT_FALSE(hint->IsVisible());

  // A separator holding a line break, or an empty one, is left alone (no endless replacement).
  for (const char* sep : {"\n", "", "\r"}) {
    hint->SetLineSeparator(sep);
    hint->ActivateHint({10, 10}, "a\nb");
    EXPECT_EQ(w->Caption(), "a\nb") << int(*sep);
    hint->HideHint();
  }
}

TEST_F(SkinHintTest, SkinnedSizeAddsThePicturesBorderAndKeepsTheCorners) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  auto* sd = TComponent::Create<TbsSkinData>(main);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(40, 30);
  pic->Canvas()->Brush()->SetColor(clGreen);
  pic->Canvas()->FillRect({0, 0, 40, 30});
  sd->FActivePictures.push_back(std::move(pic));
  TbsDataSkinHintWindow* hs = sd->HintWindow.get();
  hs->WindowPictureIndex = 0;
  hs->ClRect = {6, 5, 34, 25};
  hs->LTPoint = {6, 5};
  hs->RTPoint = {34, 5};
  hs->LBPoint = {6, 25};
  hs->RBPoint = {34, 25};
  hs->FontName = "Tahoma";
  hs->FontHeight = -13;
  sd->Empty = false;
  hint->SetSkinData(sd);

  TFont f;
  f.SetName("Tahoma");
  f.SetHeight(-13);
  struct Case {
    const char* text;
  };
  for (const Case& c : {Case{"转换"}, Case{"一个很长的提示文字"}, Case{"i"}}) {
    const TSize e = Extent(&f, c.text);
    hint->ActivateHint({20, 20}, c.text);
    TbsSkinHintWindow* w = hint->Window();
    ASSERT_TRUE(hint->IsVisible());
    int W = e.cx + 6 + 40 - 34 + 5, H = e.cy + 5 + 30 - 25;
    EXPECT_EQ(w->Width(), W) << c.text;
    EXPECT_EQ(w->Height(), H) << c.text;
    EXPECT_EQ(w->NewRBPoint.X, 34 + W - 40);
    EXPECT_EQ(w->NewClRect.Bottom, 25 + H - 30);
    hint->HideHint();
  }
  // Without the picture the default look again; a freed skin data is forgotten.
  delete sd;
  EXPECT_EQ(hint->SkinData(), nullptr);
  hint->ActivateHint({20, 20}, "转换");
  const TSize e = Extent(hint->DefaultFont(), "转换");
  EXPECT_EQ(hint->Window()->Width(), e.cx + 4);
}

TEST_F(SkinHintTest, KeptInsideTheWorkArea) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  TRect work{};
  GetMonitorWorkArea(main->Handle(), true, work);
  TbsSkinHintWindow* w = hint->Window();
  const TSize s = w->HintSize("转换完成");
  struct Case {
    TPoint at, want;
  };
  const Case cases[] = {
      {{work.Left + 10, work.Top + 10}, {work.Left + 10, work.Top + 10}},
      // Past the right edge: opens to the left, its right edge 2 pixels left of the point.
      {{work.Right - 5, work.Top + 10}, {work.Right - 5 - s.cx - 2, work.Top + 10}},
      // Past the bottom: opens above.
      {{work.Left + 10, work.Bottom - 5}, {work.Left + 10, work.Bottom - 5 - s.cy - 2}},
  };
  for (const Case& c : cases) {
    hint->ActivateHint(c.at, "转换完成");
    EXPECT_EQ(w->Left(), c.want.X) << c.at.X << "," << c.at.Y;
    EXPECT_EQ(w->Top(), c.want.Y) << c.at.X << "," << c.at.Y;
    hint->HideHint();
  }
  // Beside a rectangle: centred on it, above or below.
  hint->ActivateHint3({100, 100, 200, 120}, "转换完成", true);
  Advance(Application->HintPause + 10);
  EXPECT_EQ(w->Left(), 150 - s.cx / 2);
  EXPECT_EQ(w->Top(), 100 - s.cy);
}

TEST_F(SkinHintTest, OneActiveComponentServesTheWindow) {
  auto* first = TComponent::Create<TbsSkinHint>(main);
  auto* second = TComponent::Create<TbsSkinHint>(main);
  second->SetActive(true);
  EXPECT_FALSE(first->Active());
  EXPECT_TRUE(second->Active());
  second->SetActive(false);
  // No active component: activations show nothing.
  first->ActivateHint({10, 10}, "无");
  EXPECT_FALSE(first->IsVisible());
}

// A control of the skinned kinds: it publishes a hint title and image.
class THintedBox : public TGraphicControl, public TbsSkinHintProperties {
 public:
  PL_CLASS(THintedBox, TGraphicControl)
  explicit THintedBox(TComponent* AOwner) : TGraphicControl(AOwner) {}
};

// A 16 x 16 image list of one red square.
std::unique_ptr<TCustomImageList> SquareList() {
  auto list = std::make_unique<TCustomImageList>(nullptr, 16, 16);
  TBitmap g;
  g.SetSize(16, 16);
  g.Canvas()->Brush()->SetColor(clRed);
  g.Canvas()->FillRect({0, 0, 16, 16});
  list->Add(&g, nullptr);
  return list;
}

TEST_F(SkinHintTest, TitleAndImageLayoutSizedFromTitleTextAndImage) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  hint->DefaultFont()->SetName("Tahoma");
  hint->DefaultFont()->SetHeight(-13);
  TFont bold;
  bold.Assign(hint->DefaultFont());
  bold.SetStyle(TFontStyles{fsBold});
  auto list = SquareList();
  Application->HintPause = 500;
  Application->HintHidePause = 2500;
  TbsSkinHintWindow* w = hint->Window();
  const TSize text = Extent(hint->DefaultFont(), "第一行\n\r第二行");
  const TSize title = Extent(&bold, "转换完成");
  struct Case {
    const char* title;
    int index;
    int W, H;
  };
  const Case cases[] = {
      // Title above the text, image left of both.
      {"转换完成", 0, std::max(text.cx, title.cx) + 16 + 10 + 4,
       std::max(text.cy + title.cy + 10, 16 + title.cy + 5) + 4},
      // An index outside the list: no image and no room for it.
      {"转换完成", 3, std::max(text.cx, title.cx) + 4, text.cy + title.cy + 10 + 4},
      // Image only.
      {"", 0, text.cx + 16 + 10 + 4, std::max(text.cy, 16 + 5) + 4},
  };
  for (const Case& c : cases) {
    hint->ActivateHintEx2(c.title, "第一行@第二行", c.index, list.get());
    Advance(450);
    EXPECT_FALSE(hint->IsVisible());
    Advance(100);
    ASSERT_TRUE(hint->IsVisible()) << c.title << c.index;
    EXPECT_EQ(w->Width(), c.W) << c.title << c.index;
    EXPECT_EQ(w->Height(), c.H) << c.title << c.index;
    Advance(2550);
    EXPECT_FALSE(hint->IsVisible());
    // Hiding forgets title and image: the next plain hint has the plain size.
    EXPECT_EQ(hint->HintTitle(), "");
    EXPECT_EQ(hint->HintImageList(), nullptr);
  }
  hint->ActivateHint({10, 10}, "第一行@第二行");
  EXPECT_EQ(w->Width(), text.cx + 4);

  // Skinned: ten more pixels, then the picture's border (no extra 5).
  auto* sd = TComponent::Create<TbsSkinData>(main);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(40, 30);
  sd->FActivePictures.push_back(std::move(pic));
  TbsDataSkinHintWindow* hs = sd->HintWindow.get();
  hs->WindowPictureIndex = 0;
  hs->ClRect = {6, 5, 34, 25};
  hs->LTPoint = {6, 5};
  hs->RTPoint = {34, 5};
  hs->LBPoint = {6, 25};
  hs->RBPoint = {34, 25};
  hs->FontName = "Tahoma";
  hs->FontHeight = -13;
  sd->Empty = false;
  hint->SetSkinData(sd);
  hint->ActivateHintEx({20, 20}, "转换完成", "第一行@第二行", 0, list.get());
  EXPECT_EQ(w->Width(), cases[0].W - 4 + 10 + 6 + 40 - 34);
  EXPECT_EQ(w->Height(), cases[0].H - 4 + 5 + 30 - 25);
  hint->HideHint();

  // A skinned control under the mouse lends its title and image to the application's hint.
  auto* box = TComponent::Create<THintedBox>(main);
  box->SetParent(main);
  box->HintTitle = "标题";
  box->HintImageIndex = 0;
  box->HintImageList = list.get();
  THintInfo info;
  info.HintControl = box;
  String s = "提示";
  bool can = true;
  Application->OnShowHint(s, can, info);
  EXPECT_EQ(hint->HintTitle(), "标题");
  EXPECT_EQ(hint->HintImageList(), list.get());
  // A freed image list is forgotten.
  list.reset();
  EXPECT_EQ(hint->HintImageList(), nullptr);
  info.HintControl = main;
  Application->OnShowHint(s, can, info);
  EXPECT_EQ(hint->HintTitle(), "");
}

// Records every alpha the layered-window binding is asked for, with the clock's time.
std::vector<std::pair<int, std::uint32_t>>* gAlphas = nullptr;
BOOL RecordAlpha(HWND Wnd, COLORREF Key, BYTE Alpha, DWORD Flags) {
  if (gAlphas) gAlphas->push_back({Alpha, GetTickCount()});
  return SetLayeredWindowAttributes(Wnd, Key, Alpha, Flags);
}

TEST_F(SkinHintTest, FadesInWithWindowAlphaSteps) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  TbsSkinHintWindow* w = hint->Window();
  std::vector<std::pair<int, std::uint32_t>> alphas;
  gAlphas = &alphas;
  const TbsWindowManagerBinding saved = WindowManagerBinding();
  WindowManagerBinding().SetLayeredWindowAttributes = RecordAlpha;
  // The fade loop watches the clock without handling messages: a clock that moves 1 ms per reading.
  struct TSteppingClock : Clock {
    std::atomic<uint64_t> Ms{1000000};
    uint64_t MonotonicMs() override { return Ms++; }
    TDateTime WallClock() override { return 0.0; }
  } stepping;
  auto scoped = std::make_unique<ScopedClock>(stepping);
  auto steps = [&](int Value) {
    alphas.clear();
    hint->SetAlphaBlendValue(BYTE(Value));
    hint->ActivateHint({10, 10}, "淡入");
    std::vector<int> a;
    for (auto& [v, t] : alphas) a.push_back(v);
    return a;
  };
  hint->SetAlphaBlend(true);
  hint->SetAlphaBlendAnimation(true);
  EXPECT_EQ(steps(200), (std::vector<int>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}));
  EXPECT_TRUE(GetWindowLong(w->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  for (std::size_t i = 2; i < alphas.size(); ++i) EXPECT_GE(alphas[i].second - alphas[i - 1].second, 4u);
  hint->HideHint();
  EXPECT_EQ(steps(255), (std::vector<int>{0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
  hint->HideHint();
  EXPECT_EQ(steps(5), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  hint->HideHint();
  scoped.reset();

  // Without animation the value is set once, and again only when it changes.
  hint->SetAlphaBlendAnimation(false);
  EXPECT_EQ(steps(200), (std::vector<int>{200}));
  hint->HideHint();
  EXPECT_EQ(steps(200), (std::vector<int>{}));
  hint->HideHint();
  // Off: the window is no longer layered; on again with 0: layered and invisible.
  hint->SetAlphaBlend(false);
  EXPECT_EQ(steps(200), (std::vector<int>{}));
  EXPECT_FALSE(GetWindowLong(w->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  hint->HideHint();
  hint->SetAlphaBlend(true);
  EXPECT_EQ(steps(0), (std::vector<int>{0}));
  BYTE alpha = 255;
  ASSERT_TRUE(GetLayeredWindowAttributes(w->Handle(), nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 0);
  WindowManagerBinding() = saved;
  gAlphas = nullptr;
}

TEST_F(SkinHintTest, SkinMaskShapesTheWindowAndTheClassDropsAShadow) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  auto* sd = TComponent::Create<TbsSkinData>(main);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(40, 30);
  // The mask: black inside a 2-pixel white border (cut corners of a rounded hint).
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(40, 30);
  mask->Canvas()->Brush()->SetColor(clWhite);
  mask->Canvas()->FillRect({0, 0, 40, 30});
  mask->Canvas()->Brush()->SetColor(clBlack);
  mask->Canvas()->FillRect({2, 2, 38, 28});
  sd->FActivePictures.push_back(std::move(pic));
  sd->FActivePictures.push_back(std::move(mask));
  TbsDataSkinHintWindow* hs = sd->HintWindow.get();
  hs->WindowPictureIndex = 0;
  hs->MaskPictureIndex = 1;
  hs->ClRect = {6, 5, 34, 25};
  hs->LTPoint = {6, 5};
  hs->RTPoint = {34, 5};
  hs->LBPoint = {6, 25};
  hs->RBPoint = {34, 25};
  sd->Empty = false;
  hint->SetSkinData(sd);
  hint->ActivateHint({30, 30}, "一个较长的提示");
  TbsSkinHintWindow* w = hint->Window();
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(w->Handle(), rgn), 0);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 3, 3));
  EXPECT_TRUE(PtInRegion(rgn, w->Width() / 2, w->Height() / 2));
  EXPECT_FALSE(PtInRegion(rgn, w->Width() - 1, w->Height() - 1));
  hint->HideHint();
  // Without a mask the region goes.
  hs->MaskPictureIndex = -1;
  hint->ActivateHint({30, 30}, "一个较长的提示");
  EXPECT_EQ(GetWindowRgn(w->Handle(), rgn), 0);
  DeleteObject(rgn);
  EXPECT_TRUE(GetClassLongPtr(w->Handle(), GCL_STYLE) & CS_DROPSHADOW);
}

TEST_F(SkinHintTest, CursorHeightMarginFromTheCursorMask) {
  auto* hint = TComponent::Create<TbsSkinHint>(main);
  auto cursor = [](int W, int H, int Bpp, int HotY, auto&& Row) {
    const int stride = (W * Bpp + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * H);
    for (int y = 0; y < H; ++y) Row(y, bits.data() + y * stride, stride);
    ICONINFO info{FALSE, 0, DWORD(HotY), CreateBitmap(W, H, 1, Bpp, bits.data()), HBITMAP{}};
    HCURSOR c = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    return c;
  };
  // A 32 x 32 AND mask visible down to row 19, hot spot at row 2.
  HCURSOR arrow = cursor(32, 32, 1, 2, [](int y, std::uint8_t* r, int n) {
    std::fill(r, r + n, y <= 19 ? 0x0F : 0xFF);
  });
  // A monochrome 16 x 32 pair: all transparent, inverting down to row 9 of the XOR half.
  HCURSOR beam = cursor(16, 32, 1, 1, [](int y, std::uint8_t* r, int n) {
    std::fill(r, r + n, y < 16 ? 0xFF : (y - 16 <= 9 ? 0x18 : 0x00));
  });
  struct Case {
    HCURSOR c;
    int want;
  };
  for (const Case& c : {Case{arrow, 17}, Case{beam, 8}, Case{HCURSOR{}, GetSystemMetrics(SM_CYCURSOR)}}) {
    SetCursor(c.c);
    EXPECT_EQ(hint->GetCursorHeightMargin(), c.want);
  }
  SetCursor(HCURSOR{});
  for (HCURSOR c : {arrow, beam}) DestroyIcon(c);
}

}  // namespace
