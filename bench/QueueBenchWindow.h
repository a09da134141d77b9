#pragma once
// The window that queue_bench drives: the conversion queue with its list on a form, through the
// same calls the window's commands make. Main thread only.

#include <memory>
#include <vector>

#include "platform/core/String.h"

class TQueueBenchWindow {
 public:
  static void Init(int& argc, char** argv);
  explicit TQueueBenchWindow(const pl::String& AOutputFolder);
  ~TQueueBenchWindow();

  void AddFolder(const pl::String& AFolder);  // the folder road, the profile already chosen
  void AddFiles(const std::vector<pl::String>& AFiles);  // the several-files road
  bool Adding();
  int Rows();
  int DoneRows();
  void Clear();
  void SetSimultaneous(int ACount);
  void Start();
  bool Running();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};
