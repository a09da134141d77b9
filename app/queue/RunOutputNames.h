#pragma once
// The output names of one run. "开始" settles them in row order: each row's candidate numbered
// past the names given to the rows before it (compared by the file they lead to, so that two
// names leading to one file, through a link or as hard links, count as one) and past the run's
// sources. While the run goes, each task's engine asks its row's namer again when it opens its
// file: with "自动生成相应的新文件名" the file is made new, never opened where something is at the
// name, and a name taken since the start gets the next free "(New_N)"; with "直接覆盖该文件" a
// file at the name is written over unless it is the file another row writes (or a source), which
// gets the next "(New_N)" too, and a name that leads to a named pipe, a socket or a device fails
// the row (the engine refuses it). So two rows never write one file, however their names lead to
// it.
// A row's claim on its file holds from the moment its task made or opened it until the run
// reports the file gone (its task's clean-up deleted it: a failure, nothing written, a stop; or
// it was deleted while the task wrote it), whatever its name is meanwhile: an output renamed or
// moved onto a later row's name, or linked there, stays its row's. Each source's file is claimed
// the same way for the whole run, so that a source moved onto an output's name is never written.
// A claim is the file's device and inode, and takes no descriptor: while the file has a name or
// is open (its task writes or reads it), no other file has its inode, so a file opened at a
// later row's name with those numbers IS the claimed one. Once a claimed file has gone unreported
// (the user deleted a finished output, or a source), the file system may give its numbers to a
// new file (ext4 does at once): a file the task made itself is new, so it is taken and the stale
// claim dropped; a file found at a name with those numbers is refused, and its row writes the
// next "(New_N)" name (harmless, and rare: it takes another program's new file at that name). So
// a stale claim never refuses a file a row makes, and a live one is never written by another row.
// The claims go with this object, at the end of the run.
//
// Ownership: shared by the queue controller (until the run ends or the window closes) and the
// namers of the run's tasks (held by the task component's engines until they are freed, which
// the run's end hands over at once). Threads: Create (one stat per source) and Settle on the
// user-interface thread before the run starts (its tasks are made meanwhile, and call nothing
// until it runs); the namers' calls on conversion threads, several at once; Written on the
// user-interface thread. Every call holds the object's mutex.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/queue/OutputNaming.h"
#include "media/FFmpeg/FFmpeg.h"

namespace app {

class TRunOutputNames : public std::enable_shared_from_this<TRunOutputNames> {
 public:
  // AChoice: the naming list's choice at the start; ASources: the run's sources, never an output.
  static std::shared_ptr<TRunOutputNames> Create(TNamingChoice AChoice, const std::vector<String>& ASources);

  // The output name of row ARow, settled from its candidate (RebuiltCandidate).
  String Settle(int ARow, const String& ACandidate);
  // The namer that row ARow's task engine opens its output with.
  std::shared_ptr<media::IOutputNamer> Namer(int ARow);
  // The name row ARow's output file was opened at; "" while it was not.
  String Written(int ARow) const;

 private:
  class TNamer;
  struct TEntry {
    int Row = -1;
    String Candidate;
    TOutputTarget Given;  // the settled name's target
    String Written;
    std::optional<media::TFileIdentity> File;  // the file its output writes, while claimed
    std::vector<String> Tried;  // names its run found taken
  };

  TRunOutputNames(TNamingChoice AChoice, const std::vector<String>& ASources);
  int IndexOf(int ARow) const;  // the caller holds FMutex; -1 for a row Settle did not name
  // Whether AName is taken for row ARow's output by another row (by the file it leads to) or was
  // found taken already. The caller holds FMutex.
  bool TakenFor(const TEntry& AEntry, const String& AName) const;
  String Numbered(const TEntry& AEntry) const;  // the caller holds FMutex
  bool Claim(int ARow, const String& AName, const media::TFileIdentity& AFile, bool AMade);
  String NextName(int ARow, const String& ATaken);
  void Gone(int ARow, const media::TFileIdentity& AFile);

  const TNamingChoice FChoice;
  const std::vector<String> FSources;
  mutable std::mutex FMutex;
  std::vector<media::TFileIdentity> FSourceFiles;  // under FMutex: each source's file at the start, once
  std::vector<TEntry> FEntries;  // in the order Settle gave them
  mutable TOutputTargets FTargets;  // under FMutex: the names' targets, each folder resolved once
};

}  // namespace app
