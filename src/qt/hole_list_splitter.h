#pragma once

#include <QSplitter>

// The main window's splitter: the hole list on the left, the course view on the right. The
// divider dragged to less than the hole list's minimum width hides the list at once, instead
// of holding it at its minimum down to half of it.
class CHoleListSplitter : public QSplitter {
  Q_OBJECT

 public:
  CHoleListSplitter(int minimumListWidth, QWidget* parent);

  int MinimumListWidth() const { return minimumListWidth; }

 protected:
  QSplitterHandle* createHandle() override;

 private:
  int minimumListWidth;
};
