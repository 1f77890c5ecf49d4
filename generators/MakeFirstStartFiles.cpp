// Writes the files the program ships for its first start, with the program's own saves: what every
// working folder gets into the working folder (run it in resources/data; it needs the
// ParamData.xml there), and the demonstration's own seed into ../demo/seed (resources/demo/seed).
// Each save also leaves a copy under backup/; the copies are not shipped. A first start then
// needs no fall-back and shows no message.
//
// Every folder (resources/data):
// - Settings.xml: a USB box on the first USB serial port, both buses, the window maximised, the
//   default engine of the "Additional Engines" folder (resources/engines/), no automatic logging.
// - No Odometer.xml: a real box's folder has no meters until its truck sends them.
// - Odo1.trp.xml and its history Odo1.trp.TXT, Tnk1.trp.xml: the first-start screen's trip and
//   tank, each started before any meter was read, so each waits for the truck's first readings
//   (the trip counts from 0.0 and the tank is full from there).
// - Messages.xml: three text messages that the drive brings up in turn: "Engine Idle" while the
//   engine idles before and after the trip, "Cruise Active" while the cruise control holds the
//   speed, "Coolant Hot" near the top of the hill.
// - AlarmData.xml: one audible alarm, the chime (chime.wav, tyrna_make_alarm_sound) every 15
//   seconds while the coolant is hot. "Coolant Hot" and the chime come where the coolant gauge
//   turns yellow: from the catalogue's high yellow limit of coolant temperature (215 F) up.
// - Tire-Data.xml: the tire layout of the drive's tractor and trailer, the tire status dialog's
//   "6+4 Wheels".
// - first-start-large.scr.xml, first-start-1280x800.scr.xml and first-start-1024x600.scr.xml:
//   the screen, laid out for each view of FirstStartScreen::kSizes, in the Default palette, with
//   Custom 2 as a dim amber night palette (the Night command shows it; no timer). No screen is
//   shipped as default.scr.xml: the first start writes the one that fits the window under that
//   name (FirstStartScreen). Their heading names no truck, only the program, for the user to
//   make the truck's own.
//
// The demonstration's folder only (resources/demo/seed), ahead of the files of the same names:
// - Odometer.xml: the meters of the truck of the bundled demonstration drive as it sets off, so
//   the trip odometer and the tank minder read an empty trip and a tank at the drive's fuel level
//   from the first moment.
// - Odo1.trp.xml: the trip odometer's trip, starting there.
// - Tnk1.trp.xml: the tank minder's fill point, set so that its 185-gallon (700-litre) tank holds
//   what the drive's fuel level says (62 %), after a run at a heavy truck's economy.
// - The three first-start screens, the same but for the heading, which names the drive's truck.
//
// The screen, on the 8-pixel grid with margins of 8, top to bottom, the same panels on each size:
//   - a heading: a title (the program's name, or the demonstration truck's) and the clock;
//   - road speed, the transmission's range and gear, engine speed;
//   - two rows of four gauges: coolant, oil pressure, oil and transmission temperature; boost,
//     fuel rate, fuel economy and battery, each with its warning lamp;
//   - a scan gauge cycling through the slow temperatures and the fan, a multibar of pedal,
//     load, fuel rate and boost, and the tire panel;
//   - the trip odometer and the tank minder, side by side;
//   - the diagnostics panel (the time until a fault shows), the message panel and a strip chart
//     of road and engine speed.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/FirstStartScreen.h"
#include "app/LifetimeMeters.h"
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
#include "gauges/UnreadMeters.h"
#include "generators/GeneratedFile.h"
#include "platform/AtomicFile.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"
#include "tools/MessagePanelSettings.h"
#include "tools/TireLayout.h"
#include "tools/TireLayoutFile.h"
#include "tools/TirePanelSettings.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

// The engine file of resources/engines/ that a first start loads (MakeEngineFiles.cpp writes it).
constexpr const char* kShippedEngine = "Heavy Diesel 13L 450hp.eng";

