#include "app/ui/CTyrnaApp.h"

#include <QFile>
#include <QIcon>
#include <clocale>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/kit/LocalPath.h"

CTyrnaApp::CTyrnaApp(int& argc, char** argv) : QApplication(argc, argv) {
  // Qt has just taken the user's locale; numbers in files and logs keep their '.'.
  std::setlocale(LC_NUMERIC, "C");
  setApplicationName(QStringLiteral("Tyrna"));
  setApplicationVersion(QStringLiteral("4.0"));
  // Message boxes during start-up come before the frame is shown: closing them must not end the
  // program. Once the frame shows, closing it ends the program.
  setQuitOnLastWindowClosed(false);
  SetUserInterface(&m_ui);
  SetSoundPlayer(&m_sound);
}

CTyrnaApp::~CTyrnaApp() {
  m_pFrame.reset();
  SetSoundPlayer(nullptr);
  SetUserInterface(nullptr);
}

bool CTyrnaApp::InitInstance() {
  std::vector<std::string> words;
  const QStringList args = arguments();
  for (qsizetype i = 1; i < args.size(); ++i) words.push_back(ToLocal(args[i]));
  CommandLine::Install(CommandLine::Join(words));

  m_pFrame = std::make_unique<CMainFrame>();
  if (m_pFrame->OnCreate() == -1) {
    m_pFrame.reset();
    // No event loop runs after this: what start-up had to say is shown now.
    m_ui.ShowPendingMessages();
    return false;
  }
  setWindowIcon(m_pFrame->windowIcon());
  m_pFrame->ShowAsPlaced();
  setQuitOnLastWindowClosed(true);
  return true;
}

int CTyrnaApp::ExitInstance() {
  setQuitOnLastWindowClosed(false);
  m_pFrame.reset();
  return 0;
}

void CTyrnaApp::OnAppAbout() {
  CAboutDlg dialog(QApplication::activeWindow());
  RunModalDialog(dialog);
}

CTyrnaApp* TheApp() { return qobject_cast<CTyrnaApp*>(QCoreApplication::instance()); }
