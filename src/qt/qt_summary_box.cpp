#include "qt/qt_summary_box.h"

#include <QMessageBox>

namespace {
const char kCaption[] = "holmark";
// Longer reports go into the box's details, which the user opens and scrolls.
constexpr qsizetype kLinesShown = 20;
}  // namespace

void CQtSummaryBox::ShowSummary(const std::string& text) {
  const QString all = QString::fromStdString(text).trimmed();
  const qsizetype cut = all.indexOf('\n');
  QMessageBox box(QMessageBox::Information, kCaption, cut < 0 ? all : all.left(cut),
                  QMessageBox::Ok, parent);
  if (cut >= 0) {
    const QString details = all.mid(cut + 1);
    if (details.count('\n') < kLinesShown) {
      box.setInformativeText(details);
    } else {
      box.setDetailedText(details);
    }
  }
  box.exec();
}
