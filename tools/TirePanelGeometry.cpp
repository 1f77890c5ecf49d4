/*
 * Computes pixel rectangles for a tire panel from its size, row count, layout and display flags.
 * RowsFor picks the row count, and Cells returns one entry per tire drawn.
 */
#include "tools/TirePanelGeometry.h"

#include <algorithm>

int TirePanelGeometry::RowsFor(const TireLayout& layout, int previousRows) {
  const int axles = layout.AxlesInUse();
  // With no sensors, the previous count is clamped to 1–5, so a previous count of 0 still gives
  // one drawable row.
  return axles > 0 ? axles : std::clamp(previousRows, 1, TireLayout::kAxles);
}

std::vector<TirePanelGeometry::Cell> TirePanelGeometry::Cells(int width, int height, int rows, const TireLayout& layout,
                                                              bool bShowIcon, bool bShowValue, bool bDetachTowed) {
  std::vector<Cell> cells;
  rows = std::clamp(rows, 1, TireLayout::kAxles);
  const int w = std::max(width, 0) / TireLayout::kPositions;
  // Example: 403 x 300 in 3 rows gives w 100, h 100 and d 100; the 3 leftover pixels on the right
  // stay unused.
  const int h = RowHeight(std::max(height, 0), rows);
  const int d = std::min(w, h);
  for (int axle = 0; axle < rows; ++axle) {
    // Towed axles are skipped but still counted in rows, so their rows stay blank instead of the
    // other rows growing.
    if (bDetachTowed && axle >= kFirstTowedAxle) continue;
    for (int position = 0; position < TireLayout::kPositions; ++position) {
      const uint8_t slot = layout.SlotAt(axle, position);
      if (slot == TireLayout::kEmpty) continue;
      Cell c;
      c.axle = axle;
      c.position = position;
      c.slot = slot;
      c.cell = {position * w, axle * h, (position + 1) * w, (axle + 1) * h};
      if (bShowValue) {
        c.disc = {c.cell.left, c.cell.top, c.cell.left + d, c.cell.top + d};
      } else {
        const int cx = (c.cell.left + c.cell.right) / 2;
        const int cy = (c.cell.top + c.cell.bottom) / 2;
        c.disc = {cx - d / 2, cy - d / 2, cx + d / 2, cy + d / 2};
      }
      c.text = bShowIcon ? PanelRect{c.disc.right, c.cell.top, c.cell.right, c.cell.bottom} : c.cell;
      cells.push_back(c);
    }
  }
  return cells;
}
