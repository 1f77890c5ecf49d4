// The bundled demonstration drive's coolant fault in the real frame and view: the program, started
// with "demo=" on the drive, writes the fault the engine reports on the hill (SPN 110, FMI 16) to
// DIAGNOSTICS.TXT as one line of 79 characters and CR LF, however often the engine repeats it.
// The replay plays 500 bytes a second, so the drive is taken from a few seconds before the
// engine's first report on.

#include <QRegularExpression>
#include <QtTest>
#include <string>

#include "app/ui/CTyrnaApp.h"
#include "tests/support/DemoStart.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"

class TestDemoDriveFault : public QObject {
  Q_OBJECT

private slots:
  void TheDrivesCoolantFaultIsOneLineOfTheHistory() {
    DemoStart start("demo=");
    // From about three seconds before the first report to a few seconds of reports after it.
    const std::string drive = ReadFileBytes(DemoStart::kDriveName);
    const size_t first = drive.find("R0000FECA04FF6E001001");
    QVERIFY2(first != std::string::npos, "the drive reports the coolant fault");
    QVERIFY(first > 1500);
    const size_t from = drive.rfind('\n', first - 1500) + 1;
    const size_t to = drive.find('\n', first + 3000) + 1;
    const std::string cut = drive.substr(from, to - from);
    int reports = 0;
    for (size_t at = cut.find("R0000FECA04FF6E00"); at != std::string::npos; at = cut.find("R0000FECA04FF6E00", at + 1))
      ++reports;
    QVERIFY(reports >= 3);
    WriteFileBytes(DemoStart::kDriveName, cut);

    QCOMPARE(start.CreateFrame(), 0);
    auto* demo = dynamic_cast<DemoDataSource*>(g_pDataSource);
    QVERIFY(demo);
    QCOMPARE(ReadFileBytes(DiagnosticsFile::kFileName), DiagnosticsFile::Header());

    // The whole cut played: about nine seconds of ticks on an idle machine.
    QTRY_VERIFY_WITH_TIMEOUT(demo->Snapshot().m_nBytesReceived >= cut.size(), 60000);
    QCOMPARE(GetFaultStore()->Count(), 1);

    const std::string history = ReadFileBytes(DiagnosticsFile::kFileName);
    const std::string header = DiagnosticsFile::Header();
    QCOMPARE(history.size(), header.size() + 81);
    QCOMPARE(history.substr(0, header.size()), header);
    const QString line = QString::fromStdString(history.substr(header.size()));
    static const QRegularExpression kLine(
        QStringLiteral("^ENG SPN   110 16 Engine Coolant Temperature     High Reading     [ 1]\\d/[ 1-3]\\d/\\d\\d [ "
                       "12]\\d:[0-5]\\d\r\n$"));
    QVERIFY2(kLine.match(line).hasMatch(), qPrintable(line));
    QVERIFY2(start.m_shown.isEmpty(), qPrintable(start.m_shown.join('\n')));
  }
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestDemoDriveFault test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DemoDriveFault.moc"
