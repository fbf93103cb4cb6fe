/*
 * Builds the whole dialog in its constructor: the icon and two lines of text in a grid, with OK
 * below. The layout then fixes the dialog's size, and the text column is widened until the caption
 * has room in the title bar.
 */
#include "qt/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "app/holmark_app.h"

namespace {

constexpr int kIconSize = 32;
// Room beside the caption's text for the window manager's icon and buttons.
constexpr int kTitleBarButtons = 4;

}  // namespace

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(kCaption);
  setWindowIcon(QApplication::windowIcon());

  auto* icon = new QLabel(this);
  icon->setObjectName("icon");
  icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
  icon->setAlignment(Qt::AlignTop);
  auto* version = new QLabel(QString::fromStdString(CHolmarkApp::AboutVersionLine()), this);
  version->setObjectName("version");
  auto* notice = new QLabel(kNotice, this);
  notice->setObjectName("notice");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(16);
  grid->addWidget(icon, 0, 0, 2, 1);
  grid->addWidget(version, 0, 1);
  grid->addWidget(notice, 1, 1);
  grid->addWidget(buttons, 2, 0, 1, 2);
  // The dialog follows its layout's size and cannot be resized, so the column width set below
  // widens the dialog itself.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // Title bars use a bold font, often larger than the dialog's own.
  QFont captionFont = font();
  captionFont.setBold(true);
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.2);
  // Each button is allowed twice the font's height: at a height of 20, the four add 160 pixels to
  // the text.
  const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(kCaption) +
                           kTitleBarButtons * QFontMetrics(captionFont).height() * 2;
  // The icon, gap and margins already supply part of the width, so they come off.
  grid->setColumnMinimumWidth(1, captionWidth - kIconSize - grid->horizontalSpacing() -
                                     grid->contentsMargins().left() -
                                     grid->contentsMargins().right());
}
