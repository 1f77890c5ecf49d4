// Screen files without windows: the frame written in its order and read back, the fall-backs with
// their messages, the palette made from the flags, odd and missing values, and where the file and
// its copy may be written. Panels travel as their shared part (PanelXml), as the view's do.

#include "app/ScreenFile.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "gauges/PanelXml.h"
#include "platform/AtomicFile.h"
#include "platform/KeptFiles.h"
#include "platform/SaveError.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"

using namespace tinyxml2;

namespace {

// The panels that a load handed over, read as the panel constructors read them.
struct LoadedPanels {
  std::vector<char> types;
  std::vector<std::string> elements;  // the ID text of the element each was handed; "none" for null
  std::vector<PanelXml::Common> commons;

  ScreenFile::PanelLoader Loader() {
    return [this](char cType, const XMLElement* pPanel) {
      types.push_back(cType);
      const XMLElement* id = pPanel ? pPanel->FirstChildElement("ID") : nullptr;
      elements.push_back(id && id->GetText() ? id->GetText() : "none");
      PanelXml::Common common;
      common.cType = cType;
      PanelXml::ReadCommon(pPanel, common);
      commons.push_back(common);
    };
  }
};

ScreenFile::PanelWriter WriterOf(const std::vector<PanelXml::Common>& panels) {
  return [panels](XMLDocument& doc, XMLElement* screen) {
    int n = 0;
    for (const PanelXml::Common& common : panels)
      PanelXml::WriteCommon(doc, ScreenFile::AppendPanelElement(doc, screen, ++n), common);
    return n;
  };
}

PanelXml::Common Plain(PanelRect rect, uint32_t crBack) {
  PanelXml::Common common;
  common.rect = rect;
  common.crBack = ColorRef(crBack);
  return common;
}

// A frame with a value other than a new screen's in every element.
ScreenFile OddFrame() {
  ScreenFile s;
  s.m_strWallpaperFileName = "/home/driver/Pictures/Grille Ü.bmp";
  s.m_nDayPalette = 3;
  s.m_nNightPalette = 7;
  s.m_bUseBrnPal = true;
  s.m_bUseCus2Pal = true;
  s.m_crBase = ColorRef(0x53A9FF);
  s.m_crCustBase = ColorRef(0x102030);
  for (size_t i = 0; i < 8; ++i) {
    s.m_crCustom1[i] = ColorRef(static_cast<uint32_t>(0x010203 * (i + 1)));
    s.m_crCustom2[i] = ColorRef(static_cast<uint32_t>(0x30201 * (i + 9)));
  }
  s.m_tDayOn = {6, 45, 0};
  s.m_tNightOn = {12, 5, 1};
  s.m_bUseTimer = true;
  s.m_bUseBlue = true;
  return s;
}

class ScreenFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    DeletePalette();
    EnsureDefaultPalette();
    g_crTextColor = ColorRef();
    g_bUseBlue = false;
    g_bScreenModified = false;
  }
  void TearDown() override {
    DeletePalette();
    g_crTextColor = ColorRef();
    g_bUseBlue = false;
    g_bScreenModified = false;
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
};

