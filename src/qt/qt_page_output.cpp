#include "qt/qt_page_output.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/holmark_app.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "paint/page_painter.h"

namespace {

SDisplayPreferences Preferences(const CHolmarkApp& app) {
  return {app.ShowMarkers(), app.ShowHeightLines(), app.Imperial()};
}

}  // namespace

void CQtPageOutput::Print(const std::vector<SPrintedPage>& pages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(pages.front().title));
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  PaintPages(printer, course, pages, Preferences(app));
}

void CQtPageOutput::Preview(const std::vector<SPrintedPage>& pages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(pages.front().title));
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle("Print Preview");
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* target) { PaintPages(*target, course, pages, Preferences(app)); });
  dialog.resize(900, 1000);
  dialog.exec();
}

bool CQtPageOutput::WritePdf(const std::string& path, const std::vector<SPrintedPage>& pages) {
  const QByteArray bytes =
      PagesToPdf(course, pages, Preferences(app), QString::fromStdString(course.name));
  if (bytes.isEmpty()) return false;
  return WriteFileSafely(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}
