// The multibar without a window: its elements with the nested text settings, its columns and
// text rows, and the height of its bars.

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/MultiBarLayout.h"
#include "gauges/MultiBarSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/SeriesColors.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"
#include "vehicle/catalog/VParameter.h"

using namespace tinyxml2;
using Band = MultiBarLayout::Band;

namespace {

// The list, names, units and font format differ from a new panel's {84}, shown, shown and 0, so
// the round trip checks each of them.
MultiBarSettings TwoColumns() {
  MultiBarSettings s;
  s.m_pids = {190, 110};
  s.m_bShowName = false;
  s.m_bShowValue = true;
  s.m_bShowUnit = false;
  s.m_bShowInMetric = true;
  s.m_bUseStaticColor = true;
  s.m_nFontFormat = 2;
  return s;
}

// The four text settings live inside the last Param; a file so written reads back whole.
TEST(MultiBarSettings, TheTextSettingsNestInTheLastParamAndReadBack) {
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = MultiBarSettings::kType;
  PanelXml::WriteCommon(doc, panel, common);
  MultiBarSettings::Write(doc, panel, TwoColumns());
  // None of the four text elements sits among the panel's own children.
  EXPECT_EQ(ChildNames(panel),
            (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color", "Num-PIDs",
                                      "Show-In-Metric", "Use-Static-Color", "Param", "Param"}));
  const XMLElement* last = panel->LastChildElement("Param");
  EXPECT_EQ(last->IntAttribute("PID"), 110);
  // Only the last Param carries them, so the first has no child at all.
  EXPECT_EQ(ChildNames(last), (std::vector<std::string>{"Show-Name", "Show-Value", "Show-Unit", "Font-Format"}));
  EXPECT_EQ(panel->FirstChildElement("Param")->FirstChildElement(), nullptr);
  EXPECT_STREQ(panel->FirstChildElement("Num-PIDs")->GetText(), "2");

  XMLDocument reread;
  ASSERT_EQ(reread.Parse(PrintXml(doc).c_str()), XML_SUCCESS);
  MultiBarSettings back;
  MultiBarSettings::Read(reread.FirstChildElement("Panel"), back);
  // All four text settings come back from the nested elements.
  EXPECT_EQ(back, TwoColumns());

  // Without a Param they nest in Use-Static-Color (the panel itself never writes an empty list).
  MultiBarSettings empty = TwoColumns();
  empty.m_pids.clear();
  XMLDocument other;
  XMLElement* bare = other.NewElement("Panel");
  other.InsertEndChild(bare);
  // The panel has no common part here, so only Write's elements are checked.
  MultiBarSettings::Write(other, bare, empty);
  EXPECT_EQ(ChildNames(bare->FirstChildElement("Use-Static-Color")),
            (std::vector<std::string>{"Show-Name", "Show-Value", "Show-Unit", "Font-Format"}));
  // Use-Static-Color keeps its own value 1 as text beside the nested elements.
  EXPECT_STREQ(bare->FirstChildElement("Use-Static-Color")->GetText(), "1");
  MultiBarSettings backEmpty;
  MultiBarSettings::Read(bare, backEmpty);
  // An empty list reads back as a new panel's {84}. The text settings nested in Use-Static-Color
  // are kept.
  EXPECT_EQ(backEmpty.m_pids, std::vector<uint16_t>{84});
  EXPECT_EQ(backEmpty.m_nFontFormat, 2);
  EXPECT_FALSE(backEmpty.m_bShowName);
}

