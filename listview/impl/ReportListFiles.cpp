// TReportListView: the formats it reads back (list file, stream, CSV). Each reader parses the
// whole input first and changes the list only when it is sound.
#include <algorithm>

#include "listview/MarkupText.h"
#include "listview/ReportList.h"
#include "platform/core/Format.h"
#include "platform/core/Streams.h"

namespace pl::listview {

namespace {

void SaveLines(const std::vector<String>& Lines, const String& FileName, bool Unicode) {
  TStringList list;
  for (const String& line : Lines) list.Add(line);
  list.SaveToFile(FileName, Unicode ? TEncoding::Unicode : TEncoding::UTF8);
}

}  // namespace

String TReportListView::CellText(int c, int r, bool SaveWithHTML) {
  const String s = GetTextAtColRow(c, r);
  return SaveWithHTML ? s : StripMarkup(s);
}

// ---- List file -----------------------------------------------------------------------------------

void TReportListView::SaveToFile(const String& filename, bool SaveWithHTML, bool Unicode) {
  TListFileData data;
  data.Columns = Columns()->Count();
  data.Rows = Items()->Count();
  for (int c = 0; c < data.Columns; ++c) {
    data.Widths.emplace_back(c, ColumnWidthAt(c));
    data.Captions.emplace_back(c, CellText(c, -1, SaveWithHTML));
  }
  const int last = detailView_->Visible() ? data.Columns : data.Columns - 1;
  for (int r = 0; r < data.Rows; ++r) {
    TListItem* item = Items()->Item(r);
    for (int c = 0; c <= last; ++c) {
      const int image = c == 0 ? item->ImageIndex() : GetSubItemImage(r, c - 1);
      data.Cells.push_back({c, r, image, CellText(c, r, SaveWithHTML)});
    }
  }
  SaveLines(FormatListFile(data, saveHeader_), filename, Unicode);
}

void TReportListView::LoadFromFile(const String& filename) {
  const TListFileData data = ParseListFile(SplitLines(ReadTextFile(filename)), loadHeader_, filename);
  BeginUpdate();
  try {
    ClearInit(data.Rows, data.Columns);
    for (const auto& [c, w] : data.Widths) Columns()->Items(c)->SetWidth(w);
    for (const auto& [c, caption] : data.Captions) Columns()->Items(c)->SetCaption(caption);
    for (const TListFileCell& cell : data.Cells) {
      if (cell.Image >= 0 && !subImages_) SetSubImages(true);
      TListItem* item = Items()->Item(cell.Row);
      if (cell.Column == 0) {
        item->SetCaption(cell.Text);
        item->SetImageIndex(cell.Image);
      } else {
        item->SubItems()->SetStrings(cell.Column - 1, cell.Text);
        SetSubItemImage(cell.Row, cell.Column - 1, cell.Image);
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ---- Stream --------------------------------------------------------------------------------------

void TReportListView::SaveToStream(TStream* stream, bool SaveWithHTML) {
  if (!stream) return;
  TListFileData data;
  data.Columns = Columns()->Count();
  data.Rows = Items()->Count();
  for (int c = 0; c < data.Columns; ++c) data.Captions.emplace_back(c, CellText(c, -1, SaveWithHTML));
  for (int r = 0; r < data.Rows; ++r)
    for (int c = 0; c < data.Columns; ++c) data.Cells.push_back({c, r, -1, CellText(c, r, SaveWithHTML)});
  std::u16string text;
  for (const String& line : FormatListStream(data)) text += Utf8ToUtf16(line) + u"\r\n";
  stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size() * sizeof(char16_t)));
}

void TReportListView::LoadFromStream(TStream* stream) {
  if (!stream) return;
  stream->SetPosition(0);
  const int64_t size = stream->Size();
  std::u16string text(static_cast<std::size_t>(std::max<int64_t>(size, 0) / 2), u'\0');
  if (!text.empty())
    text.resize(static_cast<std::size_t>(stream->Read(text.data(), static_cast<int64_t>(text.size() * 2)) / 2));
  // A line runs to a carriage return, which goes together with the character after it.
  std::vector<String> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(u'\r', i);
    if (end == std::u16string::npos) end = text.size();
    lines.push_back(Utf16ToUtf8(std::u16string_view(text).substr(i, end - i)));
    i = end + 2;
  }
  const TListFileData data = ParseListStream(lines);
  if (data.Columns == 0) return;
  BeginUpdate();
  ClearInit(data.Rows, data.Columns);
  for (const auto& [c, caption] : data.Captions) Columns()->Items(c)->SetCaption(caption);
  for (const TListFileCell& cell : data.Cells) SetTextAtColRow(cell.Column, cell.Row, cell.Text);
  EndUpdate();
}

// ---- CSV -----------------------------------------------------------------------------------------

void TReportListView::SaveToCSV(const String& filename, bool SaveWithHTML, bool Unicode) {
  if (Columns()->Count() == 0 || Items()->Count() == 0) return;
  const char delimiter = delimiter_ ? delimiter_ : ',';
  const std::vector<int> order = ColumnOrderArray();
  std::vector<String> lines, fields;
  if (saveHeader_) {
    for (int c : order) fields.push_back(CellText(c, -1, SaveWithHTML));
    lines.push_back(FormatCSVLine(fields, delimiter));
  }
  for (int r = 0; r < Items()->Count(); ++r) {
    fields.clear();
    for (int c : order) fields.push_back(CellText(c, r, SaveWithHTML));
    lines.push_back(FormatCSVLine(fields, delimiter));
  }
  SaveLines(lines, filename, Unicode);
}

void TReportListView::LoadFromCSV(const String& filename) { ReadCSV(filename, false); }
void TReportListView::InsertFromCSV(const String& FileName) { ReadCSV(FileName, true); }

void TReportListView::ReadCSV(const String& FileName, bool Insert) {
  const String text = ReadTextFile(FileName);
  if (!delimiter_) delimiter_ = DetectCSVDelimiter(text);
  const std::vector<std::vector<String>> records = ParseCSV(text, delimiter_ ? delimiter_ : ',');
  std::size_t widest = 0;
  for (const auto& record : records) widest = std::max(widest, record.size());
  if (widest > static_cast<std::size_t>(kMaxFileColumns))
    throw EReportListViewError("File contains no data or corrupt file " + FileName);
  BeginUpdate();
  std::size_t first = 0;
  if (loadHeader_ && !Insert) {
    Clear();
    if (!records.empty()) {
      const auto& header = records[0];
      for (std::size_t c = 0; c < header.size(); ++c) {
        while (Columns()->Count() <= static_cast<int>(c)) Columns()->Add();
        Columns()->Items(static_cast<int>(c))->SetCaption(header[c]);
      }
      first = 1;
    }
  }
  for (std::size_t r = first; r < records.size(); ++r) {
    const auto& fields = records[r];
    TListItem* item = Items()->Add();
    item->SetImageIndex(-1);
    for (std::size_t c = 0; c < fields.size(); ++c) {
      while (Columns()->Count() <= static_cast<int>(c)) Columns()->Add();
      if (c == 0) item->SetCaption(fields[c]);
      else item->SubItems()->Add(fields[c]);
    }
  }
  EndUpdate();
}

}  // namespace pl::listview
