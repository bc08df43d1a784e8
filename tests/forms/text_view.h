// What a control shows on screen: whether a one-line box has its whole text
// in view, and where a button draws its caption, as they draw them, not as
// the window wrote them.
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include "platform/forms/controls.h"

namespace textview {

inline QLineEdit* lineOf(const forms::TextBox& box) {
  return qobject_cast<QLineEdit*>(box.widget());
}

// True when the box draws `text` from its first character to its last: it
// holds that text, and putting the caret at the end does not scroll the start
// out of view (a line edit scrolls a text wider than itself so that the
// caret stays in view, and then shows only a part of it).
inline bool showsWhole(const forms::TextBox& box, const QString& text) {
  QLineEdit* edit = lineOf(box);
  if (!edit || edit->text() != text) return false;
  const int saved = edit->cursorPosition();
  auto caretAt = [edit](int position) {
    edit->setCursorPosition(position);
    edit->grab();  // painting is where the box scrolls to its caret
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  };
  const int start = caretAt(0);
  const int end = caretAt(int(text.size()));
  edit->setCursorPosition(saved);
  return end - start >= QFontMetrics(edit->font()).horizontalAdvance(text) - 1;
}

inline bool showsWhole(const forms::TextBox& box) {
  return showsWhole(box, box.Text());
}

// A button as it draws itself, without the controls that lie over it.
inline QImage drawn(const forms::Control& button) {
  return button.widget() ? button.widget()->grab().toImage() : QImage();
}

// The part of `button` that `box` lies over, in the button's pixels.
inline QRect coveredBy(const forms::Control& button, const forms::Control& box) {
  QWidget* b = button.widget();
  QWidget* c = box.widget();
  if (!b || !c) return QRect();
  return QRect(c->mapTo(b->window(), QPoint(0, 0)) - b->mapTo(b->window(), QPoint(0, 0)), c->size())
      .intersected(b->rect());
}

// The pixels of `area` dark enough to be a caption's ink (black writing on a
// coloured or white face; the face, its bevel and its frame are lighter).
inline int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < 64) ++ink;
  return ink;
}

}  // namespace textview
