// The trip odometer's and the tank minder's elements in a screen file, and where both panels put
// their items.

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/OdometerSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TripPanelLayout.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"

using namespace tinyxml2;
using Slot = TripPanelLayout::Slot;

namespace {

// A Panel element with the shared part and the settings, printed and parsed again.
template <class Settings>
std::string PanelText(const Settings& settings) {
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = Settings::kType;
  PanelXml::WriteCommon(doc, panel, common);
  Settings::Write(doc, panel, settings);
  return PrintXml(doc);
}

template <class Settings>
Settings ReadBack(const std::string& text, Settings settings = Settings{}) {
  XMLDocument doc;
  EXPECT_EQ(doc.Parse(text.c_str()), XML_SUCCESS);
  Settings::Read(doc.FirstChildElement("Panel"), settings);
  return settings;
}

std::vector<std::string> Names(const std::string& text) {
  XMLDocument doc;
  doc.Parse(text.c_str());
  return ChildNames(doc.FirstChildElement("Panel"));
}

}  // namespace

TEST(OdometerSettings, TheTwelveElementsInOrderReadBack) {
  OdometerSettings s;
  s.m_bShowFuel = false;
  s.m_bLocked = true;
  s.m_bShowHours = false;
  s.m_bShowSpeed = false;
  s.m_nFontFormat = 2;
  s.m_bShowUnits = false;
  s.m_bShowInMetric = true;
  s.m_bUseStaticColor = true;
  s.m_bLayoutHorizontal = true;
  s.m_strFileName = "/home/driver/Trip & Co.trp.xml";
  const std::string text = PanelText(s);
  EXPECT_EQ(Names(text), (std::vector<std::string>{
                             "ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color", "Show-Fuel-Locked",
                             "Show-Hours", "Show-Miles", "Show-MPG", "Show-Speed", "Font-Format", "Show-Captions",
                             "Show-Units", "Show-In-Metric", "Use-Static-Color", "Layout-Horizontal", "File-Name"}));
  EXPECT_NE(text.find("<Show-Fuel-Locked>2</Show-Fuel-Locked>"), std::string::npos);
  EXPECT_EQ(ReadBack<OdometerSettings>(text), s);
}

// Fuel and lock share one element: bit 0 the fuel, bit 1 the lock.
TEST(OdometerSettings, FuelAndLockShareAnElement) {
  const struct {
    const char* value;
    bool bFuel, bLocked;
  } cases[] = {{"0", false, false}, {"1", true, false}, {"2", false, true}, {"3", true, true}};
  for (const auto& c : cases) {
    const OdometerSettings s =
        ReadBack<OdometerSettings>(std::string("<Panel><Show-Fuel-Locked>") + c.value + "</Show-Fuel-Locked></Panel>");
    EXPECT_EQ(s.m_bShowFuel, c.bFuel) << c.value;
    EXPECT_EQ(s.m_bLocked, c.bLocked) << c.value;
  }
}

// What is missing or not a number keeps its value; an empty File-Name is an empty name.
TEST(OdometerSettings, OddAndMissingElements) {
  OdometerSettings before;
  before.m_strFileName = "kept.trp.xml";
  const OdometerSettings s = ReadBack<OdometerSettings>(
      "<Panel><Show-Fuel-Locked>x</Show-Fuel-Locked><Show-Miles>0</Show-Miles><Font-Format>1</Font-Format>"
      "<Layout-Horizontal>1</Layout-Horizontal><File-Name/></Panel>",
      before);
  OdometerSettings expected = before;
  expected.m_bShowMiles = false;
  expected.m_nFontFormat = 1;
  expected.m_bLayoutHorizontal = true;
  expected.m_strFileName.clear();
  EXPECT_EQ(s, expected);
  // Each element is looked for after the one before it: a Show-Miles ahead of Show-Hours is not read.
  EXPECT_TRUE(
      ReadBack<OdometerSettings>("<Panel><Show-Miles>0</Show-Miles><Show-Hours>0</Show-Hours></Panel>").m_bShowMiles);
}

