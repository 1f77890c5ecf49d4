// The tire panel's elements of a screen file: written in order after the shared part, read back,
// and read from elements that are missing or hold no number.

#include "tools/TirePanelSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "tests/support/SavedXml.h"

using namespace tinyxml2;

namespace {

TEST(TirePanelSettingsXml, WrittenInOrderAndReadBack) {
  const struct {
    TirePanelSettings settings;
    const char* texts;  // Show-Icon, Show-Value, Use-Static-Color, Detach-Towed
  } cases[] = {
      {{}, "1100"},
      {{false, false, true, true}, "0011"},
      {{true, false, false, true}, "1001"},
  };
  for (const auto& c : cases) {
    XMLDocument doc;
    XMLElement* panel = doc.NewElement("Panel");
    doc.InsertEndChild(panel);
    // An element already in the panel, to show that Write appends after what is there.
    panel->InsertEndChild(doc.NewElement("Explicit-Color"));
    TirePanelSettings::Write(doc, panel, c.settings);
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"Explicit-Color", "Show-Icon", "Show-Value",
                                                           "Use-Static-Color", "Detach-Towed"}));
    std::string texts;
    // Collects the text of Show-Icon and of every element after it, in order.
    for (const XMLElement* e = panel->FirstChildElement("Show-Icon"); e; e = e->NextSiblingElement())
      texts += e->GetText();
    EXPECT_EQ(texts, c.texts);
    // Reading starts from all off, so every on comes from the elements.
    TirePanelSettings read{false, false, false, false};
    TirePanelSettings::Read(panel, read);
    EXPECT_EQ(read, c.settings) << c.texts;
  }
}

TEST(TirePanelSettingsXml, MissingOrOddElementsKeepWhatTheSettingsHad) {
  // Whitespace is preserved so Detach-Towed keeps its leading space, which still reads as a
  // number.
  XMLDocument doc(true, PRESERVE_WHITESPACE);
  ASSERT_EQ(doc.Parse("<Panel><Show-Icon>0</Show-Icon><Use-Static-Color>x</Use-Static-Color>"
                      "<Detach-Towed> 7</Detach-Towed></Panel>"),
            XML_SUCCESS);
  TirePanelSettings settings;
  TirePanelSettings::Read(doc.FirstChildElement("Panel"), settings);
  // Show-Icon 0 turns off and " 7" turns on; Show-Value is missing and "x" is no number, so both
  // keep their earlier values.
  EXPECT_EQ(settings, (TirePanelSettings{false, true, false, true}));
  // A null panel changes nothing.
  TirePanelSettings::Read(nullptr, settings);
  EXPECT_EQ(settings, (TirePanelSettings{false, true, false, true}));
}

}  // namespace
