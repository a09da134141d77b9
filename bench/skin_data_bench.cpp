// Skin data benchmark: loads a skin of about 60 KB of ini text and 16 pictures from its compressed
// container (container read, zlib, BMP decoding, ini parsing, every element section) and
// announces a skin change to ten open forms with no controls, printing the median and the
// fastest of several runs.
//
//   skin_data_bench [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinElements.h"

using namespace pl;
using namespace skin;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
  double Median, Best;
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
  return {ms[ms.size() / 2], ms.front()};
}

// A skin like the stored ones: 16 pictures (a 300 × 200 frame among them), the usual objects and
// control elements of every kind until the ini text is about 60 KB.
void BuildSkin(TbsSkinData& Data) {
  const auto picture = [](int w, int h, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(w, h);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect({0, 0, w, h});
    bitmap->Canvas()->Brush()->SetColor(color ^ 0x404040);
    bitmap->Canvas()->FillRect({w / 4, h / 4, w / 2, h / 2});
    return bitmap;
  };
  Data.FPicture = picture(300, 200, 0x996633);
  Data.FPictureName = "frame.bmp";
  for (int i = 0; i < 16; ++i) {
    Data.FActivePictures.push_back(picture(200 + i * 10, 120, 0x203040 * (i + 1)));
    Data.FActivePicturesNames->Add("picture" + std::to_string(i) + ".bmp");
  }
  Data.ClRect = {4, 26, 296, 196};
  for (const char* name : {"caption", "closebutton", "maxbutton", "minbutton", "sysmenubutton", "menuitem"}) {
    std::unique_ptr<TbsDataSkinObject> object =
        CreateSkinObject(std::string(name) == "caption" ? "caption" : std::string(name) == "menuitem" ? "menuitem"
                                                                                                         : "stdbutton",
                         name);
    object->SkinRect = {1, 2, 30, 40};
    Data.ObjectList.push_back(std::move(object));
  }
  const char* kinds[] = {"button", "panel", "edit", "listbox", "combobox", "scrollbar", "checkradio", "gauge",
                         "tab", "grid", "treeview", "listview", "trackbar", "spinedit", "memo", "label"};
  for (int i = 0; Data.CtrlList.size() < 400; ++i) {
    std::unique_ptr<TbsDataSkinControl> control =
        CreateSkinControl(kinds[i % std::size(kinds)], "element" + std::to_string(i));
    control->PictureIndex = i % 16;
    control->SkinRect = {i % 50, 3, 60 + i % 50, 23};
    Data.CtrlList.push_back(std::move(control));
    TMemIniFile probe("");
    Data.SaveSkinToIni(probe);
    TStringList lines;
    probe.GetStrings(lines);
    if (lines.Text().size() >= 60 * 1024) break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  InitPlatform(argc, argv);

  TbsSkinData source(nullptr);
  BuildSkin(source);
  TbsCompressedStoredSkin stored(nullptr);
  stored.LoadFromSkinData(source);
  TMemoryStream container;
  stored.SaveToCompressStream(container);
  TMemIniFile ini("");
  source.SaveSkinToIni(ini);
  TStringList lines;
  ini.GetStrings(lines);
  TMemoryStream payload;
  stored.DeCompressToStream(payload);
  std::printf("skin: %zu KB ini, %zu pictures, %zu elements, payload %lld KB, container %lld KB\n",
              lines.Text().size() / 1024, source.FActivePictures.size(), source.CtrlList.size(),
              static_cast<long long>(payload.Size() / 1024), static_cast<long long>(container.Size() / 1024));

  TbsSkinData target(nullptr);
  const auto load = [&] {
    TbsCompressedStoredSkin item(nullptr);
    item.LoadFromCompressStream(container);
    target.LoadCompressedStoredSkin(&item);
  };
  const Figure alone = Time(runs, load);
  std::printf("%-44s median %8.2f ms   best %8.2f ms\n", "container load (no forms)", alone.Median, alone.Best);

  std::vector<TForm*> forms;
  for (int i = 0; i < 10; ++i) forms.push_back(TCustomForm::Create<TForm>(nullptr));
  int received = 0;
  for (TForm* form : forms) {
    const TWndMethod previous = form->WindowProc;
    form->WindowProc = [previous, &received](TMessage& Message) {
      if (Message.Msg == WM_BSCHANGESKINDATA) ++received;
      previous(Message);
    };
  }
  const Figure withForms = Time(runs, load);
  std::printf("forms on the screen: %d, change messages received per load: %d\n", Screen->FormCount(),
              received / (runs + 1));
  std::printf("%-44s median %8.2f ms   best %8.2f ms\n", "container load, ten forms", withForms.Median,
              withForms.Best);
  const Figure announce = Time(runs, [&] {
    target.SendSkinDataMessage(WM_BSBEFORECHANGESKINDATA);
    target.SendSkinDataMessage(WM_BSCHANGESKINDATA);
    target.SendSkinDataMessage(WM_BSAFTERCHANGESKINDATA);
  });
  std::printf("%-44s median %8.3f ms   best %8.3f ms\n", "announcement to ten forms (three messages)",
              announce.Median, announce.Best);
  for (TForm* form : forms) delete form;
  return 0;
}
