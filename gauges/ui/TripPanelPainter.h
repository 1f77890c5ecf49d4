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
class VPanel;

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

  // How a trip panel arranges its items: its settings of that name.
  struct Arrangement {
    bool bUseStaticColor;
    bool bLayoutHorizontal;
    bool bShowCaptions;
    bool bShowUnits;
    int nFontFormat;
  };
  template <class Settings>
  static Arrangement ArrangementOf(const Settings& s) {
    return {s.m_bUseStaticColor, s.m_bLayoutHorizontal, s.m_bShowCaptions, s.m_bShowUnits, s.m_nFontFormat};
  }
  // A trip panel's whole paint: its background rule (filling the panel when everything is redrawn),
  // the cells of items in its rectangle, its value font remade for them when it is dirty or of
  // another height, then Paint in the palette's colours.
  static void PaintPanel(QPainter& dc, VPanel& panel, const std::vector<TripItem>& items,
                         const Arrangement& arrangement);
};
