// The snapshot commands over a settings file: folder and type resolution (the ini written back),
// the snapshot with its names, sound and errors, the type items and the folder choice.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/snapshot/Snapshots.h"
#include "skin/controls/bsSkinButton.h"
#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/gfx/Graphics.h"
#include "platform/sys/Sound.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/ShellFakes.h"
#include "platform/testkit/TestFiles.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"

namespace app {
namespace {

class RecordingSink : public pl::SoundSink {
 public:
  bool Play(const pl::String& file, bool wait) override {
    played.push_back(file);
    waited = waited || wait;
    return true;
  }
  void Stop() override {}
  std::vector<pl::String> played;
  bool waited = false;
};

class SnapshotsTest : public pl::testkit::ControlTest {
 protected:
  void SetUp() override {
    pl::testkit::ControlTest::SetUp();
    ASSERT_TRUE(dir_.Ok());
    pl::SetSoundSink(sink_);
    form_ = pl::TComponent::Create<pl::TForm>(nullptr);
    sound_ = dir_.Write("cam.wav", "RIFF");
    snaps_ = std::make_unique<TSnapshots>(BuildMenu(), TSnapshotSettings(IniStore(), dir_.Path("default/快照")), sound_);
    frame_.SetPixelFormat(pl::pf24bit);
    frame_.SetSize(32, 24);
    frame_.Canvas()->Brush()->SetColor(pl::clRed);
    frame_.Canvas()->FillRect({0, 0, 32, 24});
    snaps_->CurrentFrame = [this] { return &frame_; };
    snaps_->SourceFile = [] { return pl::String("/v/clip.avi"); };
    snaps_->ShowError = [this](const pl::String& text) { errors_.push_back(text); };
  }
  void TearDown() override {
    snaps_.reset();
    delete form_;
    pl::SetSoundSink(nullptr);
    pl::testkit::ControlTest::TearDown();
  }
  std::string Ini() const { return dir_.Path("system.ini"); }
  // The settings file's section "SnapShot", read and written per call.
  TSnapshotStore IniStore() {
    const auto key = [](TSnapshotSetting s) { return s == ssDir ? "Dir" : "Picture"; };
    return {[this, key](TSnapshotSetting s) -> std::optional<pl::String> {
              pl::String v = pl::TIniFile(Ini()).ReadString("SnapShot", key(s), "Error");
              if (v.empty() || v == "Error") return std::nullopt;
              return v;
            },
            [this, key](TSnapshotSetting s, const pl::String& v) { pl::TIniFile(Ini()).WriteString("SnapShot", key(s), v); }};
  }
  // The menu as the main window has it.
  TSnapshotMenu BuildMenu() {
    TSnapshotMenu m;
    m.bsSkinPopupMenu2 = pl::TComponent::Create<skin::TbsSkinPopupMenu>(form_);
    const auto add = [this](pl::TMenuItem* parent, const char* caption) {
      auto* i = pl::TComponent::Create<pl::TMenuItem>(form_);
      i->SetCaption(caption);
      parent->Add(i);
      return i;
    };
    m.MenuItem1 = add(m.bsSkinPopupMenu2->Items(), "打开快照目录");
    m.MenuItem2 = add(m.bsSkinPopupMenu2->Items(), "设置快照目录");
    add(m.bsSkinPopupMenu2->Items(), "-");
    typeMenu_ = add(m.bsSkinPopupMenu2->Items(), "快照保存类型");
    for (const auto& t : SnapshotTypes) {
      pl::TMenuItem* i = add(typeMenu_, t.MenuCaption);
      i->SetRadioItem(true);
      i->SetGroupIndex(1);
      m.TypeItems[static_cast<std::size_t>(t.Type)] = i;
    }
    m.TypeItems[stBMP]->SetChecked(true);
    return m;
  }
  pl::String Read(const char* key) { return pl::TIniFile(Ini()).ReadString("SnapShot", key, "Error"); }
  void Write(const char* key, const pl::String& value) { pl::TIniFile(Ini()).WriteString("SnapShot", key, value); }
  std::vector<bool> Ticks() {
    std::vector<bool> t;
    for (auto* i : snaps_->Menu().TypeItems) t.push_back(i->Checked());
    return t;
  }

