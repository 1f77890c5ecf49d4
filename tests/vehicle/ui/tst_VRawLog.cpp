// The "Raw Data Logging" dialog as the user works it: a recording started and stopped from it
// with a poll of the live link in between, a second Start that must not cut the running log, the
// names it refuses or cannot create, and the file chooser behind "Select File". Every dialog is
// answered by a dialog runner, as a user would.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/kit/QtUserInterface.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/RawLogText.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/RawLogRecorder.h"
#include "vehicle/ui/VRawLog.h"

namespace {

// The dialog's controls, found by their names.
struct Controls {
  explicit Controls(QDialog& dialog)
      : edit(dialog.findChild<QLineEdit*>("logFile")),
        select(dialog.findChild<QPushButton*>("selectFile")),
        start(dialog.findChild<QRadioButton*>("start")),
        stop(dialog.findChild<QRadioButton*>("stop")),
        ok(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)) {}
  QLineEdit* edit;
  QPushButton* select;
  QRadioButton* start;
  QRadioButton* stop;
  QPushButton* ok;
};

// The log: its header, then each read's stamp directly followed by the read's bytes.
bool IsLogOf(const std::string& log, const std::vector<std::string>& reads) {
  const size_t headerEnd = log.find("\r\n");
  if (headerEnd == std::string::npos || !IsRawLogHeader(log.substr(0, headerEnd + 2))) return false;
  size_t at = headerEnd + 2;
  for (const std::string& read : reads) {
    if (!IsRawLogStampAt(log, at)) return false;
    at += kRawLogStampLength;
    if (log.compare(at, read.size(), read) != 0) return false;
    at += read.size();
  }
  return at == log.size();
}

}  // namespace

