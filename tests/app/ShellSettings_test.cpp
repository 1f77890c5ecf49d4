// Settings.xml: what is written, what is read back, the fall-back to the copy under backup/ and
// the defaults, and how odd values in a hand-edited file are read.

#include "app/ShellSettings.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "platform/AtomicFile.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"

namespace {

// Shown first when Settings.xml is missing or gives no settings, just before the copy under
// backup/ is tried; the tests compare text and title exactly, letter case included.
const ShownMessage kTryingBackup{"Settings failed to load, attempting to load backup", "Tyrna load error"};
// Shown when neither Settings.xml nor the copy gives settings and the built-in defaults are used;
// it always comes after kTryingBackup unless the main file was well-formed but held no settings.
const ShownMessage kUsingDefaults{"Failed to load Settings.xml Using Default", "Tyrna Load Error"};
// The same messages when the file, or the copy, that failed was moved aside.
const ShownMessage kTryingBackupFileKept{
    "Settings failed to load, attempting to load backup\nThe file that failed has been kept as Settings.xml.bad.",
    "Tyrna load error"};
// The defaults message when only the main file was moved aside; the "only a comment" case uses it
// because its copy is never tried.
const ShownMessage kUsingDefaultsFileKept{
    "Failed to load Settings.xml Using Default\nThe file that failed has been kept as Settings.xml.bad.",
    "Tyrna Load Error"};
// The defaults message when the copy under backup/ gave no settings and was moved to
// backup/Settings.xml.bad.
const ShownMessage kUsingDefaultsCopyKept{
    "Failed to load Settings.xml Using Default\nThe copy that failed has been kept as backup/Settings.xml.bad.",
    "Tyrna Load Error"};

// Globals that settings touch, put back after each test.
class SettingsTest : public ::testing::Test {
protected:
  // Baseline for the globals the settings read and write: unlocked, odometer PID 245 and engine
  // model 0; 0 is not the default model 'C', so a test can tell whether loading set it.
  void SetUp() override {
    g_bGaugeLock = false;
    g_byOdometerPid = 245;
    g_byEngineModel = 0;
  }
  // Reusing SetUp means a test that leaves g_bGaugeLock true or changes a PID cannot pass that
  // value on to the next test.
  void TearDown() override { SetUp(); }

  // Files named by relative path, such as Settings.xml and backup/, are written and read while
  // this folder is in place.
  TempWorkDir m_dir;
  // Messages shown during a test are read back from here; the per-case loop in
  // WhichFileTheSettingsComeFrom makes its own instance for each case and reads that one instead.
  RecordingUserInterface m_ui;
};

// A settings file with every element, as the program writes it. overrides replaces an element's
// text (nullopt leaves the element out).
std::string SettingsFile(const std::map<std::string, std::optional<std::string>>& overrides = {},
                         const std::string& placement =
                             R"(<Window-Placement Length="44" Flags="0" showCmd="1" Point-MinX="-1" Point-MinY="-1" )"
                             R"(Point-MaxX="-1" Point-MaxY="-1" rcNP-top-leftX="10" rcNP-top-leftY="20" )"
                             R"(rcNP-bottom-rightX="810" rcNP-bottom-rightY="620"/>)",
                         const std::string& dataLog =
                             "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>2</Num-Pids><Log-Pid Pid=\"84\"/>"
                             "<Log-Pid Pid=\"190\"/><File-Name>trip.txt</File-Name></DataLog-Settings>") {
  // Elements in the order the program writes them, with the values the fixture file holds by
  // default; the two entries with empty text are placeholders replaced by the placement and
  // dataLog arguments, which overrides never touch.
  const std::vector<std::pair<std::string, std::string>> elements = {
      {"Port", "/dev/ttyUSB1"},   {"Comm-Databus", "2"},        {"Scrn-File-Name", "night.scr.xml"},
      {"Gauge-Lock", "1"},        {"Window-Placement", ""},     {"DataLog-Settings", ""},
      {"Auto-Restart-Flag", "1"}, {"Rolling-Buff-Size", "300"}, {"Engine-Name", "Test Engine 400"},
      {"Odometer-PID", "244"},    {"Auto-Data-Log-Flag", "1"},  {"Log-When-Engine-Off", "1"},
      {"Qub-Type", "2"},          {"Usb-Delay", "20"},          {"Rqst-Fuelmeter", "1"},
      {"Rqst-Odometer", "1"},     {"IP-Address", "10.0.0.7"},   {"IP-Port", "4000"},
      {"CFG-Engine-Model", "68"}};
  // The comment, the missing indentation and the bare "c" differ from what SaveSettings writes, so
  // a load of this file shows the reader does not depend on that layout.
  std::string xml = "<!--c-->\n<Root>\n<Version>V4.0</Version>\n<Settings>\n";
  for (const auto& [name, text] : elements) {
    // The whole element comes from the argument, so a test can pass an empty <Window-Placement/>
    // or attributes with odd numbers.
    if (name == "Window-Placement") {
      xml += placement + "\n";
      continue;
    }
    if (name == "DataLog-Settings") {
      xml += dataLog + "\n";
      continue;
    }
    // Starts from the fixture value; an override can then replace it or remove it.
    std::optional<std::string> value = text;
    // For example {{"Port", "/dev/ttyUSB7"}} writes <Port>/dev/ttyUSB7</Port>, while {{"Qub-Type",
    // std::nullopt}} leaves the Qub-Type element out altogether.
    if (const auto it = overrides.find(name); it != overrides.end()) value = it->second;
    // An empty string still writes an empty element such as <Odometer-PID></Odometer-PID>, which
    // the tests treat apart from a missing one.
    if (value) xml += "<" + name + ">" + *value + "</" + name + ">\n";
  }
  return xml + "</Settings>\n</Root>\n";
}

// Counts every entry below the folder, sub-folders as well as files, so 0 also proves that no
// backup/ folder was made.
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    (void)entry;
    ++n;
  }
  return n;
}

