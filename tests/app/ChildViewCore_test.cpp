// The main view's run time without its window: the order of start-up, what each tick does by its
// number, the long press, and the order of shutdown with both link threads running. A recording
// view takes every step through the real run time and writes the step's name into a trace; the
// data source is a stand-in that opens nothing.

#include "app/ChildViewCore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/KeepAwake.h"
#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "app/UserActivity.h"
#include "app/VColorPalette.h"
#include "generators/BoxLines.h"
#include "platform/KeptFiles.h"
#include "tests/support/Eventually.h"
#include "tests/support/MeterLines.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/DataLogFile.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/faults/FaultStore.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/LinkWatch.h"
#include "vehicle/link/QubCommands.h"

namespace {

using namespace std::chrono_literals;
using Steps = std::vector<std::string>;

// Steps in the order they happened; the link threads add to it too.
class Trace {
public:
  void Add(const std::string& step) {
    std::lock_guard lock(m_mutex);
    m_steps.push_back(step);
  }
  Steps Take() {
    std::lock_guard lock(m_mutex);
    Steps steps;
    steps.swap(m_steps);
    return steps;
  }

private:
  std::mutex m_mutex;
  Steps m_steps;
};

class FakeKeepAwake : public KeepAwake {
public:
  explicit FakeKeepAwake(Trace& trace) : m_trace(trace) {}
  void Inhibit() override { m_trace.Add("Inhibit"); }
  void Release() override { m_trace.Add("Release"); }

private:
  Trace& m_trace;
};

class FakeActivity : public UserActivity {
public:
  explicit FakeActivity(Trace& trace) : m_trace(trace) {}
  void SimulateUserActivity() override { m_trace.Add("SimulateUserActivity"); }

private:
  Trace& m_trace;
};

// A data source that opens no link: it records the set-up it sees when the mode is set (which
// opens the link in the real one, or has it opened off the window's thread for a Wi-Fi box),
// counts polls, and says whether its threads still ran when it was deleted.
class FakeDataSource : public J1708DataSource {
public:
  explicit FakeDataSource(Trace& trace) : m_trace(trace) {}
  ~FakeDataSource() override {
    m_trace.Add(ThreadsRunning() ? "~DataSource with its threads running" : "~DataSource");
    StopThreads();
  }
  void SetMode(uint8_t mode) override { Set("SetMode", mode); }
  void SelectMode(uint8_t mode) override { Set("SelectMode", mode); }
  void OpenLocked(std::unique_lock<std::mutex>&) override {}
  void CloseLocked() override {}
  void PollLocked() override { ++m_nPolls; }

  std::atomic<int> m_nPolls{0};

private:
  void Set(const std::string& how, uint8_t mode) {
    m_trace.Add(how + " " + std::to_string(mode) + " port " + GetPortName() + " address " + GetIpAddress() + ":" +
                std::to_string(GetIpPort()));
    m_byMode.store(mode);
  }

  Trace& m_trace;
};

// The run time with every step written into the trace before it runs.
class RecordingView : public ChildViewCore {
public:
  explicit RecordingView(Trace& trace)
      : ChildViewCore(std::make_unique<FakeKeepAwake>(trace), std::make_unique<FakeActivity>(trace)), m_trace(trace) {}
  ~RecordingView() override { OnDestroy(); }

  FakeDataSource* Source() const { return m_pSource; }
  using ChildViewCore::UpdateFrameTitle;
  void ToggleFullScreen() override { Add("ToggleFullScreen"); }
  bool LoadParameterFile() override { return Add("LoadParameterFile"), ChildViewCore::LoadParameterFile(); }
  void LoadSettings() override { Add("LoadSettings"), ChildViewCore::LoadSettings(); }
  int LoadOdometer() override { return Add("LoadOdometer"), ChildViewCore::LoadOdometer(); }
  void UpdateOdometer() override { Add("UpdateOdometer"), ChildViewCore::UpdateOdometer(); }
  void CreateDiagnosticsFile() override { Add("CreateDiagnosticsFile"), ChildViewCore::CreateDiagnosticsFile(); }

