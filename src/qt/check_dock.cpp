/*
 * Builds the dock with the summary line, the severity filter, the problem list and the yardage
 * table, and passes what the user does there to a CCheckPanel it creates with itself as the
 * window. Fresh content arrives through ShowProblems and ShowYardages as whole vectors of rows,
 * which a CRowModel compares with what is shown and swaps in only when they differ. Filter choices
 * and activated lines go the other way, as an index into kFilters or a row number. The lists are
 * shown in the order given, without sorting, so a row number in a view is also the place in the
 * vector last shown. Activations wait for the event loop, after which the focus returns to the
 * course view.
 */
#include "qt/check_dock.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "checkpanel/check_panel.h"
#include "qt/holmark_view.h"

namespace {

// The filter box is filled in this order and its index is looked up here again, so index 1 is the
// errors filter in both places.
constexpr std::array kFilters = {ProblemFilter::All, ProblemFilter::Errors,
                                 ProblemFilter::Warnings};
// The panel's width the first time it is shown, wide enough for most messages; the user may
// drag it wider.
constexpr int kFirstWidth = 440;
// Holes the yardage table shows at the least, however many panels share the side.
constexpr int kLeastYardageRows = 8;
// The widest yardage a cell holds, to size the columns by.
constexpr const char* kWidestYardage = "0000yd";

// The table as narrow as its titles and yardages allow, so that its columns fit across a
// narrow dock, and tall enough for a handful of holes.
void SizeYardageTable(QTreeView& table) {
  // The model must be set before this runs, because the titles and the number of columns are read
  // through it.
  QHeaderView& header = *table.header();
  const QFontMetrics metrics = header.fontMetrics();
  int widest = table.fontMetrics().horizontalAdvance(kWidestYardage);
  for (int column = 0; column < header.count(); ++column) {
    const QString title = table.model()->headerData(column, Qt::Horizontal).toString();
    widest = std::max(widest, metrics.horizontalAdvance(title));
  }
  const int margin = table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  // With a widest text of 50 pixels and a header margin of 4, no column gets narrower than 66.
  header.setMinimumSectionSize(widest + 4 * margin);
  // Every column stretches already; a stretched last one would keep the default width.
  header.setStretchLastSection(false);
  // An empty table has no row to measure and answers -1, so the font height stands in. With a
  // header of 24 pixels, rows of 16 and a frame of 1, the least height is 24 + 8 * 16 + 2 = 154.
  const int row = std::max(table.fontMetrics().height(), table.sizeHintForRow(0));
  table.setMinimumHeight(header.sizeHint().height() + kLeastYardageRows * row +
                         2 * table.frameWidth());
}

QTreeView* NewList(QWidget* parent) {
  auto* list = new QTreeView(parent);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

// Lines of text cells under fixed headers; replaced whole, the user's place kept on its row.
template <typename Row, int Columns>
class CRowModel : public QAbstractTableModel {
 public:
  // Only the pointers are kept, so the titles must outlive the model, as string literals do.
  CRowModel(std::array<const char*, Columns> headers, QObject* parent)
      : QAbstractTableModel(parent), headers(headers) {}

  // Lines the same as those shown leave the view as it is.
  void Replace(const std::vector<Row>& fresh, QTreeView& view) {
    if (fresh == rows) return;
    // Read before the reset, which clears the view's current index; -1 when there is none.
    const int current = view.currentIndex().row();
    beginResetModel();
    rows = fresh;
    endResetModel();
    // The place is kept by number, not by content: with row 7 current and five fresh rows, row 4
    // becomes current. An empty list leaves nothing current.
    if (current >= 0 && !rows.empty()) {
      view.setCurrentIndex(index(std::min(current, rowCount() - 1), 0));
    }
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    // A valid parent is a cell, and cells have no children: this keeps the tree view's list flat.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : Columns;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns) return {};
    if (role == Qt::DisplayRole) {
      return QString::fromUtf8(headers[static_cast<std::size_t>(section)]);
    }
    // Titles are aligned like the cells beneath them.
    if (role == Qt::TextAlignmentRole) return Alignment();
    return {};
  }
  QVariant data(const QModelIndex& at, int role) const override {
    if (!at.isValid() || at.row() >= rowCount()) return {};
    const Row& row = rows[static_cast<std::size_t>(at.row())];
    if (role == Qt::DisplayRole) return QString::fromStdString(Cell(row, at.column()));
    if (role == Qt::TextAlignmentRole) return Alignment();
    return Extra(row, at.column(), role);
  }

 protected:
  // Returns a reference, so the text must live in the row itself and not in a temporary.
  virtual const std::string& Cell(const Row& row, int column) const = 0;
  virtual QVariant Extra(const Row&, int, int) const { return {}; }
  virtual QVariant Alignment() const { return {}; }

 private:
  std::array<const char*, Columns> headers;
  std::vector<Row> rows;
};

}  // namespace

class CCheckDock::CProblemModel : public CRowModel<SProblemRow, 2> {
 public:
  explicit CProblemModel(QWidget& owner)
      : CRowModel({"Severity", "Problem"}, &owner),
        error(owner.style()->standardIcon(QStyle::SP_MessageBoxCritical)),
        warning(owner.style()->standardIcon(QStyle::SP_MessageBoxWarning)) {}

