// The text, clock and picture panels without a window: their elements of a screen file in order
// after the shared part, read back through a saved screen file, odd and missing elements, the
// caption's Text-Length, and the clock's texts at chosen times.

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ScreenFile.h"
#include "app/VColorPalette.h"
#include "gauges/BmpPanelSettings.h"
#include "gauges/ClockFace.h"
#include "gauges/ClockPanelSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/TextPanelSettings.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SavedXml.h"
#include "tests/support/TempWorkDir.h"

using namespace tinyxml2;

namespace {

const std::vector<std::string> kShared = {"ID", "Rect-Cord", "BackGround-Color", "Base-Color", "Explicit-Color"};

std::vector<std::string> SharedAnd(std::vector<std::string> own) {
  std::vector<std::string> names = kShared;
  names.insert(names.end(), own.begin(), own.end());
  return names;
}

// A Panel element holding content, parsed as screen files are (blanks kept).
struct PanelDoc {
  explicit PanelDoc(const std::string& content) : doc(true, PRESERVE_WHITESPACE) {
    parsed = doc.Parse(("<Panel>" + content + "</Panel>").c_str()) == XML_SUCCESS;
  }
  const XMLElement* Panel() const { return doc.FirstChildElement("Panel"); }
  XMLDocument doc;
  bool parsed = false;
};

// The three panels written into a screen file by its save, in this order, and what its load hands
// back to each, read as the panels read it.
struct ThreePanels {
  TextPanelSettings text;
  ClockPanelSettings clock;
  BmpPanelSettings picture;
  std::vector<std::vector<std::string>> names;  // each element's children, as loaded
  bool operator==(const ThreePanels& o) const { return text == o.text && clock == o.clock && picture == o.picture; }
};

void Save(const ThreePanels& panels) {
  ScreenFile screen;
  ASSERT_TRUE(screen.Save("three.scr.xml", 0, [&](XMLDocument& doc, XMLElement* elements) {
    const char types[] = {TextPanelSettings::kType, ClockPanelSettings::kType, BmpPanelSettings::kType};
    for (int n = 0; n < 3; ++n) {
      XMLElement* panel = ScreenFile::AppendPanelElement(doc, elements, n + 1);
      PanelXml::Common common;
      common.cType = types[n];
      PanelXml::WriteCommon(doc, panel, common);
      if (n == 0) TextPanelSettings::Write(doc, panel, panels.text);
      if (n == 1) ClockPanelSettings::Write(doc, panel, panels.clock);
      if (n == 2) BmpPanelSettings::Write(doc, panel, panels.picture);
    }
    return 3;
  }));
}

ThreePanels Load() {
  ThreePanels loaded;
  loaded.text.m_strText.clear();
  ScreenFile screen;
  screen.Load("three.scr.xml", [&](char cType, const XMLElement* panel) {
    loaded.names.push_back(ChildNames(panel));
    if (cType == TextPanelSettings::kType) TextPanelSettings::Read(panel, loaded.text);
    if (cType == ClockPanelSettings::kType) ClockPanelSettings::Read(panel, loaded.clock);
    if (cType == BmpPanelSettings::kType) BmpPanelSettings::Read(panel, loaded.picture);
  });
  return loaded;
}

}  // namespace

// Each panel's elements stand after the shared ones in the order the panel writes them, and come
// back whole through a saved screen: a caption with blanks at both ends, markup characters, an
// ampersand and accents; a picture path with blanks and non-ASCII letters.
TEST(TextClockPictureSettings, ElementsFollowTheSharedPartAndComeBackThroughAScreenFile) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  EnsureDefaultPalette();
  ThreePanels saved;
  saved.text.m_strText =
      "  Tank <2> & \"Fuel\" \xC2\xB0"
      "C \xC3\xA9t\xC3\xA9  ";
  saved.text.m_nAlignment = 2;
  saved.text.m_bUseStaticColor = true;
  saved.clock.m_bShowDate = true;
  saved.clock.m_bShowAmPm = true;
  saved.picture.m_strFileName = "/home/driver/My Pictures/Logo \xC3\xA9t\xC3\xA9.bmp";
  Save(saved);

  const ThreePanels loaded = Load();
  ASSERT_EQ(loaded.names.size(), 3u);
  EXPECT_EQ(loaded.names[0], SharedAnd({"Font-Format", "Text-Length", "Text", "Use-Static-Color"}));
  EXPECT_EQ(loaded.names[1], SharedAnd({"Show-Date", "Use-Static-Color", "Show-AMPM"}));
  EXPECT_EQ(loaded.names[2], SharedAnd({"BMP-File-Name"}));
  EXPECT_EQ(loaded, saved);
  EXPECT_TRUE(ui.Messages().empty());

  // New panels' settings come back as such, an empty picture name included.
  Save(ThreePanels{});
  EXPECT_EQ(Load(), ThreePanels{});
  DeletePalette();
}

