// The program as a user starts it: the tyrna executable in a temporary working folder seeded with
// the shipped files, talking to the box simulator as a Wi-Fi box on loopback, and ended by
// SIGTERM as a vehicle PC that is switched off ends it.

#include <QProcess>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ShellSettings.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/MeterLines.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

class TestProgram : public QObject {
  Q_OBJECT

private slots:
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

    box.StartStream(MeterLines(), 60.0, 100000);  // 1234 h, 10000 km, 2000 l
    // All three meters saved: the program has had each line of the stream.
    const auto allSaved = [] {
      const std::vector<double> m = ReadMeters("Odometer.xml");
      return m.size() == 3 && m[1] == 1234.0 && std::abs(m[0] - 10000 / 1.609344) < 0.01 &&
             std::abs(m[2] - 2000 / 3.785412) < 0.01;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allSaved(), 30000);
    QVERIFY(std::filesystem::exists("DIAGNOSTICS.TXT"));
    QCOMPARE(program.state(), QProcess::Running);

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
