#pragma once
// TForm1, the converter's main window "Tolvane苹果Apple格式转换器": a skinned form of 874 × 528
// client pixels with the tool bar (top), the queue panel with its logo cover (left), the preview
// panel (right), the options panel (bottom) and the status bar. It owns both skin data objects
// (the user's six skins and the fixed skin of the tool bar and the format chooser), every
// control, the menus, the media components and the settings file access.
//
// The controls are public and named as the program's documents name them, so that the queue,
// run, preview, snapshot and information commands (in their own files) reach them; this file
// holds the window's creation, its settings operations, the output folder, the skin choice, the
// tool-bar hover texts and the help menu.
//
// Ownership: every component belongs to the form. The other forms (about box, format chooser,
// options dialog) belong to the application; the form only refers to them (Form4, Form7, Form8).
// The destructor frees the queue controller first (it detaches from the task component, whose run
// may go on), then the members; the owned components go last, the task component and the player
// (joining their threads) before the logger that those threads log through.
// Threads: UI thread only; every handler runs on it.

#include <functional>
#include <memory>
#include <vector>

#include "app/common/AppComboBox.h"
#include "app/common/ShellOpen.h"
#include "app/mediainfo/MediaInfo.h"
#include "app/preview/Preview.h"
#include "app/preview/WindowPosHook.h"
#include "app/snapshot/Snapshots.h"
#include "app/mainform/PreviewPanel.h"
#include "app/queue/QueueController.h"
#include "app/settings/Settings.h"
#include "listview/ReportList.h"
#include "media/FFPlay/FFPlay.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Labels.h"
#include "profiles/ProfileFields.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinSlider.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinStatusBar.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsPngImageList.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/dialogs/bsSkinOpenDialog.h"
#include "skin/dialogs/bsSkinSelectDirectoryDialog.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/bsSkinMessage.h"
#include "skin/forms/bsSkinSelectDialog.h"

namespace app {

class TForm4;
class TForm7;
class TForm8;
class TForm9;

inline constexpr const char* kAppTitle = "Tolvane苹果Apple格式转换器";
inline constexpr int kMainClientWidth = 874, kMainClientHeight = 528;

// The addresses behind the help menu and the about box.
inline constexpr const char* kHelpPageUrl = "https://tolvane.example/help/index.html";
inline constexpr const char* kWebSiteUrl = "https://tolvane.example/";
inline constexpr const char* kContactMail = "support@tolvane.example";

class TForm1 : public pl::TForm {
 public:
  PL_CLASS(TForm1, pl::TForm)
  // SettingsFile: the full name of "system.ini" (SettingsFileName()).
  TForm1(pl::TComponent* AOwner, const pl::String& SettingsFile);
  ~TForm1() override;

  // ---- Skins and pictures -----------------------------------------------------------------
  skin::TbsSkinData* bsSkinData1 = nullptr;  // the user's skin: every form
  skin::TbsSkinData* bsSkinData2 = nullptr;  // the fixed skin: tool bar, "浏览...", "打开", chooser
  skin::TbsCompressedSkinList* bsCompressedSkinList1 = nullptr;  // the six user skins
  skin::TbsCompressedSkinList* bsCompressedSkinList2 = nullptr;  // the fixed skin
  skin::TbsSkinForm* bsSkinForm1 = nullptr;
  skin::TbsSkinHint* bsSkinHint1 = nullptr;
  skin::TbsSkinMessage* bsSkinMessage1 = nullptr;  // "提示" boxes of the folder choices
  skin::TbsSelectSkinDialog* bsSelectSkinDialog1 = nullptr;  // "Select skin" over the six skins
  skin::TbsSkinSelectDirectoryDialog* bsSkinSelectDirectoryDialog2 = nullptr;  // "选择输出目录"
  skin::TbsPngImageList* bsPngImageList1 = nullptr;  // player buttons: play, pause, stop, mute, unmute, snapshot, settings
  skin::TbsPngImageList* bsPngImageList2 = nullptr;  // tool bar, 48 × 48
  skin::TbsPngImageList* bsPngImageList3 = nullptr;  // menus, 16 × 16

