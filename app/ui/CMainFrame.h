#pragma once
// The main window: title "Tyrna", the program's icon, the menu bar, and the main view as its one
// client window. No toolbar, no status bar. Creating the view runs the program's start-up; when
// that fails the frame is not shown and the program ends.
//
// The menu bar and the accelerator keys are MainMenu's. Every command goes to the view first
// (CChildView::OnCmdMsg); the frame handles Exit and About itself. Items whose command nothing
// handles yet are disabled. The keys stay active while the menu bar is hidden (full screen).
// Exit, and any other close of the frame, asks the view first (CChildView::CanClose): a changed
// screen is saved then; one that cannot be, or a new screen the user has yet to say Save or Don't
// Save to, may keep the frame open.
//
// The window placement of Settings.xml maps onto Qt's: the normal rectangle is the window's
// geometry (its client area) while it is neither maximised nor minimised, showCmd 3 is the
// maximised state. A rectangle from the file is moved onto a screen that exists now.
//
// While the link delivers no data the title says so ("Tyrna - No Data: PC Port Failure", the view
// sets it) and a strip above the view says why and what to do (VLinkBanner); the view gives up
// the strip's band while it shows, so the strip covers no panel.
//
// Maximised and full screen are states a window manager carries out. Where none runs (a kiosk
// session on an in-cab PC), asking for them changes nothing: the frame covers the area itself (the
// screen's available area, or the whole screen) and goes back to its normal rectangle when it
// leaves that state. When it is known that none runs (WindowManagerCheck), it covers the area
// before it shows, so its first paint is the whole area; otherwise it covers it when, a moment
// after asking, it still does not.

#include <QMainWindow>
#include <utility>
#include <vector>

#include "app/MainMenu.h"
#include "app/WindowPlacement.h"

class CChildView;
class QAction;
class VLinkBanner;

class CMainFrame : public QMainWindow {
  Q_OBJECT

public:
  CMainFrame();
  // The view goes first, so its shutdown runs while the frame still stands.
  ~CMainFrame() override;

  // Creates the view as the client window and runs its start-up. -1 when that failed (the view
  // is gone again), else 0.
  int OnCreate();
  CChildView* View() const { return m_pView; }
  // The strip above the view that says the link delivers no data (advice: its cause and the
  // next step, LinkAdvice), its text as large as the screen's gauges' captions; an empty advice
  // hides it.
  void ShowLinkState(const QString& advice);
  const VLinkBanner* LinkBanner() const { return m_pLinkBanner; }

  WindowPlacement GetWindowPlacement() const;
  void SetWindowPlacement(const WindowPlacement& placement);
  // Shows the frame in the state the placement gave it (maximised or normal). Once a window
  // manager has had its time to carry that out (or, without one, the frame has covered the area
  // itself), the view hears the room it has there (CChildView::OnFramePlaced).
  void ShowAsPlaced();
  // The view's size in the frame's state: the screen's usable area less the window manager's
  // frame while maximised, the whole screen in full screen, the window's own rectangle otherwise;
  // less the menu bar where it shows. It does not wait for the window to be resized there. The
  // band of the link's strip is not taken off: it comes and goes, the screen chosen for the room
  // stays.
  QSize ViewRoom() const;

  // Runs a command of the menu or the keys: the view's handler, else the frame's.
  void OnCommand(unsigned id);
  // The menu item (or, for an id that only a key gives, the key's action) of a command; null for
  // an id that neither has.
  QAction* CommandAction(unsigned id) const;
  // Brings the items' state up to date: enabled where the command is handled (a pop-up where one
  // of its items is), Lock Gauges' text and check mark.
  void UpdateCommandUI();

  // Full screen: the frame covers its screen with the menu bar hidden; leaving brings the menu
  // bar back and the frame back to normal or maximised, as it was.
  void SetFullScreen(bool bFullScreen);

  // How long a window manager has to carry out maximised or full screen before the frame covers
  // the area itself.
  static constexpr int kWindowManagerGraceMs = 400;

protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;

private:
  void CreateMenuBar();
  void CreateAccelerators();
  QAction* AddCommand(QWidget* pMenu, const QString& text, unsigned id);

  // Whether the frame or the view handles a command.
  static bool IsCommandHandled(unsigned id);

  // Maximised or full screen as the program asked, whether a window manager carried it out or
  // the frame covers the area itself.
  bool IsShownMaximized() const;
  bool IsShownFullScreen() const;
  // Shows the frame maximised or full screen: covering the area first where no window manager
  // runs, else covering it after the grace time when nothing else did.
  void ShowInState(Qt::WindowState state);
  void CoverIfNotCovered(Qt::WindowState state);
  // Covers the area of state on the frame's screen, keeping the normal rectangle to go back to.
  void Cover(Qt::WindowState state);
  // Back to the normal rectangle after the frame covered an area itself.
  void ShowNormalPlaced();

  // The menu's items and the keys' actions, each with its command id as data.
  std::vector<QAction*> m_commandActions;
  // The menu bar's pop-ups, each with its entry of MainMenu::Bar().
  std::vector<std::pair<QAction*, const MainMenu::Entry*>> m_popups;
  bool m_bMaximizedBeforeFullScreen = false;
  // The state the frame carries out itself (Qt::WindowNoState when none): it covers that area.
  Qt::WindowState m_coveredByHand = Qt::WindowNoState;
  // Counts the state changes, so a late check for an earlier one does nothing.
  unsigned m_nStateRequest = 0;

  CChildView* m_pView = nullptr;
  VLinkBanner* m_pLinkBanner = nullptr;  // above the view, in the frame's client area
  bool m_bStripSizePending = false;      // the strip's text size follows the panels soon
  // The last placement applied or read: it carries what Qt has no notion of (the flags, the
  // minimised and maximised positions) and the normal rectangle of a window that has never
  // been shown normal.
  WindowPlacement m_placement;
};
