#pragma once
// TPrinter: the printer. A document goes to a PDF file (FileName) on A4 paper at 300 DPI: every
// page is the printable area inside a 1/4-inch margin, its lines, fills and pictures kept as
// lossless pixels and its text as real, searchable text. Canvas() draws on the current page;
// its DC answers GetDeviceCaps with the page's resolution and size and maps MM_LOMETRIC at it.
//
// Ownership: the printer owns its canvas and the page; the process's printer (Printer()) lives
// until the process ends. Threads: UI thread only. Errors raise EPrinter with the texts below.

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"

namespace pl {

class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter : public TObject {
 public:
  PL_CLASS(TPrinter, TObject)
  TPrinter();
  ~TPrinter() override;  // a running document is aborted

  static constexpr int kDpi = 300;

  // "Printing in progress" when changed during a document.
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation Value);
  // The document's title.
  const String& Title() const { return title_; }
  void SetTitle(const String& Value) { title_ = Value; }
  // The PDF file a document is written to; "Printing in progress" when changed during one.
  const String& FileName() const { return fileName_; }
  void SetFileName(const String& Value);

  // Printable size of a page in pixels (depends on Orientation).
  int PageWidth() const;
  int PageHeight() const;
  // Pages begun so far in the running document (1 after BeginDoc).
  int PageNumber() const { return pageNumber_; }
  bool Printing() const { return printing_; }
  bool Aborted() const { return aborted_; }

  // Opens the file and begins page 1: "Printing in progress" during a document, "There is no
  // default printer currently selected" without a FileName, EFCreateError when the file cannot
  // be written.
  void BeginDoc();
  // Ends the page and begins the next one (white, the canvas's state kept).
  void NewPage();
  // Ends the last page, closes the file and frees the page.
  void EndDoc();
  // Ends the document without its current page.
  void Abort();
  // NewPage and EndDoc raise "Printer is not currently printing" outside a document.

  // The canvas of the current page (a blank page outside a document).
  TCanvas* Canvas();
  HDC Handle();

 private:
  struct Doc;
  void CheckNotPrinting() const;
  void CheckPrinting() const;
  void FlushPage();
  void MakePage();

  TPrinterOrientation orientation_ = poPortrait;
  String title_;
  String fileName_;
  int pageNumber_ = 0;
  bool printing_ = false;
  bool aborted_ = false;
  std::unique_ptr<TCanvas> canvas_;
  HDC dc_{};
  std::unique_ptr<Doc> doc_;
};

// The process's printer, made on first use.
TPrinter* Printer();

}  // namespace pl
