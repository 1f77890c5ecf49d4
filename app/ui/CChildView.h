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
#include <QWidget>
#include <memory>
#include <utility>

#include "app/ChildViewCore.h"
#include "app/DayNightSwitch.h"
#include "app/ScreenFile.h"
#include "app/ui/ScreenDocument.h"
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

  // Layout New, Open, Save and Save As, and whether the frame may close (Exit): the screen
  // document's (ScreenDocument), which says what each does and asks.
  void OnLayoutNew();
  void OnLayoutOpen();
  void OnLayoutSave();
  void OnLayoutSaveAs();
  bool CanClose();
  // Whether the screen was started by New and not yet saved by the user's word.
  bool IsNewScreen() const { return m_document.IsNewScreen(); }
  // Gauges: a new panel of a type code, Delete, Copy and Paste Gauge (ScreenDocument).
  void OnNewPanel(char cType);
  void OnDeleteGauge();
  void OnCopyGauge();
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

  // The current screen file with its panels, palette and wallpaper, on a first start once the
  // frame is placed (ScreenDocument::Load, OnFramePlaced).
  void LoadScreen() override;
  void OnFramePlaced(int nWidth, int nHeight);
  bool IsFirstStartPending() const { return m_document.IsFirstStartPending(); }
  // Writes the current screen to its file and its copy (ScreenDocument::Save).
  void SaveScreen() override;

  // A panel joins the screen, or leaves it on its delete request (ScreenDocument).
  VPanel* AddPanel(std::unique_ptr<VPanel> panel);
  void OnDeletePanel(VPanel* pPanel);

  // The height in pixels of the screen's simple gauges' captions (the middle one of them), for
  // the link's strip; VLinkBanner::kDefaultTextPixels without a gauge that shows its name.
  int GaugeCaptionPixels() const;

  // The wallpaper drawn over the whole view; none when the screen sets none.
  const CDib* Wallpaper() const { return m_document.Wallpaper(); }

  // What the view keeps of the screen file besides its panels.
  ScreenFile m_screen;

private:
  // The screen file, its panels and wallpaper, and the commands on them.
  ScreenDocument m_document;

public:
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

  CMainFrame* m_pFrame;
  std::unique_ptr<QtUserInterface::DeferMessages> m_pStartupMessages;
  QBasicTimer m_tickTimer;
  QBasicTimer m_longPressTimer;
  VDocumentViewer* m_pDocumentViewer = nullptr;  // a window of its own, a child of the view
};