TEST(MultiBarSettings, OddFiles) {
  // These turn the name and value off and set font format 1. Show-Unit is absent, so every case
  // expects units still shown.
  const std::string nested = "<Show-Name>0</Show-Name><Show-Value>0</Show-Value><Font-Format>1</Font-Format>";
  struct Case {
    const char* name;
    std::string content;
    std::vector<uint16_t> pids;
    bool bShowName;
    int nFontFormat;
  };
  // The text settings come from the last Param found, even when there are fewer than Num-PIDs.
  // With a count of 0 the Param present is skipped and they come from Use-Static-Color. Outside
  // any Param they stay at name shown and format 0.
  const Case cases[] = {
      {"nothing", "", {84}, true, 0},
      {"fewer Params than the count: the settings of the last one there",
       "<Num-PIDs>3</Num-PIDs>"
       "<Show-In-Metric>0</Show-In-Metric><Use-Static-Color>0</Use-Static-Color>"
       "<Param PID=\"5\"/><Param PID=\"6\">" +
           nested + "</Param>",
       {5, 6},
       false,
       1},
      {"a count of 0: the settings in Use-Static-Color",
       "<Num-PIDs>0</Num-PIDs><Show-In-Metric>0</Show-In-Metric>"
       "<Use-Static-Color>0" +
           nested + "</Use-Static-Color><Param PID=\"5\"/>",
       {84},
       false,
       1},
      {"settings outside the last Param are not read",
       "<Num-PIDs>1</Num-PIDs><Param PID=\"5\"/>" + nested,
       {5},
       true,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XMLDocument doc;
    ASSERT_EQ(doc.Parse(("<Panel>" + c.content + "</Panel>").c_str()), XML_SUCCESS);
    MultiBarSettings s;
    MultiBarSettings::Read(doc.FirstChildElement("Panel"), s);
    EXPECT_EQ(s.m_pids, c.pids);
    EXPECT_EQ(s.m_bShowName, c.bShowName);
    EXPECT_EQ(s.m_nFontFormat, c.nFontFormat);
    EXPECT_TRUE(s.m_bShowUnit);
  }

  // 120 columns in the file: 99 kept, the settings still found in the 120th.
  std::string many = "<Num-PIDs>120</Num-PIDs><Show-In-Metric>1</Show-In-Metric><Use-Static-Color>0</Use-Static-Color>";
  // PIDs 1 to 119 carry nothing, and the 120th carries the text settings.
  for (int i = 1; i < 120; ++i) many += "<Param PID=\"" + std::to_string(i) + "\"/>";
  many += "<Param PID=\"120\">" + nested + "</Param>";
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(("<Panel>" + many + "</Panel>").c_str()), XML_SUCCESS);
  MultiBarSettings s;
  MultiBarSettings::Read(doc.FirstChildElement("Panel"), s);
  ASSERT_EQ(s.m_pids.size(), size_t{99});
  // The 99th PID kept is 99, so the first 99 are kept in file order.
  EXPECT_EQ(s.m_pids.back(), 99);
  EXPECT_FALSE(s.m_bShowName);
  // Show-In-Metric, ahead of the list, is read too.
  EXPECT_TRUE(s.m_bShowInMetric);
}

MultiBarSettings Rows(bool name, bool value, bool unit) {
  MultiBarSettings s;
  s.m_bShowName = name;
  s.m_bShowValue = value;
  s.m_bShowUnit = unit;
  return s;
}

