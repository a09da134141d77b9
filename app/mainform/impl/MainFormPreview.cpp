// The main window's preview panel, snapshots and media information: the window's side of
// TPreview, TSnapshots and TForm9, and the queue list's click, double-click and selection.
#include <string_view>

#include "app/mainform/MainForm.h"
#include "app/mediainfo/MediaInfoForm.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

namespace app {

namespace {

// The settings file's names of the snapshot types are the snapshot table's.
constexpr bool SameSnapshotTypeNames() {
  for (std::size_t i = 0; i < std::size(SnapshotTypes); ++i)
    if (std::string_view(SnapshotTypes[i].Name) != kSnapshotTypes[i]) return false;
  return std::size(SnapshotTypes) == std::size(kSnapshotTypes);
}
static_assert(SameSnapshotTypeNames());

TSettingKey SnapshotKey(TSnapshotSetting ASetting) {
  return ASetting == ssDir ? TSettingKey::SnapshotDir : TSettingKey::SnapshotPicture;
}

}  // namespace

void TForm1::CreatePreview() {
  PreviewPlayer = std::make_unique<TFFPreviewPlayer>(*FFPlayer);
  const TPreviewControls controls{Panel6,         bsSkinSlider1,  bsSkinButton13, bsSkinButton14,
                                  bsSkinButton15, bsSkinButton16, bsSkinButton20};
  Preview = std::make_unique<TPreview>(*PreviewPlayer, controls, T_Movie_PLayer_FileName, bsSkinSlider1_down_UP);
  Preview->Log = [this](const pl::String& ALine) { AppendLog(ALine); };
  // A withdrawn failure is cleared only while the line still shows it (not a hover text set since).
  Preview->Status = [this](const pl::String& AText) {
    const pl::String shown = bsSkinStatusPanel1->Caption();
    if (!AText.empty() || shown == kPreviewFailed || shown == kPreviewNoSound) bsSkinStatusPanel1->SetCaption(AText);
  };
  Preview->FocusQueue = [this] {
    if (ReportListView1->CanFocus()) ReportListView1->SetFocus();
  };
  Preview->RowSelected = [this] { return ReportListView1->Selected() != nullptr; };
  Preview->LibraryPath = media::ExePath() + "LibAV";
  Preview->AttachControls();
  PreviewPlayer->Attach(*Preview);

  TSnapshotStore store{
      [this](TSnapshotSetting s) { return settings_.Read(SnapshotKey(s)); },
      [this](TSnapshotSetting s, const pl::String& v) { settings_.Write(SnapshotKey(s), v); }};
  Snapshots = std::make_unique<TSnapshots>(TSnapshotMenu{bsSkinPopupMenu2, MenuItem1, MenuItem2, {BMP1, JPEG1, GIF1, PNG1}},
                                           TSnapshotSettings(store, DefaultSnapshotFolder()),
                                           media::ExePath() + "sounds/cam.wav");
  Snapshots->CurrentFrame = [this] { return PreviewPlayer->CurrentFrame(); };
  Snapshots->SourceFile = [this] { return T_Movie_PLayer_FileName; };
  // The select-folder dialog that the output folder shares; a cancel changes nothing.
  PickSnapshotFolder = [this](pl::String& AFolder) {
    if (std::optional<pl::String> dir = settings_.Read(TSettingKey::SnapshotDir))
      bsSkinSelectDirectoryDialog2->Directory = *dir;
    if (!bsSkinSelectDirectoryDialog2->Execute()) return false;
    AFolder = bsSkinSelectDirectoryDialog2->Directory;
    return true;
  };
  Snapshots->SelectFolder = [this](pl::String& AFolder) { return PickSnapshotFolder && PickSnapshotFolder(AFolder); };
  Snapshots->SystemName = [this] { return GetSystemStr(); };
  Snapshots->ShowMessage = [this, alive = std::weak_ptr<bool>(alive_)](const pl::String& AText) {
    if (const auto a = alive.lock(); a && *a)
      bsSkinMessage1->MessageDlg2(AText, "提示", skin::mtInformation, skin::TMsgDlgButtons{skin::mbOK}, 0);
  };
  // A snapshot that could not be written (or a settings write that failed) is shown, not lost.
  Snapshots->ShowError = [this](const pl::String& AText) {
    AppendLog(AText);
    pl::Application->MessageBox(AText, kAppTitle, pl::MB_OK | pl::MB_ICONWARNING);
  };
  bsSkinButton22->OnClick = [this](pl::TObject* S) { bsSkinButton22Click(S); };
  Snapshots->AttachSettingsButton(bsSkinButton23);

  suiButton12->OnClick = [this](pl::TObject* S) { suiButton12Click(S); };
  ReportListView1->OnDblClick = [this](pl::TObject* S) { suiButton12Click(S); };
  ReportListView1->OnClick = [this](pl::TObject* S) { ReportListView1Click(S); };
  ReportListView1->OnSelectItem = [this](pl::TObject* S, pl::TListItem* I, bool Sel) {
    ReportListView1SelectItem(S, I, Sel);
  };
  windowPosHook_ = std::make_unique<TWindowPosHook>(*this, [this] { Preview->WindowPosChanged(); });
}

void TForm1::Button31Click(pl::TObject*) { Preview->Button31Click(); }

void TForm1::bsSkinButton22Click(pl::TObject*) { Snapshots->Snapshot(); }

void TForm1::suiButton12Click(pl::TObject*) {
  pl::TListItem* row = ReportListView1->Items()->Count() > 0 ? ReportListView1->Selected() : nullptr;
  if (!row || row->SubItems()->Count() == 0) return;
  const pl::String source = row->SubItems()->Strings(0);
  if (!pl::FileExists(source)) return;
  media::TCustomAVProbe& probe = *FFmpegQueue1->AVProbe();
  try {
    MediaInfo = ProbeMediaInfo(probe, source);
  } catch (const pl::Exception& e) {  // the libraries are not loaded
    AppendLog(e.Message());
    return;
  }
  // A source the probe cannot read has no facts to show: say so rather than a form of defaults.
  if (!probe.FileHandle()) {
    AppendLog(probe.LastErrMsg());
    bsSkinMessage1->MessageDlg2(MediaInfoUnreadableText(source), "提示", skin::mtInformation, {skin::mbOK}, 0);
    return;
  }
  if (Form9) Form9->ShowInfo(MediaInfo);
}

void TForm1::ReportListView1Click(pl::TObject*) {
  if (!ReportListView1->Selected()) PreviewPlayer->Stop(true);
}

void TForm1::ReportListView1SelectItem(pl::TObject*, pl::TListItem*, bool) {
  try {
    if (!FFmpegQueue1->Working()) {
      ToolButton12->SetEnabled(true);
      suiButton7->SetVisible(false);
      suiButton6->SetVisible(true);
    }
    pl::TListItem* row = ReportListView1->Selected();
    const pl::String source = row && row->SubItems()->Count() > 0 ? row->SubItems()->Strings(0) : pl::String();
    Preview->QueueSelectionChanged(row != nullptr, source, T_Down_UP_Move);
  } catch (const std::exception& e) {
    AppendLog(e.what());
  }
}

}  // namespace app