TEST(TankMinderSettings, TheThirteenElementsInOrderReadBack) {
  TankMinderSettings s;
  s.m_bShowRange = false;
  s.m_nFontFormat = 1;
  s.m_bShowCaptions = false;
  s.m_bShowInMetric = true;
  s.m_bUseRollingMpg = false;
  s.m_bLayoutHorizontal = true;
  s.m_dTankSize = 0.1 + 0.2;
  s.m_dTankSizeMetric = 378.0;
  s.m_strFileName = "Tnk73886547107.trp";
  const std::string text = PanelText(s);
  EXPECT_EQ(Names(text),
            (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color",
                                      "Show-Fuel", "Show-Miles-To-Empty", "Show-MPG", "Font-Format", "Show-Captions",
                                      "Show-Units", "Show-In-Metric", "Use-Static-Color", "Use-Rolling-MPG",
                                      "Layout-Horizontal", "Tank-Size", "Tank-Size-Metric", "File-Name"}));
  EXPECT_NE(text.find("<Tank-Size>0.30000000000000004</Tank-Size>"), std::string::npos);
  EXPECT_EQ(ReadBack<TankMinderSettings>(text), s);
  // A new panel's tank, written as it is.
  EXPECT_NE(PanelText(TankMinderSettings{}).find("<Tank-Size-Metric>378.5412</Tank-Size-Metric>"), std::string::npos);
}

TEST(TankMinderSettings, SizesThatAreNoNumbersKeepTheirValues) {
  const TankMinderSettings s = ReadBack<TankMinderSettings>(
      "<Panel><Tank-Size>inf</Tank-Size><Tank-Size-Metric>abc</Tank-Size-Metric><File-Name>T.trp</File-Name></Panel>");
  EXPECT_EQ(s.m_dTankSize, 100.0);
  EXPECT_EQ(s.m_dTankSizeMetric, 378.5412);
  EXPECT_EQ(s.m_strFileName, "T.trp");
}

TEST(TripPanelLayout, SideBySide) {
  // 200 x 160 with captions and units: four rows of 40, five columns of 40.
  auto layout = TripPanelLayout::Compute({0, 0, 200, 160}, 5, true, true, true, 1);
  ASSERT_EQ(layout.slotRects.size(), 5u);
  EXPECT_EQ(layout.slotRects[2], (Slot{{80, 40, 120, 120}, {80, 0, 120, 40}, {80, 120, 120, 160}}));
  EXPECT_EQ(layout.nValueFont, 80);
  EXPECT_EQ(layout.nCaptionFont, 40);
  EXPECT_EQ(layout.nValueAlignment, 1);
  EXPECT_EQ(layout.nCaptionAlignment, 1);
  EXPECT_EQ(layout.nUnitAlignment, 1);

  // Without captions and units the values take the whole height; 3 items in 100 leave a column
  // of 1 at the right; alignment 3 is right.
  layout = TripPanelLayout::Compute({8, 16, 108, 76}, 3, true, false, false, 3);
  EXPECT_EQ(layout.slotRects[0].value, (PanelRect{8, 16, 41, 76}));
  EXPECT_EQ(layout.slotRects[2].value, (PanelRect{74, 16, 107, 76}));
  EXPECT_TRUE(layout.slotRects[2].caption.IsEmpty());
  EXPECT_EQ(layout.nValueFont, 60);
  EXPECT_EQ(layout.nValueAlignment, 2);
}

TEST(TripPanelLayout, OneRowPerItem) {
  // 300 x 150, three items: rows of 50; labels from x = 200; values right-aligned to 195; captions
  // the top 20 pixels, units 20 pixels from the middle of the row; whatever the alignment setting.
  auto layout = TripPanelLayout::Compute({0, 0, 300, 150}, 3, false, true, true, 1);
  ASSERT_EQ(layout.slotRects.size(), 3u);
  EXPECT_EQ(layout.slotRects[1], (Slot{{0, 50, 195, 100}, {200, 50, 300, 70}, {200, 75, 300, 95}}));
  EXPECT_EQ(layout.nValueFont, 50);
  EXPECT_EQ(layout.nCaptionFont, 20);
  EXPECT_EQ(layout.nUnitFont, 20);
  EXPECT_EQ(layout.nValueAlignment, 2);
  EXPECT_EQ(layout.nCaptionAlignment, 0);
  EXPECT_EQ(layout.nUnitAlignment, 0);

  // Without captions and units: two columns, the values nearly the whole width.
  layout = TripPanelLayout::Compute({0, 0, 301, 100}, 2, false, false, false, 0);
  EXPECT_EQ(layout.slotRects[0].value, (PanelRect{0, 0, 295, 50}));

  // Too small for its items: fonts stay at least a pixel high.
  layout = TripPanelLayout::Compute({0, 0, 20, 3}, 5, false, true, true, 0);
  EXPECT_EQ(layout.nValueFont, 1);
  EXPECT_EQ(layout.nCaptionFont, 1);
  EXPECT_EQ(layout.nUnitFont, 1);
  EXPECT_TRUE(TripPanelLayout::Compute({0, 0, 200, 160}, 0, true, true, true, 0).slotRects.empty());
}
