#pragma once
// The one conversion between the program's colours (0x00BBGGRR) and Qt's. Never hand a colour's
// number to QColor(uint): it reads 0xAARRGGBB and would swap red and blue.

#include <QColor>

#include "platform/ColorRef.h"

// Opaque; the top byte of the number is not a colour and is ignored.
inline QColor ColorRefToQColor(ColorRef cr) { return QColor(cr.Red(), cr.Green(), cr.Blue()); }

// Red, green and blue of any colour (HSV and others are converted; alpha is dropped). An invalid
// QColor (a cancelled chooser) gives black: check isValid() first where that matters.
inline ColorRef QColorToColorRef(const QColor& color) {
  const QColor rgb = color.toRgb();
  return ColorRef::FromRgb(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                           static_cast<uint8_t>(rgb.blue()));
}
