/*
 * Paints trip items into the cells computed by TripPanelLayout. PaintPanel applies the panel's
 * background rule, computes the layout for the panel's current rectangle, and refreshes the cached
 * value font. It then passes everything to Paint, which draws labels only on a full redraw and
 * always redraws the values.
 */
#include "gauges/ui/TripPanelPainter.h"

#include <QPainter>
#include <algorithm>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VPanel.h"

namespace {

// An empty cell or text draws nothing. The clip inside save and restore keeps a long text out of
// the neighbouring cells without changing the caller's clip.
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
  // Only as many items as there are slots are drawn; extra items or extra slots are skipped.
  const size_t n = std::min(items.size(), layout.slotRects.size());
  // Captions and units change only with a full redraw. On other paints they are left as they
  // stand, and only the value cells are repainted.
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
    // Filling the value cell with the background wipes the previous value, because on a partial
    // redraw nothing else clears it.
    if (!cell.IsEmpty()) dc.fillRect(PanelDrawing::ToQRect(cell), look.back);
    DrawIn(dc, cell, layout.nValueAlignment, items[k].value);
  }
}

void TripPanelPainter::PaintPanel(QPainter& dc, VPanel& panel, const std::vector<TripItem>& items,
                                  const Arrangement& arrangement) {
  const ColorRef back = panel.ApplyBackgroundRule(arrangement.bUseStaticColor);
  const VColorPalette& palette = EnsureDefaultPalette();
  const QRect client = panel.rect();
  if (panel.m_bRedrawAll) dc.fillRect(client, ColorRefToQColor(back));
  // With no items, the panel shows only its background.
  if (items.empty()) return;
  const auto layout = TripPanelLayout::Compute(PanelDrawing::ToPanelRect(client), static_cast<int>(items.size()),
                                               arrangement.bLayoutHorizontal, arrangement.bShowCaptions,
                                               arrangement.bShowUnits, arrangement.nFontFormat);
  // The value font is kept on the panel and remade only when it is dirty or its height differs.
  // Caption and unit fonts are made fresh on every paint.
  if (panel.m_bFontDirty || panel.m_font.pixelSize() != layout.nValueFont) {
    panel.m_font = PanelDrawing::Font(layout.nValueFont);
    panel.m_bFontDirty = false;
  }
  Paint(dc, layout, items, arrangement.bShowCaptions, arrangement.bShowUnits, panel.m_bRedrawAll,
        {ColorRefToQColor(back), ColorRefToQColor(palette.m_crCaptions), ColorRefToQColor(palette.m_crData),
         panel.m_font, PanelDrawing::Font(layout.nCaptionFont), PanelDrawing::Font(layout.nUnitFont)});
}
