#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

using Lines = std::vector<std::string>;

Lines LinesOf(const TStrings& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// The bytes of a literal that may hold NUL bytes.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

void Fill(TStrings& list, const Lines& lines) {
  for (const auto& line : lines) list.Add(line);
}

using testkit::MessageOf;

}  // namespace

// ---- TList

TEST(Lists, ListOperationsAndBadIndexTexts) {
  int v[5] = {0, 1, 2, 3, 4};
  TList list;
  for (int& x : v) list.Add(&x);
  list.Insert(0, nullptr);
  list.Add(nullptr);
  list.Pack();
  EXPECT_EQ(list.Count(), 5);
  list.Move(0, 4);      // 1 2 3 4 0
  list.Exchange(0, 1);  // 2 1 3 4 0
  EXPECT_EQ(list.Remove(&v[3]), 2);
  EXPECT_EQ(list.Extract(&v[3]), nullptr);
  EXPECT_EQ(list.Extract(&v[4]), &v[4]);  // 2 1 0
  EXPECT_EQ(list.First(), &v[2]);
  EXPECT_EQ(list.Last(), &v[0]);
  EXPECT_EQ(list.IndexOf(&v[1]), 1);

  struct Case {
    std::function<void()> op;
    const char* text;
  };
  const Case cases[] = {
      {[&] { list.Items(-1); }, "List index out of bounds (-1)"},
      {[&] { list.Items(3); }, "List index out of bounds (3)"},
      {[&] { list.SetItems(3, nullptr); }, "List index out of bounds (3)"},
      {[&] { list.Delete(7); }, "List index out of bounds (7)"},
      {[&] { list.Insert(4, nullptr); }, "List index out of bounds (4)"},
      {[&] { list.Exchange(0, 3); }, "List index out of bounds (3)"},
      {[&] { list.Move(-2, 0); }, "List index out of bounds (-2)"},
      {[&] { list.SetCapacity(2); }, "List index out of bounds (2)"},
      {[] { TList empty; empty.First(); }, "List index out of bounds (0)"},
      {[] { TList empty; empty.Last(); }, "List index out of bounds (-1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf<EListError>(c.op), c.text);
  EXPECT_EQ(list.Count(), 3);  // failed calls change nothing
  list.SetCapacity(10);
  EXPECT_GE(list.Capacity(), 10);
  EXPECT_EQ(list.Items(2), &v[0]);
}

TEST(Lists, TypedListKeepsItsType) {
  std::string a = "a", b = "b";
  TTypedList<std::string*> list;
  list.Add(&b);
  list.Add(&a);
  list.Sort([](std::string* x, std::string* y) { return x->compare(*y); });
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Items(1), &b);
  EXPECT_EQ(MessageOf<EListError>([&] { list.Items(2); }), "List index out of bounds (2)");
}

// Every sort stays in bounds (the sanitizer checks) and keeps every element whatever the comparator
// answers; with a consistent comparator it sorts, and SafeStableSort keeps equal keys in order.
TEST(Lists, SortsSurviveInconsistentComparators) {
  std::mt19937 rng(12345);
  using Compare = std::function<int(int, int)>;
  struct Named {
    const char* name;
    Compare compare;
    bool consistent;
  };
  const Named comparators[] = {
      {"ascending", [](int a, int b) { return (a > b) - (a < b); }, true},
      {"always 1", [](int, int) { return 1; }, false},
      {"always -1", [](int, int) { return -1; }, false},
      {"never equal", [](int a, int b) { return a < b ? -1 : 1; }, false},
      {"random", [&rng](int, int) { return static_cast<int>(rng() % 3) - 1; }, false},
  };
  for (int size : {0, 1, 2, 3, 17, 200}) {
    std::vector<int> keys(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) keys[static_cast<size_t>(i)] = (i * 7919) % 13;  // duplicates included
    for (const Named& c : comparators) {
      const std::string label = std::string(c.name) + " size " + std::to_string(size);
      auto keyOf = [](void* p) { return *static_cast<int*>(p) / 1000; };
      // TList::Sort and SafeStableSort over values key*1000 + original position.
      for (bool stable : {false, true}) {
        std::vector<int> values;
        for (int i = 0; i < size; ++i) values.push_back(keys[static_cast<size_t>(i)] * 1000 + i);
        TList list;
        for (int& x : values) list.Add(&x);
        TListSortCompare compare = [&](void* a, void* b) { return c.compare(keyOf(a), keyOf(b)); };
        stable ? list.SafeStableSort(compare) : list.Sort(compare);
        std::vector<void*> seen;
        for (int i = 0; i < list.Count(); ++i) seen.push_back(list.Items(i));
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << label;
        ASSERT_EQ(list.Count(), size) << label;
        if (!c.consistent) continue;
        for (int i = 1; i < size; ++i) {
          const int prev = *static_cast<int*>(list.Items(i - 1)), cur = *static_cast<int*>(list.Items(i));
          EXPECT_LE(prev / 1000, cur / 1000) << label;
          if (stable && prev / 1000 == cur / 1000) {
            EXPECT_LT(prev % 1000, cur % 1000) << label;
          }
        }
      }
      // TStringList::CustomSort, the same quicksort over indices.
      TStringList strings;
      for (int i = 0; i < size; ++i) strings.Add(std::to_string(keys[static_cast<size_t>(i)]));
      strings.CustomSort([&](TStringList* l, int i, int j) {
        return c.compare(std::stoi(l->Strings(i)), std::stoi(l->Strings(j)));
      });
      Lines before, after = LinesOf(strings);
      for (int k : keys) before.push_back(std::to_string(k));
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before) << label;
      if (c.consistent) {
        for (int i = 1; i < size; ++i) EXPECT_LE(std::stoi(strings.Strings(i - 1)), std::stoi(strings.Strings(i)));
      }
    }
  }
}