  WindowPlacement m_placement;
  std::string m_strTitle = "Tyrna";

protected:
  void KeepSystemAwake() override { Add("KeepSystemAwake"), ChildViewCore::KeepSystemAwake(); }
  void PrepareRunTime() override { Add("PrepareRunTime"), ChildViewCore::PrepareRunTime(); }
  void CreateDataLog() override { Add("CreateDataLog"), ChildViewCore::CreateDataLog(); }
  void LoadAlarms() override { Add("LoadAlarms"); }
  void LoadMessages() override { Add("LoadMessages"); }
  void CreateDataSource() override { Add("CreateDataSource"), ChildViewCore::CreateDataSource(); }
  std::unique_ptr<J1708DataSource> MakeDataSource(const std::optional<std::string>& demoFile,
                                                  const std::string& portSetting) override {
    Add("MakeDataSource " + (demoFile ? "demo " + *demoFile : "live"));
    auto source = std::make_unique<FakeDataSource>(m_trace);
    source->SetPortName(portSetting);
    m_pSource = source.get();
    return source;
  }
  void LoadStartupEngine() override { Add("LoadStartupEngine " + m_settings.m_strEngineName); }
  void StartAutomaticLogging() override { Add("StartAutomaticLogging"), ChildViewCore::StartAutomaticLogging(); }
  void StartTick() override { Add("StartTick"), ChildViewCore::StartTick(); }
  void StartLinkThreads() override { Add("StartLinkThreads"), ChildViewCore::StartLinkThreads(); }
  void EvaluateMessages() override { Add("EvaluateMessages"); }
  void LoadScreen() override { Add("LoadScreen"); }
  void TickDataLog(unsigned elapsedMs) override { Add("TickDataLog " + std::to_string(elapsedMs)); }
  void RequestPoll() override { Add("RequestPoll"), ChildViewCore::RequestPoll(); }
  void PlayAlarmSounds() override { Add("PlayAlarmSounds"); }
  void SendPeriodicRequests() override { Add("SendPeriodicRequests"), ChildViewCore::SendPeriodicRequests(); }
  void SwitchDayNight() override { Add("SwitchDayNight"); }
  void SaveScreen() override { Add("SaveScreen"); }
  void StopLinkThreads() override { Add("StopLinkThreads"), ChildViewCore::StopLinkThreads(); }
  void DeleteDataLog() override { Add("DeleteDataLog"), ChildViewCore::DeleteDataLog(); }
  void DeleteDataSource() override { Add("DeleteDataSource"), ChildViewCore::DeleteDataSource(); }
  void ReleaseKeepAwake() override { Add("ReleaseKeepAwake"), ChildViewCore::ReleaseKeepAwake(); }
  void SetTimer(unsigned id, unsigned ms) override { Add("SetTimer " + std::to_string(id) + " " + std::to_string(ms)); }
  void KillTimer(unsigned id) override { Add("KillTimer " + std::to_string(id)); }
  WindowPlacement GetFramePlacement() const override { return m_placement; }
  void SetFramePlacement(const WindowPlacement& placement) override {
    Add("SetFramePlacement");
    m_placement = placement;
  }
  void SetFrameTitle(const std::string& title) override {
    Add("SetFrameTitle " + title);
    m_strTitle = title;
  }

private:
  void Add(const std::string& step) const { m_trace.Add(step); }

  Trace& m_trace;
  FakeDataSource* m_pSource = nullptr;
};

// The run time with the real data source, whose Wi-Fi connect would wait two minutes for a box
// that does not answer.
class RealLinkView : public RecordingView {
public:
  using RecordingView::RecordingView;

protected:
  std::unique_ptr<J1708DataSource> MakeDataSource(const std::optional<std::string>&,
                                                  const std::string& portSetting) override {
    auto source = std::make_unique<J1708DataSource>();
    source->SetPortName(portSetting);
    source->SetConnectTimeout(2min);
    return source;
  }
};

// The globals the run time touches, as a fresh program has them, before and after each test.
void ResetGlobals() {
  ResetShellGlobals();
  CommandLine::Install("");
}

class ChildViewCoreTest : public ::testing::Test {
protected:
  void SetUp() override { ResetGlobals(); }
  void TearDown() override { ResetGlobals(); }

  // A working folder as an installed program has it: the catalogue, the meters and settings
  // for a Wi-Fi box, written the way the program writes them.
  void WriteWorkingFolder(uint8_t qubType = kModeWifi, bool autoLog = true, const std::string& logName = "trip.txt",
                          uint16_t ipPort = 51000) {
    CopyShippedData({"ParamData.xml"});
    g_dTotalMiles = 1000.5;
    g_dTotalHours = 20.25;
    g_dTotalFuel = 300.125;
    ASSERT_TRUE(LifetimeMeters::SaveOdometer());
    g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;

    ShellSettings settings;
    VDataLog log;
    settings.m_strPort = "/dev/ttyUSB3";
    settings.m_byQubType = qubType;
    settings.m_strIpAddress = "127.0.0.1";
    settings.m_nIpPort = ipPort;
    settings.m_byUsbDelay = 20;
    settings.m_strEngineName = "Test Engine 400";
    settings.m_bAutoDataLog = autoLog;
    settings.m_bRqstFuelmeter = true;
    settings.m_bRqstOdometer = true;
    settings.m_nCommDatabus = 2;
    settings.m_placement.rcNormalPosition = {10, 20, 810, 620};
    log.m_strFileName = logName;
    log.m_nPidCount = 2;
    log.m_wPids[0] = 84;
    log.m_wPids[1] = 190;
    g_byEngineModel = 'D';
    ASSERT_TRUE(settings.SaveSettings(log));
    g_byEngineModel = 0;
    ASSERT_EQ(RemoveBackupFolder(), true);
  }
  static bool RemoveBackupFolder() {
    std::error_code ec;
    std::filesystem::remove_all("backup", ec);
    return !ec;
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
  Trace m_trace;
};

TEST_F(ChildViewCoreTest, StartUpTakesItsStepsInOrder) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);