// A full round trip: every field set away from its default, saved, compared byte for byte, loaded
// into fresh objects and saved again.
TEST_F(SettingsTest, EveryElementIsWrittenInOrderAndReadBack) {
  ShellSettings saved;
  saved.m_strPort = "/dev/ttyUSB1";
  saved.m_nCommDatabus = 2;
  saved.m_strScreenFileName = "/home/driver/night.scr.xml";
  // Field order follows the written attributes: Length 44, Flags 2, showCmd 3, the minimised
  // point, the maximised point, then the normal rectangle as left, top, right, bottom.
  saved.m_placement = {44, 2, 3, {-32000, -32000}, {-8, -9}, {10, 20, 810, 620}};
  saved.m_bAutoRestart = true;
  // Above the signed 32-bit limit of 2147483647, so the text 4000000000 and its read-back check
  // that the size is kept as unsigned throughout.
  saved.m_nRollingBufferSize = 4000000000u;
  saved.m_strEngineName = "Test Engine 400";
  saved.m_bAutoDataLog = true;
  saved.m_byQubType = 2;
  saved.m_byUsbDelay = 20;
  saved.m_bRqstFuelmeter = true;
  saved.m_bRqstOdometer = true;
  saved.m_strIpAddress = "10.0.0.7";
  saved.m_nIpPort = 4000;
  VDataLog savedLog;
  savedLog.m_nFrequency = 5;
  savedLog.m_nPidCount = 3;
  savedLog.m_wPids[0] = 84;
  savedLog.m_wPids[1] = 190;
  savedLog.m_wPids[2] = 110;
  savedLog.m_strFileName = "trip.txt";
  savedLog.m_bLogWhenEngineOff = true;
  // The lock, the odometer PID and the engine model are globals, not members, yet they are saved
  // with the settings.
  g_bGaugeLock = true;
  g_byOdometerPid = 244;
  // Written as its character code, 68, in CFG-Engine-Model.
  g_byEngineModel = 'D';
  // The logger is passed in because its frequency, PID list and file name go inside
  // DataLog-Settings, while its m_bLogWhenEngineOff is written later as a separate
  // Log-When-Engine-Off element.
  ASSERT_TRUE(saved.SaveSettings(savedLog));

  const std::string expected =
      "<!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->\n"
      "<Root>\n"
      "    <Version>V4.0</Version>\n"
      "    <Settings>\n"
      "        <Port>/dev/ttyUSB1</Port>\n"
      "        <Comm-Databus>2</Comm-Databus>\n"
      "        <Scrn-File-Name>/home/driver/night.scr.xml</Scrn-File-Name>\n"
      "        <Gauge-Lock>1</Gauge-Lock>\n"
      "        <Window-Placement Length=\"44\" Flags=\"2\" showCmd=\"3\" Point-MinX=\"-32000\" Point-MinY=\"-32000\" "
      "Point-MaxX=\"-8\" Point-MaxY=\"-9\" rcNP-top-leftX=\"10\" rcNP-top-leftY=\"20\" rcNP-bottom-rightX=\"810\" "
      "rcNP-bottom-rightY=\"620\"/>\n"
      "        <DataLog-Settings>\n"
      "            <Frequency>5</Frequency>\n"
      "            <Num-Pids>3</Num-Pids>\n"
      "            <Log-Pid Pid=\"84\"/>\n"
      "            <Log-Pid Pid=\"190\"/>\n"
      "            <Log-Pid Pid=\"110\"/>\n"
      "            <File-Name>trip.txt</File-Name>\n"
      "        </DataLog-Settings>\n"
      "        <Auto-Restart-Flag>1</Auto-Restart-Flag>\n"
      "        <Rolling-Buff-Size>4000000000</Rolling-Buff-Size>\n"
      "        <Engine-Name>Test Engine 400</Engine-Name>\n"
      "        <Odometer-PID>244</Odometer-PID>\n"
      "        <Auto-Data-Log-Flag>1</Auto-Data-Log-Flag>\n"
      "        <Log-When-Engine-Off>1</Log-When-Engine-Off>\n"
      "        <Qub-Type>2</Qub-Type>\n"
      "        <Usb-Delay>20</Usb-Delay>\n"
      "        <Rqst-Fuelmeter>1</Rqst-Fuelmeter>\n"
      "        <Rqst-Odometer>1</Rqst-Odometer>\n"
      "        <IP-Address>10.0.0.7</IP-Address>\n"
      "        <IP-Port>4000</IP-Port>\n"
      "        <CFG-Engine-Model>68</CFG-Engine-Model>\n"
      "    </Settings>\n"
      "</Root>\n";
  // The screen file name is written as given, full path included, and Num-Pids follows
  // m_nPidCount, so exactly three Log-Pid elements appear.
  EXPECT_EQ(ReadFileBytes("Settings.xml"), expected);
  // Each save writes the same bytes to the copy, which is what a later fall-back reads.
  EXPECT_EQ(ReadFileBytes("backup/Settings.xml"), expected);

  // Back to the baseline before loading, so each global checked below can only have come from the
  // file.
  g_bGaugeLock = false;
  g_byOdometerPid = 245;
  g_byEngineModel = 0;
  ShellSettings loaded;
  VDataLog loadedLog;
  // A good main file gives MainFile and shows no message at all.
  EXPECT_EQ(loaded.LoadSettings(loadedLog), ShellSettings::Source::MainFile);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_EQ(loaded.m_strPort, saved.m_strPort);
  EXPECT_EQ(loaded.m_nCommDatabus, 2);
  EXPECT_EQ(loaded.m_strScreenFileName, saved.m_strScreenFileName);
  EXPECT_TRUE(g_bGaugeLock);
  EXPECT_TRUE(loaded.m_bPlacementRead);
  EXPECT_EQ(loaded.m_placement, saved.m_placement);
  EXPECT_TRUE(loaded.m_bAutoRestart);
  EXPECT_EQ(loaded.m_nRollingBufferSize, 4000000000u);
  EXPECT_EQ(loaded.m_strEngineName, saved.m_strEngineName);
  EXPECT_EQ(g_byOdometerPid, 244);
  EXPECT_TRUE(loaded.m_bAutoDataLog);
  EXPECT_TRUE(loadedLog.m_bLogWhenEngineOff);
  EXPECT_EQ(loaded.m_byQubType, 2);
  EXPECT_EQ(loaded.m_byUsbDelay, 20);
  EXPECT_TRUE(loaded.m_bRqstFuelmeter);
  EXPECT_TRUE(loaded.m_bRqstOdometer);
  EXPECT_EQ(loaded.m_strIpAddress, "10.0.0.7");
  EXPECT_EQ(loaded.m_nIpPort, 4000u);
  EXPECT_EQ(g_byEngineModel, 'D');
  EXPECT_EQ(loadedLog.m_nFrequency, 5u);
  ASSERT_EQ(loadedLog.m_nPidCount, 3);
  EXPECT_EQ(loadedLog.m_wPids[0], 84);
  EXPECT_EQ(loadedLog.m_wPids[1], 190);
  EXPECT_EQ(loadedLog.m_wPids[2], 110);
  EXPECT_EQ(loadedLog.m_strFileName, "trip.txt");

  // What was read is saved unchanged.
  ASSERT_TRUE(loaded.SaveSettings(loadedLog));
  // A second save of what was loaded gives the same bytes, so no value changes on the way through.
  EXPECT_EQ(ReadFileBytes("Settings.xml"), expected);
}

