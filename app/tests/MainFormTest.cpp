// The main window's commands: output folder choice and opening, hover texts, the help menu, the
// about box and the close.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/tests/AppTestKit.h"
#include "platform/controls/Menus.h"
#include "platform/core/Files.h"
#include "platform/shell/ShellOps.h"
#include "platform/testkit/StandInOpener.h"
#include "skin/shell/bsShellTreeView.h"

namespace apptest {
namespace {

// Records what the shell is asked to open; takes it unless `accept` is false (no handler).
class FakeOpener : public pl::ShellOpener {
 public:
  FakeOpener() : previous_(pl::SetShellOpener(this)) {}
  ~FakeOpener() override { pl::SetShellOpener(previous_); }
  bool Open(const pl::String& Url, const pl::TShellOpenFailed&) override {
    urls.push_back(Url);
    return accept;
  }
  std::vector<pl::String> urls;
  bool accept = true;

 private:
  pl::ShellOpener* previous_;
};

TEST_F(AppTest, OutputFolderChoice) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const pl::String first = m->FileOutPutPath;
  // The platform reports Windows 7, on which a folder under "Documents and Settings" is refused.
  ASSERT_EQ(m->GetSystemStr(), "Windows 7");
  pl::ForceDirectories(Dir().Path("Documents and Settings/out"));
  pl::ForceDirectories(Dir().Path("videos"));
  pl::String message;
  WhenModal([&] {
    skin::TbsMessageForm* box = ShownMessage();
    ASSERT_NE(box, nullptr);
    message = box->Message->Caption() + "|" + box->Caption();
    box->SetModalResult(pl::mrOk);
  });
  m->ApplyOutputFolderChoice(Dir().Path("Documents and Settings/out"));
  EXPECT_EQ(message, "提示信息，Win 7和Vista系统权限不允许设置该目录，请您更换一个其他目录存放输出的文件！|提示");
  EXPECT_EQ(m->FileOutPutPath, first);
  // A folder that does not exist changes nothing and shows nothing.
  m->ApplyOutputFolderChoice(Dir().Path("gone"));
  EXPECT_EQ(m->suiEdit1->Text(), first);
  // Accepted: shown, kept and written.
  m->ApplyOutputFolderChoice(Dir().Path("videos/"));
  EXPECT_EQ(m->suiEdit1->Text(), Dir().Path("videos"));
  EXPECT_EQ(m->FileOutPutPath, Dir().Path("videos"));
  EXPECT_NE(IniText().find("OutPath=" + Dir().Path("videos") + "\r\n"), std::string::npos);
  // "打开" hands the folder to the shell.
  FakeOpener opener;
  m->suiButton11Click(m->suiButton11);
  ASSERT_EQ(opener.urls.size(), 1u);
  EXPECT_NE(opener.urls[0].find("videos"), std::string::npos);
}

// "浏览..." through the select-folder dialog: OK takes the folder, a cancel changes nothing.
TEST_F(AppTest, BrowseChoosesTheOutputFolderInTheDialog) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  pl::ForceDirectories(Dir().Path("clips"));
  const auto browse = [&](bool ok, pl::String* opened) {
    WhenModal([=, this] {
      skin::TbsSelDirDlgForm* d = m->bsSkinSelectDirectoryDialog2->DialogForm();
      ASSERT_NE(d, nullptr);
      if (opened) *opened = d->Caption() + "|" + d->DirTreeView->Path();
      d->DirTreeView->SetPath(Dir().Path("clips"));
      (ok ? d->OkButton : d->CancelButton)->ButtonClick();
    });
    m->suiButton3Click(m->suiButton3);
  };
  const pl::String first = m->FileOutPutPath;
  pl::String opened;
  browse(false, &opened);
  EXPECT_EQ(opened, "选择输出目录|" + first);  // opens at the current folder
  EXPECT_EQ(m->FileOutPutPath, first);
  browse(true, nullptr);
  EXPECT_EQ(m->FileOutPutPath, Dir().Path("clips"));
  EXPECT_EQ(m->suiEdit1->Text(), Dir().Path("clips"));
  EXPECT_NE(IniText().find("OutPath=" + Dir().Path("clips") + "\r\n"), std::string::npos);
}

