// Advanced, Data Logging, through the real frame and view as the user works it: choosing the
// parameters, the interval and the file, Start and Stop with the frame's title following (beside
// the link's state it also says), the names and files the log refuses, the interval's limits, the
// 99 parameters, Clear Log, View Log and Select File; and the program on the bundled drive with
// logging on, whose rows carry the drive's values.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/LifetimeMeters.h"
#include "app/MainMenu.h"
#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/kit/VParameterListBox.h"
#include "tests/support/DemoStart.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TextViewerRun.h"
#include "tools/VDataLog.h"
#include "tools/ui/VLogDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"

namespace {

CTyrnaApp& App() { return *TheApp(); }

// The dialog's controls, found by their names.
struct LogControls {
  explicit LogControls(QDialog& dialog)
      : list(dialog.findChild<VParameterListBox*>("parameters")),
        start(dialog.findChild<QRadioButton*>("start")),
        stop(dialog.findChild<QRadioButton*>("stop")),
        frequency(dialog.findChild<QLineEdit*>("frequency")),
        autoStart(dialog.findChild<QCheckBox*>("autoStart")),
        engineOff(dialog.findChild<QCheckBox*>("engineOff")),
        file(dialog.findChild<QLineEdit*>("logFile")),
        select(dialog.findChild<QPushButton*>("selectFile")),
        clear(dialog.findChild<QPushButton*>("clearLog")),
        view(dialog.findChild<QPushButton*>("viewLog")),
        ok(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)),
        cancel(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)) {}

  // A click on the parameter of that name, as the mouse gives it.
  void Click(const QString& name) const {
    QListWidgetItem* item = list->ItemNamed(name);
    QVERIFY2(item, qPrintable(name));
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  // Replaces an edit's text by typing.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  bool FileControlsEnabled() const { return file->isEnabled() && select->isEnabled() && clear->isEnabled(); }

  VParameterListBox* list;
  QRadioButton* start;
  QRadioButton* stop;
  QLineEdit* frequency;
  QCheckBox* autoStart;
  QCheckBox* engineOff;
  QLineEdit* file;
  QPushButton* select;
  QPushButton* clear;
  QPushButton* view;
  QPushButton* ok;
  QPushButton* cancel;
};

// The lines of a file after its first two.
std::vector<std::string> Rows(const std::string& path) {
  std::vector<std::string> rows;
  const std::string text = ReadFileBytes(path);
  size_t at = 0;
  for (int line = 0; at < text.size(); ++line) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    if (line >= 2) rows.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (size_t comma = row.find(','); comma != std::string::npos; comma = row.find(',', at)) {
    fields.push_back(row.substr(at, comma - at));
    at = comma + 1;
  }
  return fields;
}

// The value store, telling after every frame and every value stored.
class WatchedStore : public J1939Parser {
public:
  void ParseFrame(uint32_t pgn, const uint8_t* data, bool fromSource3or22) override {
    J1939Parser::ParseFrame(pgn, data, fromSource3or22);
    if (m_onChange) m_onChange();
  }
  void SetValue(uint16_t number, uint32_t raw, float metric, float english) override {
    J1939Parser::SetValue(number, raw, metric, english);
    if (m_onChange) m_onChange();
  }
  std::function<void()> m_onChange;
};

const std::string kHeaderTachSpeed = "Log File\r\n\"Hr\",\"Min\",\"Sec\",\"TACH\",\"SPEED\",\r\n";

}  // namespace

