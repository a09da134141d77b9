// The main window's start-up, settings, output folder, skin choice, hover texts and help menu.
#include <limits.h>

#include <charconv>
#include <exception>
#include <string>

#include "app/about/AboutForm.h"
#include "app/mainform/MainForm.h"
#include "platform/core/Files.h"
#include "platform/shell/ShellOps.h"
#include "platform/sys/Version.h"

namespace app {

namespace {

constexpr const char* kLogIntro[] = {
    "Conversions run on threads of their own, one task per thread.",
    "The number of simultaneous conversions limits how many of those threads run at once.",
    "The log level decides which lines of the media libraries reach this log.",
    "The thread priority applies to every conversion thread of a run.",
    "Every line reads #<thread id>.<level>: <message>.",
};

constexpr const char* kFolderRefused =
    "提示信息，Win 7和Vista系统权限不允许设置该目录，请您更换一个其他目录存放输出的文件！";

// Whether Folder can take the converted files: an absolute path the system accepts, a folder
// that exists or is made with its parents now, and one this program may write into.
bool UsableOutputFolder(const pl::String& Folder) {
  if (Folder.size() >= PATH_MAX) return false;
  if (!pl::DirectoryExists(Folder) && !pl::ForceDirectories(Folder)) return false;
  return pl::DirectoryWritable(Folder);
}

// Folder as a log line shows it: a path too long to read is cut (at a character's start).
pl::String FolderForLog(const pl::String& Folder) {
  constexpr std::size_t kShown = 200;
  if (Folder.size() <= kShown) return Folder;
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(Folder[cut]) & 0xC0) == 0x80) --cut;
  return Folder.substr(0, cut) + "... (" + std::to_string(Folder.size()) + " bytes)";
}

