#pragma once
// TForm4, the about box "关于" (392 × 238, no caption buttons, centred on the desktop): the
// program's picture, name and version, links to the web site and the contact mail address, and
// "确定". Created once at start-up and shown modally from the help menu. The links open through
// the main window's OpenOrSay.
// Ownership: the controls belong to the form, the form to the application. Threads: UI thread.

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Labels.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/core/bsSkinLinkLabel.h"
#include "skin/forms/bsSkinForms.h"

namespace app {

class TForm1;

inline constexpr const char* kAppVersionText = "Ver:10.6.5.0";

class TForm4 : public pl::TForm {
 public:
  PL_CLASS(TForm4, pl::TForm)
  TForm4(pl::TComponent* AOwner, TForm1* Main);

  skin::TbsSkinForm* bsSkinForm1 = nullptr;
  pl::TImage* Image1 = nullptr;
  skin::TbsSkinStdLabel *Label1 = nullptr, *Label2 = nullptr;  // name, version
  skin::TbsSkinStdLabel *Label3 = nullptr, *Label4 = nullptr;  // "官方网站：", "联系信箱："
  skin::TbsSkinLinkLabel *bsSkinLinkLabel1 = nullptr, *bsSkinLinkLabel2 = nullptr;  // site, mail
  skin::TbsSkinButton* suiButton1 = nullptr;  // "确定"

  void suiButton1Click(pl::TObject* Sender);
};

}  // namespace app
