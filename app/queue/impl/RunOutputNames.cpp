#include "app/queue/RunOutputNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace app {

// A row's namer, handed to its task's engine.
class TRunOutputNames::TNamer final : public media::IOutputNamer {
 public:
  TNamer(std::shared_ptr<TRunOutputNames> ANames, int ARow) : FNames(std::move(ANames)), FRow(ARow) {}
  bool Exclusive() const override { return FNames->FChoice == ncNewName; }
  bool Claim(const String& AName, const media::TFileIdentity& AFile, bool AMade) override {
    return FNames->Claim(FRow, AName, AFile, AMade);
  }
  String NextName(const String& AName) override { return FNames->NextName(FRow, AName); }
  void Gone(const media::TFileIdentity& AFile) override { FNames->Gone(FRow, AFile); }

 private:
  const std::shared_ptr<TRunOutputNames> FNames;
  const int FRow;
};

std::shared_ptr<TRunOutputNames> TRunOutputNames::Create(TNamingChoice AChoice,
                                                         const std::vector<String>& ASources) {
  return std::shared_ptr<TRunOutputNames>(new TRunOutputNames(AChoice, ASources));
}

TRunOutputNames::TRunOutputNames(TNamingChoice AChoice, const std::vector<String>& ASources)
    : FChoice(AChoice), FSources(ASources) {
  for (const String& source : FSources) {
    struct stat info {};
    if (::stat(source.c_str(), &info) == 0) FSourceFiles.push_back(media::TFileIdentity::Of(info));
  }
  // Once each: rows often share a source.
  const auto order = [](const media::TFileIdentity& A, const media::TFileIdentity& B) {
    return std::tie(A.Device, A.Inode) < std::tie(B.Device, B.Inode);
  };
  std::sort(FSourceFiles.begin(), FSourceFiles.end(), order);
  FSourceFiles.erase(std::unique(FSourceFiles.begin(), FSourceFiles.end()), FSourceFiles.end());
}

int TRunOutputNames::IndexOf(int ARow) const {
  const auto entry = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Row == ARow; });
  return entry == FEntries.end() ? -1 : static_cast<int>(entry - FEntries.begin());
}

bool TRunOutputNames::TakenFor(const TEntry& AEntry, const String& AName) const {
  if (std::find(AEntry.Tried.begin(), AEntry.Tried.end(), AName) != AEntry.Tried.end()) return true;
  const TOutputTarget target = FTargets.Of(AName);
  const media::TFileIdentity file{target.Device, target.Inode};
  return std::any_of(FEntries.begin(), FEntries.end(), [&](const TEntry& e) {
    return &e != &AEntry && (SameTarget(target, e.Given) || (target.Exists && e.File == file));
  });
}

String TRunOutputNames::Numbered(const TEntry& AEntry) const {
  return NumberedOutputName(AEntry.Candidate, FChoice,
                            [&](const String& AName) { return TakenFor(AEntry, AName); }, FSources);
}

String TRunOutputNames::Settle(int ARow, const String& ACandidate) {
  std::lock_guard lock(FMutex);
  TEntry entry;
  entry.Row = ARow;
  entry.Candidate = ACandidate;
  const String name = Numbered(entry);
  entry.Given = FTargets.Of(name);
  FEntries.push_back(std::move(entry));
  return name;
}

std::shared_ptr<media::IOutputNamer> TRunOutputNames::Namer(int ARow) {
  return std::make_shared<TNamer>(shared_from_this(), ARow);
}

String TRunOutputNames::Written(int ARow) const {
  std::lock_guard lock(FMutex);
  const int i = IndexOf(ARow);
  return i < 0 ? String() : FEntries[i].Written;
}

bool TRunOutputNames::Claim(int ARow, const String& AName, const media::TFileIdentity& AFile, bool AMade) {
  std::lock_guard lock(FMutex);
  const int i = IndexOf(ARow);
  if (i < 0) return true;
  TEntry& entry = FEntries[i];
  const auto other = [&](const TEntry& e) { return &e != &entry && e.File == AFile; };
  if (AMade) {
    // A new file: a claim on its numbers is one on a file that has gone since.
    for (TEntry& e : FEntries)
      if (other(e)) e.File.reset();
    std::erase(FSourceFiles, AFile);
  } else if (std::any_of(FEntries.begin(), FEntries.end(), other) ||
             std::find(FSourceFiles.begin(), FSourceFiles.end(), AFile) != FSourceFiles.end()) {
    return false;
  }
  entry.Written = AName;
  entry.File = AFile;
  return true;
}

void TRunOutputNames::Gone(int ARow, const media::TFileIdentity& AFile) {
  std::lock_guard lock(FMutex);
  const int i = IndexOf(ARow);
  if (i >= 0 && FEntries[i].File == AFile) FEntries[i].File.reset();
}

String TRunOutputNames::NextName(int ARow, const String& ATaken) {
  std::lock_guard lock(FMutex);
  const int i = IndexOf(ARow);
  if (i < 0) return {};
  FEntries[i].Tried.push_back(ATaken);
  return Numbered(FEntries[i]);
}

}  // namespace app
