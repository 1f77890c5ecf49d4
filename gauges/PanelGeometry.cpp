/*
 * Implements the grid arithmetic with C++ remainders, which take the sign of the dividend.
 */
#include "gauges/PanelGeometry.h"

#include <algorithm>
#include <cstdint>

// -9 % 8 is -1, so -9 gives -8: cut toward zero.
int PanelGeometry::QuantiseDrag(int nDistance) { return nDistance - nDistance % kGrid; }

int PanelGeometry::SnapEdge(int nEdge, int nOrigin) {
  // In 64 bits: the difference of two coordinates may not fit an int.
  const int64_t r = nOrigin % kGrid;
  const int64_t e = nEdge;
  // Origin 13 gives r = 5; edge 30 becomes 30 - (25 % 8) = 29, that is 13 + 16; edge 3 becomes 3 -
  // (-2) = 5, that is 13 - 8.
  return static_cast<int>(e - (e - r) % kGrid);
}

PanelRect PanelGeometry::SnapSizingRect(const PanelRect& proposed, int nOriginX, int nOriginY) {
  return PanelRect{SnapEdge(proposed.left, nOriginX), SnapEdge(proposed.top, nOriginY),
                   SnapEdge(proposed.right, nOriginX), SnapEdge(proposed.bottom, nOriginY)};
}

PanelRect PanelGeometry::CreationRect(const PanelRect& rect, char cType) {
  // Only an empty rectangle gets a default size, with its top-left at 0,0.
  if (!rect.IsEmpty()) return rect;
  if (cType == 'E') return PanelRect{0, 0, kNewDiagnosticsWidth, kNewDiagnosticsHeight};
  if (cType == 'B') return PanelRect{0, 0, kNewTireWidth, kNewTireHeight};
  return PanelRect{0, 0, kNewPanelSize, kNewPanelSize};
}

int PanelGeometry::ClampCoordinate(int64_t v) {
  // Clamped in 64 bits before narrowing, so a large file value cannot overflow the int.
  return static_cast<int>(std::clamp<int64_t>(v, -kMaxCoordinate, kMaxCoordinate));
}
