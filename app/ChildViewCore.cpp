#include "app/ChildViewCore.h"

#include "app/CommandLine.h"
#include "app/DataSourceFactory.h"
#include "app/EngineFile.h"
#include "app/FrameTitle.h"
#include "app/KeepAwake.h"
#include "app/LifetimeMeters.h"
#include "app/ReplayMeters.h"
#include "app/ShellGlobals.h"
#include "app/UserActivity.h"
#include "app/VColorPalette.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundSaver.h"
#include "platform/KeptFiles.h"
#include "platform/UserInterface.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/DataLogFile.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/CatalogueSnapshot.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/faults/FaultStore.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/LinkAdvice.h"
#include "vehicle/link/LinkTasks.h"
#include "vehicle/link/QubCommands.h"

ChildViewCore::ChildViewCore(std::unique_ptr<KeepAwake> keepAwake, std::unique_ptr<UserActivity> activity)
    : m_pKeepAwake(std::move(keepAwake)),
      m_pActivity(std::move(activity)),
      m_pSaver(std::make_unique<BackgroundSaver>()),
      m_pSelf(std::make_shared<ChildViewCore*>(this)) {}

ChildViewCore::~ChildViewCore() { FreeRunTime(); }

// ---------------------------------------------------------------------------------------------
// Start-up

int ChildViewCore::OnCreate() {
  KeepSystemAwake();
  // Nothing waits for a person: what start-up has to say is shown once it has run.
  HoldStartupMessages();
  if (!LoadParameterFile()) {
    // The program ends here: nothing else is made or written.
    ShowStartupMessages();
    ReleaseKeepAwake();
    return -1;
  }
  PrepareRunTime();
  CreateDataLog();
  if (LoadOdometer() == -1)
    ShowMessageBox("Odometer file failed to load. Odometer information may be innaccurate.", "Tyrna Load Error");
  LoadSettings();
  CreateDiagnosticsFile();
  LoadAlarms();
  LoadMessages();
  CreateDataSource();
  if (!m_settings.m_strEngineName.empty()) LoadStartupEngine();
  if (m_settings.m_bAutoDataLog) StartAutomaticLogging();
  StartTick();
  StartLinkThreads();
  EvaluateMessages();
  EnsureDefaultPalette();
  LoadScreen();
  ShowStartupMessages();
  // Questions come after the messages, with the link and the tick running.
  if (m_bChooseEngine)
    GetUserInterface().AfterMessages([alive = std::weak_ptr<ChildViewCore*>(m_pSelf)] {
      if (const auto self = alive.lock()) (*self)->OnEngineType();
    });
  return 0;
}

void ChildViewCore::KeepSystemAwake() { m_pKeepAwake->Inhibit(); }

bool ChildViewCore::LoadParameterFile() {
  VParameter loader;
  if (loader.LoadParameters() == kParamLoadOk) return true;
  g_parameterList.AddTail(std::make_unique<VParameter>());
  ShowMessageBox("Failed to Open ParamData.xml. Program will exit, Contact Support.", "Tyrna Error");
  return false;
}

bool ChildViewCore::SaveParameterFile() {
  VParameter saver;
  SaveError error;
  std::string kept;
  if (saver.SaveParameters(&error, &kept)) {
    SaveError::ReportKept(kept);
    return true;
  }
  error.Report(std::string(kParamFileName) +
               " and its copy in the backup folder are as they were; the changes last until Tyrna closes." + kept);
  return false;
}

void ChildViewCore::EditCatalogue(const std::function<int()>& runDialog) {
  const CatalogueSnapshot before = CatalogueSnapshot::Take();
  switch (runDialog()) {
    case IDOK:
      SaveParameterFile();
      break;
    case IDCANCEL:
      before.Restore();
      break;
    default:
      break;
  }
  RepaintPanels();
}

