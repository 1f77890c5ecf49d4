#pragma once
// The main view's run time without its window: the start-up that the view's creation runs, the
// 100 ms main tick, the long press and the shutdown, with the catalogue, the meters, the
// settings, the data logger and the data source they drive.
//
// The windowed view, CChildView, derives from this and supplies what needs a window: its timers,
// the frame's placement and title, full screen, the screen file and its panels. Tests derive from
// it too and watch the steps. Everything here runs on the user-interface thread, apart from the
// two link threads it starts and stops and the saver thread that writes the files the tick saves
// (made with the view; its last hand-over is on the disk before the shutdown ends).
//
// Steps that other parts of the program fill are virtual and do nothing here: day and night
// switching, the screen file and full screen. The data logger's tick and the alarm and message
// files and their once-a-second passes (tools/) run here, the sounds through the installed
// SoundPlayer. The commands that need no window of their own (Engine Type, Lock Gauges) are here
// too, and what the catalogue's commands do around their dialogs (EditCatalogue,
// ApplyEngineCorrections).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ShellSettings.h"
#include "app/TickSchedule.h"
#include "app/WindowPlacement.h"
#include "platform/SaveRhythm.h"
#include "vehicle/catalog/EngineCorrections.h"
#include "vehicle/link/CommSettings.h"
#include "vehicle/link/LinkWatch.h"

class BackgroundSaver;
class J1708DataSource;
class KeepAwake;
class LinkTasks;
class ReplayMeters;
class VDataLog;
class UserActivity;

class ChildViewCore {
public:
  // Timer ids: the main tick and the long press.
  static constexpr unsigned kTickTimerId = 4660;
  static constexpr unsigned kLongPressTimerId = 123;
  static constexpr unsigned kTickMs = 100;
  static constexpr unsigned kLongPressMs = 1500;

  ChildViewCore(std::unique_ptr<KeepAwake> keepAwake, std::unique_ptr<UserActivity> activity);
  ChildViewCore(const ChildViewCore&) = delete;
  ChildViewCore& operator=(const ChildViewCore&) = delete;
  // Stops the link threads and frees what the run time owns when OnDestroy has not run. The
  // derived class calls OnDestroy in its own destructor, while its overrides still exist.
  virtual ~ChildViewCore();

  // --- The view's life ---
  // Start-up: 0, or -1 when the parameter catalogue did not load; nothing after the catalogue
  // has run then (no data source, no threads, no files written).
  int OnCreate();
  // One tick; every timer runs the tick's steps, the long press's included, which then also
  // toggles full screen.
  void OnTimer(unsigned timerId);
  // Shutdown: saves a modified screen, stops the tick, hands the meters held back to the saver
  // thread, writes what it still holds and ends it, stops and joins both link threads, tries once
  // more to write the fault lines the history file refused (making the file start-up could not),
  // then deletes the data logger, the data source and the palette and lets go of the keep-awake.
  // Runs once; later calls do nothing.
  void OnDestroy();
  // A press of the left button on the view's background starts the long press; releasing it
  // ends it. The right button toggles full screen.
  void OnLButtonDown();
  void OnLButtonUp();
  void OnRButtonDown();
  // Enters or leaves full screen.
  virtual void ToggleFullScreen() {}

  // --- Files ---
  // Loads ParamData.xml into g_parameterList. On failure adds one default definition, tells the
  // user the program will exit and returns false.
  virtual bool LoadParameterFile();
  // Writes g_parameterList to ParamData.xml and its copy. When that fails the user is told why and
  // that neither file changed, and false comes back; the definitions stay in use as they are.
  virtual bool SaveParameterFile();
  // Settings.xml into m_settings and the globals (applying the window placement to the frame),
  // and from them back to the file with its copy (a save that fails is said, with the file and
  // the reason). When loading kept a damaged file aside, the settings loaded (the copy's, or the
  // defaults) are saved at once in its place.
  virtual void LoadSettings();
  virtual void SaveSettings();
  // Odometer.xml into the meters: 0, or -1 when no file gave all three.
  virtual int LoadOdometer();
  // The meters from the value store, handed to the saver thread when any had data, at most once a
  // second (the shutdown hands over what that holds back). While a recorded drive replays, the
  // meters drive on from the folder's totals (ReplayMeters). A save of the saver thread that fails
  // is said on the next tick, once while it fails for one reason.
  virtual void UpdateOdometer();
  // DIAGNOSTICS.TXT with its header when it is missing. One that cannot be made is said (the
  // file and why) and made as soon as it can be, the fault lines captured meanwhile kept for it
  // (FaultHistory::CreateIfMissing).
  virtual void CreateDiagnosticsFile();

