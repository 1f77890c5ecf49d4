// The histogram without a window: its elements, the typed update rate, when it samples, the row
// of a value, and its chart scrolling column by column.

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/HistogramHistory.h"
#include "gauges/HistogramSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/SeriesColors.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace tinyxml2;

namespace {

// Three PIDs become three Param elements between the flags and Scan-Rate, and Number-of-Pids gives
// their count.
TEST(HistogramSettings, ItsElementsInOrderReadBack) {
  HistogramSettings s;
  s.m_pids = {190, 110, 100};
  s.m_bShowInMetric = true;
  s.m_bUseStaticColor = true;
  // The list and rate differ from a new panel's {84} and 1, so the round trip shows both were
  // read.
  s.m_nScanRate = 60;
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = HistogramSettings::kType;
  PanelXml::WriteCommon(doc, panel, common);
  HistogramSettings::Write(doc, panel, s);
  EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color",
                                                         "Explicit-Color", "Number-of-Pids", "Show-In-Metric",
                                                         "Use-Static-Color", "Param", "Param", "Param", "Scan-Rate"}));
  EXPECT_STREQ(panel->FirstChildElement("Number-of-Pids")->GetText(), "3");
  EXPECT_STREQ(panel->FirstChildElement("Scan-Rate")->GetText(), "60");
  // The first Param holds the first PID, so list order is kept.
  EXPECT_EQ(panel->FirstChildElement("Param")->IntAttribute("PID"), 190);

  XMLDocument reread;
  // Reading the printed text rather than the tree makes the round trip pass through the file form.
  ASSERT_EQ(reread.Parse(PrintXml(doc).c_str()), XML_SUCCESS);
  HistogramSettings back;
  HistogramSettings::Read(reread.FirstChildElement("Panel"), back);
  EXPECT_EQ(back, s);
}

TEST(HistogramSettings, OddFiles) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<uint16_t> pids;
    unsigned nRate;
  };
  // A new panel's list {84} and rate 1 stay where the file gives nothing usable. A count of 0
  // ignores the Param present yet still reads Scan-Rate 9. Both forms of -1 end at 1, not 60. A
  // Scan-Rate ahead of Number-of-Pids is not found.
  const Case cases[] = {
      {"nothing", "", {84}, 1},
      {"fewer Params than the count",
       "<Number-of-Pids>3</Number-of-Pids><Param PID=\"5\"/><Scan-Rate>9</Scan-Rate>",
       {5},
       9},
      {"a count of 0", "<Number-of-Pids>0</Number-of-Pids><Param PID=\"5\"/><Scan-Rate>9</Scan-Rate>", {84}, 9},
      // A rate outside what the dialog takes is brought into 1 to 60, so the chart samples.
      {"Scan-Rate -1 written unsigned",
       "<Number-of-Pids>1</Number-of-Pids><Param PID=\"5\"/><Scan-Rate>4294967295</Scan-Rate>",
       {5},
       1},
      {"Scan-Rate -1", "<Number-of-Pids>1</Number-of-Pids><Param PID=\"5\"/><Scan-Rate>-1</Scan-Rate>", {5}, 1},
      {"Scan-Rate 0", "<Number-of-Pids>1</Number-of-Pids><Param PID=\"5\"/><Scan-Rate>0</Scan-Rate>", {5}, 1},
      {"Scan-Rate 61", "<Number-of-Pids>1</Number-of-Pids><Param PID=\"5\"/><Scan-Rate>61</Scan-Rate>", {5}, 60},
      {"Scan-Rate before the list is not read",
       "<Scan-Rate>9</Scan-Rate><Number-of-Pids>1</Number-of-Pids><Param PID=\"5\"/>",
       {5},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XMLDocument doc;
    // Each case holds only the panel's children, and they are wrapped here.
    ASSERT_EQ(doc.Parse((std::string("<Panel>") + c.content + "</Panel>").c_str()), XML_SUCCESS);
    HistogramSettings s;
    HistogramSettings::Read(doc.FirstChildElement("Panel"), s);
    EXPECT_EQ(s.m_pids, c.pids);
    EXPECT_EQ(s.m_nScanRate, c.nRate);
  }
}