ChildViewCore::EngineCorrectionChoice ChildViewCore::CurrentEngineCorrections() const {
  EngineCorrectionChoice choice;
  choice.corrections = EngineCorrections::FromCatalogue();
  choice.nRollingBufferSize = m_settings.m_nRollingBufferSize;
  choice.byOdometerPid = g_byOdometerPid.load();
  choice.bRqstFuelmeter = m_settings.m_bRqstFuelmeter;
  choice.bRqstOdometer = m_settings.m_bRqstOdometer;
  return choice;
}

void ChildViewCore::ApplyEngineCorrections(const EngineCorrectionChoice& choice) {
  g_byOdometerPid.store(choice.byOdometerPid);
  m_settings.m_bRqstFuelmeter = choice.bRqstFuelmeter;
  m_settings.m_bRqstOdometer = choice.bRqstOdometer;
  choice.corrections.ApplyToCatalogue(choice.byOdometerPid);
  // A new length empties both economy windows, so the same length is not handed on.
  if (choice.nRollingBufferSize != m_settings.m_nRollingBufferSize) {
    m_settings.m_nRollingBufferSize = choice.nRollingBufferSize;
    if (m_pDataSource) m_pDataSource->SetRollingBufferSize(choice.nRollingBufferSize);
  }
  SaveSettings();
  SaveParameterFile();
  RepaintPanels();
}

CommSettings ChildViewCore::CurrentCommSettings() const {
  CommSettings current;
  current.m_strPort = m_settings.m_strPort;
  current.m_nModel = m_settings.m_byQubType;
  current.m_bAutoRestart = g_bAutoRestart.load();
  current.m_byTxDelay = m_settings.m_byUsbDelay;
  current.m_nDatabus = g_nCommDatabus.load();
  return current;
}

void ChildViewCore::ApplyCommSettings(const CommSettings& chosen) {
  m_settings.m_strPort = chosen.m_strPort;
  if (chosen.m_nModel >= kModeSerial && chosen.m_nModel <= kModeWifi)
    m_settings.m_byQubType = static_cast<uint8_t>(chosen.m_nModel);
  m_settings.m_byUsbDelay = chosen.m_byTxDelay;
  g_bAutoRestart.store(chosen.m_bAutoRestart);
  g_nCommDatabus.store(chosen.m_nDatabus);
  if (chosen.m_nDatabus == 1 || chosen.m_nDatabus == 2) g_bBusFilterChanged.store(true);
  if (m_pDataSource) {
    // The same device may have been shown under its stable name: the link reopens by that name.
    m_pDataSource->SetPortName(chosen.m_strPort);
    m_settings.m_strIpAddress = m_pDataSource->GetIpAddress();
    m_settings.m_nIpPort = m_pDataSource->GetIpPort();
  }
  SaveSettings();
}

void ChildViewCore::RestoreLink() {
  if (!m_pLinkTasks) return;
  m_pLinkTasks->Restore({m_settings.m_strPort, m_settings.m_byQubType, m_settings.m_strIpAddress,
                         static_cast<uint16_t>(m_settings.m_nIpPort), m_settings.m_byUsbDelay});
}

void ChildViewCore::PrepareRunTime() {
  RemoveStaleTemporaryFiles(".");
  RemoveStaleTemporaryFiles("backup");
  // Making the value store resets what lives beside it (the engine model among them), so it
  // comes before the settings set those.
  CreateVehicleObjects();
}

void ChildViewCore::CreateDataLog() {
  m_pDataLog = std::make_unique<VDataLog>();
  g_pDataLog = m_pDataLog.get();
}

int ChildViewCore::LoadOdometer() { return LifetimeMeters::LoadOdometer(); }

void ChildViewCore::UpdateOdometer() {
  LifetimeMeters::UpdateOdometer(g_pJ1939Parser, *m_pSaver, m_meterRhythm, SaveRhythm::Clock::now(),
                                 m_pReplayMeters.get());
}

