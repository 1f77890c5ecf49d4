// The rule the panels' properties dialogs share for text alignment: the alignment radios.

#include "gauges/PanelProperties.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelProperties, AlignmentGoesToTheRadiosAndBack) {
  // Left, centre, right; a combination with bit 1 counts as right.
  const struct { int alignment, index; } toIndex[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {6, 2}, {5, 1}};
  for (const auto& c : toIndex) EXPECT_EQ(PanelProperties::AlignmentToIndex(c.alignment), c.index) << c.alignment;
  // No radio chosen (-1), or anything else, leaves the alignment as it was.
  const struct { int index, before, after; } fromIndex[] = {{0, 2, 0}, {1, 0, 1}, {2, 1, 2}, {-1, 1, 1}, {3, 2, 2}};
  for (const auto& c : fromIndex)
    EXPECT_EQ(PanelProperties::AlignmentFromIndex(c.index, c.before), c.after) << c.index << " " << c.before;
}

}  // namespace
