/*
 * Asks which markers are to get heights, in a modal dialog built anew for each call. The value of
 * each HeightScope serves as its button's id in the group, so enabling, preselecting and reading
 * the answer all use the same number. The widgets have the dialog as parent and go with it when
 * Show returns.
 */
#include "qt/qt_height_scope_window.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

std::optional<HeightScope> CQtHeightScopeWindow::Show(bool selectionOffered, HeightScope initial) {
  QDialog dialog(parent);
  dialog.setObjectName("heightScopeDialog");
  dialog.setWindowTitle("Heights from elevation model");
  // Wide enough for its title.
  dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 2);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("Set the heights of:", &dialog));
  auto* scopes = new QButtonGroup(&dialog);
  // The letters after & (S, H, C) differ, so each shortcut picks one button.
  const struct {
    HeightScope scope;
    const char* text;
    const char* name;
  } buttons[] = {{HeightScope::SelectedMarkers, "&Selected markers", "selectedMarkers"},
                 {HeightScope::CurrentHole, "Current &hole", "currentHole"},
                 {HeightScope::WholeCourse, "Whole &course", "wholeCourse"}};
  for (const auto& b : buttons) {
    auto* radio = new QRadioButton(b.text, &dialog);
    radio->setObjectName(b.name);
    scopes->addButton(radio, static_cast<int>(b.scope));
    layout->addWidget(radio);
  }
  scopes->button(static_cast<int>(HeightScope::SelectedMarkers))->setEnabled(selectionOffered);
  // A disabled button must not start out checked: without a selection, SelectedMarkers becomes
  // CurrentHole, while the other two scopes stay as given.
  const HeightScope shown = initial == HeightScope::SelectedMarkers && !selectionOffered
                                ? HeightScope::CurrentHole
                                : initial;
  scopes->button(static_cast<int>(shown))->setChecked(true);
  auto* answers = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(answers, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(answers, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(answers);
  // Escape and closing the window count as Cancel.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The group is exclusive and had a button checked before exec, so checkedId is not the -1 that
  // stands for none.
  return static_cast<HeightScope>(scopes->checkedId());
}