TEST_F(ScreenFileTest, TheFileIsLaidOutElementByElement) {
  ScreenFile s = OddFrame();
  s.m_strWallpaperFileName = "C:\\Pictures\\truck.bmp";
  g_crTextColor = ColorRef(0x0000FF);
  XMLDocument doc;
  s.BuildDocument(doc, "night.scr.xml", 5, WriterOf({Plain({8, 16, 168, 176}, 0xFF0000)}));
  XMLPrinter printer;
  doc.Print(&printer);
  const std::string expected = R"(<!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->
<Root>
    <Version>V4.0</Version>
    <Screen-Elements>
        <File-Name>night.scr.xml</File-Name>
        <Panel Number="1">
            <ID>0</ID>
            <Rect-Cord Top-Left:X="8" Top-Left:Y="16" Bottom-Right:X="168" Bottom-Right:Y="176"/>
            <BackGround-Color Red="0" Green="0" Blue="255"/>
            <Base-Color Red="255" Green="255" Blue="255"/>
            <Explicit-Color Red="255" Green="255" Blue="255"/>
        </Panel>
        <Wallpaper-Filename>C:\Pictures\truck.bmp</Wallpaper-Filename>
        <Text-Color Red="255" Green="0" Blue="0"/>
        <Panel-Count>1</Panel-Count>
        <Shader-Position>5</Shader-Position>
        <Day-Palette>3</Day-Palette>
        <Night-Palette>7</Night-Palette>
        <Use-Def-Pal>0</Use-Def-Pal>
        <Use-Blu-Pal>0</Use-Blu-Pal>
        <Use-Brn-Pal>1</Use-Brn-Pal>
        <Use-White-Pal>0</Use-White-Pal>
        <Use-Chrome-Pal>0</Use-Chrome-Pal>
        <Use-Obsidian-Pal>0</Use-Obsidian-Pal>
        <Use-Cus-Pal>0</Use-Cus-Pal>
        <Use-Cus2-Pal>1</Use-Cus2-Pal>
        <Base-Color Red="255" Green="169" Blue="83"/>
        <Cust-Base-Color Red="48" Green="32" Blue="16"/>
        <Cust1-Back-Color Red="3" Green="2" Blue="1"/>
        <Cust1-Gauge-Color Red="6" Green="4" Blue="2"/>
        <Cust1-Captions-Color Red="9" Green="6" Blue="3"/>
        <Cust1-Data-Color Red="12" Green="8" Blue="4"/>
        <Cust1-Green-Color Red="15" Green="10" Blue="5"/>
        <Cust1-Yellow-Color Red="18" Green="12" Blue="6"/>
        <Cust1-Red-Color Red="21" Green="14" Blue="7"/>
        <Cust1-Blue-Color Red="24" Green="16" Blue="8"/>
        <Cust2-Back-Color Red="9" Green="18" Blue="27"/>
        <Cust2-Gauge-Color Red="10" Green="20" Blue="30"/>
        <Cust2-Captions-Color Red="11" Green="22" Blue="33"/>
        <Cust2-Data-Color Red="12" Green="24" Blue="36"/>
        <Cust2-Green-Color Red="13" Green="26" Blue="39"/>
        <Cust2-Yellow-Color Red="14" Green="28" Blue="42"/>
        <Cust2-Red-Color Red="15" Green="30" Blue="45"/>
        <Cust2-Blue-Color Red="16" Green="32" Blue="48"/>
        <Day-On-Hour>6</Day-On-Hour>
        <Day-On-Minute>45</Day-On-Minute>
        <Day-On-AMPM>0</Day-On-AMPM>
        <Night-On-Hour>12</Night-On-Hour>
        <Night-On-Minute>5</Night-On-Minute>
        <Night-On-AMPM>1</Night-On-AMPM>
        <Use-Timer>1</Use-Timer>
        <Use-Blue>1</Use-Blue>
        <Saturation-Offset>0</Saturation-Offset>
        <Value-Offset>0</Value-Offset>
    </Screen-Elements>
</Root>
)";
  EXPECT_EQ(std::string(printer.CStr()), expected);
}

