/*
 * Paints the same pages to a chosen printer, to a preview, or to PDF bytes that are then written
 * to a file. Each painting makes its own CPagePreferences, which reads the app's display settings
 * and owns the underlay, so it must outlive the painting. Print and Preview name the document
 * after the first page and therefore need at least one.
 */
#include "qt/qt_page_output.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/holmark_app.h"
#include "formats/file_io.h"
#include "model/course.h"
#include "paint/page_painter.h"
#include "view/plan_underlay.h"

namespace {

// The View menu's look, over the imagery of one output, which waits for the whole picture.
class CPagePreferences {
 public:
  // The preferences take a raw pointer from underlay, so underlay must stay declared first. An
  // unset maker leaves it null.
  CPagePreferences(const CHolmarkApp& app, const CQtPageOutput::UnderlayMaker& maker)
      : underlay(maker ? maker() : nullptr),
        preferences{.showMarkers = app.ShowMarkers(),
                    .showHeightLines = app.ShowHeightLines(),
                    .imperialUnits = app.Imperial(),
                    .underlay = underlay.get()} {
    if (underlay) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // Override cursors stack up in Qt, so this undoes exactly the one the constructor set, under the
  // same condition.
  ~CPagePreferences() {
    if (underlay) QApplication::restoreOverrideCursor();
  }
  CPagePreferences(const CPagePreferences&) = delete;
  CPagePreferences& operator=(const CPagePreferences&) = delete;

  const SDisplayPreferences& Get() const { return preferences; }

 private:
  std::unique_ptr<CPlanUnderlay> underlay;
  SDisplayPreferences preferences;
};

}  // namespace

void CQtPageOutput::Print(const std::vector<SPrintedPage>& pages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(pages.front().title));
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  // Made only after the dialog is accepted, so a cancelled print never waits for imagery.
  const CPagePreferences preferences(app, underlayMaker);
  PaintPages(printer, course, pages, preferences.Get());
}

void CQtPageOutput::Preview(const std::vector<SPrintedPage>& pages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(pages.front().title));
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle("Print Preview");
  // The preview may ask for painting again, for instance after a change of page layout, and each
  // request then gets a fresh underlay.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
    const CPagePreferences preferences(app, underlayMaker);
    PaintPages(*target, course, pages, preferences.Get());
  });
  dialog.resize(900, 1000);
  dialog.exec();
}

bool CQtPageOutput::WritePdf(const std::string& path, const std::vector<SPrintedPage>& pages,
                             std::string& reason) {
  const CPagePreferences preferences(app, underlayMaker);
  const QByteArray bytes =
      PagesToPdf(course, pages, preferences.Get(), QString::fromStdString(course.name));
  // Checked before writing, so a failed drawing does not touch a file already at the path.
  if (bytes.isEmpty()) {
    reason = "the pages could not be drawn";
    return false;
  }
  return WriteFileSafely(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), nullptr,
                         &reason);
}
