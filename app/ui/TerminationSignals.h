#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into an orderly end of the program: the message loop ends,
// so the view's shutdown runs (threads joined, files closed, the keep-awake given back) as it
// does when the window is closed. A vehicle PC that is switched off asks its programs to end
// this way first. The signal handler only writes a byte into a pipe; the rest happens in the
// message loop.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT

public:
  explicit TerminationSignals(QObject* pParent = nullptr);
  // Puts the signals' default handling back.
  ~TerminationSignals() override;

  // The signal that arrived last; 0 before any.
  int LastSignal() const { return m_nLastSignal; }

private:
  static void Handler(int signal);
  void Drain();

  QSocketNotifier* m_pNotifier = nullptr;
  int m_nLastSignal = 0;
};
