#pragma once
// Draws the items of a trip odometer or a tank minder into their cells (TripPanelLayout): the
// captions and the units in the palette's Captions colour while they are shown and everything is
// redrawn, then each value in the Gauge Text colour on its cell filled with the background.
// Texts stand at the top of their cells and are cut at the cell's edges.

#include <QColor>
#include <QFont>
#include <vector>

#include "gauges/TripItem.h"
#include "gauges/TripPanelLayout.h"

class QPainter;

class TripPanelPainter {
public:
  struct Look {
    QColor back;
    QColor captions;
    QColor data;
    QFont valueFont;
    QFont captionFont;
    QFont unitFont;
  };
  static void Paint(QPainter& dc, const TripPanelLayout::Layout& layout, const std::vector<TripItem>& items,
                    bool bShowCaptions, bool bShowUnits, bool bRedrawAll, const Look& look);
};
