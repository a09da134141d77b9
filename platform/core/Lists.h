#pragma once
// The framework's containers: TList (untyped pointers) and TTypedList<T*>, the TStrings line-list
// abstraction with TStringList, and TCollection of owned TCollectionItem objects. Lists never own
// the pointers or Objects they hold; a TCollection owns its items. A list belongs to one thread at
// a time. Bad indices raise EListError (TList) or EStringListError (string lists) with
// "List index out of bounds (i)".

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace pl {

class TStream;

// Answers < 0, 0 or > 0 as Item1 sorts before, with or after Item2. Any answers are safe: an
// inconsistent comparator gives some order, never an out-of-bounds access or a lost element.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
 public:
  PL_CLASS(TList, TObject)

  int Count() const { return static_cast<int>(items_.size()); }
  int Capacity() const { return static_cast<int>(items_.capacity()); }
  // Raises EListError when NewCapacity < Count.
  void SetCapacity(int NewCapacity);

  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

  int Add(void* Item);
  void Insert(int Index, void* Item);  // 0 <= Index <= Count
  void Delete(int Index);
  // Removes the first occurrence; answers its former index or -1.
  int Remove(void* Item);
  // Removes the first occurrence; answers Item, or null when absent.
  void* Extract(void* Item);
  int IndexOf(void* Item) const;
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  void Clear() { items_.clear(); }
  // Removes every null item.
  void Pack();

  // Quicksort (middle pivot, unstable).
  void Sort(const TListSortCompare& Compare);
  // Merge sort: equal items keep their order.
  void SafeStableSort(const TListSortCompare& Compare);

 private:
  void Check(int Index) const;
  std::vector<void*> items_;
};

// A TList of one pointer type: TTypedList<TFoo*>.
template <class P>
class TTypedList : public TObject {
  static_assert(std::is_pointer_v<P>, "TTypedList holds pointers");

 public:
  PL_CLASS(TTypedList, TObject)
  using TCompare = std::function<int(P Item1, P Item2)>;

  int Count() const { return list_.Count(); }
  int Capacity() const { return list_.Capacity(); }
  void SetCapacity(int NewCapacity) { list_.SetCapacity(NewCapacity); }
  P Items(int Index) const { return cast(list_.Items(Index)); }
  void SetItems(int Index, P Item) { list_.SetItems(Index, raw(Item)); }
  P First() const { return cast(list_.First()); }
  P Last() const { return cast(list_.Last()); }
  int Add(P Item) { return list_.Add(raw(Item)); }
  void Insert(int Index, P Item) { list_.Insert(Index, raw(Item)); }
  void Delete(int Index) { list_.Delete(Index); }
  int Remove(P Item) { return list_.Remove(raw(Item)); }
  P Extract(P Item) { return cast(list_.Extract(raw(Item))); }
  int IndexOf(P Item) const { return list_.IndexOf(raw(Item)); }
  void Exchange(int Index1, int Index2) { list_.Exchange(Index1, Index2); }
  void Move(int CurIndex, int NewIndex) { list_.Move(CurIndex, NewIndex); }
  void Clear() { list_.Clear(); }
  void Pack() { list_.Pack(); }
  void Sort(const TCompare& Compare) { list_.Sort(untyped(Compare)); }
  void SafeStableSort(const TCompare& Compare) { list_.SafeStableSort(untyped(Compare)); }

 private:
  static P cast(void* p) { return static_cast<P>(p); }
  static void* raw(P p) { return const_cast<void*>(static_cast<const void*>(p)); }
  static TListSortCompare untyped(const TCompare& Compare) {
    return [&Compare](void* a, void* b) { return Compare(cast(a), cast(b)); };
  }
  TList list_;
};

// Text encodings for saving a string list: UTF-8 without BOM, or UTF-16 LE with a BOM.
enum class TEncoding { UTF8, Unicode };

// An ordered list of lines, each with an optional Object pointer (not owned). Subclasses provide
// the storage (Count, Strings, Insert, Delete, Clear and, if they keep objects, Objects); the rest
// is built on those. Name/value lines are "name<NameValueSeparator>value".
class TStrings : public TPersistent {
 public:
  PL_CLASS(TStrings, TPersistent)