// ---- TStringList

TEST(Lists, SortedListDuplicatesModes) {
  struct Case {
    TDuplicates mode;
    bool caseSensitive;
    std::vector<int> indices;  // -1: raised "String list does not allow duplicates"
    Lines result;
  };
  const Lines adds = {"b", "a", "B", "c", "a"};
  const Case cases[] = {
      {dupIgnore, false, {0, 0, 1, 2, 0}, {"a", "b", "c"}},
      {dupAccept, false, {0, 0, 1, 3, 0}, {"a", "a", "B", "b", "c"}},
      {dupError, false, {0, 0, -1, 2, -1}, {"a", "b", "c"}},
      {dupError, true, {0, 0, 0, 3, -1}, {"B", "a", "b", "c"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCaseSensitive(c.caseSensitive);
    list.SetDuplicates(c.mode);
    list.SetSorted(true);
    std::vector<int> indices;
    for (const auto& s : adds) {
      try {
        indices.push_back(list.Add(s));
      } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
        indices.push_back(-1);
      }
    }
    EXPECT_EQ(indices, c.indices) << c.mode;
    EXPECT_EQ(LinesOf(list), c.result) << c.mode;
    EXPECT_EQ(list.IndexOf("C"), c.caseSensitive ? -1 : static_cast<int>(c.result.size()) - 1);
  }

  TStringList sorted;
  Fill(sorted, {"x", "y"});
  sorted.SetSorted(true);
  for (const auto& op : std::vector<std::function<void()>>{[&] { sorted.Insert(0, "a"); },
                                                           [&] { sorted.SetStrings(0, "a"); },
                                                           [&] { sorted.Exchange(0, 1); },
                                                           [&] { sorted.Move(0, 1); }})
    EXPECT_EQ(MessageOf<EStringListError>(op), "Operation not allowed on sorted list");
  EXPECT_EQ(LinesOf(sorted), (Lines{"x", "y"}));

  // Sorting an unsorted list, and turning Sorted on, order the lines ignoring case.
  TStringList list;
  Fill(list, {"b", "C", "a"});
  list.Sort();
  EXPECT_EQ(LinesOf(list), (Lines{"a", "b", "C"}));
  int index = -1;
  EXPECT_TRUE(list.Find("c", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Find("bb", index));
  EXPECT_EQ(index, 2);
}

TEST(Lists, NamesAndValues) {
  TStringList list;
  Fill(list, {"Name=Alice", "age=30", "noseparator", "empty=", "k=a=b"});
  EXPECT_EQ(list.Values("NAME"), "Alice");
  EXPECT_EQ(list.Values("k"), "a=b");
  EXPECT_EQ(list.Values("empty"), "");
  EXPECT_EQ(list.Values("noseparator"), "");
  EXPECT_EQ(list.IndexOfName("noseparator"), -1);
  EXPECT_EQ(list.IndexOfName("EMPTY"), 3);
  EXPECT_EQ(list.Names(0), "Name");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(2), "");
  EXPECT_EQ(list.IndexOf("AGE=30"), 1);

  list.SetValues("AGE", "");      // deletes the line
  list.SetValues("missing", "");  // nothing to delete
  list.SetValues("name", "Bob");  // replaces in place
  list.SetValues("city", "Paris");
  EXPECT_EQ(LinesOf(list), (Lines{"name=Bob", "noseparator", "empty=", "k=a=b", "city=Paris"}));

  list.SetCaseSensitive(true);
  EXPECT_EQ(list.Values("CITY"), "");
  EXPECT_EQ(list.IndexOf("NOSEPARATOR"), -1);
  list.SetNameValueSeparator(':');
  list.SetValues("host", "example:80");
  EXPECT_EQ(list.Values("host"), "example:80");
  EXPECT_EQ(list.Names(0), "");

  EXPECT_EQ(MessageOf<EStringListError>([&] { list.Names(9); }), "List index out of bounds (9)");
  EXPECT_EQ(MessageOf<EStringListError>([&] { list.Delete(-1); }), "List index out of bounds (-1)");
}

TEST(Lists, TextSplitsAtEveryLineBreakAndWritesCrLf) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"x\r\ny\nz\rw", {"x", "y", "z", "w"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetText(c.text);
    EXPECT_EQ(LinesOf(list), c.lines) << c.text;
    std::string expected;
    for (const auto& line : c.lines) expected += line + "\r\n";
    EXPECT_EQ(list.Text(), expected);
    TStringList copy;
    copy.SetText(list.Text());
    EXPECT_TRUE(copy.Equals(&list)) << c.text;
  }
}

