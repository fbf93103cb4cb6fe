#include "qt/qt_google_earth_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "import/google_earth_dlg.h"
#include "import/import_tree.h"
#include "qt/import_options_widget.h"
#include "qt/widget_placement.h"

namespace {

constexpr int kItemRole = Qt::UserRole;

QPixmap FolderIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(150, 110, 0));
  p.setBrush(QColor(255, 210, 60));
  p.drawRect(1, 4, 13, 9);
  p.drawRect(1, 2, 5, 2);
  return pixmap;
}

// A placemark's icon as the tree lists it, or selected: its ink on a square ground.
enum class PlacemarkLook { Plain, Selected };

QColor Ground(PlacemarkLook look) {
  return look == PlacemarkLook::Selected ? QColor(0, 0, 160) : QColor(0, 128, 128);
}

QColor Ink(PlacemarkLook look) {
  return look == PlacemarkLook::Selected ? QColor(255, 230, 0) : QColor(Qt::white);
}

// What a placemark draws: a pin for a point or a placemark of no known shape (its head filled
// only for a point), a bent line for a line, a filled outline for an area.
QPixmap PlacemarkIcon(ImportGeometry geometry, PlacemarkLook look) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Ground(look));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = Ink(look);
  p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  switch (geometry) {
    case ImportGeometry::Line:
      p.drawPolyline(QPolygonF({{2.5, 12.5}, {6, 5}, {10, 10}, {13.5, 3}}));
      break;
    case ImportGeometry::Area: {
      QColor fill = ink;
      fill.setAlpha(110);
      p.setBrush(fill);
      p.drawPolygon(QPolygonF({{2.5, 6}, {8, 2.5}, {13.5, 5.5}, {12, 13}, {4, 12.5}}));
      break;
    }
    case ImportGeometry::Point:
    case ImportGeometry::None: {
      QPainterPath outline;
      outline.addEllipse(QRectF(4.5, 2.5, 7, 7));
      outline.moveTo(5.2, 7.5);
      outline.lineTo(8, 14);
      outline.lineTo(10.8, 7.5);
      p.drawPath(outline.simplified());
      if (geometry == ImportGeometry::Point) {
        p.setBrush(ink);
        p.drawEllipse(QRectF(6.5, 4.5, 3, 3));
      }
      break;
    }
  }
  return pixmap;
}

QIcon PlacemarkIcons(ImportGeometry geometry) {
  QIcon icon(PlacemarkIcon(geometry, PlacemarkLook::Plain));
  icon.addPixmap(PlacemarkIcon(geometry, PlacemarkLook::Selected), QIcon::Selected);
  return icon;
}

}  // namespace

CQtGoogleEarthWindow::CQtGoogleEarthWindow(const CImportDialogs::TreeLogicMaker& makeLogic,
                                           QWidget* parent)
    : QDialog(parent),
      tree(new QTreeWidget),
      options(new CImportOptionsWidget),
      importButton(new QPushButton("Import")) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(true);
  tree->setUniformRowHeights(true);
  tree->setProperty("controlId", kTreeId);
  importButton->setProperty("controlId", kImportId);
  importButton->setAutoDefault(false);
  importButton->setMinimumHeight(importButton->sizeHint().height() * 2);
  auto* close = new QPushButton("Close");
  close->setDefault(true);

  auto* right = new QVBoxLayout;
  right->addWidget(options);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(importButton);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* panelRow = new QHBoxLayout;
  panelRow->addLayout(right, 1);
  panelRow->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(tree, 1);
  layout->addLayout(panelRow, 1);
  resize(720, 460);

  logic = makeLogic(*this);
  setWindowTitle(logic->Caption());
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(importButton, &QPushButton::clicked, this, [this] { logic->Import(); });
  options->SetClickHandler([this](ImportControl id) { logic->Click(id); });
  // Once the selection has moved: a click sets the current item first and selects it after,
  // and a message about the placemark must not show the one selected before.
  connect(tree, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    logic->SelectItem(selected.isEmpty() ? nullptr : ItemOf(selected.first()));
  });
  // After the tree has finished with the click: loading another file replaces every item.
  connect(
      tree, &QTreeWidget::itemDoubleClicked, this,
      [this] { logic->ActivateItem(ItemOf(tree->currentItem())); }, Qt::QueuedConnection);
  PanelChanged();
}

// The logic saves the window's placement as it goes, so it goes while the window is whole.
CQtGoogleEarthWindow::~CQtGoogleEarthWindow() {
  logic.reset();
}

void CQtGoogleEarthWindow::Start() {
  if (logic->Open()) show();
}

void CQtGoogleEarthWindow::TreeChanged() {
  const QSignalBlocker blocker(tree);
  tree->clear();
  const SImportItem* root = logic->Tree();
  if (!root) return;
  const QIcon folder(FolderIcon());
  const std::map<ImportGeometry, QIcon> placemarks = {
      {ImportGeometry::None, PlacemarkIcons(ImportGeometry::None)},
      {ImportGeometry::Point, PlacemarkIcons(ImportGeometry::Point)},
      {ImportGeometry::Line, PlacemarkIcons(ImportGeometry::Line)},
      {ImportGeometry::Area, PlacemarkIcons(ImportGeometry::Area)},
  };
  // Children are already in order: each level goes in at once.
  auto makeItem = [&](const SImportItem& item) {
    auto* widgetItem = new QTreeWidgetItem(QStringList(QString::fromStdString(item.text)));
    widgetItem->setIcon(
        0, item.kind == ImportItemKind::Placemark ? placemarks.at(item.geometry) : folder);
    widgetItem->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
    return widgetItem;
  };
  std::vector<std::pair<const SImportItem*, QTreeWidgetItem*>> pending;
  QTreeWidgetItem* top = makeItem(*root);
  pending.emplace_back(root, top);
  while (!pending.empty()) {
    const auto [item, widgetItem] = pending.back();
    pending.pop_back();
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(item->children.size()));
    for (const SImportItem& child : item->children) {
      children.append(makeItem(child));
      if (!child.children.empty()) pending.emplace_back(&child, children.back());
    }
    widgetItem->addChildren(children);
  }
  tree->addTopLevelItem(top);
  top->setExpanded(true);
}

void CQtGoogleEarthWindow::PanelChanged() {
  options->Show(logic->Panel());
  importButton->setEnabled(logic->Panel().ImportButton().enabled);
}

void CQtGoogleEarthWindow::CloseWindow() {
  close();
}

CMessageBox& CQtGoogleEarthWindow::Messages() {
  // Before the dialog is shown (a file that does not load) the main window carries them.
  messages.SetParent(isVisible() ? this : parentWidget());
  return messages;
}

bool CQtGoogleEarthWindow::GetWindowPlacement(WindowPlacement& placement) const {
  placement = PlacementOfWidget(*this);
  return true;
}

void CQtGoogleEarthWindow::SetWindowPlacement(const WindowPlacement& placement) {
  PlaceWidget(*this, placement);
}

bool CQtGoogleEarthWindow::IsMinimized() const {
  return isMinimized();
}

bool CQtGoogleEarthWindow::IsMaximized() const {
  return isMaximized();
}

const SImportItem* CQtGoogleEarthWindow::ItemOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  return reinterpret_cast<const SImportItem*>(item->data(0, kItemRole).value<quintptr>());
}
