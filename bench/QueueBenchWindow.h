#pragma once
// The window that queue_bench drives: the program's real main window, offscreen, through the
// handlers of its add menu, tool bar and lists; the open dialogs and the format chooser are
// answered in code (the options dialog itself takes the profile). Main thread only.

#include <memory>
#include <vector>

#include "platform/core/String.h"

class TQueueBenchWindow {
 public:
  static void Init(int& argc, char** argv);
  // The program's forms with AHome as the home folder (the output folder lies there); the
  // format chooser takes the profile AProfileCode (default: "Apple TV H264视频(320X240)(*.mp4)").
  explicit TQueueBenchWindow(const pl::String& AHome, int AProfileCode = 800);
  // Closes the window as the user does (its close query, which stops a run), then frees the forms.
  ~TQueueBenchWindow();

  void AddFolder(const pl::String& AFolder);  // the folder road, the profile already chosen
  void AddFiles(const std::vector<pl::String>& AFiles);  // the several-files road
  bool Adding();
  int Rows();
  int RowsWith(const char* AStatus);  // the rows whose state column shows AStatus
  int DoneRows();
  int ConvertingRows();
  void Clear();
  void SetSimultaneous(int ACount);
  void Start();
  bool Running();
  // The run's tasks are all made and the component runs them.
  bool TasksStarted();
  // The tasks in the component's list (a run's, as they are made).
  int TasksListed();
  // "停止" with its question answered OK.
  void Stop();
  // The preview: the queue list takes the focus and row ARow is selected (its source opens in the
  // preview); a Down or Up key pressed on the list (the next or the row before); the source the
  // preview shows, once its picture is there (empty before).
  void SelectRow(int ARow);
  void PressDown();
  void PressUp();
  // A list row of AFile that no add has probed (the preview reads only its source): its index.
  int AddPlainRow(const pl::String& AFile);
  pl::String SourceOf(int ARow);
  pl::String PreviewShowing();

  struct TImpl;

 private:
  std::unique_ptr<TImpl> FImpl;
};
