#include "app/ui/kit/KCMemDC.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QWidget>

KCMemDC::KCMemDC(QWidget* pTarget, const QPaintEvent* pEvent) : KCMemDC(pTarget, pEvent->rect()) {}

KCMemDC::KCMemDC(QWidget* pTarget, const QRect& rect) : m_rect(rect), m_painter(pTarget) {
  // A painter on a widget starts with the widget's pen, font and background colour; handlers
  // get the plain painter's, whatever palette or font the widget has.
  m_painter.setPen(QPen());
  QFont plain = QGuiApplication::font();
  plain.setResolveMask(QFont::AllPropertiesResolved);  // else the widget's font fills it in
  m_painter.setFont(plain);
  m_painter.setBackground(Qt::white);
  m_painter.setClipRect(m_rect);
  m_painter.fillRect(m_rect, Qt::black);
}

KCMemDC::~KCMemDC() = default;