void ChildViewCore::LoadSettings() {
  // What the file lacks stays as the program has it now.
  m_settings.m_placement = GetFramePlacement();
  m_settings.m_nCommDatabus = g_nCommDatabus.load();
  VDataLog fallback;
  m_settings.LoadSettings(g_pDataLog ? *g_pDataLog : fallback);
  g_nCommDatabus.store(m_settings.m_nCommDatabus);
  g_bAutoRestart.store(m_settings.m_bAutoRestart);
  if (m_settings.m_bPlacementRead) SetFramePlacement(m_settings.m_placement);
  // A damaged file or copy was kept aside now: the settings the program runs on go in its place at
  // once, so the next start finds them.
  if (!m_settings.m_keptAsBad.empty()) SaveSettings();
}

void ChildViewCore::SaveSettings() {
  m_settings.m_placement = GetFramePlacement();
  m_settings.m_nCommDatabus = g_nCommDatabus.load();
  m_settings.m_bAutoRestart = g_bAutoRestart.load();
  const VDataLog fallback;
  SaveError error;
  if (!m_settings.SaveSettings(g_pDataLog ? *g_pDataLog : fallback, &error))
    error.Report("The settings in use last until Tyrna closes.");
}

void ChildViewCore::CreateDiagnosticsFile() {
  // The fault history makes the file, and keeps what it cannot write yet.
  if (FaultStore* faults = GetFaultStore()) faults->History().CreateIfMissing();
}

void ChildViewCore::LoadAlarms() { AlarmFile::LoadAlarms(); }

void ChildViewCore::LoadMessages() { MessageFile::LoadMessages(); }

void ChildViewCore::CreateDataSource() {
  const std::optional<std::string> demoFile = CommandLine::DemoFileName(g_strCommandLineAsTyped);
  m_pDataSource = MakeDataSource(demoFile, m_settings.m_strPort);
  if (demoFile) m_pReplayMeters = std::make_unique<ReplayMeters>();
  g_pDataSource = m_pDataSource.get();
  J1708DataSource& source = *m_pDataSource;
  // The address and port first: setting the mode opens the link. A Wi-Fi box is connected off
  // the window's thread, which goes on with the start-up meanwhile.
  source.SetIpAddress(m_settings.m_strIpAddress);
  source.SetIpPort(static_cast<uint16_t>(m_settings.m_nIpPort));
  m_pLinkTasks = std::make_unique<LinkTasks>(source);
  m_pLinkTasks->StartMode(m_settings.m_byQubType);
  source.SetTxDelay(m_settings.m_byUsbDelay);
  source.SetRollingBufferSize(m_settings.m_nRollingBufferSize);
}

std::unique_ptr<J1708DataSource> ChildViewCore::MakeDataSource(const std::optional<std::string>& demoFile,
                                                               const std::string& portSetting) {
  return DataSourceFactory::Create(demoFile, portSetting);
}

void ChildViewCore::LoadStartupEngine() {
  if (LoadEngineFile()) return;
  ShowMessageBox(m_settings.m_strEngineName +
                     "\n has failed to load properly.\nTorque and Horsepower readings may be inaccurate until you "
                     "select an engine file.",
                 "Error Reading File");
  // The choice comes once start-up has run: nobody may be there to make it.
  m_bChooseEngine = true;
}

void ChildViewCore::StartAutomaticLogging() {
  VDataLog& log = *g_pDataLog;
  // The name from the settings is taken as the dialog takes a typed one; a name that gives no log
  // file, or a file of the user's that is no log, is never logged into.
  std::string refused = DataLogFile::RefusedName(log.m_strFileName);
  if (refused.empty()) {
    log.m_strFileName = DataLogFile::LogFileName(log.m_strFileName);
    refused = DataLogFile::RefusedLog(log.m_strFileName);
  }
  if (!refused.empty()) {
    ShowMessageBox(refused + "\nData logging has not started; choose the log file under Data Logging.", "Tyrna",
                   MB_OK | MB_ICONWARNING);
    return;
  }
  log.Start();
  UpdateFrameTitle();
}

