// The scan gauge without a window: its elements after the simple gauge's, the speed slider's
// triangular numbers, and the walk through its list.

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/PanelXml.h"
#include "gauges/ScanGaugeCycle.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/SimpleGaugeSettings.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"

using namespace tinyxml2;

namespace {

TEST(ScanGaugeSettings, ItsElementsFollowTheSimpleGaugesAndReadBack) {
  SimpleGaugeSettings simple;
  simple.m_wPid = 190;
  ScanGaugeSettings scan;
  scan.m_pids = {110, 190, 100};
  scan.m_nScanSpeed = 10;

  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = ScanGaugeSettings::kType;
  PanelXml::WriteCommon(doc, panel, common);
  SimpleGaugeSettings::Write(doc, panel, simple);
  ScanGaugeSettings::Write(doc, panel, scan);
  EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"ID",
                                                         "Rect-Cord",
                                                         "BackGround-Color",
                                                         "Base-Color",
                                                         "Explicit-Color",
                                                         "PID",
                                                         "Show-Spot",
                                                         "Show-Name",
                                                         "Show-Value",
                                                         "Show-Unit",
                                                         "Show-Graph",
                                                         "Show-Abbreviation",
                                                         "Show-In-Metric",
                                                         "Use-Static-Color",
                                                         "Format",
                                                         "Scan-Speed",
                                                         "Num-Pids",
                                                         "Param",
                                                         "Param",
                                                         "Param"}));
  EXPECT_STREQ(panel->FirstChildElement("ID")->GetText(), "2");
  EXPECT_STREQ(panel->FirstChildElement("Scan-Speed")->GetText(), "10");
  EXPECT_STREQ(panel->FirstChildElement("Num-Pids")->GetText(), "3");
  EXPECT_EQ(panel->LastChildElement("Param")->IntAttribute("Pid"), 100);

  XMLDocument reread;
  ASSERT_EQ(reread.Parse(PrintXml(doc).c_str()), XML_SUCCESS);
  const XMLElement* back = reread.FirstChildElement("Panel");
  SimpleGaugeSettings simpleBack = SimpleGaugeSettings::BeforeReading();
  SimpleGaugeSettings::Read(back, simpleBack);
  ScanGaugeSettings scanBack;
  ScanGaugeSettings::Read(back, scanBack);
  EXPECT_EQ(simpleBack, simple);
  EXPECT_EQ(scanBack, scan);
}