  const Steps expected = {
      "KeepSystemAwake",
      "Inhibit",
      "LoadParameterFile",
      "PrepareRunTime",
      "CreateDataLog",
      "LoadOdometer",
      "LoadSettings",
      "SetFramePlacement",
      "CreateDiagnosticsFile",
      "LoadAlarms",
      "LoadMessages",
      "CreateDataSource",
      "MakeDataSource live",
      // The address and port are there before the mode is set; a Wi-Fi box is connected off the
      // window's thread.
      "SelectMode 2 port /dev/ttyUSB3 address 127.0.0.1:51000",
      "LoadStartupEngine Test Engine 400",
      "StartAutomaticLogging",
      "SetFrameTitle Tyrna - Logging trip.txt",
      "StartTick",
      "SetTimer 4660 100",
      "StartLinkThreads",
      "EvaluateMessages",
      "LoadScreen",
  };
  EXPECT_EQ(m_trace.Take(), expected);
  EXPECT_TRUE(m_ui.Messages().empty());

  // What the steps did.
  EXPECT_GT(g_parameterList.GetCount(), 1u);
  EXPECT_EQ(g_dTotalMiles, 1000.5);
  EXPECT_EQ(g_dTotalFuel, 300.125);
  EXPECT_EQ(view.m_placement.rcNormalPosition, (PlacementRect{10, 20, 810, 620}));
  EXPECT_EQ(g_nCommDatabus, 2);
  // The value store was made before the settings set the engine model beside it.
  EXPECT_EQ(g_byEngineModel, 'D');
  ASSERT_NE(g_pDataSource, nullptr);
  EXPECT_EQ(g_pDataSource, view.Source());
  EXPECT_EQ(g_pDataSource->GetTxDelay(), 20);
  EXPECT_TRUE(g_pDataSource->ThreadsRunning());
  EXPECT_TRUE(g_bReaderRun);
  ASSERT_NE(g_pDataLog, nullptr);
  EXPECT_TRUE(g_pDataLog->m_bActive);
  EXPECT_NE(g_pPalette, nullptr);
  EXPECT_EQ(ReadFileBytes(DiagnosticsFile::kFileName), DiagnosticsFile::Header());
  EXPECT_EQ(ReadFileBytes("trip.txt"), "Log File\r\n\"Hr\",\"Min\",\"Sec\",\"SPEED\",\"TACH\",\r\n");
}

// Automatic logging takes the name from the settings as the dialog takes a typed one: a name
// that gives no log file, a data file of the program or a file of the user's that is no data log
// leaves the logger off with a message, and nothing is written.
TEST_F(ChildViewCoreTest, AutomaticLoggingTakesOnlyALogFile) {
  const std::string header = "Log File\r\n\"Hr\",\"Min\",\"Sec\",\"SPEED\",\"TACH\",\r\n";
  struct Case {
    const char* name;     // in the settings
    const char* before;   // what the file it gives holds; null: nothing there
    const char* logInto;  // the file logged into; null: refused
  };
  const Case cases[] = {
      {"Trip", nullptr, "trip.txt"},
      {"Logs/Week.TXT", nullptr, "Logs/week.txt"},
      {"kept.txt", "Log File\r\nold rows\r\n", "kept.txt"},
      {"", nullptr, nullptr},
      {"Logs/", nullptr, nullptr},
      {"DIAGNOSTICS.TXT", nullptr, nullptr},
      {"notes.txt", "Shopping list\r\nLog File\r\n", nullptr},
      {"empty.txt", "", nullptr},
      {"Logs", nullptr, nullptr},  // gives logs.txt, a folder here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    TempWorkDir dir;
    RecordingUserInterface ui;
    WriteWorkingFolder(kModeWifi, true, c.name);
    MakeFolder("Logs");
    MakeFolder("logs.txt");
    const std::string given = DataLogFile::LogFileName(c.name);
    if (c.before) WriteFileBytes(given, c.before);
    RecordingView view(m_trace);
    ASSERT_EQ(view.OnCreate(), 0);
    const Steps steps = m_trace.Take();
    const bool titled = std::find(steps.begin(), steps.end(), "SetFrameTitle Tyrna - Logging " + given) != steps.end();
    if (c.logInto) {
      EXPECT_EQ(given, c.logInto);
      EXPECT_TRUE(g_pDataLog->m_bActive);
      EXPECT_EQ(g_pDataLog->m_strFileName, c.logInto);
      EXPECT_TRUE(titled);
      EXPECT_TRUE(ui.Messages().empty());
      EXPECT_EQ(ReadFileBytes(c.logInto), c.before ? std::string(c.before) : header);
    } else {
      EXPECT_FALSE(g_pDataLog->m_bActive);
      EXPECT_FALSE(titled);
      ASSERT_EQ(ui.Messages().size(), 1u);
      EXPECT_NE(ui.Messages().front().text.find("Data logging has not started"), std::string::npos);
      if (c.before) {
        EXPECT_EQ(ReadFileBytes(given), c.before);
      }
      EXPECT_FALSE(std::filesystem::exists("diagnostics.txt"));
    }
  }
}