TEST(HistogramSettings, TheTypedUpdateRate) {
  using R = HistogramSettings::RateInput;
  // Blanks around the number and leading zeros are taken. A sign, a suffix or a decimal point is
  // not a number. 0, 61 and a value too large for 64 bits are out of range.
  const struct {
    const char* text;
    R result;
    unsigned nRate;
  } cases[] = {{"1", R::Ok, 1},
               {"60", R::Ok, 60},
               {" 7 ", R::Ok, 7},
               {"007", R::Ok, 7},
               {"0", R::OutOfRange, 0},
               {"61", R::OutOfRange, 0},
               {"99999999999999999999", R::OutOfRange, 0},
               {"", R::NotANumber, 0},
               {"  ", R::NotANumber, 0},
               {"-5", R::NotANumber, 0},
               {"5s", R::NotANumber, 0},
               {"1.5", R::NotANumber, 0}};
  for (const auto& c : cases) {
    // nRate starts at 0 for each text, so a refusal that still stored a number would show.
    unsigned nRate = 0;
    EXPECT_EQ(HistogramSettings::ParseScanRate(c.text, nRate), c.result) << '"' << c.text << '"';
    EXPECT_EQ(nRate, c.nRate) << '"' << c.text << '"';
  }
}

// A sample every Scan-Rate + 1 ticks of the one-second timer.
TEST(HistogramHistory, SamplesEveryScanRatePlusOneSeconds) {
  // The first sample comes at second nRate + 1, then one every nRate + 1 seconds. Rate 0 samples
  // each second, and rate 2 at seconds 3, 6 and 9. Over 130 seconds, rate 60 samples at 61 and
  // 122, so one gap is checked.
  for (const unsigned nRate : {0u, 1u, 2u, 60u}) {
    unsigned nTicks = 0;
    std::vector<int> due;
    for (int second = 1; second <= 130; ++second)
      if (HistogramHistory::SampleDue(nTicks, nRate)) due.push_back(second);
    ASSERT_FALSE(due.empty()) << nRate;
    EXPECT_EQ(due[0], static_cast<int>(nRate) + 1) << nRate;
    for (size_t i = 1; i < due.size(); ++i) EXPECT_EQ(due[i] - due[i - 1], static_cast<int>(nRate) + 1) << nRate;
  }
  // A rate the dialog would refuse never wraps into sampling at once.
  unsigned nTicks = 0;
  // In unsigned arithmetic 4294967295 + 1 is 0. The test holds that this rate gives no sample in
  // 1000 ticks.
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(HistogramHistory::SampleDue(nTicks, 4294967295u));
}

TEST(HistogramHistory, TheRowOfAValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float v, fMin, fMax;
    std::optional<int> row;
  };
  // Row 0 is the top and 59 the bottom. In 0 to 90, -1 gives trunc(-0.66) = 0, which is row 59. -2
  // gives trunc(-1.31) = -1, which is row 60, past the bottom, so there is no dot.
  const Case cases[] = {
      {"half", 45.0f, 0.0f, 90.0f, 30},  // 59 - trunc(0.5 x 59)
      {"at Gauge-Max the top", 90.0f, 0.0f, 90.0f, 0},
      {"above Gauge-Max the top", 500.0f, 0.0f, 90.0f, 0},
      {"an infinite value the top", inf, 0.0f, 90.0f, 0},
      {"at Gauge-Min the bottom", 0.0f, 0.0f, 90.0f, 59},
      {"a little below Gauge-Min still the bottom", -1.0f, 0.0f, 90.0f, 59},
      {"far enough below leaves no dot", -2.0f, 0.0f, 90.0f, std::nullopt},
      {"very far below leaves no dot", -1e30f, 0.0f, 90.0f, std::nullopt},
      {"an offset range", 14.0f, 8.0f, 16.0f, 15},  // 59 - trunc(0.75 x 59) = 59 - 44
      {"an empty range leaves no dot", 5.0f, 5.0f, 5.0f, std::nullopt},
      {"a range running down leaves no dot", 5.0f, 9.0f, 1.0f, std::nullopt},
      {"not a number leaves no dot", nan, 0.0f, 90.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HistogramHistory::DotRow(c.v, c.fMin, c.fMax), c.row);
  }
}