// The meters of the demonstration drive's truck as the drive begins (MakeDemoDrive.cpp: 512345.6
// km, 11873.5 hours, 98765.5 litres), exactly as the program reads them from the bus (in single
// precision), so that the trip starts at 0.0.
constexpr MeterReading kDriveStart{318356.8125, 11873.5, 26091.078125};
// Its tank: 700 litres, 62 % full (434 litres) as the drive sets off, filled 457 miles before at
// 6.5 miles to the gallon, so that the tank minder shows this tank's economy from the start.
constexpr double kTankGallons = 185.0;
constexpr double kTankLiters = 700.0;
constexpr double kFuelAtStartLiters = 434.0;
constexpr double kMilesSinceFill = 457.0;

// The demonstration's own seed, from the working folder (resources/data).
constexpr const char* kDemoSeedFolder = "../demo/seed";

constexpr const char* kOdometerTripFile = "Odo1.trp.xml";
constexpr const char* kTankTripName = "Tnk1.trp";  // the file is this with ".xml"
constexpr const char* kAlarmSound = "chime.wav";

// The screen's heading, in letters none of which reaches below the line, which the text panel
// cuts: in every folder the program's name, for the user to make the truck's own; in the
// demonstration's, its truck.
constexpr const char* kTitle = "TYRNA";
constexpr const char* kDemoTitle = "Demo Truck  13L 450 HP";

// --- The screen --------------------------------------------------------------------------------

constexpr PanelRect Rect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Where each panel of the screen sits, for one view size. The panels are the same on every size;
// a smaller view has them smaller and closer, on the 8-pixel grid with margins of 8.
struct ScreenLayout {
  const FirstStartScreen::Size* size;
  PanelRect title, clock;
  PanelRect roadSpeed, transmission, engineSpeed;
  // Two rows of four: coolant, oil pressure, oil and transmission temperature; boost, fuel rate,
  // fuel economy and battery.
  std::array<PanelRect, 8> gauges;
  PanelRect scan, bars, tires;
  PanelRect trip, tank;
  PanelRect diagnostics, messages, chart;
};

// The gauges' two rows of four columns.
constexpr std::array<PanelRect, 8> GaugeGrid(const std::array<int, 2>& tops, int nHeight,
                                             const std::array<int, 4>& lefts, const std::array<int, 4>& widths) {
  std::array<PanelRect, 8> cells{};
  for (size_t row = 0; row < 2; ++row)
    for (size_t column = 0; column < 4; ++column)
      cells[row * 4 + column] = Rect(lefts[column], tops[row], widths[column], nHeight);
  return cells;
}

// Panels up to 1272 x 732, a view of 1280 x 740 with its margins: 1280 x 800 without a window
// manager keeps room below them for the strip that says no data comes. The first column of gauges
// is narrower, for the shorter names.
constexpr ScreenLayout kLarge{
    &FirstStartScreen::kSizes[0],
    Rect(8, 8, 776, 48),
    Rect(792, 8, 480, 48),
    Rect(8, 64, 496, 120),
    Rect(512, 64, 256, 120),
    Rect(776, 64, 496, 120),
    GaugeGrid({192, 280}, 80, {8, 320, 640, 960}, {304, 312, 312, 312}),
    // A little lower than the tire panel: the row's height would make the longest name too wide.
    Rect(8, 368, 448, 152),
    Rect(464, 368, 352, 160),
    Rect(824, 368, 448, 160),
    Rect(8, 536, 696, 96),
    Rect(712, 536, 560, 96),
    Rect(8, 640, 560, 92),
    Rect(576, 640, 400, 92),
    Rect(984, 640, 288, 92),
};

