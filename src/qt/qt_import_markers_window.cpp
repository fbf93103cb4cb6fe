/*
 * Runs the marker import options as a dialog: each click goes to the logic, whose panel is then
 * shown afresh, and OK closes the window only once the logic yields a choice.
 */
#include "qt/qt_import_markers_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/import_options_widget.h"

CQtImportMarkersWindow::CQtImportMarkersWindow(bool hasReference, std::int32_t count,
                                               QWidget* parent)
    : QDialog(parent), logic(hasReference, count), options(new CImportOptionsWidget) {
  setWindowTitle("Import markers");
  options->Show(logic.Panel());
  options->SetClickHandler([this](ImportControl id) {
    logic.Click(id);
    options->Show(logic.Panel());
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addWidget(buttons);
}

// The OK button reaches this override because QDialog::accept is virtual. Without a choice the
// dialog stays open.
void CQtImportMarkersWindow::accept() {
  choice = logic.Confirm();
  if (choice) QDialog::accept();
}
