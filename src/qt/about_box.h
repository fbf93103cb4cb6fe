#pragma once

#include <QDialog>

// "About Golf Course Editor": the application icon, the version line, a notice and OK. As wide
// as its contents and its caption need, so that the caption is never cut short.
class CAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutBox(QWidget* parent);

  static constexpr const char* kCaption = "About Golf Course Editor";
  static constexpr const char* kNotice = "An editor for the markers of golf course files.";
};
