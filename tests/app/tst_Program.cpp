// The program as a user starts it: the tyrna executable in a temporary working folder seeded with
// the shipped files, talking to the box simulator as a Wi-Fi box on loopback, and ended by
// SIGTERM as a vehicle PC that is switched off ends it: in the middle of a drive, during a
// message box at start-up that nobody is there to answer, and while the box floods the link.

#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/FirstStartScreen.h"
#include "app/ShellSettings.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/MeterLines.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WifiSettings.h"
#include "tools/VDataLog.h"

namespace {

// Whether Odometer.xml holds the meters of MeterLines: 1234 h, 10000 km and 2000 l.
bool MeterLinesSaved() {
  const std::vector<double> m = ReadMeters("Odometer.xml");
  return m.size() == 3 && m[1] == 1234.0 && std::abs(m[0] - 10000 / 1.609344) < 0.01 &&
         std::abs(m[2] - 2000 / 3.785412) < 0.01;
}

// Starts the program in the working folder, on the offscreen platform.
void Start(QProcess& program, const std::string& folder) {
  program.setWorkingDirectory(QString::fromStdString(folder));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(QStringLiteral(TYRNA_PROGRAM), {});
}

// Sends SIGTERM and waits for the end: the milliseconds it took, -1 when it did not end.
qint64 Terminate(QProcess& program) {
  QElapsedTimer clock;
  clock.start();
  if (::kill(static_cast<pid_t>(program.processId()), SIGTERM) != 0) return -1;
  if (!program.waitForFinished(30000)) return -1;
  return clock.elapsed();
}

// Sends SIGTERM and checks that the program ends in order within a second.
void TerminateInOrder(QProcess& program) {
  const qint64 took = Terminate(program);
  QVERIFY2(took >= 0 && took < 1000, QByteArray::number(took).constData());
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
}

}  // namespace

class TestProgram : public QObject {
  Q_OBJECT

private slots:
  // A message box at start-up waits for a person who is not there. A termination signal closes
  // it, no box or dialog comes after it, and the program ends in order at once. The box: the
  // settings that do not load (the file is kept aside just before it), or an engine file that is
  // missing (right after the link opens; the choice of another file would follow it).
  void ASignalDuringAStartUpMessageBoxEndsTheProgram_data() {
    QTest::addColumn<bool>("damagedSettings");
    QTest::newRow("settings") << true;
    QTest::newRow("engine") << false;
  }
  void ASignalDuringAStartUpMessageBoxEndsTheProgram() {
    QFETCH(bool, damagedSettings);
    TempWorkDir dir;
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    QVERIFY(WriteWifiSettings(box.Port(), [&](ShellSettings& s) {
      if (!damagedSettings) s.m_strEngineName = "Missing Engine.eng";
    }));
    if (damagedSettings) {
      WriteFileBytes("Settings.xml", "<Root><Settings><Port>");
      std::filesystem::remove("backup/Settings.xml");
    }

    QProcess program;
    Start(program, dir.Path());
    QVERIFY(program.waitForStarted());
    if (damagedSettings)
      QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists("Settings.xml.bad"), 30000);
    else
      QVERIFY(box.WaitForConnection());
    QTest::qWait(500);  // the box is up and waits
    QCOMPARE(program.state(), QProcess::Running);