  // ---- Menus ------------------------------------------------------------------------------
  pl::TMainMenu* MainMenu1 = nullptr;  // "文件", "编辑", "动作", "帮助": no actions, not shown
  skin::TbsSkinPopupMenu* bsSkinPopupMenu1 = nullptr;  // "添加"
  pl::TMenuItem *N11111 = nullptr, *N2222 = nullptr, *N3333 = nullptr;  // one file, several, folder
  skin::TbsSkinPopupMenu* bsSkinPopupMenu2 = nullptr;  // preview "设置"
  pl::TMenuItem *MenuItem1 = nullptr, *MenuItem2 = nullptr;  // "打开快照目录", "设置快照目录"
  pl::TMenuItem* N40 = nullptr;  // "快照保存类型"
  pl::TMenuItem *BMP1 = nullptr, *JPEG1 = nullptr, *GIF1 = nullptr, *PNG1 = nullptr;  // radio group
  skin::TbsSkinPopupMenu* bsSkinPopupMenu3 = nullptr;  // "帮助"
  pl::TMenuItem *N22 = nullptr, *N32 = nullptr, *N33 = nullptr, *N35 = nullptr;

  // ---- Tool bar ---------------------------------------------------------------------------
  skin::TbsSkinToolBar* bsSkinToolBar1 = nullptr;
  skin::TbsSkinMenuSpeedButton* ToolButton1 = nullptr;  // "添加"
  skin::TbsSkinSpeedButton* ToolButton12 = nullptr;     // "删除"
  skin::TbsSkinSpeedButton* ToolButton2 = nullptr;      // "清空"
  skin::TbsSkinSpeedButton* ToolButton3 = nullptr;      // "开始"
  skin::TbsSkinSpeedButton* ToolButton5 = nullptr;      // "暂停"
  skin::TbsSkinSpeedButton* ToolButton4 = nullptr;      // "停止"
  skin::TbsSkinSpeedButton* ToolButton11 = nullptr;     // "皮肤"
  skin::TbsSkinMenuSpeedButton* bsSkinMenuButton1 = nullptr;  // "帮助"
  skin::TbsSkinBevel *bsSkinBevel1 = nullptr, *bsSkinBevel2 = nullptr;

  // ---- Queue panel ------------------------------------------------------------------------
  skin::TbsSkinPanel* bsSkinPanel1 = nullptr;  // holds the list and the list buttons
  pl::listview::TReportListView* ReportListView1 = nullptr;
  // List buttons; each of the first four has a disabled twin at the same place.
  skin::TbsSkinButton *suiButton4 = nullptr, *suiButton5 = nullptr;    // "上移", twin
  skin::TbsSkinButton *suiButton8 = nullptr, *suiButton9 = nullptr;    // "下移", twin
  skin::TbsSkinButton *suiButton6 = nullptr, *suiButton7 = nullptr;    // "删除", twin
  skin::TbsSkinButton *suiButton10 = nullptr, *suiButton13 = nullptr;  // "清空", twin
  skin::TbsSkinButton* suiButton12 = nullptr;                          // "信息"
  // The logo cover over the queue panel: the program's picture, name and subtitle in the colours
  // of the user's skin.
  skin::TbsSkinPanel* bsSkinPanel5 = nullptr;

  // ---- Preview panel ----------------------------------------------------------------------
  skin::TbsSkinPanel* bsSkinPanel4 = nullptr;
  TPreviewPanel* Panel6 = nullptr;
  skin::TbsSkinSlider* bsSkinSlider1 = nullptr;
  skin::TbsSkinButton *bsSkinButton13 = nullptr, *bsSkinButton14 = nullptr, *bsSkinButton15 = nullptr,
                      *bsSkinButton16 = nullptr, *bsSkinButton20 = nullptr, *bsSkinButton22 = nullptr,
                      *bsSkinButton23 = nullptr;  // play, pause, stop, mute, unmute, snapshot, settings

