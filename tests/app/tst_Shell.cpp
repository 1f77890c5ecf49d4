// The program's shell with its real windows: the application object, the frame and the view in
// a temporary working folder. The program against the box simulator on loopback TCP (Wi-Fi box)
// for a few seconds of ticks, the end without a catalogue, the settings through the view and
// back, and message boxes raised at start-up by a panel and by the tick.

#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/TerminationSignals.h"
#include "gauges/ui/VPanel.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/MeterLines.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

struct Shown {
  QString caption;
  QString text;
  bool operator==(const Shown&) const = default;
};

// Answers every message box with its first button's answer (OK, or Yes) and records it; any
// other dialog is cancelled.
class BoxRecorder {
public:
  explicit BoxRecorder(QtUserInterface& ui) : m_ui(ui) {
    ui.SetDialogRunner([this](QDialog& dialog) {
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      if (!box) return int(QDialog::Rejected);
      m_shown.push_back({box->windowTitle(), box->text()});
      if (m_onBox) m_onBox();
      return int(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
    });
  }
  ~BoxRecorder() { m_ui.SetDialogRunner(nullptr); }

  std::vector<Shown> m_shown;
  std::function<void()> m_onBox;

private:
  QtUserInterface& m_ui;
};

CTyrnaApp& App() { return *TheApp(); }

void WriteMeters(double miles, double hours, double fuel) {
  g_dTotalMiles = miles;
  g_dTotalHours = hours;
  g_dTotalFuel = fuel;
  QVERIFY(LifetimeMeters::SaveOdometer());
  g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
}

// A working folder to start in: the shipped catalogue, the shipped screen when `screen`, meters of
// 0 and settings without an engine, as `change` leaves them. False when the settings were not saved.
bool WriteStartFiles(bool screen, const std::function<void(ShellSettings&)>& change) {
  CopyShippedData({"ParamData.xml"});
  if (screen) CopyShippedScreen();
  WriteMeters(0, 0, 0);
  ShellSettings s;
  VDataLog log;
  s.m_strEngineName.clear();
  change(s);
  return s.SaveSettings(log);
}

// Settings with a value other than the default in every element, as the program saves them.
void WriteOddSettings(uint32_t showCmd) {
  ShellSettings s;
  VDataLog log;
  s.m_strPort = "/dev/tyrna-test-no-such-port";
  s.m_nCommDatabus = 1;
  s.m_strScreenFileName = "night.scr.xml";
  s.m_placement.flags = WindowPlacement::kRestoreToMaximized;
  s.m_placement.showCmd = showCmd;
  s.m_placement.ptMinPosition = {-32000, -32000};
  s.m_placement.ptMaxPosition = {-8, -8};
  s.m_placement.rcNormalPosition = {30, 40, 530, 440};
  s.m_bAutoRestart = true;
  s.m_nRollingBufferSize = 300;
  s.m_strEngineName = "Test Engine 400";
  s.m_bAutoDataLog = true;
  s.m_byQubType = 0;
  s.m_byUsbDelay = 20;
  s.m_bRqstFuelmeter = true;
  s.m_bRqstOdometer = true;
  s.m_strIpAddress = "10.0.0.7";
  s.m_nIpPort = 4000;
  log.m_nFrequency = 5;
  log.m_nPidCount = 2;
  log.m_wPids[0] = 84;
  log.m_wPids[1] = 190;
  log.m_strFileName = "trip.txt";
  log.m_bLogWhenEngineOff = true;
  g_bGaugeLock = true;
  g_byOdometerPid = 244;
  g_byEngineModel = 'D';
  QVERIFY(s.SaveSettings(log));
  ResetShellGlobals();
}

// A view whose day and night step raises a message box on the tick it is told to.
class BoxRaisingView : public CChildView {
public:
  BoxRaisingView() : CChildView(nullptr) {}
  int m_nRaiseOnTick = -1;
  int m_nTicks = 0;
  int m_nAnswerInTick = 0;

protected:
  void SwitchDayNight() override {
    if (++m_nTicks == m_nRaiseOnTick)
      m_nAnswerInTick = ShowMessageBox("Night palette could not be applied", "Tyrna", MB_YESNO);
  }
};

}  // namespace

