#pragma once

#include <QPlainTextEdit>
#include <functional>
#include <optional>
#include <string>

#include "platform/comments_window.h"

// A comment field: plain text in several lines, in which web addresses, mail addresses and
// file URLs show as links while they are typed. A click on a link reports it.
class CLinkTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CLinkTextEdit(QWidget* parent = nullptr);

  // Told what the mouse did on a link, with the link's text.
  void SetLinkHandler(std::function<void(LinkMouse, const std::string&)> handler) {
    linkHandler = std::move(handler);
  }
  // The link under a point of the viewport, if there is one.
  std::optional<QString> LinkAt(const QPoint& viewportPoint) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::function<void(LinkMouse, const std::string&)> linkHandler;
  // The link the left button went down on: a release on the same link is a click.
  std::optional<QString> pressedLink;
};
