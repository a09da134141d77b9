// The printer: pages drawn on a PrintSurface, written to a PDF file page by page.

#include "platform/gfx/Printer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <utility>

#include "platform/core/Format.h"
#include "platform/gfx/impl/Dc.h"
#include "platform/gfx/impl/PrintSurface.h"

namespace pl {

namespace impl {

PrintSurface::PrintSurface(int width, int height, int dpi)
    : Surface(QImage(width, height, QImage::Format_RGB32)), dpi_(dpi) {
  Clear();
}

void PrintSurface::Clear() {
  Image().fill(Qt::white);
  texts.clear();
}

}  // namespace impl

using namespace impl;

namespace {

// A4 at 300 DPI, and the margin no printer reaches.
constexpr int kPaperShort = 2480, kPaperLong = 3508, kMargin = 75;

}  // namespace

struct TPrinter::Doc {
  QFile file;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
};

TPrinter::TPrinter() = default;

TPrinter::~TPrinter() {
  if (printing_) Abort();
  if (canvas_) canvas_->SetHandle(HDC());
  if (dc_) DeleteDC(dc_);
}

void TPrinter::CheckNotPrinting() const {
  if (printing_) throw EPrinter("Printing in progress");
}

void TPrinter::CheckPrinting() const {
  if (!printing_) throw EPrinter("Printer is not currently printing");
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  CheckNotPrinting();
  if (Value == orientation_) return;
  orientation_ = Value;
  if (canvas_) canvas_->SetHandle(HDC());
  if (dc_) DeleteDC(std::exchange(dc_, HDC()));
}

void TPrinter::SetFileName(const String& Value) {
  CheckNotPrinting();
  fileName_ = Value;
}

int TPrinter::PageWidth() const {
  return (orientation_ == poPortrait ? kPaperShort : kPaperLong) - 2 * kMargin;
}

int TPrinter::PageHeight() const {
  return (orientation_ == poPortrait ? kPaperLong : kPaperShort) - 2 * kMargin;
}

void TPrinter::MakePage() {
  if (dc_) return;
  dc_ = NewDc(Dc::Type::Printer, std::make_shared<PrintSurface>(PageWidth(), PageHeight(), kDpi));
}

HDC TPrinter::Handle() {
  MakePage();
  return dc_;
}

TCanvas* TPrinter::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  if (!canvas_->HandleAllocated()) canvas_->SetHandle(Handle());
  return canvas_.get();
}

void TPrinter::BeginDoc() {
  CheckNotPrinting();
  if (fileName_.empty()) throw EPrinter("There is no default printer currently selected");
  auto doc = std::make_unique<Doc>();
  doc->file.setFileName(QString::fromStdString(fileName_));
  if (!doc->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(Format("Cannot create file \"%s\". %s",
                               {fileName_, doc->file.errorString().toStdString()}));
  doc->writer = std::make_unique<QPdfWriter>(&doc->file);
  doc->writer->setResolution(kDpi);
  doc->writer->setTitle(QString::fromStdString(title_));
  doc->writer->setCreator(QStringLiteral("Tolvane"));
  doc->writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         orientation_ == poPortrait ? QPageLayout::Portrait
                                                                    : QPageLayout::Landscape,
                                         QMarginsF(0, 0, 0, 0)));
  if (!doc->painter.begin(doc->writer.get()))
    throw EFCreateError(Format("Cannot create file \"%s\". %s", {fileName_, String("PDF output failed")}));
  MakePage();
  static_cast<PrintSurface&>(*GetDc(dc_)->surface).Clear();
  doc_ = std::move(doc);
  printing_ = true;
  aborted_ = false;
  pageNumber_ = 1;
}

void TPrinter::FlushPage() {
  auto& page = static_cast<PrintSurface&>(*GetDc(dc_)->surface);
  QPainter& p = doc_->painter;
  p.save();
  p.setRenderHint(QPainter::LosslessImageRendering, true);
  p.translate(kMargin, kMargin);
  p.drawImage(QPoint(0, 0), page.Image());
  for (const PrintedText& t : page.texts) {
    p.save();
    p.setClipRegion(t.clip);
    p.setTransform(t.transform, true);
    p.setPen(t.color);
    for (const QGlyphRun& run : t.runs) p.drawGlyphRun(QPointF(0, 0), run);
    p.restore();
  }
  p.restore();
  page.Clear();
}

void TPrinter::NewPage() {
  CheckPrinting();
  FlushPage();
  doc_->writer->newPage();
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  CheckPrinting();
  FlushPage();
  doc_->painter.end();
  doc_->file.close();
  doc_.reset();
  printing_ = false;
  // A page at 300 DPI is some 30 MB: it is made again when next needed.
  if (canvas_) canvas_->SetHandle(HDC());
  if (dc_) DeleteDC(std::exchange(dc_, HDC()));
}

void TPrinter::Abort() {
  CheckPrinting();
  doc_->painter.end();
  doc_->file.close();
  doc_->file.remove();
  doc_.reset();
  static_cast<PrintSurface&>(*GetDc(dc_)->surface).Clear();
  printing_ = false;
  aborted_ = true;
}

TPrinter* Printer() {
  // Never destroyed: it may outlive the GDI tables at exit.
  static TPrinter* const printer = new TPrinter;
  return printer;
}

}  // namespace pl