// Every value comes back; saving again writes the same bytes, the copy under backup/ too.
TEST_F(ScreenFileTest, WhatIsSavedLoadsAndSavesAgainUnchanged) {
  const ScreenFile s = OddFrame();
  g_crTextColor = ColorRef(0xC0FFEE);
  const std::vector<PanelXml::Common> panels = {Plain({8, 16, 168, 176}, 0x53A9FF), Plain({-40, 0, 0, 24}, 0x000001)};
  g_bScreenModified = true;
  ASSERT_TRUE(s.Save("trip.scr.xml", g_pPalette->m_nShaderPos, WriterOf(panels)));
  EXPECT_FALSE(g_bScreenModified);
  const std::string first = ReadFileBytes("trip.scr.xml");
  EXPECT_EQ(ReadFileBytes("backup/trip.scr.xml"), first);

  g_crTextColor = ColorRef();
  g_bScreenModified = true;
  ScreenFile loaded;
  LoadedPanels read;
  EXPECT_EQ(loaded.Load("trip.scr.xml", read.Loader()), ScreenFile::LoadResult::Loaded);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_FALSE(g_bScreenModified);
  EXPECT_TRUE(g_bUseBlue);
  EXPECT_EQ(g_crTextColor, ColorRef(0xC0FFEE));
  EXPECT_EQ(read.types, (std::vector<char>{'0', '0'}));
  EXPECT_EQ(read.elements, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(read.commons, panels);
  EXPECT_EQ(loaded.m_strWallpaperFileName, s.m_strWallpaperFileName);
  EXPECT_EQ(loaded.m_crCustom1, s.m_crCustom1);
  EXPECT_EQ(loaded.m_crCustom2, s.m_crCustom2);
  EXPECT_EQ(loaded.m_tDayOn, s.m_tDayOn);
  EXPECT_EQ(loaded.m_tNightOn, s.m_tNightOn);
  EXPECT_EQ(loaded.m_crCustBase, s.m_crCustBase);

  std::filesystem::remove("backup/trip.scr.xml");
  ASSERT_TRUE(loaded.Save("trip.scr.xml", g_pPalette->m_nShaderPos, WriterOf(read.commons)));
  EXPECT_EQ(ReadFileBytes("trip.scr.xml"), first);
  EXPECT_EQ(ReadFileBytes("backup/trip.scr.xml"), first);
}

// The file, then its copy under backup/, then backup/error.scr.xml; the panels come from the
// document that loaded. A file that does not parse and one whose root holds no Screen-Elements
// fail alike: neither is taken as an empty screen. A file or copy that failed is kept aside as
// ".bad" when it is found, and a copy that loaded is written back as the file.
TEST_F(ScreenFileTest, FallBacksSayWhatFailedAndThePanelsComeFromTheCopyThatLoaded) {
  struct Case {
    const char* name;
    bool mainGood, copyGood, errorGood;
    std::vector<ShownMessage> messages;
    ScreenFile::LoadResult result;
    int panelLeft;  // left edge of the panel read; -1 when none
  };
  const ShownMessage kMain{
      "Error Reading Screen file: Attempting to Load Backup\nThe file that failed has been kept as mine.scr.xml.bad.",
      "Tyrna"};
  const ShownMessage kMainWrittenBack{kMain.text + "\nThe copy in backup/ has been written back as mine.scr.xml.",
                                      "Tyrna"};
  const ShownMessage kCopy{
      "Error Reading Backup: Attempting Final Backup Load\nThe copy that failed has been kept as "
      "backup/mine.scr.xml.bad.",
      "Error"};
  const ShownMessage kAll{"All backup screen files failed to load, please contact support.", "Error"};
  // When nothing loads, the screen stays as it was and nothing is moved at once.
  const ShownMessage kMainStays{"Error Reading Screen file: Attempting to Load Backup", "Tyrna"};
  const ShownMessage kCopyStays{"Error Reading Backup: Attempting Final Backup Load", "Error"};
  const Case cases[] = {
      {"main file", true, true, true, {}, ScreenFile::LoadResult::Loaded, 8},
      {"copy", false, true, true, {kMainWrittenBack}, ScreenFile::LoadResult::Loaded, 16},
      {"error file", false, false, true, {kMain, kCopy}, ScreenFile::LoadResult::Loaded, 24},
      {"nothing", false, false, false, {kMainStays, kCopyStays, kAll}, ScreenFile::LoadResult::NothingLoaded, -1},
  };
  const char* const kBadFiles[] = {
      "<Root><Screen-Elements><Panel Number=\"1\">",                                         // cut short
      "<!--x--><Root><Version>V4.0</Version><Panel Number=\"1\"><ID>0</ID></Panel></Root>",  // no Screen-Elements
  };
  for (const char* bad : kBadFiles)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(bad);
      std::filesystem::remove_all("backup");
      std::filesystem::remove("mine.scr.xml.bad");
      MakeFolder("backup");
      const auto bytesOf = [](const char* path) { return FileExists(path) ? ReadFileBytes(path) : std::string(); };
      const ScreenFile frame = OddFrame();
      const auto write = [&](const std::string& path, bool good, int left) {
        if (!good) {
          WriteFileBytes(path, bad);
          return;
        }
        XMLDocument doc;
        frame.BuildDocument(doc, "mine.scr.xml", 4, WriterOf({Plain({left, 0, left + 80, 80}, 0x00FF00)}));
        doc.SaveFile(path.c_str());
      };
      write("mine.scr.xml", c.mainGood, 8);
      write("backup/mine.scr.xml", c.copyGood, 16);
      write("backup/error.scr.xml", c.errorGood, 24);

      m_ui.Clear();
      DeletePalette();
      VColorPalette& before = EnsureDefaultPalette();
      g_bUseBlue = false;
      ScreenFile s;
      s.m_bUseBlue = true;  // what the view held before
      s.m_strWallpaperFileName = "old.bmp";
      LoadedPanels read;
      const std::string mainBytes = bytesOf("mine.scr.xml"), copyBytes = bytesOf("backup/mine.scr.xml");
      EXPECT_EQ(s.Load("mine.scr.xml", read.Loader()), c.result);
      EXPECT_EQ(m_ui.Messages(), c.messages);
      const bool bLoaded = c.result == ScreenFile::LoadResult::Loaded;
      EXPECT_EQ(FileExists("mine.scr.xml.bad"), !c.mainGood && bLoaded);
      EXPECT_EQ(FileExists("backup/mine.scr.xml.bad"), !c.mainGood && !c.copyGood && bLoaded);
      EXPECT_EQ(bytesOf("mine.scr.xml"), c.mainGood || !bLoaded ? mainBytes : c.copyGood ? copyBytes : std::string());
      ASSERT_TRUE(s.Save("mine.scr.xml", 4, nullptr));
      // Whatever failed was kept aside by the time a save wrote in its place.
      EXPECT_EQ(bytesOf("mine.scr.xml.bad"), c.mainGood ? std::string() : mainBytes);
      EXPECT_EQ(bytesOf("backup/mine.scr.xml.bad"), c.mainGood || c.copyGood ? std::string() : copyBytes);
      EXPECT_TRUE(FileExists("backup/error.scr.xml")) << "the last resort is never moved";
      EXPECT_TRUE(g_bUseBlue);
      EXPECT_TRUE(s.m_strWallpaperFileName.empty() == (c.result == ScreenFile::LoadResult::NothingLoaded));
      if (c.panelLeft < 0) {
        EXPECT_TRUE(read.commons.empty());
        EXPECT_EQ(g_pPalette, &before);  // the palette made before any load stays
      } else {
        ASSERT_EQ(read.commons.size(), size_t{1});
        EXPECT_EQ(read.commons[0].rect.left, c.panelLeft);
        EXPECT_NE(g_pPalette, &before);
        // Use-Brn-Pal comes before Use-Cus2-Pal: Amaretto.
        EXPECT_EQ(g_pPalette->m_crMainBack, VColorPalette::kPresetSchemes[1].crMainBack);
      }
    }
}