void ChildViewCore::UpdateFrameTitle() {
  const bool bLogging = g_pDataLog && g_pDataLog->IsWriting();
  const std::string title =
      FrameTitle::Of(m_linkWatch.NoDataText(), bLogging ? g_pDataLog->m_strFileName : std::string());
  if (title == m_strFrameTitle) return;
  m_strFrameTitle = title;
  SetFrameTitle(title);
}

void ChildViewCore::StartTick() {
  m_nTimerId = kTickTimerId;
  m_schedule.Reset();
  SetTimer(kTickTimerId, kTickMs);
}

void ChildViewCore::StartLinkThreads() {
  if (m_pDataSource) m_pDataSource->StartThreads();
}

void ChildViewCore::EvaluateMessages() { ::EvaluateMessages(); }

// ---------------------------------------------------------------------------------------------
// Commands

bool ChildViewCore::LoadEngineFile() {
  // A name from the settings file names a file in the engines folder and nothing else.
  m_settings.m_strEngineName = EngineFile::BaseName(m_settings.m_strEngineName);
  return EngineFile::Load(g_strAdditionalEnginesDir, m_settings.m_strEngineName, g_engineCurve);
}

void ChildViewCore::OnEngineType() {
  FileChoice choice;
  choice.caption = "Open";
  choice.initialPath = g_strAdditionalEnginesDir + m_settings.m_strEngineName;
  choice.filter = "ENG Files (*.eng)";
  choice.defaultExtension = "eng";
  if (const auto chosen = GetUserInterface().ChooseFileToOpen(choice)) {
    // A file chosen in another folder is looked up by its name in the engines folder.
    m_settings.m_strEngineName = EngineFile::BaseName(*chosen);
    if (!LoadEngineFile()) {
      ShowMessageBox(m_settings.m_strEngineName +
                         "\n has failed to load properly.\nTorque and Horsepower readings may be inaccurate.",
                     "Error Reading File");
      m_settings.m_strEngineName.clear();
    }
  }
  SaveSettings();
}

void ChildViewCore::OnLockGauges() {
  g_bGaugeLock = !g_bGaugeLock;
  SaveSettings();
}

// ---------------------------------------------------------------------------------------------
// The tick

void ChildViewCore::OnTimer(unsigned timerId) {
  UpdateOdometer();
  ReportFailedMeterSaves();
  TickDataLog(kTickMs);
  RequestPoll();
  WatchLink();
  const TickSchedule::Due due = m_schedule.Advance(kTickMs);
  if (due.secondPass) {
    PlayAlarmSounds();
    EvaluateMessages();
  }
  if (due.requests) SendPeriodicRequests();
  if (due.idlePoke) m_pActivity->SimulateUserActivity();
  SwitchDayNight();
  if (timerId == kLongPressTimerId) {
    KillTimer(kLongPressTimerId);
    ToggleFullScreen();
  }
}

void ChildViewCore::TickDataLog(unsigned elapsedMs) {
  if (!g_pDataLog) return;
  g_pDataLog->Tick(elapsedMs);
  UpdateFrameTitle();
}

void ChildViewCore::ReportFailedMeterSaves() {
  for (const SaveError& error : m_pSaver->TakeFailures()) {
    // A file kept from saves (it could not be read at the start) stays so while the program runs.
    if (!KeptFiles::IsKeptInPlace(error.path))
      error.Report("The lifetime meters go on counting; they are saved again as they change.");
    else if (error.path == LifetimeMeters::kFileName)
      error.Report("The lifetime meters go on counting, but they are not saved while Tyrna runs: " + error.path +
                   " stays as it was found.");
    else
      error.Report(std::string("The lifetime meters are saved in ") + LifetimeMeters::kFileName + "; its copy " +
                   error.path + " stays as it was found and is not written while Tyrna runs.");
  }
}

void ChildViewCore::RequestPoll() {
  if (m_pDataSource) m_pDataSource->RequestPoll();
}

