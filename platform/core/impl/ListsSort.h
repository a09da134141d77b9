#pragma once
// Private sorting of the list classes. Both sorts stay inside [lo, hi] whatever the comparator
// answers and only exchange or copy elements, so none is ever lost or duplicated.

#include <algorithm>
#include <utility>
#include <vector>

namespace pl::impl::lists {

// Quicksort over indices, middle pivot, unstable. compare(i, j) < 0 when item i sorts first;
// exchange(i, j) swaps two items. The pivot is followed through the exchanges.
template <class Compare, class Exchange>
void QuickSortIndices(int lo, int hi, const Compare& compare, const Exchange& exchange) {
  while (lo < hi) {
    int i = lo, j = hi, pivot = lo + (hi - lo) / 2;
    do {
      while (i < hi && compare(i, pivot) < 0) ++i;
      while (j > lo && compare(j, pivot) > 0) --j;
      if (i <= j) {
        if (i != j) {
          exchange(i, j);
          if (pivot == i) pivot = j;
          else if (pivot == j) pivot = i;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    // Here j < hi and i > lo: both parts are smaller. Recurse into the smaller one.
    if (j - lo < hi - i) {
      QuickSortIndices(lo, j, compare, exchange);
      lo = i;
    } else {
      QuickSortIndices(i, hi, compare, exchange);
      hi = j;
    }
  }
}

// Stable bottom-up merge sort. compare(a, b) < 0 when a sorts before b; ties keep their order.
template <class T, class Compare>
void MergeSort(std::vector<T>& items, const Compare& compare) {
  const size_t n = items.size();
  std::vector<T> buffer(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, out = lo;
      while (a < mid && b < hi) buffer[out++] = compare(items[b], items[a]) < 0 ? items[b++] : items[a++];
      while (a < mid) buffer[out++] = items[a++];
      while (b < hi) buffer[out++] = items[b++];
    }
    items.swap(buffer);
  }
}

}  // namespace pl::impl::lists