// Panels up to 1256 x 624: 1280 x 800 under a title bar and a desktop's panel, 1366 x 768,
// 1280 x 720, each with room below them for the strip that says no data comes.
constexpr ScreenLayout kMedium{
    &FirstStartScreen::kSizes[1],
    Rect(8, 8, 616, 40),
    Rect(632, 8, 624, 40),
    Rect(8, 56, 488, 96),
    Rect(504, 56, 248, 96),
    Rect(760, 56, 496, 96),
    GaugeGrid({160, 240}, 72, {8, 320, 632, 944}, {304, 304, 304, 312}),
    Rect(8, 320, 440, 120),
    Rect(456, 320, 344, 128),
    Rect(808, 320, 448, 128),
    Rect(8, 456, 680, 80),
    Rect(696, 456, 560, 80),
    Rect(8, 544, 552, 80),
    Rect(568, 544, 392, 80),
    Rect(968, 544, 288, 80),
};

// Panels up to 1008 x 504: 1024 x 600 under a title bar, or without a window manager, with room
// below them for the strip that says no data comes.
constexpr ScreenLayout kSmall{
    &FirstStartScreen::kSizes[2],
    Rect(8, 8, 488, 32),
    Rect(504, 8, 504, 32),
    Rect(8, 48, 392, 72),
    Rect(408, 48, 200, 72),
    Rect(616, 48, 392, 72),
    GaugeGrid({128, 192}, 56, {8, 256, 504, 752}, {240, 240, 240, 256}),
    Rect(8, 256, 352, 96),
    Rect(368, 256, 272, 104),
    Rect(648, 256, 360, 104),
    Rect(8, 368, 544, 64),
    Rect(560, 368, 448, 64),
    // The diagnostics panel's fault line is drawn in the window's font, whatever the panel's size.
    Rect(8, 440, 520, 64),
    Rect(536, 440, 264, 64),
    Rect(808, 440, 200, 64),
};

constexpr std::array<const ScreenLayout*, 3> kLayouts{&kLarge, &kMedium, &kSmall};

using PanelWriter = std::function<void(tinyxml2::XMLDocument&, tinyxml2::XMLElement*)>;

struct Panel {
  char cType;
  PanelRect rect;
  PanelWriter write;  // the panel's own elements after the shared ones
};

// A simple gauge as the screen shows them: lamp, name, value, unit and bar, centred, English.
SimpleGaugeSettings Gauge(uint16_t wPid) {
  SimpleGaugeSettings settings;
  settings.m_wPid = wPid;
  settings.m_bShowSpot = true;
  settings.m_nFormat = 1;
  return settings;
}

Panel SimpleGauge(uint16_t wPid, PanelRect rect) {
  return {SimpleGaugeSettings::kType, rect, [wPid](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel) {
            SimpleGaugeSettings::Write(doc, panel, Gauge(wPid));
          }};
}

template <class Settings>
Panel Of(PanelRect rect, Settings settings) {
  return {Settings::kType, rect, [settings](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel) {
            Settings::Write(doc, panel, settings);
          }};
}

