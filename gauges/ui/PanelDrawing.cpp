/*
 * Makes the panels' shared typeface at a pixel height of at least 1. It also turns an alignment
 * index into top-anchored Qt flags, where any index other than 1 or 2 means left.
 */
#include "gauges/ui/PanelDrawing.h"

#include <algorithm>

QFont PanelDrawing::Font(int nPixelHeight, QFont::Weight weight) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, nPixelHeight));
  font.setWeight(weight);
  return font;
}

Qt::Alignment PanelDrawing::TopAligned(int nIndex) {
  switch (nIndex) {
    case 1:
      return Qt::AlignHCenter | Qt::AlignTop;
    case 2:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}
