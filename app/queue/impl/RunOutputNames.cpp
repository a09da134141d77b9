#include "app/queue/RunOutputNames.h"

#include <algorithm>
#include <set>
#include <utility>

namespace app {

// A row's namer, handed to its task's engine.
class TRunOutputNames::TNamer final : public media::IOutputNamer {
 public:
  TNamer(std::shared_ptr<TRunOutputNames> ANames, int ARow) : FNames(std::move(ANames)), FRow(ARow) {}
  bool Exclusive() const override { return FNames->FChoice == ncNewName; }
  bool Claim(const String& AName, const media::TFileIdentity& AFile) override {
    return FNames->Claim(FRow, AName, AFile);
  }
  String NextName(const String& AName) override { return FNames->NextName(FRow, AName); }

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
  // One hold per file: rows often share a source.
  std::set<std::pair<std::uint64_t, std::uint64_t>> held;
  for (const String& source : FSources) {
    media::TFileIdentity file;
    if (TFileHold::FileAt(source, file) && held.emplace(file.Device, file.Inode).second)
      FSourceFiles.emplace_back(source, file);
  }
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
    return &e != &AEntry && (SameTarget(target, e.Given) || (target.Exists && e.File.Holds(file)));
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

bool TRunOutputNames::Claim(int ARow, const String& AName, const media::TFileIdentity& AFile) {
  std::lock_guard lock(FMutex);
  const int i = IndexOf(ARow);
  if (i < 0) return true;
  // Files that have gone are let go, with the space they held.
  for (TEntry& e : FEntries)
    if (!e.File.Live()) e.File.Release();
  std::erase_if(FSourceFiles, [](const TFileHold& h) { return !h.Live(); });
  TEntry& entry = FEntries[i];
  const auto holds = [&](const TFileHold& AHold) { return &AHold != &entry.File && AHold.Holds(AFile); };
  if (std::any_of(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return holds(e.File); }) ||
      std::any_of(FSourceFiles.begin(), FSourceFiles.end(), holds))
    return false;
  entry.Written = AName;
  entry.File = TFileHold(AName, AFile);
  return true;
}

String TRunOutputNames::NextName(int ARow, const String& ATaken) {
  std::lock_guard lock(FMutex);
  const int i = IndexOf(ARow);
  if (i < 0) return {};
  FEntries[i].Tried.push_back(ATaken);
  return Numbered(FEntries[i]);
}

}  // namespace app
