// The render check of the program's skins: each skin's sample form (the skin dialog's preview
// form with its button, plus a panel, an edit, a list box and a scroll bar) is rendered offscreen
// with the skin and without it; every part the skin has an element for must look different from
// the default look. A skin whose lookups fall back silently (an element index of -1, a picture
// that does not load) draws the default look and fails here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "assets/Assets.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;
using namespace skin;

namespace {

class SkinRenderCheck : public testkit::ControlTest {
 protected:
  struct Part {
    const char* Element;  // the skin element it draws from ("" for the frame)
    std::function<TWinControl*(TForm* F)> Make;
  };

  // The sample form in skin Sd (null: the default look), shown; each part's picture.
  std::vector<std::unique_ptr<TBitmap>> Render(TbsSkinData* Sd, const std::vector<Part>& Parts) {
    auto* f = TComponent::Create<TForm>(nullptr);
    f->SetBounds(40, 40, 420, 260);
    f->SetCaption("Preview");
    auto* bsf = TComponent::Create<TbsSkinForm>(f);
    bsf->PreviewMode = true;
    bsf->SetSkinData(Sd);
    std::vector<TWinControl*> controls;
    for (const Part& p : Parts) {
      TWinControl* c = p.Make(f);
      if (c != f) {
        c->SetParent(f);
        if (auto* sc = dynamic_cast<TbsSkinControl*>(c)) sc->SetSkinData(Sd);
        if (auto* se = dynamic_cast<TbsSkinCustomEdit*>(c)) se->SetSkinData(Sd);
      }
      controls.push_back(c);
    }
    f->Show();
    ProcessMessages();
    f->Repaint();
    ProcessMessages();
    std::vector<std::unique_ptr<TBitmap>> shots;
    for (TWinControl* c : controls) shots.push_back(testkit::Grab(c->Handle()));
    delete f;
    return shots;
  }

  // The share of pixels (0..1) that differ between two pictures of one size.
  static double Difference(TBitmap& A, TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return 1.0;
    int diff = 0;
    for (int y = 0; y < A.Height(); ++y)
      for (int x = 0; x < A.Width(); ++x)
        if (A.Canvas()->Pixels(x, y) != B.Canvas()->Pixels(x, y)) ++diff;
    return A.Width() * A.Height() != 0 ? static_cast<double>(diff) / (A.Width() * A.Height()) : 0.0;
  }
};

TEST_F(SkinRenderCheck, EverySkinDiffersFromTheDefaultLook) {
  const std::vector<Part> parts = {
      {"", [](TForm* f) -> TWinControl* { return f; }},
      {"button",
       [](TForm*) -> TWinControl* {
         auto* b = TComponent::Create<TbsSkinButton>(nullptr);
         b->SetBounds(20, 20, 100, 25);
         b->SetCaption("Button");
         return b;
       }},
      {"panel",
       [](TForm*) -> TWinControl* {
         auto* p = TComponent::Create<TbsSkinPanel>(nullptr);
         p->SetBounds(140, 20, 120, 60);
         return p;
       }},
      {"edit",
       [](TForm*) -> TWinControl* {
         auto* e = TComponent::Create<TbsSkinEdit>(nullptr);
         e->SetBounds(20, 60, 100, 22);
         e->SetText("文本");
         return e;
       }},
      {"listbox",
       [](TForm*) -> TWinControl* {
         auto* l = TComponent::Create<TbsSkinListBox>(nullptr);
         l->SetBounds(20, 100, 120, 80);
         l->Items()->Add("默认经典");
         l->Items()->Add("蓝色风格");
         return l;
       }},
      {"hscrollbar",
       [](TForm*) -> TWinControl* {
         auto* s = TComponent::Create<TbsSkinScrollBar>(nullptr);
         s->SetBounds(160, 100, 180, 18);
         s->SetRange(0, 100, 30, 20);
         return s;
       }},
  };
  const auto defaults = Render(nullptr, parts);
  ASSERT_EQ(defaults.size(), parts.size());
  for (const auto& d : defaults) ASSERT_TRUE(d);

  std::vector<const assets::TEmbeddedSkin*> skins;
  for (const auto& s : assets::UserSkins()) skins.push_back(&s);
  skins.push_back(&assets::FixedSkin());
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  assets::LoadFixedSkinList(list);
  ASSERT_EQ(list.Skins()->Count(), static_cast<int>(skins.size()));
  for (int i = 0; i < list.Skins()->Count(); ++i) {
    SCOPED_TRACE(skins[static_cast<std::size_t>(i)]->Name);
    TbsSkinData sd(nullptr);
    sd.SetSkinIndex(i);
    sd.SetSkinList(&list);
    ASSERT_FALSE(sd.Empty);
    const bool userSkin = i < static_cast<int>(assets::UserSkins().size());
    const auto shots = Render(&sd, parts);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      const String element = parts[p].Element;
      const bool has = element.empty() ? sd.FPicture && !sd.FPicture->Empty() : sd.GetControlIndex(element) != -1;
      // The six user skins draw every part; the fixed skin only those it has elements for.
      if (userSkin) { EXPECT_TRUE(has) << "no element " << (element.empty() ? "frame" : element); }
      if (!has) continue;
      ASSERT_TRUE(shots[p]);
      EXPECT_GT(Difference(*shots[p], *defaults[p]), 0.2) << (element.empty() ? "frame" : element);
    }
  }
}

}  // namespace