// The whole decimal number that Text holds, or nullopt.
std::optional<int> ParseIndex(const pl::String& Text) {
  const pl::String t = pl::Trim(Text);
  int v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace

template <class F>
void TForm1::SettingsStep(F&& Step) {
  try {
    Step();
  } catch (const pl::EIniFileException& E) {
    AppendLog(E.Message());
    if (PendingSettingsError.empty()) PendingSettingsError = E.Message();
  }
}

void TForm1::FormCreate(pl::TObject*) {
  pl::Application->SetTitle(kAppTitle);
  SetCaption(kAppTitle);
  for (const char* line : kLogIntro) mmoLog->Lines()->Add(line);
  Profile.Video_OutPutFileName.clear();
  Form_pause = "NO";
  if (const pl::String repaired = settings_.Repair(); !repaired.empty()) AppendLog(repaired);
  SettingsStep([&] { Button17Click(this); });
  Button19Click(this);
  SettingsStep([&] { Button55Click(this); });
  SettingsStep([&] { Button3Click(this); });
  bsSkinSlider1_down_UP = "UP";
  T_Down_UP_Move = false;
  libraryWarmUp_ = std::make_unique<media::TLibraryWarmUp>(media::kPlayerLibraries);  // the queue's and the player's
}

void TForm1::FormCloseQuery(pl::TObject*, bool& CanClose) {
  if (Queue) Queue->Shutdown();
  FFPlayer->SetOnPosition(nullptr);
  FFPlayer->SetOnState(nullptr);
  FFPlayer->SetOnHook(nullptr);
  FFmpegQueue1->SetOnCustomHook(nullptr);
  FFmpegQueue1->SetOnProgress(nullptr);
  FFmpegQueue1->SetOnTerminate(nullptr);
  FFmpegQueue1->Stop(true);
  // The run's tasks go at once, off this thread, with the files they hold (a task that never
  // started keeps its source open).
  try {
    FFmpegQueue1->ClearTasks();
  } catch (const std::exception& e) {
    AppendLog(e.what());
  }
  FFLogger1->SetOnLog(nullptr);
  CanClose = true;
}

void TForm1::Button17Click(pl::TObject*) {
  std::optional<pl::String> stored = settings_.Read(TSettingKey::OutPath);
  // A folder that is no absolute path (one written on another system, say) would land in
  // whatever folder the program was started from: the default replaces it.
  if (stored && !stored->starts_with('/')) {
    AppendLog("Output folder \"" + *stored + "\" in " + settings_.FileName() + " is no absolute path; the default is used.");
    stored.reset();
  }
  // A folder the program can neither make nor write into (a file, a path under /proc, one too
  // long for the system) would fail every conversion: the default replaces it as well.
  if (stored && !UsableOutputFolder(*stored)) {
    AppendLog("Cannot create the output folder " + FolderForLog(*stored) + " named in " + settings_.FileName() +
              "; the default " + DefaultOutputFolder() + " is used.");
    stored.reset();
  }
  const pl::String folder = stored ? *stored : DefaultOutputFolder();
  if (!stored && !UsableOutputFolder(folder)) AppendLog("Cannot create the output folder " + folder);
  suiEdit1->SetText(folder);
  FileOutPutPath = folder;
  if (!stored) settings_.Write(TSettingKey::OutPath, folder);
}

void TForm1::Button16Click(pl::TObject*) {
  if (pl::DirectoryExists(FileOutPutPath)) settings_.Write(TSettingKey::OutPath, FileOutPutPath);
}

void TForm1::Button3Click(pl::TObject*) {
  if (!settings_.Exists()) {
    settings_.Write(TSettingKey::SetSkin, "0");
    return;
  }
  std::optional<int> index;
  if (std::optional<pl::String> v = settings_.Read(TSettingKey::SetSkin)) {
    index = ParseIndex(*v);
    if (!index) AppendLog("Skin index \"" + *v + "\" in " + settings_.FileName() + " is no number; skin 0 is used.");
  }
  if (!index) {
    settings_.Write(TSettingKey::SetSkin, "0");
    index = 0;
  }
  bsSkinData1->SetSkinIndex(*index);
}

void TForm1::Button4Click(pl::TObject*) {
  settings_.Write(TSettingKey::SetSkin, std::to_string(bsSkinData1->SkinIndex()));
}

void TForm1::Button55Click(pl::TObject*) {
  pl::TMenuItem* items[] = {BMP1, JPEG1, GIF1, PNG1};
  if (settings_.Exists())
    if (std::optional<pl::String> v = settings_.Read(TSettingKey::SnapshotPicture))
      for (int i = 0; i < 4; ++i)
        if (*v == kSnapshotTypes[i]) {
          items[i]->SetChecked(true);
          return;
        }
  BMP1->SetChecked(true);
  settings_.Write(TSettingKey::SnapshotPicture, "BMP");
}

void TForm1::Button19Click(pl::TObject*) {
  suiComboBox1->SetItemIndex(2);
  suiComboBox2->SetItemIndex(3);
  suiComboBox3->SetItemIndex(0);
}

void TForm1::Button20Click(pl::TObject*) { OpenOrSay(otFolder, suiEdit1->Text()); }

void TForm1::OpenOrSay(TOpenTarget ATarget, const pl::String& AWhat) {
  OpenWithShell(Handle(), ATarget, AWhat, [this, alive = std::weak_ptr<bool>(alive_)](const pl::String& AText) {
    if (const auto a = alive.lock(); a && *a)
      bsSkinMessage1->MessageDlg2(AText, "提示", skin::mtInformation, {skin::mbOK}, 0);
  });
}

void TForm1::suiButton11Click(pl::TObject*) { Button20Click(this); }

pl::String TForm1::GetSystemStr() {
  pl::OSVERSIONINFO v;
  if (!pl::GetVersionEx(v)) return "Windows ??";
  const uint32_t ma = v.dwMajorVersion, mi = v.dwMinorVersion;
  switch (v.dwPlatformId) {
    case 0:
      return "Windows 32";
    case 1:
      if (ma == 4 && mi == 0) return "Windows 95";
      if (ma == 4 && mi == 10) return "Windows 98";
      if (ma == 4 && mi == 90) return "Windows Me";
      return "Windows 9x";
    case pl::VER_PLATFORM_WIN32_NT:
      if (ma == 3 && mi == 51) return "Windows NT 3.51";
      if (ma == 4 && mi == 0) return "Windows NT 4.0";
      if (ma == 5 && mi == 0) return "Windows 2000";
      if (ma == 5 && mi == 1) return "Windows Xp";
      if (ma == 5 && mi == 2) return "Windows 2003";
      if (ma == 6 && mi == 0) return "Windows vista";
      if (ma == 6 && mi == 1) return "Windows 7";
      return "Windows";
    default:
      return "Windows ??";
  }
}

void TForm1::suiButton3Click(pl::TObject*) {
  // The dialog opens at the current output folder; a cancel changes nothing.
  bsSkinSelectDirectoryDialog2->Directory = FileOutPutPath;
  if (bsSkinSelectDirectoryDialog2->Execute()) ApplyOutputFolderChoice(bsSkinSelectDirectoryDialog2->Directory);
}

void TForm1::ApplyOutputFolderChoice(const pl::String& Candidate) {
  if (Candidate.empty() || !pl::DirectoryExists(Candidate)) return;
  if (SystemRefusesFolder(GetSystemStr(), Candidate)) {
    bsSkinMessage1->MessageDlg2(kFolderRefused, "提示", skin::mtInformation, {skin::mbOK}, 0);
    return;
  }
  const pl::String folder = pl::ExcludeTrailingPathDelimiter(Candidate);
  suiEdit1->SetText(folder);
  FileOutPutPath = folder;
  try {
    Button16Click(this);
  } catch (const pl::EIniFileException& E) {
    AppendLog(E.Message());
    pl::Application->MessageBox(E.Message(), kAppTitle, pl::MB_OK | pl::MB_ICONWARNING);
  }
}

void TForm1::ToolButton11Click(pl::TObject*) {
  if (bsSelectSkinDialog1->Execute(bsSkinData1->SkinIndex()))
    bsSkinData1->SetSkinIndex(bsSelectSkinDialog1->SelectedSkinIndex());
  // Written in any case: after a cancel the unchanged index.
  try {
    Button4Click(this);
  } catch (const pl::EIniFileException& E) {
    AppendLog(E.Message());
    pl::Application->MessageBox(E.Message(), kAppTitle, pl::MB_OK | pl::MB_ICONWARNING);
  }
}

void TForm1::HookHoverTexts() {
  const std::pair<pl::TControl*, const char*> texts[] = {
      {ToolButton1, "添加要转换的视频音频文件"}, {ToolButton12, "从列表中删除选中的文件"},
      {ToolButton2, "清空转换列表"},             {ToolButton3, "开始转换视频"},
      {ToolButton4, "停止视频转换"},             {ToolButton11, "更换软件外观皮肤"},
      {bsSkinMenuButton1, "软件帮助"},
  };
  for (const auto& [control, text] : texts) {
    const pl::String t = text;
    control->OnMouseMove = [this, t](pl::TObject*, pl::TShiftState, int, int) {
      if (bsSkinStatusPanel1->Caption() != t) bsSkinStatusPanel1->SetCaption(t);
    };
  }
}

void TForm1::N22Click(pl::TObject*) { OpenOrSay(otWebPage, kHelpPageUrl); }

void TForm1::N32Click(pl::TObject*) { OpenOrSay(otWebPage, kWebSiteUrl); }

void TForm1::N33Click(pl::TObject*) { OpenOrSay(otMail, kContactMail); }

void TForm1::N35Click(pl::TObject*) {
  if (Form4) Form4->ShowModal();
}

}  // namespace app
