// The shared part of a screen file's Panel element: written in its order, read back whatever is
// missing or odd in it, and each panel found by its Number.

#include "gauges/PanelXml.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"

using namespace tinyxml2;

namespace {

TEST(PanelXml, TheSharedPartIsWrittenInOrderAndReadBackWhole) {
  PanelXml::Common common;
  common.cType = '0';
  // A negative top edge checks that the sign survives the write and the read.
  common.rect = {13, -8, 173, 152};
  common.crBack = ColorRef(0x53A9FF);  // a different value in each byte
  // Red sits in the low byte of a ColorRef, so 0xFF0000 is written as Red 0, Green 0, Blue 255, as
  // the Base-Color checks below confirm.
  common.crBase = ColorRef(0xFF0000);
  common.crExplicit = ColorRef(0x010203);

  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::WriteCommon(doc, panel, common);
  // The children must come in exactly this order; the ID text is the panel type character.
  EXPECT_EQ(ChildNames(panel),
            (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color"}));
  EXPECT_STREQ(panel->FirstChildElement("ID")->GetText(), "0");
  const XMLElement* base = panel->FirstChildElement("Base-Color");
  EXPECT_EQ(base->IntAttribute("Red", -1), 0);
  EXPECT_EQ(base->IntAttribute("Green", -1), 0);
  EXPECT_EQ(base->IntAttribute("Blue", -1), 255);

  XMLDocument reread;
  // Parsing the printed text means the read works from the saved form, not from the elements still
  // held in memory.
  ASSERT_EQ(reread.Parse(PrintXml(doc).c_str()), XML_SUCCESS);
  PanelXml::Common back;
  PanelXml::ReadCommon(reread.FirstChildElement("Panel"), back);
  EXPECT_EQ(back, common);
}

// What is missing or not a number keeps a new panel's value: no rectangle, white.
TEST(PanelXml, MissingAndOddValuesKeepANewPanelsValues) {
  struct Case {
    const char* name;
    const char* panel;
    PanelXml::Common expected;
  };
  // The Number attribute is ignored here. An attribute that is missing or not a number keeps its
  // earlier value: Green "zero" stays 0xFF, while Blue 0 gives 0x00FFFF. Colours keep their low
  // byte (256→0, −1→0xFF, 300→0x2C), and rectangle coordinates are clamped to ±16384.
  const Case cases[] = {
      {"nothing", "<Panel Number=\"1\"><ID>0</ID></Panel>", {}},
      {"no rectangle",
       "<Panel><BackGround-Color Red=\"1\" Green=\"2\" Blue=\"3\"/></Panel>",
       {'0', {}, ColorRef(0x030201), ColorRef(0xFFFFFF), ColorRef(0xFFFFFF)}},
      {"some attributes",
       "<Panel><Rect-Cord Top-Left:X=\"8\" Bottom-Right:Y=\"x\" Bottom-Right:X=\"96\"/>"
       "<Explicit-Color Green=\"zero\" Blue=\"0\"/></Panel>",
       {'0', {8, 0, 96, 0}, ColorRef(0xFFFFFF), ColorRef(0xFFFFFF), ColorRef(0x00FFFF)}},
      {"low byte of colours",
       "<Panel><Base-Color Red=\"256\" Green=\"-1\" Blue=\"300\"/></Panel>",
       {'0', {}, ColorRef(0xFFFFFF), ColorRef(0x2CFF00), ColorRef(0xFFFFFF)}},
      {"huge rectangle",
       "<Panel><Rect-Cord Top-Left:X=\"-2147483648\" Top-Left:Y=\"-99999999999\" Bottom-Right:X=\"2147483647\" "
       "Bottom-Right:Y=\"99999999999999999999\"/></Panel>",
       {'0', {-16384, -16384, 16384, 16384}, ColorRef(0xFFFFFF), ColorRef(0xFFFFFF), ColorRef(0xFFFFFF)}},
  };
  for (const Case& c : cases) {
    XMLDocument doc;
    ASSERT_EQ(doc.Parse(c.panel), XML_SUCCESS) << c.name;
    PanelXml::Common common;
    PanelXml::ReadCommon(doc.FirstChildElement("Panel"), common);
    EXPECT_EQ(common, c.expected) << c.name;
  }
  PanelXml::Common untouched;
  // A null element changes nothing: the Common keeps a new panel's values.
  PanelXml::ReadCommon(nullptr, untouched);
  EXPECT_EQ(untouched, PanelXml::Common{});
}

}  // namespace