// Automatic logging into a folder that is not there: the logger is on and tries at every
// interval, but the title claims no logging, and the user is told why.
TEST_F(ChildViewCoreTest, AutomaticLoggingThatCannotWriteClaimsNoLogging) {
  WriteWorkingFolder(kModeWifi, true, "Gone/Trip");
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  const Steps steps = m_trace.Take();
  EXPECT_EQ(
      std::count_if(steps.begin(), steps.end(), [](const std::string& s) { return s.starts_with("SetFrameTitle"); }),
      0);
  EXPECT_EQ(view.m_strTitle, "Tyrna");
  EXPECT_TRUE(g_pDataLog->m_bActive);
  EXPECT_FALSE(g_pDataLog->IsWriting());
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(
      m_ui.Messages()[0].text.rfind("The data log Gone/trip.txt cannot be written: No such file or directory.", 0), 0u);
}

// Without a catalogue (and its copy) the program says so and ends: nothing after the catalogue
// runs and no file is made.
TEST_F(ChildViewCoreTest, WithoutCatalogueStartUpEndsAfterOneMessageAndWritesNothing) {
  {
    RecordingView view(m_trace);
    EXPECT_EQ(view.OnCreate(), -1);
    EXPECT_EQ(m_trace.Take(),
              (Steps{"KeepSystemAwake", "Inhibit", "LoadParameterFile", "ReleaseKeepAwake", "Release"}));
    EXPECT_EQ(g_pDataSource, nullptr);
    EXPECT_EQ(g_pDataLog, nullptr);
    EXPECT_EQ(g_pJ1939Parser, nullptr);
    EXPECT_FALSE(view.IsTicking());
  }
  const std::vector<ShownMessage> expected = {
      {"ParamData.xml not found in directory, attempting to load backup.", "Error Loading Paramters"},
      {"Failed to Open ParamData.xml. Program will exit, Contact Support.", "Tyrna Error"}};
  EXPECT_EQ(m_ui.Messages(), expected);
  EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

// A damaged Settings.xml is kept as Settings.xml.bad, and the settings the program starts on (the
// defaults: there is no copy) take its place at once, with their copy, so the next start finds
// them. One that this user may not read is told, left as it is and not written over (the program
// runs on the defaults).
TEST_F(ChildViewCoreTest, AnUnusableSettingsFileEndsAsBadBesideTheDefaults) {
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable);
    TempWorkDir dir;
    RecordingUserInterface ui;
    WriteWorkingFolder();
    std::string user = ReadFileBytes(ShellSettings::kFileName);
    if (unreadable)
      ASSERT_EQ(::chmod(ShellSettings::kFileName, 0), 0);
    else
      WriteFileBytes(ShellSettings::kFileName, user = user.substr(0, user.size() / 2));
    {
      RecordingView view(m_trace);
      const WithoutFileOverride asAUser;
      ASSERT_EQ(view.OnCreate(), 0);
    }
    const auto messages = ui.Messages();
    const auto told = [&messages](const std::string& text) {
      return std::any_of(messages.begin(), messages.end(),
                         [&text](const ShownMessage& m) { return m.text.find(text) != std::string::npos; });
    };
    if (unreadable) {
      EXPECT_TRUE(told("Settings.xml cannot be read: Permission denied."));
      EXPECT_FALSE(std::filesystem::exists("Settings.xml.bad"));
      EXPECT_EQ(ReadFileBytes(ShellSettings::kFileName), user);
      EXPECT_FALSE(std::filesystem::exists("backup/Settings.xml")) << "nor its copy";
      KeptFiles::Release(ShellSettings::kFileName);
      continue;
    }
    EXPECT_EQ(ReadFileBytes("Settings.xml.bad"), user);
    EXPECT_TRUE(told("has been kept as Settings.xml.bad."));
    for (const char* file : {"Settings.xml", "backup/Settings.xml"}) {
      SCOPED_TRACE(file);
      ShellSettings written;
      VDataLog log;
      if (std::string(file) == "backup/Settings.xml") std::filesystem::remove("Settings.xml");
      EXPECT_NE(written.LoadSettings(log), ShellSettings::Source::Defaults);
      EXPECT_EQ(written.m_strPort, ShellSettings::kDefaultPort);
      EXPECT_EQ(written.m_strEngineName, ShellSettings::kDefaultEngineName);
      EXPECT_EQ(written.m_byQubType, 0);
    }
  }
}

