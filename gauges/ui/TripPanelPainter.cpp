#include "gauges/ui/TripPanelPainter.h"

#include <QPainter>
#include <algorithm>

#include "gauges/ui/PanelDrawing.h"

namespace {

void DrawIn(QPainter& dc, const PanelRect& cell, int nAlignment, const std::string& text) {
  if (cell.IsEmpty() || text.empty()) return;
  const QRect rect = PanelDrawing::ToQRect(cell);
  dc.save();
  dc.setClipRect(rect, Qt::IntersectClip);
  dc.drawText(rect, static_cast<int>(PanelDrawing::TopAligned(nAlignment)), QString::fromStdString(text));
  dc.restore();
}

}  // namespace

void TripPanelPainter::Paint(QPainter& dc, const TripPanelLayout::Layout& layout, const std::vector<TripItem>& items,
                             bool bShowCaptions, bool bShowUnits, bool bRedrawAll, const Look& look) {
  const size_t n = std::min(items.size(), layout.slotRects.size());
  if (bRedrawAll && bShowCaptions) {
    dc.setPen(look.captions);
    dc.setFont(look.captionFont);
    for (size_t k = 0; k < n; ++k) DrawIn(dc, layout.slotRects[k].caption, layout.nCaptionAlignment, items[k].caption);
  }
  if (bRedrawAll && bShowUnits) {
    dc.setPen(look.captions);
    dc.setFont(look.unitFont);
    for (size_t k = 0; k < n; ++k) DrawIn(dc, layout.slotRects[k].unit, layout.nUnitAlignment, items[k].unit);
  }
  dc.setPen(look.data);
  dc.setFont(look.valueFont);
  for (size_t k = 0; k < n; ++k) {
    const PanelRect& cell = layout.slotRects[k].value;
    if (!cell.IsEmpty()) dc.fillRect(PanelDrawing::ToQRect(cell), look.back);
    DrawIn(dc, cell, layout.nValueAlignment, items[k].value);
  }
}
