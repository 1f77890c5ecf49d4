// The message panel's elements of a screen file.

#include "tools/MessagePanelSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>

#include "tests/support/SavedXml.h"

namespace {

// Wraps the elements in a Panel with its ID and reads them over settings, which is taken by value,
// so each element that is absent keeps the value passed in.
MessagePanelSettings Read(const std::string& elements, MessagePanelSettings settings = {}) {
  tinyxml2::XMLDocument doc;
  EXPECT_EQ(doc.Parse(("<Panel Number=\"1\"><ID>C</ID>" + elements + "</Panel>").c_str()), tinyxml2::XML_SUCCESS);
  MessagePanelSettings::Read(doc.RootElement(), settings);
  return settings;
}

TEST(MessagePanelSettings, WrittenAndReadBack) {
  MessagePanelSettings settings;
  settings.m_byNumLines = 12;
  settings.m_wPid = 190;
  settings.m_bPidLimited = false;
  settings.m_bUseStaticColor = true;
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  // Write adds the four elements in this order and writes a bool as 1.
  MessagePanelSettings::Write(doc, panel, settings);
  EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"Num-Lines", "PID", "PID-Limited", "Use-Static-Color"}));
  EXPECT_STREQ(panel->FirstChildElement("Use-Static-Color")->GetText(), "1");
  // The read starts from other values, so each field that compares equal must have come from the
  // elements.
  MessagePanelSettings read{};
  read.m_byNumLines = 1;
  MessagePanelSettings::Read(panel, read);
  EXPECT_EQ(read, settings);
}

TEST(MessagePanelSettings, ElementsMissingOrOdd) {
  MessagePanelSettings preset;
  preset.m_byNumLines = 7;
  preset.m_wPid = 84;
  struct Case {
    const char* name;
    std::string elements;
    MessagePanelSettings expected;
  };
  const auto with = [&](auto change) {
    MessagePanelSettings s = preset;
    change(s);
    return s;
  };
  // Numbers keep only their low bits: 256 lines becomes 0 and PID 65646 becomes 110.
  // Use-Static-Color 5 counts as true, and a line count that is no number keeps the preset.
  const Case cases[] = {
      {"none", "", preset},
      {"all",
       "<Num-Lines>3</Num-Lines><PID>110</PID><PID-Limited>1</PID-Limited><Use-Static-Color>5</Use-Static-Color>",
       with([](auto& s) { s.m_byNumLines = 3, s.m_wPid = 110, s.m_bPidLimited = true, s.m_bUseStaticColor = true; })},
      {"low bits", "<Num-Lines>256</Num-Lines><PID>65646</PID>",
       with([](auto& s) { s.m_byNumLines = 0, s.m_wPid = 110; })},
      {"no number", "<Num-Lines>many</Num-Lines><PID>190</PID>", with([](auto& s) { s.m_wPid = 190; })},
      {"read in order", "<PID>190</PID><Num-Lines>2</Num-Lines><PID-Limited>1</PID-Limited>",
       with([](auto& s) { s.m_byNumLines = 2, s.m_bPidLimited = true; })},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.elements, preset), c.expected) << c.name;
  MessagePanelSettings unchanged = preset;
  // A null element leaves the settings unchanged.
  MessagePanelSettings::Read(nullptr, unchanged);
  EXPECT_EQ(unchanged, preset);
}

}  // namespace