// A first start without any file but the catalogue: the settings' two messages, defaults for
// them, the serial box on the first serial port, and meters that wait for their first readings
// (a folder without them is a new one, not a failure: nothing is said of them).
TEST_F(ChildViewCoreTest, FirstStartWithOnlyTheCatalogueTellsTheUserAndGoesOn) {
  CopyShippedData({"ParamData.xml"});
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  EXPECT_FALSE(g_bTotalMilesRead || g_bTotalHoursRead || g_bTotalFuelRead);
  const std::vector<ShownMessage> expected = {
      {"Settings failed to load, attempting to load backup", "Tyrna load error"},
      {"Failed to load Settings.xml Using Default", "Tyrna Load Error"}};
  EXPECT_EQ(m_ui.Messages(), expected);
  const Steps steps = m_trace.Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "SetFramePlacement"), 0);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "SetMode 0 port /dev/ttyS0 address 169.254.0.2:51966"), 1);
  EXPECT_EQ(g_byEngineModel, 'C');
  // Neither settings nor meters are written until something saves them.
  EXPECT_FALSE(std::filesystem::exists(ShellSettings::kFileName));
  EXPECT_FALSE(std::filesystem::exists(LifetimeMeters::kFileName));
  EXPECT_TRUE(std::filesystem::exists(DiagnosticsFile::kFileName));
}

// An engine file that does not load is said where start-up finds it; the choice of another comes
// once start-up has run, with the link's threads and the tick going, after that message.
TEST_F(ChildViewCoreTest, TheChoiceOfAMissingEngineComesOnceStartUpHasRun) {
  class EngineView : public RecordingView {
  public:
    EngineView(Trace& trace) : RecordingView(trace), m_trace(trace) {}
    void OnEngineType() override {
      m_trace.Add(std::string("OnEngineType") +
                  (g_pDataSource && g_pDataSource->ThreadsRunning() ? ", threads on" : "") +
                  (IsTicking() ? ", ticking" : ""));
      RecordingView::OnEngineType();
    }

  protected:
    void LoadStartupEngine() override {
      m_trace.Add("LoadStartupEngine");
      ChildViewCore::LoadStartupEngine();
    }

  private:
    Trace& m_trace;
  };
  WriteWorkingFolder();
  EngineView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  const Steps steps = m_trace.Take();
  const auto at = [&steps](const std::string& step) { return std::find(steps.begin(), steps.end(), step); };
  ASSERT_NE(at("LoadStartupEngine"), steps.end());
  ASSERT_NE(at("OnEngineType, threads on, ticking"), steps.end());
  EXPECT_LT(at("LoadScreen"), at("OnEngineType, threads on, ticking"));
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text.rfind("Test Engine 400\n has failed to load properly.", 0), 0u);
  EXPECT_EQ(m_ui.FileChoices().size(), 1u);
}

TEST_F(ChildViewCoreTest, TheDemonstrationFileIsTakenAsTyped) {
  WriteWorkingFolder();
  CommandLine::Install("-x DEMO=Drives/Night.txt more words");
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  const Steps steps = m_trace.Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "MakeDataSource demo Drives/Night.txt"), 1);
}

TEST_F(ChildViewCoreTest, StaleSaveFilesGoAtStartUp) {
  WriteWorkingFolder();
  MakeFolder("backup");
  WriteFileBytes(".tyrna-save-Ab12Cd", "<Root><Odo");
  WriteFileBytes("backup/.tyrna-save-Ef34Gh", "<Ro");
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  EXPECT_FALSE(std::filesystem::exists(".tyrna-save-Ab12Cd"));
  EXPECT_FALSE(std::filesystem::exists("backup/.tyrna-save-Ef34Gh"));
}

// Which tick does what: every tick the meters, the logger and a poll, then day and night; the
// second pass on the 11th tick and every 10th after, the requests on the 51st and every 50th,
// the null mouse movement on the 1801st.
TEST_F(ChildViewCoreTest, EachTickDoesWhatItsNumberCallsFor) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  m_trace.Take();

  const Steps everyTick = {"UpdateOdometer", "TickDataLog 100", "RequestPoll", "SwitchDayNight"};
  const Steps second = {"PlayAlarmSounds", "EvaluateMessages"};
  const Steps requests = {"SendPeriodicRequests"};
  const Steps idle = {"SimulateUserActivity"};
  std::map<int, Steps> extra;
  for (int tick = 11; tick <= 1811; tick += 10) extra[tick] = second;
  for (int tick = 51; tick <= 1811; tick += 50) extra[tick].insert(extra[tick].end(), requests.begin(), requests.end());
  extra[1801].insert(extra[1801].end(), idle.begin(), idle.end());

  for (int tick = 1; tick <= 1811; ++tick) {
    view.OnTimer(ChildViewCore::kTickTimerId);
    Steps expected = {everyTick[0], everyTick[1], everyTick[2]};
    // The stand-in opens no port: the first tick says so, the others have nothing new to say.
    if (tick == 1) expected.push_back("SetFrameTitle Tyrna - No Data: PC Port Failure - Logging trip.txt");
    if (const auto it = extra.find(tick); it != extra.end())
      expected.insert(expected.end(), it->second.begin(), it->second.end());
    expected.push_back(everyTick[3]);
    ASSERT_EQ(m_trace.Take(), expected) << "tick " << tick;
  }
}

