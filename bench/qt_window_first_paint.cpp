// The yardstick of the editor's start: a plain Qt window of the editor's size, from the start
// of the program to its first paint.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QWidget window;
  window.resize(1280, 800);
  const CFirstPaintWatch watch({&window});
  window.show();
  return QApplication::exec();
}