  pl::testkit::TempDir dir_{"snapshots"};
  std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
  pl::TForm* form_ = nullptr;
  pl::TMenuItem* typeMenu_ = nullptr;
  std::string sound_;
  pl::TBitmap frame_;
  std::unique_ptr<TSnapshots> snaps_;
  std::vector<pl::String> errors_;
};

// Without system.ini the first snapshot creates the default folder and writes Dir, then Picture.
TEST_F(SnapshotsTest, FirstSnapshotWithoutIniWritesDefaults) {
  const pl::String shot = snaps_->Snapshot();
  EXPECT_EQ(shot, dir_.Path("default/快照/clip_1.bmp"));
  EXPECT_TRUE(pl::FileExists(shot));
  EXPECT_EQ(Read("Dir"), dir_.Path("default/快照"));
  EXPECT_EQ(Read("Picture"), "BMP");
  const std::string ini = dir_.Read("system.ini");
  EXPECT_LT(ini.find("Dir="), ini.find("Picture=")) << ini;
  EXPECT_EQ(sink_->played, std::vector<pl::String>{sound_});
  EXPECT_FALSE(sink_->waited) << "the sound plays asynchronously";
  EXPECT_TRUE(errors_.empty());
}

// "PNG": clip_1, clip_2; after clip_1 is deleted the next one is clip_1 again.
TEST_F(SnapshotsTest, NumbersFollowTheFolder) {
  Write("Dir", dir_.Path("shots"));
  Write("Picture", "PNG");
  EXPECT_EQ(snaps_->Snapshot(), dir_.Path("shots/clip_1.png")) << "a missing Dir folder is created";
  EXPECT_EQ(snaps_->Snapshot(), dir_.Path("shots/clip_2.png"));
  pl::DeleteFile(dir_.Path("shots/clip_1.png"));
  EXPECT_EQ(snaps_->Snapshot(), dir_.Path("shots/clip_1.png"));
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(sink_->played.size(), 3u);
}

// Any other "Picture" value, other letter case included, is rewritten "BMP" and ticks "BMP文件";
// an empty "Dir" falls back to the default folder, written back.
TEST_F(SnapshotsTest, BadValuesAreCorrectedInTheFile) {
  for (const char* bad : {"Png", "jpeg", "", "TIFF"}) {
    snaps_->CheckType(stGIF);
    Write("Picture", bad);
    Write("Dir", "");
    const pl::String shot = snaps_->Snapshot();
    EXPECT_EQ(pl::ExtractFileExt(shot), ".bmp") << bad;
    EXPECT_EQ(Read("Picture"), "BMP") << bad;
    EXPECT_EQ(Read("Dir"), dir_.Path("default/快照")) << bad;
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false})) << bad;
  }
}

// No picture: the settings are still resolved and written, but no file and no sound.
TEST_F(SnapshotsTest, EmptyPictureWritesSettingsOnly) {
  frame_.SetSize(0, 0);
  EXPECT_EQ(snaps_->Snapshot(), "");
  snaps_->CurrentFrame = [] { return static_cast<pl::TBitmap*>(nullptr); };
  EXPECT_EQ(snaps_->Snapshot(), "");
  EXPECT_EQ(Read("Picture"), "BMP");
  EXPECT_EQ(Read("Dir"), dir_.Path("default/快照"));
  EXPECT_TRUE(pl::DirectoryExists(dir_.Path("default/快照")));
  EXPECT_FALSE(pl::FileExists(dir_.Path("default/快照/clip_1.bmp")));
  EXPECT_TRUE(sink_->played.empty());
}

// A folder that cannot be made: the write fails, the user is told, nothing plays.
TEST_F(SnapshotsTest, FailedWriteIsReported) {
  dir_.Write("file", "x");
  Write("Dir", dir_.Path("file/sub"));
  EXPECT_EQ(snaps_->Snapshot(), "");
  ASSERT_EQ(errors_.size(), 1u);
  const pl::String told = "无法保存快照文件“" + dir_.Path("file/sub/clip_1.bmp") +
                          "”：快照目录不存在或无法写入，请通过“设置快照目录”另选一个目录！\n";
  EXPECT_EQ(errors_[0].substr(0, told.size()), told);
  EXPECT_GT(errors_[0].size(), told.size()) << "the system's reason follows";
  EXPECT_TRUE(sink_->played.empty());
  // Without an error handler the error reaches the caller.
  snaps_->ShowError = nullptr;
  EXPECT_THROW(snaps_->Snapshot(), pl::Exception);
}

// No sound file beside the program: the snapshot is still written, silently.
TEST_F(SnapshotsTest, MissingSoundIsSkipped) {
  pl::DeleteFile(sound_);
  EXPECT_NE(snaps_->Snapshot(), "");
  EXPECT_TRUE(sink_->played.empty());
}