// "添加整个目录": a cancel in the select-folder dialog ends the add; the folder chosen last is not
// added again.
TEST_F(AppTest, ACancelledFolderDialogAddsNothing) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  pl::ForceDirectories(Dir().Path("clips"));
  int chooser = 0;
  m->SourceDialogs.ChooseProfile = [&] {
    ++chooser;
    return false;
  };
  const auto pick = [&](bool ok) {
    WhenModal([=, this] {
      skin::TbsSelDirDlgForm* d = m->bsSkinSelectDirectoryDialog1->DialogForm();
      ASSERT_NE(d, nullptr);
      d->DirTreeView->SetPath(Dir().Path("clips"));
      (ok ? d->OkButton : d->CancelButton)->ButtonClick();
    });
    m->Button25Click(m->N3333);
  };
  pick(true);
  EXPECT_EQ(chooser, 1);
  pick(false);
  EXPECT_EQ(chooser, 1) << "the add went on with the folder chosen before the cancel";
}

TEST_F(AppTest, HoverTextsStayUntilAnotherButtonSetsOne) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  EXPECT_EQ(m->bsSkinStatusPanel1->Caption(), "");
  const auto hover = [](pl::TControl* c) { c->OnMouseMove ? c->OnMouseMove(c, {}, 3, 3) : void(); };
  hover(m->ToolButton1);
  EXPECT_EQ(m->bsSkinStatusPanel1->Caption(), "添加要转换的视频音频文件");
  hover(m->ToolButton5);  // "暂停" sets none
  EXPECT_EQ(m->bsSkinStatusPanel1->Caption(), "添加要转换的视频音频文件");
  const std::pair<pl::TControl*, const char*> texts[] = {
      {m->ToolButton12, "从列表中删除选中的文件"}, {m->ToolButton2, "清空转换列表"},
      {m->ToolButton3, "开始转换视频"},           {m->ToolButton4, "停止视频转换"},
      {m->ToolButton11, "更换软件外观皮肤"},       {m->bsSkinMenuButton1, "软件帮助"},
  };
  for (const auto& [control, text] : texts) {
    hover(control);
    EXPECT_EQ(m->bsSkinStatusPanel1->Caption(), text);
  }
}

TEST_F(AppTest, StartStateOfTheWindow) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  EXPECT_EQ(m->Caption(), "Tolvane苹果Apple格式转换器");
  EXPECT_EQ(m->ClientWidth(), 874);
  EXPECT_EQ(m->ClientHeight(), 528);
  EXPECT_EQ(m->bsSkinToolBar1->Height(), 90);
  for (pl::TControl* on : std::initializer_list<pl::TControl*>{m->ToolButton1, m->ToolButton11, m->bsSkinMenuButton1})
    EXPECT_TRUE(on->Enabled()) << on->Caption();
  for (pl::TControl* off : std::initializer_list<pl::TControl*>{m->ToolButton12, m->ToolButton2, m->ToolButton3,
                                                                m->ToolButton5, m->ToolButton4})
    EXPECT_FALSE(off->Enabled()) << off->Caption();
  // The logo covers the queue panel; the hidden lists stay out of sight.
  EXPECT_TRUE(m->bsSkinPanel5->Visible());
  EXPECT_EQ(m->bsSkinPanel5->Parent(), m->bsSkinPanel1);
  EXPECT_FALSE(m->suiComboBox2->Visible());
  EXPECT_FALSE(m->suiComboBox3->Visible());
  EXPECT_TRUE(m->suiEdit1->ReadOnly());
}