  // --- Commands ---
  // Advanced, Engine Type: the user chooses an engine file (starting in the engines folder);
  // its name becomes the engine name and the file is loaded, with a message and an empty name
  // when it cannot be. The settings are saved after OK and Cancel alike.
  virtual void OnEngineType();
  // Advanced, Lock Gauges: the gauge lock toggles and the settings are saved.
  void OnLockGauges();
  // The Parameter Editor and the PID Sniffer change the catalogue in place while runDialog runs
  // them: when it returns IDOK the catalogue is saved, when it returns IDCANCEL the catalogue
  // becomes again what it was before (from a snapshot, never by reading the file again); any
  // other result leaves it as the dialog left it. Either way the panels repaint (RepaintPanels).
  void EditCatalogue(const std::function<int()>& runDialog);

  // What the Engine Corrections dialog hands back when it ends with OK.
  struct EngineCorrectionChoice {
    EngineCorrections corrections;
    uint32_t nRollingBufferSize = ShellSettings::kDefaultRollingBufferSize;
    uint8_t byOdometerPid = ShellSettings::kDefaultOdometerPid;
    bool bRqstFuelmeter = false;
    bool bRqstOdometer = false;
  };
  // The dialog's values as they stand now, for it to show.
  EngineCorrectionChoice CurrentEngineCorrections() const;
  // Advanced, Engine Corrections, after OK: takes the odometer parameter and the two requests,
  // writes the corrections and the multipliers they give into the catalogue (adding the
  // definition of 244 when that becomes the odometer parameter), hands a rolling-window length
  // that changed to the data source (which empties the economy windows; an unchanged one is
  // left alone), then saves the settings and after them the catalogue; the panels repaint.
  void ApplyEngineCorrections(const EngineCorrectionChoice& choice);

  // What Advanced, Communications shows: the port, box model and transmit delay of the settings,
  // the automatic restart and the bus selection.
  CommSettings CurrentCommSettings() const;
  // Advanced, Communications, after OK: takes the port (the link reopens by that name), the box
  // model when it is one, the transmit delay, the automatic restart and the bus selection (a
  // single bus starts the value store anew at the next message the selection refuses), and the
  // Wi-Fi address and port the dialog gave the link; then saves the settings.
  void ApplyCommSettings(const CommSettings& chosen);
  // After Cancel: the live link and the saved settings agree again.
  void RestoreLink();

  // Loads the engine file that the engine name names (the name first reduced to its base name)
  // into g_engineCurve. False when it cannot be opened; the curve is then unchanged.
  bool LoadEngineFile();

  // The Settings.xml values the view holds.
  ShellSettings m_settings;

  bool IsTicking() const { return m_nTimerId != 0; }

  // The window's changes to the data source's link, made off the window's thread; none before
  // start-up made the data source or after the shutdown.
  LinkTasks* GetLinkTasks() const { return m_pLinkTasks.get(); }
  const TickSchedule& Schedule() const { return m_schedule; }
  // Empty while the link delivers vehicle data; else the link status text that says why it does
  // not, as the frame's title and the view show it.
  const std::string& LinkNoDataText() const { return m_linkWatch.NoDataText(); }
  // The same with its cause and the next step to take (LinkAdvice), as the view shows it.
  const std::string& LinkAdviceText() const { return m_strLinkAdvice; }

protected:
  // --- Start-up steps, in order ---
  virtual void KeepSystemAwake();
  // Stale temporary files of an interrupted save go; the value store, the J1587 decoder and the
  // tire table are made before the settings set what lives beside them.
  virtual void PrepareRunTime();
  virtual void CreateDataLog();
  // AlarmData.xml and Messages.xml into their lists.
  virtual void LoadAlarms();
  virtual void LoadMessages();
  // The data source, set up from the settings; it opens the link.
  virtual void CreateDataSource();
  virtual std::unique_ptr<J1708DataSource> MakeDataSource(const std::optional<std::string>& demoFile,
                                                          const std::string& portSetting);
  // The engine file named in the settings (called when one is named); when it does not load,
  // the user is told and chooses one (Engine Type) once start-up has run, after its messages.
  virtual void LoadStartupEngine();
  // Automatic logging: the log file with its first lines when it is new, the logger on, the title.
  // The name is taken as the Data Logging dialog takes a typed one; one it refuses, or a file
  // that is no data log, leaves the logger off with a message. A log that cannot be written is
  // said (VDataLog::Start) and the logger stays on, trying at every interval.
  virtual void StartAutomaticLogging();
  virtual void StartTick();
  virtual void StartLinkThreads();
  virtual void EvaluateMessages();
  // The current screen file: palette, wallpaper and panels.
  virtual void LoadScreen() {}