// Each sample moves every column one to the left and starts the newest in the background given;
// a dot walks left one column per sample and is gone after 60.
TEST(HistogramHistory, ColumnsShiftLeftAndTheNewestTakesTheBackground) {
  // ColorRef keeps red in its lowest byte, hence the names. Column 59 is the newest, at the right.
  const ColorRef white(0xFFFFFF), grey(0x282828), blue(0xFF0000), red(0x0000FF);
  HistogramHistory history(white);
  history.SetDot(10, blue);
  history.SetDot(-1, red);  // outside: nothing
  // Row 60 is past the last row, 59, so it draws nothing either.
  history.SetDot(60, red);
  EXPECT_EQ(history.Pixel(59, 10), blue);
  EXPECT_EQ(history.Pixel(59, 0), white);
  EXPECT_EQ(history.Pixel(59, 59), white);
  // After one scroll the dot sits in column 58, and column 59 is grey from top to bottom.
  history.Scroll(grey);
  EXPECT_EQ(history.Pixel(58, 10), blue);
  EXPECT_EQ(history.Pixel(59, 10), grey);
  EXPECT_EQ(history.Pixel(57, 10), white);
  for (int y = 0; y < HistogramHistory::kSize; ++y) EXPECT_EQ(history.Pixel(59, y), grey);
  // With 59 scrolls in all, the dot reaches column 0.
  for (int i = 0; i < 58; ++i) history.Scroll(grey);
  EXPECT_EQ(history.Pixel(0, 10), blue);
  EXPECT_EQ(history.Pixel(0, 11), white) << "the oldest column was cleared with the colour of its day";
  // The 60th scroll pushes the last white column out.
  history.Scroll(grey);
  for (int x = 0; x < HistogramHistory::kSize; ++x)
    for (int y = 0; y < HistogramHistory::kSize; ++y) ASSERT_EQ(history.Pixel(x, y), grey);
  // The pixels as the panel draws them: 0xFFRRGGBB.
  history.SetDot(0, ColorRef(0x123456));
  // Bits runs row by row, 60 to a row, so index 59 is column 59 of row 0, where the dot was set.
  // 0x123456 holds red 0x56, green 0x34 and blue 0x12.
  EXPECT_EQ(history.Bits()[59], 0xFF563412u);
  // Index 60 starts row 1, which is still grey.
  EXPECT_EQ(history.Bits()[60], 0xFF282828u);
}

// A sample looks each parameter up by number as it is taken: one missing from the catalogue sets
// no dot, one added meanwhile does; later entries paint over earlier ones; the sixth and seventh
// take the first and second colours.
TEST(HistogramHistory, ASampleLooksEachParameterUpAndDotsItsColour) {
  EnsureValueStore();
  const auto define = [](uint16_t pid, float fMin, float fMax) {
    auto p = std::make_unique<VParameter>();
    p->m_wPid = pid;
    p->m_fGaugeMin = fMin;
    p->m_fGaugeMax = fMax;
    g_parameterList.AddTail(std::move(p));
  };
  // Parameters the store knows; the eighth has no definition at first and stands where the
  // seventh does.
  const std::vector<uint16_t> pids{84, 190, 110, 100, 102, 183, 175, 177};
  // With a gauge range of 0 to 59, a whole value v lands on row 59 - v. Values 5, 10, ... 35 give
  // rows 54, 49, ... 24, and the eighth's 35 shares row 24 with the seventh.
  const auto valueOf = [](size_t i) { return i == 7 ? 35.0f : 5.0f * static_cast<float>(i + 1); };
  const auto rowOf = [&](size_t i) { return *HistogramHistory::DotRow(valueOf(i), 0.0f, 59.0f); };
  for (size_t i = 0; i < pids.size(); ++i) {
    if (i < 7) define(pids[i], 0.0f, 59.0f);
    // All eight get a value, 177 too, so only its missing definition keeps it out of the first
    // sample.
    g_pJ1939Parser->SetValue(pids[i], 0, 0.0f, valueOf(i));
  }
  const ColorRef back(0x282828);
  HistogramHistory history(back);
  history.Sample(pids, back);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(history.Pixel(59, rowOf(i)), SeriesColors::Strong(static_cast<int>(i))) << i;
  // Strong cycles by five, so positions 5 and 6 repeat colours 0 and 1.
  EXPECT_EQ(history.Pixel(59, rowOf(5)), SeriesColors::Strong(0)) << "the sixth takes the first colour";
  EXPECT_EQ(history.Pixel(59, rowOf(6)), SeriesColors::Strong(1));

  define(177, 0.0f, 59.0f);
  // Between the two samples, 177 gains a definition and 84 loses its own.
  ASSERT_TRUE(g_parameterList.Remove(FindParameter(84)));
  history.Sample(pids, back);
  EXPECT_EQ(history.Pixel(58, rowOf(0)), SeriesColors::Strong(0)) << "the older column keeps its dot";
  EXPECT_EQ(history.Pixel(59, rowOf(0)), back);
  // Strong(7) is Strong(2). Drawn after the seventh, it covers row 24.
  EXPECT_EQ(history.Pixel(59, rowOf(6)), SeriesColors::Strong(7)) << "the eighth paints over the seventh";
  // The catalogue and the store are emptied for the tests that follow.
  g_parameterList.RemoveAll();
  g_pJ1939Parser->Reset();
}

}  // namespace
