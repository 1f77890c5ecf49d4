// The frame on an X server of this test's own (Xvfb) with no window manager, as in a kiosk
// session on an in-cab PC: the frame tells that none runs, so a frame saved maximised takes the
// screen before it shows and its first paint is already the whole screen, and full screen
// covers the screen at once. A client that holds the root window's substructure redirect, which
// is what makes a window manager, is told apart, and so is its leaving.

#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "app/WindowPlacement.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/WindowManagerCheck.h"
#include "tests/support/PaintSizes.h"

namespace {

// The private server's display (":N"), empty when none could be started.
std::string g_display;

// Starts Xvfb on a free display; its process id, or 0 when it did not start in time.
pid_t StartXvfb() {
  int ready[2];
  if (::pipe(ready) != 0) return 0;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return 0;
  }
  if (pid == 0) {
    ::close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  // Xvfb writes the display number and a newline once it accepts connections.
  std::string number;
  pollfd waiting{ready[0], POLLIN, 0};
  char c = 0;
  while (::poll(&waiting, 1, 20000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(ready[0]);
  if (number.empty() || c != '\n') {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return 0;
  }
  g_display = ":" + number;
  return pid;
}

}  // namespace

class TestKioskOnX11 : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    if (g_display.empty()) QSKIP("no Xvfb to run an X server of the test's own (scripts/setup installs it)");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  }

  void AFrameSavedMaximisedPaintsTheWholeScreenFirst() {
    QVERIFY(WindowManagerCheck::NoneRuns());
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const PlacementRect normal{80, 60, 1104, 660};

    CMainFrame frame;
    WindowPlacement placement;
    placement.showCmd = WindowPlacement::kShowMaximized;
    placement.rcNormalPosition = normal;
    frame.SetWindowPlacement(placement);
    PaintSizes paints;
    frame.installEventFilter(&paints);
    frame.ShowAsPlaced();
    QTRY_VERIFY_WITH_TIMEOUT(!paints.m_sizes.empty(), 10000);
    QCOMPARE(paints.m_sizes.front(), screen->availableGeometry().size());
    QCOMPARE(frame.GetWindowPlacement().showCmd, WindowPlacement::kShowMaximized);
    QCOMPARE(frame.GetWindowPlacement().rcNormalPosition.right, normal.right);

    // Full screen without waiting for a window manager that is not there.
    paints.m_sizes.clear();
    frame.SetFullScreen(true);
    QTRY_VERIFY_WITH_TIMEOUT(!paints.m_sizes.empty(), 10000);
    QCOMPARE(paints.m_sizes.front(), screen->geometry().size());
  }

  void AClientHoldingTheRootsRedirectIsAWindowManager() {
    QVERIFY(WindowManagerCheck::NoneRuns());
    xcb_connection_t* manager = xcb_connect(g_display.c_str(), nullptr);
    QVERIFY(!xcb_connection_has_error(manager));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(manager)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t* error =
        xcb_request_check(manager, xcb_change_window_attributes_checked(manager, root, XCB_CW_EVENT_MASK, &mask));
    QVERIFY(!error);
    QVERIFY(!WindowManagerCheck::NoneRuns());
    xcb_disconnect(manager);
    QTRY_VERIFY_WITH_TIMEOUT(WindowManagerCheck::NoneRuns(), 10000);
  }
};

int main(int argc, char** argv) {
  const pid_t server = StartXvfb();
  int result = 0;
  {
    // Without a server the application still needs a platform; the test case skips then.
    if (server > 0) {
      ::setenv("DISPLAY", g_display.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    QApplication app(argc, argv);
    TestKioskOnX11 test;
    result = QTest::qExec(&test, argc, argv);
  }
  if (server > 0) {
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
  }
  return result;
}

#include "tst_KioskOnX11.moc"
