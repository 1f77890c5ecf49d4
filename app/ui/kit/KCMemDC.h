#pragma once
// The painter of a paint handler: draws straight onto the widget, which Qt's backing store
// already double-buffers, so the finished picture reaches the screen in one flush and nothing
// flickers. The painter is clipped to the dirty rectangle and starts it black: whatever the
// handler leaves undrawn there is black rather than an older picture. Use it as a local object
// in paintEvent and draw in the widget's own coordinates:
//
//   void VSomePanel::paintEvent(QPaintEvent* pEvent) {
//     KCMemDC dc(this, pEvent);
//     dc->fillRect(rect(), ColorRefToQColor(m_crBack));
//     ...
//   }  // the painter ends here
//
// Do not open another QPainter on the widget while the object lives. Ask for paints with
// update(), which Qt gathers into the next frame, never with repaint().

#include <QPainter>
#include <QRect>

class QPaintEvent;
class QWidget;

class KCMemDC {
public:
  // The event's dirty rectangle of pTarget.
  KCMemDC(QWidget* pTarget, const QPaintEvent* pEvent);
  // The given rectangle of pTarget (widget coordinates); used inside paintEvent only.
  KCMemDC(QWidget* pTarget, const QRect& rect);
  KCMemDC(const KCMemDC&) = delete;
  KCMemDC& operator=(const KCMemDC&) = delete;
  ~KCMemDC();

  // The painter on the widget, in widget coordinates.
  QPainter& Painter() { return m_painter; }
  QPainter* operator->() { return &m_painter; }
  // The rectangle drawn, in widget coordinates.
  const QRect& Rect() const { return m_rect; }

private:
  QRect m_rect;
  QPainter m_painter;
};