class TestVRawLog : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    m_ui = std::make_unique<QtUserInterface>();
    SetUserInterface(m_ui.get());
    m_shown.clear();
    m_onDialog = [](QDialog&, Controls&) {};
    m_onChooser = [](QFileDialog&) { return int(QDialog::Rejected); };
    m_ui->SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        m_shown.push_back(box->text());
        return int(QMessageBox::Ok);
      }
      if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) return m_onChooser(*chooser);
      if (!qobject_cast<VRawLog*>(&dialog)) return int(QDialog::Rejected);
      m_title = dialog.windowTitle();
      Controls controls(dialog);
      m_onDialog(dialog, controls);
      return dialog.result();
    });
  }
  void cleanup() {
    g_rawLog.Stop();
    SetUserInterface(nullptr);
    m_ui.reset();
    m_dir.reset();
  }

  // Start in the dialog records what the next poll reads, a second Start goes on in the same file,
  // and Stop ends it: the file is the header and each read's stamp and bytes, nothing else.
  void StartAndStopARecordingOfTheLiveLink() {
    BoxSimulator box;
    QVERIFY(box.OpenPty());
    J1708DataSource source;  // offers "rawlog.tyr"
    source.SetPortName(box.PortPath());
    source.SetMode(kModeUsb);
    QVERIFY(source.IsOpen());
    auto pollAfterSending = [&](const char* bytes) {
      QVERIFY(box.Send(bytes));
      QVERIFY(box.WaitUntilDelivered());
      source.Poll();
    };

    m_onDialog = [&](QDialog&, Controls& c) {
      QCOMPARE(c.edit->text(), QStringLiteral("rawlog.tyr"));
      QVERIFY(c.stop->isChecked() && !c.start->isChecked());
      QVERIFY(c.edit->isEnabled() && c.select->isEnabled());
      c.edit->setText(QStringLiteral("Trip1"));
      c.start->click();
      QVERIFY(g_rawLog.IsRecording());
      QCOMPARE(c.edit->text(), QStringLiteral("trip1.tyr"));
      QVERIFY(c.start->isChecked() && !c.stop->isChecked());
      QVERIFY(!c.edit->isEnabled() && !c.select->isEnabled());
      c.ok->click();
    };
    VRawLog::OnRawLog(nullptr);
    QCOMPARE(m_title, QStringLiteral("Raw Data Logging"));
    QCOMPARE(g_strRawLogFileName, std::string("trip1.tyr"));
    QVERIFY2(g_rawLog.IsRecording(), "closing the dialog leaves the recording on");
    pollAfterSending("R00");

    // Opened again while recording: Start shown, the name locked; Start once more changes nothing.
    m_onDialog = [&](QDialog&, Controls& c) {
      QVERIFY(c.start->isChecked());
      QCOMPARE(c.edit->text(), QStringLiteral("trip1.tyr"));
      QVERIFY(!c.edit->isEnabled() && !c.select->isEnabled());
      c.start->click();
      QVERIFY(c.start->isChecked() && !c.edit->isEnabled());
      c.ok->click();
    };
    VRawLog::OnRawLog(nullptr);
    QVERIFY(g_rawLog.IsRecording());
    pollAfterSending("F004\n");

    m_onDialog = [&](QDialog&, Controls& c) {
      c.stop->click();
      QVERIFY(!g_rawLog.IsRecording());
      QVERIFY(c.stop->isChecked() && !c.start->isChecked());
      QVERIFY(c.edit->isEnabled() && c.select->isEnabled());
      c.ok->click();
    };
    VRawLog::OnRawLog(nullptr);
    QVERIFY(!g_rawLog.IsRecording());
    QCOMPARE(g_strRawLogFileName, std::string("trip1.tyr"));
    pollAfterSending("after");

    const std::string log = ReadFileBytes("trip1.tyr");
    QVERIFY2(IsLogOf(log, {"R00", "F004\n"}), log.c_str());
    QVERIFY(m_shown.isEmpty());
  }

  // A name the raw log must not or cannot write: no recording, Stop shown, the name usable again.
  // A data file's name is refused with a message and the file is left alone.
  void NamesThatCannotBeRecordedLeaveTheRecordingOff_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("settings") << "Settings.xml" << true << "Settings.xml";
    QTest::newRow("screen file") << "Night.scr.xml" << true << "Night.scr.xml";
    QTest::newRow("maintenance, once its extension is added") << "Maintenance" << true << "Maintenance";
    QTest::newRow("no such folder") << "no-such-folder/Trip" << false << "no-such-folder/trip.tyr";
  }
  void NamesThatCannotBeRecordedLeaveTheRecordingOff() {
    QFETCH(QString, typed);
    QFETCH(bool, message);
    QFETCH(QString, shown);
    for (const char* name : {"Settings.xml", "Night.scr.xml", "maintenance.tyr"}) WriteFileBytes(name, "kept");
    g_strRawLogFileName = "rawlog.tyr";

    m_onDialog = [&](QDialog&, Controls& c) {
      c.edit->setText(typed);
      c.start->click();
      QVERIFY(!g_rawLog.IsRecording());
      QCOMPARE(c.edit->text(), shown);
      QVERIFY(c.stop->isChecked() && !c.start->isChecked());
      QVERIFY(c.edit->isEnabled() && c.select->isEnabled());
      c.ok->click();
    };
    VRawLog::OnRawLog(nullptr);
    QCOMPARE(g_strRawLogFileName, shown.toStdString());
    QCOMPARE(m_shown.size(), message ? 1 : 0);
    if (message) QVERIFY2(m_shown.front().contains(typed, Qt::CaseInsensitive), qPrintable(m_shown.front()));
    for (const char* name : {"Settings.xml", "Night.scr.xml", "maintenance.tyr"})
      QCOMPARE(ReadFileBytes(name), std::string("kept"));
  }

  // "Select File" offers raw log files, starts at the current name and puts the chosen path in the
  // edit; cancelling leaves the name as it was. Start then records into the chosen folder.
  void SelectFileChoosesWhereTheLogGoes() {
    MakeFolder("Logs");
    const QString folder = QString::fromStdString(m_dir->Path() + "/Logs");
    QString startedIn, selected, suffix;
    QStringList filters;
    m_onChooser = [&](QFileDialog& chooser) {
      startedIn = chooser.directory().absolutePath();
      selected = chooser.selectedFiles().value(0);
      filters = chooser.nameFilters();
      suffix = chooser.defaultSuffix();
      chooser.selectFile(folder + "/Run 5.TYR");
      return int(QDialog::Accepted);
    };
    m_onDialog = [&](QDialog&, Controls& c) {
      c.edit->setText(folder + "/old.tyr");
      c.select->click();
      QCOMPARE(c.edit->text(), folder + "/Run 5.TYR");
      m_onChooser = [](QFileDialog&) { return int(QDialog::Rejected); };
      c.select->click();
      QCOMPARE(c.edit->text(), folder + "/Run 5.TYR");
      c.start->click();
      c.ok->click();
    };
    VRawLog::OnRawLog(nullptr);
    QCOMPARE(startedIn, folder);
    QCOMPARE(QFileInfo(selected).fileName(), QStringLiteral("old.tyr"));
    QCOMPARE(filters, QStringList{"Raw Log Files (*.tyr)"});
    QCOMPARE(suffix, QStringLiteral("tyr"));
    QVERIFY(g_rawLog.IsRecording());
    QCOMPARE(g_strRawLogFileName, m_dir->Path() + "/Logs/run 5.tyr");
    g_rawLog.Stop();
    QVERIFY(IsLogOf(ReadFileBytes("Logs/run 5.tyr"), {}));
  }

  // Escape closes the dialog without taking a name typed afterwards; what Start did stands.
  void CancelKeepsWhatTheDialogLastTook() {
    g_strRawLogFileName = "rawlog.tyr";
    m_onDialog = [&](QDialog& dialog, Controls& c) {
      c.edit->setText(QStringLiteral("typed-not-taken"));
      dialog.reject();
    };
    VRawLog::OnRawLog(nullptr);
    QCOMPARE(g_strRawLogFileName, std::string("rawlog.tyr"));
    QVERIFY(!g_rawLog.IsRecording());
  }

private:
  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<QtUserInterface> m_ui;
  std::function<void(QDialog&, Controls&)> m_onDialog;
  std::function<int(QFileDialog&)> m_onChooser;
  QStringList m_shown;
  QString m_title;
};

QTEST_MAIN(TestVRawLog)
#include "tst_VRawLog.moc"
