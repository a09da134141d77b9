#include "platform/core/Lists.h"

#include <algorithm>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/String.h"
#include "platform/core/impl/ListsSort.h"

namespace pl {

namespace {

// Runs body between BeginUpdate and EndUpdate, also when body throws.
template <class Body>
void InUpdate(TStrings& strings, Body&& body) {
  strings.BeginUpdate();
  try {
    body();
  } catch (...) {
    strings.EndUpdate();
    throw;
  }
  strings.EndUpdate();
}

}  // namespace

// ---- TList

void TList::Check(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(texts::ListIndexError(Index));
}

void TList::SetCapacity(int NewCapacity) {
  if (NewCapacity < Count()) throw EListError(texts::ListIndexError(NewCapacity));
  std::vector<void*> resized;
  resized.reserve(static_cast<size_t>(NewCapacity));
  resized.assign(items_.begin(), items_.end());
  items_.swap(resized);
}

void* TList::Items(int Index) const {
  Check(Index);
  return items_[static_cast<size_t>(Index)];
}

void TList::SetItems(int Index, void* Item) {
  Check(Index);
  items_[static_cast<size_t>(Index)] = Item;
}

int TList::Add(void* Item) {
  items_.push_back(Item);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  if (Index < 0 || Index > Count()) throw EListError(texts::ListIndexError(Index));
  items_.insert(items_.begin() + Index, Item);
}

void TList::Delete(int Index) {
  Check(Index);
  items_.erase(items_.begin() + Index);
}

int TList::Remove(void* Item) {
  const int index = IndexOf(Item);
  if (index >= 0) Delete(index);
  return index;
}

void* TList::Extract(void* Item) { return Remove(Item) >= 0 ? Item : nullptr; }

int TList::IndexOf(void* Item) const {
  auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TList::Exchange(int Index1, int Index2) {
  Check(Index1);
  Check(Index2);
  std::swap(items_[static_cast<size_t>(Index1)], items_[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  Check(CurIndex);
  Check(NewIndex);
  void* item = items_[static_cast<size_t>(CurIndex)];
  items_.erase(items_.begin() + CurIndex);
  items_.insert(items_.begin() + NewIndex, item);
}

void TList::Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

void TList::Sort(const TListSortCompare& Compare) {
  if (!Compare || Count() < 2) return;
  auto compare = [&](int i, int j) { return Compare(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]); };
  auto exchange = [&](int i, int j) { std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]); };
  impl::lists::QuickSortIndices(0, Count() - 1, compare, exchange);
}

void TList::SafeStableSort(const TListSortCompare& Compare) {
  if (!Compare || Count() < 2) return;
  impl::lists::MergeSort(items_, Compare);
}

// ---- TStrings

void TStrings::SetStrings(int Index, const String& S) {
  TObject* object = Objects(Index);
  InUpdate(*this, [&] {
    Delete(Index);
    InsertObject(Index, S, object);
  });
}

TObject* TStrings::Objects(int) const { return nullptr; }

void TStrings::SetObjects(int, TObject*) {}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  if (AObject) SetObjects(Index, AObject);
}

int TStrings::Add(const String& S) { return AddObject(S, nullptr); }

int TStrings::AddObject(const String& S, TObject* AObject) {
  const int index = Count();
  InsertObject(index, S, AObject);
  return index;
}

void TStrings::Exchange(int Index1, int Index2) {
  const String s1 = Strings(Index1), s2 = Strings(Index2);
  TObject* o1 = Objects(Index1);
  TObject* o2 = Objects(Index2);
  InUpdate(*this, [&] {
    SetStrings(Index1, s2);
    SetObjects(Index1, o2);
    SetStrings(Index2, s1);
    SetObjects(Index2, o1);
  });
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  if (NewIndex < 0 || NewIndex >= Count()) throw EStringListError(texts::ListIndexError(NewIndex));
  const String s = Strings(CurIndex);
  TObject* object = Objects(CurIndex);
  InUpdate(*this, [&] {
    Delete(CurIndex);
    InsertObject(NewIndex, s, object);
  });
}

void TStrings::AddStrings(TStrings* Strings) {
  if (!Strings) return;
  const int count = Strings->Count();  // adding a list to itself copies it once
  InUpdate(*this, [&] {
    for (int i = 0; i < count; ++i) AddObject(Strings->Strings(i), Strings->Objects(i));
  });
}