std::vector<Panel> ScreenPanels(const ScreenLayout& at, const char* heading) {
  std::vector<Panel> panels;

  TextPanelSettings title;
  title.m_strText = heading;
  title.m_nAlignment = 1;
  panels.push_back(Of(at.title, title));
  ClockPanelSettings clock;
  clock.m_bShowAmPm = true;
  clock.m_bShowDate = true;
  panels.push_back(Of(at.clock, clock));

  panels.push_back(SimpleGauge(84, at.roadSpeed));  // road speed
  panels.push_back(Of(at.transmission, TransmissionSettings{}));
  panels.push_back(SimpleGauge(190, at.engineSpeed));  // engine speed

  panels.push_back(SimpleGauge(110, at.gauges[0]));  // coolant temperature
  panels.push_back(SimpleGauge(100, at.gauges[1]));  // oil pressure
  panels.push_back(SimpleGauge(175, at.gauges[2]));  // oil temperature
  panels.push_back(SimpleGauge(177, at.gauges[3]));  // transmission oil temperature
  panels.push_back(SimpleGauge(102, at.gauges[4]));  // boost
  panels.push_back(SimpleGauge(183, at.gauges[5]));  // fuel rate
  panels.push_back(SimpleGauge(184, at.gauges[6]));  // instant fuel economy
  panels.push_back(SimpleGauge(168, at.gauges[7]));  // battery voltage

  // Ambient, fuel and intake manifold temperature and the fan, 3 seconds each. A little lower
  // than the tire panel: the row's height would make the longest name too wide.
  ScanGaugeSettings scan;
  scan.m_pids = {171, 174, 105, 975};
  scan.m_nScanSpeed = 6;
  panels.push_back({ScanGaugeSettings::kType, at.scan, [scan](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel) {
                      SimpleGaugeSettings::Write(doc, panel, Gauge(scan.m_pids.front()));
                      ScanGaugeSettings::Write(doc, panel, scan);
                    }});
  // Pedal, load, fuel rate and boost: how hard the engine works.
  MultiBarSettings bars;
  bars.m_pids = {91, 92, 183, 102};
  bars.m_bShowUnit = false;
  bars.m_nFontFormat = 1;
  panels.push_back(Of(at.bars, bars));
  // Every tire of the tractor and its trailer as Tire-Data.xml lays them out: a disc in its
  // status's colour and the pressure; the drive's leaking trailer tire turns yellow, then red.
  TirePanelSettings tires;
  tires.m_bShowIcon = true;
  tires.m_bShowValue = true;
  panels.push_back(Of(at.tires, tires));

  OdometerSettings trip;
  trip.m_bShowSpeed = false;  // an average speed needs 6 minutes of running: the drive is shorter
  trip.m_nFontFormat = 1;
  trip.m_bLayoutHorizontal = true;
  trip.m_strFileName = kOdometerTripFile;
  panels.push_back(Of(at.trip, trip));
  TankMinderSettings tank;
  tank.m_nFontFormat = 1;
  tank.m_bUseRollingMpg = false;  // this tank's economy: steadier than the last minutes'
  tank.m_bLayoutHorizontal = true;
  tank.m_dTankSize = kTankGallons;
  tank.m_dTankSizeMetric = kTankLiters;
  tank.m_strFileName = kTankTripName;
  panels.push_back(Of(at.tank, tank));

  DiagPanelSettings diagnostics;
  diagnostics.m_wPid = 84;
  diagnostics.m_bUseStaticColor = false;
  diagnostics.m_crWarning = ColorRef::FromRgb(255, 176, 0);  // amber, as the engine's lamp
  panels.push_back(Of(at.diagnostics, diagnostics));
  MessagePanelSettings messages;
  messages.m_byNumLines = 3;
  messages.m_wPid = 0;
  messages.m_bPidLimited = false;
  panels.push_back(Of(at.messages, messages));
  // Road speed and engine speed over the last minutes, a sample every 2 seconds.
  HistogramSettings chart;
  chart.m_pids = {84, 190};
  chart.m_nScanRate = 1;
  panels.push_back(Of(at.chart, chart));
  return panels;
}

// The panels of one layout as the view saves them, front to back: each a Panel element numbered
// from 1 with the shared part (the background the Default palette paints, the base and own
// colours a new panel has) and the panel's own settings.
int WritePanels(const ScreenLayout& layout, const char* heading, tinyxml2::XMLDocument& doc,
                tinyxml2::XMLElement* screenElements) {
  int nNumber = 0;
  for (const Panel& entry : ScreenPanels(layout, heading)) {
    tinyxml2::XMLElement* panel = ScreenFile::AppendPanelElement(doc, screenElements, ++nNumber);
    PanelXml::Common common;
    common.cType = entry.cType;
    common.rect = entry.rect;
    common.crBack = VColorPalette::kPresetSchemes[0].crGaugeBack;
    PanelXml::WriteCommon(doc, panel, common);
    entry.write(doc, panel);
  }
  return nNumber;
}