    TerminateInOrder(program);
  }

  // A start-up message that nobody answers holds nothing up: the link comes up, the tick runs and
  // the meters the box sends reach Odometer.xml while it waits. The message: the catalogue, the
  // settings or the meters read from their copy, a damaged rule file, a missing engine file (whose
  // chooser would follow it). A signal then ends the program in order.
  void AnUnansweredStartUpMessageHoldsNothingUp_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("catalogue from the copy") << "ParamData.xml";
    QTest::newRow("settings from the copy") << "Settings.xml";
    QTest::newRow("meters from the copy") << "Odometer.xml";
    QTest::newRow("a damaged rule file") << "AlarmData.xml";
    QTest::newRow("a missing engine file") << "engine";
  }
  void AnUnansweredStartUpMessageHoldsNothingUp() {
    QFETCH(QString, what);
    TempWorkDir dir;
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    QVERIFY(WriteWifiSettings(box.Port(), [&](ShellSettings& s) {
      if (what == "engine") s.m_strEngineName = "Missing Engine.eng";
    }));
    if (what == "ParamData.xml") {
      MakeFolder("backup");
      WriteFileBytes("backup/" + what.toStdString(), ReadFileBytes(what.toStdString()));
    }
    // A real box's folder has no meters of its own yet: its copy holds some truck's.
    if (what == "Odometer.xml") {
      MakeFolder("backup");
      WriteFileBytes("backup/Odometer.xml", ReadFileBytes(DemoSeedPath("Odometer.xml")));
    }
    if (what != "engine") WriteFileBytes(what.toStdString(), "<Root><Settings><Port>");

    QProcess program;
    Start(program, dir.Path());
    QVERIFY(program.waitForStarted());
    QVERIFY(box.WaitForConnection());
    box.StartStream(MeterLines(), 60.0, 100000);
    QTRY_VERIFY_WITH_TIMEOUT(MeterLinesSaved(), 30000);
    QCOMPARE(program.state(), QProcess::Running);

    TerminateInOrder(program);
    box.StopStream();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(MeterLinesSaved());
  }

  // A box that floods the link at full speed never holds up the end.
  void ASignalEndsTheProgramDuringAFlood() {
    TempWorkDir dir;
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    QVERIFY(WriteWifiSettings(box.Port()));
    QProcess program;
    Start(program, dir.Path());
    QVERIFY(program.waitForStarted());
    QVERIFY(box.WaitForConnection());
    // A million lines a second, a hundred times what a full bus brings: more than the program
    // reads, so its socket is never empty.
    box.StartStream(MeterLines(), 1e6, std::numeric_limits<size_t>::max());
    QTRY_VERIFY_WITH_TIMEOUT(box.LinesStreamed() > 10000, 30000);
    QTest::qWait(1000);  // the program has read for a while
    QCOMPARE(program.state(), QProcess::Running);

    TerminateInOrder(program);
    box.StopStream();
  }

  void RunsInItsWorkingFolderAndEndsInOrderOnSignal() {
    TempWorkDir dir;
    CopyAllShippedData();
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    {
      // The shipped settings, switched to a Wi-Fi box on loopback.
      ShellSettings settings;
      VDataLog log;
      QCOMPARE(settings.LoadSettings(log), ShellSettings::Source::MainFile);
      settings.m_byQubType = 2;
      settings.m_strIpAddress = "127.0.0.1";
      settings.m_nIpPort = box.Port();
      QVERIFY(settings.SaveSettings(log));
    }

    QProcess program;
    program.setWorkingDirectory(QString::fromStdString(dir.Path()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TYRNA_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    QVERIFY(box.WaitForConnection());
    QVERIFY(box.WaitForReceived("V\r\n"));

    box.StartStream(MeterLines(), 60.0, 100000);
    // All three meters saved: the program has had each line of the stream.
    QTRY_VERIFY_WITH_TIMEOUT(MeterLinesSaved(), 30000);
    QVERIFY(std::filesystem::exists("DIAGNOSTICS.TXT"));
    QCOMPARE(program.state(), QProcess::Running);
    // The folder had no screen file: the first start wrote one of the shipped first-start screens
    // as the screen file.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(ShellSettings::kDefaultScreenFile), 30000);
    const std::string screen = ReadFileBytes(ShellSettings::kDefaultScreenFile);
    QVERIFY(std::any_of(FirstStartScreen::kSizes.begin(), FirstStartScreen::kSizes.end(),
                        [&](const FirstStartScreen::Size& size) { return screen == ReadFileBytes(size.fileName); }));

    QVERIFY(::kill(static_cast<pid_t>(program.processId()), SIGTERM) == 0);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(box.WaitForDisconnection());

    const std::vector<double> meters = ReadMeters("Odometer.xml");
    QCOMPARE(meters.size(), size_t{3});
    QVERIFY(std::abs(meters[0] - 10000 / 1.609344) < 0.01);
    QVERIFY(std::abs(meters[2] - 2000 / 3.785412) < 0.01);
    QVERIFY(ReadMeters("backup/Odometer.xml") == meters);
    // Nothing left half-written.
    for (const auto& entry : std::filesystem::directory_iterator("."))
      QVERIFY2(entry.path().filename().string().rfind(".tyrna-save-", 0) != 0, entry.path().c_str());
  }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_Program.moc"
