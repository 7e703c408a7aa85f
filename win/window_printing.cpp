/*
 * Renders a widget to a pixmap and paints that onto a printer, one page per copy. For the length
 * of a job, a scoped guard swaps the printer's output file name for the numbered one. Failure
 * texts are built while the guard is alive, so they name the numbered file. File lists must be
 * made between jobs, or the names would be numbered twice.
 */
#include "win/window_printing.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace kpx::desktop {
namespace {

// Restores the file name the operator chose once the job is done.
class JobFile {
 public:
  JobFile(QPrinter& printer, int job) : printer_(printer), chosen_(printer.outputFileName()) {
    if (!chosen_.isEmpty()) printer_.setOutputFileName(JobFileName(chosen_, job));
  }
  ~JobFile() {
    if (!chosen_.isEmpty()) printer_.setOutputFileName(chosen_);
  }
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

 private:
  QPrinter& printer_;
  QString chosen_;
};

QString FailureText(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty())
    return printer.outputFileName() + QStringLiteral(" could not be written");
  return QStringLiteral("The printer ") + printer.printerName() +
         QStringLiteral(" could not print the page");
}

}  // namespace

QString JobFileName(const QString& chosenFile, int job) {
  const QFileInfo chosen(chosenFile);
  const QString number = u'-' + QString::number(job);
  const QString suffix = chosen.suffix();
  if (suffix.isEmpty()) return chosenFile + number;
  // The extra 1 drops the dot; only the last extension counts, so "a.tar.gz" for job 2 becomes
  // "a.tar-2.gz".
  return chosenFile.first(chosenFile.size() - suffix.size() - 1) + number + u'.' + suffix;
}

QStringList JobFiles(const QPrinter& printer, int jobs) {
  QStringList files;
  if (printer.outputFileName().isEmpty()) return files;
  for (int job = 1; job <= jobs; ++job) files.push_back(JobFileName(printer.outputFileName(), job));
  return files;
}

kpx::Result<void, QString> PrintPicture(QPrinter& printer, QWidget& area, int job) {
  const QPixmap picture = area.grab();

  // Declared before the painter so that it is destroyed after it: the name changes back only once
  // painting has ended.
  const JobFile file(printer, job);
  QPainter painter;
  if (!painter.begin(&printer)) return kpx::Failure(FailureText(printer));
  // Without this the picture would be stored as a lossy JPEG.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  const QSizeF onScreen = picture.deviceIndependentSize();
  // A widget 960 units wide at 96 dpi becomes 12000 wide at 1200 dpi, 10 inches on both.
  const QRectF onPaper(0, 0, onScreen.width() * printer.logicalDpiX() / area.logicalDpiX(),
                       onScreen.height() * printer.logicalDpiY() / area.logicalDpiY());
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
  for (int copy = 1; copy <= copies; ++copy) {
    // begin() already opened the first page.
    if (copy > 1 && !printer.newPage()) {
      painter.end();
      return kpx::Failure(FailureText(printer));
    }
    painter.drawPixmap(onPaper, picture, QRectF(picture.rect()));
  }
  // end() is called here because the painter's destructor would drop its result.
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return kpx::Failure(FailureText(printer));
  return kpx::Success();
}

}  // namespace kpx::desktop
