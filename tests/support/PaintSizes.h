#pragma once
// The size a widget had at each of its paints, for tests that show what its first pixels were:
// install it as the widget's event filter before the widget shows.

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>
#include <vector>

class PaintSizes : public QObject {
public:
  std::vector<QSize> m_sizes;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) m_sizes.push_back(static_cast<QWidget*>(watched)->size());
    return false;
  }
};
