// "Advanced QUB Properties" against the USB box on a pseudo-terminal: the cycle of polls and
// register reads byte for byte, the box's statistics, version and registers as the fields show
// them, the commands of the buttons with their limits, and the transmit delay as it is typed.
// The dialog's ticks are called by the test; the queued bytes are sent as the writer would.

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/kit/QtUserInterface.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/LinkGlobals.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/ui/VAdvancedQUBDlg.h"

namespace {

QString Field(QDialog& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name)->text(); }

void Click(QDialog& dialog, const char* name) {
  auto* button = dialog.findChild<QAbstractButton*>(name);
  QVERIFY2(button, name);
  button->click();
}

}  // namespace

class TestVAdvancedQUBDlg : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetLinkGlobals();
    m_ui = std::make_unique<QtUserInterface>();
    SetUserInterface(m_ui.get());
    m_boxes.clear();
    m_ui->SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) m_boxes << box->text();
      return int(QMessageBox::Ok);
    });
    m_source = std::make_unique<J1708DataSource>();
    m_box = std::make_unique<BoxSimulator>();
    QVERIFY(m_box->OpenPty());
    m_source->SetPortName(m_box->PortPath());
    m_source->SetMode(kModeUsb);
    QVERIFY(m_source->IsOpen());
  }
  void cleanup() {
    m_box.reset();
    m_source.reset();
    m_ui->SetDialogRunner(nullptr);
    SetUserInterface(nullptr);
    m_ui.reset();
    ResetLinkGlobals();
  }

  // Each tick queues its step's command, the first tick being step 1; nothing else goes out.
  void TheCycleOfPollsAndRegisterReads() {
    VAdvancedQUBDlg dialog(*m_source);
    dialog.OnInitDialog();
    QCOMPARE(dialog.PollStep(), 0);
    const char* const kSteps[] = {"Z", "R0001\n\r", "R0006\n\r", "", "?", "Z", "", "", "?", "Z", "", "", "?", "Z"};
    std::string expected;
    int step = 0;
    for (const char* command : kSteps) {
      dialog.OnTimer();
      step = (step + 1) % VAdvancedQUBDlg::kPollSteps;
      QCOMPARE(dialog.PollStep(), step);
      QCOMPARE(m_source->TxPendingCount(), std::strlen(command));
      Drain();
      expected += command;
      if (*command) QVERIFY(m_box->WaitForReceivedCount(expected.size()));
      QCOMPARE(m_box->Received(), expected);
    }
  }

  // What the box reports, in the fields as it said it: counts right-aligned in six places, the
  // version as plain text, the registers, the transmit status, and the J1708 suppression, which
  // the field keeps showing once seen.
  void FieldsShowWhatTheBoxReports() {
    VAdvancedQUBDlg dialog(*m_source);
    dialog.OnInitDialog();
    QCOMPARE(Field(dialog, "j1708Performance"), QString());
    BoxSends({BoxLines::J1708Statistics(12, 900, 4, 120, 3), BoxLines::J1939Statistics(16, 2, 0xFF00),
              BoxLines::Version("QX201 <i>2.07</i> & co"), BoxLines::RegisterReport(1, 1),
              BoxLines::RegisterReport(6, 10), BoxLines::EngineSpeedLine(1200).substr(0, 25),
              BoxLines::EngineSpeedLine(1300).substr(0, 25), BoxLines::EngineSpeedLine(1400).substr(0, 25)});
    dialog.OnTimer();
    const std::vector<std::pair<const char*, const char*>> shown = {
        {"goodPackets", "   120"},
        {"errors", "     3"},
        {"bytesRead", "   900"},
        {"bytesDiscarded", "     4"},
        {"bitGap", "    12"},
        {"packetsReceived", "    16"},
        {"packetsMissed", "     2"},
        {"usbOverflows", " 65280"},
        {"messageRate", "    30"},
        {"canCycle", "    10"},
        {"version", "VQX201 <i>2.07</i> & co"},
        {"usbTxStatus", "Ok"},
        {"j1708Performance", ""},
    };
    for (const auto& [name, text] : shown) QVERIFY2(Field(dialog, name) == QLatin1String(text), name);
    QVERIFY(dialog.findChild<QCheckBox*>("fuelmeter")->isChecked());

    // Fewer than five good packets an error while J1939 runs: suppressed. No new errors: admitted
    // again, but the field keeps saying it was.
    BoxSends({BoxLines::J1708Statistics(12, 950, 4, 130, 13), BoxLines::RegisterReport(1, 0)});
    dialog.OnTimer();
    QCOMPARE(Field(dialog, "j1708Performance"), QStringLiteral("Suppressed"));
    QVERIFY(!dialog.findChild<QCheckBox*>("fuelmeter")->isChecked());
    BoxSends({BoxLines::J1708Statistics(12, 990, 4, 300, 13)});
    QVERIFY(!m_source->Snapshot().m_bJ1708Suppressed);
    dialog.OnTimer();
    QCOMPARE(Field(dialog, "j1708Performance"), QStringLiteral("Suppressed"));

    // A read that brings one byte alone: the box's transmit failed.
    QVERIFY(m_box->Send("\n") && m_box->WaitUntilDelivered());
    m_source->Poll();
    dialog.OnTimer();
    QCOMPARE(Field(dialog, "usbTxStatus"), QStringLiteral("Error"));
  }

  // The buttons and the check box send the box's commands, each from what the box last reported,
  // within their limits.
  void ButtonsSendTheBoxCommandsWithinTheirLimits() {
    struct Case {
      uint8_t bitGap;
      uint8_t canCycle;
      uint8_t fuelmeter;
      const char* button;
      const char* sent;
    };
    const Case cases[] = {
        {12, 10, 1, "bitGapUp", "G0D\n\r"},
        {12, 10, 1, "bitGapDown", "G0B\n\r"},
        {249, 10, 1, "bitGapUp", "GFA\n\r"},
        {250, 10, 1, "bitGapUp", ""},
        {250, 10, 1, "bitGapDown", "GF9\n\r"},
        {5, 10, 1, "bitGapDown", "G04\n\r"},
        {4, 10, 1, "bitGapDown", ""},
        {4, 10, 1, "bitGapUp", "G05\n\r"},
        {12, 10, 1, "canCycleUp", "M00060B\n\r"},
        {12, 10, 1, "canCycleDown", "M000609\n\r"},
        {12, 99, 1, "canCycleUp", "M000663\n\r"},
        {12, 98, 1, "canCycleUp", "M000663\n\r"},
        {12, 1, 1, "canCycleDown", "M000601\n\r"},
        {12, 2, 1, "canCycleDown", "M000601\n\r"},
        {12, 10, 1, "fuelmeter", "M000100\n\r"},
        {12, 10, 0, "fuelmeter", "M000101\n\r"},
        {12, 10, 0, "zeroFuelmeter", "O"},
        {12, 10, 0, "test", "S00000000000000000000\r\n"},
    };
    VAdvancedQUBDlg dialog(*m_source);
    dialog.OnInitDialog();
    for (const Case& k : cases) {
      const QString name = QStringLiteral("%1 at gap %2, cycle %3, fuel meter %4")
                               .arg(QLatin1String(k.button))
                               .arg(k.bitGap)
                               .arg(k.canCycle)
                               .arg(k.fuelmeter);
      BoxSends({BoxLines::J1708Statistics(k.bitGap, 0, 0, 0, 0), BoxLines::RegisterReport(6, k.canCycle),
                BoxLines::RegisterReport(1, k.fuelmeter)});
      // The keep-alives of the polls reach the box before it starts listening afresh.
      const size_t before = m_box->Received().size();
      QVERIFY(m_box->WaitForReceivedCount(before + Drain()));
      m_box->ClearReceived();
      Click(dialog, k.button);
      QVERIFY2(m_source->TxPendingCount() == std::strlen(k.sent), qPrintable(name));
      Drain();
      if (*k.sent) QVERIFY(m_box->WaitForReceivedCount(std::strlen(k.sent)));
      QVERIFY2(m_box->Received() == k.sent, qPrintable(name));
    }
  }

  // Typing 300: "3" and "30" are delays and send the test message; "300" is refused with the
  // message, leaves the delay at 30 and still sends it.
  void TheTransmitDelayAsItIsTyped() {
    m_source->SetTxDelay(100);
    VAdvancedQUBDlg dialog(*m_source);
    dialog.m_nTxDelay = 100;
    dialog.OnInitDialog();
    auto* edit = dialog.findChild<QLineEdit*>("txDelay");
    QCOMPARE(edit->text(), QStringLiteral("100"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("300"));
    QCOMPARE(m_boxes, QStringList{"Enter an integer between 0 and 255."});
    QCOMPARE(dialog.m_nTxDelay, 30);
    QCOMPARE(m_source->GetTxDelay(), 30);
    Drain();
    const std::string test = "S00000000000000000000\r\n";
    QVERIFY(m_box->WaitForReceivedCount(3 * test.size()));
    QCOMPARE(m_box->Received(), test + test + test);
  }

private:
  // Every queued byte to the box now, as the writer thread would over time; how many went.
  size_t Drain() {
    size_t sent = 0;
    while (m_source->SendQueuedByte()) ++sent;
    return sent;
  }
  // Lines from the box, read by one poll.
  void BoxSends(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    QVERIFY(m_box->Send(bytes));
    QVERIFY(m_box->WaitUntilDelivered());
    m_source->Poll();
  }

  std::unique_ptr<QtUserInterface> m_ui;
  std::unique_ptr<J1708DataSource> m_source;
  std::unique_ptr<BoxSimulator> m_box;
  QStringList m_boxes;
};

QTEST_MAIN(TestVAdvancedQUBDlg)
#include "tst_VAdvancedQUBDlg.moc"