// Each first-start screen, under the title heading, as the view saves it under the name a first
// start gives it (default.scr.xml), so that its next save changes only what the user changed.
bool SaveScreens(const char* heading) {
  ScreenFile screen;
  screen.m_bUseDefPal = true;
  screen.m_nDayPalette = 0;
  screen.m_nNightPalette = ScreenFile::kCustom2;
  screen.m_crCustom2 = {ColorRef::FromRgb(0, 0, 0),    ColorRef::FromRgb(20, 8, 0),  ColorRef::FromRgb(150, 60, 0),
                        ColorRef::FromRgb(200, 90, 0), ColorRef::FromRgb(0, 110, 0), ColorRef::FromRgb(160, 130, 0),
                        ColorRef::FromRgb(170, 0, 0),  ColorRef::FromRgb(0, 0, 120)};
  screen.m_tDayOn = {7, 0, 0};
  screen.m_tNightOn = {8, 0, 1};
  screen.m_bUseTimer = false;  // the shipped look does not depend on the time of day
  bool bSaved = true;
  for (const ScreenLayout* layout : kLayouts) {
    tinyxml2::XMLDocument doc;
    // The palette chosen by its flag, the shader where a new palette starts.
    screen.BuildDocument(doc, ShellSettings::kDefaultScreenFile, 4,
                         [layout, heading](tinyxml2::XMLDocument& d, tinyxml2::XMLElement* elements) {
                           return WritePanels(*layout, heading, d, elements);
                         });
    if (!WriteFileAtomically(layout->size->fileName, PrintXml(doc))) bSaved = false;
  }
  return bSaved;
}

// --- Trips, messages and alarms ----------------------------------------------------------------

// The trip and the tank of the first-start screen in a real box's folder: started before any
// meter was read, so each waits for the truck's first readings. The history starts empty.
bool SaveWaitingTrips() {
  constexpr MeterReading kUnread{0.0, 0.0, 0.0, false, false, false};
  const UnreadMeters waits = UnreadMeters::Of(kUnread);
  const bool odometer = TripFile::Save(kOdometerTripFile, OdometerTrip::StartAt(kUnread), nullptr, nullptr, waits) ==
                        TripFile::SaveResult::Saved;
  // A file kept from an earlier run is made again.
  const std::string history = TripHistory::FileNameFor(kOdometerTripFile);
  std::remove(history.c_str());
  const bool historyMade = TripHistory::Create(history);
  const bool tank = TripFile::Save(std::string(kTankTripName) + ".xml", TankTrip::FillAt(kUnread), nullptr, nullptr,
                                   waits) == TripFile::SaveResult::Saved;
  return odometer && historyMade && tank;
}

// The demonstration truck's trip and tank, from its meters as the drive sets off.
bool SaveDemoTrips() {
  const bool odometer =
      TripFile::Save(kOdometerTripFile, OdometerTrip::StartAt(kDriveStart)) == TripFile::SaveResult::Saved;
  // The fill point lies as much fuel before the start as the tank lacks.
  const double dLacking = kTankLiters - kFuelAtStartLiters;
  const double dMilesAtFill = kDriveStart.dMiles - kMilesSinceFill;
  const double dGallonsAtFill = kDriveStart.dGallons - dLacking / MeterReading::kLitersPerGallon;
  const TankStart fill{dGallonsAtFill, dMilesAtFill, kDriveStart.Liters() - dLacking,
                       dMilesAtFill * MeterReading::kKmPerMile, dGallonsAtFill};
  const bool tank = TripFile::Save(std::string(kTankTripName) + ".xml", fill) == TripFile::SaveResult::Saved;
  return odometer && tank;
}

void AddMessage(uint16_t wPid, uint8_t byRelation, float fValue, const char* text, ColorRef color) {
  auto message = std::make_unique<VMessage>();
  message->m_wPid = wPid;
  message->m_byRelation = byRelation;
  message->m_fValue = fValue;
  message->m_strText = text;
  message->m_crColor = color;
  g_messageList.push_back(std::move(message));
}

