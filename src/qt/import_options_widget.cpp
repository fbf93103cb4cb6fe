/*
 * Draws the import options and reports clicks, leaving the decisions to the panel. AddButton
 * enters each button in a map by its id, and Show runs through that map to copy the panel's state
 * to the screen. A click has already toggled the button when the handler runs, so the handler's
 * owner must call Show to restore what the panel says.
 */
#include "qt/import_options_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The type buttons from top to bottom; the screen order is not the order of the numbers.
constexpr ImportControl kTypeButtonsShown[] = {
    IDC_REFERENCE, IDC_TARGET, IDC_FAIRWAY, IDC_GREEN,         IDC_TEE,
    IDC_TREE,      IDC_SAND,   IDC_WATER,   IDC_OUT_OF_BOUNDS, IDC_OTHER};

// The screen order lists only ids, so the text is looked up in kTypeButtons; an id not found there
// gets an empty label.
const char* TypeButtonText(ImportControl id) {
  for (const auto& button : kTypeButtons) {
    if (button.id == id) return button.text;
  }
  return "";
}

}  // namespace

CImportOptionsWidget::CImportOptionsWidget(QWidget* parent) : QWidget(parent) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Type:"), 0, 0);
  grid->addWidget(new QLabel("Display:"), 0, 1);
  // Row 0 holds the headings, so both columns of buttons start at row 1.
  int row = 1;
  for (const ImportControl id : kTypeButtonsShown) {
    grid->addWidget(AddButton(id, TypeButtonText(id), false), row++, 0);
  }
  row = 1;
  for (const auto& button : kDisplayButtons) {
    grid->addWidget(AddButton(button.id, button.text, false), row++, 1);
  }
  grid->addWidget(AddButton(IDC_CLOSED, kClosedText, true), 2, 2);
  grid->setColumnStretch(2, 1);

  countLine = new QLabel;
  countLine->setProperty("controlId", static_cast<int>(IDC_COUNT_LINE));
  auto* note = new QLabel(kImportNote);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignHCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addWidget(countLine);
  layout->addWidget(note);
  layout->addStretch(1);
}

QAbstractButton* CImportOptionsWidget::AddButton(ImportControl id, const char* text,
                                                 bool checkBox) {
  // The casts give both branches one common type, which the conditional operator needs.
  QAbstractButton* button = checkBox ? static_cast<QAbstractButton*>(new QCheckBox(text))
                                     : static_cast<QAbstractButton*>(new QRadioButton(text));
  // The panel decides what is ticked; the buttons only report clicks.
  button->setAutoExclusive(false);
  button->setProperty("controlId", static_cast<int>(id));
  // clicked is not emitted by setChecked, so Show can tick buttons without calling the handler
  // again.
  connect(button, &QAbstractButton::clicked, this, [this, id] {
    if (onClick) onClick(id);
  });
  buttons[id] = button;
  return button;
}

void CImportOptionsWidget::Show(const CImportOptionsPanel& panel) {
  for (const auto& [id, button] : buttons) {
    const SControlState& state = panel.Control(id);
    button->setEnabled(state.enabled);
    button->setChecked(state.ticked);
  }
  countLine->setText(QString::fromStdString(panel.CountLine()));
}