class TestShell : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
  }
  void cleanup() {
    App().ExitInstance();
    m_dir.reset();
    ResetShellGlobals();
  }

  // No catalogue and no copy: one message of the catalogue's, the program's own, no window,
  // nothing written.
  void WithoutCatalogueTheProgramEndsAfterItsMessage() {
    BoxRecorder boxes(App().UserInterface());
    QVERIFY(!App().InitInstance());
    QCOMPARE(App().MainFrame(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    const std::vector<Shown> expected = {
        {"Error Loading Paramters", "ParamData.xml not found in directory, attempting to load backup."},
        {"Tyrna Error", "Failed to Open ParamData.xml. Program will exit, Contact Support."}};
    QVERIFY(boxes.m_shown == expected);
    QVERIFY(std::filesystem::is_empty(m_dir->Path()));
    QCOMPARE(g_pDataSource, nullptr);
  }

  // The whole program for a few seconds against a Wi-Fi box that sends engine hours, distance
  // and fuel: it greets the box, keeps the link alive, asks for fuel and distance after 5 s,
  // and keeps the meters in Odometer.xml and its copy.
  void RunsAgainstTheBoxAndKeepsTheMeters() {
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    CopyShippedData({"ParamData.xml"});
    CopyShippedScreen();
    WriteMeters(100.0, 2.0, 30.0);
    ShellSettings settings;
    VDataLog log;
    settings.m_byQubType = 2;
    settings.m_strIpAddress = "127.0.0.1";
    settings.m_nIpPort = box.Port();
    settings.m_bRqstFuelmeter = true;
    settings.m_bRqstOdometer = true;
    settings.m_byUsbDelay = 2;  // one byte every 2 ms: the requests leave at once
    settings.m_strEngineName.clear();
    QVERIFY(settings.SaveSettings(log));
    std::filesystem::remove_all("backup");

    BoxRecorder boxes(App().UserInterface());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(App().InitInstance());
    CMainFrame* frame = App().MainFrame();
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tyrna"));
    QVERIFY(!frame->windowIcon().isNull());
    QCOMPARE(frame->View()->parentWidget(), frame->centralWidget());
    QVERIFY(box.WaitForConnection());
    QVERIFY(box.WaitForReceived("V\r\n"));

    box.StartStream(MeterLines(), 60.0, 100000);  // 1234 h, 10000 km, 2000 l
    const std::string requests = "TF900EA00E9FE00FFFFFFFFFF\n\rTF900EA00E0FE00FFFFFFFFFF\n\r";
    QTRY_VERIFY_WITH_TIMEOUT(box.Received().find(requests) != std::string::npos, 30000);
    // Not before five seconds of ticks.
    QVERIFY2(clock.elapsed() >= 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(box.Received().find("V\r") != std::string::npos);  // the keep-alive

    QTRY_VERIFY_WITH_TIMEOUT(
        g_pJ1939Parser->IsValid(245) && g_pJ1939Parser->IsValid(247) && g_pJ1939Parser->IsValid(250), 30000);
    const std::vector<double> expected = {g_pJ1939Parser->GetValue(245), g_pJ1939Parser->GetValue(247),
                                          g_pJ1939Parser->GetValue(250)};
    QCOMPARE(expected[1], 1234.0);
    QVERIFY(std::abs(expected[0] - 10000 / 1.609344) < 0.01);
    QVERIFY(std::abs(expected[2] - 2000 / 3.785412) < 0.01);
    // The next ticks save them, the file first.
    QTRY_VERIFY_WITH_TIMEOUT(ReadMeters("backup/Odometer.xml") == expected, 30000);
    QVERIFY(ReadMeters("Odometer.xml") == expected);
    QCOMPARE(ReadFileBytes("DIAGNOSTICS.TXT").size(), size_t{248});
    QVERIFY(boxes.m_shown.empty());

    // The view paints the palette's main background.
    QCOMPARE(frame->View()->grab().toImage().pixel(5, 5), qRgb(0, 0, 0));

    App().ExitInstance();
    QVERIFY(box.WaitForDisconnection());
    QCOMPARE(g_pDataSource, nullptr);
    QVERIFY(!g_bReaderRun);
    QVERIFY(ReadMeters("Odometer.xml") == expected);
  }

  // SIGTERM right after the tick took new meters from the bus: the program ends in order and
  // Odometer.xml and its copy hold them, though the saver thread had hardly begun to write them.
  void ASigtermRightAfterAChangeFindsItInTheMetersFile() {
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    QVERIFY(WriteStartFiles(true, [&box](ShellSettings& s) {
      s.m_byQubType = 2;
      s.m_strIpAddress = "127.0.0.1";
      s.m_nIpPort = box.Port();
    }));
    BoxRecorder boxes(App().UserInterface());
    const TerminationSignals endOnSignal;
    QVERIFY(App().InitInstance());
    QVERIFY(box.WaitForConnection());
    box.StartStream(MeterLines(), 60.0, 100000);  // 1234 h, 10000 km, 2000 l

    // The tick that takes the meters hands them to the saver in the same step: look after every
    // event, and raise the signal as soon as they are there.
    const auto taken = [] { return g_dTotalHours == 1234.0 && g_dTotalMiles > 6000 && g_dTotalFuel > 500; };
    QElapsedTimer clock;
    clock.start();
    while (!taken() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QVERIFY(taken());
    QVERIFY(::raise(SIGTERM) == 0);
    QCOMPARE(App().exec(), 0);
    QCOMPARE(endOnSignal.LastSignal(), SIGTERM);
    const std::vector<double> meters = {g_dTotalMiles, g_dTotalHours, g_dTotalFuel};
    App().ExitInstance();
    QVERIFY(ReadMeters("Odometer.xml") == meters);
    QVERIFY(ReadMeters("backup/Odometer.xml") == meters);
    QVERIFY(boxes.m_shown.empty());
  }

  // Every setting read through the view and saved from it comes back as it was.
  void SettingsGoThroughTheViewUnchanged_data() {
    QTest::addColumn<uint32_t>("showCmd");
    QTest::newRow("normal") << WindowPlacement::kShowNormal;
    QTest::newRow("maximised") << WindowPlacement::kShowMaximized;
  }
  void SettingsGoThroughTheViewUnchanged() {
    QFETCH(uint32_t, showCmd);
    CopyShippedData({"ParamData.xml"});
    CopyShippedScreen("night.scr.xml");  // under the name the settings give
    WriteMeters(0, 0, 0);
    WriteOddSettings(showCmd);
    const std::string written = ReadFileBytes("Settings.xml");
    std::filesystem::remove_all("backup");

    BoxRecorder boxes(App().UserInterface());
    QVERIFY(App().InitInstance());
    CMainFrame* frame = App().MainFrame();
    QCOMPARE(frame->isMaximized(), showCmd == WindowPlacement::kShowMaximized);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tyrna - Logging trip.txt"));
    QCOMPARE(g_nCommDatabus.load(), 1);
    QVERIFY(g_bGaugeLock);
    QCOMPARE(g_byEngineModel.load(), uint8_t('D'));
    QCOMPARE(g_pDataSource->GetTxDelay(), 20);
    QTest::qWait(200);

    frame->View()->SaveSettings();
    QCOMPARE(ReadFileBytes("Settings.xml"), written);
    QCOMPARE(ReadFileBytes("backup/Settings.xml"), written);
    // The engines folder beside the test holds no such engine: start-up says so (and offers the
    // choice, which the recorder cancels, keeping the name).
    const std::vector<Shown> expected = {
        {"Error Reading File",
         "Test Engine 400\n has failed to load properly.\nTorque and Horsepower readings may be "
         "inaccurate until you select an engine file."}};
    QVERIFY(boxes.m_shown == expected);
  }

  // A saved window far off the screens comes up on one.
  void AWindowSavedOffScreenComesUpOnTheScreen() {
    QVERIFY(WriteStartFiles(true, [](ShellSettings& s) { s.m_placement.rcNormalPosition = {5000, 4000, 5400, 4300}; }));
    QVERIFY(App().InitInstance());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(App().MainFrame()->geometry()));
    QCOMPARE(App().MainFrame()->geometry().size(), QSize(400, 300));
  }

  // The screen's panels come up where they were saved; a panel moved is saved at the end and
  // stands there at the next start.
  void ThePanelsComeBackAfterARestart() {
    QVERIFY(WriteStartFiles(false, [](ShellSettings& s) { s.m_strPort = "/dev/tyrna-test-no-such-port"; }));
    WriteFileBytes("default.scr.xml",
                   "<Root><Screen-Elements><Panel Number=\"1\"><ID>0</ID><Rect-Cord Top-Left:X=\"8\" "
                   "Top-Left:Y=\"16\" Bottom-Right:X=\"168\" Bottom-Right:Y=\"176\"/><BackGround-Color Red=\"0\" "
                   "Green=\"0\" Blue=\"255\"/></Panel><Use-Chrome-Pal>1</Use-Chrome-Pal></Screen-Elements></Root>");

    BoxRecorder boxes(App().UserInterface());
    QVERIFY(App().InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(App().MainFrame()));
    auto* panel = App().MainFrame()->View()->findChild<VPanel*>(QStringLiteral("VPanel"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(8, 16, 160, 160));
    QCOMPARE(g_pPalette->m_nScheme, 4);
    QVERIFY(!g_bScreenModified);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(50, 50));
    const QPoint global = panel->mapToGlobal(QPoint(90, 50));
    QTest::mouseMove(panel, QPoint(90, 50));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global));
    QCOMPARE(panel->pos(), QPoint(48, 16));
    QVERIFY(g_bScreenModified);
    App().ExitInstance();
    QVERIFY(g_panelList.empty());

    QVERIFY(App().InitInstance());
    panel = App().MainFrame()->View()->findChild<VPanel*>(QStringLiteral("VPanel"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(48, 16, 160, 160));
    QCOMPARE(panel->m_crBack, ColorRef(0xFF0000));
    QCOMPARE(g_pPalette->m_nScheme, 4);
    QVERIFY(boxes.m_shown.empty());
    QCOMPARE(ReadFileBytes("backup/default.scr.xml"), ReadFileBytes("default.scr.xml"));
  }

  // A picture panel whose bitmap cannot be read says so at start-up, once the window is up,
  // though another panel covers it: two panels of the same file say so once.
  void AMissingPictureIsReportedOnceTheWindowIsUp() {
    QVERIFY(WriteStartFiles(false, [](ShellSettings& s) { s.m_strPort = "/dev/tyrna-test-no-such-port"; }));
    const auto panel = [](int nNumber, char cType, const char* rest) {
      return "<Panel Number=\"" + std::to_string(nNumber) + "\"><ID>" + cType +
             "</ID><Rect-Cord Top-Left:X=\"8\" Top-Left:Y=\"16\" Bottom-Right:X=\"168\" Bottom-Right:Y=\"176\"/>" +
             rest + "</Panel>";
    };
    WriteFileBytes("default.scr.xml", "<Root><Screen-Elements>" + panel(1, '0', "") +
                                          panel(2, '8', "<BMP-File-Name>gone.bmp</BMP-File-Name>") +
                                          panel(3, '8', "<BMP-File-Name>gone.bmp</BMP-File-Name>") +
                                          "</Screen-Elements></Root>");

    BoxRecorder boxes(App().UserInterface());
    bool bWindowUp = false;
    boxes.m_onBox = [&] { bWindowUp = App().MainFrame() && App().MainFrame()->isVisible(); };
    QVERIFY(App().InitInstance());
    QVERIFY(boxes.m_shown.empty());
    QTRY_COMPARE(boxes.m_shown.size(), size_t{1});
    QVERIFY(bWindowUp);
    QCOMPARE(boxes.m_shown[0].caption, QStringLiteral("Error Reading File"));
    QVERIFY(boxes.m_shown[0].text.startsWith(QStringLiteral("gone.bmp\n has failed to load properly.")));
    QTest::qWait(100);
    QCOMPARE(boxes.m_shown.size(), size_t{1});
  }

  // A box raised by the tick waits until the tick has returned; the caller gets the answer that
  // does nothing, and the tick goes on while the box is up.
  void TickMessageBoxesWaitUntilTheTickIsOver() {
    QVERIFY(WriteStartFiles(true, [](ShellSettings& s) { s.m_strPort = "/dev/tyrna-test-no-such-port"; }));

    BoxRecorder boxes(App().UserInterface());
    BoxRaisingView view;
    int ticksWhileShown = -1;
    boxes.m_onBox = [&] {
      // The tick goes on while the box is up, however slowly a loaded machine runs it.
      const int before = view.m_nTicks;
      QTRY_VERIFY_WITH_TIMEOUT(view.m_nTicks - before >= 3, 30000);
      ticksWhileShown = view.m_nTicks - before;
    };
    view.m_nRaiseOnTick = 3;
    QCOMPARE(view.OnCreate(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.m_shown.size(), size_t{1}, 30000);
    QCOMPARE(view.m_nAnswerInTick, int(IDNO));
    QCOMPARE(boxes.m_shown.front(), (Shown{"Tyrna", "Night palette could not be applied"}));
    QTRY_VERIFY(ticksWhileShown >= 0);
    QVERIFY2(ticksWhileShown >= 3, qPrintable(QString::number(ticksWhileShown)));
  }

  // Help, About runs its dialog through the program's dialog runner, like every modal dialog.
  void AboutNamesTheProgramAndItsVersion() {
    QString title, text;
    App().UserInterface().SetDialogRunner([&](QDialog& dialog) {
      title = dialog.windowTitle();
      for (const QLabel* label : dialog.findChildren<QLabel*>()) text += label->text();
      return int(QDialog::Accepted);
    });
    CTyrnaApp::OnAppAbout();
    App().UserInterface().SetDialogRunner(nullptr);
    QCOMPARE(title, QStringLiteral("About Tyrna"));
    QVERIFY2(text.contains(QStringLiteral("Tyrna Version 4.0")), qPrintable(text));
  }

private:
  std::unique_ptr<TempWorkDir> m_dir;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestShell test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_Shell.moc"