TEST_F(AppTest, HelpMenuOpensOurPagesAndTheAboutBox) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  std::vector<pl::String> items;
  for (int i = 0; i < m->bsSkinPopupMenu3->Items()->Count(); ++i) {
    pl::TMenuItem* item = m->bsSkinPopupMenu3->Items()->Items(i);
    items.push_back(item->Caption() + (item->ShortCut() ? "\t" + pl::ShortCutToText(item->ShortCut()) : ""));
  }
  EXPECT_EQ(items, (std::vector<pl::String>{"帮助系统?\tF1", "-", "软件网站", "联系信箱", "-", "关于软件"}));
  FakeOpener opener;
  m->N22->Click();
  m->N32->Click();
  m->N33->Click();
  EXPECT_EQ(opener.urls, (std::vector<pl::String>{"https://tolvane.example/help/index.html", "https://tolvane.example/",
                                                  "mailto:support@tolvane.example"}));
  bool shown = false;
  WhenModal([&] {
    shown = f.Form4->Visible();
    f.Form4->suiButton1Click(f.Form4->suiButton1);
  });
  m->N35->Click();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(f.Form4->Visible());
  EXPECT_EQ(f.Form4->Caption(), "关于");
  EXPECT_EQ(f.Form4->Label2->Caption(), "Ver:10.6.5.0");
  EXPECT_EQ(f.Form4->bsSkinLinkLabel1->Caption(), "https://tolvane.example/");
  EXPECT_EQ(f.Form4->bsSkinLinkLabel2->Caption(), "support@tolvane.example");
  opener.urls.clear();
  f.Form4->bsSkinLinkLabel1->Click();
  f.Form4->bsSkinLinkLabel2->Click();
  EXPECT_EQ(opener.urls, (std::vector<pl::String>{"https://tolvane.example/", "mailto:support@tolvane.example"}));
}

// F1, which the help menu shows beside "帮助系统?", opens the help page from the main window.
TEST_F(AppTest, F1OpensTheHelpPage) {
  app::TProgramForms f = Start();
  f.Form1->Show();
  pl::ProcessMessages();
  f.Form1->suiEdit1->SetFocus();
  FakeOpener opener;
  pl::testkit::KeyPress(pl::VK_F1);
  pl::ProcessMessages();
  EXPECT_EQ(opener.urls, (std::vector<pl::String>{"https://tolvane.example/help/index.html"}));
}

// The about box and the information dialog, one button each, close on Escape as on Enter.
TEST_F(AppTest, InformationBoxesCloseOnEscape) {
  app::TProgramForms f = Start();
  for (pl::TForm* box : {static_cast<pl::TForm*>(f.Form4), static_cast<pl::TForm*>(f.Form9)}) {
    bool closed = false;
    WhenModal([&] {
      pl::ProcessMessages();
      pl::testkit::KeyPress(pl::VK_ESCAPE);
      closed = box->ModalResult() != pl::mrNone;
      if (!closed) box->SetModalResult(pl::mrCancel);
    });
    box->ShowModal();
    EXPECT_TRUE(closed) << box->Caption();
  }
}

// Without a file manager, browser or mail program each open says so in the skinned box.
TEST_F(AppTest, OpeningThatCannotWorkIsToldInTheSkinnedBox) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  pl::ForceDirectories(Dir().Path("videos"));
  m->ApplyOutputFolderChoice(Dir().Path("videos"));
  FakeOpener opener;
  opener.accept = false;
  const auto told = [&](const std::function<void()>& AOpen) {
    pl::String message = "(none)";
    WhenModal([&] {
      skin::TbsMessageForm* box = ShownMessage();
      ASSERT_NE(box, nullptr);
      message = box->Message->Caption() + "|" + box->Caption();
      box->SetModalResult(pl::mrOk);
    });
    AOpen();
    return message;
  };
  EXPECT_EQ(told([&] { m->suiButton11Click(m->suiButton11); }),
            "无法打开文件夹“" + Dir().Path("videos") + "”：系统中没有可以打开文件夹的文件管理器！|提示");
  EXPECT_EQ(told([&] { m->N22->Click(); }),
            "无法打开网页：系统中没有可用的网页浏览器！请您用浏览器访问 https://tolvane.example/help/index.html|提示");
  EXPECT_EQ(told([&] { m->N32->Click(); }),
            "无法打开网页：系统中没有可用的网页浏览器！请您用浏览器访问 https://tolvane.example/|提示");
  EXPECT_EQ(told([&] { m->N33->Click(); }),
            "无法打开邮件程序：系统中没有可用的邮件程序！请您发送邮件到 support@tolvane.example|提示");
  EXPECT_EQ(opener.urls.size(), 4u);
  // The about box's links too.
  EXPECT_EQ(told([&] { f.Form4->bsSkinLinkLabel1->Click(); }),
            "无法打开网页：系统中没有可用的网页浏览器！请您用浏览器访问 https://tolvane.example/|提示");
  EXPECT_EQ(told([&] { f.Form4->bsSkinLinkLabel2->Click(); }),
            "无法打开邮件程序：系统中没有可用的邮件程序！请您发送邮件到 support@tolvane.example|提示");
  opener.urls.resize(4);
  // A folder removed behind the program's back is named as gone.
  pl::RemoveDir(Dir().Path("videos"));
  EXPECT_EQ(told([&] { m->suiButton11Click(m->suiButton11); }),
            "无法打开文件夹“" + Dir().Path("videos") + "”：该文件夹不存在！|提示");
  EXPECT_EQ(opener.urls.size(), 4u);
}

