#include "platform/sys/AudioThreads.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace pl {
namespace {

class TAudioThreadRecord {
 public:
  bool Start(std::function<void()> ABody, const void* AOwner) {
    std::vector<std::thread> ended;
    bool started = true;
    {
      std::lock_guard lock(FMutex);
      TakeEnded(ended);
      const auto entry = FEntries.insert(FEntries.end(), TEntry{{}, AOwner, false});
      try {
        // The thread reports its end under FMutex, so only once its entry holds it.
        entry->Thread = std::thread([this, entry, body = std::move(ABody)]() mutable {
          body();
          body = nullptr;  // what it holds goes before the thread counts as ended
          std::lock_guard ending(FMutex);
          entry->Ended = true;
          FEnded.notify_all();
        });
      } catch (const std::system_error&) {
        FEntries.erase(entry);
        started = false;
      }
    }
    for (std::thread& thread : ended) thread.join();
    return started;
  }

  bool Wait(std::chrono::milliseconds ABound, const void* AOwner) {
    const auto deadline = std::chrono::steady_clock::now() + ABound;
    std::vector<std::thread> ended;
    bool done;
    {
      std::unique_lock lock(FMutex);
      const auto allEnded = [&] {
        for (const TEntry& entry : FEntries)
          if (!entry.Ended && (AOwner == nullptr || entry.Owner == AOwner)) return false;
        return true;
      };
      done = FEnded.wait_until(lock, deadline, allEnded);
      TakeEnded(ended);
    }
    for (std::thread& thread : ended) thread.join();
    return done;
  }

 private:
  struct TEntry {
    std::thread Thread;
    const void* Owner;
    bool Ended;  // its body has returned: the join is immediate
  };

  // Moves the threads that have ended out of the record, to be joined outside FMutex.
  void TakeEnded(std::vector<std::thread>& AEnded) {
    for (auto entry = FEntries.begin(); entry != FEntries.end();) {
      if (!entry->Ended) {
        ++entry;
        continue;
      }
      AEnded.push_back(std::move(entry->Thread));
      entry = FEntries.erase(entry);
    }
  }

  std::mutex FMutex;
  std::condition_variable FEnded;
  std::list<TEntry> FEntries;  // a list: each thread holds its entry's place
};

// Never destroyed: its threads may outlive every static object.
TAudioThreadRecord& Record() {
  static auto* record = new TAudioThreadRecord;
  return *record;
}

}  // namespace

bool StartAudioThread(std::function<void()> ABody, const void* AOwner) {
  return Record().Start(std::move(ABody), AOwner);
}

bool WaitAudioThreads(std::chrono::milliseconds ABound, const void* AOwner) {
  return Record().Wait(ABound, AOwner);
}

}  // namespace pl
