#pragma once
// What the panels share in drawing: their typeface, the Qt flags of a text alignment, and their
// rectangles (PanelRect: right and bottom one past the last pixel) as Qt's and back.

#include <QFont>
#include <QRect>

#include "platform/PanelRect.h"

class PanelDrawing {
public:
  // Arial (or the nearest sans serif) nPixelHeight pixels high, at least 1, heavy unless a
  // panel's texts are of another weight.
  static QFont Font(int nPixelHeight, QFont::Weight weight = QFont::Black);
  // A text alignment index (0 left, 1 centre, 2 right; anything else left), from the top.
  static Qt::Alignment TopAligned(int nIndex);

  static QRect ToQRect(const PanelRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
  static PanelRect ToPanelRect(const QRect& r) {
    return PanelRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
};
