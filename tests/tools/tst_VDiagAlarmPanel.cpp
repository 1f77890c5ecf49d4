// The diagnostics panel and its dialogs on the offscreen platform: a DM1 from the box simulator
// raises the alarm, faults of both buses listed right wherever they show, OK with each choice, Show All Codes, the
// panel's buttons taking clicks while the panel still drags, its colours and properties, its screen element, and Recent
// Diagnostic Events with its list, Clear List, View History and Clear History.

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <vector>

#include "app/MainMenu.h"
#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/VColorButton.h"
#include "generators/BoxLines.h"
#include "platform/AtomicFile.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/SavedXml.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TextViewerRun.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/ui/VDiagAlarmPanel.h"
#include "tools/ui/VDiagPanelDlg.h"
#include "tools/ui/VDiagnosticsDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

using namespace panelshots;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGaugeBack = qRgb(40, 40, 40);  // the default palette's

// The box on a USB link and a data source polled by the test, as the reader thread polls it.
struct BoxLink {
  BoxLink() {
    if (!box.OpenPty()) return;
    source.SetPortName(box.PortPath());
    source.SetMode(kModeUsb);
  }
  // A single-frame DM1 from the engine with its first trouble code.
  bool SendDm1(uint8_t spnLow, uint8_t fmi) {
    return Send(BoxLines::J1939Frame(0, 65226, {0x04, 0xFF, spnLow, 0x00, fmi, 0x01, 0xFF, 0xFF}));
  }
  // A line as the box sends it, read by the next poll.
  bool Send(const std::string& line) {
    if (!box.SendLine(line) || !box.WaitUntilDelivered()) return false;
    source.Poll();
    return true;
  }

  LinkGlobals globals;
  J1708DataSource source;  // makes the value store
  BoxSimulator box;
};

}  // namespace