TEST(TextClockPictureSettings, TheTextPanelsElementsAsWritten) {
  TextPanelSettings settings;
  settings.m_strText = std::string(300, 'x');
  settings.m_nAlignment = -1;
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  TextPanelSettings::Write(doc, panel, settings);
  // The length is written modulo 256 and never read: the caption loads back whole.
  EXPECT_STREQ(panel->FirstChildElement("Text-Length")->GetText(), "44");
  EXPECT_STREQ(panel->FirstChildElement("Font-Format")->GetText(), "4294967295");
  EXPECT_STREQ(panel->FirstChildElement("Use-Static-Color")->GetText(), "0");
  TextPanelSettings back;
  TextPanelSettings::Read(panel, back);
  EXPECT_EQ(back, settings);
}

TEST(TextClockPictureSettings, TextLengthCountsCharacters) {
  const struct {
    std::string text;
    unsigned length;
  } cases[] = {
      {"", 0},
      {"Sample Text", 11},
      {"\xC2\xB0"
       "F",
       2},                                  // a degree sign is one character of two bytes
      {"\xE2\x82\xAC\xF0\x9F\x9A\x9A", 2},  // three and four bytes
      {std::string(255, 'a'), 255},
      {std::string(256, 'a'), 0},
      {std::string(300, 'x'), 44},
  };
  for (const auto& c : cases) EXPECT_EQ(TextPanelSettings::TextLength(c.text), c.length) << c.text;
}

