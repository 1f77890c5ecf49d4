/*
 * A push button that paints its colour over its face and, when clicked, asks the user interface
 * for a new colour, emitting ColorChanged after OK.
 */
#include "app/ui/kit/VColorButton.h"

#include <QPainter>

#include "app/ui/kit/ColorRefQt.h"
#include "platform/UserInterface.h"

VColorButton::VColorButton(QWidget* pParent) : QPushButton(pParent) {
  setMinimumSize(50, 24);
  connect(this, &QPushButton::clicked, this, &VColorButton::ChooseColor);
}

void VColorButton::SetColor(ColorRef cr) {
  m_crColor = cr;
  update();
}

// Inset 5 pixels on each side; the minimum 50 by 24 button gives a 40 by 14 swatch.
QRect VColorButton::SwatchRect() const { return rect().adjusted(5, 5, -5, -5); }

void VColorButton::ChooseColor() {
  const auto chosen = GetUserInterface().ChooseColor(m_crColor.Value());
  if (!chosen) return;
  SetColor(ColorRef(*chosen));
  emit ColorChanged(m_crColor);
}

void VColorButton::paintEvent(QPaintEvent* pEvent) {
  // The button is drawn first so the swatch and its outline sit on top of the face.
  QPushButton::paintEvent(pEvent);
  QPainter painter(this);
  const QRect swatch = SwatchRect();
  painter.fillRect(swatch, ColorRefToQColor(m_crColor));
  painter.setPen(palette().color(QPalette::WindowText));
  // Shrunk by one pixel because a one-pixel outline from drawRect reaches one pixel past the
  // rectangle's right and bottom edges.
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
