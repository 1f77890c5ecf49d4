#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into an orderly end of the program: the message loop ends,
// so the view's shutdown runs (threads joined, files closed, the keep-awake given back) as it
// does when the window is closed. A vehicle PC that is switched off asks its programs to end
// this way first. The signal handler only writes a byte into a pipe; the rest happens in the
// message loop, or in the loop of a message box or dialog that is open: every one of them is
// closed and none is shown after it (QtUserInterface::SetEnding), so a signal during start-up
// ends the program too, once the start-up has run to its end.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT

public:
  explicit TerminationSignals(QObject* pParent = nullptr);
  // Puts the signals' default handling back (and lets dialogs show again).
  ~TerminationSignals() override;

  // The signal that arrived last; 0 before any.
  int LastSignal() const { return m_nLastSignal; }

private:
  static void Handler(int signal);
  void Drain();

  QSocketNotifier* m_pNotifier = nullptr;
  int m_nLastSignal = 0;
};