// A file without panels is a screen after Layout New; without Screen-Elements something is wrong,
// (see the fall-backs), and without a root nothing can be read.
TEST_F(ScreenFileTest, EmptyScreensAndBrokenFrames) {
  ScreenFile s;
  ASSERT_TRUE(s.Save("empty.scr.xml", 4, nullptr));
  g_bScreenModified = true;
  EXPECT_EQ(s.Load("empty.scr.xml", nullptr), ScreenFile::LoadResult::Loaded);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_FALSE(g_bScreenModified);

  WriteFileBytes("frameless.scr.xml", "<Root><Version>V4.0</Version></Root>");
  ScreenFile frameless = OddFrame();
  EXPECT_EQ(frameless.Load("frameless.scr.xml", nullptr), ScreenFile::LoadResult::NothingLoaded);
  EXPECT_EQ(frameless.m_nNightPalette, 7);
  EXPECT_TRUE(frameless.m_bUseBlue);

  m_ui.Clear();
  WriteFileBytes("rootless.scr.xml", "<!--" + std::string("only a comment") + "-->");
  DeletePalette();
  VColorPalette& before = EnsureDefaultPalette();
  g_bScreenModified = true;
  ScreenFile rootless = OddFrame();
  LoadedPanels read;
  EXPECT_EQ(rootless.Load("rootless.scr.xml", read.Loader()), ScreenFile::LoadResult::NoRoot);
  EXPECT_EQ(m_ui.Messages(), (std::vector<ShownMessage>{{"Error Reading XML Aborting", "Tyrna Load Error"}}));
  EXPECT_EQ(g_pPalette, &before);
  EXPECT_TRUE(g_bScreenModified);
  EXPECT_EQ(rootless.m_nNightPalette, 7);
}

