#pragma once
// The application object: numbers read and written with a '.' whatever the user's locale, the
// program's user interface installed for everything that talks to the user and its sound player
// beside it, the command line kept, and the main frame made and shown. One instance, made by
// main().

#include <QApplication>
#include <memory>

#include "app/ui/kit/QtUserInterface.h"
#include "tools/ui/QtSoundPlayer.h"

class CMainFrame;

class CTyrnaApp : public QApplication {
  Q_OBJECT

public:
  CTyrnaApp(int& argc, char** argv);
  ~CTyrnaApp() override;

  // Keeps the command line, creates the frame (whose view runs the start-up) and shows it.
  // False when the frame could not be created: what start-up had to say is shown, no window, and
  // the program ends.
  bool InitInstance();
  // The frame and its view go (the shutdown); after the message loop has ended.
  int ExitInstance();

  QtUserInterface& UserInterface() { return m_ui; }
  CMainFrame* MainFrame() const { return m_pFrame.get(); }

  // Help, About: the About dialog, modally.
  static void OnAppAbout();

private:
  QtUserInterface m_ui;
  QtSoundPlayer m_sound;
  std::unique_ptr<CMainFrame> m_pFrame;
};

// The application object; null before it exists and in programs that have another one.
CTyrnaApp* TheApp();