// The frame's title says when the link delivers nothing, beside the logging it also says, and
// changes only when that changes: while messages flow the tick sets no title at all.
TEST_F(ChildViewCoreTest, TheTitleSaysWhenTheLinkDeliversNothing) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  FakeDataSource& source = *view.Source();
  m_trace.Take();
  const auto titlesOfTick = [&] {
    view.OnTimer(ChildViewCore::kTickTimerId);
    Steps titles;
    for (const std::string& step : m_trace.Take())
      if (step.rfind("SetFrameTitle ", 0) == 0) titles.push_back(step.substr(14));
    return titles;
  };
  const std::string frame = BoxLines::J1939Frame(0, 61444, {0xF0, 0x7D, 0x7D, 0x00, 0x19, 0x00, 0xF0, 0x7D});

  EXPECT_EQ(titlesOfTick(), Steps{"Tyrna - No Data: PC Port Failure - Logging trip.txt"});
  EXPECT_EQ(view.LinkNoDataText(), "PC Port Failure");
  source.ProcessLine(frame);
  EXPECT_EQ(titlesOfTick(), Steps{"Tyrna - Logging trip.txt"});
  EXPECT_EQ(view.LinkNoDataText(), "");
  for (int tick = 0; tick < 100; ++tick) {
    source.ProcessLine(frame);
    ASSERT_EQ(titlesOfTick(), Steps{}) << "tick " << tick;
  }
  // The messages stop: the no-traffic time later the title says so.
  for (unsigned tick = 1; tick < LinkWatch::kNoTrafficMs / ChildViewCore::kTickMs; ++tick)
    ASSERT_EQ(titlesOfTick(), Steps{}) << "tick " << tick;
  EXPECT_EQ(titlesOfTick(), Steps{"Tyrna - No Data: Failure Between QUB and PC - Logging trip.txt"});
  // The logger stops; the link's part stays.
  g_pDataLog->m_bActive = false;
  view.UpdateFrameTitle();
  EXPECT_EQ(m_trace.Take(), Steps{"SetFrameTitle Tyrna - No Data: Failure Between QUB and PC"});
  source.ProcessLine(frame);
  EXPECT_EQ(titlesOfTick(), Steps{"Tyrna"});
}

// The requests go out on a USB or Wi-Fi link only, judged by the link's mode as it runs, each
// only when the settings ask for it, the fuel request first.
TEST_F(ChildViewCoreTest, PeriodicRequestsGoOnlyToTextLinks) {
  const size_t fuel = QubCommands::FuelRequest().size();
  const size_t odometer = QubCommands::OdometerRequest().size();
  struct Case {
    uint8_t savedType;
    std::optional<uint8_t> liveMode;  // the link switched after start-up
    bool fuelFlag, odometerFlag;
    size_t queued;
  };
  const Case cases[] = {
      {kModeSerial, std::nullopt, true, true, 0},
      {kModeUsb, std::nullopt, true, true, fuel + odometer},
      {kModeWifi, std::nullopt, true, false, fuel},
      {kModeWifi, std::nullopt, false, true, odometer},
      {kModeUsb, std::nullopt, false, false, 0},
      {kModeUsb, kModeSerial, true, true, 0},
      {kModeSerial, kModeWifi, true, true, fuel + odometer},
  };
  for (const Case& c : cases) {
    WriteWorkingFolder(c.savedType, false);
    RecordingView view(m_trace);
    ASSERT_EQ(view.OnCreate(), 0);
    view.m_settings.m_bRqstFuelmeter = c.fuelFlag;
    view.m_settings.m_bRqstOdometer = c.odometerFlag;
    // The writer would send the queue away; stop it so the queue can be read.
    g_pDataSource->StopThreads();
    if (c.liveMode) g_pDataSource->SetMode(*c.liveMode);
    for (int tick = 1; tick <= 50; ++tick) view.OnTimer(ChildViewCore::kTickTimerId);
    EXPECT_EQ(g_pDataSource->TxPendingCount(), 0u);
    view.OnTimer(ChildViewCore::kTickTimerId);
    EXPECT_EQ(g_pDataSource->TxPendingCount(), c.queued)
        << "saved " << int(c.savedType) << " live " << int(c.liveMode.value_or(c.savedType)) << " fuel " << c.fuelFlag
        << " odometer " << c.odometerFlag;
    view.OnDestroy();
    ResetGlobals();
  }
}