bool SaveMessagesAndAlarms() {
  // Hot where the coolant gauge's lamp and bar turn yellow: at its high yellow limit and above.
  // A rule holds over its value, and the coolant comes in whole degrees Fahrenheit (J1587) or
  // whole degrees Celsius (J1939), never between two whole degrees Fahrenheit: "over 214" is "215
  // and up" for every reading either bus sends. (A rule at the limit itself would not hold at a
  // J1587 reading of 215 while a J1939 reading of 215.6 beside it does, and would come and go.)
  const VParameter* coolant = FindParameter(110);
  if (!coolant) {
    std::fprintf(stderr, "%s has no coolant temperature (110)\n", kParamFileName);
    return false;
  }
  const float hot = coolant->m_fHighYellow - 1.0f;
  ClearMessages();
  // Dark bands, so the palette's orange text reads on each.
  AddMessage(190, VMessage::kUnder, 700.0f, "Engine Idle", ColorRef::FromRgb(0, 0, 140));
  AddMessage(85, VMessage::kBitMatch, 2.0f, "Cruise Active", ColorRef::FromRgb(0, 80, 0));  // the active bit
  AddMessage(110, VMessage::kOver, hot, "Coolant Hot", ColorRef::FromRgb(140, 0, 0));
  MessageFile::SaveMessages();

  ClearAlarms();
  auto alarm = std::make_unique<VAlarm>();
  alarm->m_wPid = 110;
  alarm->m_byRelation = VAlarm::kOver;
  alarm->m_fValue = hot;
  alarm->m_byRepetition = VAlarm::kEvery15Seconds;
  alarm->m_strFileName = kAlarmSound;
  g_alarmList.push_back(std::move(alarm));
  AlarmFile::SaveAlarms();
  return true;
}

// The tire status dialog's "6+4 Wheels": the tractor's steer and drive axles (sensor slots 0 to
// 5), the trailer's two axles on their inner positions (6 to 9), as the drive's tire monitor
// numbers its sensors. Saved as the dialog's OK saves it.
bool SaveTireLayout() {
  const auto& cells = TireLayout::BuiltInCells(TireLayout::BuiltIn::k6Plus4);
  std::array<uint8_t, TireLayout::kSpots> values{};
  for (size_t n = 0; n < values.size(); ++n) values[n] = TireLayout::CellValue(cells[n]);
  return TireLayoutFile::Save(values);
}

// Writes the demonstration's own seed into the working folder: its truck's meters, trip and tank,
// and the screens headed with its name.
bool WriteDemoSeed() {
  g_dTotalMiles = kDriveStart.dMiles;
  g_dTotalHours = kDriveStart.dHours;
  g_dTotalFuel = kDriveStart.dGallons;
  const bool metersSaved = LifetimeMeters::SaveOdometer();
  const bool tripsSaved = SaveDemoTrips();
  const bool screensSaved = SaveScreens(kDemoTitle);
  std::printf("wrote the demonstration's %s: %s, trips: %s, first-start screens: %s\n", LifetimeMeters::kFileName,
              metersSaved ? "ok" : "FAILED", tripsSaved ? "ok" : "FAILED", screensSaved ? "ok" : "FAILED");
  return metersSaved && tripsSaved && screensSaved;
}

