#pragma once
// The arithmetic of placing panels: the creation rectangle, moving by the mouse in whole steps
// of 8 pixels and sizing onto the view's 8-pixel grid.

#include <cstdint>

#include "platform/PanelRect.h"

class PanelGeometry {
public:
  static constexpr int kGrid = 8;
  // A new panel's size; the diagnostics panel ('E') and the tire panel ('B') have their own. The
  // tire panel's is wide enough for its pressures beside their discs.
  static constexpr int kNewPanelSize = 160;
  static constexpr int kNewDiagnosticsWidth = 560;
  static constexpr int kNewDiagnosticsHeight = 100;
  static constexpr int kNewTireWidth = 448;
  static constexpr int kNewTireHeight = 160;
  // Coordinates read from a file are kept within this distance of the view's origin.
  static constexpr int kMaxCoordinate = 16384;

  // A drag distance cut toward zero to a multiple of 8: 7 gives 0, 15 gives 8, -9 gives -8.
  static int QuantiseDrag(int nDistance);

  // One edge of a rectangle being sized, in screen coordinates, moved back onto the grid whose
  // lines pass through nOrigin (the screen coordinate of the view's client origin on the same
  // axis): e - ((e - r) rem 8) with r = nOrigin rem 8, remainders taking the sign of the dividend.
  static int SnapEdge(int nEdge, int nOrigin);
  // All four edges snapped (left and right on x, top and bottom on y).
  static PanelRect SnapSizingRect(const PanelRect& proposed, int nOriginX, int nOriginY);

  // The rectangle a panel is created with: its own, or when that is empty a new panel's size at
  // the view's client origin (560 x 100 for the diagnostics panel, 448 x 160 for the tire panel,
  // else 160 x 160).
  static PanelRect CreationRect(const PanelRect& rect, char cType);

  // A coordinate read from a file kept within -kMaxCoordinate .. kMaxCoordinate.
  static int ClampCoordinate(int64_t v);
};
