// The transmission indicator without a window: its elements, its two cells, the characters it
// draws for the bytes the bus sends, and when it repaints.

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "gauges/PanelXml.h"
#include "gauges/TransmissionLayout.h"
#include "gauges/TransmissionSettings.h"
#include "platform/AtomicFile.h"
#include "tests/support/SavedXml.h"

using namespace tinyxml2;

namespace {

// Writes the shared part and then the panel's own part, checks the element order and a few texts,
// then reads the settings back from the printed document.
TEST(TransmissionSettings, ItsFourElementsReadBack) {
  TransmissionSettings s;
  s.m_bShowAttained = false;
  s.m_bShowSelected = true;
  s.m_bUseStaticColor = true;
  s.m_nFontFormat = 2;
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  PanelXml::Common common;
  common.cType = TransmissionSettings::kType;
  PanelXml::WriteCommon(doc, panel, common);
  TransmissionSettings::Write(doc, panel, s);
  EXPECT_EQ(ChildNames(panel),
            (std::vector<std::string>{"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color",
                                      "Show-Attained", "Show-Selected", "Use-Static-Color", "Font-Format"}));
  // With only the type set in the shared part, the ID element is expected to hold 4.
  EXPECT_STREQ(panel->FirstChildElement("ID")->GetText(), "4");
  EXPECT_STREQ(panel->FirstChildElement("Show-Attained")->GetText(), "0");
  XMLDocument reread;
  // Parsing the printed text makes the read go through the serialised form rather than the
  // elements still in memory.
  ASSERT_EQ(reread.Parse(PrintXml(doc).c_str()), XML_SUCCESS);
  TransmissionSettings back;
  TransmissionSettings::Read(reread.FirstChildElement("Panel"), back);
  EXPECT_EQ(back, s);

  // A new panel: both, centred, on the palette's background; an empty element keeps them.
  TransmissionSettings fresh;
  // A bare Panel element has no children, so every field keeps its default: both cells shown, no
  // static colour and a font format of 1.
  TransmissionSettings::Read(doc.NewElement("Panel"), fresh);
  EXPECT_EQ(fresh, TransmissionSettings{});
  EXPECT_TRUE(fresh.m_bShowAttained && fresh.m_bShowSelected && !fresh.m_bUseStaticColor);
  EXPECT_EQ(fresh.m_nFontFormat, 1);
}

// Sets only the two cell flags; every other field keeps its default.
TransmissionSettings Showing(bool selected, bool attained) {
  TransmissionSettings s;
  s.m_bShowSelected = selected;
  s.m_bShowAttained = attained;
  return s;
}

TEST(TransmissionLayout, CellsSplitAtTheMiddleTheLeftNarrowerWhenOdd) {
  using Cells = TransmissionLayout::Cells;
  struct Case {
    const char* name;
    TransmissionSettings settings;
    PanelRect client;
    Cells expected;
  };
  const Case cases[] = {
      {"even", Showing(true, true), {0, 0, 160, 80}, {PanelRect{0, 0, 80, 80}, PanelRect{80, 0, 160, 80}}},
      {"odd", Showing(true, true), {0, 0, 161, 80}, {PanelRect{0, 0, 80, 80}, PanelRect{80, 0, 161, 80}}},
      {"odd from an offset", Showing(true, true), {5, 3, 12, 9}, {PanelRect{5, 3, 8, 9}, PanelRect{8, 3, 12, 9}}},
      {"one pixel", Showing(true, true), {0, 0, 1, 9}, {PanelRect{0, 0, 0, 9}, PanelRect{0, 0, 1, 9}}},
      {"selected only", Showing(true, false), {0, 0, 161, 80}, {PanelRect{0, 0, 161, 80}, std::nullopt}},
      {"attained only", Showing(false, true), {0, 0, 161, 80}, {std::nullopt, PanelRect{0, 0, 161, 80}}},
      {"neither", Showing(false, false), {0, 0, 161, 80}, {std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TransmissionLayout::Split(c.settings, c.client), c.expected);
  }
  // The font height follows the cell height but never drops below 1.
  EXPECT_EQ(TransmissionLayout::FontHeight(80), 80);
  EXPECT_EQ(TransmissionLayout::FontHeight(0), 1);
}

// The gear bytes come raw from the bus: only printable ASCII is drawn as it is.
TEST(TransmissionLayout, NonPrintingGearBytesShowAsBlanks) {
  // Covers every byte, including those that become negative as char. The space itself (0x20) lies
  // outside 0x21..0x7E, so it stays a blank.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool printable = b >= 0x21 && b <= 0x7E;
    EXPECT_EQ(TransmissionLayout::Shown(c), printable ? c : ' ') << b;
  }
  for (const char c : {'?', 'N', 'D', 'R', 'P', '1', '9', 'a', 'z'}) EXPECT_EQ(TransmissionLayout::Shown(c), c);
}

TEST(TransmissionLayout, RepaintsWhenEitherCharacterChanges) {
  // The last two characters come first, then the new two, and any difference in either pair asks
  // for a repaint.
  EXPECT_FALSE(TransmissionLayout::ShouldRepaint('D', '5', 'D', '5'));
  EXPECT_TRUE(TransmissionLayout::ShouldRepaint('D', '5', 'D', '6'));
  EXPECT_TRUE(TransmissionLayout::ShouldRepaint('N', '5', 'D', '5'));
  // Before the first paint the last characters are blanks and the new ones '?'.
  EXPECT_TRUE(TransmissionLayout::ShouldRepaint(' ', ' ', '?', '?'));
}

}  // namespace