// Each tick asks the reader thread for a poll, and the poll happens.
TEST_F(ChildViewCoreTest, TheTickMakesTheReaderPoll) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  FakeDataSource& source = *view.Source();
  const auto waitForPolls = [&](int count) {
    for (auto deadline = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < deadline;) {
      if (source.m_nPolls >= count) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  };
  ASSERT_TRUE(waitForPolls(1));  // the reader's first poll, at once
  for (int tick = 1; tick <= 3; ++tick) {
    const int before = source.m_nPolls;
    view.OnTimer(ChildViewCore::kTickTimerId);
    EXPECT_TRUE(waitForPolls(before + 1)) << "tick " << tick;
  }
}

// Holding the left button 1.5 s: the long press's timer runs the tick's steps once more, then
// toggles full screen once and stops. Letting go earlier stops it; the right button toggles.
TEST_F(ChildViewCoreTest, LongPressTogglesFullScreenOnceAndCountsAsATick) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  m_trace.Take();

  view.OnLButtonDown();
  EXPECT_EQ(m_trace.Take(), (Steps{"SetTimer 123 1500"}));
  view.OnTimer(ChildViewCore::kLongPressTimerId);
  EXPECT_EQ(m_trace.Take(), (Steps{"UpdateOdometer", "TickDataLog 100", "RequestPoll",
                                   "SetFrameTitle Tyrna - No Data: PC Port Failure - Logging trip.txt",
                                   "SwitchDayNight", "KillTimer 123", "ToggleFullScreen"}));
  EXPECT_EQ(view.Schedule().SecondMs(), 100u);
  view.OnLButtonUp();
  EXPECT_EQ(m_trace.Take(), (Steps{"KillTimer 123"}));
  view.OnRButtonDown();
  EXPECT_EQ(m_trace.Take(), (Steps{"ToggleFullScreen"}));
}

// Shutdown with both threads running: the screen saved first, the tick stopped, both threads
// joined before the data source goes, then the logger, the source (and the store with it), the
// palette and the keep-awake.
TEST_F(ChildViewCoreTest, ShutdownStopsTheThreadsBeforeTheDataSourceGoes) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  for (int tick = 0; tick < 20; ++tick) view.OnTimer(ChildViewCore::kTickTimerId);
  g_bScreenModified = true;
  m_trace.Take();

  view.OnDestroy();
  EXPECT_EQ(m_trace.Take(), (Steps{"SaveScreen", "KillTimer 4660", "StopLinkThreads", "DeleteDataLog",
                                   "DeleteDataSource", "~DataSource", "ReleaseKeepAwake", "Release"}));
  EXPECT_FALSE(view.IsTicking());
  EXPECT_FALSE(g_bReaderRun);
  EXPECT_TRUE(g_bReaderStopped);
  EXPECT_EQ(g_pDataSource, nullptr);
  EXPECT_EQ(g_pDataLog, nullptr);
  EXPECT_EQ(g_pJ1939Parser, nullptr);
  EXPECT_EQ(g_pPalette, nullptr);

  // Only once.
  view.OnDestroy();
  EXPECT_TRUE(m_trace.Take().empty());
}

// A Wi-Fi box that never answers holds up neither the start nor the end: the connect waits off
// the window's thread, and the end closes the link, which stops the wait.
TEST_F(ChildViewCoreTest, AWifiBoxThatNeverAnswersHoldsUpNeitherTheStartNorTheEnd) {
  StalledListener stalled;
  if (!stalled.Stalled()) GTEST_SKIP() << "this kernel accepts beyond the listen queue";
  WriteWorkingFolder(kModeWifi, false, "trip.txt", stalled.Port());
  using Clock = std::chrono::steady_clock;
  RealLinkView view(m_trace);
  auto start = Clock::now();
  ASSERT_EQ(view.OnCreate(), 0);
  EXPECT_LT(Clock::now() - start, 1min) << "the start waited for the connect";
  ASSERT_TRUE(Eventually([] { return g_pDataSource->GetLinkStatus() == kLinkConnecting; }));

  start = Clock::now();
  view.OnDestroy();
  EXPECT_LT(Clock::now() - start, 1min) << "the end waited for the connect";
  EXPECT_EQ(g_pDataSource, nullptr);
}