// With no Settings.xml and no backup/ copy, loading falls back twice and ends on the built-in
// defaults.
TEST_F(SettingsTest, WithoutAnyFileTheDefaultsApplyAndNothingIsWritten) {
  ShellSettings settings;
  settings.m_strPort = "/dev/ttyS3";
  settings.m_nCommDatabus = 2;
  settings.m_nIpPort = 1;
  settings.m_byQubType = 2;
  settings.m_bRqstOdometer = true;
  VDataLog log;
  log.m_bLogWhenEngineOff = true;
  log.m_nPidCount = 1;
  log.m_wPids[0] = 84;
  // Set away from the defaults to show which globals loading resets and which it leaves alone.
  g_bGaugeLock = true;
  g_byOdometerPid = 244;

  // Both messages in this order: first the try of the copy, then the use of the defaults.
  EXPECT_EQ(settings.LoadSettings(log), ShellSettings::Source::Defaults);
  EXPECT_EQ(m_ui.Messages(), (std::vector<ShownMessage>{kTryingBackup, kUsingDefaults}));
  // The first serial port and the engine that ships.
  EXPECT_EQ(settings.m_strPort, "/dev/ttyS0");
  EXPECT_EQ(settings.m_strScreenFileName, "default.scr.xml");
  EXPECT_EQ(settings.m_nRollingBufferSize, 150u);
  EXPECT_EQ(settings.m_strEngineName, "Heavy Diesel 13L 450hp.eng");
  EXPECT_FALSE(settings.m_bAutoRestart);
  // The default odometer PID is 245 even though the test set 244 before loading.
  EXPECT_EQ(g_byOdometerPid, 245);
  EXPECT_FALSE(settings.m_bAutoDataLog);
  EXPECT_FALSE(log.m_bLogWhenEngineOff);
  EXPECT_EQ(settings.m_byQubType, 0);
  EXPECT_EQ(settings.m_byUsbDelay, 100);
  EXPECT_FALSE(settings.m_bRqstFuelmeter);
  EXPECT_FALSE(settings.m_bRqstOdometer);
  EXPECT_EQ(settings.m_strIpAddress, "169.254.0.2");
  EXPECT_EQ(settings.m_nIpPort, 51966u);
  EXPECT_EQ(g_byEngineModel, 'C');
  // No value of their own without a file: the bus selection, the lock, the placement and the
  // logger's list stay as they were.
  EXPECT_EQ(settings.m_nCommDatabus, 2);
  // Still true from before loading: the lock has no default, so it keeps its value.
  EXPECT_TRUE(g_bGaugeLock);
  EXPECT_FALSE(settings.m_bPlacementRead);
  EXPECT_EQ(log.m_nPidCount, 1);
  // A load that found nothing creates no file and no folder.
  EXPECT_EQ(FilesIn("."), 0u);
  // Nothing existed, so nothing was moved aside.
  EXPECT_TRUE(settings.m_keptAsBad.empty());
}

