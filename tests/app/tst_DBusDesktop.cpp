// Keeping the desktop awake and poking its idle timers over D-Bus, against a screen-saver service
// of our own on a private session bus: the calls, their arguments, the cookie given back, and
// silence where no service answers.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>

#include "app/ui/DBusKeepAwake.h"
#include "app/ui/DBusUserActivity.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");

// The desktop's side. Lives on its own thread, so the program's blocking calls find it answering.
class FakeScreenSaver : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
  QStringList Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
  }

public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    Add(QStringLiteral("Inhibit %1 %2").arg(application, reason.isEmpty() ? "no reason" : "with reason"));
    return 77;
  }
  void UnInhibit(uint cookie) { Add(QStringLiteral("UnInhibit %1").arg(cookie)); }
  void SimulateUserActivity() { Add(QStringLiteral("SimulateUserActivity")); }

private:
  void Add(const QString& call) {
    std::lock_guard lock(m_mutex);
    m_calls << call;
  }
  mutable std::mutex m_mutex;
  QStringList m_calls;
};

std::string g_busAddress;

}  // namespace

class TestDBusDesktop : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    if (g_busAddress.empty()) QSKIP("no dbus-daemon to run a private session bus");
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    m_thread.start();
    m_fake.moveToThread(&m_thread);
    m_desktop = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromStdString(g_busAddress), QStringLiteral("desktop")));
    QVERIFY(m_desktop->isConnected());
    QVERIFY(m_desktop->registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_fake,
                                      QDBusConnection::ExportAllSlots));
  }
  void cleanupTestCase() {
    if (m_desktop) QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    m_thread.quit();
    m_thread.wait();
  }

  void TheDisplayIsKeptAwakeUntilReleased() {
    QVERIFY(m_desktop->registerService(kService));
    {
      DBusKeepAwake keepAwake;
      keepAwake.Inhibit();
      keepAwake.Inhibit();  // asked once only
      QCOMPARE(keepAwake.Cookie(), std::optional<uint>(77));
      keepAwake.Release();
      keepAwake.Release();
    }  // nor given back twice
    QTRY_COMPARE(m_fake.Calls(), (QStringList{"Inhibit Tyrna with reason", "UnInhibit 77"}));

    // Given back when it goes, also before its answer came.
    {
      DBusKeepAwake keepAwake;
      keepAwake.Inhibit();
    }
    QTRY_COMPARE(m_fake.Calls().size(), 4);
    QCOMPARE(m_fake.Calls().last(), QStringLiteral("UnInhibit 77"));

    DBusUserActivity activity;
    activity.SimulateUserActivity();
    QTRY_COMPARE(m_fake.Calls().last(), QStringLiteral("SimulateUserActivity"));
    QVERIFY(m_desktop->unregisterService(kService));
  }

  // A desktop without the service: nothing waits, nothing is held, nothing breaks.
  void WithoutTheServiceNothingHappens() {
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
    const int before = m_fake.Calls().size();
    QElapsedTimer clock;
    clock.start();
    DBusKeepAwake keepAwake;
    keepAwake.Inhibit();
    QCOMPARE(keepAwake.Cookie(), std::nullopt);
    keepAwake.Release();
    DBusUserActivity().SimulateUserActivity();
    QVERIFY2(clock.elapsed() < DBusKeepAwake::kTimeoutMs, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(100);
    QCOMPARE(m_fake.Calls().size(), before);
  }

private:
  QThread m_thread;
  FakeScreenSaver m_fake;
  std::unique_ptr<QDBusConnection> m_desktop;
};

// A private session bus for this test program, started before anything connects to a bus.
int main(int argc, char** argv) {
  long daemonPid = 0;
  if (FILE* daemon = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r")) {
    char line[512] = {};
    if (std::fgets(line, sizeof line, daemon)) {
      g_busAddress = line;
      while (!g_busAddress.empty() && (g_busAddress.back() == '\n' || g_busAddress.back() == '\r'))
        g_busAddress.pop_back();
    }
    if (std::fgets(line, sizeof line, daemon)) daemonPid = std::atol(line);
    ::pclose(daemon);
  }
  if (!g_busAddress.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", g_busAddress.c_str(), 1);
  int result = 0;
  {
    QCoreApplication app(argc, argv);
    TestDBusDesktop test;
    result = QTest::qExec(&test, argc, argv);
  }
  if (daemonPid > 0) ::kill(static_cast<pid_t>(daemonPid), SIGTERM);
  return result;
}

#include "tst_DBusDesktop.moc"
