// TReportListView: the write-only exports (HTML, XML, fixed-width text) and the spreadsheet and
// document exchange through the automation servers; the automation-server registry.
#include <algorithm>
#include <map>
#include <mutex>

#include "listview/Automation.h"
#include "listview/CellRichEdit.h"
#include "listview/MarkupText.h"
#include "listview/ReportList.h"
#include "platform/controls/Forms.h"
#include "platform/core/Format.h"

namespace pl::listview {

// ---- Automation servers --------------------------------------------------------------------------

namespace {

struct TServerRegistry {
  std::mutex lock;
  std::map<String, TAutomationFactory> factories;  // keyed by the lower-case ProgID
};

TServerRegistry& Registry() {
  static TServerRegistry registry;
  return registry;
}

// The hourglass while an export runs; the previous cursor on every exit.
class TBusyCursor {
 public:
  TBusyCursor() : saved_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TBusyCursor() { Screen->SetCursor(saved_); }

 private:
  TCursor saved_;
};

void WriteLines(const std::vector<String>& Lines, const String& FileName) {
  TStringList list;
  for (const String& line : Lines) list.Add(line);
  try {
    list.SaveToFile(FileName);
  } catch (const Exception&) {
    throw EReportListViewError("Cannot create file " + FileName);
  }
}

const char* AlignAttribute(TAlignment Alignment) {
  if (Alignment == taRightJustify) return " align=\"right\"";
  if (Alignment == taCenter) return " align=\"center\"";
  return "";
}

}  // namespace

void RegisterAutomationServer(const String& ProgID, TAutomationFactory Factory) {
  TServerRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  if (Factory) r.factories[LowerCase(ProgID)] = std::move(Factory);
  else r.factories.erase(LowerCase(ProgID));
}

std::unique_ptr<TAutomationServer> CreateAutomationServer(const String& ProgID) {
  TAutomationFactory factory;
  {
    TServerRegistry& r = Registry();
    std::lock_guard guard(r.lock);
    auto it = r.factories.find(LowerCase(ProgID));
    if (it == r.factories.end()) return nullptr;
    factory = it->second;
  }
  return factory();
}

String SpreadsheetColumnName(int Column) {
  String name;
  for (int n = Column; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

// ---- HTML ----------------------------------------------------------------------------------------

String TReportListView::ColorToHTMLHex(TColor Color) {
  const COLORREF rgb = ColorToRGB(Color);
  return IntToHex(rgb & 0xFF, 2) + IntToHex((rgb >> 8) & 0xFF, 2) + IntToHex((rgb >> 16) & 0xFF, 2);
}

String TReportListView::URLToAnchor(const String& Text) {
  if (!urlShow_ || Text.find("</") != String::npos) return Text;
  auto anchor = [&](const String& Shown) {
    return "<A HREF=\"" + Text + "\">" + (urlFull_ ? Text : Shown) + "</A>";
  };
  if (const std::size_t p = Text.find("://"); p != String::npos) return anchor(Text.substr(p + 3, 255));
  if (const std::size_t p = Text.find("mailto:"); p != String::npos) return anchor(Text.substr(p + 7));
  return Text;
}

void TReportListView::SaveToHTML(const String& filename, bool SaveWithHTML) {
  if (Columns()->Count() == 0 || Items()->Count() == 0) return;
  const THTMLSettings& hs = *htmlSettings_;
  auto text = [&](const String& S) { return SaveWithHTML ? S : EscapeXML(StripMarkup(S)); };
  const String border = hs.SaveColor ? " BGCOLOR=\"#" + ColorToHTMLHex(clActiveBorder) + "\"" : String();
  std::vector<String> lines;
  if (!hs.PrefixTag.empty()) lines.push_back(hs.PrefixTag);
  lines.push_back("<table border=\"" + IntToStr(hs.BorderSize) + "\" cellspacing=\"" + IntToStr(hs.CellSpacing) +
                  "\" width=\"" + IntToStr(hs.Width) + "%\">");
  String row = "<tr>";
  for (int c = 0; c < Columns()->Count(); ++c) {
    String caption = text(Columns()->Items(c)->Caption());
    if (caption.empty()) caption = "<BR>";
    row += String("<td nowrap") + AlignAttribute(Columns()->Items(c)->Alignment()) + border + "><B>" + caption + "</B></td>";
  }
  lines.push_back(row + "</tr>");
  constexpr TColor kMarker = static_cast<TColor>(0x7FFFFFFF);
  for (int r = 0; r < Items()->Count(); ++r) {
    TListItem* item = Items()->Item(r);
    row = "<tr>";
    const int last = item->SubItems()->Count() > 0 ? Columns()->Count() - 1 : 0;
    for (int c = 0; c <= last; ++c) {
      String raw = GetTextAtColRow(c, r);
      if (raw.starts_with("{\\")) {
        ItemToRich(r, c - 1, RichEdit());
        raw = RichEdit()->PlainText();
      }
      const bool isLink = urlShow_ && raw.find("</") == String::npos &&
                          (raw.find("://") != String::npos || raw.find("mailto:") != String::npos);
      String s = isLink ? URLToAnchor(SaveWithHTML ? raw : EscapeXML(raw)) : text(raw);
      const bool empty = s.empty();
      if (empty) s = c == 0 ? "<br>" : "<BR>";
      TBrush brush;
      TFont font;
      brush.SetColor(kMarker);
      font.SetColor(kMarker);
      font.SetStyle({});
      DrawItemProp(r, c - 1, {}, &brush, &font, raw);
      String attrs = empty ? String() : String(AlignAttribute(Columns()->Items(c)->Alignment()));
      String open, close;
      if (hs.SaveColor) {
        if (brush.Color() != kMarker) attrs += " BGCOLOR=\"#" + ColorToHTMLHex(brush.Color()) + "\"";
        if (font.Color() != kMarker) {
          open = "<font color=\"#" + ColorToHTMLHex(font.Color()) + "\">";
          close = "</font>";
        }
      }
      String styleOpen, styleClose;
      if (hs.SaveFonts) {
        const TFontStyles st = font.Style();
        if (st.Contains(fsBold)) styleOpen += "<B>", styleClose = "</B>" + styleClose;
        if (st.Contains(fsItalic)) styleOpen += "<I>", styleClose = "</I>" + styleClose;
        if (st.Contains(fsUnderline)) styleOpen += "<U>", styleClose = "</U>" + styleClose;
      }
      row += "<td nowrap" + attrs + ">" + open + styleOpen + s + styleClose + close + "</td>";
    }
    lines.push_back(row + "</tr>");
  }
  lines.push_back("</table><p>");
  if (!hs.SuffixTag.empty()) lines.push_back(hs.SuffixTag);

  std::vector<String> all;
  auto include = [&](const String& File, const char* What) {
    if (File.empty()) return;
    TStringList extra;
    try {
      extra.LoadFromFile(File);
    } catch (const Exception&) {
      throw EReportListViewError(String("Cannot open ") + What + " file " + File);
    }
    for (int i = 0; i < extra.Count(); ++i) all.push_back(extra.Strings(i));
  };
  include(hs.HeaderFile, "header");
  all.insert(all.end(), lines.begin(), lines.end());
  include(hs.FooterFile, "footer");
  WriteLines(all, filename);
}

// ---- XML -----------------------------------------------------------------------------------------

void TReportListView::SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                                TStringList* FieldDescr, bool SaveWithHTML) {
  std::vector<String> names;
  for (int i = 1; i <= Columns()->Count(); ++i)
    names.push_back(FieldDescr && FieldDescr->Count() >= i ? FieldDescr->Strings(i - 1) : "FIELD" + IntToStr(i - 1));
  for (const String& name : {ListDescr, RecordDescr})
    if (!IsXMLName(name)) throw EReportListViewError("Invalid XML element name " + name);
  for (const String& name : names)
    if (!IsXMLName(name)) throw EReportListViewError("Invalid XML element name " + name);
  std::vector<String> lines{"<?xml version=\"1.0\"?>", "<" + ListDescr + ">"};
  for (int r = 0; r < Items()->Count(); ++r) {
    lines.push_back("<" + RecordDescr + ">");
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      lines.push_back("<" + names[i] + ">" + EscapeXML(CellText(i, r, SaveWithHTML)) + "</" + names[i] + ">");
    lines.push_back("</" + RecordDescr + ">");
  }
  lines.push_back("</" + ListDescr + ">");
  WriteLines(lines, FileName);
}

// ---- Fixed-width text ----------------------------------------------------------------------------

void TReportListView::SaveToAscii(const String& filename, bool SaveWithHTML) {
  TBusyCursor busy;
  const int columns = Columns()->Count();
  // Widths in code points; a line of a multi-line cell counts on its own.
  auto length = [](const String& S) { return static_cast<int>(Utf8ToUtf16(S).size()); };
  std::vector<int> widths(static_cast<std::size_t>(columns), 0);
  std::vector<std::vector<std::vector<String>>> cells(static_cast<std::size_t>(Items()->Count()));
  for (int r = 0; r < Items()->Count(); ++r)
    for (int c = 0; c < columns; ++c) {
      std::vector<String> parts = SplitLines(CellText(c, r, SaveWithHTML));
      if (parts.empty()) parts.emplace_back();
      for (const String& p : parts) widths[c] = std::max(widths[c], length(p));
      cells[r].push_back(std::move(parts));
    }
  auto align = [&](String S, int c) {
    const TAlignment a = Columns()->Items(c)->Alignment();
    if (a == taRightJustify)
      while (length(S) < widths[c]) S.insert(S.begin(), ' ');
    else if (a == taCenter)
      while (length(S) < widths[c]) S = " " + S + " ";
    return S;
  };
  auto pad = [&](String& Line, int To) {
    while (length(Line) < To) Line += ' ';
  };
  std::vector<String> lines;
  for (int r = 0; r < Items()->Count(); ++r) {
    String line;
    std::vector<String> more;
    int start = 0;
    for (int c = 0; c < columns; ++c) {
      const auto& parts = cells[r][c];
      for (std::size_t k = 1; k < parts.size(); ++k) {
        if (more.size() < k) more.resize(k);
        pad(more[k - 1], start);
        more[k - 1] += align(parts[k], c);
      }
      line += align(parts[0], c);
      pad(line, start + widths[c] + 1);
      start += widths[c] + 1;
    }
    lines.push_back(line);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  WriteLines(lines, filename);
}

// ---- Spreadsheet and document --------------------------------------------------------------------

void TReportListView::SaveToXLS(const String& Filename, bool SaveWithHTML) {
  TBusyCursor busy;
  std::unique_ptr<TAutomationServer> made = CreateAutomationServer("excel.application");
  auto* excel = dynamic_cast<TSpreadsheetServer*>(made.get());
  if (!excel) throw EReportListViewError("Excel OLE server not found");
  const int columns = Columns()->Count(), rows = Items()->Count();
  if (columns == 0 || (rows == 0 && !saveHeader_)) {
    excel->Quit();
    return;
  }
  TCellTable values;
  if (saveHeader_) {
    values.emplace_back();
    for (int c = 0; c < columns; ++c) values.back().push_back(CellText(c, -1, SaveWithHTML));
  }
  for (int r = 0; r < rows; ++r) {
    values.emplace_back();
    for (int c = 0; c < columns; ++c) values.back().push_back(CellText(c, r, SaveWithHTML));
  }
  const String range = "A1:" + SpreadsheetColumnName(columns) + IntToStr(static_cast<int>(values.size()));
  try {
    excel->SaveWorkbook(Filename, range, values);
  } catch (...) {
    excel->Quit();
    throw;
  }
  excel->Quit();
}

namespace {

// One end of a used-range address ("$B$3" or "B3"): its 1-based column and row; false when the
// letters or digits are missing.
bool ParseCellAddress(const String& S, int& Column, int& Row, bool& Marked) {
  std::size_t i = 0;
  Marked = !S.empty() && S[0] == '$';
  if (Marked) ++i;
  Column = 0;
  std::size_t letters = 0;
  for (; i < S.size() && std::isalpha(static_cast<unsigned char>(S[i])) && letters < 3; ++i, ++letters)
    Column = Column * 26 + (std::toupper(static_cast<unsigned char>(S[i])) - 'A' + 1);
  if (i < S.size() && S[i] == '$') ++i;
  Row = 0;
  std::size_t digits = 0;
  for (; i < S.size() && std::isdigit(static_cast<unsigned char>(S[i])) && digits < 7; ++i, ++digits)
    Row = Row * 10 + (S[i] - '0');
  return letters > 0 && digits > 0 && i == S.size();
}

}  // namespace

void TReportListView::LoadFromXLS(const String& Filename) {
  TBusyCursor busy;
  std::unique_ptr<TAutomationServer> made = CreateAutomationServer("excel.application");
  auto* excel = dynamic_cast<TSpreadsheetServer*>(made.get());
  if (!excel) throw EReportListViewError("Excel OLE server not found");
  TCellTable values;
  try {
    const String address = excel->OpenUsedRange(Filename);
    int rows = 1, cols = 1;
    const std::size_t colon = address.find(':');
    int c1, r1, c2, r2;
    bool m1, m2;
    if (colon != String::npos && ParseCellAddress(address.substr(0, colon), c1, r1, m1) &&
        ParseCellAddress(address.substr(colon + 1), c2, r2, m2) && c2 >= c1 && r2 >= r1) {
      rows = r2 - r1 + 1;
      cols = m1 ? c2 - c1 + 1 : 256;
    }
    values = excel->ReadRange("A1:" + SpreadsheetColumnName(std::min(cols, kMaxFileColumns)) + IntToStr(rows));
  } catch (...) {
    excel->Quit();
    throw;
  }
  excel->Quit();
  BeginUpdate();
  Clear();
  for (std::size_t j = 0; j < values.size(); ++j) {
    const auto& row = values[j];
    const std::size_t width = std::min(row.size(), static_cast<std::size_t>(kMaxFileColumns));
    while (Columns()->Count() < static_cast<int>(width)) Columns()->Add();
    if (loadHeader_ && j == 0) {
      for (std::size_t i = 0; i < width; ++i) Columns()->Items(static_cast<int>(i))->SetCaption(row[i]);
      continue;
    }
    TListItem* item = Items()->Add();
    for (std::size_t i = 0; i < width; ++i)
      if (i == 0) item->SetCaption(row[i]);
      else item->SubItems()->Add(row[i]);
  }
  EndUpdate();
}

void TReportListView::SaveToDOC(const String& Filename, bool SaveWithHTML) {
  std::unique_ptr<TAutomationServer> made = CreateAutomationServer("word.application");
  auto* word = dynamic_cast<TDocumentServer*>(made.get());
  if (!word) throw EReportListViewError("Word OLE server not found");
  const int columns = Columns()->Count(), rows = Items()->Count();
  TCellTable cells(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    TListItem* item = Items()->Item(r);
    for (int c = 0; c < columns; ++c)
      cells[r].push_back(c == 0 || c <= item->SubItems()->Count() ? CellText(c, r, SaveWithHTML) : String());
  }
  std::vector<int> alignments;
  for (int c = 0; c < columns; ++c) {
    const TAlignment a = Columns()->Items(c)->Alignment();
    alignments.push_back(a == taRightJustify ? 2 : a == taCenter ? 1 : 0);
  }
  try {
    word->SaveTable(Filename, rows, columns, cells, alignments);
  } catch (...) {
    word->Quit();
    throw;
  }
  word->Quit();
}

}  // namespace pl::listview
