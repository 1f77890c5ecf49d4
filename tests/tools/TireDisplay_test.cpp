// What the tire tools show, without a window: the status dialog's lines, whether tire messages
// arrive, the tire panel's colours and where it draws each tire.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/PanelRect.h"
#include "tools/TireLayout.h"
#include "tools/TirePanelGeometry.h"
#include "tools/TireStatusText.h"

namespace {

using Box = PanelRect;

TEST(TireStatusLines, EachStatusHasItsLine) {
  TireSensorRecord r;
  r.m_fPressure = 101.6f;
  r.m_fTemperature = 75.2f;
  r.m_bHasPressure = r.m_bHasTemperature = true;
  r.m_byPercent = 80;
  r.m_byCount = 12;
  r.m_fPressure2 = 99.0f;
  r.m_byPosition = 3;
  const struct {
    size_t index;
    uint8_t status;
    const char* line;
  } cases[] = {
      {7, 1, " 7  OK        102 PSI    75 Deg  [ 80 Pct   12 Cnt   99 PSI]  3"},
      {10, 2, "10  CAUTION   102 PSI    75 Deg  [ 80 Pct   12 Cnt   99 PSI]  3"},
      {15, 3, "15  ALARM     102 PSI    75 Deg  [ 80 Pct   12 Cnt   99 PSI]  3"},
      {0, 0, " 0  No Sensor Report"},
      {1, 255, " 1  No Sensor Assigned"},
      {2, 4, " 2  Tyrna Program Error"},
      {3, 254, " 3  Tyrna Program Error"},
  };
  for (const auto& c : cases) {
    r.m_byStatus = c.status;
    EXPECT_EQ(TireStatusText::Line(c.index, r), c.line) << int(c.status);
  }
  // Readings below zero, and values wider than their fields.
  r = TireSensorRecord{};
  r.m_byStatus = 1;
  r.m_fTemperature = -40.0f;
  r.m_fPressure = 12345.0f;
  r.m_bHasPressure = r.m_bHasTemperature = true;
  r.m_byCount = 255;
  r.m_byPosition = 255;
  EXPECT_EQ(TireStatusText::Line(4, r), " 4  OK       12345 PSI   -40 Deg  [  0 Pct  255 Cnt    0 PSI] 255");
  // A pressure and a temperature that are no readings (never sent, or gone stale): dashes, not the
  // numbers the record holds.
  r.m_bHasPressure = r.m_bHasTemperature = false;
  EXPECT_EQ(TireStatusText::Line(4, r), " 4  OK         -- PSI    -- Deg  [  0 Pct  255 Cnt    0 PSI] 255");
}

TEST(TireStatusColors, FixedColoursByStatus) {
  const struct {
    uint8_t status;
    uint32_t color;
  } cases[] = {{0, 0x808080}, {1, 0x00BF00}, {2, 0x00FFFF}, {3, 0x0000FF}, {255, 0xFFFFFF}, {4, 0}, {254, 0}};
  for (const auto& c : cases) EXPECT_EQ(TireStatusText::StatusColor(c.status), c.color) << int(c.status);
}

TEST(TireLinkWatch, DisconnectedUntilTheFirstMessageThenOkUntil11QuietTicks) {
  TireStatusText::LinkWatch watch(0);
  // The count at each 250 ms tick, and what the status box reads then.
  const struct {
    int count;
    const char* caption;
  } ticks
      [] =
          {
              {0, "Disconnected"}, {0, "Disconnected"}, {2, "Ok"},    {4, "Ok"}, {4, "Ok"}, {4, "Ok"},
              {4, "Ok"},           {4, "Ok"},           {4, "Ok"},    {4, "Ok"}, {4, "Ok"}, {4, "Ok"},
              {4, "Ok"},           {4, "Ok"},           {4, "Error"},  // 2.75 s after the last message
              {4, "Error"},        {6, "Ok"},
          };
  for (size_t i = 0; i < std::size(ticks); ++i) EXPECT_STREQ(watch.Tick(ticks[i].count), ticks[i].caption) << i;

  // Opened after messages came: Ok at once, Error once they stop.
  TireStatusText::LinkWatch later(9);
  EXPECT_STREQ(later.Tick(9), "Ok");
  for (int i = 0; i < 8; ++i) later.Tick(9);
  EXPECT_STREQ(later.Tick(9), "Ok");
  EXPECT_STREQ(later.Tick(9), "Error");
  for (int i = 0; i < 100000; ++i) later.Tick(9);
  EXPECT_STREQ(later.Tick(9), "Error");
}

// --- The tire panel's cells ------------------------------------------------------------------------

TireLayout Layout(const std::vector<std::pair<int, int>>& spots) {
  TireLayout layout;
  uint8_t slot = 0;
  for (const auto& [axle, position] : spots) layout.SetSlot(axle, position, slot++);
  return layout;
}

TEST(TirePanelCells, RowsFollowTheLastAxleInUse) {
  EXPECT_EQ(TirePanelGeometry::RowsFor(Layout({{0, 0}, {1, 3}}), 5), 2);
  EXPECT_EQ(TirePanelGeometry::RowsFor(Layout({{4, 1}}), 1), 5);
  EXPECT_EQ(TirePanelGeometry::RowsFor(TireLayout(), 3), 3) << "an empty layout keeps the rows it had";
  EXPECT_EQ(TirePanelGeometry::RowsFor(TireLayout(), 0), 1);
}

TEST(TirePanelCells, CellsDiscsAndTexts) {
  const TireLayout layout = Layout({{0, 0}, {0, 3}, {1, 1}});
  // 161 x 100 in two rows: W 40, H 50, d 40.
  auto cells = TirePanelGeometry::Cells(161, 100, 2, layout, true, true, false);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].slot, 0);
  EXPECT_EQ(cells[0].cell, (Box{0, 0, 40, 50}));
  EXPECT_EQ(cells[0].disc, (Box{0, 0, 40, 40})) << "top-left with the pressure";
  EXPECT_EQ(cells[0].text, (Box{40, 0, 40, 50}));
  EXPECT_EQ(cells[1].cell, (Box{120, 0, 160, 50}));
  EXPECT_EQ(cells[2].slot, 2);
  EXPECT_EQ(cells[2].cell, (Box{40, 50, 80, 100}));

  // A wide cell: the pressure's text has the room right of the disc.
  cells = TirePanelGeometry::Cells(400, 50, 1, layout, true, true, false);
  ASSERT_EQ(cells.size(), 2u) << "rows beyond those drawn are not";
  EXPECT_EQ(cells[1].disc, (Box{300, 0, 350, 50}));
  EXPECT_EQ(cells[1].text, (Box{350, 0, 400, 50}));

  // Without the pressure the disc sits on the cell's centre; without the disc the text has the cell.
  cells = TirePanelGeometry::Cells(400, 45, 1, layout, true, false, false);
  EXPECT_EQ(cells[0].disc, (Box{28, 0, 72, 44})) << "side 2 x (45 / 2) about (50, 22)";
  cells = TirePanelGeometry::Cells(400, 45, 1, layout, false, true, false);
  EXPECT_EQ(cells[0].text, cells[0].cell);
}

TEST(TirePanelCells, ADetachedTowedVehicleLeavesItsAxlesOutButNotTheirRows) {
  const TireLayout layout = Layout({{0, 0}, {2, 1}, {3, 2}, {4, 3}});
  auto cells = TirePanelGeometry::Cells(160, 500, 5, layout, true, true, true);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].axle, 2);
  EXPECT_EQ(cells[1].cell, (Box{40, 200, 80, 300})) << "rows keep their fifth of the height";
  cells = TirePanelGeometry::Cells(160, 500, 5, layout, true, true, false);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[3].cell, (Box{120, 400, 160, 500}));
  EXPECT_TRUE(TirePanelGeometry::Cells(3, 500, 5, layout, true, true, false)[0].disc == (Box{0, 0, 0, 0}))
      << "too narrow to draw";
}

}  // namespace
