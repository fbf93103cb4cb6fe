#pragma once

#include <QWidget>
#include <functional>
#include <map>

#include "import/import_options_panel.h"

class QAbstractButton;
class QLabel;

// The import options panel on screen: the type and display radio buttons, the Closed box, the
// count line and the note. Clicks go to the handler; Show puts the panel's state on screen.
// Each control carries its number in the property "controlId".
class CImportOptionsWidget : public QWidget {
 public:
  explicit CImportOptionsWidget(QWidget* parent = nullptr);

  void SetClickHandler(std::function<void(ImportControl)> handler) { onClick = std::move(handler); }
  void Show(const CImportOptionsPanel& panel);

  QAbstractButton* Button(ImportControl id) const { return buttons.at(id); }
  QLabel* CountLine() const { return countLine; }

 private:
  enum class ButtonKind { Radio, CheckBox };
  QAbstractButton* AddButton(ImportControl id, const char* text, ButtonKind kind);

  std::function<void(ImportControl)> onClick;
  std::map<ImportControl, QAbstractButton*> buttons;
  QLabel* countLine = nullptr;
};