  virtual int Count() const = 0;
  virtual String Strings(int Index) const = 0;
  // The default replaces the line through Delete and InsertObject, keeping its Object.
  virtual void SetStrings(int Index, const String& S);
  virtual TObject* Objects(int Index) const;  // null unless the subclass stores objects
  virtual void SetObjects(int Index, TObject* AObject);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void InsertObject(int Index, const String& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  // Answers the index of the new line (or, in a sorted list ignoring duplicates, of the old one).
  virtual int Add(const String& S);
  virtual int AddObject(const String& S, TObject* AObject);
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);
  void AddStrings(TStrings* Strings);

  // Searches compare with CompareStrings: ASCII case ignored unless CaseSensitive.
  virtual int IndexOf(const String& S) const;
  // The first line whose name (text before the separator) is Name; lines without a separator
  // have no name.
  int IndexOfName(const String& Name) const;
  String Names(int Index) const;           // "" when the line has no separator
  String ValueFromIndex(int Index) const;  // "" when the line has no separator
  String Values(const String& Name) const;
  // Replaces or appends "Name=Value"; an empty Value deletes the line.
  void SetValues(const String& Name, const String& Value);

  // Every line followed by CR LF.
  String Text() const;
  // Replaces the lines; splits at CR LF, LF or CR. A final line break adds no empty line.
  virtual void SetText(const String& Value);
  // DelimitedText with ',' and '"'.
  String CommaText() const;
  void SetCommaText(const String& Value);
  // Items joined by Delimiter; an item holding the Delimiter or the QuoteChar (or, unless
  // StrictDelimiter, a blank or control character) is quoted, inner quotes doubled; a lone empty
  // item is written as two quotes. Reading splits at the Delimiter and, unless StrictDelimiter,
  // at blanks outside quotes; a trailing Delimiter adds an empty item.
  String DelimitedText() const;
  void SetDelimitedText(const String& Value);

  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char Value) { delimiter_ = Value; }
  char QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(char Value) { quoteChar_ = Value; }
  char NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(char Value) { nameValueSeparator_ = Value; }
  bool StrictDelimiter() const { return strictDelimiter_; }
  void SetStrictDelimiter(bool Value) { strictDelimiter_ = Value; }
  bool CaseSensitive() const { return caseSensitive_; }
  virtual void SetCaseSensitive(bool Value) { caseSensitive_ = Value; }

  // Copies the lines, Objects and the separator, delimiter, quote and case settings of another
  // TStrings; anything else raises the "Cannot assign" EConvertError.
  void Assign(TPersistent* Source) override;
  // Same lines in the same order (byte-exact; Objects are not compared).
  bool Equals(TStrings* Strings) const;

  // Nested; change events are held back until the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // Reads the whole file or the rest of the stream: a UTF-8, UTF-16 LE or UTF-16 BE BOM decides
  // the encoding, else valid UTF-8 is taken as is, else the bytes are read as Latin-1.
  void LoadFromFile(const String& FileName);
  virtual void LoadFromStream(TStream& Stream);
  // Writes Text (CR LF line ends) as UTF-8 without a BOM, or as UTF-16 LE with a BOM.
  void SaveToFile(const String& FileName, TEncoding Encoding = TEncoding::UTF8) const;
  virtual void SaveToStream(TStream& Stream, TEncoding Encoding = TEncoding::UTF8) const;

 protected:
  // Called with true when the first BeginUpdate starts and false when the last EndUpdate ends.
  virtual void SetUpdateState(bool Updating);
  // < 0, 0, > 0: byte order, ASCII case folded unless CaseSensitive.
  virtual int CompareStrings(const String& S1, const String& S2) const;

 private:
  String JoinDelimited(char delimiter, char quote) const;
  void SplitDelimited(const String& value, char delimiter, char quote);

  int updateCount_ = 0;
  char delimiter_ = ',';
  char quoteChar_ = '"';
  char nameValueSeparator_ = '=';
  bool strictDelimiter_ = false;
  bool caseSensitive_ = false;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
 public:
  PL_CLASS(TStringList, TStrings)

  TStringList() = default;
  ~TStringList() override = default;

  int Count() const override { return static_cast<int>(items_.size()); }
  String Strings(int Index) const override;
  // Raises "Operation not allowed on sorted list" on a sorted list.
  void SetStrings(int Index, const String& S) override;
  TObject* Objects(int Index) const override;
  void SetObjects(int Index, TObject* AObject) override;
  // Insert, InsertObject, Exchange and Move raise EStringListError "Operation not allowed on
  // sorted list" when Sorted.
  void Insert(int Index, const String& S) override;
  void InsertObject(int Index, const String& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  // On a sorted list: inserts at the binary-search position; an equal line is handled by
  // Duplicates (dupIgnore answers the existing index, dupError raises EStringListError
  // "String list does not allow duplicates", dupAccept inserts before it).
  int AddObject(const String& S, TObject* AObject) override;
  void Exchange(int Index1, int Index2) override;
  void Move(int CurIndex, int NewIndex) override;
  int IndexOf(const String& S) const override;

  // Binary search (meaningful when sorted): true when found; Index is the first match or the
  // insertion point.
  bool Find(const String& S, int& Index) const;
  // Sorts with CompareStrings; does nothing on a Sorted list (already in order).
  void Sort();
  // Quicksort (middle pivot, unstable) with a comparator over indices of this list; any
  // comparator is safe. Does nothing on a Sorted list.
  void CustomSort(const TStringListSortCompare& Compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates Value) { duplicates_ = Value; }
  void SetCaseSensitive(bool Value) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void SetUpdateState(bool Updating) override;
  virtual void Changing();
  virtual void Changed();

 private:
  struct Item {
    String text;
    TObject* object;
  };
  void Check(int Index) const;
  void CheckUnsorted() const;
  void InsertItem(int Index, const String& S, TObject* AObject);

  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = dupIgnore;
};

