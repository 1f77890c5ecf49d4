// Placing panels: the drag moves in whole steps of 8 pixels, sizing lands edges on the view's
// 8-pixel grid wherever the view stands on the screen, and a panel without a rectangle gets a
// new panel's.

#include "gauges/PanelGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelGeometry, DragDistancesAreCutTowardZeroToWholeSteps) {
  const struct {
    int distance, moved;
  } cases[] = {{0, 0}, {7, 0}, {8, 8}, {15, 8}, {16, 16}, {-7, 0}, {-8, -8}, {-9, -8}, {-17, -16}};
  for (const auto& c : cases) EXPECT_EQ(PanelGeometry::QuantiseDrag(c.distance), c.moved) << c.distance;
  // A panel at x = 13 dragged 16 pixels right stands at 29: the drag does not snap to the grid.
  EXPECT_EQ(13 + PanelGeometry::QuantiseDrag(16), 29);
}

// Edges in screen coordinates; the view's client origin at ox. Where the client coordinates are
// not negative an edge goes back to the grid line at or before it.
TEST(PanelGeometry, SizingSnapsEdgesOntoTheViewsGrid) {
  const struct {
    int origin, clientEdge, snappedClientEdge;
  } cases[] = {
      {0, 167, 160},  {0, 168, 168},  {0, 0, 0},      {0, 7, 0},
      {13, 167, 160}, {13, 168, 168}, {13, 175, 168}, {-27, 167, 160},  // origin off the grid, even left of the screen
      {1603, 9, 8},   {-5, 0, 0},
  };
  for (const auto& c : cases) {
    const int snapped = PanelGeometry::SnapEdge(c.origin + c.clientEdge, c.origin) - c.origin;
    EXPECT_EQ(snapped, c.snappedClientEdge) << "origin " << c.origin << " edge " << c.clientEdge;
  }
  // Left of the origin the remainder keeps its sign: the edge moves toward the origin.
  EXPECT_EQ(PanelGeometry::SnapEdge(-3, 0), 0);
  EXPECT_EQ(PanelGeometry::SnapEdge(-11, 0), -8);

  const PanelRect snapped = PanelGeometry::SnapSizingRect(PanelRect{21, 37, 190, 205}, 16, 8);
  EXPECT_EQ(snapped, (PanelRect{16, 32, 184, 200}));
  // Extreme coordinates do not overflow.
  EXPECT_EQ(PanelGeometry::SnapEdge(2147483647, -2147483647 - 1), 2147483640);
}

TEST(PanelGeometry, AnEmptyRectangleBecomesANewPanelsAtTheOrigin) {
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{}, '0'), (PanelRect{0, 0, 160, 160}));
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{}, '1'), (PanelRect{0, 0, 160, 160}));
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{}, 'E'), (PanelRect{0, 0, 560, 100}));
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{}, 'B'), (PanelRect{0, 0, 448, 160}));
  // Inverted or flat rectangles have no area either.
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{300, 40, 200, 90}, '0'), (PanelRect{0, 0, 160, 160}));
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{10, 40, 200, 40}, '0'), (PanelRect{0, 0, 160, 160}));
  EXPECT_EQ(PanelGeometry::CreationRect(PanelRect{-8, 16, 200, 90}, '0'), (PanelRect{-8, 16, 200, 90}));
}

}  // namespace
