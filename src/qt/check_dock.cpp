#include "qt/check_dock.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "checkpanel/check_panel.h"
#include "qt/course_view.h"

namespace {

constexpr std::array kFilters = {ProblemFilter::All, ProblemFilter::Errors,
                                 ProblemFilter::Warnings};

QTreeWidget* NewList(const QStringList& headers, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setHeaderLabels(headers);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

// The row of the line, or -1.
int RowOf(QTreeWidget& list, QTreeWidgetItem* item) {
  return item ? list.indexOfTopLevelItem(item) : -1;
}

// Puts the lines in place of the old ones; the user's place stays on its row where the list
// still reaches it.
void Refill(QTreeWidget& list, const QList<QTreeWidgetItem*>& items) {
  const int current = RowOf(list, list.currentItem());
  list.clear();
  list.addTopLevelItems(items);
  if (current >= 0 && !items.isEmpty()) {
    list.setCurrentItem(items[std::min<qsizetype>(current, items.size() - 1)]);
  }
}

}  // namespace

CCheckDock::CCheckDock(CHolmarkDoc& document, const CHolmarkApp& app, CHolmarkView& view,
                       QWidget* parent)
    : QDockWidget("Check course", parent), view(view) {
  setObjectName("checkPanel");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);

  auto* top = new QHBoxLayout;
  summary = new QLabel(body);
  filterBox = new QComboBox(body);
  for (const ProblemFilter filter : kFilters) filterBox->addItem(ProblemFilterText(filter));
  filterBox->setToolTip("Which problems the list shows");
  top->addWidget(summary, 1);
  top->addWidget(filterBox);
  layout->addLayout(top);

  auto* split = new QSplitter(Qt::Vertical, body);
  problems = NewList({"Severity", "Problem"}, split);
  problems->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  yardages = NewList({"Hole", "Length", "Front", "Centre", "Back"}, split);
  for (int column = 0; column < yardages->columnCount(); ++column) {
    yardages->headerItem()->setTextAlignment(column, Qt::AlignRight);
  }
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  layout->addWidget(split, 1);
  setWidget(body);

  logic = std::make_unique<CCheckPanel>(document, app, view.Logic(), *this);
  connect(filterBox, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(kFilters.size())) {
      logic->SetFilter(kFilters[static_cast<std::size_t>(index)]);
    }
  });
  connect(problems, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int row = RowOf(*problems, item);
    if (row >= 0) AfterActivation([this, row] { logic->ActivateProblem(row); });
  });
  connect(yardages, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const int row = RowOf(*yardages, item);
    if (row >= 0) AfterActivation([this, row] { logic->ActivateYardage(row); });
  });
  hide();
}

CCheckDock::~CCheckDock() = default;

template <typename Go>
void CCheckDock::AfterActivation(Go go) {
  QTimer::singleShot(0, this, [this, go] {
    go();
    view.setFocus(Qt::OtherFocusReason);
  });
}

void CCheckDock::OnUpdate(UpdateHint hint) { logic->OnUpdate(hint); }

bool CCheckDock::OnCommand(int id) { return logic->OnCommand(id); }

bool CCheckDock::OnUpdateCommand(int id, SCommandState& state) {
  return logic->OnUpdateCommand(id, state);
}

void CCheckDock::ShowPanel(bool shown) {
  setVisible(shown);
  if (shown) raise();
}

void CCheckDock::ShowProblems(const std::vector<SProblemRow>& rows, const std::string& text) {
  summary->setText(QString::fromStdString(text));
  if (rows == shownProblems) return;
  shownProblems = rows;
  const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  QList<QTreeWidgetItem*> items;
  for (const SProblemRow& row : rows) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(row.severityName),
                                      QString::fromStdString(row.message)});
    item->setIcon(0, row.severity == ProblemSeverity::Error ? error : warning);
    item->setToolTip(1, QString::fromStdString(row.code));
    items << item;
  }
  Refill(*problems, items);
}

void CCheckDock::ShowYardages(const std::vector<SYardageRow>& rows) {
  if (rows == shownYardages) return;
  shownYardages = rows;
  QList<QTreeWidgetItem*> items;
  for (const SYardageRow& row : rows) {
    auto* item = new QTreeWidgetItem();
    const std::array<const std::string*, 5> cells = {&row.hole, &row.length, &row.front,
                                                      &row.centre, &row.back};
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const int c = static_cast<int>(column);
      item->setText(c, QString::fromStdString(*cells[column]));
      item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    items << item;
  }
  Refill(*yardages, items);
}

void CCheckDock::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  logic->Closed();
}
