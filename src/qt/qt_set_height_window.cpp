/*
 * Asks for a height and how it is meant, in a modal dialog built anew for each call. The text
 * comes back as typed, without being parsed or checked here, together with the checked mode;
 * Cancel gives nothing.
 */
#include "qt/qt_set_height_window.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

std::optional<SHeightEntry> CQtSetHeightWindow::Show(const std::string& heightText,
                                                     const std::string& unitName, HeightMode mode) {
  QDialog dialog(parent);
  dialog.setObjectName("setHeightDialog");
  dialog.setWindowTitle("Set height");
  auto* grid = new QGridLayout(&dialog);

  grid->addWidget(new QLabel("Height:", &dialog), 0, 0);
  auto* height = new QLineEdit(QString::fromStdString(heightText), &dialog);
  height->setObjectName("height");
  height->setMinimumWidth(height->fontMetrics().horizontalAdvance("00000.0") + 12);
  grid->addWidget(height, 0, 1);
  auto* unit = new QLabel(QString::fromStdString(unitName), &dialog);
  unit->setObjectName("unit");
  grid->addWidget(unit, 0, 2);

  // The HeightMode values serve as button ids, which lets checkedId() give the mode back directly.
  // None of them may be -1, for which QButtonGroup picks an id of its own.
  auto* modes = new QButtonGroup(&dialog);
  const struct {
    HeightMode mode;
    const char* text;
    const char* name;
  } buttons[] = {{Absolute, "Absolute altitude", "absolute"},
                 {RelativeToReference, "Relative to reference", "relative"},
                 {AdjustBy, "Adjust by", "adjust"}};
  // Row 0 holds the height field, so the three radio buttons take rows 1 to 3 and row ends at 4,
  // where the Cancel and OK buttons go.
  int row = 1;
  for (const auto& b : buttons) {
    auto* radio = new QRadioButton(b.text, &dialog);
    radio->setObjectName(b.name);
    modes->addButton(radio, b.mode);
    grid->addWidget(radio, row++, 0, 1, 3);
  }
  // A mode other than these three has no button, and button() would return null for it; Absolute
  // stands in.
  const int shown = mode == RelativeToReference || mode == AdjustBy ? mode : Absolute;
  modes->button(shown)->setChecked(true);

  auto* row4 = new QHBoxLayout;
  auto* cancel = new QPushButton("Cancel", &dialog);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  row4->addWidget(cancel);
  row4->addStretch(1);
  row4->addWidget(ok);
  grid->addLayout(row4, row, 0, 1, 3);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  // With the old height selected and focused, typing replaces it at once.
  height->selectAll();
  height->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // checkedId() is -1 when no button is checked, which also ends up as Absolute below.
  const int chosen = modes->checkedId();
  return SHeightEntry{height->text().toStdString(),
                      chosen == RelativeToReference || chosen == AdjustBy
                          ? static_cast<HeightMode>(chosen)
                          : Absolute};
}