// What a screen file may hold: the list is clamped to 99 and stops at the first missing Param; a
// count of 0 (or none) keeps a new gauge's list.
TEST(ScanGaugeSettings, OddListsAndSpeeds) {
  struct Case {
    const char* name;
    const char* content;
    int nSpeed;
    std::vector<uint16_t> pids;
  };
  const Case cases[] = {
      {"nothing", "", 6, {84}},
      {"speed only", "<Scan-Speed>21</Scan-Speed>", 21, {84}},
      {"a count of 0", "<Scan-Speed>1</Scan-Speed><Num-Pids>0</Num-Pids><Param Pid=\"9\"/>", 1, {84}},
      {"fewer Params than the count", "<Num-Pids>4</Num-Pids><Param Pid=\"9\"/><Param Pid=\"10\"/>", 6, {9, 10}},
      {"a count that is not a number", "<Num-Pids>many</Num-Pids><Param Pid=\"9\"/>", 6, {84}},
      {"the PID attribute of the simple gauge's spelling is not read",
       "<Num-Pids>1</Num-Pids><Param PID=\"9\"/>",
       6,
       {0}},
      {"a negative speed is kept", "<Scan-Speed>-3</Scan-Speed>", -3, {84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XMLDocument doc;
    ASSERT_EQ(doc.Parse((std::string("<Panel><PID>84</PID>") + c.content + "</Panel>").c_str()), XML_SUCCESS);
    ScanGaugeSettings settings;
    ScanGaugeSettings::Read(doc.FirstChildElement("Panel"), settings);
    EXPECT_EQ(settings.m_nScanSpeed, c.nSpeed);
    EXPECT_EQ(settings.m_pids, c.pids);
  }
}

// Slider positions stand for the triangular numbers; a speed between two of them opens at the
// position the formula gives, so an OK without moving the slider rounds it to a triangular number.
TEST(ScanGaugeSettings, TheSpeedSliderMapsTriangularNumbers) {
  const struct {
    int nPosition;
    int nSpeed;
  } exact[] = {{1, 1}, {2, 3}, {3, 6}, {4, 10}, {5, 15}, {6, 21}, {7, 28}, {8, 36}};
  for (const auto& e : exact) {
    EXPECT_EQ(ScanGaugeSettings::ScanSpeedOf(e.nPosition), e.nSpeed) << e.nPosition;
    EXPECT_EQ(ScanGaugeSettings::SliderPosition(e.nSpeed), e.nPosition) << e.nSpeed;
  }
  const struct {
    int nSpeed;
    int nPosition;
  } between[] = {{0, 0},  {2, 1},       {4, 2},
                 {5, 2},  {7, 3},       {8, 3},
                 {9, 4},  {14, 5},      {35, 8},
                 {37, 8}, {1000000, 8}, {std::numeric_limits<int>::max(), 8},
                 {-1, 0}, {-5, 0},      {std::numeric_limits<int>::min(), 0}};
  for (const auto& b : between) EXPECT_EQ(ScanGaugeSettings::SliderPosition(b.nSpeed), b.nPosition) << b.nSpeed;
  // A file's speed of 4 opens at position 2 and is written back as 3.
  EXPECT_EQ(ScanGaugeSettings::ScanSpeedOf(ScanGaugeSettings::SliderPosition(4)), 3);
  // Positions outside the slider's range are taken at its ends.
  EXPECT_EQ(ScanGaugeSettings::ScanSpeedOf(0), 1);
  EXPECT_EQ(ScanGaugeSettings::ScanSpeedOf(9), 36);
}

// The PIDs a gauge shows tick by tick.
std::vector<uint16_t> Walk(ScanGaugeCycle& cycle, const std::vector<uint16_t>& pids, int nSpeed, uint16_t& wPid,
                           int nTicks) {
  std::vector<uint16_t> shown;
  for (int i = 0; i < nTicks; ++i) {
    cycle.Tick(pids, nSpeed, wPid);
    shown.push_back(wPid);
  }
  return shown;
}

TEST(ScanGaugeCycle, ShowsItsOwnPidThenWalksTheListFromTheSecondEntry) {
  struct Case {
    const char* name;
    std::vector<uint16_t> pids;
    int nSpeed;
    uint16_t wStart;
    std::vector<uint16_t> shown;
  };
  const Case cases[] = {
      {"one per tick", {1, 2, 3}, 1, 50, {2, 3, 1, 2, 3, 1, 2}},
      {"every third tick", {1, 2, 3}, 3, 50, {50, 50, 2, 2, 2, 3, 3, 3, 1}},
      {"one entry switches to itself", {84}, 2, 84, {84, 84, 84, 84}},
      {"a speed of 0 switches on every tick", {1, 2}, 0, 50, {2, 1, 2}},
      {"a negative speed too", {1, 2}, -7, 50, {2, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScanGaugeCycle cycle;
    uint16_t wPid = c.wStart;
    EXPECT_EQ(Walk(cycle, c.pids, c.nSpeed, wPid, static_cast<int>(c.shown.size())), c.shown);
  }

  // A new gauge's default speed: 3 seconds per parameter, and the switch says so.
  ScanGaugeCycle cycle;
  uint16_t wPid = 84;
  const std::vector<uint16_t> pids{84, 190};
  int switches = 0;
  for (int i = 0; i < 12; ++i) switches += cycle.Tick(pids, ScanGaugeSettings{}.m_nScanSpeed, wPid) ? 1 : 0;
  EXPECT_EQ(switches, 2);
  EXPECT_EQ(wPid, 84);
}

// The list shortened in the dialog while the index stands beyond its new end: the next switch
// starts at the first entry, never past the end.
TEST(ScanGaugeCycle, AShortenedListStartsAgainAtItsFirstEntry) {
  ScanGaugeCycle cycle;
  uint16_t wPid = 0;
  const std::vector<uint16_t> longList{1, 2, 3, 4, 5};
  Walk(cycle, longList, 1, wPid, 4);
  ASSERT_EQ(wPid, 5);
  ASSERT_EQ(cycle.m_nIndex, 4);
  const std::vector<uint16_t> shortList{7, 8};
  EXPECT_EQ(Walk(cycle, shortList, 1, wPid, 3), (std::vector<uint16_t>{7, 8, 7}));
  // An index at the new end exactly wraps too.
  cycle.m_nIndex = 1;
  EXPECT_EQ(Walk(cycle, {9}, 1, wPid, 2), (std::vector<uint16_t>{9, 9}));
  // An empty list never switches.
  EXPECT_FALSE(cycle.Tick({}, 1, wPid));
  EXPECT_EQ(wPid, 9);
}

}  // namespace