// Values as a screen file may hold them: an empty Text is an empty caption, a missing one keeps
// the caption; numbers that are no numbers keep their setting; elements are read in order.
TEST(TextClockPictureSettings, TheTextPanelReadsOddAndMissingElements) {
  const struct {
    const char* name;
    const char* content;
    std::string text;
    int nAlignment;
    bool bUseStaticColor;
  } cases[] = {
      {"nothing", "", "Sample Text", 0, false},
      {"an empty caption", "<Font-Format>1</Font-Format><Text-Length>0</Text-Length><Text/>", "", 1, false},
      {"the length is not read", "<Text-Length>3</Text-Length><Text>Longer than 3</Text>", "Longer than 3", 0, false},
      {"without a length", "<Font-Format>2</Font-Format><Text>Hi</Text><Use-Static-Color>1</Use-Static-Color>", "Hi", 2,
       true},
      {"an alignment that is no number", "<Font-Format>right</Font-Format><Text>Hi</Text>", "Hi", 0, false},
      {"an alignment beyond 32 bits", "<Font-Format>99999999999</Font-Format>", "Sample Text", 0, false},
      {"an odd alignment is kept as read", "<Font-Format>7</Font-Format>", "Sample Text", 7, false},
      {"an element before the one looked for is not read back",
       "<Use-Static-Color>1</Use-Static-Color><Font-Format>1</Font-Format><Text>Hi</Text>", "Hi", 1, false},
      {"Windows-1252 bytes", "<Text>90\xB0</Text>", "90\xC2\xB0", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelDoc doc(c.content);
    ASSERT_TRUE(doc.parsed);
    TextPanelSettings settings;
    TextPanelSettings::Read(doc.Panel(), settings);
    EXPECT_EQ(settings.m_strText, c.text);
    EXPECT_EQ(settings.m_nAlignment, c.nAlignment);
    EXPECT_EQ(settings.m_bUseStaticColor, c.bUseStaticColor);
  }
  TextPanelSettings untouched;
  TextPanelSettings::Read(nullptr, untouched);
  EXPECT_EQ(untouched, TextPanelSettings{});
}

TEST(TextClockPictureSettings, TheClockAndThePictureReadOddAndMissingElements) {
  const struct {
    const char* name;
    const char* content;
    ClockPanelSettings expected;
  } clocks[] = {
      {"nothing", "", {}},
      {"any number sets a flag",
       "<Show-Date>5</Show-Date><Use-Static-Color>-1</Use-Static-Color><Show-AMPM>1</Show-AMPM>",
       {true, true, true}},
      {"a flag that is no number keeps its value",
       "<Show-Date>yes</Show-Date><Show-AMPM>1</Show-AMPM>",
       {false, false, true}},
      {"a missing element is skipped", "<Show-Date>1</Show-Date><Show-AMPM>1</Show-AMPM>", {false, true, true}},
      {"out of order", "<Show-AMPM>1</Show-AMPM><Show-Date>1</Show-Date>", {false, true, false}},
  };
  for (const auto& c : clocks) {
    SCOPED_TRACE(c.name);
    const PanelDoc doc(c.content);
    ASSERT_TRUE(doc.parsed);
    ClockPanelSettings settings;
    ClockPanelSettings::Read(doc.Panel(), settings);
    EXPECT_EQ(settings, c.expected);
  }

  const struct {
    const char* name;
    const char* content;
    std::string fileName;
  } pictures[] = {
      {"a missing element keeps the name", "", "kept.bmp"},
      {"an empty element empties it", "<BMP-File-Name/>", ""},
      {"a path with blanks", "<BMP-File-Name> /pics/a b.bmp </BMP-File-Name>", " /pics/a b.bmp "},
      {"a Windows path stays as it stands", "<BMP-File-Name>C:\\Tyrna\\logo.bmp</BMP-File-Name>",
       "C:\\Tyrna\\logo.bmp"},
  };
  for (const auto& c : pictures) {
    SCOPED_TRACE(c.name);
    const PanelDoc doc(c.content);
    ASSERT_TRUE(doc.parsed);
    BmpPanelSettings settings;
    settings.m_strFileName = "kept.bmp";
    BmpPanelSettings::Read(doc.Panel(), settings);
    EXPECT_EQ(settings.m_strFileName, c.fileName);
  }
}

// The clock's text: a 12-hour clock whose hour has no leading zero (0 and 12 show as 12), the
// minute with two digits, "AM" below 12 o'clock and "PM" from it, the date as month/day/year.
TEST(ClockFace, TextsAtChosenTimes) {
  using T = ClockFace::Time;
  const struct {
    T time;
    bool bAmPm;
    bool bDate;
    const char* text;
  } cases[] = {
      {{2026, 7, 3, 0, 5}, false, false, "12:05"},
      {{2026, 7, 3, 0, 5}, true, false, "12:05 AM"},
      {{2026, 7, 3, 9, 5}, true, false, "9:05 AM"},
      {{2026, 7, 3, 11, 59}, true, false, "11:59 AM"},
      {{2026, 7, 3, 12, 0}, true, false, "12:00 PM"},
      {{2026, 7, 3, 12, 5}, false, false, "12:05"},
      {{2026, 7, 3, 13, 7}, false, false, "1:07"},
      {{2026, 7, 3, 23, 59}, true, false, "11:59 PM"},
      {{2026, 7, 3, 9, 4}, true, true, "9:04 AM 7/3/2026"},
      {{2026, 7, 3, 9, 4}, false, true, "9:04 7/3/2026"},
      {{2026, 12, 31, 22, 10}, false, true, "10:10 12/31/2026"},
      // Out of range from an odd clock: still a time.
      {{2026, 1, 1, 24, 60}, true, false, "12:00 AM"},
      {{2026, 1, 1, -1, -1}, true, false, "11:59 PM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClockFace::Text(c.time, c.bAmPm, c.bDate), c.text)
        << c.time.nHour << ":" << c.time.nMinute << " " << c.bAmPm << c.bDate;
  }
}
