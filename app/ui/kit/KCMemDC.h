#pragma once
// Flicker-free painting: a paint handler draws into an off-screen pixmap of the dirty rectangle
// only, and the finished picture is copied to the widget in one draw when the object goes out of
// scope. Use it as a local object in paintEvent and draw in the widget's own coordinates:
//
//   void VSomePanel::paintEvent(QPaintEvent* pEvent) {
//     KCMemDC dc(this, pEvent);
//     dc->fillRect(rect(), ColorRefToQColor(m_crBack));
//     ...
//   }  // copied here
//
// Do not open another QPainter on the widget while the object lives.

#include <QPainter>
#include <QPixmap>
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
  // Copies the rectangle to the widget at the same position.
  ~KCMemDC();

  // The painter on the off-screen pixmap, translated so that widget coordinates land right.
  QPainter& Painter() { return m_painter; }
  QPainter* operator->() { return &m_painter; }
  // The rectangle drawn and copied, in widget coordinates.
  const QRect& Rect() const { return m_rect; }

private:
  QWidget* m_pTarget;
  QRect m_rect;
  QPixmap m_bitmap;
  QPainter m_painter;
};