TEST(Lists, DelimitedTextQuotesAndSplits) {
  struct Parse {
    const char* text;
    bool strict;
    char delimiter;
    char quote;
    Lines items;
  };
  const Parse parses[] = {
      {"a,b c", false, ',', '"', {"a", "b", "c"}},
      {" a , b ", false, ',', '"', {"a", "b"}},
      {"\"a b\",c", false, ',', '"', {"a b", "c"}},
      {"\"say \"\"hi\"\"\",x", false, ',', '"', {"say \"hi\"", "x"}},
      {"a,,b", false, ',', '"', {"a", "", "b"}},
      {",a,", false, ',', '"', {"", "a", ""}},
      {"", false, ',', '"', {}},
      {"   ", false, ',', '"', {}},
      {"\"\"", false, ',', '"', {""}},
      {"\"unterminated", false, ',', '"', {"unterminated"}},
      {"a b, c", true, ',', '"', {"a b", " c"}},
      {"\"x,y\",z", true, ',', '"', {"x,y", "z"}},
      {"'a;b';c d", false, ';', '\'', {"a;b", "c", "d"}},
  };
  for (const Parse& p : parses) {
    TStringList list;
    list.SetStrictDelimiter(p.strict);
    list.SetDelimiter(p.delimiter);
    list.SetQuoteChar(p.quote);
    list.SetDelimitedText(p.text);
    EXPECT_EQ(LinesOf(list), p.items) << p.text;
    if (p.delimiter == ',' && p.quote == '"') {
      TStringList comma;
      comma.SetStrictDelimiter(p.strict);
      comma.SetCommaText(p.text);
      EXPECT_EQ(LinesOf(comma), p.items) << p.text;
    }
    // Writing and reading back gives the same items.
    TStringList back;
    back.Assign(&list);
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_EQ(LinesOf(back), p.items) << list.DelimitedText();
  }

  struct Write {
    Lines items;
    bool strict;
    const char* text;
  };
  const Write writes[] = {
      {{"a", "b c", "q\"x", ""}, false, "a,\"b c\",\"q\"\"x\","},
      {{""}, false, "\"\""},
      {{"tab\there", "x,y"}, false, "\"tab\there\",\"x,y\""},
      {{"a b", "c,d"}, true, "a b,\"c,d\""},
  };
  for (const Write& w : writes) {
    TStringList list;
    list.SetStrictDelimiter(w.strict);
    list.SetDelimiter(';');  // CommaText always uses ',' and '"'
    Fill(list, w.items);
    EXPECT_EQ(list.CommaText(), w.text);
  }
}