 protected:
  const std::string& Cell(const SProblemRow& row, int column) const override {
    return column == 0 ? row.severityName : row.message;
  }
  QVariant Extra(const SProblemRow& row, int column, int role) const override {
    if (role == Qt::DecorationRole && column == 0) {
      return row.severity == ProblemSeverity::Error ? error : warning;
    }
    // The whole message, also where the column cuts it off, and its code.
    if (role == Qt::ToolTipRole) {
      return QString::fromStdString(row.message + "\n" + row.code);
    }
    return {};
  }

 private:
  QIcon error;
  QIcon warning;
};

class CCheckDock::CYardageModel : public CRowModel<SYardageRow, 5> {
 public:
  explicit CYardageModel(QObject* parent)
      : CRowModel({"Hole", "Length", "Front", "Centre", "Back"}, parent) {}

 protected:
  const std::string& Cell(const SYardageRow& row, int column) const override {
    const std::array<const std::string*, 5> cells = {&row.hole, &row.length, &row.front,
                                                     &row.centre, &row.back};
    // The array is local, but its pointers lead into the row, so the reference returned outlives
    // the call. The order of the cells must match the titles given to the constructor.
    return *cells[static_cast<std::size_t>(column)];
  }
  QVariant Alignment() const override {
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  }
};

CCheckDock::CCheckDock(CHolmarkDoc& document, const CHolmarkApp& app, CHolmarkView& view,
                       QWidget* parent)
    : QDockWidget("Check course", parent), view(view) {
  // QMainWindow tells docks apart by object name when it saves and restores their layout.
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
  problems = NewList(split);
  // A view does not own its model, so the dock is made the parent and deletes it.
  problemModel = new CProblemModel(*this);
  problems->setModel(problemModel);
  problems->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  yardages = NewList(split);
  yardageModel = new CYardageModel(this);
  yardages->setModel(yardageModel);
  yardages->header()->setSectionResizeMode(QHeaderView::Stretch);
  SizeYardageTable(*yardages);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  layout->addWidget(split, 1);
  setWidget(body);

  // Comes after the controls and models, which ShowProblems and ShowYardages need as soon as the
  // logic calls them.
  logic = std::make_unique<CCheckPanel>(document, app, view.Logic(), *this);
  // The activated signal comes only from a choice by the user, not from a change made in code.
  connect(filterBox, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(kFilters.size())) {
      logic->SetFilter(kFilters[static_cast<std::size_t>(index)]);
    }
  });
  connect(problems, &QAbstractItemView::activated, this, [this](const QModelIndex& at) {
    // The row number is copied because a model index may no longer be valid when the delayed call
    // runs.
    const int row = at.row();
    AfterActivation([this, row] { logic->ActivateProblem(static_cast<std::size_t>(row)); });
  });
  connect(yardages, &QAbstractItemView::activated, this, [this](const QModelIndex& at) {
    const int row = at.row();
    AfterActivation([this, row] { logic->ActivateYardage(static_cast<std::size_t>(row)); });
  });
  hide();
}

CCheckDock::~CCheckDock() = default;

template <typename Go>
void CCheckDock::AfterActivation(Go go) {
  // A zero delay lets the list finish handling the double-click or key first, so that it cannot
  // take the focus back afterwards. With the dock as context, the call is dropped if the dock is
  // destroyed before then.
  QTimer::singleShot(0, this, [this, go] {
    go();
    view.setFocus(Qt::OtherFocusReason);
  });
}

void CCheckDock::OnUpdate(UpdateHint hint) {
  logic->OnUpdate(hint);
}

bool CCheckDock::OnCommand(int id) {
  return logic->OnCommand(id);
}

bool CCheckDock::OnUpdateCommand(int id, SCommandState& state) {
  return logic->OnUpdateCommand(id, state);
}

std::vector<int> CCheckDock::CommandIds() const {
  return logic->CommandIds();
}

void CCheckDock::ShowPanel(bool shown) {
  setVisible(shown);
  if (!shown) return;
  raise();
  auto* frame = qobject_cast<QMainWindow*>(parentWidget());
  // The first width is set once, so a width the user dragged survives later showings. A floating
  // panel leaves the flag unset, and the width is applied when it is next shown docked.
  if (frame && !isFloating() && !sized) {
    sized = true;
    frame->resizeDocks({this}, {kFirstWidth}, Qt::Horizontal);
  }
}

void CCheckDock::ShowProblems(const std::vector<SProblemRow>& rows, const std::string& text) {
  summary->setText(QString::fromStdString(text));
  problemModel->Replace(rows, *problems);
}

void CCheckDock::ShowYardages(const std::vector<SYardageRow>& rows) {
  yardageModel->Replace(rows, *yardages);
}

void CCheckDock::closeEvent(QCloseEvent* event) {
  QDockWidget::closeEvent(event);
  // Hiding through ShowPanel sends no close event, so the logic hears of a close here but not of a
  // hide it asked for itself.
  logic->Closed();
}