  // ---- Options panel ----------------------------------------------------------------------
  skin::TbsSkinPanel* bsSkinPanel3 = nullptr;
  skin::TbsSkinStdLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  skin::TbsSkinEdit* suiEdit1 = nullptr;         // the output folder, read-only
  skin::TbsSkinButton* suiButton3 = nullptr;     // "浏览..."
  skin::TbsSkinButton* suiButton11 = nullptr;    // "打开"
  TAppComboBox* suiComboBox1 = nullptr;          // after-run action
  TAppComboBox* suiComboBox4 = nullptr;          // naming when the output exists
  skin::TbsSkinStdLabel *Label4 = nullptr, *Label5 = nullptr;  // hidden labels of the two below
  TAppComboBox* suiComboBox3 = nullptr;          // simultaneous conversions (not visible)
  TAppComboBox* suiComboBox2 = nullptr;          // conversion priority (not visible)

  // ---- Status bar and log -----------------------------------------------------------------
  skin::TbsSkinStatusBar* bsSkinStatusBar1 = nullptr;
  skin::TbsSkinStatusPanel* bsSkinStatusPanel1 = nullptr;
  pl::TMemo* mmoLog = nullptr;  // outside the visible client area

  // ---- Media components -------------------------------------------------------------------
  media::TFFmpegQueue* FFmpegQueue1 = nullptr;
  media::TFFPlayer* FFPlayer = nullptr;
  media::TFFLogger* FFLogger1 = nullptr;

  // ---- Other forms (owned by the application) -------------------------------------------------
  TForm4* Form4 = nullptr;
  TForm7* Form7 = nullptr;
  TForm8* Form8 = nullptr;
  TForm9* Form9 = nullptr;  // "视频和音频信息"

  // ---- State ------------------------------------------------------------------------------
  pl::String FileOutPutPath;        // always the text of suiEdit1
  pl::String Form_pause = "NO";
  pl::String Form_stop;
  bool T_Down_UP_Move = false;
  pl::String bsSkinSlider1_down_UP = "UP";
  // The profile hand-over (format chooser, profile table, options dialog).
  int VideoSelectType = 0;
  pl::String AFileName;
  profiles::ProfileFields Profile;
  pl::String StartTime_TimeLength;
  pl::String T_Movie_PLayer_FileName;

  TSettings& Settings() { return settings_; }
  // Writes a log line into mmoLog (and to the standard error stream).
  void AppendLog(const pl::String& Line);

  // ---- Preview, snapshots and media information (MainFormPreview.cpp) -----------------------
  std::unique_ptr<TPreview> Preview;
  std::unique_ptr<TFFPreviewPlayer> PreviewPlayer;  // FFPlayer for the preview; detaches its events first
  std::unique_ptr<TSnapshots> Snapshots;
  TMediaInfo MediaInfo;  // the T_ fields of the last information request
  // The folder dialog of "设置快照目录" (bsSkinSelectDirectoryDialog2): true with the folder on
  // OK, false when cancelled. Tests put their own in.
  std::function<bool(pl::String& AFolder)> PickSnapshotFolder;
  void Button31Click(pl::TObject* Sender);         // open T_Movie_PLayer_FileName in the preview
  void bsSkinButton22Click(pl::TObject* Sender);   // "快照"
  void suiButton12Click(pl::TObject* Sender);      // "信息" and the queue list's double-click
  void ReportListView1Click(pl::TObject* Sender);  // no row left selected: the preview stops
  void ReportListView1SelectItem(pl::TObject* Sender, pl::TListItem* Item, bool Selected);

  // ---- Operations -------------------------------------------------------------------------
  void FormCreate(pl::TObject* Sender);
  void FormCloseQuery(pl::TObject* Sender, bool& CanClose);
  void Button17Click(pl::TObject* Sender);  // read the output folder
  void Button16Click(pl::TObject* Sender);  // write it
  void Button3Click(pl::TObject* Sender);   // read and apply the skin index
  void Button4Click(pl::TObject* Sender);   // write it
  void Button55Click(pl::TObject* Sender);  // read the snapshot type
  void Button19Click(pl::TObject* Sender);  // the run-option lists' start values
  void Button20Click(pl::TObject* Sender);  // open the output folder
  void suiButton3Click(pl::TObject* Sender);   // "浏览...": choose the output folder
  void suiButton11Click(pl::TObject* Sender);  // "打开"
  // The folder choice after the dialog: Candidate is the folder it holds.
  void ApplyOutputFolderChoice(const pl::String& Candidate);
  // The running system's name for the folder test ("Windows 7", ...).
  pl::String GetSystemStr();
  void ToolButton11Click(pl::TObject* Sender);  // "皮肤"
  void N22Click(pl::TObject* Sender);  // help page
  void N32Click(pl::TObject* Sender);  // web site
  void N33Click(pl::TObject* Sender);  // mail
  // Opens AWhat with the shell; when that cannot work, says so in the skinned "提示" box, also
  // when the desktop's opener fails later (while the window lives).
  void OpenOrSay(TOpenTarget ATarget, const pl::String& AWhat);
  void N35Click(pl::TObject* Sender);  // about box

