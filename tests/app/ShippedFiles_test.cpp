// The files the program ships for its first start: they load without any message, say what a
// first start needs (a USB box, an engine file that is shipped, no automatic logging, a screen for
// each cab size in the Default palette whose panels fit its view and show parameters of the
// shipped catalogue, the trip and tank files its panels name, the tire layout of the drive's
// tractor and trailer, an alarm sound that plays), and are exactly what the program's own saves
// write, so the next save changes only what the user changed. Replayed whole, the bundled
// drive brings up on them what the screen is there to show: an empty trip and a tank at the
// drive's fuel level at the start, each message at its moment, the alarm's chime, the coolant
// fault, every gear, every tire of the layout and the leaking one's CAUTION and ALARM; played
// again on the folder it left, it drives on from there.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tinyxml2.h>
#include <tuple>
#include <vector>

#include "app/FirstStartScreen.h"
#include "app/LifetimeMeters.h"
#include "app/ReplayMeters.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "gauges/ClockPanelSettings.h"
#include "gauges/DiagPanelSettings.h"
#include "gauges/HistogramSettings.h"
#include "gauges/MultiBarSettings.h"
#include "gauges/OdometerSettings.h"
#include "gauges/OdometerTrip.h"
#include "gauges/PanelXml.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/SimpleGaugeSettings.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TankTrip.h"
#include "gauges/TextPanelSettings.h"
#include "gauges/TransmissionSettings.h"
#include "gauges/TripFile.h"
#include "gauges/TripHistory.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundSaver.h"
#include "platform/SaveRhythm.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"
#include "tools/MessagePanelSettings.h"
#include "tools/SoundFileName.h"
#include "tools/TireLayout.h"
#include "tools/TireLayoutFile.h"
#include "tools/TirePanelSettings.h"
#include "tools/VAlarm.h"
#include "tools/VDataLog.h"
#include "tools/VMessage.h"
#include "tools/WaveFileInfo.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/tires/TTireTable.h"

