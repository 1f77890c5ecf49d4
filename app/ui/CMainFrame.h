#pragma once
// The main window: title "Tyrna", the program's icon, the menu bar, and the main view as its one
// client window. No toolbar, no status bar. Creating the view runs the program's start-up; when
// that fails the frame is not shown and the program ends.
//
// The window placement of Settings.xml maps onto Qt's: the normal rectangle is the window's
// geometry (its client area) while it is neither maximised nor minimised, showCmd 3 is the
// maximised state. A rectangle from the file is moved onto a screen that exists now.

#include <QMainWindow>

#include "app/WindowPlacement.h"

class CChildView;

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

  WindowPlacement GetWindowPlacement() const;
  void SetWindowPlacement(const WindowPlacement& placement);
  // Shows the frame in the state the placement gave it (maximised or normal).
  void ShowAsPlaced();

protected:
  void focusInEvent(QFocusEvent* pEvent) override;

private:
  void CreateMenuBar();

  CChildView* m_pView = nullptr;
  // The last placement applied or read: it carries what Qt has no notion of (the flags, the
  // minimised and maximised positions) and the normal rectangle of a window that has never
  // been shown normal.
  WindowPlacement m_placement;
};
