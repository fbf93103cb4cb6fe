#include "qt/import_options_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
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
  // Each group of radio buttons lives in a widget of its own: buttons of one parent are one
  // group to the keyboard and to screen readers.
  auto* typeGroup = new QWidget;
  typeGroup->setAccessibleName("Type");
  auto* typeColumn = new QVBoxLayout(typeGroup);
  typeColumn->setContentsMargins(0, 0, 0, 0);
  typeColumn->addWidget(new QLabel("Type:"));
  for (const ImportControl id : kTypeButtonsShown) {
    typeColumn->addWidget(AddButton(id, TypeButtonText(id), ButtonKind::Radio));
  }
  typeColumn->addStretch(1);

  auto* displayGroup = new QWidget;
  displayGroup->setAccessibleName("Display");
  auto* displayGrid = new QGridLayout(displayGroup);
  displayGrid->setContentsMargins(0, 0, 0, 0);
  displayGrid->addWidget(new QLabel("Display:"), 0, 0);
  int row = 1;
  for (const auto& button : kDisplayButtons) {
    displayGrid->addWidget(AddButton(button.id, button.text, ButtonKind::Radio), row++, 0);
  }
  // Beside "Joined", the one display it belongs to.
  displayGrid->addWidget(AddButton(IDC_CLOSED, kClosedText, ButtonKind::CheckBox), 2, 1);
  displayGrid->setColumnStretch(1, 1);
  displayGrid->setRowStretch(row, 1);

  auto* groups = new QHBoxLayout;
  groups->addWidget(typeGroup);
  groups->addWidget(displayGroup, 1);

  countLine = new QLabel;
  countLine->setProperty("controlId", static_cast<int>(IDC_COUNT_LINE));
  auto* note = new QLabel(kImportNote);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignHCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(groups);
  layout->addSpacing(8);
  layout->addWidget(countLine);
  layout->addWidget(note);
  layout->addStretch(1);
}

QAbstractButton* CImportOptionsWidget::AddButton(ImportControl id, const char* text,
                                                 ButtonKind kind) {
  QAbstractButton* button = kind == ButtonKind::CheckBox
                                ? static_cast<QAbstractButton*>(new QCheckBox(text))
                                : static_cast<QAbstractButton*>(new QRadioButton(text));
  button->setProperty("controlId", static_cast<int>(id));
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
    if (button->isChecked() != state.ticked) {
      // The panel decides what is ticked, also when no button of a group is: the ticked radio
      // button of a group refuses to be unticked while it keeps its group.
      const bool exclusive = button->autoExclusive();
      button->setAutoExclusive(false);
      button->setChecked(state.ticked);
      button->setAutoExclusive(exclusive);
    }
  }
  countLine->setText(QString::fromStdString(panel.CountLine()));
}
