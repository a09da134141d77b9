// The shell views' sort order, the bounded quicksort and the file-mask test.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/core/Files.h"
#include "platform/core/DateTime.h"
#include "skin/shell/bsShellListView.h"

namespace skin {

using namespace pl;

// What a sort reads of an item, read once.
struct TShellSortCache {
  struct TFacts {
    std::optional<bool> Folder, HasTime;
    std::optional<std::int64_t> Size;
    std::optional<double> Time;
  };
  std::unordered_map<const TbsShellFolder*, TFacts> Items;
  String TimeSeparator = LocaleTimeSeparator();
};

namespace {

std::int64_t FileSize(TbsShellFolder* F) {
  WIN32_FIND_DATA d;
  F->ReadFindData(d);
  return (static_cast<std::int64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

// The last-write time as a local DOS date-time value; -1.0 when it does not convert.
double WriteTime(TbsShellFolder* F) {
  WIN32_FIND_DATA d;
  F->ReadFindData(d);
  TDateTime t = 0.0;
  if (!FileTimeToLocalDateTime(d.ftLastWriteTime, t)) return -1.0;
  const int dos = DateTimeToFileDate(t);
  return dos == 0 ? -1.0 : static_cast<double>(static_cast<std::uint32_t>(dos));
}

// The facts of an item, from the cache when there is one.
class TFactsOf {
 public:
  TFactsOf(TShellSortCache* Cache, TbsShellFolder* F) : cache_(Cache), f_(F) {
    if (cache_) facts_ = &cache_->Items[F];
  }
  bool Folder() { return Get(facts_ ? &facts_->Folder : nullptr, [&] { return f_->IsFolder(); }); }
  std::int64_t Size() { return Get(facts_ ? &facts_->Size : nullptr, [&] { return FileSize(f_); }); }
  double Time() { return Get(facts_ ? &facts_->Time : nullptr, [&] { return WriteTime(f_); }); }
  bool HasTime(TbsShellFolder* Root, HWND View) {
    return Get(facts_ ? &facts_->HasTime : nullptr, [&] {
      f_->LoadColumnDetails(Root, View, 4);
      return f_->GetDetails(4).find(cache_ ? cache_->TimeSeparator : LocaleTimeSeparator()) != std::string::npos;
    });
  }

 private:
  template <class T, class F>
  T Get(std::optional<T>* Slot, F Read) {
    if (!Slot) return Read();
    if (!*Slot) *Slot = Read();
    return **Slot;
  }
  TShellSortCache* cache_;
  TbsShellFolder* f_;
  TShellSortCache::TFacts* facts_ = nullptr;
};

int FolderOrder(bool A, bool B) { return A && !B ? -1 : B && !A ? 1 : 0; }

}  // namespace

int CompareShellItems(TbsShellFolder* A, TbsShellFolder* B, const TShellSortState& S) {
  if (!A || !B) return 0;
  TFactsOf a(S.Cache, A), b(S.Cache, B);
  // The parent folder's order, asked only when a rule below keeps it.
  const auto shellOrder = [&] {
    int r = (b.Folder() ? 1 : 0) - (a.Folder() ? 1 : 0);
    if (r == 0)
      if (IShellFolderPtr parent = A->ParentShellFolder())
        r = static_cast<std::int16_t>(
            static_cast<std::uint16_t>(parent->CompareIDs(0, A->RelativeID(), B->RelativeID()) & 0xFFFF));
    return r;
  };
  if (!S.SortByColumn) return shellOrder();
  int r;
  const bool byColumn = S.SortColumnIndex == 0 || a.HasTime(S.SortRootFolder, S.SortViewHandle);
  if (S.SortColumnIndex != 0) b.HasTime(S.SortRootFolder, S.SortViewHandle);  // both loaded, as before
  if (!byColumn) {
    r = shellOrder();
  } else {
    const int kinds = FolderOrder(a.Folder(), b.Folder());
    switch (S.SortColumnIndex) {
      case 0:
        r = kinds != 0 ? kinds : CompareText(A->DisplayName(), B->DisplayName());
        break;
      case 1:
        if (kinds != 0) r = kinds;
        else if (a.Folder()) r = shellOrder();  // two folders keep the shell's order
        else r = a.Size() == b.Size() ? 0 : a.Size() > b.Size() ? 1 : -1;
        break;
      case 2:
        r = kinds != 0 ? kinds : CompareText(A->GetDetails(2), B->GetDetails(2));
        break;
      case 3:
        r = kinds != 0 ? kinds : a.Time() == b.Time() ? 0 : a.Time() > b.Time() ? 1 : -1;
        break;
      default:
        r = shellOrder();
        break;
    }
  }
  return S.SortDescending ? -r : r;
}

void SortShellList(std::vector<std::unique_ptr<TbsShellFolder>>& List,
                   const std::function<int(TbsShellFolder*, TbsShellFolder*)>& Compare) {
  // Hoare's partition with the middle element as pivot; the scans are bounded by the range, so a
  // comparer that contradicts itself yields some order and never leaves the list.
  std::function<void(int, int)> sort = [&](int L, int R) {
    while (L < R) {
      int I = L, J = R;
      TbsShellFolder* P = List[static_cast<size_t>((L + R) / 2)].get();
      do {
        while (I < R && Compare(List[static_cast<size_t>(I)].get(), P) < 0) ++I;
        while (J > L && Compare(List[static_cast<size_t>(J)].get(), P) > 0) --J;
        if (I <= J) {
          std::swap(List[static_cast<size_t>(I)], List[static_cast<size_t>(J)]);
          ++I;
          --J;
        }
      } while (I <= J);
      if (L < J) sort(L, J);
      L = I;
    }
  };
  if (List.size() > 1) sort(0, static_cast<int>(List.size()) - 1);
}

void SortShellItems(std::vector<std::unique_ptr<TbsShellFolder>>& List, TShellSortState State) {
  TShellSortCache cache;
  State.Cache = &cache;
  SortShellList(List, [&](TbsShellFolder* A, TbsShellFolder* B) { return CompareShellItems(A, B, State); });
}

bool ShellMaskMatches(const String& Mask, const String& FileName) {
  const auto test = [&](const String& Pattern) {
    if (Pattern == "*") return true;
    if (Pattern.find('.') == std::string::npos) return false;
    // The platform's mask lets "*.*" match any name; here it asks for a dot, as a pattern of a
    // name and an extension does.
    if (Pattern == "*.*") return FileName.find('.') != std::string::npos;
    return MatchesMask(FileName, Pattern);
  };
  String pattern;
  for (char c : Mask) {
    if (c == ';' || c == '|') {
      if (test(pattern)) return true;
      pattern.clear();
    } else {
      pattern += c;
    }
  }
  return !pattern.empty() && test(pattern);
}

}  // namespace skin