// A table of which file the settings come from, which messages are shown and which files are
// renamed, for each combination of main file and copy.
TEST_F(SettingsTest, WhichFileTheSettingsComeFrom) {
  const std::string good = SettingsFile();
  const std::string fromCopy = SettingsFile({{"Port", "/dev/ttyUSB7"}});
  // A file or copy that is there but gives no settings is moved aside as ".bad" (kept), whole,
  // so that no save writes over it; one that is missing or loads stays as it is.
  enum Kept { kNone, kFile, kCopy, kBoth };
  // main and copy hold the bytes to write, with nullopt meaning that file is not written; port is
  // the value expected after loading, and kept defaults to kNone.
  struct Case {
    const char* name;
    std::optional<std::string> main, copy;
    ShellSettings::Source source;
    std::vector<ShownMessage> messages;
    const char* port;
    Kept kept = kNone;
    bool unreadable = false;  // the file is there, but this user may not read it
  };
  // In the first case the copy holds a different port, so reading /dev/ttyUSB1 proves that the
  // copy was not read; every Defaults case expects the default port /dev/ttyS0.
  const Case cases[] = {
      {"good file", good, fromCopy, ShellSettings::Source::MainFile, {}, "/dev/ttyUSB1"},
      {"no file, good copy",
       std::nullopt,
       fromCopy,
       ShellSettings::Source::BackupFile,
       {kTryingBackup},
       "/dev/ttyUSB7"},
      {"cut short, good copy",
       good.substr(0, good.size() / 2),
       fromCopy,
       ShellSettings::Source::BackupFile,
       {kTryingBackupFileKept},
       "/dev/ttyUSB7",
       kFile},
      {"empty file, good copy",
       "",
       fromCopy,
       ShellSettings::Source::BackupFile,
       {kTryingBackupFileKept},
       "/dev/ttyUSB7",
       kFile},
      {"unreadable file, good copy",
       good,
       fromCopy,
       ShellSettings::Source::BackupFile,
       {kTryingBackupFileKept},
       "/dev/ttyUSB7",
       kFile,
       true},
      {"cut short, copy cut short",
       good.substr(0, 100),
       fromCopy.substr(0, 90),
       ShellSettings::Source::Defaults,
       {kTryingBackupFileKept, kUsingDefaultsCopyKept},
       "/dev/ttyS0",
       kBoth},
      {"unreadable file, no copy",
       good,
       std::nullopt,
       ShellSettings::Source::Defaults,
       {kTryingBackupFileKept, kUsingDefaults},
       "/dev/ttyS0",
       kFile,
       true},
      {"no file, copy cut short",
       std::nullopt,
       fromCopy.substr(0, 90),
       ShellSettings::Source::Defaults,
       {kTryingBackup, kUsingDefaultsCopyKept},
       "/dev/ttyS0",
       kCopy},
      // A well-formed file without a root element loads, so the copy is not tried.
      {"only a comment",
       "<!--c-->",
       fromCopy,
       ShellSettings::Source::Defaults,
       {kUsingDefaultsFileKept},
       "/dev/ttyS0",
       kFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so a .bad file or a copy left by one case cannot affect the
    // next.
    TempWorkDir dir;
    RecordingUserInterface ui;
    // backup/ is made even when no copy is written, so a missing copy means a missing file and not
    // a missing folder.
    MakeFolder("backup");
    if (c.main) WriteFileBytes("Settings.xml", *c.main);
    if (c.copy) WriteFileBytes("backup/Settings.xml", *c.copy);
    // Mode 0 takes away every permission, so the file exists but cannot be opened for reading.
    if (c.unreadable) {
      ASSERT_EQ(::chmod("Settings.xml", 0), 0);
    }
    ShellSettings settings;
    VDataLog log;
    {
      // Only LoadSettings runs while asAUser exists; the inner scope ends it before the checks.
      const WithoutFileOverride asAUser;
      EXPECT_EQ(settings.LoadSettings(log), c.source);
    }
    // Compared as a whole vector, so an extra, missing or reordered message fails the case.
    EXPECT_EQ(ui.Messages(), c.messages);
    EXPECT_EQ(settings.m_strPort, c.port);

    // For example kBoth sets both flags, so both .bad names are expected, the main file's first.
    const bool fileKept = c.kept == kFile || c.kept == kBoth;
    const bool copyKept = c.kept == kCopy || c.kept == kBoth;
    std::vector<std::string> kept;
    if (fileKept) kept.push_back("Settings.xml.bad");
    if (copyKept) kept.push_back("backup/Settings.xml.bad");
    EXPECT_EQ(settings.m_keptAsBad, kept);
    // Stays only if it was written and not moved aside; in "no file, good copy" it was never
    // written, so false is expected.
    EXPECT_EQ(FileExists("Settings.xml"), c.main && !fileKept);
    EXPECT_EQ(FileExists("backup/Settings.xml"), c.copy && !copyKept);
    // The .bad file must hold exactly the bytes written, so the move keeps the failed file whole
    // and unchanged.
    if (fileKept) {
      EXPECT_EQ(ReadFileBytes("Settings.xml.bad"), *c.main);
    }
    if (copyKept) {
      EXPECT_EQ(ReadFileBytes("backup/Settings.xml.bad"), *c.copy);
    }
  }
}

// After a fall-back the logger reads its settings from the copy too, and the next save writes them
// back into a new Settings.xml.
TEST_F(SettingsTest, AfterFallingBackTheLoggerReadsTheCopyAndTheNextSaveKeepsIt) {
  MakeFolder("backup");
  // Cut off before any closing tag, so it is not well-formed and loading falls back to the copy.
  WriteFileBytes("Settings.xml", "<Root><Settings><Port>COM9</Port>");
  // An empty Window-Placement element and three logged PIDs that differ from the fixture's two, so
  // the values read can only have come from the copy.
  WriteFileBytes("backup/Settings.xml",
                 SettingsFile({}, "<Window-Placement/>",
                              "<DataLog-Settings><Frequency>7</Frequency><Num-Pids>3</Num-Pids><Log-Pid Pid=\"84\"/>"
                              "<Log-Pid Pid=\"190\"/><Log-Pid Pid=\"110\"/><File-Name>copy.txt</File-Name>"
                              "</DataLog-Settings>"));
  ShellSettings settings;
  VDataLog log;
  // Takes the settings from the copy.
  EXPECT_EQ(settings.LoadSettings(log), ShellSettings::Source::BackupFile);
  // One message: the logger found its element in the copy and did not complain.
  EXPECT_EQ(m_ui.Messages(), std::vector<ShownMessage>{kTryingBackupFileKept});
  EXPECT_EQ(log.m_nFrequency, 7u);
  ASSERT_EQ(log.m_nPidCount, 3);
  EXPECT_EQ(log.m_wPids[2], 110);
  EXPECT_EQ(log.m_strFileName, "copy.txt");

  // Settings.xml was moved aside during the load, so this save creates it anew from what the copy
  // gave.
  ASSERT_TRUE(settings.SaveSettings(log));
  ShellSettings again;
  VDataLog againLog;
  // The new main file now loads without falling back, and it still holds all three PIDs and
  // copy.txt.
  EXPECT_EQ(again.LoadSettings(againLog), ShellSettings::Source::MainFile);
  EXPECT_EQ(againLog.m_nFrequency, 7u);
  ASSERT_EQ(againLog.m_nPidCount, 3);
  EXPECT_EQ(againLog.m_wPids[0], 84);
  EXPECT_EQ(againLog.m_wPids[1], 190);
  EXPECT_EQ(againLog.m_wPids[2], 110);
  EXPECT_EQ(againLog.m_strFileName, "copy.txt");
}

// Each case changes one element of an otherwise complete file and checks one value after loading.
TEST_F(SettingsTest, OddValuesInTheFile) {
  using Get = std::function<long long(const ShellSettings&, const VDataLog&)>;
  // Each getter widens its value to long long, so fields of different types can be checked against
  // one expected column.
  const Get qubType = [](const ShellSettings& s, const VDataLog&) { return s.m_byQubType; };
  const Get usbDelay = [](const ShellSettings& s, const VDataLog&) { return s.m_byUsbDelay; };
  // The odometer PID and engine model globals are read with load(), as atomics are.
  const Get odometerPid = [](const ShellSettings&, const VDataLog&) { return g_byOdometerPid.load(); };
  const Get engineModel = [](const ShellSettings&, const VDataLog&) { return g_byEngineModel.load(); };
  const Get rolling = [](const ShellSettings& s, const VDataLog&) { return s.m_nRollingBufferSize; };
  const Get ipPort = [](const ShellSettings& s, const VDataLog&) { return s.m_nIpPort; };
  const Get databus = [](const ShellSettings& s, const VDataLog&) { return s.m_nCommDatabus; };
  const Get lock = [](const ShellSettings&, const VDataLog&) { return g_bGaugeLock ? 1 : 0; };
  const Get restart = [](const ShellSettings& s, const VDataLog&) { return s.m_bAutoRestart ? 1 : 0; };
  const Get engineOff = [](const ShellSettings&, const VDataLog& l) { return l.m_bLogWhenEngineOff ? 1 : 0; };
  struct Case {
    const char* element;
    std::optional<std::string> text;  // nullopt: element left out
    Get get;
    long long expected;
  };
  // The low 8 bits are kept: 258 = 256 + 2 gives 2; -255 gives 1 in two's complement; 356 = 256 +
  // 100 gives 100; 501 = 256 + 245 gives 245; 323 = 256 + 67 gives 67, which is 'C'.
  const Case cases[] = {
      // Byte-wide settings keep the low 8 bits.
      {"Qub-Type", "258", qubType, 2},
      {"Qub-Type", "-255", qubType, 1},
      {"Usb-Delay", "356", usbDelay, 100},
      {"Odometer-PID", "501", odometerPid, 245},
      {"CFG-Engine-Model", "323", engineModel, 'C'},
      // Port 0 is the default port.
      {"IP-Port", "0", ipPort, 51966},
      // Missing or not a number: the value the program has without a file.
      {"Qub-Type", std::nullopt, qubType, 0},
      {"Usb-Delay", "fast", usbDelay, 100},
      {"Odometer-PID", "", odometerPid, 245},
      {"CFG-Engine-Model", std::nullopt, engineModel, 'C'},
      {"Rolling-Buff-Size", "lots", rolling, 150},
      {"IP-Port", std::nullopt, ipPort, 51966},
      {"Auto-Restart-Flag", "x", restart, 0},
      {"Log-When-Engine-Off", std::nullopt, engineOff, 0},
      // The bus selection and the lock have no such value: they stay as they were (2 and locked).
      {"Comm-Databus", "both", databus, 2},
      {"Comm-Databus", std::nullopt, databus, 2},
      {"Gauge-Lock", std::nullopt, lock, 1},
      {"Gauge-Lock", "", lock, 1},
      // Any text but "0" locks the panels.
      {"Gauge-Lock", "0", lock, 0},
      {"Gauge-Lock", "2", lock, 1},
      {"Gauge-Lock", "yes", lock, 1},
      {"Gauge-Lock", "00", lock, 1},
      {"Gauge-Lock", " 0", lock, 1},
      // Numbers are decimal integers with whatever follows them ignored.
      {"Usb-Delay", "25ms", usbDelay, 25},
      {"Comm-Databus", "1.9", databus, 1},
  };
  // The trace names the element and its text, or "(missing)", so a failure shows which case it
  // came from.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " = " + c.text.value_or("(missing)"));
    TempWorkDir dir;
    // Only the named element differs from the fixture file; every other element keeps its usual
    // value.
    WriteFileBytes("Settings.xml", SettingsFile({{c.element, c.text}}));
    // Values other than the defaults, so that a default shows it was set.
    ShellSettings settings;
    // Starting values differ from both the defaults and the fixture, so the result shows whether
    // the file, the default or the old value won.
    settings.m_nCommDatabus = 2;
    settings.m_bAutoRestart = true;
    settings.m_byQubType = 1;
    settings.m_byUsbDelay = 7;
    settings.m_nRollingBufferSize = 9;
    settings.m_nIpPort = 9;
    g_bGaugeLock = true;
    g_byOdometerPid = 244;
    g_byEngineModel = 0;
    VDataLog log;
    log.m_bLogWhenEngineOff = true;
    // Every case still counts as a load from the main file, so odd values never cause a fall-back.
    EXPECT_EQ(settings.LoadSettings(log), ShellSettings::Source::MainFile);
    EXPECT_EQ(c.get(settings, log), c.expected);
  }
}

