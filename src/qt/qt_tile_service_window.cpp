/*
 * Asks for a tile service's location, name and credit, with the locations used before in an
 * editable list. Picking one of these fills in the other two fields from the recent entry at the
 * same index, and OK is enabled only while the location holds more than blanks. The form class
 * runs the dialog, starting from the caller's fields and replacing them only on OK.
 */
#include "qt/qt_tile_service_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// QLabel detects the tags and shows this as rich text, so a literal angle bracket or ampersand
// would have to be escaped.
constexpr const char* kHint =
    "An XYZ tile template such as <tt>https://tiles.example.org/{z}/{x}/{y}.png</tt>: "
    "<tt>{s}</tt> for one of the subdomains a, b and c, <tt>{-y}</tt> for rows counted from "
    "the south (TMS). Or a WMTS or TMS description: <tt>WMTS:https://host/capabilities.xml</tt>, "
    "or the URL or file of a TMS service description.<br>Tiles are kept in the cache folder "
    "and asked for as <tt>Holmark</tt>; give the credit the service asks for.";

}  // namespace

CQtTileServiceWindow::CQtTileServiceWindow(const std::vector<STileServiceFields>& recent,
                                           QWidget* parent)
    : QDialog(parent), recent(recent) {
  setWindowTitle("Add tile service");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  location = new QComboBox(this);
  location->setEditable(true);
  // Otherwise Enter would add the typed text to the list, whose indices must keep matching those
  // of recent.
  location->setInsertPolicy(QComboBox::NoInsert);
  location->setMinimumContentsLength(48);
  for (const STileServiceFields& service : recent) {
    location->addItem(QString::fromStdString(service.location));
  }
  // A combo box selects the first item it is given; clearing that keeps a recent location from
  // appearing without its name and credit.
  location->setCurrentIndex(-1);
  location->setEditText(QString());
  name = new QLineEdit(this);
  attribution = new QLineEdit(this);
  attribution->setPlaceholderText("\u00a9 the imagery's owner");
  form->addRow("&URL template or description:", location);
  form->addRow("&Name:", name);
  form->addRow("&Attribution:", attribution);
  layout->addLayout(form);
  auto* hint = new QLabel(kHint, this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  const auto update = [this] {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!location->currentText().trimmed().isEmpty());
  };
  connect(location, &QComboBox::editTextChanged, this, update);
  // A service used before comes back with its name and credit.
  connect(location, &QComboBox::activated, this, [this](int index) {
    // Inside the lambda the plain name would mean the constructor's parameter, which is not
    // captured and is gone by the time a choice is made; the member copy lives as long as the
    // dialog.
    if (index < 0 || index >= static_cast<int>(this->recent.size())) return;
    name->setText(QString::fromStdString(this->recent[static_cast<std::size_t>(index)].name));
    attribution->setText(
        QString::fromStdString(this->recent[static_cast<std::size_t>(index)].attribution));
  });
  // The text was cleared before the signal was connected, so the first state is set by hand: OK
  // starts disabled.
  update();
}

// Blanks around each field are dropped, so " Aerial " comes back as "Aerial".
STileServiceFields CQtTileServiceWindow::Fields() const {
  return {location->currentText().trimmed().toStdString(), name->text().trimmed().toStdString(),
          attribution->text().trimmed().toStdString()};
}

// Setting the location emits editTextChanged when the text differs, which brings the OK button up
// to date. No list entry is activated, so the given name and credit stay.
void CQtTileServiceWindow::SetFields(const STileServiceFields& fields) {
  location->setEditText(QString::fromStdString(fields.location));
  name->setText(QString::fromStdString(fields.name));
  attribution->setText(QString::fromStdString(fields.attribution));
}

// On Cancel the caller's fields keep their values and the result is false.
bool CQtTileServiceForm::Ask(STileServiceFields& fields,
                             const std::vector<STileServiceFields>& recent) {
  CQtTileServiceWindow dialog(recent, parent);
  dialog.SetFields(fields);
  if (dialog.exec() != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}
