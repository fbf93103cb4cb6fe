/*
 * Builds the imagery dock's controls and carries state both ways between them and the panel logic.
 * What the user does in a control goes through a signal to the logic, and the logic calls ShowRows
 * and ShowSelection to put its state on screen. While those two run, the showing flag and signal
 * blockers keep changes made by the dock itself from going back to the logic as edits. The
 * controls report nothing until SetPanel has been called.
 */
#include "qt/imagery_dock.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "layers/imagery_panel.h"

namespace {

QString RowText(const SImageryPanelRow& row) {
  QString text = QString::fromStdString(row.name);
  if (!row.detail.empty()) text += "\n" + QString::fromStdString(row.detail);
  return text;
}

}  // namespace

CImageryDock::CImageryDock(QWidget* parent) : QDockWidget("Imagery", parent) {
  setObjectName("imageryDock");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);

  list = new QListWidget(body);
  list->setDragDropMode(QAbstractItemView::InternalMove);
  list->setDefaultDropAction(Qt::MoveAction);
  list->setWordWrap(true);
  list->setToolTip(
      "The imagery under the plan, the top layer first. Drag a layer to another "
      "place; the box shows or hides it.");
  layout->addWidget(list, 1);

  auto* buttons = new QHBoxLayout;
  raiseButton = new QPushButton("Up", body);
  lowerButton = new QPushButton("Down", body);
  removeButton = new QPushButton("Remove", body);
  raiseButton->setToolTip("Draw the selected layer above the one over it");
  lowerButton->setToolTip("Draw the selected layer under the one below it");
  removeButton->setToolTip("Take the selected layer away");
  for (QPushButton* button : {raiseButton, lowerButton, removeButton}) buttons->addWidget(button);
  layout->addLayout(buttons);

  auto* opacityRow = new QHBoxLayout;
  opacityRow->addWidget(new QLabel("Opacity", body));
  opacity = new QSlider(Qt::Horizontal, body);
  opacity->setRange(0, 100);
  opacity->setPageStep(10);
  opacity->setToolTip("How much of the plan the selected layer covers");
  opacityText = new QLabel("100%", body);
  // Room for the widest text, so that the slider keeps its length as the digits change.
  opacityText->setMinimumWidth(opacityText->fontMetrics().horizontalAdvance("100%") + 4);
  opacityRow->addWidget(opacity, 1);
  opacityRow->addWidget(opacityText);
  layout->addLayout(opacityRow);

  commandRow = new QWidget(body);
  auto* commands = new QHBoxLayout(commandRow);
  commands->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(commandRow);
  setWidget(body);

  // The row is -1 when the list has no current row.
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing && panel) panel->Select(row);
  });
  connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!showing && panel) panel->SetShown(list->row(item), item->checkState() == Qt::Checked);
  });
  // This signal is the model's, not the list's: blocking the list's signals does not silence it,
  // so RowsMoved checks the showing flag. Dragging row 0 below row 2 arrives as start 0 and row 3
  // and is reported as a move to 2; dragging row 2 to the top arrives as row 0 and stays 0.
  connect(list->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
            // Qt counts the place before which the row went, the row itself still there.
            RowsMoved(start, row > start ? row - 1 : row);
          });
  // Steps during a drag go out as Sliding; a change by key or wheel is Settled at once.
  connect(opacity, &QSlider::valueChanged, this, [this](int value) {
    opacityText->setText(QString("%1%").arg(value));
    if (!showing && panel) {
      panel->SetOpacity(value,
                        opacity->isSliderDown() ? OpacityEdit::Sliding : OpacityEdit::Settled);
    }
  });
  // Letting go need not change the value, so valueChanged alone would leave a drag without its
  // Settled edit.
  connect(opacity, &QSlider::sliderReleased, this, [this] {
    if (panel) panel->SetOpacity(opacity->value(), OpacityEdit::Settled);
  });
  connect(raiseButton, &QPushButton::clicked, this, [this] {
    if (panel) panel->Raise();
  });
  connect(lowerButton, &QPushButton::clicked, this, [this] {
    if (panel) panel->Lower();
  });
  connect(removeButton, &QPushButton::clicked, this, [this] {
    if (panel) panel->Remove();
  });
}

// Only the address is kept, so the logic must outlive the use of the controls.
void CImageryDock::SetPanel(CImageryPanel& logic) {
  panel = &logic;
  panel->Refresh();
}

void CImageryDock::AddCommandButtons(const std::vector<QAction*>& actions) {
  for (QAction* action : actions) {
    auto* button = new QToolButton(commandRow);
    // The button takes its text and enabled state from the action and triggers it when clicked.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    commandRow->layout()->addWidget(button);
  }
}

// The list has already moved its row by now; the logic is told the old and the new index.
void CImageryDock::RowsMoved(int from, int to) {
  if (!showing && panel) panel->Move(from, to);
}

// Reuses the items in place: surplus ones go from the end, missing ones are appended. Going from
// three rows to five keeps three items and adds two.
void CImageryDock::ShowRows(const std::vector<SImageryPanelRow>& rows) {
  showing = true;
  // Setting a text, tooltip or check state makes the list send itemChanged, which would otherwise
  // read as a click on the box.
  const QSignalBlocker blocker(list);
  while (list->count() > static_cast<int>(rows.size())) delete list->takeItem(list->count() - 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int at = static_cast<int>(i);
    QListWidgetItem* item = list->item(at);
    if (!item) {
      item = new QListWidgetItem(list);
      // Without the drop flag a dragged row lands between rows, not on one.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                     Qt::ItemIsDragEnabled);
    }
    item->setText(RowText(rows[i]));
    item->setToolTip(QString::fromStdString(rows[i].detail));
    item->setCheckState(rows[i].visible ? Qt::Checked : Qt::Unchecked);
  }
  showing = false;
}

void CImageryDock::ShowSelection(const SImageryPanelSelection& selection) {
  showing = true;
  {
    const QSignalBlocker listBlocker(list);
    list->setCurrentRow(selection.row);
    const QSignalBlocker sliderBlocker(opacity);
    opacity->setValue(selection.opacityPercent);
  }
  // The blocked slider sent no valueChanged, so the text beside it is set here.
  opacityText->setText(QString("%1%").arg(selection.opacityPercent));
  // Row -1 means no layer is selected, which leaves the slider nothing to act on.
  opacity->setEnabled(selection.row >= 0);
  raiseButton->setEnabled(selection.canRaise);
  lowerButton->setEnabled(selection.canLower);
  removeButton->setEnabled(selection.canRemove);
  showing = false;
}

bool CImageryDock::IsShown() const {
  // The dock's own state: isVisible would also be false while the main window is not on screen.
  return !isHidden();
}

void CImageryDock::SetShown(bool shown) {
  setVisible(shown);
  // Brings the dock to the front when it shares its place with others as tabs.
  if (shown) raise();
}