// An empty IP-Address and an IP-Port of 0 are replaced by the defaults when read, and the defaults
// are what the next save writes.
TEST_F(SettingsTest, EmptyAddressAndPortZeroBecomeTheDefaultsAndAreSavedSo) {
  WriteFileBytes("Settings.xml", SettingsFile({{"IP-Address", ""}, {"IP-Port", "0"}, {"Engine-Name", ""}}));
  ShellSettings settings;
  VDataLog log;
  // The source is not checked here; only the values read matter.
  settings.LoadSettings(log);
  EXPECT_EQ(settings.m_strIpAddress, "169.254.0.2");
  EXPECT_EQ(settings.m_nIpPort, 51966u);
  // Other texts are taken whole, empty ones included.
  EXPECT_EQ(settings.m_strEngineName, "");
  // The replaced values are saved, not the empty text or the 0 from the file.
  ASSERT_TRUE(settings.SaveSettings(log));
  const std::string saved = ReadFileBytes("Settings.xml");
  EXPECT_NE(saved.find("<IP-Address>169.254.0.2</IP-Address>"), std::string::npos);
  EXPECT_NE(saved.find("<IP-Port>51966</IP-Port>"), std::string::npos);
}

// IP-Port is a TCP port. A number beyond 65535 or below 0 gives the default port, and the user
// is told once, with the number and the default; 0 is the default port without a word, as is a
// text that is no number.
TEST_F(SettingsTest, AnIpPortThatIsNoTcpPortGivesTheDefaultAndIsSaid) {
  // Builds the exact message expected for a given number as it appears in the file.
  const auto told = [](const std::string& number) {
    return std::vector<ShownMessage>{
        {"IP-Port " + number +
             " in Settings.xml is not a TCP port (1 to 65535).\nTyrna uses the default port 51966; another is set "
             "under Advanced, Communications.",
         "Tyrna Load Error"}};
  };
  // For each text in IP-Port, the port expected after loading and the messages expected; an empty
  // vector means no message.
  const struct {
    const char* text;
    uint32_t port;
    std::vector<ShownMessage> messages;
  } cases[] = {
      {"99999", 51966, told("99999")},
      {"65536", 51966, told("65536")},
      {"4294967296", 51966, told("4294967296")},  // would be 0 in 32 bits
      {"-1", 51966, told("-1")},
      {"65535", 65535, {}},
      {"1", 1, {}},
      {"0", 51966, {}},
      {"port", 51966, {}},
  };
  // Each case gets its own folder, but the fixture's m_ui is shared, so it is cleared before each
  // load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TempWorkDir dir;
    m_ui.Clear();
    WriteFileBytes("Settings.xml", SettingsFile({{"IP-Port", c.text}}));
    ShellSettings settings;
    VDataLog log;
    EXPECT_EQ(settings.LoadSettings(log), ShellSettings::Source::MainFile);
    EXPECT_EQ(settings.m_nIpPort, c.port);
    EXPECT_EQ(m_ui.Messages(), c.messages);
  }
}