  // What start-up says (the catalogue, the meters or the settings read from their copy, a damaged
  // rule file, a missing engine file, ...) waits between these two, and questions that follow it
  // come after it (UserInterface::AfterMessages): the link, the tick and the meters run while a
  // message waits for an answer. Here each message is shown as it comes; the window holds them
  // until its event loop runs (or, when start-up fails for want of a catalogue, until the
  // application shows them before it ends).
  virtual void HoldStartupMessages() {}
  virtual void ShowStartupMessages() {}

  // --- Tick steps, in order ---
  // The data logger counts the tick's time and may append a row; the title follows what it does.
  virtual void TickDataLog(unsigned elapsedMs);
  virtual void RequestPoll();
  // Whether the link delivers (LinkWatch); when that changes, the frame's title and the view say
  // so. Nothing is drawn while it stays as it was.
  virtual void WatchLink();
  virtual void PlayAlarmSounds();
  // The fuel and odometer requests that the settings ask for; only on a USB or Wi-Fi link.
  virtual void SendPeriodicRequests();
  virtual void SwitchDayNight() {}

  // --- Shutdown steps, in order ---
  virtual void SaveScreen() {}
  virtual void StopLinkThreads();
  virtual void DeleteDataLog();
  virtual void DeleteDataSource();
  virtual void ReleaseKeepAwake();

  // --- The window side ---
  virtual void SetTimer(unsigned timerId, unsigned periodMs) = 0;
  virtual void KillTimer(unsigned timerId) = 0;
  // The frame's current placement; applying one moves the frame (clamped to a screen).
  virtual WindowPlacement GetFramePlacement() const = 0;
  virtual void SetFramePlacement(const WindowPlacement& placement) = 0;
  virtual void SetFrameTitle(const std::string& title) = 0;
  // The view shows that the link delivers nothing (advice: its cause and the next step,
  // LinkAdviceText) or, with an empty text, that it delivers again.
  virtual void ShowLinkState(const std::string& /*advice*/) {}
  // The catalogue changed (a catalogue dialog ended, corrections were applied): every panel lays
  // out its texts again from the definitions (names, abbreviations, units, formats) and repaints
  // now, whether or not its values change.
  virtual void RepaintPanels() {}
  // The frame's title (FrameTitle) from the link's state and the data logger's: the logger's file
  // is named only while its rows reach it (VDataLog::IsWriting). Set when it changes.
  void UpdateFrameTitle();

private:
  void FreeRunTime();
  // The saves of the saver thread that failed since the last call, each said.
  void ReportFailedMeterSaves();

  std::unique_ptr<KeepAwake> m_pKeepAwake;
  std::unique_ptr<UserActivity> m_pActivity;
  std::unique_ptr<BackgroundSaver> m_pSaver;  // writes the meters the tick hands over
  SaveRhythm m_meterRhythm;                   // when the tick hands them over
  std::unique_ptr<VDataLog> m_pDataLog;       // g_pDataLog
  // The view talks to the link through this; g_pDataSource points to it for code with no owner at hand.
  std::unique_ptr<J1708DataSource> m_pDataSource;
  std::unique_ptr<LinkTasks> m_pLinkTasks;        // ends before the data source
  std::unique_ptr<ReplayMeters> m_pReplayMeters;  // while the data source replays a recording
  unsigned m_nTimerId = 0;
  TickSchedule m_schedule;
  LinkWatch m_linkWatch;
  std::string m_strLinkAdvice;
  bool m_bDestroyed = false;
  std::string m_strFrameTitle = "Tyrna";  // the title last set
  bool m_bChooseEngine = false;           // start-up ends with the choice of an engine file
  // What a task posted for later holds on to: gone once the view has shut down.
  std::shared_ptr<ChildViewCore*> m_pSelf;
};
