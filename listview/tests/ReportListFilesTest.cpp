// TReportListView files: the list file, stream and CSV round trips with awkward cells, malformed
// input leaving the list as it was, CSV delimiter detection and display order, the HTML, XML and
// fixed-width exports, and the spreadsheet and document exchange through the automation servers.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "listview/Automation.h"
#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/core/Files.h"
#include "platform/core/Streams.h"
#include "platform/stdctrls/tests/StdTest.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;
using namespace pl::listview;
using namespace stdtest;

namespace {

using TRows = std::vector<std::vector<String>>;

class ReportListFilesTest : public StdControlTest {
 protected:
  TReportListView* Make(const std::vector<String>& captions, const TRows& rows) {
    if (!form) form = ShownForm();
    auto* lv = Child<TReportListView>(form, form, TRect{0, 0, 300, 200});
    lv->SetViewStyle(vsReport);
    for (const String& c : captions) {
      TListColumn* col = lv->Columns()->Add();
      col->SetCaption(c);
      col->SetWidth(60);
    }
    for (const auto& row : rows) {
      TListItem* item = lv->Items()->Add();
      item->SetCaption(row[0]);
      for (std::size_t k = 1; k < row.size(); ++k) item->SubItems()->Add(row[k]);
    }
    return lv;
  }
  static TRows Cells(TReportListView* lv) {
    TRows out;
    for (int r = 0; r < lv->Items()->Count(); ++r) {
      out.emplace_back();
      for (int c = 0; c < lv->Columns()->Count(); ++c) out.back().push_back(lv->GetTextAtColRow(c, r));
    }
    return out;
  }
  static std::vector<String> Headers(TReportListView* lv) {
    std::vector<String> out;
    for (int c = 0; c < lv->Columns()->Count(); ++c) out.push_back(lv->Columns()->Items(c)->Caption());
    return out;
  }
  TForm* form = nullptr;
  testkit::TempDir dir{"rlvfiles"};
};

const std::vector<String> kHeaders = {"名称", "a,b", "say \"hi\""};
const TRows kAwkward = {
    {"plain", "comma, inside", "quote \"x\" and, comma"},
    {"中文 文件", "a<b & c>d", "two\r\nlines"},
    {"semi;colon|pipe#hash", "lf only\nhere", "\"\""},
};

TEST_F(ReportListFilesTest, ListFileIsWrittenLineByLineAndLoadsBack) {
  TReportListView* lv = Make({"x", "y"}, {{"a", "b"}});
  lv->Columns()->Items(0)->SetWidth(40);
  lv->Columns()->Items(1)->SetWidth(120);
  lv->SaveToFile(dir.Path("l.txt"));
  EXPECT_EQ(dir.Read("l.txt"), "2,1\r\ncw 0,40\r\ncw 1,120\r\n0,0,-1,a\r\n1,0,-1,b\r\n");

  TReportListView* back = Make({}, {});
  back->LoadFromFile(dir.Path("l.txt"));
  EXPECT_EQ(Cells(back), (TRows{{"a", "b"}}));
  EXPECT_EQ(back->Columns()->Items(1)->Width(), 120);
  EXPECT_FALSE(back->SubImages());
}

// Every format the list reads back gives the same cells, captions included where it keeps them.
TEST_F(ReportListFilesTest, RoundTripsKeepAwkwardCells) {
  struct Case {
    const char* name;
    std::function<void(TReportListView*, const String&)> save, load;
    bool keepsHeader;
  };
  const std::vector<Case> cases = {
      {"list file", [](auto* lv, auto& f) { lv->SaveToFile(f, true, false); }, [](auto* lv, auto& f) { lv->LoadFromFile(f); }, true},
      {"list file UTF-16", [](auto* lv, auto& f) { lv->SaveToFile(f, true, true); }, [](auto* lv, auto& f) { lv->LoadFromFile(f); }, true},
      {"csv", [](auto* lv, auto& f) { lv->SaveToCSV(f, true, false); }, [](auto* lv, auto& f) { lv->LoadFromCSV(f); }, true},
      {"csv UTF-16", [](auto* lv, auto& f) { lv->SaveToCSV(f, true, true); }, [](auto* lv, auto& f) { lv->LoadFromCSV(f); }, true},
      {"stream",
       [](auto* lv, auto& f) {
         TFileStream s(f, fmCreate);
         lv->SaveToStream(&s, true);
       },
       [](auto* lv, auto& f) {
         TFileStream s(f, fmOpenRead);
         lv->LoadFromStream(&s);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReportListView* lv = Make(kHeaders, kAwkward);
    lv->SetSaveHeader(true);
    const String file = dir.Path("round");
    c.save(lv, file);
    TReportListView* back = Make({"old"}, {{"old row"}});
    back->SetLoadHeader(true);
    c.load(back, file);
    EXPECT_EQ(Cells(back), kAwkward);
    if (c.keepsHeader) {
      EXPECT_EQ(Headers(back), kHeaders);
    }
  }
}

TEST_F(ReportListFilesTest, MalformedInputRaisesAndLeavesTheList) {
  const std::vector<std::pair<const char*, std::string>> files = {
      {"zero counts", "0,0\r\n"},
      {"no counts", ""},
      {"implausible counts", "100000000,100000000\r\n"},
      {"row outside", "2,1\r\n0,5,-1,x\r\n"},
      {"column outside", "2,1\r\n7,0,-1,x\r\n"},
      {"not a cell line", "2,1\r\n0,0,-1,a\r\ngarbage\r\n"},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    TReportListView* lv = Make({"k"}, {{"kept"}});
    const std::string file = dir.Write("bad.lst", bytes);
    EXPECT_EQ(testkit::MessageOf<EReportListViewError>([&] { lv->LoadFromFile(file); }),
              "File contains no data or corrupt file " + file);
    EXPECT_EQ(Cells(lv), (TRows{{"kept"}}));
    EXPECT_EQ(Headers(lv), (std::vector<String>{"k"}));
  }
  TReportListView* lv = Make({"k"}, {{"kept"}});
  TStringStream bad("");
  const std::u16string text = u"2,x\r\n";
  bad.WriteBuffer(text.data(), static_cast<int64_t>(text.size() * 2));
  EXPECT_THROW(lv->LoadFromStream(&bad), EConvertError);
  String wide;
  for (int i = 0; i < 300; ++i) wide += "x,";
  const std::string csv = dir.Write("wide.csv", wide + "\r\n");
  EXPECT_THROW(lv->LoadFromCSV(csv), EReportListViewError);
  EXPECT_EQ(Cells(lv), (TRows{{"kept"}}));
}

TEST_F(ReportListFilesTest, CsvChoosesItsDelimiterAndFollowsTheDisplayOrder) {
  TReportListView* lv = Make({}, {});
  lv->LoadFromCSV(dir.Write("semi.csv", "a;b;c\r\n\"x,1\";y;\r\n"));
  EXPECT_EQ(lv->Delimiter(), ';');
  EXPECT_EQ(lv->Columns()->Count(), 3);
  EXPECT_EQ(Cells(lv), (TRows{{"a", "b", "c"}, {"x,1", "y", ""}}));

  TReportListView* ordered = Make({"one", "two", "three"}, {{"1", "2", "3"}});
  ordered->SetSaveHeader(true);
  ordered->SetColumnOrder({2, 0, 1});
  ordered->SaveToCSV(dir.Path("o.csv"));
  EXPECT_EQ(dir.Read("o.csv"), "three,one,two\r\n3,1,2\r\n");

  // Nothing to write: no file.
  Make({"x"}, {})->SaveToCSV(dir.Path("none.csv"));
  EXPECT_FALSE(FileExists(dir.Path("none.csv")));
}

TEST_F(ReportListFilesTest, XmlNamesItsFieldsAndEscapesValues) {
  TReportListView* lv = Make({"a", "b", "c"}, {{"x < y & \"z\"", "中文"}});
  TStringList names;
  names.Add("Name");
  lv->SaveToXML(dir.Path("l.xml"), "list", "rec", &names);
  QXmlStreamReader xml(QByteArray::fromStdString(dir.Read("l.xml")));
  std::vector<std::pair<String, String>> elements;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != u"list" && xml.name() != u"rec") {
      const String name = xml.name().toString().toStdString();
      elements.emplace_back(name, xml.readElementText().toStdString());
    }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(elements, (std::vector<std::pair<String, String>>{
                          {"Name", "x < y & \"z\""}, {"FIELD1", "中文"}, {"FIELD2", ""}}));
  EXPECT_THROW(lv->SaveToXML(dir.Path("bad.xml"), "a list", "rec", nullptr), EReportListViewError);
}

TEST_F(ReportListFilesTest, HtmlShowsLinksColoursAndEscapedText) {
  TReportListView* lv = Make({"link", "text"}, {{"http://x.org", "a<b"}, {"mailto:me@x.org", "c"}});
  lv->SetURLShow(true);
  lv->OnDrawItemProp = [](TObject*, int item, int sub, TOwnerDrawState, TBrush* brush, TFont* font, const String&) {
    if (item == 1 && sub == 0) brush->SetColor(static_cast<TColor>(0x0000FF)), font->SetStyle({fsBold});
  };
  lv->SaveToHTML(dir.Path("l.html"));
  const std::string html = dir.Read("l.html");
  EXPECT_NE(html.find("<A HREF=\"http://x.org\">x.org</A>"), std::string::npos);
  EXPECT_NE(html.find("<A HREF=\"mailto:me@x.org\">me@x.org</A>"), std::string::npos);
  EXPECT_NE(html.find(">a&lt;b</td>"), std::string::npos);
  EXPECT_NE(html.find("<td nowrap BGCOLOR=\"#FF0000\"><B>c</B></td>"), std::string::npos);
  EXPECT_TRUE(html.starts_with("<table border=\"1\" cellspacing=\"0\" width=\"100%\">\r\n<tr><td nowrap BGCOLOR="));

  lv->HTMLSettings()->HeaderFile = dir.Path("missing.html");
  EXPECT_EQ(testkit::MessageOf<EReportListViewError>([&] { lv->SaveToHTML(dir.Path("l2.html")); }),
            "Cannot open header file " + dir.Path("missing.html"));
}

TEST_F(ReportListFilesTest, FixedWidthTextAlignsColumnsAndContinuesLines) {
  TReportListView* lv = Make({"a", "n", "z"}, {{"abc", "7", "x"}, {"d", "12345", "two\r\nlines"}});
  lv->Columns()->Items(1)->SetAlignment(taRightJustify);
  lv->SaveToAscii(dir.Path("l.txt"));
  EXPECT_EQ(dir.Read("l.txt"),
            "abc     7 x     \r\n"
            "d   12345 two   \r\n"
            "          lines\r\n");
}

// A spreadsheet and document server that records what the list hands it.
struct TFakeSpreadsheet : TSpreadsheetServer {
  static inline std::vector<String> calls;
  static inline TCellTable saved, stored;
  static inline String address;
  void SaveWorkbook(const String& FileName, const String& Range, const TCellTable& Values) override {
    calls.push_back("save " + FileName + " " + Range);
    saved = Values;
  }
  String OpenUsedRange(const String& FileName) override {
    calls.push_back("open " + FileName);
    return address;
  }
  TCellTable ReadRange(const String& Range) override {
    calls.push_back("read " + Range);
    return stored;
  }
  void Quit() override { calls.push_back("quit"); }
};

TEST_F(ReportListFilesTest, SpreadsheetAndDocumentGoThroughTheAutomationServers) {
  std::vector<String> captions;
  std::vector<String> row;
  for (int c = 0; c < 30; ++c) captions.push_back("c" + IntToStr(c)), row.push_back(IntToStr(c));
  TReportListView* lv = Make(captions, {row});
  EXPECT_EQ(testkit::MessageOf<EReportListViewError>([&] { lv->SaveToXLS("t.xls"); }), "Excel OLE server not found");
  EXPECT_EQ(testkit::MessageOf<EReportListViewError>([&] { lv->LoadFromXLS("t.xls"); }), "Excel OLE server not found");
  EXPECT_EQ(testkit::MessageOf<EReportListViewError>([&] { lv->SaveToDOC("t.doc"); }), "Word OLE server not found");

  RegisterAutomationServer("Excel.Application", [] { return std::make_unique<TFakeSpreadsheet>(); });
  TFakeSpreadsheet::calls.clear();
  lv->SetSaveHeader(true);
  lv->SaveToXLS("t.xls");
  EXPECT_EQ(TFakeSpreadsheet::calls, (std::vector<String>{"save t.xls A1:AD2", "quit"}));
  EXPECT_EQ(TFakeSpreadsheet::saved, (TCellTable{captions, row}));

  TFakeSpreadsheet::calls.clear();
  TFakeSpreadsheet::address = "$A$1:$B$3";
  TFakeSpreadsheet::stored = {{"h1", "h2"}, {"a", "b"}, {"c", ""}};
  lv->SetLoadHeader(true);
  lv->LoadFromXLS("in.xls");
  EXPECT_EQ(TFakeSpreadsheet::calls, (std::vector<String>{"open in.xls", "read A1:B3", "quit"}));
  EXPECT_EQ(Headers(lv), (std::vector<String>{"h1", "h2"}));
  EXPECT_EQ(Cells(lv), (TRows{{"a", "b"}, {"c", ""}}));
  RegisterAutomationServer("excel.application", nullptr);
  EXPECT_THROW(lv->SaveToXLS("t.xls"), EReportListViewError);

  EXPECT_EQ(SpreadsheetColumnName(1), "A");
  EXPECT_EQ(SpreadsheetColumnName(26), "Z");
  EXPECT_EQ(SpreadsheetColumnName(27), "AA");
  EXPECT_EQ(SpreadsheetColumnName(52), "AZ");
  EXPECT_EQ(SpreadsheetColumnName(53), "BA");
}

}  // namespace