  // ---- The conversion queue (MainFormQueue.cpp) ----------------------------------------------
  // The queue, its run and its events; made with the window.
  std::unique_ptr<TQueueController> Queue;
  // Where the add commands get their sources and their profile. The defaults show the skinned
  // open-file and select-folder dialogs and the format chooser; tests and benchmarks put their
  // own in.
  struct TSourceDialogs {
    std::function<bool(pl::String& AFile)> PickFile;                    // OpenDialog1
    std::function<bool(std::vector<pl::String>& AFiles)> PickFiles;     // OpenDialog2
    std::function<bool(pl::String& AFolder)> PickFolder;                // the select-folder dialog
    std::function<bool()> ChooseProfile;  // the format chooser: true when a profile was chosen
  };
  TSourceDialogs SourceDialogs;
  skin::TbsSkinOpenDialog* OpenDialog1 = nullptr;  // "打开文件": one file
  skin::TbsSkinOpenDialog* OpenDialog2 = nullptr;  // "打开文件": several files
  skin::TbsSkinSelectDirectoryDialog* bsSkinSelectDirectoryDialog1 = nullptr;  // "选择目录"
  void Button21Click(pl::TObject* Sender);  // the open dialogs' file types
  void Button7Click(pl::TObject* Sender);   // reset the profile fields
  void Button15Click(pl::TObject* Sender);  // every queue slot free
  void N11111Click(pl::TObject* Sender);    // "添加一个文件"
  void N2222Click(pl::TObject* Sender);     // "添加多个文件"
  void Button6Click(pl::TObject* Sender);   // one file
  void Button22Click(pl::TObject* Sender);  // several files
  void Button25Click(pl::TObject* Sender);  // "添加整个目录"
  void ToolButton3Click(pl::TObject* Sender);  // "开始"
  void btnPauseClick(pl::TObject* Sender);
  void btnStopClick(pl::TObject* Sender);
  void btnRemoveClick(pl::TObject* Sender);
  void btnClearClick(pl::TObject* Sender);
  void Button10Click(pl::TObject* Sender);  // "上移"
  void Button11Click(pl::TObject* Sender);  // "下移"

  // A settings write that failed during creation, shown once the window is on screen.
  pl::String PendingSettingsError;

 private:
  void CreateSkins();
  void CreateMenus();
  void CreateToolBar();
  void CreateQueuePanel();
  void CreatePreviewPanel();
  void CreateOptionsPanel();
  void CreateStatusBar();
  void HookHoverTexts();
  void CreateQueue();
  void CreatePreview();
  void PaintLogo(skin::TbsSkinPanel& Panel, pl::TCanvas* C, const pl::TRect& R);
  // Runs one settings step; a failed write is logged and kept for the window's first showing.
  template <class F>
  void SettingsStep(F&& Step);

  TSettings settings_;
  std::unique_ptr<IQueueHost> queueHost_;
  pl::String pendingPreviewFile_;  // the one-file add's source, for the preview once its row is in
  std::unique_ptr<TWindowPosHook> windowPosHook_;  // the player follows the window's moves
  std::unique_ptr<pl::TPngImage> logoPicture_;
  // The media libraries mapped in the background from start-up, so that the first add and the
  // first preview do not hold the window while they load.
  std::unique_ptr<media::TLibraryWarmUp> libraryWarmUp_;
  bool shown_ = false;
  // False from the start of the window's end: a late opener failure then shows nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