int TStrings::CompareStrings(const String& S1, const String& S2) const {
  return caseSensitive_ ? CompareStr(S1, S2) : CompareText(S1, S2);
}

int TStrings::IndexOf(const String& S) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (CompareStrings(Strings(i), S) == 0) return i;
  return -1;
}

int TStrings::IndexOfName(const String& Name) const {
  for (int i = 0, n = Count(); i < n; ++i) {
    const String line = Strings(i);
    const size_t p = line.find(nameValueSeparator_);
    if (p != String::npos && CompareStrings(line.substr(0, p), Name) == 0) return i;
  }
  return -1;
}

String TStrings::Names(int Index) const {
  const String line = Strings(Index);
  const size_t p = line.find(nameValueSeparator_);
  return p == String::npos ? String() : line.substr(0, p);
}

String TStrings::ValueFromIndex(int Index) const {
  const String line = Strings(Index);
  const size_t p = line.find(nameValueSeparator_);
  return p == String::npos ? String() : line.substr(p + 1);
}

String TStrings::Values(const String& Name) const {
  const int index = IndexOfName(Name);
  return index < 0 ? String() : ValueFromIndex(index);
}

void TStrings::SetValues(const String& Name, const String& Value) {
  const int index = IndexOfName(Name);
  if (Value.empty()) {
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(Name + nameValueSeparator_ + Value);
  } else {
    SetStrings(index, Name + nameValueSeparator_ + Value);
  }
}

