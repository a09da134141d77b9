// Skin switch benchmark: a skinned form of 900 × 600 with 60 skinned controls (buttons, labels,
// menu buttons, plain labels and bevels) switches between two generated skins loaded from their
// stored containers into the form's skin data. Timed from the load call until the message queue
// holds no more paints (every control and the frame repainted); also the change announcement
// alone (the three change messages with the repaint), without decompression and parsing.
//
//   skin_switch_bench [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double Median, Best, Worst;
};

Figure Time(int Runs, const std::function<void()>& Work) {
  std::vector<double> ms;
  Work();  // warm-up
  for (int i = 0; i < Runs; ++i) {
    const auto start = Clock::now();
    Work();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The control test skin (button, menu button, label, status panel, plain label and bevel
// elements) with the form test frame added; ATint shifts the frame's colours so that the two
// skins differ.
TbsSkinData* MakeSkin(TComponent* Owner, int ATint) {
  TbsSkinData* sd = testskin::MakeSkin(Owner);
  const int firstFramePicture = static_cast<int>(sd->FActivePictures.size());
  formtest::BuildTestSkin(*sd);
  // The frame's caption buttons use the picture the frame builder appended.
  for (auto& o : sd->ObjectList)
    if (o->ActivePictureIndex >= 0 && o->ActivePictureIndex < firstFramePicture)
      o->ActivePictureIndex = firstFramePicture;
  TCanvas* c = sd->FPicture->Canvas();
  c->Brush()->SetColor(static_cast<TColor>(0x00402010 + ATint));
  c->FillRect({20, 2, 90, 8});
  return sd;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  InitPlatform(argc, argv);

  TComponent holder(nullptr);
  TbsCompressedStoredSkin skinA(nullptr), skinB(nullptr);
  skinA.LoadFromSkinData(*MakeSkin(&holder, 0));
  skinB.LoadFromSkinData(*MakeSkin(&holder, 0x303030));

  TForm* form = TCustomForm::Create<TForm>(nullptr);
  form->SetBounds(60, 60, 900, 600);
  form->SetCaption("格式转换");
  auto* data = TComponent::Create<TbsSkinData>(form);
  data->LoadCompressedStoredSkin(&skinA);
  auto* sf = TComponent::Create<TbsSkinForm>(form);
  sf->SetSkinData(data);

  int controls = 0;
  const auto place = [&](TControl* c, int w, int h) {
    c->SetBounds(12 + (controls % 6) * 140, 12 + (controls / 6) * 52, w, h);
    c->SetParent(form);
    ++controls;
  };
  for (int i = 0; i < 24; ++i) {
    auto* b = TComponent::Create<TbsSkinButton>(form);
    b->SetCaption("添加文件");
    b->SetSkinDataName("button");
    place(b, 120, 26);
    b->SetSkinData(data);
  }
  for (int i = 0; i < 6; ++i) {
    auto* b = TComponent::Create<TbsSkinMenuButton>(form);
    b->SetCaption("输出格式");
    b->SetSkinDataName("resizebutton");
    place(b, 120, 26);
    b->SetSkinData(data);
  }
  for (int i = 0; i < 12; ++i) {
    auto* l = TComponent::Create<TbsSkinLabel>(form);
    l->SetCaption("源文件");
    l->SetSkinDataName("label");
    place(l, 120, 20);
    l->SetSkinData(data);
  }
  for (int i = 0; i < 12; ++i) {
    auto* l = TComponent::Create<TbsSkinStdLabel>(form);
    l->SetCaption("目标文件夹");
    l->SetSkinDataName("stdlabel");
    place(l, 120, 18);
    l->SetSkinData(data);
  }
  for (int i = 0; i < 6; ++i) {
    auto* b = TComponent::Create<TbsSkinBevel>(form);
    b->SetSkinDataName("bevel");
    place(b, 120, 4);
    b->SetSkinData(data);
  }
  form->Show();
  ProcessMessages();
  std::printf("form 900 x 600, %d skinned controls, skins of %zu pictures and %zu elements\n", controls,
              data->FActivePictures.size(), data->CtrlList.size());

  bool useB = false;
  const Figure load = Time(runs, [&] {
    useB = !useB;
    data->LoadCompressedStoredSkin(useB ? &skinB : &skinA);
    ProcessMessages();
  });
  std::printf("%-48s median %8.2f ms   best %8.2f ms   worst %8.2f ms\n", "skin switch (load, change, repaint)",
              load.Median, load.Best, load.Worst);
  const Figure announce = Time(runs, [&] {
    for (unsigned m : {WM_BSBEFORECHANGESKINDATA, WM_BSCHANGESKINDATA, WM_BSAFTERCHANGESKINDATA})
      data->SendSkinDataMessage(m);
    ProcessMessages();
  });
  std::printf("%-48s median %8.2f ms   best %8.2f ms   worst %8.2f ms\n",
              "change messages and repaint (no load)", announce.Median, announce.Best, announce.Worst);
  delete form;
  return 0;
}