void ChildViewCore::WatchLink() {
  if (!m_pDataSource || !m_linkWatch.Update(LinkWatch::Read(*m_pDataSource), kTickMs)) return;
  UpdateFrameTitle();
  const int status = m_linkWatch.NoDataStatus();
  m_strLinkAdvice = status < 0
                        ? std::string()
                        : LinkAdvice::Text(LinkAdvice::Gather(*m_pDataSource, status, m_linkWatch.NoDataCause()));
  // A status without words of its own is shown as it is.
  if (status >= 0 && m_strLinkAdvice.empty()) m_strLinkAdvice = m_linkWatch.NoDataText();
  ShowLinkState(m_strLinkAdvice);
}

void ChildViewCore::PlayAlarmSounds() { ::PlayAlarmSounds(); }

void ChildViewCore::SendPeriodicRequests() {
  if (!m_pDataSource) return;
  // The link as it runs, not the saved box model: a request text must never reach a serial box.
  const uint8_t mode = m_pDataSource->GetMode();
  if (mode != kModeUsb && mode != kModeWifi) return;
  if (m_settings.m_bRqstFuelmeter) m_pDataSource->QueueText(QubCommands::FuelRequest());
  if (m_settings.m_bRqstOdometer) m_pDataSource->QueueText(QubCommands::OdometerRequest());
}

void ChildViewCore::OnLButtonDown() { SetTimer(kLongPressTimerId, kLongPressMs); }

void ChildViewCore::OnLButtonUp() { KillTimer(kLongPressTimerId); }

void ChildViewCore::OnRButtonDown() { ToggleFullScreen(); }

// ---------------------------------------------------------------------------------------------
// Shutdown

void ChildViewCore::OnDestroy() {
  if (m_bDestroyed) return;
  m_bDestroyed = true;
  if (g_bScreenModified) SaveScreen();
  if (m_nTimerId != 0) {
    KillTimer(m_nTimerId);
    m_nTimerId = 0;
  }
  // A stop saves at once: the meters the tick took last reach the disk before the program ends.
  LifetimeMeters::HandOverHeldBack(*m_pSaver, m_meterRhythm);
  m_pSaver->Finish();
  ReportFailedMeterSaves();
  // Nothing posted for later runs on a view that has ended.
  m_pSelf.reset();
  StopLinkThreads();
  // The last try for fault lines the history file refused, or could not take as start-up could
  // not make it, while the program ran.
  if (FaultStore* faults = GetFaultStore()) faults->History().WriteKept();
  DeleteDataLog();
  DeleteDataSource();
  DeletePalette();
  ReleaseKeepAwake();
}

void ChildViewCore::StopLinkThreads() {
  // Both threads have left their loops once this returns: nothing touches the source after.
  if (m_pDataSource) m_pDataSource->StopThreads();
}

void ChildViewCore::DeleteDataLog() {
  if (g_pDataLog == m_pDataLog.get()) g_pDataLog = nullptr;
  m_pDataLog.reset();
}

void ChildViewCore::DeleteDataSource() {
  // A link change the window asked for ends before the source goes. The link is closed first, so
  // a connect that still waits for a Wi-Fi box gives up at once.
  if (m_pDataSource) m_pDataSource->Close();
  m_pLinkTasks.reset();
  // The source takes the value store, the J1587 decoder and the tire table with it.
  if (g_pDataSource == m_pDataSource.get()) g_pDataSource = nullptr;
  m_pDataSource.reset();
}

void ChildViewCore::ReleaseKeepAwake() { m_pKeepAwake->Release(); }

void ChildViewCore::FreeRunTime() {
  // This class's own steps, whatever a derived view does in its versions.
  ChildViewCore::StopLinkThreads();
  ChildViewCore::DeleteDataLog();
  ChildViewCore::DeleteDataSource();
  if (m_pKeepAwake) ChildViewCore::ReleaseKeepAwake();
}
