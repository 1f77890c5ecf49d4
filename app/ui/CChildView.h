#pragma once
// The main view: the frame's one client window, the parent of every panel and the owner of the
// program's run time. Its creation (OnCreate) is the start-up, its 100 ms timer the main tick,
// its destruction the shutdown; ChildViewCore holds those without the window, this class adds
// the window: the timers, the background, the mouse, the frame's placement and title.

#include <QBasicTimer>
#include <QWidget>
#include <memory>

#include "app/ChildViewCore.h"
#include "app/ScreenFile.h"

class CDib;
class CMainFrame;
class VPanel;

class CChildView : public QWidget, public ChildViewCore {
  Q_OBJECT

public:
  // pFrame: the frame that holds the view and takes its placement and title (may be null).
  explicit CChildView(CMainFrame* pFrame, QWidget* pParent = nullptr);
  // The shutdown, then the parameter definitions, the panels and the wallpaper go.
  ~CChildView() override;

  void ToggleFullScreen() override;

  // The current screen file (the Scrn-File-Name setting): its panels are added to those present,
  // its palette becomes the current one, its wallpaper the view's; no panel keeps the focus.
  void LoadScreen() override;
  // Writes the current screen to its file and the copy under backup/; the panels are numbered
  // from the front one backwards.
  void SaveScreen() override;

  // A panel joins the screen: appended to g_panelList, created as a child of the view, given the
  // focus (a new or pasted panel then opens its properties). Returns the panel.
  VPanel* AddPanel(std::unique_ptr<VPanel> panel);
  // A panel's delete request: the panel leaves g_panelList and is deleted (later, when one of
  // its dialogs is open). Panels that are not on the screen any more are passed over.
  void OnDeletePanel(VPanel* pPanel);

  // The wallpaper drawn over the whole view; none when the screen sets none.
  const CDib* Wallpaper() const { return m_pWallpaper.get(); }

  // What the view keeps of the screen file besides its panels.
  ScreenFile m_screen;

protected:
  bool event(QEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;

  void SetTimer(unsigned timerId, unsigned periodMs) override;
  void KillTimer(unsigned timerId) override;
  WindowPlacement GetFramePlacement() const override;
  void SetFramePlacement(const WindowPlacement& placement) override;
  void SetFrameTitle(const std::string& title) override;

private:
  // What the window's end takes with it: the parameter definitions, the panels, the wallpaper.
  void DestroyWindow();

  CMainFrame* m_pFrame;
  QBasicTimer m_tickTimer;
  QBasicTimer m_longPressTimer;
  std::unique_ptr<CDib> m_pWallpaper;
};
