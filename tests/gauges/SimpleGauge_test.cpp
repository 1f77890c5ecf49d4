// The simple gauge without a window: its screen-file elements, its rows, the lamp's zones, the
// bar's segments in pixels, its texts and its timer's repaint rule.

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/PanelXml.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/SimpleGaugeSettings.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"
#include "vehicle/catalog/VParameter.h"

using namespace tinyxml2;
using Zone = SimpleGaugeLayout::Zone;
using Span = SimpleGaugeLayout::Span;

namespace {

// kNaN and kInf feed the zone, span, range and text checks below, where a value that is not a
// finite number lands in the red zone, gives no bar segment, gives no range and prints no number.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A definition with every limit inside its range: 0 .. 100, red below 10, yellow below 20,
// normal below 70, yellow below 90, red from 90.
VParameter Limits() {
  // A default VParameter is overwritten field by field so that the five zones have widths of 10,
  // 10, 50, 20 and 10 and no limit coincides with another or with the range's ends.
  VParameter p;
  p.m_fGaugeMin = 0.0f;
  p.m_fGaugeMax = 100.0f;
  p.m_fLowRed = 10.0f;
  p.m_fLowYellow = 20.0f;
  p.m_fHighYellow = 70.0f;
  p.m_fHighRed = 90.0f;
  return p;
}

TEST(SimpleGaugeSettings, TheTenElementsFollowTheSharedPartInOrderAndReadBack) {
  SimpleGaugeSettings settings;
  settings.m_wPid = 110;
  settings.m_bShowSpot = true;
  settings.m_bShowName = false;
  settings.m_bShowValue = true;
  settings.m_bShowUnit = false;
  settings.m_bShowGraph = false;
  settings.m_bShowAbbreviation = true;
  settings.m_bShowInMetric = true;
  settings.m_bUseStaticColor = true;
  settings.m_nFormat = 2;

  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = SimpleGaugeSettings::kType;
  // WriteCommon runs before Write so the five shared elements, ID through Explicit-Color, come
  // ahead of PID; the order check below depends on that sequence.
  PanelXml::WriteCommon(doc, panel, common);
  SimpleGaugeSettings::Write(doc, panel, settings);
  EXPECT_EQ(ChildNames(panel),
            (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color", "PID",
                                      "Show-Spot", "Show-Name", "Show-Value", "Show-Unit", "Show-Graph",
                                      "Show-Abbreviation", "Show-In-Metric", "Use-Static-Color", "Format"}));
  EXPECT_STREQ(panel->FirstChildElement("PID")->GetText(), "110");
  // A false flag is written as the text "0", as m_bShowName was set false above.
  EXPECT_STREQ(panel->FirstChildElement("Show-Name")->GetText(), "0");
  EXPECT_STREQ(panel->FirstChildElement("Format")->GetText(), "2");

  XMLDocument reread;
  // Reading goes through the printed text, not the in-memory elements, so the round trip covers
  // what a saved screen file would hold.
  ASSERT_EQ(reread.Parse(PrintXml(doc).c_str()), XML_SUCCESS);
  // BeforeReading supplies the values kept for anything the file lacks; equality with the written
  // settings shows that every one of the ten fields came back.
  SimpleGaugeSettings back = SimpleGaugeSettings::BeforeReading();
  SimpleGaugeSettings::Read(reread.FirstChildElement("Panel"), back);
  EXPECT_EQ(back, settings);
}