namespace {

std::string Shipped(const std::string& name) { return ReadFileBytes(ShippedDataPath(name)); }

// Every first-start screen of every folder (false) and of the demonstration's (true).
std::vector<std::pair<bool, FirstStartScreen::Size>> ScreensOfBothFolders() {
  std::vector<std::pair<bool, FirstStartScreen::Size>> screens;
  for (const bool bDemoSeed : {false, true})
    for (const FirstStartScreen::Size& size : FirstStartScreen::kSizes) screens.emplace_back(bDemoSeed, size);
  return screens;
}

// One panel of the screen as its settings type reads it: the shared part, what it shows, the trip
// file it keeps, and its element written again.
struct ReadPanel {
  PanelXml::Common common;
  std::vector<uint16_t> pids;
  std::string tripFile;
  std::function<void(tinyxml2::XMLDocument&, tinyxml2::XMLElement*)> write;
};

template <class Settings>
std::function<void(tinyxml2::XMLDocument&, tinyxml2::XMLElement*)> WriterOf(const Settings& settings) {
  return [settings](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel) { Settings::Write(doc, panel, settings); };
}

template <class Settings>
Settings ReadAs(const tinyxml2::XMLElement* panel, Settings settings = {}) {
  Settings::Read(panel, settings);
  return settings;
}

// A panel element read by the settings type of its kind; none for a kind the showcase has not.
std::optional<ReadPanel> Read(char cType, const tinyxml2::XMLElement* element) {
  ReadPanel panel;
  panel.common.cType = cType;
  PanelXml::ReadCommon(element, panel.common);
  switch (cType) {
    case SimpleGaugeSettings::kType: {
      const auto s = ReadAs(element, SimpleGaugeSettings::BeforeReading());
      panel.pids = {s.m_wPid};
      panel.write = WriterOf(s);
      break;
    }
    case ScanGaugeSettings::kType: {
      const auto gauge = ReadAs(element, SimpleGaugeSettings::BeforeReading());
      const auto scan = ReadAs<ScanGaugeSettings>(element);
      panel.pids = scan.m_pids;
      panel.pids.push_back(gauge.m_wPid);
      panel.write = [gauge, scan](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* e) {
        SimpleGaugeSettings::Write(doc, e, gauge);
        ScanGaugeSettings::Write(doc, e, scan);
      };
      break;
    }
    case OdometerSettings::kType: {
      const auto s = ReadAs<OdometerSettings>(element);
      panel.tripFile = s.m_strFileName;
      panel.write = WriterOf(s);
      break;
    }
    case TankMinderSettings::kType: {
      const auto s = ReadAs<TankMinderSettings>(element);
      panel.tripFile = s.m_strFileName + ".xml";
      panel.write = WriterOf(s);
      break;
    }
    case MultiBarSettings::kType: {
      const auto s = ReadAs<MultiBarSettings>(element);
      panel.pids = s.m_pids;
      panel.write = WriterOf(s);
      break;
    }
    case HistogramSettings::kType: {
      const auto s = ReadAs<HistogramSettings>(element);
      panel.pids = s.m_pids;
      panel.write = WriterOf(s);
      break;
    }
    case TransmissionSettings::kType:
      panel.write = WriterOf(ReadAs<TransmissionSettings>(element));
      break;
    case ClockPanelSettings::kType:
      panel.write = WriterOf(ReadAs<ClockPanelSettings>(element));
      break;
    case TextPanelSettings::kType:
      panel.write = WriterOf(ReadAs<TextPanelSettings>(element));
      break;
    case MessagePanelSettings::kType:
      panel.write = WriterOf(ReadAs<MessagePanelSettings>(element));
      break;
    case DiagPanelSettings::kType:
      panel.write = WriterOf(ReadAs<DiagPanelSettings>(element));
      break;
    case TirePanelSettings::kType:
      panel.write = WriterOf(ReadAs<TirePanelSettings>(element));
      break;
    default:
      return std::nullopt;
  }
  return panel;
}

// The captions of a screen file's text panels, in the file's order.
std::vector<std::string> HeadingsOf(const std::string& path) {
  tinyxml2::XMLDocument doc;
  std::vector<std::string> headings;
  if (doc.Parse(ReadFileBytes(path).c_str()) != tinyxml2::XML_SUCCESS) return {"(not a screen file)"};
  const tinyxml2::XMLElement* elements = doc.FirstChildElement("Root");
  if (elements) elements = elements->FirstChildElement("Screen-Elements");
  for (const tinyxml2::XMLElement* panel = elements ? elements->FirstChildElement("Panel") : nullptr; panel;
       panel = panel->NextSiblingElement("Panel")) {
    const tinyxml2::XMLElement* id = panel->FirstChildElement("ID");
    if (!id || !id->GetText() || id->GetText()[0] != TextPanelSettings::kType) continue;
    headings.push_back(ReadAs<TextPanelSettings>(panel).m_strText);
  }
  return headings;
}

bool Overlap(const PanelRect& a, const PanelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(ShippedFiles, FirstStartLoadsThemQuietlyAndSavesThemUnchanged) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  const std::vector<std::string> names = CopyAllShippedData();
  for (const char* name : {ShellSettings::kFileName, MessageFile::kFileName, AlarmFile::kFileName, kParamFileName})
    ASSERT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // A real box's folder holds no meters of another truck: they wait for its first readings.
  EXPECT_EQ(std::find(names.begin(), names.end(), LifetimeMeters::kFileName), names.end());
  ASSERT_EQ(VParameter().LoadParameters(), kParamLoadOk);

  ShellSettings settings;
  VDataLog log;
  EXPECT_EQ(LifetimeMeters::LoadOdometer(), 0);
  EXPECT_FALSE(g_bTotalMilesRead || g_bTotalHoursRead || g_bTotalFuelRead);
  EXPECT_EQ(settings.LoadSettings(log), ShellSettings::Source::MainFile);
  MessageFile::LoadMessages();
  AlarmFile::LoadAlarms();
  TireLayout tires;
  EXPECT_EQ(TireLayoutFile::Load(tires, true), TireLayoutFile::Source::MainFile);
  EXPECT_TRUE(ui.Messages().empty());

  EXPECT_EQ(settings.m_byQubType, 1);
  EXPECT_EQ(settings.m_strPort, "/dev/ttyUSB0");
  // The engine is one the program ships beside it, and a whole curve.
  EXPECT_EQ(ReadFileBytes(std::string(TYRNA_SOURCE_DIR) + "/resources/engines/" + settings.m_strEngineName).size(),
            size_t{72});
  EXPECT_FALSE(settings.m_bAutoDataLog);
  EXPECT_TRUE(settings.m_bPlacementRead);
  EXPECT_EQ(settings.m_placement.showCmd, WindowPlacement::kShowMaximized);
  EXPECT_EQ(g_byEngineModel, 'C');

  // Every message and alarm is on a parameter of the catalogue, and the alarm's sound is shipped
  // as a wave file the player takes, short enough to repeat every 15 seconds.
  EXPECT_FALSE(g_messageList.empty());
  for (const auto& message : g_messageList) EXPECT_NE(FindParameter(message->m_wPid), nullptr) << message->m_strText;
  ASSERT_FALSE(g_alarmList.empty());
  for (const auto& alarm : g_alarmList) {
    EXPECT_NE(FindParameter(alarm->m_wPid), nullptr) << alarm->m_wPid;
    EXPECT_EQ(SoundFileName::KindOf(alarm->m_strFileName), SoundFileName::Kind::Wave);
    const auto wave = WaveFileInfo::Read(SoundFileName::Resolve(alarm->m_strFileName));
    ASSERT_TRUE(wave) << alarm->m_strFileName;
    EXPECT_GE(wave->DurationMs(), 300u);
    EXPECT_LE(wave->DurationMs(), 3000u);
  }

  // The rules and the gauges tell one story: a rule over a value holds for exactly the readings
  // at which its gauge shows yellow or red at the high end, and a rule under a value for those at
  // the low end, for every reading either bus sends (J1587 in whole degrees, J1939 in steps of
  // 1.8 degrees Fahrenheit): the chime and "Coolant Hot" come with the coolant's yellow lamp. A
  // rule on a parameter without a limit on its side ("Engine Idle") is no warning.
  std::vector<float> readings;
  for (int degrees = -40; degrees <= 400; ++degrees) readings.push_back(static_cast<float>(degrees));
  for (int raw = 0; raw <= 250; ++raw) readings.push_back(1.8f * static_cast<float>(raw) - 40.0f);
  const auto tellsOneStory = [&](uint16_t pid, bool bOver, const std::function<bool(float)>& holds) {
    const VParameter& p = *FindParameter(pid);
    for (const float r : readings) {
      if (bOver && p.m_fHighYellow < p.m_fGaugeMax && (r >= p.m_fHighYellow) != holds(r)) return false;
      if (!bOver && p.m_fLowYellow > p.m_fGaugeMin && (r < p.m_fLowYellow) != holds(r)) return false;
    }
    return true;
  };
  int warnings = 0;
  for (const auto& message : g_messageList) {
    if (message->m_byRelation != VMessage::kOver && message->m_byRelation != VMessage::kUnder) continue;
    const bool bOver = message->m_byRelation == VMessage::kOver;
    EXPECT_TRUE(tellsOneStory(message->m_wPid, bOver, [&](float r) { return message->Holds(r); }))
        << message->m_strText;
    if (bOver && FindParameter(message->m_wPid)->m_fHighYellow < FindParameter(message->m_wPid)->m_fGaugeMax)
      ++warnings;
  }
  for (const auto& alarm : g_alarmList) {
    EXPECT_TRUE(tellsOneStory(alarm->m_wPid, alarm->m_byRelation == VAlarm::kOver, [&](float r) {
      return alarm->Condition(r);
    })) << alarm->m_wPid;
    ++warnings;
  }
  EXPECT_EQ(warnings, 2);  // "Coolant Hot" and the chime

  // The tire layout is the tire status dialog's "6+4 Wheels": the drive's tractor (sensor slots
  // 0 to 5) and its trailer (6 to 9), each slot once.
  TireLayout sixPlusFour;
  const auto& cells = TireLayout::BuiltInCells(TireLayout::BuiltIn::k6Plus4);
  std::array<uint8_t, TireLayout::kSpots> tireValues{};
  for (size_t n = 0; n < cells.size(); ++n) {
    tireValues[n] = TireLayout::CellValue(cells[n]);
    sixPlusFour.m_bySlots[n] = TireLayout::SlotOfFileValue(tireValues[n]);
  }
  EXPECT_EQ(tires, sixPlusFour);
  std::multiset<uint8_t> laidOut(tires.m_bySlots.begin(), tires.m_bySlots.end());
  laidOut.erase(TireLayout::kEmpty);
  EXPECT_EQ(laidOut, (std::multiset<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  ASSERT_TRUE(settings.SaveSettings(log));
  MessageFile::SaveMessages();
  AlarmFile::SaveAlarms();
  ASSERT_TRUE(TireLayoutFile::Save(tireValues));
  for (const char* name :
       {ShellSettings::kFileName, MessageFile::kFileName, AlarmFile::kFileName, TireLayoutFile::kFileName})
    EXPECT_EQ(ReadFileBytes(name), Shipped(name)) << name;

  // The demonstration's folder has its truck's meters, which load quietly and save unchanged.
  CopyDemoSeed();
  EXPECT_EQ(LifetimeMeters::LoadOdometer(), 0);
  EXPECT_TRUE(g_bTotalMilesRead && g_bTotalHoursRead && g_bTotalFuelRead);
  EXPECT_GT(g_dTotalMiles, 300000.0);
  ASSERT_TRUE(LifetimeMeters::SaveOdometer());
  EXPECT_EQ(ReadFileBytes(LifetimeMeters::kFileName), ReadFileBytes(DemoSeedPath(LifetimeMeters::kFileName)));
  EXPECT_TRUE(ui.Messages().empty());

  ClearMessages();
  ClearAlarms();
  g_parameterList.RemoveAll();
  g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
  g_byEngineModel = 0;
  g_byOdometerPid = 245;
  g_bGaugeLock = false;
}

// Each first-start screen, every folder's and the demonstration's, written as default.scr.xml as
// a first start writes it: it loads quietly, its panels lie wholly within the view it is for and
// reach its edges, they are the same panels on every size and in the same places in both folders,
// the trip files they keep are shipped, and it saves unchanged.
TEST(ShippedFiles, EachFirstStartScreenLoadsQuietlyFitsItsViewAndSavesUnchanged) {
  TempWorkDir dir;
  RecordingUserInterface ui;
  CopyAllShippedData();
  EXPECT_FALSE(FileExists(ShellSettings::kDefaultScreenFile)) << "the first start chooses it";
  g_parameterList.RemoveAll();
  ASSERT_EQ(VParameter().LoadParameters(), kParamLoadOk);

  // What each panel shows, in order, on the first size; where the panels lie on each size.
  std::vector<std::tuple<char, std::vector<uint16_t>, std::string>> showcase;
  std::map<std::string, std::vector<PanelRect>> places;
  for (const auto& [bDemoSeed, size] : ScreensOfBothFolders()) {
    SCOPED_TRACE(std::string(bDemoSeed ? "resources/demo/seed/" : "resources/data/") + size.fileName);
    const std::string screenFile = bDemoSeed ? ReadFileBytes(DemoSeedPath(size.fileName)) : Shipped(size.fileName);
    WriteFileBytes(ShellSettings::kDefaultScreenFile, screenFile);
    DeletePalette();
    ScreenFile screen;
    std::vector<ReadPanel> panels;
    std::string unknown;
    EXPECT_EQ(screen.Load(ShellSettings::kDefaultScreenFile,
                          [&](char cType, const tinyxml2::XMLElement* element) {
                            if (auto panel = Read(cType, element))
                              panels.push_back(std::move(*panel));
                            else
                              unknown += cType;
                          }),
              ScreenFile::LoadResult::Loaded);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(unknown, "");
    ASSERT_NE(g_pPalette, nullptr);
    EXPECT_EQ(g_pPalette->m_crMainBack, VColorPalette::kPresetSchemes[0].crMainBack);
    EXPECT_EQ(screen.FlaggedPaletteChoice(), 0);
    // The night palette is one of the screen's own, and the look does not follow the clock.
    EXPECT_GE(screen.m_nNightPalette, ScreenFile::kCustom1);
    EXPECT_FALSE(screen.m_bUseTimer);

    std::set<char> types;
    PanelRect extent{};
    std::vector<std::tuple<char, std::vector<uint16_t>, std::string>> shown;
    for (const ReadPanel& panel : panels) {
      types.insert(panel.common.cType);
      shown.emplace_back(panel.common.cType, panel.pids, panel.tripFile);
      const PanelRect& r = panel.common.rect;
      EXPECT_TRUE(r.left >= 8 && r.top >= 8 && r.right <= size.nViewWidth && r.bottom <= size.nViewHeight &&
                  !r.IsEmpty())
          << panel.common.cType << " at " << r.left << "," << r.top << " to " << r.right << "," << r.bottom;
      extent.right = std::max(extent.right, r.right);
      extent.bottom = std::max(extent.bottom, r.bottom);
      EXPECT_EQ(panel.common.crBack, g_pPalette->m_crGaugeBack);
      for (const uint16_t pid : panel.pids) EXPECT_NE(FindParameter(pid), nullptr) << pid;
      for (const ReadPanel& other : panels)
        EXPECT_TRUE(&other == &panel || !Overlap(other.common.rect, r)) << panel.common.cType << " overlaps";
    }
    EXPECT_EQ(extent.right, size.nViewWidth);
    EXPECT_EQ(extent.bottom, size.nViewHeight);
    EXPECT_EQ(types, (std::set<char>{'1', '2', '3', '4', '5', '6', '7', '9', 'A', 'B', 'C', 'E'}));
    if (showcase.empty()) showcase = shown;
    EXPECT_EQ(shown, showcase);
    std::vector<PanelRect> rects;
    for (const ReadPanel& panel : panels) rects.push_back(panel.common.rect);
    if (places.count(size.fileName) == 0) places[size.fileName] = rects;
    EXPECT_EQ(rects, places[size.fileName]);

    // The trip files the panels keep are shipped with them, and the odometer's history beside its:
    // in every folder a trip and a tank that wait for the truck's first readings, in the
    // demonstration's its truck's own, started from its meters.
    for (const ReadPanel& panel : panels) {
      const bool bOdometer = panel.common.cType == OdometerSettings::kType;
      if (!bOdometer && panel.common.cType != TankMinderSettings::kType) continue;
      SCOPED_TRACE(panel.tripFile);
      for (const bool bDemo : {false, true}) {
        const std::string shipped = bDemo ? ReadFileBytes(DemoSeedPath(panel.tripFile)) : Shipped(panel.tripFile);
        WriteFileBytes(panel.tripFile, shipped);
        OdometerStart odometer;
        TankStart tank;
        UnreadMeters waits;
        if (bOdometer) {
          EXPECT_TRUE(TripFile::Load(panel.tripFile, odometer, nullptr, &waits));
          EXPECT_EQ(TripFile::Text(odometer, waits), shipped);
          EXPECT_EQ(Shipped(TripHistory::FileNameFor(panel.tripFile)), TripHistory::Header());
        } else {
          EXPECT_TRUE(TripFile::Load(panel.tripFile, tank, nullptr, &waits));
          EXPECT_EQ(TripFile::Text(tank, waits), shipped);
        }
        const UnreadMeters shippedWaits{true, bOdometer, true, !bOdometer};
        EXPECT_EQ(waits, bDemo ? UnreadMeters{} : shippedWaits);
        EXPECT_EQ(bDemo, odometer.dMiles + tank.dMiles > 300000.0);
      }
    }

    // Saved again as the view saves its panels: the same bytes.
    ASSERT_TRUE(screen.Save(ShellSettings::kDefaultScreenFile, g_pPalette->m_nShaderPos,
                            [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* screenElements) {
                              int nNumber = 0;
                              for (const ReadPanel& panel : panels) {
                                tinyxml2::XMLElement* e =
                                    ScreenFile::AppendPanelElement(doc, screenElements, ++nNumber);
                                PanelXml::WriteCommon(doc, e, panel.common);
                                panel.write(doc, e);
                              }
                              return nNumber;
                            }));
    EXPECT_EQ(ReadFileBytes(ShellSettings::kDefaultScreenFile), screenFile);
  }
  DeletePalette();
  g_parameterList.RemoveAll();
}

// scripts/seed heads the screens of a real box's folder with the program's name, for the user to
// make the truck's own, and the demonstration's with its truck's. A folder seeded before keeps
// the screens it has, as it keeps every file.
TEST(ShippedFiles, SeedHeadsEachFolderScreensWithItsOwnTitle) {
  TempWorkDir dir;
  const std::string demoTitle = "Demo Truck  13L 450 HP";
  struct Case {
    const char* option;
    bool bSeededBefore;  // holding the screens an earlier version gave every folder
    std::string heading;
  };
  const Case cases[] = {
      {"--box", false, "TYRNA"},
      {"--demo", false, demoTitle},
      {"--box", true, demoTitle},
  };
  int nFolder = 0;
  for (const Case& c : cases) {
    const std::string folder = dir.Path() + "/folder" + std::to_string(++nFolder);
    SCOPED_TRACE(std::string(c.option) + (c.bSeededBefore ? " seeded before" : ""));
    if (c.bSeededBefore) {
      MakeFolder(folder);
      for (const FirstStartScreen::Size& size : FirstStartScreen::kSizes)
        WriteFileBytes(folder + "/" + size.fileName, ReadFileBytes(DemoSeedPath(size.fileName)));
    }
    const std::string command =
        std::string("bash '" TYRNA_SOURCE_DIR "/scripts/seed' ") + c.option + " '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const FirstStartScreen::Size& size : FirstStartScreen::kSizes)
      EXPECT_EQ(HeadingsOf(folder + "/" + size.fileName), std::vector<std::string>{c.heading}) << size.fileName;
  }
}

// The bundled drive replayed on the shipped files, a poll every 100 ms of the drive and, every
// second, the meters, the messages and the alarms, as the main tick takes them.
class ShowcaseDrive : public ::testing::Test, public LinkGlobals {
protected:
  void SetUp() override {
    CopyDemoSeed();
    WriteFileBytes("demo-drive.txt", ReadFileBytes(std::string(TYRNA_SOURCE_DIR) + "/resources/demo/demo-drive.txt"));
    g_parameterList.RemoveAll();
    ASSERT_EQ(VParameter().LoadParameters(), kParamLoadOk);
    ASSERT_EQ(LifetimeMeters::LoadOdometer(), 0);
    MessageFile::LoadMessages();
    AlarmFile::LoadAlarms();
    ASSERT_TRUE(TripFile::Load("Odo1.trp.xml", m_trip));
    ASSERT_TRUE(TripFile::Load("Tnk1.trp.xml", m_fill));
    ASSERT_EQ(TireLayoutFile::Load(m_tires, false), TireLayoutFile::Source::MainFile);
    ScreenFile screen;
    screen.Load(FirstStartScreen::kSizes[0].fileName, [&](char cType, const tinyxml2::XMLElement* element) {
      if (cType == TankMinderSettings::kType) TankMinderSettings::Read(element, m_tank);
    });
    m_sound.SetWavesEndAtOnce(true);
  }
  void TearDown() override {
    ClearMessages();
    ClearAlarms();
    DeletePalette();
    g_parameterList.RemoveAll();
    g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
  }

  MeterReading Meters() const { return {g_dTotalMiles, g_dTotalHours, g_dTotalFuel}; }

  // Replays the whole drive on the folder's files, a poll every 100 ms of it, as a start of the
  // program with the drive on its command line does: every tenth poll first takes the meters as
  // the main tick takes a replay's, and saves them as it does, at the drive's time; the end saves
  // what that held back. onPoll runs after every poll, given its number from 1.
  void PlayDrive(const std::function<void(int)>& onPoll) {
    BackgroundSaver saver;
    SaveRhythm rhythm;
    ReplayMeters replayMeters;
    DemoDataSource replay;  // a value store of its own, as at a start of the program
    replay.SetPortName("demo-drive.txt");
    replay.SetMode(kModeUsb);
    const uint64_t size = ReadFileBytes("demo-drive.txt").size();
    for (int poll = 1; replay.Snapshot().m_nBytesReceived < size && poll < 10000; ++poll) {
      replay.Poll();
      if (poll % 10 == 0)
        LifetimeMeters::UpdateOdometer(g_pJ1939Parser, saver, rhythm,
                                       SaveRhythm::Clock::time_point{} + poll * std::chrono::milliseconds(100),
                                       &replayMeters);
      onPoll(poll);
    }
    LifetimeMeters::HandOverHeldBack(saver, rhythm);
    saver.Finish();
  }
  TankValues Tank() const { return TankTrip::Compute(m_fill, m_tank, Meters(), TankTrip::ReadRecentEconomy()); }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
  RecordingSoundPlayer m_sound;
  OdometerStart m_trip;
  TankStart m_fill;
  TankMinderSettings m_tank;
  TireLayout m_tires;
};

TEST_F(ShowcaseDrive, BringsUpEachMessageTheAlarmTheFaultAndEveryGear) {
  // Before the first byte: the meters as shipped, an empty trip, a tank at 62 % with the range
  // that a heavy truck's economy gives it.
  EXPECT_EQ(OdometerTrip::Compute(m_trip, Meters()), OdometerValues{});
  const TankValues before = Tank();
  EXPECT_NEAR(before.dLitersLeft, 0.62 * m_tank.m_dTankSizeMetric, 0.01);
  EXPECT_GE(before.dMpg, 5.0);
  EXPECT_LE(before.dMpg, 8.0);
  EXPECT_NEAR(before.dRangeMiles, before.dMpg * before.dGallonsLeft, 0.5);

  // The seconds of the drive at which each message was shown.
  std::map<std::string, std::vector<int>> shown;
  std::vector<int> faultSeconds;
  std::vector<int> chimes;
  std::set<char> ranges, gears;
  // Each status every tire of the layout showed, and the slots the monitor reported.
  std::map<uint8_t, std::set<uint8_t>> tireStates;
  std::set<size_t> reportedSlots;
  OdometerValues tripAtStart;
  PlayDrive([&](int poll) {
    ranges.insert(g_chSelectedGear.load());
    gears.insert(g_chAttainedGear.load());
    if (g_pTireTable) {
      const auto records = g_pTireTable->GetRecords();
      for (const uint8_t slot : m_tires.m_bySlots)
        if (slot < records.size()) tireStates[slot].insert(records[slot].m_byStatus);
      for (size_t slot = 0; slot < records.size(); ++slot)
        if (records[slot].m_byStatus != TireSensorRecord::kUnassigned) reportedSlots.insert(slot);
    }
    if (poll % 10 != 0) return;
    const int second = poll / 10;
    if (second == 3) tripAtStart = OdometerTrip::Compute(m_trip, Meters());
    PlayAlarmSounds();
    EvaluateMessages();
    for (const auto& message : g_messageList)
      if (message->m_bActive) shown[message->m_strText].push_back(second);
    if (g_bFaultActive.load() == 1) faultSeconds.push_back(second);
    for (size_t n = chimes.size(); n < m_sound.Requests().size(); ++n) chimes.push_back(second);
  });
  EXPECT_TRUE(m_ui.Messages().empty());

  // The trip begins empty once the bus gives the meters, and the drive adds to it and uses fuel.
  EXPECT_EQ(tripAtStart.dMiles, 0.0);
  EXPECT_EQ(tripAtStart.dGallons, 0.0);
  const OdometerValues trip = OdometerTrip::Compute(m_trip, Meters());
  EXPECT_GT(trip.dMiles, 3.0);
  EXPECT_GT(trip.dGallons, 0.1);
  EXPECT_GT(trip.dMpg, 2.0);
  const TankValues after = Tank();
  EXPECT_LT(after.dLitersLeft, before.dLitersLeft);
  EXPECT_LT(after.dRangeMiles, before.dRangeMiles);

  // Each message comes up: idling before the trip and after it, the cruise control on the open
  // road, the hot coolant near the top of the hill; never the idle and the cruise together.
  const auto during = [&](const std::string& text, int from, int to) {
    const auto& s = shown[text];
    return std::any_of(s.begin(), s.end(), [&](int t) { return t >= from && t <= to; });
  };
  for (const auto& message : g_messageList) EXPECT_FALSE(shown[message->m_strText].empty()) << message->m_strText;
  EXPECT_TRUE(during("Engine Idle", 1, 5));
  EXPECT_TRUE(during("Engine Idle", 320, 350));
  EXPECT_FALSE(during("Engine Idle", 10, 300));
  EXPECT_GE(shown["Cruise Active"].size(), size_t{120});
  EXPECT_FALSE(during("Cruise Active", 0, 100));
  for (const int t : shown["Cruise Active"]) EXPECT_FALSE(during("Engine Idle", t, t)) << t;
  ASSERT_FALSE(shown["Coolant Hot"].empty());
  EXPECT_GE(shown["Coolant Hot"].front(), 175);
  EXPECT_GE(shown["Coolant Hot"].size(), size_t{20});

  // The chime sounds when the coolant is hot and again every 15 seconds while it stays so; the
  // engine reports its fault meanwhile.
  ASSERT_GE(chimes.size(), size_t{2});
  for (const int t : chimes) EXPECT_TRUE(during("Coolant Hot", t, t)) << t;
  EXPECT_EQ(chimes[1] - chimes[0], 15);
  for (const auto& request : m_sound.Requests()) EXPECT_EQ(request.result, SoundPlayer::Result::Started);
  ASSERT_FALSE(faultSeconds.empty());
  EXPECT_TRUE(during("Coolant Hot", faultSeconds.front(), faultSeconds.back()));

  // Every tire the monitor reports has its place on the tire panel and shows OK there; one of them
  // (the leaking trailer tire) goes on to CAUTION and then ALARM.
  ASSERT_FALSE(reportedSlots.empty());
  int alarmed = 0;
  for (const size_t slot : reportedSlots) {
    ASSERT_TRUE(tireStates.count(static_cast<uint8_t>(slot))) << "slot " << slot << " is not on the layout";
    const auto& states = tireStates[static_cast<uint8_t>(slot)];
    EXPECT_TRUE(states.count(TireSensorRecord::kOk)) << slot;
    if (states.count(TireSensorRecord::kAlarm)) {
      ++alarmed;
      EXPECT_TRUE(states.count(TireSensorRecord::kCaution)) << slot;
    }
  }
  EXPECT_EQ(alarmed, 1);

  // Neutral, then drive through all nine gears.
  EXPECT_TRUE(ranges.count('N') && ranges.count('D'));
  for (const char gear : std::string("N123456789")) EXPECT_TRUE(gears.count(gear)) << gear;
}

// The drive played again on the folder the first run left, as scripts/run starts it run after
// run: the meters go on from the saved totals and never back, so the trip holds both drives and
// the tank has lost the fuel of both.
TEST_F(ShowcaseDrive, PlayedAgainDrivesOnFromWhereTheLastRunStopped) {
  PlayDrive([](int) {});
  const OdometerValues first = OdometerTrip::Compute(m_trip, Meters());
  ASSERT_GT(first.dMiles, 3.0);
  ASSERT_GT(first.dGallons, 0.1);
  const MeterReading end = Meters();
  const TankValues tankAfterFirst = Tank();

  // The next start reads the meters the first run saved.
  g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
  ASSERT_EQ(LifetimeMeters::LoadOdometer(), 0);
  EXPECT_EQ(Meters().dMiles, end.dMiles);
  MeterReading lowest = Meters();
  PlayDrive([&](int poll) {
    if (poll % 10 != 0) return;
    lowest.dMiles = std::min(lowest.dMiles, g_dTotalMiles);
    lowest.dHours = std::min(lowest.dHours, g_dTotalHours);
    lowest.dGallons = std::min(lowest.dGallons, g_dTotalFuel);
  });
  EXPECT_EQ(lowest.dMiles, end.dMiles);
  EXPECT_EQ(lowest.dHours, end.dHours);
  EXPECT_EQ(lowest.dGallons, end.dGallons);

  const OdometerValues both = OdometerTrip::Compute(m_trip, Meters());
  EXPECT_NEAR(both.dMiles, 2 * first.dMiles, 1e-6);
  EXPECT_NEAR(both.dGallons, 2 * first.dGallons, 1e-6);
  EXPECT_NEAR(both.dHours, 2 * first.dHours, 1e-6);
  EXPECT_LT(Tank().dLitersLeft, tankAfterFirst.dLitersLeft);
  EXPECT_TRUE(m_ui.Messages().empty());
}

}  // namespace