// Placement attributes are read one at a time from the file, and each one that is missing or
// unusable keeps the value the frame already has.
TEST_F(SettingsTest, WindowPlacementAttributes) {
  // Coordinates may be written as real numbers and are cut toward zero; a missing attribute, or
  // one out of range, leaves what the frame has now.
  WriteFileBytes("Settings.xml",
                 SettingsFile({}, R"(<Window-Placement Length="44" showCmd="3" Point-MinX="-3.9" Point-MinY="12.7" )"
                                  R"(Point-MaxX="1e12" Point-MaxY="nan" rcNP-top-leftX="5" rcNP-top-leftY="6" )"
                                  R"(rcNP-bottom-rightX="1025.5" rcNP-bottom-rightY="769"/>)"));
  ShellSettings settings;
  // The starting placement, so attributes left unchanged can be seen.
  settings.m_placement = {40, 2, 1, {100, 101}, {102, 103}, {1, 2, 3, 4}};
  VDataLog log;
  settings.LoadSettings(log);
  EXPECT_TRUE(settings.m_bPlacementRead);
  // Traced: Flags is missing and keeps 2; -3.9 and 12.7 are cut to -3 and 12; 1e12 is out of range
  // and nan is no number, so 102 and 103 stay; 1025.5 becomes 1025.
  EXPECT_EQ(settings.m_placement, (WindowPlacement{44, 2, 3, {-3, 12}, {102, 103}, {5, 6, 1025, 769}}));
}

// The folder is the path up to and including the last slash, and the engines folder is "Additional
// Engines/" under it.
TEST(ShellGlobals, ProgramFolders) {
  SetProgramFolders("/opt/tyrna/bin/tyrna");
  EXPECT_EQ(g_strExeDir, "/opt/tyrna/bin/");
  EXPECT_EQ(g_strAdditionalEnginesDir, "/opt/tyrna/bin/Additional Engines/");
  // A bare name with no slash gives the current folder "./".
  SetProgramFolders("tyrna");
  EXPECT_EQ(g_strExeDir, "./");
  EXPECT_EQ(g_strAdditionalEnginesDir, "./Additional Engines/");
}

}  // namespace
