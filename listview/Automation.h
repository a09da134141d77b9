#pragma once
// The automation-server seam of the list's spreadsheet and document exchange: a registry of
// servers keyed by their ProgID ("excel.application", "word.application"), each made on demand by a
// factory. No server is registered by default, so those exports fail with their "OLE server not
// found" errors; a test or a real backend registers one.
//
// Ownership: the registry owns the factories; CreateAutomationServer hands the made server to the
// caller. Threads: the registry is guarded by a mutex; a server belongs to the thread that made it.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/String.h"

namespace pl::listview {

// Rows of cell texts.
using TCellTable = std::vector<std::vector<String>>;

class TAutomationServer {
 public:
  virtual ~TAutomationServer() = default;
};

// "excel.application": the calls the list makes, in the order it makes them.
class TSpreadsheetServer : public TAutomationServer {
 public:
  // Export: WorkBooks.Add, WorkSheets.Add on the workbook, Range[Range].Value := Values on the
  // sheet, SaveAs(FileName) on the workbook.
  virtual void SaveWorkbook(const String& FileName, const String& Range, const TCellTable& Values) = 0;
  // Import: WorkBooks.Open(FileName), then ActiveSheet.UsedRange.Address.
  virtual String OpenUsedRange(const String& FileName) = 0;
  // Import: Range[Range].Value of the opened workbook's sheet, as texts ("" for empty and error
  // values), then Close(SaveChanges := False) on the workbook.
  virtual TCellTable ReadRange(const String& Range) = 0;
  // Quit on the application.
  virtual void Quit() = 0;
};

// "word.application".
class TDocumentServer : public TAutomationServer {
 public:
  // Documents.Add, Tables.Add(Range(0, 0), Rows, Columns), Cell(r, c).Range.InsertAfter per
  // cell with the paragraph alignment (0 left, 1 centred, 2 right) of its column, SaveAs(FileName).
  virtual void SaveTable(const String& FileName, int Rows, int Columns, const TCellTable& Cells,
                         const std::vector<int>& Alignments) = 0;
  virtual void Quit() = 0;
};

using TAutomationFactory = std::function<std::unique_ptr<TAutomationServer>()>;

// Replaces the factory of ProgID (matched ignoring ASCII case); an empty factory removes it.
void RegisterAutomationServer(const String& ProgID, TAutomationFactory Factory);
// The server made by ProgID's factory; null when none is registered or the factory gives none.
std::unique_ptr<TAutomationServer> CreateAutomationServer(const String& ProgID);

// The spreadsheet's A1 name of the 1-based column: 1 → A, 26 → Z, 27 → AA, 53 → BA.
String SpreadsheetColumnName(int Column);

}  // namespace pl::listview