// The desktop's opener (a stand-in xdg-open) is there but fails, as where no file manager or
// browser is set for it: "打开" and the about box's link say so in the skinned box once it has
// ended, and the window went on meanwhile. One that opens brings no box, and one that fails after
// the window has gone shows nothing.
TEST_F(AppTest, AFailingDesktopOpenerIsToldWhenItEnds) {
  app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  pl::ForceDirectories(Dir().Path("videos"));
  m->ApplyOutputFolderChoice(Dir().Path("videos"));
  // The skinned boxes that come up, each closed at once from its modal loop.
  std::vector<pl::String> boxes;
  struct TIdleWatch {
    explicit TIdleWatch(std::vector<pl::String>& ABoxes) {
      pl::Application->OnIdle = [&ABoxes](pl::TObject*, bool&) {
        if (skin::TbsMessageForm* box = ShownMessage()) {
          ABoxes.push_back(box->Message->Caption() + "|" + box->Caption());
          box->SetModalResult(pl::mrOk);
        }
      };
    }
    ~TIdleWatch() { pl::Application->OnIdle = nullptr; }
  } watch(boxes);
  pl::testkit::ScopedStandInOpener standIn("0");
  const struct {
    const char* name;
    std::function<void()> open;
    pl::String told;
  } opens[] = {
      {"打开", [&] { m->suiButton11Click(m->suiButton11); },
       "无法打开文件夹“" + Dir().Path("videos") + "”：系统中没有可以打开文件夹的文件管理器！|提示"},
      {"about link", [&] { f.Form4->bsSkinLinkLabel1->Click(); },
       "无法打开网页：系统中没有可用的网页浏览器！请您用浏览器访问 https://tolvane.example/|提示"},
  };
  std::size_t runs = 0;
  for (const char* status : {"3", "0"}) {
    standIn.SetExitStatus(status);
    for (const auto& o : opens) {
      SCOPED_TRACE(std::string(o.name) + ", exit " + status);
      boxes.clear();
      standIn.Hold(true);
      o.open();
      EXPECT_TRUE(boxes.empty());
      standIn.Hold(false);
      ASSERT_TRUE(standIn.WaitForEnds(++runs));
      EXPECT_EQ(boxes, std::string(status) == "3" ? std::vector<pl::String>{o.told} : std::vector<pl::String>{});
    }
  }

  standIn.SetExitStatus("3");
  standIn.Hold(true);
  m->suiButton11Click(m->suiButton11);
  Stop();
  boxes.clear();
  standIn.Hold(false);
  ASSERT_TRUE(standIn.WaitForEnds(++runs));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AppTest, CloseDetachesTheMediaEventsAndAlwaysProceeds) {
  app::TProgramForms f = Start();
  f.Form1->FFmpegQueue1->SetOnProgress([](pl::TObject*, media::PProgressInfo) {});
  bool canClose = false;
  f.Form1->FormCloseQuery(f.Form1, canClose);
  EXPECT_TRUE(canClose);
}

}  // namespace
}  // namespace apptest
