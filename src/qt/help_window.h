#pragma once

#include <QWidget>

#include "platform/help_viewer.h"

class QAction;
class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

// The manual in a window of its own: the table of contents, the keyword index and the
// full-text search of Qt Help on the left, the page on the right under Back and Forward
// (Alt+Left and Alt+Right, as in a web browser).
class CHelpWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kContentsTab = 0;
  static constexpr int kIndexTab = 1;
  static constexpr int kSearchTab = 2;

  explicit CHelpWindow(const QString& collectionFile, QWidget* parent = nullptr);
  ~CHelpWindow() override;

  // False when the collection could not be opened.
  bool IsValid() const { return valid; }
  void ShowNavigation(HelpNavigation navigation);
  // A page of the manual, such as "hole-list.html".
  void ShowTopic(const QString& page);

  QHelpEngine& Engine() const { return *engine; }
  QTabWidget* Tabs() const { return tabs; }
  QTextBrowser* Browser() const { return browser; }
  QLineEdit* IndexFilter() const { return indexFilter; }
  QAction* BackAction() const { return back; }
  QAction* ForwardAction() const { return forward; }

 private:
  void ShowUrl(const QUrl& url);
  void BringUp();

  QHelpEngine* engine;
  QTabWidget* tabs;
  QTextBrowser* browser;
  QLineEdit* indexFilter;
  QAction* back;
  QAction* forward;
  bool valid = false;
  bool placed = false;
};
