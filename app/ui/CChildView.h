#pragma once
// The main view: the frame's one client window, the parent of every panel and the owner of the
// program's run time. Its creation (OnCreate) is the start-up, its 100 ms timer the main tick,
// its destruction the shutdown; ChildViewCore holds those without the window, this class adds
// the window: the timers, the background, the mouse, the frame's placement and title, and the
// commands of the menu bar and the keys (the frame offers every command to the view first).
//
// Keys pressed on the view or one of its panels, whatever the modifiers, before they go on to
// their widget as usual: F11 toggles full screen; 'W' and 'S' move the palette's shader position
// one step up or down within 0 to 7 and save the screen.

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "app/ChildViewCore.h"
#include "app/DayNightSwitch.h"
#include "app/ScreenFile.h"
#include "app/ui/kit/QtUserInterface.h"

class CDib;
class CMainFrame;
class QAction;
class VDocumentViewer;
class VPanel;

class CChildView : public QWidget, public ChildViewCore {
  Q_OBJECT

public:
  // pFrame: the frame that holds the view and takes its placement and title (may be null).
  explicit CChildView(CMainFrame* pFrame, QWidget* pParent = nullptr);
  // The shutdown, then the parameter definitions, the panels and the wallpaper go.
  ~CChildView() override;

  // Help: the files opened from the working folder, and the maker's web site.
  static constexpr const char* kManualFile = "Tyrna_Owners.pdf";
  static constexpr const char* kFaqFile = "FAQ.pdf";
  static constexpr const char* kWebsite = "https://www.quillbrook.example/tyrna/";
  static constexpr const char* kPdfType = "application/pdf";

  // --- Commands (MainMenu's ids) ---
  // Runs the view's handler of a command; false when the view has none for it.
  bool OnCmdMsg(unsigned id);
  // Whether the view handles the command now (a command whose dialog or panel class is not part
  // of the program gives false).
  static bool HasCommand(unsigned id);
  // Lock Gauges reads "Unlock Gauges", checked, while the gauges are locked.
  static void OnUpdateLockGauges(QAction& item);

  // Layout: New (every panel deletes itself, the wallpaper goes; the screen keeps its name),
  // Open (another screen file replaces the screen; one that does not load leaves the screen as it
  // was), Save, Save As (the chosen name, in the working folder).
  //
  // New and Open on a changed screen first ask Save, Don't Save or Cancel; Save writes the screen
  // (a save that fails is said and nothing else happens), Cancel leaves everything as it is.
  // A screen started by New goes over its file only when the user says so: by Layout Save or Save
  // As, or Save when New, Open or Exit asks. Until then the saves the program makes by itself
  // (Copy Gauge, 'W' and 'S', the palette options, the shutdown) leave the file as it is.
  void OnLayoutNew();
  void OnLayoutOpen();
  void OnLayoutSave();
  void OnLayoutSaveAs();
  // Whether the frame may close (Exit): a changed screen started by New asks Save, Don't Save or
  // Cancel (false on Cancel, or when the save fails); anything else closes, and the shutdown saves
  // a changed screen. When the program ends on a signal nothing is asked: a new screen is then
  // left unsaved.
  bool CanClose();
  // Whether the screen was started by New and not yet saved by the user's word.
  bool IsNewScreen() const { return m_bNewScreen; }
  // Gauges: a new panel of a type code at the view's top-left corner, focused (it then opens its
  // properties); nothing for a type the program has no class for.
  void OnNewPanel(char cType);
  // The focused panel goes (posted); nothing without one.
  void OnDeleteGauge();
  // Saves the screen, then remembers the focused panel (none focused: the one remembered stays).
  void OnCopyGauge();
  // A new panel like the remembered one, 50 pixels to its right, focused; nothing without one or
  // for a plain or diagnostics panel.
  void OnPasteGauge();
  // Advanced: the wallpaper bitmap (Cancel removes it); the raw log dialog.
  void OnWallpaper();
  void OnRawLog();
  // Advanced, Audible Alarms and Messages: the dialog on the alarms or the messages, then
  // AlarmData.xml or Messages.xml saved, whatever closed the dialog.
  void OnAlarms();
  void OnMessages();
  // Day/Night: the day or night palette now with the switching timer off; the timer on.
  void OnDay();
  void OnNight();
  void OnDayNightTimer();
  // Full Screen (also Esc, F11, a right click on the background and the long press).
  void OnFullScreen();
  bool IsFullScreen() const { return m_bFullScreen; }
  // Advanced, Data Logging: the data log settings dialog on the logger; OK takes its choices and
  // saves the settings. Afterwards the frame's title says whether and where the logger logs.
  void OnDataLogging();
  // Maintenance: the maintenance tracking dialog, with the lifetime odometer.
  void OnMaintenance();
  // Advanced, Communications: the communication settings dialog on the live link. OK takes its
  // port, model, automatic restart, transmit delay and bus selection and the link's address, and
  // saves the settings; Cancel puts the link back as the settings have it. While a recorded drive
  // replays, the dialog only watches: its result is ignored and the replay put back as it was.
  void OnCommunications();
  // Tires, Status: the tire status dialog (its OK saves the tire layout the tire panels show).
  void OnTireStatus();
  // Help: the manual and the questions and answers from the working folder, the web site. A file
  // opens in the desktop's program for PDF files, or, where the desktop has none, in the program's
  // own window (VDocumentViewer). A file that is not there is named, with the folder, in a message;
  // one that cannot be read or shown, with its full path and the reason.
  void OnHelpManual();
  void OnHelpFaq();
  void OnHelpWebsite();
  // The program's own window of Help's files, once one was shown; null before.
  VDocumentViewer* DocumentViewer() const { return m_pDocumentViewer; }

