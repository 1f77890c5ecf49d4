#include "app/ui/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "app/ui/kit/QtUserInterface.h"
#include "platform/UserInterface.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_signalPipe[2] = {-1, -1};

}  // namespace

void TerminationSignals::Handler(int signal) {
  const unsigned char byte = static_cast<unsigned char>(signal);
  const int saved = errno;
  (void)!::write(g_signalPipe[1], &byte, 1);
  errno = saved;
}

TerminationSignals::TerminationSignals(QObject* pParent) : QObject(pParent) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_pNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(m_pNotifier, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action {};
  action.sa_handler = &TerminationSignals::Handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (auto* ui = dynamic_cast<QtUserInterface*>(&GetUserInterface()); ui && m_nLastSignal != 0) ui->SetEnding(false);
  if (!m_pNotifier) return;
  for (const int signal : kSignals) std::signal(signal, SIG_DFL);
  delete m_pNotifier;
  ::close(g_signalPipe[0]);
  ::close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

void TerminationSignals::Drain() {
  unsigned char byte = 0;
  bool any = false;
  while (::read(g_signalPipe[0], &byte, 1) == 1) {
    m_nLastSignal = byte;
    any = true;
  }
  if (!any) return;
  // Boxes and dialogs that wait for a person go first: during start-up there is no message loop
  // yet to end, only theirs, and the start-up must run to its end (and then the shutdown) without
  // anyone at the keyboard.
  if (auto* ui = dynamic_cast<QtUserInterface*>(&GetUserInterface())) ui->SetEnding(true);
  QCoreApplication::quit();
}