TEST(MultiBarLayout, ColumnsAndTextRows) {
  struct Case {
    const char* name;
    MultiBarSettings settings;
    PanelRect client;
    int nColumns;
    MultiBarLayout::Geometry expected;
  };
  // In every case the row height is a quarter of the column width, cut toward zero: 403 / 3 = 134,
  // and 134 / 4 = 33. Rows stack from the bottom as unit, value, name. A hidden row is empty and
  // the next shown row takes its place, and the bars get the rest.
  const Case cases[] = {
      // A new multibar of 160 x 160: one column, rows of 40 from the bottom: unit, value, name.
      {"new", Rows(true, true, true), {0, 0, 160, 160}, 1, {160, 40, {120, 160}, {80, 120}, {40, 80}, {0, 40}}},
      {"four in 400",
       Rows(true, true, true),
       {0, 0, 400, 300},
       4,
       {100, 25, {275, 300}, {250, 275}, {225, 250}, {0, 225}}},
      {"no unit: the value at the bottom",
       Rows(true, true, false),
       {0, 0, 400, 300},
       4,
       {100, 25, {}, {275, 300}, {250, 275}, {0, 250}}},
      {"no rows", Rows(false, false, false), {0, 0, 400, 300}, 4, {100, 25, {}, {}, {}, {0, 300}}},
      {"widths cut toward zero",
       Rows(false, true, false),
       {0, 10, 403, 110},
       3,
       {134, 33, {}, {77, 110}, {}, {10, 77}}},
      {"rows higher than the panel stop at its top",
       Rows(true, true, true),
       {0, 0, 400, 50},
       1,
       {400, 100, {0, 50}, {0, 0}, {0, 0}, {0, 0}}},
      {"more columns than pixels",
       Rows(true, true, true),
       {0, 0, 3, 40},
       5,
       {0, 0, {40, 40}, {40, 40}, {40, 40}, {0, 40}}},
      {"no column at all", Rows(true, true, true), {0, 0, 400, 40}, 0, {0, 0, {}, {}, {}, {0, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 50 pixels and rows of 100, the unit row would start at -50 and is cut to 0, leaving
    // value, name and bars no height. 3 pixels over 5 columns give width 0 and rows of no height
    // at 40. 0 columns leaves every row empty.
    const auto g = MultiBarLayout::Compute(c.settings, c.client, c.nColumns);
    EXPECT_EQ(g.nColumnWidth, c.expected.nColumnWidth);
    EXPECT_EQ(g.nRowHeight, c.expected.nRowHeight);
    EXPECT_EQ(g.unit, c.expected.unit);
    EXPECT_EQ(g.value, c.expected.value);
    EXPECT_EQ(g.name, c.expected.name);
    EXPECT_EQ(g.bars, c.expected.bars);
    EXPECT_TRUE(g.unit.IsEmpty() || g.unit.nTop >= c.client.top);
  }
  // Column i of four in 400 pixels from x = 8.
  const PanelRect client{8, 0, 408, 300};
  const auto g = MultiBarLayout::Compute(Rows(true, true, true), client, 4);
  // Column 2 spans 8 + 2 x 100 = 208 to 308. The value row is the second from the bottom, 300 - 50
  // to 300 - 25.
  EXPECT_EQ(MultiBarLayout::Cell(g, client, 2, g.value), (PanelRect{208, 250, 308, 275}));
  EXPECT_EQ(MultiBarLayout::FontHeight(g.nRowHeight), 25);
  // A zero row height still yields a font height of 1.
  EXPECT_EQ(MultiBarLayout::FontHeight(0), 1);
}

TEST(MultiBarLayout, BarHeights) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The expected tops fit nTop + 2 + trunc(share of 100 measured from the top). For 33.5, 66.5
  // lies above it, so 2 + 66 = 68. For 12 in 8 to 16, it is 10 + 2 + 50 = 62.
  struct Case {
    const char* name;
    float v, fMin, fMax;
    int nTop, nBottom;
    std::optional<int> expected;
  };
  // An area from 0 to 102: the bar's full height is 100 pixels, 2 under the top.
  const Case cases[] = {
      {"half", 50.0f, 0.0f, 100.0f, 0, 102, 52},
      {"at Gauge-Min only the base line", 0.0f, 0.0f, 100.0f, 0, 102, 102},
      {"below Gauge-Min the same", -50.0f, 0.0f, 100.0f, 0, 102, 102},
      {"at Gauge-Max 2 pixels under the top", 100.0f, 0.0f, 100.0f, 0, 102, 2},
      {"above Gauge-Max the same", 1e9f, 0.0f, 100.0f, 0, 102, 2},
      {"an infinite value the same", inf, 0.0f, 100.0f, 0, 102, 2},
      {"an offset range", 12.0f, 8.0f, 16.0f, 10, 112, 62},
      {"cut toward zero", 33.5f, 0.0f, 100.0f, 0, 102, 68},
      {"an empty range draws no bar", 5.0f, 5.0f, 5.0f, 0, 102, std::nullopt},
      {"a range running down draws no bar", 5.0f, 10.0f, 0.0f, 0, 102, std::nullopt},
      {"a value that is not a number draws no bar", nan, 0.0f, 100.0f, 0, 102, std::nullopt},
      {"a range too wide for a float draws no bar", 0.0f, -3e38f, 3e38f, 0, 102, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last case the range's width, 6e38, is more than a float holds (about 3.4e38).
    EXPECT_EQ(MultiBarLayout::BarTop(c.v, c.fMin, c.fMax, c.nTop, c.nBottom), c.expected);
  }
}

TEST(MultiBarLayout, ColoursCycleByFiveAndTextsFollowTheUnits) {
  // Colour i takes entry i % 5, so colour 7 is the third, 0x0000FF.
  const uint32_t strong[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0xFFFF00};
  const uint32_t light[] = {0xFFC0C0, 0xC0FFC0, 0xC0C0FF, 0xFFC0FF, 0xFFFFC0};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(SeriesColors::Strong(i), ColorRef(strong[i % 5])) << i;
    EXPECT_EQ(SeriesColors::Light(i), ColorRef(light[i % 5])) << i;
  }
  VParameter p;
  p.m_strUnit = "MPH";
  p.m_strMetricUnit = "KPH";
  p.m_strFormat = "%.0f";
  MultiBarSettings s;
  // Without Show-In-Metric the plain unit is shown, and with it the metric one.
  EXPECT_EQ(MultiBarLayout::UnitText(s, p), "MPH");
  s.m_bShowInMetric = true;
  EXPECT_EQ(MultiBarLayout::UnitText(s, p), "KPH");
  // The parameter's format applies: %.0f rounds 61.6 to 62. An infinite value gives no text.
  EXPECT_EQ(MultiBarLayout::ValueText(p, 61.6f), "62");
  EXPECT_EQ(MultiBarLayout::ValueText(p, std::numeric_limits<float>::infinity()), "");
  p.m_strFormat = "%s%n";
  // The format %s%n is not the one applied: the value comes out with one decimal.
  EXPECT_EQ(MultiBarLayout::ValueText(p, 61.64f), "61.6");
}

}  // namespace
