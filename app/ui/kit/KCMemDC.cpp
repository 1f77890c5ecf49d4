#include "app/ui/kit/KCMemDC.h"

#include <QPaintEvent>
#include <QWidget>
#include <QtMath>

namespace {

QPixmap MakeBitmap(const QWidget* pTarget, const QRect& rect) {
  const qreal dpr = pTarget->devicePixelRatioF();
  // An empty dirty rectangle still gets a pixmap, so the painter is active; nothing is copied.
  const int nWidth = rect.isEmpty() ? 1 : qCeil(rect.width() * dpr);
  const int nHeight = rect.isEmpty() ? 1 : qCeil(rect.height() * dpr);
  QPixmap bitmap(nWidth, nHeight);
  bitmap.setDevicePixelRatio(dpr);
  // Whatever the handler leaves undrawn is black rather than stale memory.
  bitmap.fill(Qt::black);
  return bitmap;
}

}  // namespace

KCMemDC::KCMemDC(QWidget* pTarget, const QPaintEvent* pEvent) : KCMemDC(pTarget, pEvent->rect()) {}

KCMemDC::KCMemDC(QWidget* pTarget, const QRect& rect)
    : m_pTarget(pTarget), m_rect(rect), m_bitmap(MakeBitmap(pTarget, rect)), m_painter(&m_bitmap) {
  m_painter.translate(-m_rect.topLeft());
}

KCMemDC::~KCMemDC() {
  m_painter.end();
  if (m_rect.isEmpty()) return;
  QPainter target(m_pTarget);
  target.drawPixmap(m_rect.topLeft(), m_bitmap);
}
