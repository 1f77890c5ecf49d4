// The trip odometer on a view in a temporary working folder: the files a new, a pasted and a loaded
// panel make or read, a damaged trip file told when it is read, the double-click reset with its
// history line, the lock, a trip file that may not be written, the timer's repaint rule, what it
// draws where, and the properties dialog answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/VColorChooser.h"
#include "gauges/TankTrip.h"
#include "gauges/TripHistory.h"
#include "gauges/UnreadMeters.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VLayoutRadios.h"
#include "gauges/ui/VOdometer.h"
#include "gauges/ui/VOdometerDlg.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/TextViewerRun.h"
#include "tests/support/TripPanelMeters.h"
#include "tests/support/WithoutFileOverride.h"

using namespace panelshots;
using namespace trippanels;

namespace {

// The default palette's colours.
const QRgb kBack = qRgb(40, 40, 40);
const QRgb kCaptions = qRgb(255, 169, 83);
const QRgb kData = qRgb(255, 128, 0);

const MeterReading kStartMeters{1000.0, 10.0, 100.0};
const MeterReading kLaterMeters{1123.45, 12.5, 120.0};

using Box = PanelTestDialogs::Box;

using CountingOdometer = PaintCounting<VOdometer>;

}  // namespace

class TestOdometer : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    SetMeters(kStartMeters);
    QVERIFY(m_host.Show());
    m_opened.clear();
    m_dialogs.StartKeepingBoxes();
    m_dialogs.Ui().SetUrlOpener([this](const QUrl& url) {
      m_opened << url.toLocalFile();
      return true;
    });
  }
  void cleanup() {
    m_dialogs.Stop();
    m_dialogs.Ui().SetUrlOpener(nullptr);
    m_host.Clear();
    m_dir.reset();
    SetMeters({});
  }

  // A new panel starts at the meters and writes its trip file and its history header at once,
  // each under a name no other panel or file has.
  void ANewPanelWritesItsFiles() {
    VOdometer* first = New();
    VOdometer* second = New();
    const std::string name = first->m_settings.m_strFileName;
    QVERIFY(name.starts_with("Odo") && name.ends_with(".trp.xml"));
    QVERIFY(second->m_settings.m_strFileName != name);
    OdometerStart saved;
    QVERIFY(TripFile::Load(name, saved));
    QCOMPARE(saved, OdometerTrip::StartAt(kStartMeters));
    QCOMPARE(ReadFileBytes(first->HistoryFileName()), TripHistory::Header());
    QCOMPARE(FilesHere().size(), size_t{4});
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // A double click ends the trip: the start moves to the meters, and the finished trip gets its
  // line in the history, once.
  void ADoubleClickResetsAndAppendsOneHistoryLine() {
    VOdometer* odometer = Place(New());
    SetMeters(kLaterMeters);
    odometer->OnTimer();
    const OdometerValues finished = odometer->m_trip;
    QCOMPARE(finished.dMiles, kLaterMeters.dMiles - kStartMeters.dMiles);
    QTest::mouseDClick(odometer, Qt::LeftButton, {}, QPoint(80, 80));

    OdometerStart saved;
    QVERIFY(TripFile::Load(odometer->m_settings.m_strFileName, saved));
    QCOMPARE(saved, OdometerTrip::StartAt(kLaterMeters));
    QCOMPARE(odometer->m_trip, OdometerValues{});
    const std::string history = ReadFileBytes(odometer->HistoryFileName());
    QCOMPARE(history, TripHistory::Header() + TripHistory::Line(finished, false, TripHistory::Today()));
    odometer->OnTimer();
    QCOMPARE(odometer->m_trip.dMiles, 0.0);
  }

  // Locked: a double click changes nothing and says nothing.
  void ADoubleClickOnALockedPanelChangesNothing() {
    VOdometer* odometer = Place(New());
    odometer->m_settings.m_bLocked = true;
    SetMeters(kLaterMeters);
    odometer->OnTimer();
    const std::string trip = ReadFileBytes(odometer->m_settings.m_strFileName);
    const OdometerValues before = odometer->m_trip;
    QTest::mouseDClick(odometer, Qt::LeftButton, {}, QPoint(80, 80));
    QCoreApplication::processEvents();
    QCOMPARE(ReadFileBytes(odometer->m_settings.m_strFileName), trip);
    QCOMPARE(ReadFileBytes(odometer->HistoryFileName()), TripHistory::Header());
    QCOMPARE(odometer->m_trip, before);
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // A reset that cannot be saved (the trip file's name now holds a tank minder's file) is reported
  // after the click; the trip goes on and no history line is written.
  void AResetThatCannotBeSavedIsReportedAndUndone() {
    VOdometer* odometer = Place(New());
    const std::string name = odometer->m_settings.m_strFileName;
    const std::string tank = TripFile::Text(TankTrip::FillAt(kStartMeters));
    WriteFileBytes(name, tank);
    SetMeters(kLaterMeters);
    odometer->OnTimer();
    const OdometerStart before = odometer->m_start;
    QTest::mouseDClick(odometer, Qt::LeftButton, {}, QPoint(80, 80));
    QTRY_COMPARE(m_dialogs.m_boxes.size(), size_t{1});
    QCOMPARE(m_dialogs.m_boxes[0].caption, QStringLiteral("Tyrna Error"));
    QVERIFY(m_dialogs.m_boxes[0].text.startsWith(QString::fromStdString("Failed to save Trip file " + name)));
    QCOMPARE(ReadFileBytes(name), tank);
    QCOMPARE(odometer->m_start, before);
    QCOMPARE(ReadFileBytes(odometer->HistoryFileName()), TripHistory::Header());
    QVERIFY(odometer->m_trip.dMiles > 0.0);
  }

  // A reset that the disk does not take is said with the file and the reason: in a folder that
  // takes no file the trip file (the reset is undone), and with a read-only history its line (the
  // reset stands).
  void AResetTheDiskDoesNotTakeIsSaidWithItsReason_data() {
    QTest::addColumn<bool>("folderReadOnly");
    QTest::newRow("trip file") << true;
    QTest::newRow("history") << false;
  }
  void AResetTheDiskDoesNotTakeIsSaidWithItsReason() {
    QFETCH(bool, folderReadOnly);
    VOdometer* odometer = Place(New());
    const std::string name = odometer->m_settings.m_strFileName;
    const std::string history = odometer->HistoryFileName();
    SetMeters(kLaterMeters);
    odometer->OnTimer();
    const OdometerStart before = odometer->m_start;
    QVERIFY(::chmod(folderReadOnly ? "." : history.c_str(), folderReadOnly ? 0555 : 0444) == 0);
    {
      const WithoutFileOverride asAUser;
      QTest::mouseDClick(odometer, Qt::LeftButton, {}, QPoint(80, 80));
      QTRY_COMPARE(m_dialogs.m_boxes.size(), size_t{1});
    }
    ::chmod(".", 0755);
    ::chmod(history.c_str(), 0644);
    const QString text = m_dialogs.m_boxes[0].text;
    if (folderReadOnly) {
      QCOMPARE(text, QString::fromStdString("Failed to save Trip file " + name + ": Permission denied."));
      QCOMPARE(odometer->m_start, before);
    } else {
      QCOMPARE(text, QString::fromStdString(history + " could not be saved: Permission denied.\nThe trip that ended is "
                                                      "not in its history."));
      QVERIFY(!(odometer->m_start == before));
    }
    QCOMPARE(ReadFileBytes(history), TripHistory::Header());
  }

  // Paste Gauge: the copy shares the copied panel's trip file, lock included, and makes no file.
  void APasteMakesNoFiles() {
    VOdometer* source = New();
    source->m_settings.m_bLocked = true;
    source->m_settings.m_bShowInMetric = true;
    SetMeters(kLaterMeters);
    source->OnTimer();
    const std::set<std::string> before = FilesHere();
    std::unique_ptr<VPanel> copy = VPanelFactory::CreateCopy(*source);
    auto* pasted = dynamic_cast<VOdometer*>(copy.get());
    QVERIFY(pasted);
    QCOMPARE(FilesHere(), before);
    QCOMPARE(pasted->m_settings, source->m_settings);
    QCOMPARE(pasted->m_start, source->m_start);
    QCOMPARE(pasted->m_trip, source->m_trip);
    QVERIFY(!pasted->m_bConfigured);
  }

  // Read from a screen: the start from its trip file. A missing file starts the trip at the meters
  // and writes that start at once, so the trip survives the next start; a file of the other kind
  // starts it there too, silently, and is left as it is.
  void APanelFromAScreenReadsItsTripFile() {
    const OdometerStart old = OdometerTrip::StartAt(kStartMeters);
    QCOMPARE(TripFile::Save("Odo1.trp.xml", old), TripFile::SaveResult::Saved);
    const std::string tank = TripFile::Text(TankTrip::FillAt(kStartMeters));
    WriteFileBytes("Tnk1.trp.xml", tank);
    SetMeters(kLaterMeters);
    const struct {
      const char* file;
      OdometerStart start;
      bool bWritten;
    } cases[] = {{"Odo1.trp.xml", old, false},
                 {"Missing.trp.xml", OdometerTrip::StartAt(kLaterMeters), true},
                 {"Tnk1.trp.xml", OdometerTrip::StartAt(kLaterMeters), false}};
    for (const auto& c : cases) {
      std::set<std::string> expected = FilesHere();
      if (c.bWritten) expected.insert(c.file);
      std::unique_ptr<VOdometer> odometer = FromScreen(c.file);
      QCOMPARE(odometer->m_settings.m_strFileName, std::string(c.file));
      QCOMPARE(odometer->m_start, c.start);
      QVERIFY(odometer->m_bConfigured);
      QCOMPARE(FilesHere(), expected);
    }
    OdometerStart written;
    QVERIFY(TripFile::Load("Missing.trp.xml", written));
    QCOMPARE(written, OdometerTrip::StartAt(kLaterMeters));
    QCOMPARE(ReadFileBytes("Tnk1.trp.xml"), tank);
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // A damaged trip file is kept aside when the panel reads it, under a name that replaces no
  // earlier kept one, and the user hears of it then, naming the kept file; the trip starts at the
  // meters, and that start is written in its place at once: what the trip counts from then on
  // survives the next start. A file that cannot be read is left as it is, and no start is written
  // over it.
  void ADamagedTripFileIsKeptAsideAndToldWhenRead() {
    WriteFileBytes("Odo1.trp.xml.bad", "earlier damage");
    WriteFileBytes("Odo1.trp.xml", "<Root><Trip-Data>cut short");
    SetMeters(kLaterMeters);
    std::unique_ptr<VOdometer> odometer = FromScreen("Odo1.trp.xml");
    QCOMPARE(odometer->m_start, OdometerTrip::StartAt(kLaterMeters));
    QTRY_COMPARE(m_dialogs.m_boxes.size(), size_t{1});
    QCOMPARE(m_dialogs.m_boxes[0].caption, QStringLiteral("Tyrna Load Error"));
    QVERIFY2(m_dialogs.m_boxes[0].text.contains(QStringLiteral("kept as Odo1.trp.xml.bad.1.")),
             qPrintable(m_dialogs.m_boxes[0].text));
    QCOMPARE(ReadFileBytes("Odo1.trp.xml.bad.1"), std::string("<Root><Trip-Data>cut short"));
    QCOMPARE(ReadFileBytes("Odo1.trp.xml.bad"), std::string("earlier damage"));
    OdometerStart written;
    QVERIFY(TripFile::Load("Odo1.trp.xml", written));
    QCOMPARE(written, OdometerTrip::StartAt(kLaterMeters));

    // The trip counted after the failure is there at the next start.
    const MeterReading further{kLaterMeters.dMiles + 127.0, kLaterMeters.dHours + 2.0, kLaterMeters.dGallons + 3.3};
    SetMeters(further);
    odometer = FromScreen("Odo1.trp.xml");
    odometer->OnTimer();
    QCOMPARE(OdometerTrip::Items(odometer->m_settings, odometer->m_trip)[0].value, std::string("127.0"));
    QCOMPARE(m_dialogs.m_boxes.size(), size_t{1});

    // One that cannot be read stays as it is, kept from saves.
    WriteFileBytes("Locked.trp.xml", TripFile::Text(OdometerTrip::StartAt(kStartMeters)));
    QVERIFY(::chmod("Locked.trp.xml", 0) == 0);
    {
      const WithoutFileOverride asAUser;
      odometer = FromScreen("Locked.trp.xml");
      QTRY_COMPARE(m_dialogs.m_boxes.size(), size_t{2});
    }
    ::chmod("Locked.trp.xml", 0644);
    QCOMPARE(ReadFileBytes("Locked.trp.xml"), TripFile::Text(OdometerTrip::StartAt(kStartMeters)));
    QVERIFY(!std::filesystem::exists("Locked.trp.xml.bad"));
  }

  // A trip started before the meters were ever read (a new folder, its truck not yet heard) waits
  // for their first reading, across a restart too: its trip file says so, every figure shows "--"
  // until then, and the trip counts from that reading, never from 0. Nothing waits once it came,
  // and a file without the flags (every older one) is taken as the user's start.
  void ATripStartedBeforeTheMetersWereReadWaitsForThemAcrossARestart() {
    const MeterReading unread{0.0, 0.0, 0.0, false, false, false};
    SetMeters(unread);
    VOdometer* odometer = Place(New());
    odometer->OnTimer();
    const std::vector<TripItem> dashes = OdometerTrip::Items(odometer->m_settings, odometer->m_trip);
    for (const TripItem& item : dashes) QCOMPARE(item.value, std::string("--"));
    const std::string name = odometer->m_settings.m_strFileName;
    UnreadMeters waits;
    OdometerStart saved;
    QVERIFY(TripFile::Load(name, saved, nullptr, &waits));
    QCOMPARE(waits, (UnreadMeters{true, true, true, false}));

    // A restart before the truck was heard: still waiting, still dashes.
    delete odometer;
    std::unique_ptr<VOdometer> restarted = FromScreen(name.c_str());
    restarted->OnTimer();
    QCOMPARE(OdometerTrip::Items(restarted->m_settings, restarted->m_trip), dashes);

    // The truck's first readings: the trip counts from them.
    const MeterReading first{120000.0, 8000.0, 15000.0};
    SetMeters(first);
    restarted->OnTimer();
    QCOMPARE(OdometerTrip::Items(restarted->m_settings, restarted->m_trip),
             (std::vector<TripItem>{{"Distance", "Miles", "0.0"},
                                    {"Fuel", "Gallons", "0.0"},
                                    {"Time", "", "0:00"},
                                    {"Speed", "MPH", "--"},
                                    {"Economy", "MPG", "--"}}));
    QVERIFY(TripFile::Load(name, saved, nullptr, &waits));
    QCOMPARE(saved, OdometerTrip::StartAt(first));
    QCOMPARE(waits, UnreadMeters{});

    // Read in the last run (Odometer.xml holds them) before the panel took them: taken at once.
    QCOMPARE(TripFile::Save(name, OdometerTrip::StartAt(unread), nullptr, nullptr, UnreadMeters::Of(unread)),
             TripFile::SaveResult::Saved);
    restarted = FromScreen(name.c_str());
    QCOMPARE(restarted->m_start, OdometerTrip::StartAt(first));
    QCOMPARE(restarted->m_trip.dMiles, 0.0);

    // A file without the flags is the user's start, read or not: Start From Day One kept so.
    QCOMPARE(TripFile::Save(name, OdometerTrip::DayOne()), TripFile::SaveResult::Saved);
    restarted = FromScreen(name.c_str());
    QCOMPARE(restarted->m_trip.dMiles, first.dMiles);
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // The timer repaints when a text shown changed (the miles to a tenth), and only then.
  void TheTimerRepaintsOnlyOnAChange() {
    auto* odometer = new CountingOdometer(PanelOrigin::Pasted());
    Place(odometer);
    QTRY_VERIFY(odometer->m_nPaints > 0);
    odometer->OnTimer();
    QTRY_VERIFY(odometer->m_painted == OdometerTrip::Items(odometer->m_settings, odometer->m_trip));
    QCoreApplication::processEvents();
    odometer->m_nPaints = 0;
    odometer->OnTimer();
    QCoreApplication::processEvents();
    QCOMPARE(odometer->m_nPaints, 0);
    SetMeters({kStartMeters.dMiles + 0.5, kStartMeters.dHours, kStartMeters.dGallons});
    odometer->OnTimer();
    QTRY_COMPARE(odometer->m_nPaints, 1);
    QVERIFY(odometer->IsTimerRunning());
    QTest::keyRelease(odometer, Qt::Key_Delete);
    QVERIFY(!odometer->IsTimerRunning());
  }

  // Side by side the captions stand in the top row, the values in the middle, the units at the
  // bottom; in rows the values stand left of the labels. Nothing shown: the background alone.
  void ItemsStandInTheirCells() {
    VOdometer* odometer = Place(New(), QRect(0, 0, 400, 160));
    odometer->m_settings.m_bLayoutHorizontal = true;
    SetMeters(kLaterMeters);
    odometer->OnTimer();
    QImage image = Shot(odometer);
    // Four rows of 40; the panel's 1-pixel border left out.
    QVERIFY(CountColor(image, QRect(1, 1, 398, 39), kCaptions) > 0);
    QVERIFY(CountColor(image, QRect(1, 40, 398, 80), kData) > 0);
    QVERIFY(CountColor(image, QRect(1, 120, 398, 39), kCaptions) > 0);
    QCOMPARE(CountColor(image, QRect(1, 40, 398, 80), kCaptions), 0);
    QCOMPARE(CountColor(image, QRect(1, 1, 398, 39), kData) + CountColor(image, QRect(1, 120, 398, 39), kData), 0);

    // One row per item: values end 5 pixels before the labels at 2 x (400 / 3) = 266.
    odometer->m_settings.m_bLayoutHorizontal = false;
    odometer->m_bFontDirty = true;
    image = Shot(odometer);
    QVERIFY(CountColor(image, QRect(1, 1, 260, 158), kData) > 0);
    QCOMPARE(CountColor(image, QRect(261, 1, 138, 158), kData), 0);
    QVERIFY(CountColor(image, QRect(266, 1, 133, 158), kCaptions) > 0);
    QCOMPARE(CountColor(image, QRect(1, 1, 265, 158), kCaptions), 0);

    OdometerSettings& s = odometer->m_settings;
    s.m_bShowMiles = s.m_bShowFuel = s.m_bShowHours = s.m_bShowSpeed = s.m_bShowMpg = false;
    image = Shot(odometer);
    QCOMPARE(CountColor(image, QRect(1, 1, 398, 158), kBack), 398 * 158);
  }

  // The dialog shows the panel's settings; the user changes them; OK writes them back.
  void ThePropertiesShowAndChangeTheSettings() {
    VOdometer* odometer = Place(New());
    g_bScreenModified = false;
    QString title;
    QStringList checked;
    int alignment = -2, layout = -2;
    QString mpgLabel, mpgLabelMetric;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VOdometerDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      title = dlg->windowTitle();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>())
        if (check->isChecked()) checked << check->text();
      alignment = dlg->AlignmentRadios()->Index();
      layout = dlg->LayoutRadios()->Index();
      mpgLabel = dlg->MpgCheck()->text();
      dlg->MetricCheck()->click();
      mpgLabelMetric = dlg->MpgCheck()->text();
      dlg->AlignmentRadios()->Button(2)->click();
      dlg->LayoutRadios()->Button(0)->click();
      dlg->LockedCheck()->click();
      return int(QDialog::Accepted);
    };
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(title, QStringLiteral("Odometer Properties"));
    checked.sort();
    QCOMPARE(checked, (QStringList{"Show Average Speed", "Show Captions", "Show Distance", "Show Fuel Used", "Show MPG",
                                   "Show Run Time", "Show Units"}));
    QCOMPARE(alignment, 0);
    QCOMPARE(layout, 1);
    QCOMPARE(mpgLabel, QStringLiteral("Show MPG"));
    QCOMPARE(mpgLabelMetric, QStringLiteral("Show L/100Km"));
    QVERIFY(odometer->m_settings.m_bShowInMetric);
    QVERIFY(odometer->m_settings.m_bLocked);
    QVERIFY(odometer->m_settings.m_bLayoutHorizontal);
    QCOMPARE(odometer->m_settings.m_nFontFormat, 2);
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), odometer);
  }

  // While Locked is ticked, Reset Trip, Start From Day One and Change Data File refuse with
  // "Odometer is Locked" and the dialog stays open; View History still opens the history.
  void ALockedTripRefusesItsActions() {
    TestDesktop desktop;
    desktop.InstallProgramFor("text/plain");
    VOdometer* odometer = Place(New());
    odometer->m_settings.m_bLocked = true;
    const std::string trip = ReadFileBytes(odometer->m_settings.m_strFileName);
    int results = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VOdometerDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      for (QPushButton* button : {dlg->ResetTripButton(), dlg->DayOneButton(), dlg->ChangeDataFileButton()}) {
        button->click();
        results += dlg->result();
      }
      dlg->ViewHistoryButton()->click();
      return int(QDialog::Rejected);
    };
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(results, 0);
    QCOMPARE(m_dialogs.m_boxes.size(), size_t{3});
    for (const Box& box : m_dialogs.m_boxes) {
      QCOMPARE(box.caption, QStringLiteral("Odometer Error"));
      QCOMPARE(box.text, QStringLiteral("Odometer is Locked"));
    }
    QCOMPARE(ReadFileBytes(odometer->m_settings.m_strFileName), trip);
    QCOMPARE(m_opened,
             QStringList{QString::fromStdString(std::filesystem::absolute(odometer->HistoryFileName()).string())});
  }

  // On a PC whose desktop has no program for text files, View History shows the trip history in
  // the program's own window over the properties, at its newest trip, and the desktop is not asked.
  void WithoutADesktopProgramViewHistoryShowsTheHistoryItself() {
    TestDesktop desktop;
    VOdometer* odometer = Place(New());
    std::string last;
    for (const MeterReading& meters : {kLaterMeters, MeterReading{1200.0, 15.0, 130.0}}) {
      SetMeters(meters);
      odometer->OnTimer();
      last = TripHistory::Line(odometer->m_trip, false, TripHistory::Today());
      QTest::mouseDClick(odometer, Qt::LeftButton, {}, QPoint(80, 80));
    }
    QVERIFY(ReadFileBytes(odometer->HistoryFileName()).ends_with(last));
    TextViewerRun run;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (auto* viewer = qobject_cast<VTextFileViewer*>(&dialog)) {
        run.Run(*viewer);
        return run.nResult;
      }
      if (auto* dlg = qobject_cast<VOdometerDlg*>(&dialog)) dlg->ViewHistoryButton()->click();
      return int(QDialog::Rejected);
    };
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    QVERIFY2(run.Faults().isEmpty(), qPrintable(run.Faults()));
    QCOMPARE(run.note, QString::fromStdString(std::filesystem::absolute(odometer->HistoryFileName()).string()));
    QCOMPARE(run.nLines, 4 + 2);
    QCOMPARE(run.lastLineInView, QString::fromStdString(last.substr(0, last.size() - 2)));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // Reset Trip in the dialog: saved, then the history line in the unit system ticked there.
  void ResetTripFromTheDialogWritesTheLineInTheDialogsUnits() {
    VOdometer* odometer = Place(New());
    SetMeters(kLaterMeters);
    odometer->OnTimer();
    const OdometerValues finished = odometer->m_trip;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VOdometerDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      dlg->MetricCheck()->click();
      dlg->ResetTripButton()->click();
      return dlg->result();
    };
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(ReadFileBytes(odometer->HistoryFileName()),
             TripHistory::Header() + TripHistory::Line(finished, true, TripHistory::Today()));
    OdometerStart saved;
    QVERIFY(TripFile::Load(odometer->m_settings.m_strFileName, saved));
    QCOMPARE(saved, OdometerTrip::StartAt(kLaterMeters));
    QCOMPARE(odometer->m_trip.dMiles, 0.0);
  }

  // Start From Day One: every start value 0, so the trip is the meters' totals; no history line.
  void StartFromDayOne() {
    VOdometer* odometer = Place(New());
    SetMeters(kLaterMeters);
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VOdometerDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      dlg->DayOneButton()->click();
      return dlg->result();
    };
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    OdometerStart saved{1, 1, 1, 1, 1};
    QVERIFY(TripFile::Load(odometer->m_settings.m_strFileName, saved));
    QCOMPARE(saved, OdometerTrip::DayOne());
    QCOMPARE(odometer->m_trip.dMiles, kLaterMeters.dMiles);
    QCOMPARE(odometer->m_trip.dHours, kLaterMeters.dHours);
    QCOMPARE(ReadFileBytes(odometer->HistoryFileName()), TripHistory::Header());
  }

  // Change Data File takes another odometer's trip file, and refuses a tank minder's with a
  // message, keeping the old one.
  void ChangeDataFileTakesOnlyAnOdometersTripFile() {
    VOdometer* odometer = Place(New());
    const std::string own = odometer->m_settings.m_strFileName;
    const OdometerStart other{1, 2, 3, 4, 5};
    QCOMPARE(TripFile::Save("Other.trp.xml", other), TripFile::SaveResult::Saved);
    WriteFileBytes("Tank.trp.xml", TripFile::Text(TankTrip::FillAt(kStartMeters)));
    const std::string here = std::filesystem::current_path().string() + "/";
    std::string answer;
    FileChoice seen;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
        seen.filter = chooser->nameFilters().join(";;").toStdString();
        seen.initialPath = chooser->directory().absolutePath().toStdString();
        chooser->selectFile(QString::fromStdString(answer));
        return int(QDialog::Accepted);
      }
      auto* dlg = qobject_cast<VOdometerDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      dlg->ChangeDataFileButton()->click();
      return int(QDialog::Accepted);
    };
    answer = here + "Tank.trp.xml";
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(odometer->m_settings.m_strFileName, own);
    QCOMPARE(m_dialogs.m_boxes.size(), size_t{1});
    QCOMPARE(m_dialogs.m_boxes[0].caption, QStringLiteral("Odometer Error"));
    QCOMPARE(seen.filter, std::string("TRP.XML Files (*.trp.xml)"));
    QCOMPARE(seen.initialPath + "/", here);

    answer = here + "Other.trp.xml";
    odometer->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(odometer->m_settings.m_strFileName, answer);
    QCOMPARE(odometer->m_start, other);
    QCOMPARE(m_dialogs.m_boxes.size(), size_t{1});
  }

private:
  VOdometer* New() {
    auto* odometer = new VOdometer(PanelOrigin::New());
    odometer->m_bConfigured = true;
    g_panelList.push_back(odometer);
    return odometer;
  }
  VOdometer* Place(VOdometer* odometer, const QRect& rect = QRect(0, 0, 160, 160)) {
    if (std::find(g_panelList.begin(), g_panelList.end(), odometer) == g_panelList.end())
      g_panelList.push_back(odometer);
    odometer->m_rect = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    odometer->CreatePanel(m_host.get());
    return odometer;
  }
  std::unique_ptr<VOdometer> FromScreen(const char* fileName) {
    OdometerSettings s;
    s.m_strFileName = fileName;
    return PanelTestHost::FromScreen<VOdometer>(s);
  }

  PanelTestDialogs m_dialogs;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
  QStringList m_opened;
};

QTEST_MAIN(TestOdometer)
#include "tst_VOdometer.moc"