TEST_F(SnapshotsTest, TypeItemsWriteAndTick) {
  pl::TMenuItem* types = typeMenu_;
  types->Items(2)->Click();  // "GIF文件"
  EXPECT_EQ(Read("Picture"), "GIF");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false}));
  types->Items(1)->Click();
  EXPECT_EQ(Read("Picture"), "JPG");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(pl::ExtractFileExt(snaps_->Snapshot()), ".jpg");
  EXPECT_FALSE(pl::DirectoryExists(dir_.Path("default/快照/clip_2.jpg")));
}

TEST_F(SnapshotsTest, OpenFolderResolvesAndOpens) {
  pl::testkit::ScopedShellFakes shell;
  snaps_->Menu().MenuItem1->Click();
  EXPECT_TRUE(pl::DirectoryExists(dir_.Path("default/快照")));
  EXPECT_EQ(Read("Dir"), dir_.Path("default/快照"));
  EXPECT_EQ(Read("Picture"), "Error") << "only the snapshot writes the type";
  ASSERT_EQ(shell.opener.opened.size(), 1u);
  EXPECT_NE(shell.opener.opened[0].find("default/"), pl::String::npos);
  // No file manager: the user is told.
  std::vector<pl::String> messages;
  snaps_->ShowMessage = [&](const pl::String& t) { messages.push_back(t); };
  shell.opener.accept = false;
  snaps_->Menu().MenuItem1->Click();
  const std::vector<pl::String> told{"无法打开文件夹“" + dir_.Path("default/快照") +
                                     "”：系统中没有可以打开文件夹的文件管理器！"};
  EXPECT_EQ(messages, told);
  // An opener that starts and fails later: told when it ends.
  messages.clear();
  shell.opener.accept = true;
  shell.opener.failLater = true;
  snaps_->Menu().MenuItem1->Click();
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(shell.opener.late.size(), 1u);
  shell.opener.late[0](pl::SE_ERR_NOASSOC);
  EXPECT_EQ(messages, told);
}

TEST_F(SnapshotsTest, FolderChoice) {
  Write("Dir", "/old");
  std::vector<pl::String> messages;
  snaps_->ShowMessage = [&](const pl::String& t) { messages.push_back(t); };
  pl::String answer;
  bool ok = true;
  snaps_->SelectFolder = [&](pl::String& folder) {
    folder = answer;
    return ok;
  };
  pl::String system = "Windows 7";
  snaps_->SystemName = [&] { return system; };

  ok = false;  // cancelled: nothing changes
  answer = dir_.Path();
  snaps_->Menu().MenuItem2->Click();
  EXPECT_EQ(Read("Dir"), "/old");

  ok = true;
  answer = dir_.Path("gone");  // a folder that does not exist
  snaps_->Menu().MenuItem2->Click();
  EXPECT_EQ(Read("Dir"), "/old");

  pl::ForceDirectories(dir_.Path("Documents and Settings/me"));
  answer = dir_.Path("Documents and Settings/me");
  for (const char* refusing : {"Windows 7", "Windows vista"}) {
    system = refusing;
    snaps_->Menu().MenuItem2->Click();
    EXPECT_EQ(Read("Dir"), "/old") << refusing;
  }
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], kSnapshotFolderRefused);

  system = "Windows XP";
  snaps_->Menu().MenuItem2->Click();
  EXPECT_EQ(Read("Dir"), answer);
  system = "Windows 7";
  answer = dir_.Path();
  snaps_->Menu().MenuItem2->Click();
  EXPECT_EQ(Read("Dir"), dir_.Path());
  EXPECT_EQ(messages.size(), 2u);
}

// The settings button: the left button pops the menu up at the mouse; the menu is the button's
// context menu too.
TEST_F(SnapshotsTest, SettingsButtonPopsTheMenu) {
  pl::TComponent::Create<skin::TbsSkinForm>(form_);  // hosts the skinned menu
  auto* button = pl::TComponent::Create<skin::TbsSkinButton>(form_);
  button->SetParent(form_);
  snaps_->AttachSettingsButton(button);
  EXPECT_EQ(button->PopupMenu(), snaps_->Menu().bsSkinPopupMenu2);
  ASSERT_TRUE(button->OnMouseDown);
  pl::SetCursorPos(123, 45);
  button->OnMouseDown(button, pl::mbRight, {}, 1, 1);
  EXPECT_EQ(snaps_->Menu().bsSkinPopupMenu2->PopupPoint(), pl::TPoint(-1, -1));
  button->OnMouseDown(button, pl::mbLeft, {}, 1, 1);
  EXPECT_EQ(snaps_->Menu().bsSkinPopupMenu2->PopupPoint(), pl::TPoint(123, 45));
}

}  // namespace
}  // namespace app