// Values as a screen file may hold them: what is missing or not a number keeps what the gauge
// had; whatever the writer puts out reads back.
TEST(SimpleGaugeSettings, OddAndMissingElements) {
  struct Case {
    const char* name;
    const char* content;
    uint16_t wPid;
    bool bShowSpot;
    bool bShowGraph;
    int nFormat;
  };
  // 65620 is 65536 + 84, so only 84 survives in the 16-bit PID, and -1 wraps to 65535. 4294967295
  // is 2^32 - 1 and lands as -1 in the int Format, while 99999999999 does not fit in 32 bits and
  // leaves Format at 0. A Format placed before PID is skipped, so the reader moves forward through
  // the children in the writer's order.
  const Case cases[] = {
      {"nothing", "", 0, false, true, 0},
      {"pid only", "<PID>190</PID>", 190, false, true, 0},
      {"pid keeps its low 16 bits", "<PID>65620</PID>", 84, false, true, 0},
      {"a negative pid", "<PID>-1</PID>", 65535, false, true, 0},
      {"any number sets a flag", "<PID>1</PID><Show-Spot>5</Show-Spot>", 1, true, true, 0},
      {"a flag that is not a number keeps its value",
       "<PID>1</PID><Show-Spot>yes</Show-Spot><Show-Graph>0</Show-Graph>", 1, false, false, 0},
      {"a missing element is skipped", "<PID>2</PID><Show-Graph>0</Show-Graph><Format>1</Format>", 2, false, false, 1},
      {"an element before the one looked for is not read back",
       "<Format>2</Format><PID>3</PID><Show-Spot>1</Show-Spot>", 3, true, true, 0},
      {"a format written unsigned", "<PID>4</PID><Format>4294967295</Format>", 4, false, true, -1},
      {"a format beyond 32 bits", "<PID>4</PID><Format>99999999999</Format>", 4, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XMLDocument doc;
    ASSERT_EQ(doc.Parse((std::string("<Panel>") + c.content + "</Panel>").c_str()), XML_SUCCESS);
    SimpleGaugeSettings settings = SimpleGaugeSettings::BeforeReading();
    SimpleGaugeSettings::Read(doc.FirstChildElement("Panel"), settings);
    EXPECT_EQ(settings.m_wPid, c.wPid);
    EXPECT_EQ(settings.m_bShowSpot, c.bShowSpot);
    EXPECT_EQ(settings.m_bShowGraph, c.bShowGraph);
    EXPECT_EQ(settings.m_nFormat, c.nFormat);
    // No case mentions Show-Name, so it stays at the true that BeforeReading gives it.
    EXPECT_TRUE(settings.m_bShowName);
  }
  // A Format written from -1 reads back as -1.
  SimpleGaugeSettings settings;
  settings.m_nFormat = -1;
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  SimpleGaugeSettings::Write(doc, panel, settings);
  // A negative Format is written as its unsigned 32-bit form and is read back through the same
  // wrap.
  EXPECT_STREQ(panel->FirstChildElement("Format")->GetText(), "4294967295");
  SimpleGaugeSettings back;
  SimpleGaugeSettings::Read(panel, back);
  EXPECT_EQ(back.m_nFormat, -1);
}

TEST(SimpleGaugeLayout, Rows) {
  auto only = [](bool name, bool spot, bool value, bool unit, bool graph) {
    SimpleGaugeSettings s;
    s.m_bShowName = name;
    s.m_bShowSpot = spot;
    s.m_bShowValue = value;
    s.m_bShowUnit = unit;
    s.m_bShowGraph = graph;
    return s;
  };
  struct Case {
    const char* name;
    SimpleGaugeSettings settings;
    int nTop;
    int nBottom;
    SimpleGaugeLayout::Rows expected;
  };
  // A new gauge over 0 .. 160 splits into a quarter (40) for the name, a half (80) for the value
  // ending at 120, and 40 for the graph. Over 10 .. 173 the height 163 gives 40 and 81, both cut
  // toward zero, so the value ends at 10 + 40 + 81 = 131 and the graph keeps the 42 pixels left
  // over. Name and value over 100 give 33 and 66, ending at 99.
  const Case cases[] = {
      // A new gauge: a quarter for the name, a half for the value, the rest for the graph.
      {"new gauge", SimpleGaugeSettings{}, 0, 160, {4, 0, 40, 120, 160}},
      {"the graph takes the remainders", SimpleGaugeSettings{}, 10, 173, {4, 10, 50, 131, 173}},
      {"value only fills the height", only(false, false, true, false, false), 0, 75, {2, 0, 0, 75, 75}},
      {"unit only is a value row", only(false, false, false, true, false), 0, 75, {2, 0, 0, 75, 75}},
      {"lamp and graph", only(false, true, false, false, true), 0, 75, {2, 0, 37, 37, 75}},
      {"name and value", only(true, false, true, false, false), 0, 100, {3, 0, 33, 99, 100}},
      {"graph only", only(false, false, false, false, true), 5, 50, {1, 5, 5, 5, 50}},
      {"nothing", only(false, false, false, false, false), 0, 160, {0, 0, 0, 0, 160}},
      {"too small for rows", SimpleGaugeSettings{}, 0, 3, {4, 0, 0, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SimpleGaugeLayout::ComputeRows(c.settings, c.nTop, c.nBottom), c.expected);
  }
  // The lamp is a square as tall as the name row from 10 to 50, so its 40 pixels run from the
  // given left edge 7 to 47.
  const PanelRect lamp = SimpleGaugeLayout::LampRect(7, {4, 10, 50, 131, 173});
  EXPECT_EQ(lamp, (PanelRect{7, 10, 47, 50}));
}

// The lamp's zone from the English value: exactly at a limit is the zone above it.
TEST(SimpleGaugeLayout, ZoneOfAValue) {
  // Each limit belongs to the zone above it: 10.0 is already yellow and 90.0 red. Values outside 0
  // .. 100, NaN and both infinities fall in red.
  const VParameter p = Limits();
  const struct {
    float value;
    Zone zone;
  } cases[] = {{-5.0f, Zone::Red},    {9.99f, Zone::Red},    {10.0f, Zone::Yellow}, {19.0f, Zone::Yellow},
               {20.0f, Zone::Normal}, {69.9f, Zone::Normal}, {70.0f, Zone::Yellow}, {89.9f, Zone::Yellow},
               {90.0f, Zone::Red},    {500.0f, Zone::Red},   {kNaN, Zone::Red},     {kInf, Zone::Red},
               {-kInf, Zone::Red}};
  for (const auto& c : cases) EXPECT_EQ(SimpleGaugeLayout::ZoneOf(c.value, p), c.zone) << c.value;
}

// The bar's inner area from x 3 to 203 (200 columns) over 0 .. 100: a limit L sits at
// column 3 + 2 L.
TEST(SimpleGaugeLayout, SegmentsFillFromTheirLowerLimitToTheValue) {
  const VParameter p = Limits();
  // GraphZones gives the five zones from low red up to high red, and spans maps each one to its
  // columns for a single value.
  const auto zones = SimpleGaugeLayout::GraphZones(p);
  auto spans = [&](float value) {
    std::vector<std::optional<Span>> out;
    for (const auto& z : zones)
      out.push_back(SimpleGaugeLayout::SegmentSpan(3, 203, 0.0f, 100.0f, z.fFrom, z.fTo, value));
    return out;
  };
  using V = std::vector<std::optional<Span>>;
  const auto none = std::nullopt;
  // Above the range: every zone whole, the last one ending at the inner right edge.
  EXPECT_EQ(spans(250.0f), (V{Span{3, 23}, Span{23, 43}, Span{43, 143}, Span{143, 183}, Span{183, 203}}));
  // A value above the maximum is taken at the maximum, so 250 and 100 give the same segments.
  EXPECT_EQ(spans(100.0f), spans(250.0f));
  // In the normal zone: the bar ends at the value.
  EXPECT_EQ(spans(50.0f), (V{Span{3, 23}, Span{23, 43}, Span{43, 103}, none, none}));
  // Exactly at a limit: the zone above it starts but covers no column yet.
  EXPECT_EQ(spans(70.0f), (V{Span{3, 23}, Span{23, 43}, Span{43, 143}, none, none}));
  // At the range's minimum only the black field shows; below it too.
  EXPECT_EQ(spans(0.0f), (V{none, none, none, none, none}));
  EXPECT_EQ(spans(-20.0f), (V{none, none, none, none, none}));
  // Positions cut toward zero: 0.1 % of 200 columns is no column.
  EXPECT_EQ(SimpleGaugeLayout::SegmentSpan(3, 203, 0.0f, 100.0f, 0.0f, 10.0f, 0.1f), std::nullopt);
  EXPECT_EQ(SimpleGaugeLayout::SegmentSpan(3, 203, 0.0f, 100.0f, 0.0f, 10.0f, 0.6f), (Span{3, 4}));
}

// Limits and values far outside the range stay inside the bar and never overflow an int.
TEST(SimpleGaugeLayout, SegmentsStayInsideTheBar) {
  const struct {
    const char* name;
    float from;
    float to;
    float value;
    std::optional<Span> expected;
  } cases[] = {
      {"a limit below the minimum starts at the inner left edge", -1.0f, 55.0f, 30.0f, Span{3, 63}},
      {"a limit above the maximum ends at the inner right edge", 50.0f, 400.0f, 300.0f, Span{103, 203}},
      {"huge limits", -3e38f, 3e38f, 3e38f, Span{3, 203}},
      {"an infinite value", 50.0f, 90.0f, kInf, Span{103, 183}},
      {"an infinite limit", -kInf, kInf, 50.0f, Span{3, 103}},
      {"a limit that is not a number", kNaN, 90.0f, 50.0f, std::nullopt},
      {"a value that is not a number", 0.0f, 90.0f, kNaN, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SimpleGaugeLayout::SegmentSpan(3, 203, 0.0f, 100.0f, c.from, c.to, c.value), c.expected);
  }
  // A bar with no width, or with its right edge left of its left edge, has no segment to draw.
  EXPECT_EQ(SimpleGaugeLayout::SegmentSpan(3, 3, 0.0f, 100.0f, 0.0f, 90.0f, 50.0f), std::nullopt);
  EXPECT_EQ(SimpleGaugeLayout::SegmentSpan(10, 3, 0.0f, 100.0f, 0.0f, 90.0f, 50.0f), std::nullopt);
}

// A range that does not run upwards, or a value that is no finite number: only the black field.
TEST(SimpleGaugeLayout, TheBarNeedsARangeAndAFiniteValue) {
  EXPECT_TRUE(SimpleGaugeLayout::GraphHasRange(0.0f, 100.0f, 50.0f));
  // A finite value far below the range still counts as having a range; the segments then show only
  // the black field.
  EXPECT_TRUE(SimpleGaugeLayout::GraphHasRange(0.0f, 100.0f, -1e30f));
  EXPECT_FALSE(SimpleGaugeLayout::GraphHasRange(50.0f, 50.0f, 50.0f));
  EXPECT_FALSE(SimpleGaugeLayout::GraphHasRange(100.0f, 0.0f, 50.0f));
  EXPECT_FALSE(SimpleGaugeLayout::GraphHasRange(0.0f, 100.0f, kInf));
  EXPECT_FALSE(SimpleGaugeLayout::GraphHasRange(0.0f, 100.0f, kNaN));
  EXPECT_FALSE(SimpleGaugeLayout::GraphHasRange(kNaN, 100.0f, 50.0f));
  EXPECT_FALSE(SimpleGaugeLayout::GraphHasRange(0.0f, kInf, 50.0f));
}

TEST(SimpleGaugeLayout, FontHeightsAreAtLeastOnePixel) {
  // Any height below one pixel, zero and negatives included, becomes 1.
  EXPECT_EQ(SimpleGaugeLayout::FontHeight(40), 40);
  EXPECT_EQ(SimpleGaugeLayout::FontHeight(1), 1);
  EXPECT_EQ(SimpleGaugeLayout::FontHeight(0), 1);
  EXPECT_EQ(SimpleGaugeLayout::FontHeight(-7), 1);
}

TEST(SimpleGaugeLayout, ValueTexts) {
  VParameter p;  // "MPH" and "KPH", "%.1f"
  auto settings = [](uint16_t pid, bool value, bool unit, bool metric) {
    SimpleGaugeSettings s;
    s.m_wPid = pid;
    s.m_bShowValue = value;
    s.m_bShowUnit = unit;
    s.m_bShowInMetric = metric;
    return s;
  };
  const struct {
    const char* name;
    SimpleGaugeSettings settings;
    float value;
    const char* expected;
  } cases[] = {
      {"value and unit", settings(84, true, true, false), 61.25f, "61.2 MPH"},
      {"metric unit", settings(84, true, true, true), 98.5f, "98.5 KPH"},
      {"value only", settings(84, true, false, false), 3.0f, "3.0"},
      {"unit only keeps its blank", settings(84, false, true, false), 3.0f, " MPH"},
      {"neither", settings(84, false, false, false), 3.0f, ""},
      {"transmission retarder off", settings(47, true, false, false), 0.0f, "Off"},
      {"transmission retarder on", settings(47, true, false, false), 1.0f, "On"},
      {"transmission retarder error", settings(47, true, false, false), 2.0f, "Error"},
      {"retarder off", settings(121, true, false, false), 0.0f, "Off"},
      {"retarder on with unit", settings(121, true, true, false), 1.0f, "On MPH"},
      {"retarder not a number", settings(121, true, false, false), kNaN, "Error"},
      {"retarder between", settings(121, true, false, false), 0.5f, "Error"},
      {"cruise text whatever the value", settings(85, true, false, false), 7.0f, "Set"},
      {"an infinite value shows no number", settings(84, true, true, false), kInf, " MPH"},
      {"nor does one that is not a number", settings(84, true, false, false), kNaN, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is the text that PID 85 shows in place of a number.
    EXPECT_EQ(SimpleGaugeLayout::ValueText(c.settings, p, c.value, "Set"), c.expected);
  }
}

// A Format from the catalogue or a screen is checked: anything but one floating conversion shows
// with "%.1f".
TEST(SimpleGaugeLayout, HostileFormatsShowWithTheFallback) {
  SimpleGaugeSettings s;
  s.m_bShowUnit = false;
  VParameter p;
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {{"%s%n", "12.3"},   {"%d", "12.3"},        {"%9999f", "12.3"},  {"%n", "12.3"},
               {"%.1f%s", "12.3"}, {"%f %f", "12.3"},     {"%*f", "12.3"},     {"", "12.3"},
               {"%.0f", "12"},     {"%5.2f%%", "12.35%"}, {"v=%g", "v=12.345"}};
  for (const auto& c : cases) {
    p.m_strFormat = c.format;
    EXPECT_EQ(SimpleGaugeLayout::ValueText(s, p, 12.345f, nullptr), c.expected) << c.format;
  }
}

TEST(SimpleGaugeLayout, NameOrAbbreviation) {
  VParameter p;
  SimpleGaugeSettings s;
  // Without the abbreviation flag the full name is shown; setting the flag switches to the short
  // form.
  EXPECT_EQ(SimpleGaugeLayout::NameText(s, p), "ROAD SPEED");
  s.m_bShowAbbreviation = true;
  EXPECT_EQ(SimpleGaugeLayout::NameText(s, p), "SPEED");
}

TEST(SimpleGaugeLayout, AlignmentOfAFormat) {
  // Formats 0 to 5 map to alignments 0, 1, 2, 2, 0, 1, so 0 and 4 share one alignment and 1 and 5
  // another. Format -1, which a file may hold as 4294967295, maps to 2.
  const int expected[] = {0, 1, 2, 2, 0, 1};
  for (int format = 0; format < 6; ++format)
    EXPECT_EQ(SimpleGaugeLayout::Alignment(format), expected[format]) << format;
  EXPECT_EQ(SimpleGaugeLayout::Alignment(-1), 2);
}

}  // namespace