TEST(Lists, LoadDetectsBomElseUtf8ElseLatin1) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBFh\xC3\xA9\r\nx", {"h\xC3\xA9", "x"}},
      {Bytes("\xFF\xFEh\0\xE9\0\r\0\n\0\x2D\x4E"), {"h\xC3\xA9", "\xE4\xB8\xAD"}},
      {Bytes("\xFE\xFF\0A\0\n\xD8\x3D\xDE\x00"), {"A", "\xF0\x9F\x98\x80"}},
      {"plain \xC3\xA9", {"plain \xC3\xA9"}},
      {"caf\xE9\r\nna\xEFve", {"caf\xC3\xA9", "na\xC3\xAFve"}},
      {Bytes("\xFF\xFE" "A\0B"), {"A\xEF\xBF\xBD"}},  // odd UTF-16 length
      {"", {}},
  };
  for (const Case& c : cases) {
    TStringStream stream(c.bytes);
    TStringList list;
    list.Add("old");
    list.LoadFromStream(stream);
    EXPECT_EQ(LinesOf(list), c.lines) << c.bytes;
  }
}

TEST(Lists, SaveWritesUtf8OrUtf16AndFilesRoundTrip) {
  TStringList list;
  Fill(list, {"h\xC3\xA9", "\xF0\x9F\x98\x80"});
  TStringStream utf8;
  list.SaveToStream(utf8);
  EXPECT_EQ(utf8.DataString(), "h\xC3\xA9\r\n\xF0\x9F\x98\x80\r\n");
  TStringStream utf16;
  list.SaveToStream(utf16, TEncoding::Unicode);
  EXPECT_EQ(utf16.DataString(), Bytes("\xFF\xFEh\0\xE9\0\r\0\n\0\x3D\xD8\x00\xDE\r\0\n\0"));

  testkit::TempDir dir("pl_lists_");
  ASSERT_TRUE(dir.Ok());
  for (TEncoding encoding : {TEncoding::UTF8, TEncoding::Unicode}) {
    list.SaveToFile(dir.Path("list.txt"), encoding);
    TStringList back;
    back.LoadFromFile(dir.Path("list.txt"));
    EXPECT_TRUE(back.Equals(&list));
  }
  TStringList missing;
  EXPECT_THROW(missing.LoadFromFile(dir.Path("absent.txt")), EFOpenError);
  EXPECT_THROW(list.SaveToFile(dir.Path("no/such/folder.txt")), EFCreateError);
}

TEST(Lists, ChangeEventsOnlyOutsideUpdates) {
  TStringList list;
  Lines events;
  list.OnChanging = [&](TObject* sender) { events.push_back(sender == &list ? "changing" : "?"); };
  list.OnChange = [&](TObject*) { events.push_back("change " + std::to_string(list.Count())); };

  list.Add("a");
  EXPECT_EQ(events, (Lines{"changing", "change 1"}));

  events.clear();
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("b");
  list.Delete(0);
  list.SetText("x\ny\nz");
  list.EndUpdate();
  EXPECT_EQ(events, (Lines{"changing"}));  // still inside the outer update
  list.EndUpdate();
  EXPECT_EQ(events, (Lines{"changing", "change 3"}));
  list.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(list.UpdateCount(), 0);

  struct Case {
    const char* name;
    std::function<void()> op;
  };
  TStringList other;
  Fill(other, {"p", "q"});
  const Case cases[] = {
      {"SetText", [&] { list.SetText("1\n2"); }},
      {"CommaText", [&] { list.SetCommaText("1,2,3"); }},
      {"Assign", [&] { list.Assign(&other); }},
      {"AddStrings", [&] { list.AddStrings(&other); }},
      {"Sort", [&] { list.Sort(); }},
  };
  for (const Case& c : cases) {
    events.clear();
    c.op();
    EXPECT_EQ(std::count(events.begin(), events.end(), "changing"), 1) << c.name;
    EXPECT_EQ(events.size(), 2u) << c.name;
  }

  // A handler may replace itself.
  int calls = 0;
  list.OnChange = [&](TObject*) {
    ++calls;
    list.OnChange = nullptr;
  };
  list.Add("r");
  list.Add("s");
  EXPECT_EQ(calls, 1);
}