// A save never writes over a file that does not read as a screen: that file is kept beside it as
// "<name>.bad". A screen file is simply replaced.
TEST_F(ScreenFileTest, AFileThatIsNoScreenIsMovedAsideBeforeASave) {
  struct Case {
    const char* name;
    std::string bytes;
    bool bMovedAside;
  };
  ScreenFile screen;
  XMLDocument doc;
  screen.BuildDocument(doc, "mine.scr.xml", 4, nullptr);
  const Case cases[] = {
      {"no Screen-Elements", "<Root><Version>V4.0</Version><Panel Number=\"1\"/></Root>", true},
      {"cut short", "<Root><Screen-Elements><Panel", true},
      {"empty", "", true},
      {"only a comment", "<!--x-->", true},
      {"a screen", PrintXml(doc), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("mine.scr.xml.bad");
    WriteFileBytes("mine.scr.xml", c.bytes);
    ScreenFile s;
    s.m_nDayPalette = 3;
    g_bScreenModified = true;
    EXPECT_TRUE(s.Save("mine.scr.xml", 4, nullptr));
    EXPECT_FALSE(g_bScreenModified);
    EXPECT_NE(ReadFileBytes("mine.scr.xml").find("<Day-Palette>3</Day-Palette>"), std::string::npos);
    EXPECT_EQ(std::filesystem::exists("mine.scr.xml.bad"), c.bMovedAside);
    if (c.bMovedAside) {
      EXPECT_EQ(ReadFileBytes("mine.scr.xml.bad"), c.bytes);
    }
  }
}

TEST_F(ScreenFileTest, TheFirstFlagSetChoosesThePalette) {
  struct Case {
    const char* name;
    std::vector<bool ScreenFile::*> flags;
    int scheme;         // the preset applied; -1 for none
    int customPalette;  // 1 or 2 for a custom palette's colours
  };
  const Case cases[] = {
      {"none", {}, -1, 0},
      {"default and custom 1", {&ScreenFile::m_bUseDefPal, &ScreenFile::m_bUseCusPal}, 0, 0},
      {"blue is Atlantic", {&ScreenFile::m_bUseBluPal}, 2, 0},
      {"brown is Amaretto", {&ScreenFile::m_bUseBrnPal, &ScreenFile::m_bUseWhitePal}, 1, 0},
      {"white is Brilliant", {&ScreenFile::m_bUseWhitePal}, 3, 0},
      {"chrome", {&ScreenFile::m_bUseChromePal, &ScreenFile::m_bUseCus2Pal}, 4, 0},
      {"obsidian", {&ScreenFile::m_bUseObsidianPal}, 5, 0},
      {"custom 1", {&ScreenFile::m_bUseCusPal, &ScreenFile::m_bUseCus2Pal}, -1, 1},
      {"custom 2", {&ScreenFile::m_bUseCus2Pal}, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFile s = OddFrame();
    s.m_bUseBrnPal = s.m_bUseCus2Pal = false;
    for (auto flag : c.flags) s.*flag = true;
    s.m_crBase = ColorRef(0x112233);
    const auto palette = s.MakePalette();
    EXPECT_EQ(palette->m_crBase, ColorRef(0x112233));
    EXPECT_EQ(palette->m_fSatOffset, 0.0f);
    if (c.customPalette != 0) {
      const ScreenFile::CustomPalette& colors = c.customPalette == 1 ? s.m_crCustom1 : s.m_crCustom2;
      EXPECT_EQ(palette->m_crMainBack, colors[0]);
      EXPECT_EQ(palette->m_crGaugeBack, colors[1]);
      EXPECT_EQ(palette->m_crData, colors[3]);
      EXPECT_EQ(palette->m_crBlue, colors[7]);
      EXPECT_EQ(palette->m_nScheme, 0);
    } else {
      const auto& scheme = VColorPalette::kPresetSchemes[static_cast<size_t>(c.scheme < 0 ? 0 : c.scheme)];
      EXPECT_EQ(palette->m_crMainBack, scheme.crMainBack);
      EXPECT_EQ(palette->m_crCaptions, scheme.crCaptions);
      EXPECT_EQ(palette->m_nScheme, c.scheme < 0 ? 0 : c.scheme);
      EXPECT_EQ(palette->m_crGreen, VColorPalette::kDefaultGreen);
    }
  }
}

TEST_F(ScreenFileTest, OddAndMissingFrameValues) {
  WriteFileBytes("odd.scr.xml", R"(<Root><Screen-Elements>
    <Text-Color Red="300" Blue="x"/>
    <Shader-Position>6</Shader-Position>
    <Day-Palette>8</Day-Palette>
    <Night-Palette>-1</Night-Palette>
    <Use-Def-Pal>yes</Use-Def-Pal>
    <Use-Obsidian-Pal>2</Use-Obsidian-Pal>
    <Cust1-Gauge-Color Green="7"/>
    <Day-On-Hour>13</Day-On-Hour>
    <Day-On-Minute>30</Day-On-Minute>
    <Night-On-AMPM>2</Night-On-AMPM>
    <Use-Blue>99999999999999999999</Use-Blue>
    <Saturation-Offset>0.25</Saturation-Offset>
    <Value-Offset>nan</Value-Offset>
  </Screen-Elements></Root>)");
  ScreenFile s = OddFrame();
  EXPECT_EQ(s.Load("odd.scr.xml", nullptr), ScreenFile::LoadResult::Loaded);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_EQ(g_crTextColor, ColorRef(0x00002C));
  EXPECT_EQ(s.m_nShaderPosition, 6);
  EXPECT_EQ(g_pPalette->m_nShaderPos, 4);  // the new palette's own
  EXPECT_EQ(s.m_nDayPalette, 0);
  EXPECT_EQ(s.m_nNightPalette, 0);
  EXPECT_FALSE(s.m_bUseDefPal);
  EXPECT_TRUE(s.m_bUseObsidianPal);
  EXPECT_FALSE(s.m_bUseBrnPal);  // missing: as a new screen has it
  EXPECT_EQ(g_pPalette->m_nScheme, 5);
  EXPECT_EQ(s.m_crCustom1[1], ColorRef(0x2807 << 8 | 0x28));  // 40, 7, 40
  EXPECT_EQ(s.m_tDayOn, (ScreenFile::SwitchTime{7, 30, 0}));
  EXPECT_EQ(s.m_tNightOn, (ScreenFile::SwitchTime{7, 0, 1}));
  EXPECT_TRUE(s.m_bUseBlue);
  EXPECT_TRUE(g_bUseBlue);
  EXPECT_EQ(s.m_crCustBase, ColorRef(0x1E140A));
  EXPECT_EQ(s.m_fSatOffset, 0.0f);
  EXPECT_EQ(s.m_fValOffset, 0.0f);
}

// A Panel without an ID, with an unknown type code or without a Number still reaches the loader,
// which passes over what it cannot build. Each is handed the first element with its Number (none
// without a number that fits an int).
TEST_F(ScreenFileTest, PanelsAreHandedOverWithTheirCodeAndTheFirstElementOfTheirNumber) {
  WriteFileBytes("codes.scr.xml", R"(<Root><Screen-Elements>
    <Panel Number="4"><ID>0</ID></Panel>
    <Panel Number="2"><ID>D</ID></Panel>
    <Panel><ID>1</ID></Panel>
    <Panel Number="x"><ID></ID></Panel>
    <Panel Number="99999999999"/>
    <Other/>
    <Panel Number=" 7"><ID>E9</ID></Panel>
    <Panel Number="2"><ID>9</ID></Panel>
    <Panel Number="-2147483648"><ID>8</ID></Panel>
  </Screen-Elements></Root>)");
  ScreenFile s;
  LoadedPanels read;
  EXPECT_EQ(s.Load("codes.scr.xml", read.Loader()), ScreenFile::LoadResult::Loaded);
  EXPECT_EQ(read.types, (std::vector<char>{'0', 'D', '1', '\0', '\0', 'E', '9', '8'}));
  EXPECT_EQ(read.elements, (std::vector<std::string>{"0", "D", "none", "none", "none", "E9", "D", "none"}));
}

// Every panel of a large screen is handed its own element, found by one pass over the file.
TEST_F(ScreenFileTest, EachPanelOfALargeScreenGetsItsOwnElement) {
  constexpr int kPanels = 5000;
  std::string xml = "<Root><Screen-Elements>";
  for (int n = 1; n <= kPanels; ++n)
    xml += "<Panel Number=\"" + std::to_string(n) + "\"><ID>0</ID><Rect-Cord Top-Left:X=\"" + std::to_string(n) +
           "\"/></Panel>";
  WriteFileBytes("large.scr.xml", xml + "</Screen-Elements></Root>");
  ScreenFile s;
  LoadedPanels read;
  EXPECT_EQ(s.Load("large.scr.xml", read.Loader()), ScreenFile::LoadResult::Loaded);
  ASSERT_EQ(read.commons.size(), size_t{kPanels});
  for (int n = 1; n <= kPanels; ++n) ASSERT_EQ(read.commons[n - 1].rect.left, n);
}

// A screen of the working folder (a bare name, or a path that leads into it) keeps its copy under
// backup/ by its bare name; a screen in another folder in a backup/ folder beside it, so that it
// never takes the place of the copy of the working folder's screen of that name. The file itself
// is only written where a screen file may be.
TEST_F(ScreenFileTest, WhereTheFileAndItsCopyAreWritten) {
  MakeFolder("elsewhere");
  const std::string full = m_dir.Path() + "/elsewhere/Night Run.scr.xml";
  EXPECT_EQ(ScreenFile::CopyPathFor(full), m_dir.Path() + "/elsewhere/backup/Night Run.scr.xml");
  EXPECT_EQ(ScreenFile::CopyPathFor("Night Run.scr.xml"), "backup/Night Run.scr.xml");
  EXPECT_EQ(ScreenFile::CopyPathFor(m_dir.Path() + "/Night Run.scr.xml"), "backup/Night Run.scr.xml");
  EXPECT_EQ(ScreenFile::CopyPathFor("./elsewhere/../Night Run.scr.xml"), "backup/Night Run.scr.xml");
  EXPECT_EQ(ScreenFile::CopyPathFor("elsewhere/Night Run.scr.xml"), "elsewhere/backup/Night Run.scr.xml");
  EXPECT_EQ(ScreenFile::CopyPathFor("/Night Run.scr.xml"), "/backup/Night Run.scr.xml");

  ScreenFile own;
  own.m_nDayPalette = 1;
  ASSERT_TRUE(own.Save("Night Run.scr.xml", 4, nullptr));
  const std::string ownBytes = ReadFileBytes("Night Run.scr.xml");
  ScreenFile s;
  s.m_nDayPalette = 2;
  ASSERT_TRUE(s.Save(full, 4, nullptr));
  EXPECT_TRUE(std::filesystem::is_regular_file(full));
  EXPECT_EQ(ReadFileBytes("elsewhere/backup/Night Run.scr.xml"), ReadFileBytes(full));
  EXPECT_EQ(ReadFileBytes("backup/Night Run.scr.xml"), ownBytes) << "the working folder's own copy stays";

  MakeFolder("sub");
  ASSERT_TRUE(s.Save("sub/../up.SCR.XML", 4, nullptr));
  EXPECT_TRUE(std::filesystem::is_regular_file("up.SCR.XML"));
  EXPECT_TRUE(std::filesystem::is_regular_file("backup/up.SCR.XML"));
  EXPECT_FALSE(std::filesystem::exists("sub/backup"));

  // Other names: only an existing screen file.
  WriteFileBytes("notes.txt", "keep me");
  MakeFolder("folder.scr.xml");
  EXPECT_FALSE(s.Save("notes.txt", 4, nullptr));
  EXPECT_FALSE(s.Save("folder.scr.xml", 4, nullptr));
  EXPECT_FALSE(s.Save("new.txt", 4, nullptr));
  EXPECT_FALSE(s.Save("", 4, nullptr));
  EXPECT_EQ(ReadFileBytes("notes.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::exists("new.txt"));
  EXPECT_FALSE(std::filesystem::exists("backup/notes.txt"));

  std::filesystem::copy_file(full, "old-screen.scr");
  EXPECT_TRUE(s.Save("old-screen.scr", 4, nullptr));
  EXPECT_TRUE(std::filesystem::exists("backup/old-screen.scr"));
}

// A screen of another folder whose file is damaged comes back from the copy beside it, not from
// the copy of the working folder's screen of the same name, and that copy is written back there.
TEST_F(ScreenFileTest, AScreenOfAnotherFolderComesBackFromItsOwnCopy) {
  MakeFolder("elsewhere");
  const std::string full = m_dir.Path() + "/elsewhere/Night Run.scr.xml";
  const auto saveWithPanelAt = [](const std::string& name, int left) {
    ScreenFile screen;
    ASSERT_TRUE(screen.Save(name, 4, WriterOf({Plain({left, 0, left + 80, 80}, 0x00FF00)})));
  };
  saveWithPanelAt("Night Run.scr.xml", 8);
  saveWithPanelAt(full, 16);
  const std::string theirs = ReadFileBytes("elsewhere/backup/Night Run.scr.xml");
  WriteFileBytes(full, "<Root><Screen-Elem");

  ScreenFile s;
  LoadedPanels read;
  EXPECT_EQ(s.Load(full, read.Loader()), ScreenFile::LoadResult::Loaded);
  ASSERT_EQ(read.commons.size(), size_t{1});
  EXPECT_EQ(read.commons[0].rect.left, 16);
  EXPECT_EQ(ReadFileBytes(full), theirs);
  EXPECT_EQ(ReadFileBytes(full + ".bad"), "<Root><Screen-Elem");
  ASSERT_EQ(m_ui.Messages().size(), size_t{1});
  EXPECT_NE(m_ui.Messages()[0].text.find("has been written back as " + full + "."), std::string::npos);
}

// A save that fails names every file it did not write and why, and leaves the screen changed; a
// copy that cannot be replaced keeps the file from being written too (the two go together), while
// a copy that fails on the disk after its file was written leaves the screen saved in the file.
TEST_F(ScreenFileTest, ASaveThatFailsNamesEveryFileNotWrittenAndLeavesTheScreenChanged) {
  enum class Copy { Old, Changed, NotLooked };
  struct Case {
    const char* what;
    std::string name;
    std::function<void()> arrange;  // after the file and its copy were saved as they were
    bool bInFile;
    std::vector<SaveError> errors;
    Copy copy;
  };
  const auto chmodOrFail = [](const char* path, mode_t mode) { ASSERT_EQ(::chmod(path, mode), 0); };
  const Case cases[] = {
      {"a folder in the copy's place",
       "mine.scr.xml",
       [] {
         std::filesystem::remove("backup/mine.scr.xml");
         MakeFolder("backup/mine.scr.xml");
       },
       false,
       {{"mine.scr.xml", "its copy cannot be written, and the two are saved together"},
        {"backup/mine.scr.xml", "Is a directory"}},
       Copy::NotLooked},
      {"a file that may not be read",
       "mine.scr.xml",
       [&] { chmodOrFail("mine.scr.xml", 0); },
       false,
       {{"mine.scr.xml", "Permission denied"},
        {"backup/mine.scr.xml", "its screen file cannot be written, and the two are saved together"}},
       Copy::Old},
      {"a folder and a backup/ that take no file",
       "mine.scr.xml",
       [&] {
         chmodOrFail(".", 0555);
         chmodOrFail("backup", 0555);
       },
       false,
       {{"mine.scr.xml", "Permission denied"}, {"backup/mine.scr.xml", "Permission denied"}},
       Copy::Old},
      {"a folder that takes no file",
       "mine.scr.xml",
       [&] { chmodOrFail(".", 0555); },
       false,
       {{"mine.scr.xml", "Permission denied"}},
       Copy::NotLooked},
      {"a backup/ that takes no file",
       "mine.scr.xml",
       [&] { chmodOrFail("backup", 0555); },
       true,
       {{"backup/mine.scr.xml", "Permission denied"}},
       Copy::Old},
      {"a name that is no screen file's",
       "notes.txt",
       [] { WriteFileBytes("notes.txt", "keep me"); },
       false,
       {{"notes.txt", "that name is not a screen file's (*.scr.xml)"}},
       Copy::Old},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempWorkDir dir;
    ASSERT_TRUE(ScreenFile().Save("mine.scr.xml", 4, nullptr));
    const std::string old = ReadFileBytes("mine.scr.xml");
    c.arrange();
    ScreenFile changed;
    changed.m_nDayPalette = 5;
    std::vector<SaveError> told = {{"stale", "stale"}};
    bool bInFile = false;
    {
      const WithoutFileOverride asAUser;
      g_bScreenModified = false;
      bInFile = changed.Save(c.name, 4, nullptr, &told);
    }
    ::chmod(".", 0755);
    ::chmod("backup", 0755);
    ::chmod("mine.scr.xml", 0644);
    EXPECT_EQ(bInFile, c.bInFile);
    EXPECT_EQ(told, c.errors);
    EXPECT_EQ(g_bScreenModified, !c.bInFile) << "a screen that is not in its file is still changed";
    const auto hasChange = [](const char* path) {
      return ReadFileBytes(path).find("<Day-Palette>5</Day-Palette>") != std::string::npos;
    };
    EXPECT_EQ(hasChange("mine.scr.xml"), c.bInFile);
    if (!c.bInFile) {
      EXPECT_EQ(ReadFileBytes("mine.scr.xml"), old);
    }
    if (c.copy != Copy::NotLooked) {
      EXPECT_EQ(hasChange("backup/mine.scr.xml"), c.copy == Copy::Changed);
    }
    KeptFiles::Release("mine.scr.xml");
    KeptFiles::Release("backup/mine.scr.xml");
  }
}

}  // namespace
