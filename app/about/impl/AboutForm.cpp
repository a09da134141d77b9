#include "app/about/AboutForm.h"

#include "app/common/AssetPictures.h"
#include "app/common/FormParts.h"
#include "app/mainform/MainForm.h"

namespace app {

TForm4::TForm4(pl::TComponent* AOwner, TForm1* Main) : pl::TForm(AOwner) {
  skin::TbsSkinData* sd = Main->bsSkinData1;
  bsSkinForm1 = SetUpSkinnedDialog(*this, pl::poScreenCenter, "关于", sd);

  Image1 = MakeControl<pl::TImage>(this, this, 22, 26, 89, 89);
  Image1->SetTransparent(true);
  std::unique_ptr<pl::TPngImage> picture = LoadPngAsset("pictures/about.png");
  Image1->Picture()->Assign(picture.get());

  const auto label = [&](const char* caption, int l, int t, int w) {
    auto* lb = MakeControl<skin::TbsSkinStdLabel>(this, this, l, t, w, 18);
    lb->SetCaption(caption);
    lb->SetSkinData(sd);
    return lb;
  };
  Label1 = label(kAppTitle, 132, 30, 240);
  Label1->SetUseSkinFont(false);
  Label1->Font()->SetStyle({pl::fsBold});
  Label1->Font()->SetHeight(-16);
  Label1->SetHeight(22);
  Label2 = label(kAppVersionText, 132, 58, 200);
  Label3 = label("官方网站：", 132, 98, 70);
  Label4 = label("联系信箱：", 132, 126, 70);
  // The links open through the main window, which says so when no browser or mail program can
  // take them (the label's own URL would fail silently).
  const auto link = [&](const pl::String& text, TOpenTarget target, int t) {
    // The glow's halo needs room around the text, which it shifts down by its size.
    auto* l = MakeControl<skin::TbsSkinLinkLabel>(this, this, 202 - 7, t - 7, 190, 32);
    l->SetCaption(text);
    l->SetGlowEffect(true);
    l->SetSkinData(sd);
    l->OnClick = [Main, text, target](pl::TObject*) { Main->OpenOrSay(target, text); };
    return l;
  };
  bsSkinLinkLabel1 = link(kWebSiteUrl, otWebPage, 98);
  bsSkinLinkLabel2 = link(kContactMail, otMail, 126);
  suiButton1 = MakeControl<skin::TbsSkinButton>(this, this, 296, 196, 75, 25);
  suiButton1->SetCaption("确定");
  suiButton1->SetDefault(true);
  suiButton1->SetCancel(true);  // Escape closes the box as well
  suiButton1->SetSkinData(sd);
  suiButton1->OnClick = [this](pl::TObject* S) { suiButton1Click(S); };
  SetClientWidth(392);
  SetClientHeight(238);
}

void TForm4::suiButton1Click(pl::TObject*) { Close(); }

}  // namespace app
