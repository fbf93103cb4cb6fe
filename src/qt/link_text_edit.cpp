#include "qt/link_text_edit.h"

#include <QMouseEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include "view/link_finder.h"

namespace {

// UTF-16 positions in a line from byte positions in its UTF-8 form.
qsizetype Utf16Index(const QByteArray& utf8, std::size_t byte) {
  return QString::fromUtf8(utf8.constData(), static_cast<qsizetype>(byte)).size();
}

// Underlines the links of each line in the colour of links, as they are typed.
class CLinkHighlighter : public QSyntaxHighlighter {
 public:
  CLinkHighlighter(QTextDocument* document, const QColor& colour) : QSyntaxHighlighter(document) {
    format.setForeground(colour);
    format.setFontUnderline(true);
  }

 protected:
  void highlightBlock(const QString& text) override {
    const QByteArray utf8 = text.toUtf8();
    for (const SLinkRange& link :
         FindLinks({utf8.constData(), static_cast<std::size_t>(utf8.size())})) {
      const qsizetype start = Utf16Index(utf8, link.start);
      const qsizetype end = Utf16Index(utf8, link.start + link.length);
      setFormat(static_cast<int>(start), static_cast<int>(end - start), format);
    }
  }

 private:
  QTextCharFormat format;
};

}  // namespace

CLinkTextEdit::CLinkTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  new CLinkHighlighter(document(), palette().color(QPalette::Link));
}

std::optional<QString> CLinkTextEdit::LinkAt(const QPoint& point) const {
  const QTextCursor near = cursorForPosition(point);
  const QTextBlock block = near.block();
  const QString text = block.text();
  // The character under the point: the one after the caret position found, or the one before
  // when the point lies left of that caret.
  int index = near.positionInBlock();
  if (point.x() < cursorRect(near).left()) --index;
  if (index < 0 || index >= text.size()) return std::nullopt;
  QTextCursor at(block);
  at.setPosition(block.position() + index);
  const QRect before = cursorRect(at);
  at.setPosition(block.position() + index + 1);
  const QRect after = cursorRect(at);
  // Beside or below the text of the line there is no character.
  if (after.top() != before.top() || point.x() < before.left() || point.x() >= after.left() ||
      point.y() < before.top() || point.y() > before.bottom()) {
    return std::nullopt;
  }
  const QByteArray utf8 = text.toUtf8();
  const std::size_t byte = static_cast<std::size_t>(text.left(index).toUtf8().size());
  const auto link = ::LinkAt({utf8.constData(), static_cast<std::size_t>(utf8.size())}, byte);
  if (!link) return std::nullopt;
  return QString::fromUtf8(utf8.constData() + link->start, static_cast<qsizetype>(link->length));
}

void CLinkTextEdit::mousePressEvent(QMouseEvent* event) {
  const auto link = LinkAt(event->position().toPoint());
  pressedLink = event->button() == Qt::LeftButton ? link : std::nullopt;
  QPlainTextEdit::mousePressEvent(event);
  if (link && linkHandler) {
    linkHandler(
        event->button() == Qt::LeftButton ? LinkMouse::LeftButtonDown : LinkMouse::OtherButton,
        link->toStdString());
  }
}

void CLinkTextEdit::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  const auto link = LinkAt(event->position().toPoint());
  const auto pressed = std::exchange(pressedLink, std::nullopt);
  if (!link || !linkHandler) return;
  if (event->button() != Qt::LeftButton) {
    linkHandler(LinkMouse::OtherButton, link->toStdString());
  } else if (pressed == link) {
    // A drag that selects text and ends on a link is no click on it.
    linkHandler(LinkMouse::LeftButtonUp, link->toStdString());
  }
}

void CLinkTextEdit::mouseMoveEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseMoveEvent(event);
  const bool overLink = LinkAt(event->position().toPoint()).has_value();
  viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}