class TestDiagAlarmPanel : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { SetUserInterface(&m_ui); }
  void cleanupTestCase() { SetUserInterface(nullptr); }

  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_host.Show(QSize(800, 400)));
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    m_dialogs.clear();
    m_ui.SetDialogRunner([this](QDialog& dialog) {
      m_dialogs << dialog.windowTitle();
      return m_answer(dialog);
    });
  }
  void cleanup() {
    m_ui.SetDialogRunner(nullptr);
    m_ui.SetUrlOpener(nullptr);
    m_host.Clear();
    g_bFaultActive = 0;
    m_dir.reset();
  }

  void ADm1FromTheBoxRaisesTheAlarmAndOkClearsIt() {
    BoxLink link;
    QVERIFY(link.source.IsOpen());
    VDiagAlarmPanel* panel = Make();
    panel->OnTimer();
    QVERIFY(!panel->m_state.m_bAlarmMode);
    QVERIFY(panel->OkButton()->isHidden());
    QCOMPARE(Shot(panel).pixel(280, 90), kGaugeBack);

    QVERIFY(link.SendDm1(110, 16));
    QCOMPARE(GetFaultStore()->Count(), 1);
    QCOMPARE(g_bFaultActive.load(), uint8_t{1});
    panel->OnTimer();
    QVERIFY(panel->m_state.m_bAlarmMode);
    QVERIFY(panel->OkButton()->isVisible());
    QVERIFY(panel->IgnoreCombo()->isVisible());
    QVERIFY(panel->ShowAllButton()->isHidden());
    // The warning colour, red for a new panel, and one dot that blinks red and white.
    QImage image = Shot(panel);
    QCOMPARE(image.pixel(280, 90), kRed);
    const QRgb dot = image.pixel(15, 42);
    panel->OnTimer();
    const QRgb dotNext = Shot(panel).pixel(15, 42);
    QVERIFY(dot != dotNext);
    QVERIFY((dot == kRed && dotNext == kWhite) || (dot == kWhite && dotNext == kRed));

    // "Clear": the list empties, the alarm leaves at the next tick and comes back with the next
    // report, the fault listed again.
    QCOMPARE(panel->IgnoreCombo()->currentText(), QStringLiteral("Clear"));
    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    QCOMPARE(GetFaultStore()->Count(), 0);
    panel->OnTimer();
    QVERIFY(!panel->m_state.m_bAlarmMode);
    QVERIFY(panel->OkButton()->isHidden());
    QVERIFY(link.SendDm1(110, 16));
    QCOMPARE(GetFaultStore()->Count(), 1);
    panel->OnTimer();
    QVERIFY(panel->m_state.m_bAlarmMode);

    // "Ignore 5 Minutes": the faults go on filling the list, the alarm stays away.
    panel->IgnoreCombo()->setCurrentIndex(1);
    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    QCOMPARE(panel->m_state.m_nIgnoreMs, 300000);
    for (uint8_t spn = 100; spn < 104; ++spn) {
      QVERIFY(link.SendDm1(spn, 1));
      panel->OnTimer();
      QVERIFY(!panel->m_state.m_bAlarmMode);
      QVERIFY(panel->OkButton()->isHidden());
    }
    QCOMPARE(GetFaultStore()->Count(), 4);
    QCOMPARE(Shot(panel).pixel(280, 90), kGaugeBack);
    // Its time runs out: the alarm, with Show All Codes for the four faults.
    panel->m_state.m_nIgnoreMs = 1000;
    panel->OnTimer();
    QVERIFY(!panel->m_state.m_bAlarmMode);
    panel->OnTimer();
    QVERIFY(panel->m_state.m_bAlarmMode);
    QVERIFY(panel->ShowAllButton()->isVisible());
    QTest::mouseClick(panel->ShowAllButton(), Qt::LeftButton);
    QCOMPARE(m_dialogs, QStringList{"Recent Diagnostic Events"});

    // "Ignore Till Restart": the controls go at the next tick, the clock keeps its timer.
    panel->IgnoreCombo()->setCurrentIndex(4);
    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    QVERIFY(link.SendDm1(120, 3));
    panel->OnTimer();
    QVERIFY(!panel->m_state.m_bAlarmMode);
    QVERIFY(panel->OkButton()->isHidden());
    QVERIFY(panel->ShowAllButton()->isHidden());
    QVERIFY(panel->IsTimerRunning());
  }

  // Faults of both buses from the box, J1939 DM1s and J1587 codes in turn, with J1708 traffic
  // last: Recent Diagnostic Events, the panel's alarm and Show All Codes show every fault with its
  // own texts, and the history has each one's line.
  void FaultsOfBothBusesAreListedRight() {
    QVERIFY(DiagnosticsFile::CreateIfMissing());
    BoxLink link;
    QVERIFY(link.source.IsOpen());
    GetFaultStore()->SetClock([] {
      std::tm t{};
      t.tm_year = 124, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_isdst = -1;
      return std::mktime(&t);
    });
    VDiagAlarmPanel* panel = Make();
    QVERIFY(link.SendDm1(110, 16));
    QVERIFY(link.Send(BoxLines::J1708Message({128, 194, 2, 100, 0x01})));  // PID 100, FMI 1
    QVERIFY(link.SendDm1(190, 0));
    QVERIFY(link.Send(BoxLines::J1708Message({128, 194, 2, 20, 0x15})));  // SID 20, FMI 5
    QVERIFY(link.Send(BoxLines::J1708Message({128, 190, 0x40, 0x1F})));   // engine speed
    QCOMPARE(cfg_databus.load(), uint8_t{1});
    QCOMPARE(GetFaultStore()->Count(), 4);
    const QString spn110 =
        QStringLiteral("ENG SPN   110 16 Engine Coolant Temperature     High Reading      3/ 7/24  9:05");
    const QString pid100 =
        QStringLiteral("ENG PID   100  1 Engine Oil Pressure            Low Reading       3/ 7/24  9:05");
    const QString spn190 =
        QStringLiteral("ENG SPN   190  0 Engine Speed                   High Reading      3/ 7/24  9:05");
    const QString sid20 =
        QStringLiteral("ENG SID    20  5 Timing Actuator                Low Current       3/ 7/24  9:05");
    const QStringList sorted = {pid100, sid20, spn110, spn190};

    VDiagnosticsDlg dlg;
    dlg.OnTimer();
    QCOMPARE(Items(*dlg.List()), sorted);

    // The alarm: the first three in the order they came, and Show All Codes for the four.
    panel->OnTimer();
    QVERIFY(panel->m_state.m_bAlarmMode);
    QCOMPARE(VDiagAlarmPanel::AlarmLines(), (QStringList{spn110, pid100, spn190}));
    QVERIFY(panel->ShowAllButton()->isVisible());
    QStringList shownByShowAll;
    m_answer = [&](QDialog& dialog) {
      if (auto* all = qobject_cast<VDiagnosticsDlg*>(&dialog)) {
        all->OnTimer();
        shownByShowAll = Items(*all->List());
      }
      return int(QDialog::Accepted);
    };
    QTest::mouseClick(panel->ShowAllButton(), Qt::LeftButton);
    QCOMPARE(shownByShowAll, sorted);

    std::string lines;
    for (const QString& line : {spn110, pid100, spn190, sid20}) lines += line.toStdString() + "\r\n";
    QCOMPARE(ReadFileBytes(DiagnosticsFile::kFileName), DiagnosticsFile::Header() + lines);
    cfg_databus = 0xFF;
  }

  // With three faults the alarm shows three lines and no Show All Codes, with four still three
  // lines and the button; an OK with nothing selected does nothing.
  void TheAlarmShowsUpToThreeLines() {
    EnsureValueStore().Reset();
    cfg_databus = 0;
    VDiagAlarmPanel* panel = Make();
    panel->m_settings.m_crWarning = ColorRef::FromRgb(255, 255, 0);
    for (uint8_t spn = 1; spn <= 4; ++spn) {
      const uint8_t code[4] = {spn, 0, 0, 0};
      GetFaultStore()->RecordJ1939(code);
      panel->OnTimer();
      QCOMPARE(panel->ShowAllButton()->isVisible(), spn >= 4);
      // A dot before each line shown, the warning colour where no line is.
      const QImage image = Shot(panel);
      for (int line = 0; line < 3; ++line) {
        const QRgb dot = image.pixel(15, 42 + 20 * line);
        QCOMPARE(dot == kRed || dot == kWhite, line < spn);
        QCOMPARE(dot == qRgb(255, 255, 0), line >= spn);
      }
    }
    panel->IgnoreCombo()->setCurrentIndex(-1);
    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    QCOMPARE(GetFaultStore()->Count(), 4);
    QCOMPARE(g_bFaultActive.load(), uint8_t{1});
    DeleteValueStore();
    cfg_databus = 0xFF;
  }

  // The panel's buttons take their clicks; a press beside them still drags the panel; a narrow
  // panel keeps its OK button within reach.
  void TheButtonsTakeClicksWhileThePanelStillDrags() {
    EnsureValueStore().Reset();
    cfg_databus = 0;
    const uint8_t code[4] = {110, 0, 16, 0};
    GetFaultStore()->RecordJ1939(code);
    VDiagAlarmPanel* panel = Make();
    panel->OnTimer();
    QVERIFY(panel->OkButton()->isVisible());

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(280, 80));
    const QPoint global = panel->mapToGlobal(QPoint(280 + 24, 80 + 16));
    QTest::mouseMove(panel, QPoint(280 + 24, 80 + 16));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global));
    QCOMPARE(panel->pos(), QPoint(24, 16));
    QCOMPARE(GetFaultStore()->Count(), 1);

    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    QCOMPARE(GetFaultStore()->Count(), 0);
    QCOMPARE(g_pFocusedPanel, panel);

    // Sized narrow: OK stands inside the panel, wide enough to click.
    panel->resize(200, 100);
    GetFaultStore()->RecordJ1939(code);
    panel->OnTimer();
    const QRect ok = panel->OkButton()->geometry();
    QVERIFY(panel->rect().contains(ok));
    QVERIFY(ok.width() >= 40);
    QTest::mouseClick(panel->OkButton(), Qt::LeftButton);
    QCOMPARE(GetFaultStore()->Count(), 0);
    DeleteValueStore();
    cfg_databus = 0xFF;
  }

  // A new panel opens its properties at its first focus; the colours chosen there paint it, and
  // its element carries PID 84 and the colours.
  void PropertiesSetTheColoursAndTheElementKeepsThem() {
    EnsureValueStore().Reset();
    m_answer = [](QDialog& dialog) {
      if (auto* chooser = qobject_cast<QColorDialog*>(&dialog)) {
        chooser->setCurrentColor(chooser->currentColor() == QColor(255, 0, 0) ? QColor(255, 128, 0)
                                                                              : QColor(0, 0, 160));
        return int(QDialog::Accepted);
      }
      auto* options = qobject_cast<VDiagPanelDlg*>(&dialog);
      if (!options) return int(QDialog::Rejected);
      options->UniqueCheck()->setChecked(true);
      options->ColorButton()->click();
      options->WarningButton()->click();
      return int(QDialog::Accepted);
    };
    std::unique_ptr<VPanel> made = VPanelFactory::Create('E', PanelOrigin::New());
    auto* panel = qobject_cast<VDiagAlarmPanel*>(made.get());
    QVERIFY(panel);
    g_panelList.push_back(made.release());
    QVERIFY(panel->CreatePanel(m_host.get()));
    QCOMPARE(panel->geometry(), QRect(0, 0, 560, 100));
    panel->setFocus();
    QTRY_COMPARE(m_dialogs.size(), qsizetype{3});
    QCOMPARE(m_dialogs.front(), QStringLiteral("Diagnostics Panel Options"));
    QCOMPARE(panel->m_settings.m_crWarning, ColorRef::FromRgb(255, 128, 0));
    QCOMPARE(panel->m_crExplicit, ColorRef::FromRgb(0, 0, 160));
    QVERIFY(panel->m_settings.m_bUseStaticColor);
    QVERIFY(g_bScreenModified);
    // The clock on the panel's own colour, the alarm on the warning colour.
    panel->OnTimer();
    QCOMPARE(Shot(panel).pixel(4, 90), qRgb(0, 0, 160));
    g_bFaultActive = 1;
    panel->OnTimer();
    QCOMPARE(Shot(panel).pixel(280, 90), qRgb(255, 128, 0));

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("Panel");
    doc.InsertEndChild(element);
    QCOMPARE(panel->SaveToXML(doc, element), 1);
    const std::string xml = PrintXml(doc);
    QVERIFY(xml.find("<ID>E</ID>") != std::string::npos);
    QVERIFY(xml.find("<PID>84</PID>") != std::string::npos);
    QVERIFY(xml.find("<Use-Static-Color>1</Use-Static-Color>") != std::string::npos);
    QVERIFY(xml.find("<Warning-Color Red=\"255\" Green=\"128\" Blue=\"0\"/>") != std::string::npos);
    // Read back as the screen loader reads it; the diagnostics panel is never pasted.
    auto read = VPanelFactory::Create('E', PanelOrigin::FromScreen(element));
    auto* again = qobject_cast<VDiagAlarmPanel*>(read.get());
    QVERIFY(again);
    QVERIFY(again->m_settings == panel->m_settings);
    QCOMPARE(VPanelFactory::CreateCopy(*panel), nullptr);
    DeleteValueStore();
  }

  // Recent Diagnostic Events: the lines, sorted, refilled only when the count changes; Clear
  // List; View History through the desktop's program for text; Clear History leaves the header
  // alone, and drops the lines the history refused before.
  void RecentDiagnosticEventsListsClearsAndOpensTheHistory() {
    TestDesktop desktop;
    desktop.InstallProgramFor("text/plain");
    EnsureValueStore().Reset();
    QVERIFY(DiagnosticsFile::CreateIfMissing());
    cfg_databus = 0;
    for (const uint8_t spn : {190, 100, 110}) {
      const uint8_t code[4] = {spn, 0, 3, 0};
      GetFaultStore()->RecordJ1939(code);
    }
    QCOMPARE(ReadFileBytes(DiagnosticsFile::kFileName).size(), DiagnosticsFile::Header().size() + 3 * 81);

    VDiagnosticsDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Recent Diagnostic Events"));
    QTRY_COMPARE(dlg.List()->count(), 3);  // at its first tick
    QVERIFY(dlg.List()->item(0)->text().startsWith(QStringLiteral("ENG SPN   100  3 Engine Oil Pressure")));
    QVERIFY(dlg.List()->item(1)->text().startsWith(QStringLiteral("ENG SPN   110  3 Engine Coolant Temperature")));
    QVERIFY(dlg.List()->item(2)->text().startsWith(QStringLiteral("ENG SPN   190  3 Engine Speed")));
    QCOMPARE(dlg.List()->item(0)->text().size(), 79);

    // The flag alone changes nothing in an open list.
    g_bFaultActive = 0;
    dlg.OnTimer();
    QVERIFY(!dlg.List()->item(0)->text().endsWith(QStringLiteral("** INACTIVE **")));

    QTest::mouseClick(dlg.ClearListButton(), Qt::LeftButton);
    QCOMPARE(dlg.List()->count(), 0);
    QCOMPARE(GetFaultStore()->Count(), 0);
    // A fault after that: listed, inactive once the flag has dropped.
    const uint8_t code[4] = {84, 0, 2, 0};
    GetFaultStore()->RecordJ1939(code);
    g_bFaultActive = 0;
    dlg.OnTimer();
    QCOMPARE(dlg.List()->count(), 1);
    QVERIFY(dlg.List()->item(0)->text().endsWith(QStringLiteral("** INACTIVE **")));

    std::vector<QUrl> opened;
    m_ui.SetUrlOpener([&](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    QTest::mouseClick(dlg.ViewHistoryButton(), Qt::LeftButton);
    QCOMPARE(opened.size(), size_t{1});
    QCOMPARE(opened.front().toLocalFile(),
             QString::fromStdString(std::filesystem::absolute(DiagnosticsFile::kFileName).string()));

    // A line the history refused waits for it; Clear History drops it with the history it clears.
    const std::string history = ReadFileBytes(DiagnosticsFile::kFileName);
    std::filesystem::remove(DiagnosticsFile::kFileName);
    std::filesystem::create_symlink("/dev/null", DiagnosticsFile::kFileName);
    const uint8_t refused[4] = {91, 0, 2, 0};
    GetFaultStore()->RecordJ1939(refused);
    QCOMPARE(GetFaultStore()->History().KeptLines().size(), size_t{1});
    std::filesystem::remove(DiagnosticsFile::kFileName);
    WriteFileBytes(DiagnosticsFile::kFileName, history);

    QTest::mouseClick(dlg.ClearHistoryButton(), Qt::LeftButton);
    QCOMPARE(ReadFileBytes(DiagnosticsFile::kFileName), DiagnosticsFile::Header());
    QVERIFY(GetFaultStore()->History().KeptLines().empty());
    QCOMPARE(GetFaultStore()->Count(), 2);  // the list stays

    // A history that cannot be cleared stays as it is, and that is said.
    std::filesystem::remove(DiagnosticsFile::kFileName);
    std::filesystem::create_directory(DiagnosticsFile::kFileName);
    QStringList said;
    m_answer = [&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) said << box->text();
      return int(QDialog::Accepted);
    };
    QTest::mouseClick(dlg.ClearHistoryButton(), Qt::LeftButton);
    QCOMPARE(said,
             QStringList{QStringLiteral(
                 "DIAGNOSTICS.TXT could not be saved: it is not a file.\nThe fault history was not cleared: it is "
                 "as it was.")});
    QVERIFY(std::filesystem::is_directory(DiagnosticsFile::kFileName));
    std::filesystem::remove(DiagnosticsFile::kFileName);

    // Without the file View History opens nothing, and says so.
    said.clear();
    QTest::mouseClick(dlg.ViewHistoryButton(), Qt::LeftButton);
    QCOMPARE(opened.size(), size_t{1});
    QCOMPARE(said, QStringList{QString::fromStdString(std::filesystem::absolute(DiagnosticsFile::kFileName).string() +
                                                      " is not there.")});
    DeleteValueStore();
    cfg_databus = 0xFF;
  }

  // On a PC whose desktop has no program for text files, View History shows the history in the
  // program's own window over the modal dialog: usable, at its newest line, the Windows-1252
  // degree sign shown as such (a picture is left in the build folder,
  // screenshots/history-viewer.png). A history that may not be read, or none, is said with its path.
  void WithoutADesktopProgramViewHistoryShowsTheHistoryItself() {
    TestDesktop desktop;
    std::string history = DiagnosticsFile::Header();
    for (int i = 0; i < 200; ++i)
      history += "ENG SPN   110  3 Engine Coolant Temperature  line " + std::to_string(i) + "\r\n";
    history +=
        "Checked at 230 \xB0"
        "F by the driver\r\n";
    WriteFileBytes(DiagnosticsFile::kFileName, history);
    const QString path = QString::fromStdString(std::filesystem::absolute(DiagnosticsFile::kFileName).string());
    std::vector<QUrl> opened;
    m_ui.SetUrlOpener([&](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    QStringList said;
    int runs = 0;
    TextViewerRun run;
    m_answer = [&](QDialog& dialog) {
      if (auto* viewer = qobject_cast<VTextFileViewer*>(&dialog)) {
        ++runs;
        run.Run(*viewer);
        return run.nResult;
      }
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) said << box->text();
      return int(QDialog::Rejected);
    };

    VDiagnosticsDlg dlg;
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.ViewHistoryButton(), Qt::LeftButton);
    QCOMPARE(runs, 1);
    QVERIFY2(run.Faults().isEmpty(), qPrintable(run.Faults()));
    QCOMPARE(run.title, QStringLiteral("DIAGNOSTICS.TXT - Tyrna"));
    QCOMPARE(run.note, path);
    QCOMPARE(run.nLines, 4 + 200 + 1);
    QCOMPARE(run.lastLineInView, QStringLiteral("Checked at 230 \u00B0F by the driver"));
    QVERIFY(opened.empty());
    QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(run.picture.save(folder + QStringLiteral("/history-viewer.png")));

    QVERIFY(::chmod(DiagnosticsFile::kFileName, 0) == 0);
    {
      WithoutFileOverride asAUser;
      QTest::mouseClick(dlg.ViewHistoryButton(), Qt::LeftButton);
    }
    std::filesystem::remove(DiagnosticsFile::kFileName);
    QTest::mouseClick(dlg.ViewHistoryButton(), Qt::LeftButton);
    QCOMPARE(said, (QStringList{path + " cannot be read: Permission denied.", path + " is not there."}));
    QCOMPARE(runs, 1);
    QVERIFY(opened.empty());
  }

  // The Diagnostics command of the main view opens Recent Diagnostic Events.
  void TheDiagnosticsCommandOpensRecentDiagnosticEvents() {
    CChildView view(nullptr);
    QVERIFY(CChildView::HasCommand(MainMenu::kDiagnostics));
    QVERIFY(view.OnCmdMsg(MainMenu::kDiagnostics));
    QCOMPARE(m_dialogs, QStringList{"Recent Diagnostic Events"});
  }

private:
  static QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
  }

  // A diagnostics panel read from a screen without its element: no properties at its focus.
  VDiagAlarmPanel* Make() {
    auto* panel = new VDiagAlarmPanel(PanelOrigin::FromScreen(nullptr));
    g_panelList.push_back(panel);
    panel->CreatePanel(m_host.get());
    return panel;
  }

  QtUserInterface m_ui;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
  std::function<int(QDialog&)> m_answer;
  QStringList m_dialogs;
};

QTEST_MAIN(TestDiagAlarmPanel)
#include "tst_VDiagAlarmPanel.moc"
