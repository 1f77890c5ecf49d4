// The message panel's elements of a screen file, and the numbers the rule and panel dialogs take.

#include "tools/MessagePanelSettings.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tinyxml2.h>

#include "tests/support/SavedXml.h"
#include "tools/DialogNumber.h"

namespace {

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
  MessagePanelSettings::Write(doc, panel, settings);
  EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"Num-Lines", "PID", "PID-Limited", "Use-Static-Color"}));
  EXPECT_STREQ(panel->FirstChildElement("Use-Static-Color")->GetText(), "1");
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
  MessagePanelSettings::Read(nullptr, unchanged);
  EXPECT_EQ(unchanged, preset);
}

TEST(DialogNumber, FloatsTypedAndShown) {
  const struct {
    const char* text;
    std::optional<float> value;
  } typed[] = {
      {"70", 70.0f}, {" -12.5 ", -12.5f}, {"+3", 3.0f}, {"1e3", 1000.0f}, {".5", 0.5f},        {"", {}},
      {"  ", {}},    {"12abc", {}},       {"1,5", {}},  {"nan", {}},      {"inf", {}},         {"1e39", {}},
      {"0x10", {}},  {"--1", {}},         {"+-1", {}},  {"1e-50", 0.0f},  {"3.4e38", 3.4e38f}, {"12 34", {}},
  };
  for (const auto& t : typed) EXPECT_EQ(DialogNumber::ParseFloat(t.text), t.value) << '"' << t.text << '"';

  const struct {
    float value;
    const char* shown;
  } shown[] = {{70.0f, "70"}, {0.1f, "0.1"}, {212.5f, "212.5"}, {123456.79f, "123457"}, {1e7f, "1e+07"}, {-0.0f, "-0"}};
  for (const auto& s : shown) EXPECT_EQ(DialogNumber::FormatFloat(s.value), s.shown) << s.value;
}

TEST(DialogNumber, BytesTyped) {
  const struct {
    const char* text;
    std::optional<int> value;
  } typed[] = {{"5", 5},   {" 99 ", 99}, {"0", 0},    {"255", 255}, {"256", {}},
               {"-1", {}}, {"", {}},     {"1.5", {}}, {"x", {}}};
  for (const auto& t : typed) EXPECT_EQ(DialogNumber::ParseByte(t.text), t.value) << '"' << t.text << '"';
  EXPECT_EQ(DialogNumber::RangeMessage(1, 99), "Please enter an integer between 1 and 99.");
}

}  // namespace