  // Diagnostics: Recent Diagnostic Events.
  void OnDiagnostics();

  // Advanced, Engine Corrections: the corrections dialog with the meters, the corrections of the
  // three totals and the settings it sets; OK applies them and saves the settings and the
  // catalogue (ApplyEngineCorrections).
  void OnEngineCorrections();
  // Advanced, PID Sniffer and Parameter Editor: the dialog changes the catalogue; Ok saves it,
  // Cancel puts it back as it was (EditCatalogue).
  void OnPidSniffer();
  void OnParameterEditor();

  void ToggleFullScreen() override;

  // The current screen file (the Scrn-File-Name setting): its panels are added to those present,
  // its palette becomes the current one, its wallpaper the view's; no panel keeps the focus.
  // On a first start (FirstStartScreen) the screen waits for the frame's placement: which
  // first-start screen fits depends on the view's size there.
  void LoadScreen() override;
  // The frame stands where it was placed and the view has nWidth x nHeight pixels there: on a
  // first start that has not loaded its screen yet, the first-start screen that fits becomes the
  // current screen file and loads. Nothing otherwise.
  void OnFramePlaced(int nWidth, int nHeight);
  bool IsFirstStartPending() const { return m_bFirstStartPending; }
  // Writes the current screen to its file and the copy under backup/; the panels are numbered
  // from the front one backwards. A save that fails is said, with the file and the reason. A
  // screen started by New is not written (see the Layout commands); the panels' rectangles are
  // brought up to date all the same.
  void SaveScreen() override;

  // A panel joins the screen: appended to g_panelList, created as a child of the view, given the
  // focus (a new or pasted panel then opens its properties). Returns the panel.
  VPanel* AddPanel(std::unique_ptr<VPanel> panel);
  // A panel's delete request: the panel leaves g_panelList and is deleted (later, when one of
  // its dialogs is open). Panels that are not on the screen any more are passed over.
  void OnDeletePanel(VPanel* pPanel);

  // The height in pixels of the screen's simple gauges' captions (the middle one of them), for
  // the link's strip; VLinkBanner::kDefaultTextPixels without a gauge that shows its name.
  int GaugeCaptionPixels() const;