// The saver thread writes the meters the ticks take: ticks with the same meters leave both files
// as they are, and a shutdown right after a tick that took new meters finds them on the disk.
TEST_F(ChildViewCoreTest, TheShutdownFindsTheLastMetersTheTickTookOnTheDisk) {
  const auto inode = [](const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 ? st.st_ino : 0;
  };
  const auto setMeters = [](float miles, float hours, float gallons) {
    g_pJ1939Parser->SetValue(245, 0, miles * 1.609344f, miles);
    g_pJ1939Parser->SetValue(247, 0, hours, hours);
    g_pJ1939Parser->SetValue(250, 0, gallons * 3.785412f, gallons);
  };
  for (const bool changeLast : {false, true}) {
    SCOPED_TRACE(changeLast ? "new meters on the last tick" : "the same meters on every tick");
    WriteWorkingFolder();
    RecordingView view(m_trace);
    ASSERT_EQ(view.OnCreate(), 0);
    setMeters(2000.5f, 30.25f, 400.125f);
    const std::vector<double> first = {2000.5, 30.25, 400.125};
    view.OnTimer(ChildViewCore::kTickTimerId);
    ASSERT_TRUE(Eventually([&] { return ReadMeters("backup/Odometer.xml") == first; }));
    ASSERT_EQ(ReadMeters("Odometer.xml"), first);
    const ino_t file = inode("Odometer.xml");
    const ino_t copy = inode("backup/Odometer.xml");

    for (int tick = 0; tick < 10; ++tick) view.OnTimer(ChildViewCore::kTickTimerId);
    const std::vector<double> last = changeLast ? std::vector<double>{2001.5, 30.5, 401.5} : first;
    if (changeLast) {
      setMeters(2001.5f, 30.5f, 401.5f);
      view.OnTimer(ChildViewCore::kTickTimerId);
    }
    view.OnDestroy();
    EXPECT_EQ(ReadMeters("Odometer.xml"), last);
    EXPECT_EQ(ReadMeters("backup/Odometer.xml"), last);
    EXPECT_EQ(inode("Odometer.xml") != file, changeLast);
    EXPECT_EQ(inode("backup/Odometer.xml") != copy, changeLast);
    ResetGlobals();
  }
}

// The end makes a last try for the fault lines the history file refused while the program ran.
TEST_F(ChildViewCoreTest, TheShutdownWritesTheFaultLinesTheHistoryKept) {
  const std::string kFile = DiagnosticsFile::kFileName;
  // In place of the file at once: a history missing meanwhile would drop the lines.
  const auto replaceHistory = [&](const std::function<void(const std::string&)>& make) {
    make("history.new");
    std::filesystem::rename("history.new", kFile);
  };
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  ASSERT_TRUE(Eventually([&] { return view.Source()->m_nPolls > 0; })) << "the reader's first pass";
  replaceHistory([](const std::string& name) { std::filesystem::create_symlink("/dev/null", name); });
  const uint8_t code[4] = {0x6E, 0x00, 0x10, 0x01};
  GetFaultStore()->RecordJ1939(code);
  // The reader thread, which polls only when the tick asks, tries again no sooner than this.
  GetFaultStore()->History().RetryWhenDue(std::chrono::steady_clock::now());
  replaceHistory([](const std::string& name) { WriteFileBytes(name, DiagnosticsFile::Header()); });
  const std::vector<std::string> kept = GetFaultStore()->History().KeptLines();
  ASSERT_EQ(kept.size(), 1u);

  view.OnDestroy();
  EXPECT_EQ(ReadFileBytes(kFile), DiagnosticsFile::Header() + kept[0] + "\r\n");
  EXPECT_EQ(m_ui.Messages().size(), 1u) << "the refusal, and nothing at the end";
}

TEST_F(ChildViewCoreTest, AnUnmodifiedScreenIsNotSaved) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  m_trace.Take();
  view.OnDestroy();
  const Steps steps = m_trace.Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "SaveScreen"), 0);
}

// Settings saved from the view carry the frame's placement and the link's globals as they are
// at the time of the save, and read back into the same values.
TEST_F(ChildViewCoreTest, SettingsSavedFromTheViewCarryTheFrameAndTheLinkGlobals) {
  WriteWorkingFolder();
  RecordingView view(m_trace);
  ASSERT_EQ(view.OnCreate(), 0);
  view.m_placement.showCmd = WindowPlacement::kShowMaximized;
  view.m_placement.rcNormalPosition = {30, 40, 530, 440};
  g_nCommDatabus = 1;
  g_bAutoRestart = true;
  view.SaveSettings();
  view.OnDestroy();
  ResetGlobals();

  RecordingView again(m_trace);
  ASSERT_EQ(again.OnCreate(), 0);
  EXPECT_EQ(again.m_placement.showCmd, WindowPlacement::kShowMaximized);
  EXPECT_EQ(again.m_placement.rcNormalPosition, (PlacementRect{30, 40, 530, 440}));
  EXPECT_EQ(g_nCommDatabus, 1);
  EXPECT_TRUE(g_bAutoRestart);
  EXPECT_EQ(ReadFileBytes("Settings.xml"), ReadFileBytes("backup/Settings.xml"));
}

}  // namespace
