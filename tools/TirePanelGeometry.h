#pragma once
// Where the tire panel draws: the panel is cut into four columns (the tire positions) and as many
// rows as the layout uses (its axles), each cell showing its tire's status disc and pressure.
//
// Column width W = width / 4 and row height H = height / rows (whole pixels); d = min(W, H). A
// cell with the pressure shown has its disc as a d x d square in its top-left corner; without the
// pressure the disc is a square of side 2 x (d / 2) on the cell's centre. With the disc drawn the
// pressure's text fills the cell right of it, over the cell's height; without, the whole cell.
// The axles of the towed vehicle (4 and 5) are left out while it is detached; so are empty
// positions.

#include <vector>

#include "platform/PanelRect.h"
#include "tools/TireLayout.h"

class TirePanelGeometry {
public:
  struct Cell {
    int axle = 0;
    int position = 0;
    uint8_t slot = TireLayout::kEmpty;
    PanelRect cell;
    PanelRect disc;
    PanelRect text;
    bool operator==(const Cell&) const = default;
  };

  // The first axle of the towed vehicle.
  static constexpr int kFirstTowedAxle = 3;

  // The rows a layout is drawn in: one more than its last axle with a sensor; with none, the rows
  // drawn before (1 for a new panel).
  static int RowsFor(const TireLayout& layout, int previousRows);

  // The cells to draw in a panel of width x height, in axle order, each axle's positions in turn.
  static std::vector<Cell> Cells(int width, int height, int rows, const TireLayout& layout, bool bShowIcon,
                                 bool bShowValue, bool bDetachTowed);
  // The row height H, which the pressure's text is as high as.
  static int RowHeight(int height, int rows) { return rows > 0 ? height / rows : 0; }
};
