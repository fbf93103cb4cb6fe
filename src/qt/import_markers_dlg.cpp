/*
 * Puts the options panel into a modal dialog: the panel holds the state, the widget draws it after
 * each click, and accept() closes only once the panel yields a choice.
 */
#include "qt/import_markers_dlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/import_options_widget.h"

CImportMarkersDlg::CImportMarkersDlg(bool hasReference, std::int32_t count, QWidget* parent)
    : QDialog(parent), options(new CImportOptionsWidget) {
  setWindowTitle("Import markers");
  panel.SetUp(count, hasReference);
  options->Show(panel);
  options->SetClickHandler([this](ImportControl id) {
    panel.Click(id);
    options->Show(panel);
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addWidget(buttons);
}

void CImportMarkersDlg::accept() {
  // Each OK overwrites the stored choice, so after a refused try Result() is still empty.
  choice = panel.Choice(MissingDisplay::UseIndividual);
  // Without a type the dialog stays open.
  if (choice) QDialog::accept();
}