TEST(Lists, ObjectsMoveExchangeAssignAndEquals) {
  TObject o1, o2, o3;
  TStringList list;
  list.AddObject("one", &o1);
  list.AddObject("two", &o2);
  list.InsertObject(0, "three", &o3);
  list.Exchange(0, 2);  // two one three
  list.Move(0, 1);      // one two three
  EXPECT_EQ(LinesOf(list), (Lines{"one", "two", "three"}));
  EXPECT_EQ(list.Objects(0), &o1);
  EXPECT_EQ(list.Objects(1), &o2);
  EXPECT_EQ(list.Objects(2), &o3);
  EXPECT_EQ(MessageOf<EStringListError>([&] { list.Objects(3); }), "List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EStringListError>([&] { list.Move(0, 3); }), "List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EStringListError>([&] { list.Insert(4, "x"); }), "List index out of bounds (4)");

  list.AddStrings(&list);  // copies itself once
  EXPECT_EQ(list.Count(), 6);
  EXPECT_EQ(list.Objects(5), &o3);

  TStringList copy;
  copy.SetSorted(true);
  list.SetNameValueSeparator(':');
  copy.Assign(&list);  // a sorted target with dupIgnore keeps one of each
  EXPECT_EQ(LinesOf(copy), (Lines{"one", "three", "two"}));
  EXPECT_EQ(copy.Objects(1), &o3);
  EXPECT_EQ(copy.NameValueSeparator(), ':');
  EXPECT_FALSE(copy.Equals(&list));

  TStringList same;
  same.Assign(&list);
  EXPECT_TRUE(same.Equals(&list));
  same.SetStrings(0, "ONE");
  EXPECT_FALSE(same.Equals(&list));  // byte-exact
  EXPECT_EQ(MessageOf<EConvertError>([&] { same.Assign(nullptr); }), "Cannot assign a nil to a TStringList");
}

// ---- TCollection

namespace {
class TColumn : public TCollectionItem {
 public:
  PL_CLASS(TColumn, TCollectionItem)
  explicit TColumn(TCollection* collection) : TCollectionItem(collection) {}
  void Touch() { Changed(false); }
};

class TColumns : public TCollection {
 public:
  PL_CLASS(TColumns, TCollection)
  explicit TColumns(TPersistent* owner) : TCollection(ItemClass<TColumn>(), owner) {}
  std::vector<int> updates;  // ID of the item, or -1 for the whole collection

 protected:
  void Update(TCollectionItem* item) override { updates.push_back(item ? item->ID() : -1); }
};
}  // namespace

TEST(Lists, CollectionItemsIndicesIdsAndUpdates) {
  TStringList owner;
  TColumns columns(&owner);
  auto* a = columns.Add();
  auto* b = columns.Add();
  auto* c = columns.Insert(0);  // c a b
  EXPECT_STREQ(c->ClassName(), "TColumn");
  EXPECT_EQ(columns.GetOwner(), &owner);
  EXPECT_EQ(c->GetOwner(), &columns);
  EXPECT_EQ(c->Collection(), &columns);
  EXPECT_EQ((std::vector<int>{a->ID(), b->ID(), c->ID()}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(c->Index(), 0);
  EXPECT_EQ(a->Index(), 1);

  b->SetIndex(0);  // b c a
  EXPECT_EQ(columns.Items(0), b);
  EXPECT_EQ(columns.Items(2), a);
  EXPECT_EQ(MessageOf<EListError>([&] { b->SetIndex(3); }), "List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Items(-1); }), "List index out of bounds (-1)");
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Insert(4); }), "List index out of bounds (4)");
  EXPECT_EQ(columns.Count(), 3);

  columns.Delete(1);  // c goes; its ID is not reused
  EXPECT_EQ(columns.FindItemID(2), nullptr);
  EXPECT_EQ(columns.FindItemID(0), a);
  EXPECT_EQ(columns.Add()->ID(), 3);

  columns.updates.clear();
  static_cast<TColumn*>(a)->Touch();
  columns.BeginUpdate();
  static_cast<TColumn*>(a)->Touch();
  columns.Add();
  a->SetIndex(0);
  columns.EndUpdate();
  EXPECT_EQ(columns.updates, (std::vector<int>{0, -1}));  // one item change, then one for the batch

  auto* moved = columns.Items(1);
  moved->SetCollection(nullptr);
  EXPECT_EQ(moved->Index(), -1);
  delete moved;
  columns.Clear();
  EXPECT_EQ(columns.Count(), 0);

  TCollection plain;  // no factory: plain items
  EXPECT_STREQ(plain.Add()->ClassName(), "TCollectionItem");
}