class TestDataLogging : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    m_chooserAnswer.reset();
    m_chooserSeen = 0;
    m_opened.clear();
    m_viewer = TextViewerRun();
    m_onDialog = [](QDialog&, LogControls& c) { c.cancel->click(); };
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    App().UserInterface().SetUrlOpener([this](const QUrl& url) {
      m_opened << url.toLocalFile();
      return true;
    });
  }
  void cleanup() {
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    App().UserInterface().SetUrlOpener(nullptr);
    m_desktop.reset();
    m_dir.reset();
    ResetShellGlobals();
  }

  // Two parameters chosen with the mouse, an interval of one second and a name in a folder with
  // capitals: Start logs into the name with its file part lower-cased and ".txt" added, writes
  // the header for the list's order, and locks the file; OK keeps it all and saves it. Opened
  // again, Stop ends the logging even though the dialog is then cancelled.
  void StartAndStopFromTheDialog() {
    Start();
    MakeFolder("Trips Folder");
    const QString folder = QString::fromStdString(m_dir->Path() + "/Trips Folder");
    m_onDialog = [&](QDialog&, LogControls& c) {
      QVERIFY(c.stop->isChecked() && !c.start->isChecked());
      QCOMPARE(c.frequency->text(), QStringLiteral("60"));
      QCOMPARE(c.file->text(), QStringLiteral("DefaultLog.txt"));
      QVERIFY(c.FileControlsEnabled());
      QVERIFY(c.list->selectedItems().isEmpty());
      c.Click(QStringLiteral("Road Speed"));
      c.Click(QStringLiteral("Engine Speed"));
      LogControls::Type(c.frequency, QStringLiteral("1"));
      LogControls::Type(c.file, folder + "/Log1");
      c.engineOff->click();
      c.start->click();
      QVERIFY(g_pDataLog->m_bActive);
      QCOMPARE(c.file->text(), folder + "/log1.txt");
      QVERIFY(c.start->isChecked());
      QVERIFY(!c.file->isEnabled() && !c.select->isEnabled() && !c.clear->isEnabled());
      c.autoStart->click();
      c.ok->click();
    };
    Run(MainMenu::kDataLogging);
    const std::string logName = m_dir->Path() + "/Trips Folder/log1.txt";
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort + " - Logging " + logName));
    QCOMPARE(g_pDataLog->m_strFileName, logName);
    QCOMPARE(g_pDataLog->m_nFrequency, 1u);
    QCOMPARE(g_pDataLog->PidCount(), 2);
    QCOMPARE(g_pDataLog->m_wPids[0], uint16_t{190});
    QCOMPARE(g_pDataLog->m_wPids[1], uint16_t{84});
    QVERIFY(g_pDataLog->m_bLogWhenEngineOff);
    QCOMPARE(ReadFileBytes(logName), kHeaderTachSpeed);
    // Saved at once: a new logger reads it all back.
    {
      ShellSettings saved;
      VDataLog read;
      saved.LoadSettings(read);
      QVERIFY(saved.m_bAutoDataLog);
      QVERIFY(read.m_bLogWhenEngineOff);
      QCOMPARE(read.m_strFileName, logName);
      QCOMPARE(read.m_nFrequency, 1u);
      QCOMPARE(read.PidCount(), 2);
    }
    // With the engine off logged too, the ticks append rows.
    QTRY_VERIFY_WITH_TIMEOUT(Rows(logName).size() >= 2, 30000);
    QCOMPARE(Fields(Rows(logName).front()).size(), size_t{5});

    m_onDialog = [&](QDialog&, LogControls& c) {
      QVERIFY(c.start->isChecked());
      QCOMPARE(c.file->text(), folder + "/log1.txt");
      QVERIFY(!c.file->isEnabled() && !c.select->isEnabled() && !c.clear->isEnabled());
      QCOMPARE(c.list->selectedItems().size(), 2);
      c.stop->click();
      QVERIFY(!g_pDataLog->m_bActive);
      QVERIFY(c.FileControlsEnabled());
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort));
    QVERIFY(!g_pDataLog->m_bActive);
    QVERIFY(m_boxes.isEmpty());

    // Start again into the same file: its rows stay, no second header.
    const size_t rows = Rows(logName).size();
    m_onDialog = [&](QDialog&, LogControls& c) {
      c.start->click();
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QVERIFY(g_pDataLog->m_bActive);
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort + " - Logging " + logName));
    QCOMPARE(ReadFileBytes(logName).rfind(kHeaderTachSpeed, 0), size_t{0});
    QVERIFY(Rows(logName).size() >= rows);
    QCOMPARE(ReadFileBytes(logName).find("Log File", 1), std::string::npos);
  }

  // The program's own data files are refused by Start and by Clear Log, with a message naming
  // them: the logger stays off, the files as they were.
  void TheProgramsDataFilesAreRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearLog");
    for (const bool clear : {false, true}) {
      const char* action = clear ? "Clear Log" : "Start";
      QTest::addRow("%s: the diagnostic history", action) << "DIAGNOSTICS.TXT" << clear;
      QTest::addRow("%s: the history without its extension", action) << "Diagnostics" << clear;
      QTest::addRow("%s: the settings", action) << "Settings.xml" << clear;
      QTest::addRow("%s: a screen", action) << "default.scr.xml" << clear;
    }
  }
  void TheProgramsDataFilesAreRefused() {
    QFETCH(QString, typed);
    QFETCH(bool, clearLog);
    Start();
    const std::string diagnostics = ReadFileBytes("DIAGNOSTICS.TXT");
    const std::string settings = ReadFileBytes("Settings.xml");
    m_onDialog = [&](QDialog&, LogControls& c) {
      LogControls::Type(c.file, typed);
      (clearLog ? static_cast<QAbstractButton*>(c.clear) : c.start)->click();
      QVERIFY(!g_pDataLog->m_bActive);
      QVERIFY(c.stop->isChecked() && !c.start->isChecked());
      QVERIFY(c.FileControlsEnabled());
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.front().contains(typed), qPrintable(m_boxes.front()));
    QCOMPARE(ReadFileBytes("DIAGNOSTICS.TXT"), diagnostics);
    QCOMPARE(ReadFileBytes("Settings.xml"), settings);
    QVERIFY(!std::filesystem::exists("diagnostics.txt"));
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort));
  }

  // OK takes a typed name as Start does. A name that gives no file is refused by OK and Start, and
  // Start refuses a text file of the user's that is no data log: the dialog stays open with a
  // message, the logger stays off and the name is not taken.
  void TheLogNameIsTakenOnlyAsALogFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("taken");  // empty: refused
    QTest::newRow("OK: no extension") << "Week" << false << "week.txt";
    QTest::newRow("OK: in a folder") << "Trips/Week.TXT" << false << "Trips/week.txt";
    QTest::newRow("OK: nothing") << "" << false << "";
    QTest::newRow("OK: a folder") << "Trips/" << false << "";
    QTest::newRow("Start: nothing") << "" << true << "";
    QTest::newRow("Start: a text file of the user's") << "Notes.txt" << true << "";
  }
  void TheLogNameIsTakenOnlyAsALogFile() {
    QFETCH(QString, typed);
    QFETCH(bool, start);
    QFETCH(QString, taken);
    Start();
    MakeFolder("Trips");
    WriteFileBytes("notes.txt", "Shopping list\r\n");
    bool stayedOpen = false;
    m_onDialog = [&](QDialog& dialog, LogControls& c) {
      LogControls::Type(c.file, typed);
      (start ? static_cast<QAbstractButton*>(c.start) : c.ok)->click();
      if (!dialog.isVisible()) return;
      stayedOpen = true;
      QVERIFY(c.stop->isChecked() && c.FileControlsEnabled());
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    if (taken.isEmpty()) {
      QVERIFY(stayedOpen);
      QCOMPARE(m_boxes.size(), 1);
      QVERIFY2(m_boxes.front().endsWith(QStringLiteral("\nChoose another file name.")), qPrintable(m_boxes.front()));
      QCOMPARE(g_pDataLog->m_strFileName, std::string("DefaultLog.txt"));
    } else {
      QVERIFY(!stayedOpen);
      QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
      QCOMPARE(g_pDataLog->m_strFileName, taken.toStdString());
      ShellSettings saved;
      VDataLog read;
      saved.LoadSettings(read);
      QCOMPARE(read.m_strFileName, taken.toStdString());
    }
    QVERIFY(!g_pDataLog->m_bActive);
    QCOMPARE(ReadFileBytes("notes.txt"), std::string("Shopping list\r\n"));
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort));
  }

  // Clear Log refuses a text file of the user's that is no data log, as Start does: the message,
  // and the file as it was.
  void ClearLogLeavesAFileThatIsNoLog() {
    Start();
    WriteFileBytes("notes.txt", "Shopping list\r\n");
    m_onDialog = [&](QDialog& dialog, LogControls& c) {
      LogControls::Type(c.file, QStringLiteral("Notes.txt"));
      c.clear->click();
      QVERIFY(dialog.isVisible());
      QVERIFY(c.FileControlsEnabled());
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.front().contains(QStringLiteral("notes.txt: that file is not a data log")),
             qPrintable(m_boxes.front()));
    QCOMPARE(ReadFileBytes("notes.txt"), std::string("Shopping list\r\n"));
  }

  // Logging into a folder that is not there: said once, and the title claims no logging while no
  // row is written; once the folder is there the rows come and the title says so, by themselves.
  void ALogThatCannotBeWrittenClaimsNoLogging() {
    Start();
    m_onDialog = [&](QDialog&, LogControls& c) {
      LogControls::Type(c.frequency, QStringLiteral("1"));
      c.engineOff->click();
      LogControls::Type(c.file, QStringLiteral("Trips/Log1"));
      c.start->click();
      QVERIFY(g_pDataLog->m_bActive);
      c.ok->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort));
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.front().startsWith(
                 QStringLiteral("The data log Trips/log1.txt cannot be written: No such file or directory.")),
             qPrintable(m_boxes.front()));
    QTest::qWait(2500);  // intervals come and go
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_frame->windowTitle(), QString::fromStdString(kNoPort));

    MakeFolder("Trips");
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->windowTitle(), QString::fromStdString(kNoPort + " - Logging Trips/log1.txt"),
                              30000);
    QVERIFY(!Rows("Trips/log1.txt").empty());
    QCOMPARE(m_boxes.size(), 1);
  }

  // An interval outside 1 to 3600 seconds is taken as the nearest limit; text that is no number
  // stops Start, Clear Log, Select File and OK with a message.
  void TheIntervalIsHeldToItsLimits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("taken");
    QTest::newRow("negative") << "-5" << 1u;
    QTest::newRow("zero") << "0" << 1u;
    QTest::newRow("an hour") << "3600" << 3600u;
    QTest::newRow("a day") << "86400" << 3600u;
    QTest::newRow("beyond 32 bits") << "4294967297" << 3600u;
  }
  void TheIntervalIsHeldToItsLimits() {
    QFETCH(QString, typed);
    QFETCH(uint, taken);
    Start();
    m_onDialog = [&](QDialog&, LogControls& c) {
      LogControls::Type(c.frequency, typed);
      c.ok->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(g_pDataLog->m_nFrequency, taken);
    QVERIFY(m_boxes.isEmpty());
  }
  void AnIntervalThatIsNoNumberStopsTheButtons() {
    Start();
    WriteFileBytes("kept.txt", "Log File\r\nrows\r\n");
    int result = -1;
    m_onDialog = [&](QDialog& dialog, LogControls& c) {
      LogControls::Type(c.file, QStringLiteral("kept.txt"));
      LogControls::Type(c.frequency, QStringLiteral("ten"));
      for (QAbstractButton* button : {static_cast<QAbstractButton*>(c.start), static_cast<QAbstractButton*>(c.clear),
                                      static_cast<QAbstractButton*>(c.select), static_cast<QAbstractButton*>(c.ok)})
        button->click();
      result = dialog.result();
      QVERIFY(dialog.isVisible());
      QVERIFY(c.stop->isChecked());
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(m_boxes.size(), 4);
    QVERIFY(!g_pDataLog->m_bActive);
    QCOMPARE(ReadFileBytes("kept.txt"), std::string("Log File\r\nrows\r\n"));
    QCOMPARE(m_chooserSeen, 0);
    QCOMPARE(g_pDataLog->m_nFrequency, 60u);
  }

  // With 99 parameters chosen, a click on another is refused with a message.
  void AHundredthParameterIsRefused() {
    Start();
    for (int i = 0; i < 40; ++i) {
      auto p = std::make_unique<VParameter>();
      p->m_wPid = static_cast<uint16_t>(1000 + i);
      p->m_strName = "Extra " + std::to_string(100 + i);
      g_parameterList.AddTail(std::move(p));
    }
    QVERIFY(g_parameterList.GetCount() > 100);
    m_onDialog = [&](QDialog&, LogControls& c) {
      for (int row = 0; row < 99; ++row) c.list->item(row)->setSelected(true);
      QCOMPARE(c.list->Pids().size(), size_t{99});
      QVERIFY(m_boxes.isEmpty());
      c.Click(c.list->item(99)->text());
      QVERIFY(!c.list->item(99)->isSelected());
      QCOMPARE(c.list->selectedItems().size(), 99);
      c.ok->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(m_boxes, QStringList{"At most 99 parameters can be logged."});
    QCOMPARE(g_pDataLog->PidCount(), 99);
  }

  // Clear Log makes the named log anew with the header of the chosen parameters; View Log opens
  // the log a name gives with the desktop's program for text, and says that a log is not there;
  // Select File puts the chosen path in the name.
  void ClearViewAndSelectTheLog() {
    // Made before the program's threads start and let go after they end (cleanup), as the
    // environment may not change under them.
    m_desktop = std::make_unique<TestDesktop>();
    m_desktop->InstallProgramFor("text/plain");
    Start();
    WriteFileBytes("week.txt", "Log File\r\nold header\r\n1,2,3,\r\n");
    MakeFolder("Logs");
    m_chooserAnswer = m_dir->Path() + "/Logs/Chosen.txt";
    m_onDialog = [&](QDialog&, LogControls& c) {
      c.Click(QStringLiteral("Engine Speed"));
      c.Click(QStringLiteral("Road Speed"));
      LogControls::Type(c.file, QStringLiteral("Week"));
      c.view->click();
      c.clear->click();
      QCOMPARE(c.file->text(), QStringLiteral("week.txt"));
      LogControls::Type(c.file, QStringLiteral("Missing"));
      c.view->click();
      c.select->click();
      QCOMPARE(c.file->text(), QString::fromStdString(*m_chooserAnswer));
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QCOMPARE(ReadFileBytes("week.txt"), kHeaderTachSpeed);
    QCOMPARE(m_opened, QStringList{QString::fromStdString(m_dir->Path() + "/week.txt")});
    QCOMPARE(m_chooserSeen, 1);
    QCOMPARE(m_chooserFilters, QStringList{"Text Files (*.txt)"});
    QCOMPARE(m_chooserSuffix, QStringLiteral("txt"));
    QVERIFY(!std::filesystem::exists("missing.txt"));
    QCOMPARE(m_boxes, QStringList{QString::fromStdString(m_dir->Path() + "/missing.txt is not there.")});
    // Cancel takes nothing back.
    QCOMPARE(g_pDataLog->m_strFileName, std::string("DefaultLog.txt"));
  }

  // On a PC whose desktop has no program for text files, View Log shows the log in the program's
  // own window over the dialog, at its newest row, and the desktop is not asked.
  void WithoutADesktopProgramViewLogShowsTheLogItself() {
    m_desktop = std::make_unique<TestDesktop>();
    Start();
    std::string log = kHeaderTachSpeed;
    for (int second = 0; second < 600; ++second)
      log += "9," + std::to_string(second / 60) + "," + std::to_string(second % 60) + ",1800.0,55.0,\r\n";
    WriteFileBytes("week.txt", log);
    m_onDialog = [&](QDialog&, LogControls& c) {
      LogControls::Type(c.file, QStringLiteral("Week"));
      c.view->click();
      c.cancel->click();
    };
    Run(MainMenu::kDataLogging);
    QVERIFY2(m_viewer.Faults().isEmpty(), qPrintable(m_viewer.Faults()));
    QCOMPARE(m_viewer.title, QStringLiteral("week.txt - Tyrna"));
    QCOMPARE(m_viewer.note, QString::fromStdString(m_dir->Path() + "/week.txt"));
    QCOMPARE(m_viewer.nLines, 2 + 600);
    QCOMPARE(m_viewer.lastLineInView, QStringLiteral("9,9,59,1800.0,55.0,"));
    QVERIFY(m_opened.isEmpty());
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
  }

  // The program on the bundled drive with logging on: every value in a row is one the drive gives
  // that parameter, and the values move.
  void RowsOnTheBundledDriveCarryItsValues() {
    m_dir.reset();
    DemoStart start("demo=");
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    const std::vector<uint16_t> pids = {110, 190, 84};  // the list's order: coolant, engine, road
    const std::map<uint16_t, std::set<std::string>> drive = ValuesOfTheDrive(pids);
    QVERIFY(drive.at(84).size() > 2);

    QCOMPARE(start.CreateFrame(), 0);
    m_onDialog = [&](QDialog&, LogControls& c) {
      c.Click(QStringLiteral("Road Speed"));
      c.Click(QStringLiteral("Engine Speed"));
      c.Click(QStringLiteral("Engine Coolant Temp"));
      LogControls::Type(c.frequency, QStringLiteral("1"));
      LogControls::Type(c.file, QStringLiteral("Log1"));
      c.start->click();
      c.ok->click();
    };
    start.m_frame->OnCommand(MainMenu::kDataLogging);
    QCOMPARE(start.m_frame->windowTitle(), QStringLiteral("Tyrna - Logging log1.txt"));
    QCOMPARE(ReadFileBytes("log1.txt").substr(0, ReadFileBytes("log1.txt").find("\r\n", 10) + 2),
             std::string("Log File\r\n\"Hr\",\"Min\",\"Sec\",\"TEMP\",\"TACH\",\"SPEED\",\r\n"));
    // Rows come only while the engine runs; the drive runs it within seconds.
    QTRY_VERIFY_WITH_TIMEOUT(Rows("log1.txt").size() >= 6, 90000);

    std::set<std::string> moving;
    for (const std::string& row : Rows("log1.txt")) {
      const std::vector<std::string> fields = Fields(row);
      QCOMPARE(fields.size(), size_t{6});
      QVERIFY2(std::stoi(fields[0]) >= 0 && std::stoi(fields[0]) < 24 && std::stoi(fields[1]) < 60 &&
                   std::stoi(fields[2]) < 61,
               row.c_str());
      for (size_t i = 0; i < pids.size(); ++i)
        QVERIFY2(drive.at(pids[i]).count(fields[3 + i]) == 1, (row + ": " + std::to_string(pids[i])).c_str());
      moving.insert(fields[4] + "," + fields[5]);
    }
    QVERIFY2(moving.size() >= 2, "the logged values move with the drive");
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
  }

private:
  // Every value, as a row shows it, that each parameter takes while the drive is replayed from
  // start to end, one poll at a time as the program's reader polls it.
  static std::map<uint16_t, std::set<std::string>> ValuesOfTheDrive(const std::vector<uint16_t>& pids) {
    std::map<uint16_t, std::set<std::string>> values;
    VParameter loader;
    if (loader.LoadParameters() != kParamLoadOk) return values;
    {
      // A store that records every value as soon as it is stored: a row may be written while a
      // poll is half done.
      DeleteVehicleObjects();
      auto* store = new WatchedStore;
      g_pJ1939Parser = store;
      CreateVehicleObjects();
      DemoDataSource replay;  // deletes the store with itself
      replay.SetPortName(DemoStart::kDriveName);
      replay.SetMode(kModeUsb);
      const auto record = [&] {
        for (const uint16_t pid : pids) {
          char text[64];
          std::snprintf(text, sizeof text, "%.1f", static_cast<double>(FindParameter(pid)->GetValue()));
          values[pid].insert(text);
        }
      };
      record();
      store->m_onChange = record;
      const uint64_t size = std::filesystem::file_size(DemoStart::kDriveName);
      for (int poll = 0; replay.Snapshot().m_nBytesReceived < size && poll < 10000; ++poll) {
        replay.Poll();
        record();
      }
    }
    g_parameterList.RemoveAll();
    return values;
  }

  void Start() {
    CopyShippedData({"ParamData.xml"});
    QVERIFY(LifetimeMeters::SaveOdometer());
    ShellSettings settings;
    VDataLog log;
    settings.m_strPort = "/dev/tyrna-test-no-such-port";
    settings.m_strEngineName.clear();
    QVERIFY(settings.SaveSettings(log));
    std::filesystem::remove_all("backup");
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->show();
    // The port is not there: the title says so before and after whatever it says of logging.
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->windowTitle(), QString::fromStdString(kNoPort), 30000);
    // What start-up had to say comes once the event loop runs.
    QTRY_COMPARE(App().UserInterface().PendingMessageCount(), size_t{0});
    m_boxes.clear();
  }

  static inline const std::string kNoPort = "Tyrna - No Data: PC Port Failure";

  void Run(unsigned id) {
    QAction* item = m_frame->CommandAction(id);
    QVERIFY(item);
    m_frame->UpdateCommandUI();
    QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    item->trigger();
  }

  int Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      m_boxes << box->text();
      return int(QMessageBox::Ok);
    }
    if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
      ++m_chooserSeen;
      m_chooserFilters = chooser->nameFilters();
      m_chooserSuffix = chooser->defaultSuffix();
      if (!m_chooserAnswer) return int(QDialog::Rejected);
      chooser->selectFile(QString::fromStdString(*m_chooserAnswer));
      return int(QDialog::Accepted);
    }
    if (auto* viewer = qobject_cast<VTextFileViewer*>(&dialog)) {
      m_viewer.Run(*viewer);
      return m_viewer.nResult;
    }
    if (auto* log = qobject_cast<VLogDlg*>(&dialog)) {
      if (log->windowTitle() != QStringLiteral("Data Log Settings")) return int(QDialog::Rejected);
      log->show();
      if (!QTest::qWaitForWindowExposed(log)) return int(QDialog::Rejected);
      LogControls controls(*log);
      m_onDialog(*log, controls);
      return log->result();
    }
    return int(QDialog::Rejected);
  }

  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<TestDesktop> m_desktop;
  QStringList m_boxes;
  TextViewerRun m_viewer;
  QStringList m_opened;
  std::optional<std::string> m_chooserAnswer;
  int m_chooserSeen = 0;
  QStringList m_chooserFilters;
  QString m_chooserSuffix;
  std::function<void(QDialog&, LogControls&)> m_onDialog;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestDataLogging test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DataLogging.moc"