// Writes every file into the working folder, and the demonstration's seed into kDemoSeedFolder
// from it; false when one was not written.
bool WriteFirstStartFiles() {
  // The messages and alarms name their parameters by the catalogue's abbreviations.
  if (VParameter().LoadParameters() != kParamLoadOk) {
    std::fprintf(stderr, "run this in resources/data: %s did not load\n", kParamFileName);
    return false;
  }

  ShellSettings settings;
  VDataLog log;
  settings.SetDefaults(log);
  settings.m_strPort = "/dev/ttyUSB0";
  settings.m_byQubType = 1;
  settings.m_strEngineName = kShippedEngine;
  settings.m_placement.showCmd = WindowPlacement::kShowMaximized;
  settings.m_placement.rcNormalPosition = {80, 60, 1104, 660};
  g_bGaugeLock = false;
  const bool settingsSaved = settings.SaveSettings(log);

  const bool tripsSaved = SaveWaitingTrips();
  const bool rulesMade = SaveMessagesAndAlarms();
  const bool tiresSaved = SaveTireLayout();
  const bool screensSaved = SaveScreens(kTitle);

  std::printf("wrote %s: %s, trips: %s, %s, %s, %s: %s, %s: %s\n", ShellSettings::kFileName,
              settingsSaved ? "ok" : "FAILED", tripsSaved ? "ok" : "FAILED", MessageFile::kFileName,
              AlarmFile::kFileName, TireLayoutFile::kFileName, tiresSaved ? "ok" : "FAILED", "first-start screens",
              screensSaved ? "ok" : "FAILED");

  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  std::error_code error;
  fs::create_directories(kDemoSeedFolder, error);
  fs::current_path(kDemoSeedFolder, error);
  if (error) {
    std::fprintf(stderr, "cannot write into %s: %s\n", kDemoSeedFolder, error.message().c_str());
    return false;
  }
  const bool demoSaved = WriteDemoSeed();
  fs::current_path(here);
  return settingsSaved && tripsSaved && rulesMade && tiresSaved && screensSaved && demoSaved;
}

// Whether every regular file of written is the same in shipped, and shipped holds no file besides
// them but those named in others (written by other generators).
bool SameFiles(const std::filesystem::path& written, const std::filesystem::path& shipped,
               const std::vector<std::string>& others) {
  namespace fs = std::filesystem;
  bool same = true;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(written)) {
    if (!entry.is_regular_file()) continue;  // the copies under backup/ are not shipped
    names.push_back(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (WriteOrCheck((shipped / names.back()).string(), bytes, true, "tyrna_make_firststart") != 0) same = false;
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(shipped, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(names.begin(), names.end(), name) == names.end() &&
        std::find(others.begin(), others.end(), name) == others.end()) {
      std::fprintf(stderr, "%s is shipped but not written by tyrna_make_firststart: remove it\n",
                   entry.path().string().c_str());
      same = false;
    }
  }
  return same;
}

// Writes the files into a folder of its own, from the shipped catalogue, and compares each with
// the one of resources/data or resources/demo/seed; 0 when all are the same and neither holds a
// file of this generator's that it no longer writes.
int CheckShippedFiles() {
  namespace fs = std::filesystem;
  const fs::path resources = fs::path(TYRNA_SOURCE_DIR) / "resources";
  const fs::path shipped = resources / "data";
  std::string pattern = (fs::temp_directory_path() / "tyrna-firststart-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path top = pattern;
  const fs::path folder = top / "data";
  const fs::path before = fs::current_path();
  int result = 1;
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error) fs::copy_file(shipped / kParamFileName, folder / kParamFileName, error);
  if (!error) {
    fs::current_path(folder);
    if (WriteFirstStartFiles()) {
      // Besides these, resources/data holds what the other generators write.
      const std::vector<std::string> others = {kParamFileName, "chime.wav", "FAQ.pdf", "Tyrna_Owners.pdf"};
      const bool same = SameFiles(folder, shipped, others) &&
                        SameFiles(fs::weakly_canonical(folder / kDemoSeedFolder), resources / "demo" / "seed", {});
      result = same ? 0 : 1;
    }
    fs::current_path(before);
  } else {
    std::fprintf(stderr, "cannot copy %s: %s\n", kParamFileName, error.message().c_str());
  }
  fs::remove_all(top, error);
  return result;
}

}  // namespace

// tyrna_make_firststart            writes the files into the working folder (resources/data) and
//                                  the demonstration's into ../demo/seed
// tyrna_make_firststart --check    fails when a file of resources/data or resources/demo/seed
//                                  differs from what it writes
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--check") return CheckShippedFiles();
  return WriteFirstStartFiles() ? 0 : 1;
}