  // The wallpaper drawn over the whole view; none when the screen sets none.
  const CDib* Wallpaper() const { return m_pWallpaper.get(); }

  // What the view keeps of the screen file besides its panels.
  ScreenFile m_screen;

  // 1 while the night palette is the one the Night command (or the switching) applied last.
  bool m_bNight = false;

  // --- Palette options and day and night switching ---
  // Day/Night, Color Pallete Options: the palette selector on copies of the screen's palette
  // settings. OK takes them back, puts the chosen palette on (at night the night palette, as the
  // Night command would, unless it stayed as it was) and saves the screen.
  void OnColorPaletteOptions();
  // The clock the switching reads: the local time unless a test sets another.
  void SetDayNightClock(DayNightSwitch::Clock clock) { m_dayNight.SetClock(std::move(clock)); }

protected:
  // While the screen's switching timer is on, each tick puts the day or the night palette on at
  // its time and repaints.
  void SwitchDayNight() override;

private:
  DayNightSwitch m_dayNight;

protected:
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;

  // Message boxes of the start-up wait until the event loop runs (QtUserInterface::DeferMessages).
  void HoldStartupMessages() override;
  void ShowStartupMessages() override;

  void SetTimer(unsigned timerId, unsigned periodMs) override;
  void KillTimer(unsigned timerId) override;
  WindowPlacement GetFramePlacement() const override;
  void SetFramePlacement(const WindowPlacement& placement) override;
  void SetFrameTitle(const std::string& title) override;
  void ShowLinkState(const std::string& advice) override;
  void RepaintPanels() override;

private:
  // What the window's end takes with it: the parameter definitions, the panels, the wallpaper.
  void DestroyWindow();
  // LoadScreen, with what came of reading the file.
  ScreenFile::LoadResult LoadScreenFile();
  // Writes the screen to its file whatever it is; a save that fails is said. True when saved.
  bool WriteScreen();
  // What fills the screen file's Panel elements.
  ScreenFile::PanelWriter PanelWriter();
  // Asks the question with Save, Don't Save and Cancel: true after Save (when the screen was
  // written) and Don't Save, false after Cancel.
  bool AskToSave(const std::string& question);
  // Before New or Open (doing: what comes, for the question): true when the screen may go, which
  // a changed one asks (see the Layout commands).
  bool MayLeaveScreen(const std::string& doing);
  // The panels among the view's children.
  std::vector<QPointer<VPanel>> ScreenPanels() const;
  // Each panel is sent a release of the Delete key (posted), so it deletes itself as that key does.
  static void PostDeleteKeys(const std::vector<QPointer<VPanel>>& panels);
  // The wallpaper of the named bitmap (its name kept whatever comes of the load); none for "".
  void SetWallpaper(const std::string& path);
  // The day (false) or night (true) palette, applied by the Day and Night commands.
  void ApplyDayOrNight(bool bNight);
  // Help's files: name, in the working folder.
  void OpenDocument(const char* name);
  // 'W' (+1) and 'S' (-1).
  void StepShader(int nStep);
  // A key pressed on the view or a widget in it; bInInput: the widget takes typed text (the
  // letter keys are then its own; F11 still works).
  void OnKeyDown(int nKey, bool bInInput);

  bool m_bFullScreen = false;
  bool m_bNewScreen = false;  // started by Layout New, not saved since by the user's word
  // Start-up found a first start and left the screen to the frame's placement.
  bool m_bFirstStartPending = false;

  CMainFrame* m_pFrame;
  std::unique_ptr<QtUserInterface::DeferMessages> m_pStartupMessages;
  QBasicTimer m_tickTimer;
  QBasicTimer m_longPressTimer;
  std::unique_ptr<CDib> m_pWallpaper;
  VDocumentViewer* m_pDocumentViewer = nullptr;  // a window of its own, a child of the view
};
