// The program as a user starts it: the tyrna executable in a temporary working folder seeded with
// the shipped files, talking to the box simulator as a Wi-Fi box on loopback, and ended by
// SIGTERM as a vehicle PC that is switched off ends it.

#include <QProcess>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellSettings.h"
#include "tests/support/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

namespace {

std::vector<double> ReadMeters(const std::string& path) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return {};
  const tinyxml2::XMLElement* data = doc.RootElement()->FirstChildElement("Odometer-Data");
  std::vector<double> meters;
  for (const char* name : {"Odometer", "Hourmeter", "Fuelmeter"}) {
    const tinyxml2::XMLElement* e = data ? data->FirstChildElement(name) : nullptr;
    if (!e || !e->GetText()) return {};
    meters.push_back(std::stod(e->GetText()));
  }
  return meters;
}

std::vector<uint8_t> Le32At(size_t offset, uint32_t value) {
  std::vector<uint8_t> data(8, 0xFF);
  for (size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return data;
}

}  // namespace

class TestProgram : public QObject {
  Q_OBJECT

private slots:
  void RunsInItsWorkingFolderAndEndsInOrderOnSignal() {
    TempWorkDir dir;
    for (const char* name : {"ParamData.xml", "Settings.xml", "Odometer.xml", "default.scr.xml"})
      WriteFileBytes(name, ReadFileBytes(std::string(TYRNA_SOURCE_DIR) + "/resources/data/" + name));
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

    box.StartStream({BoxLines::J1939Frame(0x00, 65253, Le32At(0, 24680)),   // 1234 h
                     BoxLines::J1939Frame(0x00, 65248, Le32At(4, 80000)),   // 10000 km
                     BoxLines::J1939Frame(0x00, 65257, Le32At(4, 4000))},  // 2000 l
                    60.0, 100000);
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
