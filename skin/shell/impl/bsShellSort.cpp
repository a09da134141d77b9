// The shell views' sort order, the bounded quicksort and the file-mask test.
#include <algorithm>

#include "platform/core/Files.h"
#include "platform/core/DateTime.h"
#include "skin/shell/bsShellListView.h"

namespace skin {

using namespace pl;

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

// A folder before a file; 0 when both are of one kind.
int FoldersFirst(TbsShellFolder* A, TbsShellFolder* B) {
  const bool a = A->IsFolder(), b = B->IsFolder();
  return a && !b ? -1 : b && !a ? 1 : 0;
}

}  // namespace

int CompareShellItems(TbsShellFolder* A, TbsShellFolder* B, const TShellSortState& S) {
  if (!A || !B) return 0;
  int r = (B->IsFolder() ? 1 : 0) - (A->IsFolder() ? 1 : 0);
  if (r == 0)
    if (IShellFolderPtr parent = A->ParentShellFolder())
      r = static_cast<std::int16_t>(
          static_cast<std::uint16_t>(parent->CompareIDs(0, A->RelativeID(), B->RelativeID()) & 0xFFFF));
  if (!S.SortByColumn) return r;
  bool byColumn = true;
  if (S.SortColumnIndex != 0) {
    A->LoadColumnDetails(S.SortRootFolder, S.SortViewHandle, 4);
    B->LoadColumnDetails(S.SortRootFolder, S.SortViewHandle, 4);
    byColumn = A->GetDetails(4).find(LocaleTimeSeparator()) != std::string::npos;
  }
  if (byColumn) {
    switch (S.SortColumnIndex) {
      case 0:
        r = FoldersFirst(A, B);
        if (r == 0) r = CompareText(A->DisplayName(), B->DisplayName());
        break;
      case 1: {
        const int f = FoldersFirst(A, B);
        if (f != 0) r = f;
        else if (!A->IsFolder()) {  // two files; two folders keep r
          const std::int64_t a = FileSize(A), b = FileSize(B);
          r = a == b ? 0 : a > b ? 1 : -1;
        }
        break;
      }
      case 2:
        r = FoldersFirst(A, B);
        if (r == 0) r = CompareText(A->GetDetails(2), B->GetDetails(2));
        break;
      case 3:
        r = FoldersFirst(A, B);
        if (r == 0) {
          const double a = WriteTime(A), b = WriteTime(B);
          r = a == b ? 0 : a > b ? 1 : -1;
        }
        break;
      default:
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
