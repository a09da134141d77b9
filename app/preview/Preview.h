#pragma once
// The preview panel of the main window: the selected queue row's source plays in the black panel
// Panel6, opened paused at its start, with play, pause, stop (rewind, paused), a two-button mute
// toggle and the seek slider (one step per pixel); at the end of the file it rewinds and waits
// paused. The preview only follows the queue list's selection; it never changes the queue.
// Each open runs in the background: the list moves on at once, and when the selection has moved
// on before an open is done, only the newest selection's preview shows (the player drops the
// others).
//
// Ownership: the controls are the main window's and the player is reached through an
// IPreviewPlayer; neither is owned. Threads: UI thread only; the player's events and the outcome
// of each open arrive there.

#include <cstdint>
#include <functional>

#include "app/preview/PreviewPlayer.h"
#include "platform/controls/Controls.h"

namespace skin {
class TbsSkinCustomSlider;
}

namespace app {

// The panel's controls (the main window's).
struct TPreviewControls {
  pl::TWinControl* Panel6 = nullptr;               // the black panel the player draws into
  skin::TbsSkinCustomSlider* bsSkinSlider1 = nullptr;  // seek slider
  pl::TControl* bsSkinButton13 = nullptr;          // "播放"
  pl::TControl* bsSkinButton14 = nullptr;          // "暂停"
  pl::TControl* bsSkinButton15 = nullptr;          // "停止"
  pl::TControl* bsSkinButton16 = nullptr;          // "静音", shown while sound is on
  pl::TControl* bsSkinButton20 = nullptr;          // "静音", shown while muted
};

// The status line's texts when the preview cannot open the selected source.
inline constexpr const char* kPreviewFailed = "无法预览该文件！";
inline constexpr const char* kPreviewNoSound = "无法预览该文件：没有可用的声音设备！";

// The log line of a state: "Play", "Pause", "Resume", "Step", "Stop", "End".
const char* PlayStateName(media::TPlayState AState);

class TPreview {
 public:
  // AFileName and ASliderDownUp are the main window's fields (they outlive the preview).
  TPreview(IPreviewPlayer& APlayer, const TPreviewControls& AControls, String& AFileName, String& ASliderDownUp);

  String& T_Movie_PLayer_FileName;  // the file the preview opens
  String& bsSkinSlider1_down_UP;    // "Down" while a mouse button is held on the slider, else "UP"
  std::int64_t FDuration = 0;       // microseconds, from the file-open event; 0 until a file opened

  // Seams set by the main window.
  std::function<void(const String& ALine)> Log;  // appends a line to the log memo
  // Shows a text in the status line; an empty text withdraws the preview's last one (an open
  // that works after one that failed).
  std::function<void(const String& AText)> Status;
  std::function<void()> FocusQueue;              // gives the queue list the focus
  std::function<bool()> RowSelected;             // a queue row is selected
  String LibraryPath;                            // ExePath + "LibAV"

  // Assigns the buttons' clicks and the slider's mouse events to the handlers below.
  void AttachControls();

  // Opens T_Movie_PLayer_FileName in the panel, paused at its start (in the background).
  void Button31Click();
  void bsSkinButton13Click();  // "播放"
  void bsSkinButton14Click();  // "暂停"
  void bsSkinButton15Click();  // "停止": rewinds to the start, paused (only with a row selected)
  void bsSkinButton16Click();  // mute
  void bsSkinButton20Click();  // unmute
  void bsSkinSlider1MouseDown();
  void bsSkinSlider1MouseUp();

  // The player's events. The end of the file rewinds (waiting for the seek) and pauses.
  void FFPlayerFileOpen(std::int64_t ADuration, int AFrameWidth, int AFrameHeight, int& AScreenWidth,
                        int& AScreenHeight);
  void FFPlayerPosition(std::int64_t APTS);
  void FFPlayerState(media::TPlayState AState);

  // The main window moved or resized (after its default handling of WM_WINDOWPOSCHANGING and
  // WM_WINDOWPOSCHANGED).
  void WindowPosChanged();

  // The queue list: a selection change (ReportListView1SelectItem: the slider back to 0, then,
  // with a row selected and no row move under way, its source opens) and a click that leaves no
  // row selected (ReportListView1Click: the player stops).
  void QueueSelectionChanged(bool ASelected, const String& ASourcePath, bool ARowMove);
  void QueueClickedWithoutSelection();

 private:
  void AppendLog(const String& ALine);
  void Focus();
  void OpenPaused();
  // An open's outcome: a failure is logged and shown in the status line, a success withdraws it.
  void OpenEnded(bool AOpened, pl::HWND APanel);

  IPreviewPlayer& FPlayer;
  TPreviewControls FControls;
  bool FStatusShown = false;  // the status line shows a failure of the preview
};

}  // namespace app
