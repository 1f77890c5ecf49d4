// The diagnostics panel's screen-file elements: their order after the shared part, a round trip,
// and what an incomplete or odd element leaves of a new panel's settings.

#include "gauges/DiagPanelSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/PanelXml.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"

using namespace tinyxml2;

namespace {

// The shared part goes first, so the expected list shows DiagPanelSettings::Write adding its three
// elements after the five common ones. Read then gets this same tree, not a reparsed one.
TEST(DiagPanelSettings, ThreeElementsFollowTheSharedPartAndReadBack) {
  DiagPanelSettings settings;
  // Each value differs from a new panel's (84, unchecked, red), so a round trip that skipped any
  // element would fail.
  settings.m_wPid = 190;
  settings.m_bUseStaticColor = true;
  settings.m_crWarning = ColorRef::FromRgb(0, 160, 255);

  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = DiagPanelSettings::kType;
  PanelXml::WriteCommon(doc, panel, common);
  DiagPanelSettings::Write(doc, panel, settings);
  EXPECT_EQ(ChildNames(panel),
            (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color", "PID",
                                      "Use-Static-Color", "Warning-Color"}));
  const std::string xml = PrintXml(doc);
  EXPECT_NE(xml.find("<PID>190</PID>"), std::string::npos);
  EXPECT_NE(xml.find("<Use-Static-Color>1</Use-Static-Color>"), std::string::npos);
  // Colours are written as three attributes: FromRgb(0, 160, 255) comes out as Red 0, Green 160,
  // Blue 255.
  EXPECT_NE(xml.find("<Warning-Color Red=\"0\" Green=\"160\" Blue=\"255\"/>"), std::string::npos);

  DiagPanelSettings read;
  DiagPanelSettings::Read(panel, read);
  EXPECT_EQ(read, settings);
}

TEST(DiagPanelSettings, WhatAnElementLacksKeepsANewPanelsSetting) {
  const DiagPanelSettings fresh;
  EXPECT_EQ(fresh.m_wPid, 84);
  EXPECT_FALSE(fresh.m_bUseStaticColor);
  // The ColorRef(0x0000FF) in the cases below is this same red, since ColorRef keeps red in its
  // lowest byte.
  EXPECT_EQ(fresh.m_crWarning, ColorRef::FromRgb(255, 0, 0));

  // The expected values trace Read. A missing Blue reads as 0. PID 65646 is 65536 + 110, so 110 is
  // kept. Text that is no number keeps the default. A Warning-Color ahead of Use-Static-Color
  // leaves the colour red.
  const struct {
    const char* what;
    const char* xml;
    DiagPanelSettings expected;
  } cases[] = {
      {"nothing", "<Panel><ID>E</ID></Panel>", {}},
      {"no colour",
       "<Panel><PID>100</PID><Use-Static-Color>1</Use-Static-Color></Panel>",
       {100, true, ColorRef(0x0000FF)}},
      {"a colour without blue",
       "<Panel><PID>84</PID><Use-Static-Color>0</Use-Static-Color><Warning-Color Red=\"0\" Green=\"255\"/></Panel>",
       {84, false, ColorRef::FromRgb(0, 255, 0)}},
      {"the PID's low 16 bits", "<Panel><PID>65646</PID></Panel>", {110, false, ColorRef(0x0000FF)}},
      {"no numbers", "<Panel><PID>x</PID><Use-Static-Color>yes</Use-Static-Color></Panel>", {}},
      {"the colour found after the check",
       "<Panel><Warning-Color Red=\"1\" Green=\"2\" Blue=\"3\"/><Use-Static-Color>1</Use-Static-Color></Panel>",
       {84, true, ColorRef(0x0000FF)}},
  };
  for (const auto& c : cases) {
    XMLDocument doc;
    ASSERT_EQ(doc.Parse(c.xml), XML_SUCCESS) << c.what;
    DiagPanelSettings read;
    DiagPanelSettings::Read(doc.FirstChildElement("Panel"), read);
    EXPECT_EQ(read, c.expected) << c.what;
  }
  DiagPanelSettings untouched;
  // A null panel changes nothing.
  DiagPanelSettings::Read(nullptr, untouched);
  EXPECT_EQ(untouched, fresh);
}

}  // namespace