String TStrings::Text() const {
  String text;
  for (int i = 0, n = Count(); i < n; ++i) {
    text += Strings(i);
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(const String& Value) {
  InUpdate(*this, [&] {
    Clear();
    const size_t n = Value.size();
    size_t i = 0;
    while (i < n) {
      size_t j = Value.find_first_of("\r\n", i);
      if (j == String::npos) j = n;
      Add(Value.substr(i, j - i));
      if (j < n) j += (Value[j] == '\r' && j + 1 < n && Value[j + 1] == '\n') ? 2 : 1;
      i = j;
    }
  });
}

String TStrings::JoinDelimited(char delimiter, char quote) const {
  const int count = Count();
  if (count == 1 && Strings(0).empty()) return String(2, quote);
  String result;
  for (int i = 0; i < count; ++i) {
    const String item = Strings(i);
    const bool quoted = std::any_of(item.begin(), item.end(), [&](char c) {
      return c == delimiter || c == quote || c == '\0' ||
             (!strictDelimiter_ && static_cast<unsigned char>(c) <= ' ');
    });
    if (i > 0) result += delimiter;
    if (!quoted) {
      result += item;
      continue;
    }
    result += quote;
    for (char c : item) {
      if (c == quote) result += quote;
      result += c;
    }
    result += quote;
  }
  return result;
}

void TStrings::SplitDelimited(const String& value, char delimiter, char quote) {
  const size_t n = value.size();
  auto blank = [&](char c) { return !strictDelimiter_ && static_cast<unsigned char>(c) <= ' '; };
  auto skipBlanks = [&](size_t& i) {
    while (i < n && blank(value[i])) ++i;
  };
  InUpdate(*this, [&] {
    Clear();
    size_t i = 0;
    skipBlanks(i);
    while (i < n) {
      String item;
      if (value[i] == quote) {
        ++i;
        while (i < n) {
          if (value[i] != quote) {
            item += value[i++];
          } else if (i + 1 < n && value[i + 1] == quote) {
            item += quote;
            i += 2;
          } else {
            ++i;
            break;
          }
        }
      }
      // Unquoted text, or whatever follows a closing quote, up to the next separator.
      while (i < n && value[i] != delimiter && !blank(value[i])) item += value[i++];
      Add(item);
      skipBlanks(i);
      if (i < n && value[i] == delimiter) {
        ++i;
        skipBlanks(i);
        if (i == n) Add(String());  // a trailing delimiter ends with an empty item
      }
    }
  });
}

String TStrings::DelimitedText() const { return JoinDelimited(delimiter_, quoteChar_); }
void TStrings::SetDelimitedText(const String& Value) { SplitDelimited(Value, delimiter_, quoteChar_); }
String TStrings::CommaText() const { return JoinDelimited(',', '"'); }
void TStrings::SetCommaText(const String& Value) { SplitDelimited(Value, ',', '"'); }

void TStrings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStrings*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  if (source == this) return;
  InUpdate(*this, [&] {
    Clear();
    delimiter_ = source->delimiter_;
    quoteChar_ = source->quoteChar_;
    nameValueSeparator_ = source->nameValueSeparator_;
    strictDelimiter_ = source->strictDelimiter_;
    SetCaseSensitive(source->caseSensitive_);
    AddStrings(source);
  });
}

bool TStrings::Equals(TStrings* Strings) const {
  if (!Strings || Strings->Count() != Count()) return false;
  for (int i = 0, n = Count(); i < n; ++i)
    if (Strings->Strings(i) != this->Strings(i)) return false;
  return true;
}

void TStrings::BeginUpdate() {
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TStrings::EndUpdate() {
  if (updateCount_ <= 0) return;
  if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

// ---- TStringList

void TStringList::Check(int Index) const {
  if (Index < 0 || Index >= Count()) throw EStringListError(texts::ListIndexError(Index));
}

void TStringList::CheckUnsorted() const {
  if (sorted_) throw EStringListError(texts::kSortedListError);
}

String TStringList::Strings(int Index) const {
  Check(Index);
  return items_[static_cast<size_t>(Index)].text;
}

void TStringList::SetStrings(int Index, const String& S) {
  CheckUnsorted();
  Check(Index);
  Changing();
  items_[static_cast<size_t>(Index)].text = S;
  Changed();
}

TObject* TStringList::Objects(int Index) const {
  Check(Index);
  return items_[static_cast<size_t>(Index)].object;
}

void TStringList::SetObjects(int Index, TObject* AObject) {
  Check(Index);
  Changing();
  items_[static_cast<size_t>(Index)].object = AObject;
  Changed();
}

void TStringList::Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
  CheckUnsorted();
  if (Index < 0 || Index > Count()) throw EStringListError(texts::ListIndexError(Index));
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
  Changing();
  items_.insert(items_.begin() + Index, Item{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  Check(Index);
  Changing();
  items_.erase(items_.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

int TStringList::AddObject(const String& S, TObject* AObject) {
  int index = Count();
  if (sorted_ && Find(S, index)) {
    if (duplicates_ == dupIgnore) return index;
    if (duplicates_ == dupError) throw EStringListError(texts::kDuplicateString);
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckUnsorted();
  Check(Index1);
  Check(Index2);
  Changing();
  std::swap(items_[static_cast<size_t>(Index1)], items_[static_cast<size_t>(Index2)]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  CheckUnsorted();
  Check(CurIndex);
  Check(NewIndex);
  if (CurIndex == NewIndex) return;
  Changing();
  Item item = std::move(items_[static_cast<size_t>(CurIndex)]);
  items_.erase(items_.begin() + CurIndex);
  items_.insert(items_.begin() + NewIndex, std::move(item));
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (!sorted_) return TStrings::IndexOf(S);
  int index = -1;
  return Find(S, index) ? index : -1;
}

bool TStringList::Find(const String& S, int& Index) const {
  int lo = 0, hi = Count();  // the first match or insertion point lies in [lo, hi]
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(items_[static_cast<size_t>(mid)].text, S) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  Index = lo;
  return lo < Count() && CompareStrings(items_[static_cast<size_t>(lo)].text, S) == 0;
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, int i, int j) {
    return list->CompareStrings(list->items_[static_cast<size_t>(i)].text, list->items_[static_cast<size_t>(j)].text);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  if (sorted_ || !Compare || Count() < 2) return;
  auto compare = [&](int i, int j) { return Compare(this, i, j); };
  auto exchange = [&](int i, int j) {
    // The comparator may have shrunk the list; never swap outside it.
    if (static_cast<size_t>(std::max(i, j)) < items_.size())
      std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
  };
  Changing();
  try {
    impl::lists::QuickSortIndices(0, Count() - 1, compare, exchange);
  } catch (...) {
    Changed();
    throw;
  }
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == sorted_) return;
  if (Value) Sort();
  sorted_ = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == CaseSensitive()) return;
  TStrings::SetCaseSensitive(Value);
  if (sorted_) {
    sorted_ = false;
    Sort();
    sorted_ = true;
  }
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) {
    TNotifyEvent handler = OnChanging;
    handler(this);
  }
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) {
    TNotifyEvent handler = OnChange;
    handler(this);
  }
}

}  // namespace pl
