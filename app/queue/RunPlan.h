#pragma once
// The plan of a run being made: what "开始" settles for each used row, a slice of rows at a time on
// the user-interface thread (the row's records and its output name, in row order), and what the
// prober's workers make the row's task from. The workers start with the first slice: a worker
// whose row is not settled yet waits for it, so that the tasks are made while the later rows are
// still being settled.
//
// Ownership: shared by the queue controller (until the run starts or its making ends) and the
// jobs of the prober's batch. Threads: the fields and Settle on the user-interface thread; entry i
// is written before Settle passes i and read on a worker after WaitSettled(i), never written
// again. Drop and WaitSettled on any thread.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "platform/core/String.h"

namespace app {

class TRunPlan {
 public:
  // AUsedRows: the entries, one per used row, sized now so that no entry moves while a worker
  // reads it.
  TRunPlan(int ARows, int AUsedRows, const media::TCustomFFmpegQueue::TTaskSettings& ASettings);
  TRunPlan(const TRunPlan&) = delete;
  TRunPlan& operator=(const TRunPlan&) = delete;

  const int Rows;  // the list's rows, each reset
  int Next = 0;    // the next row to reset and plan
  int Used = 0;    // the entries written so far
  bool TasksMade = false;  // every task was made before the last rows were reset
  const media::TCustomFFmpegQueue::TTaskSettings Settings;  // the component's, at the start
  // Entry i: the i-th used row, its output name and what its task is made from.
  std::vector<int> TaskRows;
  std::vector<pl::String> Names;
  std::vector<std::shared_ptr<media::IOutputNamer>> Namers;
  std::vector<media::TInputOptions> Inputs;
  std::vector<media::TOutputOptions> Outputs;

  // The entries written so far (Used) may be read by the workers.
  void Settle();
  // The making ends: a worker waiting for its row returns.
  void Drop();
  // On a worker: waits until entry AIndex is settled (true), or until the making or the batch
  // (ACancelled) ends (false).
  bool WaitSettled(int AIndex, const std::atomic<bool>& ACancelled);

 private:
  std::mutex FMutex;
  std::condition_variable FChanged;
  int FSettled = 0;       // under FMutex
  bool FDropped = false;  // under FMutex
};

}  // namespace app
