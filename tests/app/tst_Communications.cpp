// Advanced, Communications through the real frame and view, against the box simulator: OK takes
// the user's choices and saves them, Cancel puts the live link back as the settings have it, a
// replayed drive is only watched (nothing that would change the link can be used), and a Wi-Fi
// box whose name does not resolve or whose address does not answer leaves the window running: its
// tick, the link's polls and the dialog's own status go on while the link waits.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string>

#include "app/LifetimeMeters.h"
#include "app/MainMenu.h"
#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "generators/BoxLines.h"
#include "platform/SerialDevices.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/DemoStart.h"
#include "tests/support/SavedXml.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/LinkTasks.h"
#include "vehicle/ui/IPSettingsDlg.h"
#include "vehicle/ui/SerialPortList.h"
#include "vehicle/ui/VCommDialog.h"

namespace {

using namespace std::chrono_literals;

CTyrnaApp& App() { return *TheApp(); }

template <typename T>
T* Child(QDialog& dialog, const char* name) {
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class TestCommunications : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    MakeFolder("by-id");
    SerialPortList::SetStableNameFolder(m_dir->Path() + "/by-id");
    m_boxes.clear();
    m_onComm = [](VCommDialog&) { return int(QDialog::Rejected); };
    m_onIp = [](IPSettingsDlg&) { return int(QDialog::Rejected); };
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        m_boxes << box->text();
        return int(QMessageBox::Ok);
      }
      if (auto* comm = qobject_cast<VCommDialog*>(&dialog)) return m_onComm(*comm);
      if (auto* ip = qobject_cast<IPSettingsDlg*>(&dialog)) return m_onIp(*ip);
      return int(QDialog::Rejected);
    });
    CopyShippedData({"ParamData.xml"});
    QVERIFY(LifetimeMeters::SaveOdometer());
  }
  void cleanup() {
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    SerialPortList::SetStableNameFolder(SerialDevices::kStableNameFolder);
    m_dir.reset();
    ResetShellGlobals();
  }

  // The user picks the USB box's port under its stable name, the USB model, the automatic
  // restart and the J1939 bus: OK keeps them in Settings.xml and the live link runs on them.
  void OkTakesTheChoicesAndSavesThem() {
    BoxSimulator box;
    QVERIFY(box.OpenPty());
    const std::string stable = m_dir->Path() + "/by-id/usb-Quillbrook_Tyrna_QUB-if00-port0";
    std::filesystem::create_symlink(SerialDevices::DeviceOf(box.PortPath()), stable);
    WriteSettings([](ShellSettings& s) {
      s.m_strPort = "/dev/tyrna-test-no-such-port";
      s.m_byQubType = 0;
      s.m_byUsbDelay = 100;
    });
    Start();
    QString shownPort;
    bool serialChecked = false;
    m_onComm = Script([&](VCommDialog& dialog) {
      auto* port = Child<QComboBox>(dialog, "port");
      shownPort = port->currentData().toString();
      serialChecked = Child<QRadioButton>(dialog, "qx200")->isChecked();
      const int index = port->findData(QString::fromStdString(stable));
      port->setCurrentIndex(index);
      emit port->activated(index);
      Child<QRadioButton>(dialog, "qx201")->click();
      Child<QCheckBox>(dialog, "autoRestart")->click();
      Child<QComboBox>(dialog, "databus")->setCurrentIndex(2);
      dialog.accept();
    });
    Run(MainMenu::kCommunications);
    QCOMPARE(shownPort, QStringLiteral("/dev/tyrna-test-no-such-port"));
    QVERIFY(serialChecked);
    QCOMPARE(SavedSetting("Port"), stable);
    QCOMPARE(SavedSetting("Qub-Type"), std::string("1"));
    QCOMPARE(SavedSetting("Auto-Restart-Flag"), std::string("1"));
    QCOMPARE(SavedSetting("Comm-Databus"), std::string("2"));
    QCOMPARE(SavedSetting("Usb-Delay"), std::string("100"));
    QCOMPARE(SavedSetting("IP-Address"), std::string(ShellSettings::kDefaultIpAddress));
    QVERIFY(g_bAutoRestart.load());
    QCOMPARE(g_nCommDatabus.load(), 2);
    QVERIFY(g_bBusFilterChanged.load());

    QVERIFY(Link().WaitUntilIdle(30s));
    J1708DataSource& source = Link().Source();
    QCOMPARE(source.GetPortName(), stable);
    QCOMPARE(source.GetMode(), uint8_t{kModeUsb});
    QVERIFY(source.IsOpen());
  }

  // The user tries the Wi-Fi box and cancels: the link is the USB box's again, on its port, and
  // Settings.xml is as it was.
  void CancelPutsTheLinkBackAsTheSettingsHaveIt() {
    BoxSimulator box;
    QVERIFY(box.OpenPty());
    WriteSettings([&](ShellSettings& s) {
      s.m_strPort = box.PortPath();
      s.m_byQubType = 1;
      s.m_strIpAddress = "127.0.0.1";
      s.m_nIpPort = StalledListener::ClosedPort();
    });
    Start();
    const std::string saved = ReadFileBytes(ShellSettings::kFileName);
    QVERIFY(Link().Source().IsOpen());
    m_onComm = Script([&](VCommDialog& dialog) {
      Child<QRadioButton>(dialog, "qx250")->click();
      Link().WaitUntilIdle(30s);
      dialog.OnTimer();
      m_status = Child<QLineEdit>(dialog, "status")->text();
      dialog.reject();
    });
    Run(MainMenu::kCommunications);
    QCOMPARE(m_status, QStringLiteral("Failed to Create Connection"));
    QVERIFY(Link().WaitUntilIdle(30s));
    J1708DataSource& source = Link().Source();
    QCOMPARE(source.GetMode(), uint8_t{kModeUsb});
    QCOMPARE(source.GetPortName(), box.PortPath());
    QVERIFY(source.IsOpen());
    QCOMPARE(ReadFileBytes(ShellSettings::kFileName), saved);
  }

  // While a recorded drive replays, the dialog only watches it: it says why nothing can be set,
  // every control that would change the link or the settings is disabled, the status and
  // counters are the replay's, and the drive plays on without starting over; nothing is saved.
  void AReplayIsOnlyWatched() {
    m_dir.reset();
    DemoStart demo("demo=");
    MakeFolder("by-id");
    SerialPortList::SetStableNameFolder(demo.m_dir.Path() + "/by-id");
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) {
      if (auto* comm = qobject_cast<VCommDialog*>(&dialog)) return m_onComm(*comm);
      return int(QDialog::Rejected);
    });
    QCOMPARE(demo.CreateFrame(), 0);
    m_frame.reset();
    CChildView* view = demo.m_frame->View();
    LinkTasks& link = *view->GetLinkTasks();
    J1708DataSource& source = link.Source();
    QVERIFY(dynamic_cast<DemoDataSource*>(&source));
    const std::string saved = ReadFileBytes(ShellSettings::kFileName);
    const uint8_t mode = source.GetMode();
    // Far enough into the drive that starting over would show in the bytes read.
    QTRY_VERIFY_WITH_TIMEOUT(source.Snapshot().m_nBytesReceived >= 1000, 30000);
    const uint32_t readBefore = source.Snapshot().m_nBytesReceived;
    QStringList enabled;
    m_onComm = Script([&](VCommDialog& dialog) {
      const auto* note = Child<QLabel>(dialog, "replayNote");
      QVERIFY(note && note->isVisibleTo(&dialog));
      QCOMPARE(note->text(), QString::fromLatin1(VCommDialog::kReplayNote));
      for (const char* name : {"port", "qx200", "qx201", "qx250", "scan", "advanced", "restartPort", "autoRestart",
                               "databus", "testHello"})
        if (Child<QWidget>(dialog, name)->isEnabled()) enabled << QString::fromLatin1(name);
      QVERIFY(Child<QPushButton>(dialog, "checkDevices")->isEnabled());
      Child<QRadioButton>(dialog, mode == kModeSerial ? "qx201" : "qx200")->click();
      Child<QPushButton>(dialog, "restartPort")->click();
      dialog.OnTimer();
      m_status = Child<QLineEdit>(dialog, "status")->text();
      dialog.accept();
    });
    demo.m_frame->CommandAction(MainMenu::kCommunications)->trigger();
    QVERIFY(link.WaitUntilIdle(30s));
    QCOMPARE(enabled, QStringList());
    QCOMPARE(m_status, QStringLiteral("Ok"));
    QCOMPARE(ReadFileBytes(ShellSettings::kFileName), saved);
    QCOMPARE(g_nCommDatabus.load(), 0);
    QCOMPARE(source.GetMode(), mode);
    QCOMPARE(source.GetPortName(), DemoStart::kDriveName);
    QVERIFY(source.Snapshot().m_nBytesReceived >= readBefore);
    QTRY_VERIFY_WITH_TIMEOUT(source.Snapshot().m_nBytesReceived > readBefore, 30000);
  }

  // A name the resolver does not answer, then an address that does not answer: the dialog keeps
  // showing where the link waits, the view's tick keeps polling the link, and a timer of the
  // window keeps firing; then the status shows how each ended.
  void AWifiBoxThatDoesNotAnswerLeavesTheWindowRunning() {
    StalledListener stalled;
    if (!stalled.Stalled()) QSKIP("this kernel accepts every connection");
    WriteSettings([](ShellSettings& s) {
      s.m_byQubType = 2;
      s.m_strIpAddress = "127.0.0.1";
      s.m_nIpPort = StalledListener::ClosedPort();
    });
    Start();
    J1708DataSource& source = Link().Source();
    std::promise<void> answer;
    const std::shared_future<void> answered = answer.get_future().share();
    std::atomic<bool> looking{false};
    source.SetHostResolver([&](const std::string& host) -> std::optional<uint32_t> {
      if (host != "qub.invalid") return htonl(INADDR_LOOPBACK);
      looking = true;
      answered.wait_for(60s);  // bounded, so a failing test ends
      return std::nullopt;
    });
    source.SetConnectTimeout(10s);

    // The window's own timer, standing for every timer of the window.
    int ticks = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer windowTimer;
    QObject::connect(&windowTimer, &QTimer::timeout, [&] {
      longestGap = std::max(longestGap, sinceTick.restart());
      ++ticks;
    });
    std::string address;
    uint16_t port = 0;
    m_onIp = [&](IPSettingsDlg& dialog) {
      Child<QLineEdit>(dialog, "ipAddress")->setText(QString::fromStdString(address));
      Child<QLineEdit>(dialog, "ipPort")->setText(QString::number(port));
      dialog.accept();
      return dialog.result();
    };
    QStringList seen;
    m_onComm = Script([&](VCommDialog& dialog) {
      auto* status = Child<QLineEdit>(dialog, "status");
      const auto waitWhileStatus = [&](const char* text) {
        // Ten ticks of the window and ten polls of the link while the link waits.
        const int ticksFrom = ticks;
        const uint32_t pollsFrom = source.Snapshot().m_nPollCount;
        QTRY_VERIFY_WITH_TIMEOUT(status->text() == QLatin1String(text) && ticks >= ticksFrom + 10 &&
                                     source.Snapshot().m_nPollCount >= pollsFrom + 10,
                                 60000);
        seen << status->text();
      };
      sinceTick.start();
      windowTimer.start(100);

      address = "qub.invalid";
      port = 51966;
      Child<QPushButton>(dialog, "scan")->click();
      QTRY_VERIFY_WITH_TIMEOUT(looking.load(), 30000);
      waitWhileStatus("Finding IP Address");
      answer.set_value();
      QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Failed to Find IP Address"), 30000);
      seen << status->text();

      address = "127.0.0.1";
      port = stalled.Port();
      Child<QPushButton>(dialog, "scan")->click();
      waitWhileStatus("Creating Connection");
      QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Failed to Create Connection"), 60000);
      seen << status->text();
      windowTimer.stop();
      dialog.accept();
    });
    Run(MainMenu::kCommunications);
    QCOMPARE(seen, (QStringList{"Finding IP Address", "Failed to Find IP Address", "Creating Connection",
                                "Failed to Create Connection"}));
    // The link waited for seconds; the window never did.
    QVERIFY2(longestGap < 2000, qPrintable(QString::number(longestGap)));
    QCOMPARE(SavedSetting("IP-Address"), std::string("127.0.0.1"));
    QCOMPARE(SavedSetting("IP-Port"), std::to_string(stalled.Port()));
  }

private:
  // What the user does in the dialog; it ends as the steps leave it (Rejected when they fail).
  static std::function<int(VCommDialog&)> Script(std::function<void(VCommDialog&)> steps) {
    return [steps](VCommDialog& dialog) {
      steps(dialog);
      return dialog.result();
    };
  }

  void WriteSettings(const std::function<void(ShellSettings&)>& change) {
    ShellSettings settings;
    VDataLog log;
    settings.m_placement.showCmd = WindowPlacement::kShowNormal;
    settings.m_placement.rcNormalPosition = {0, 0, 760, 560};
    change(settings);
    QVERIFY(settings.SaveSettings(log));
  }

  void Start() {
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  LinkTasks& Link() const { return *m_frame->View()->GetLinkTasks(); }

  void Run(unsigned id) {
    QAction* item = m_frame->CommandAction(id);
    QVERIFY(item);
    QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    item->trigger();
  }

  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  QStringList m_boxes;
  QString m_status;
  std::function<int(VCommDialog&)> m_onComm;
  std::function<int(IPSettingsDlg&)> m_onIp;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestCommunications test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_Communications.moc"