class TCollection;

// One element of a TCollection. Constructing it with a collection adds it there; destroying it
// removes it.
class TCollectionItem : public TPersistent {
 public:
  PL_CLASS(TCollectionItem, TPersistent)

  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return collection_; }
  // Moves the item to another collection (or none).
  void SetCollection(TCollection* Value);
  // Position in the collection, -1 when in none.
  int Index() const;
  // Moves the item within its collection; raises EListError on a bad index.
  virtual void SetIndex(int Value);
  // Unique within its collection, counting up from 0; never reused.
  int ID() const { return id_; }
  TPersistent* GetOwner() override;
  // The item's name for lists and messages; the class name unless a class names its items.
  virtual String DisplayName() const { return ClassName(); }

 protected:
  // Tells the collection that this item changed (AllItems: the whole collection did).
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

// An owned, ordered set of items made by a factory. Owner is the persistent the collection
// belongs to (for GetOwner), not owned.
class TCollection : public TPersistent {
 public:
  PL_CLASS(TCollection, TPersistent)
  using TItemFactory = std::function<TCollectionItem*(TCollection* Collection)>;

  // Factory makes one item (whose constructor joins it to the collection). Without a factory the
  // items are plain TCollectionItem.
  explicit TCollection(TItemFactory Factory = nullptr, TPersistent* Owner = nullptr);
  ~TCollection() override;
  // The factory of items of class T (constructible from a TCollection*).
  template <class T>
  static TItemFactory ItemClass() {
    return [](TCollection* Collection) -> TCollectionItem* { return new T(Collection); };
  }

  int Count() const { return static_cast<int>(items_.size()); }
  TCollectionItem* Items(int Index) const;  // raises EListError on a bad index
  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);  // 0 <= Index <= Count
  void Delete(int Index);              // destroys the item
  void Clear();                        // destroys every item
  TCollectionItem* FindItemID(int ID) const;
  TPersistent* GetOwner() override { return owner_; }

  // Change notification: Update(item) (null: the whole collection) after each change, held back
  // to one Update(null) at the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

 protected:
  // Called after a change outside BeginUpdate/EndUpdate; does nothing by default.
  virtual void Update(TCollectionItem* Item);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void ItemChanged(TCollectionItem* Item);

  TItemFactory factory_;
  TPersistent* owner_;
  std::vector<TCollectionItem*> items_;
  int nextId_ = 0;
  int updateCount_ = 0;
};

}  // namespace pl
