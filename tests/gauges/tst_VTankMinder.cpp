// The tank minder on a view in a temporary working folder: the trip file a new, a pasted and a
// loaded panel make or read, Fill Tank by double click and from the dialog, the recent and this
// tank's economy on the panel, and the properties dialog answered as a user would: its labels, the
// numbers it opens with, what a typed number does and what it refuses.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "gauges/TripFile.h"
#include "gauges/ui/VLayoutRadios.h"
#include "gauges/ui/VTankMinder.h"
#include "gauges/ui/VTankMinderDlg.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/StillValueStore.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TripPanelMeters.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace trippanels;

namespace {

const MeterReading kFillMeters{1000.0, 50.0, 200.0};

// The recent economy in the catalogue and the store: 502 English, 602 metric.
void StoreRecentEconomy(float mpg, float per100) {
  for (uint16_t pid : {TankTrip::kRecentMpgPid, TankTrip::kRecentLper100KmPid}) {
    auto p = std::make_unique<VParameter>();
    p->m_wPid = pid;
    g_parameterList.AddTail(std::move(p));
  }
  g_pJ1939Parser->SetValue(TankTrip::kRecentMpgPid, 0, mpg * 0.4251f, mpg);
  // What the recent economy rests on: road speed and the instant economy.
  g_pJ1939Parser->SetValue(84, 0, 96.6f, 60.0f);
  g_pJ1939Parser->SetValue(184, 0, mpg * 0.4251f, mpg);
  g_pJ1939Parser->SetValue(TankTrip::kRecentLper100KmPid, 0, per100, per100);
}

}  // namespace

class TestTankMinder : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }

  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    SetMeters(kFillMeters);
    StoreRecentEconomy(6.0f, 39.2f);
    QVERIFY(m_host.Show());
    m_dialogs.StartKeepingBoxes();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    m_dir.reset();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
    SetMeters({});
  }

  // A new panel fills its tank at the meters and writes its trip file at once; two made in the
  // same second take different names.
  void ANewPanelWritesItsTripFile() {
    VTankMinder* first = New();
    VTankMinder* second = New();
    const std::string name = first->m_settings.m_strFileName;
    QVERIFY(name.starts_with("Tnk") && name.ends_with(".trp"));
    QVERIFY(second->m_settings.m_strFileName != name);
    QCOMPARE(first->TripFilePath(), name + ".xml");
    QCOMPARE(ReadFileBytes(first->TripFilePath()), TripFile::Text(TankTrip::FillAt(kFillMeters)));
    QCOMPARE(FilesHere().size(), size_t{2});
    // A full tank on the recent economy at the first tick.
    first->OnTimer();
    QCOMPARE(first->m_values.dGallonsLeft, 100.0);
    QCOMPARE(first->m_values.dRangeMiles, 600.0);
    QVERIFY(first->m_values.bRecentEconomy);
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // A double click fills the tank: the fill point moves to the meters and is saved, and the panel
  // shows a full tank at once.
  void ADoubleClickFillsTheTank() {
    VTankMinder* tank = Place(New());
    const MeterReading later{1400.0, 60.0, 260.0};
    SetMeters(later);
    tank->OnTimer();
    QCOMPARE(tank->m_values.dGallonsLeft, 40.0);
    QTest::mouseDClick(tank, Qt::LeftButton, {}, QPoint(80, 80));
    TankStart saved;
    QVERIFY(TripFile::Load(tank->TripFilePath(), saved));
    QCOMPARE(saved, TankTrip::FillAt(later));
    QCOMPARE(tank->m_values.dGallonsLeft, 100.0);
    QCOMPARE(tank->m_values.dRangeMiles, 600.0);
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // Without the recent economy chosen, "This Tank" takes over once a gallon has been used.
  void ThisTanksEconomyAfterAGallon() {
    VTankMinder* tank = New();
    tank->m_settings.m_bUseRollingMpg = false;
    SetMeters({1005.0, 50.1, 200.5});
    tank->OnTimer();
    QVERIFY(tank->m_values.bRecentEconomy);
    SetMeters({1065.0, 52.0, 210.0});
    tank->OnTimer();
    QVERIFY(!tank->m_values.bRecentEconomy);
    QCOMPARE(tank->m_values.dMpg, 6.5);
    QCOMPARE(tank->m_values.dRangeMiles, 6.5 * 90.0);
  }

  // Read from a screen: the fill point from its trip file; without one the user hears of it (after
  // the load) and the tank is full at the meters, a fill written at once so that the tank counted
  // from it survives the next start.
  void APanelFromAScreenReadsItsTripFile() {
    const TankStart old = TankTrip::FillAt({500.0, 20.0, 80.0});
    QCOMPARE(TripFile::Save("Tnk1.trp.xml", old), TripFile::SaveResult::Saved);
    std::set<std::string> expected = FilesHere();
    std::unique_ptr<VTankMinder> tank = FromScreen("Tnk1.trp");
    QCOMPARE(tank->m_start, old);
    QVERIFY(m_dialogs.m_boxes.empty());

    tank = FromScreen("Tnk2.trp");
    QCOMPARE(tank->m_start, TankTrip::FillAt(kFillMeters));
    QTRY_COMPARE(m_dialogs.m_boxes.size(), size_t{1});
    QCOMPARE(m_dialogs.m_boxes[0].caption, QStringLiteral("Tyrna Load Error"));
    QCOMPARE(m_dialogs.m_boxes[0].text, QStringLiteral("Failed to load Trip file, defaulting values"));
    expected.insert("Tnk2.trp.xml");
    QCOMPARE(FilesHere(), expected);
    SetMeters({1065.0, 52.0, 210.0});
    tank = FromScreen("Tnk2.trp");
    QCOMPARE(tank->m_start, TankTrip::FillAt(kFillMeters));
    tank->OnTimer();
    QCOMPARE(tank->m_values.dGallonsLeft, 90.0);
    QCOMPARE(m_dialogs.m_boxes.size(), size_t{1});
  }

  // A tank filled before the meters were ever read waits for their first reading, across a
  // restart too: fuel left and range show "--" until then, and the tank is full at that reading.
  void ATankFilledBeforeTheMetersWereReadWaitsForThemAcrossARestart() {
    StoreRecentEconomy(6.0f, 39.2f);
    SetMeters({0.0, 0.0, 0.0, false, false, false});
    VTankMinder* tank = New();
    tank->m_settings.m_dTankSize = 185.0;
    tank->OnTimer();
    QCOMPARE(TankTrip::Items(tank->m_settings, tank->m_values),
             (std::vector<TripItem>{{"To Empty", "Miles", "--"}, {"Fuel", "Gallons", "--"}, {"Recent", "MPG", "6.0"}}));
    const std::string name = tank->m_settings.m_strFileName;
    delete tank;

    TankMinderSettings s;
    s.m_strFileName = name;
    s.m_dTankSize = 185.0;
    std::unique_ptr<VTankMinder> restarted = PanelTestHost::FromScreen<VTankMinder>(s);
    SetMeters({120000.0, 8000.0, 15000.0});
    restarted->OnTimer();
    QCOMPARE(
        TankTrip::Items(restarted->m_settings, restarted->m_values),
        (std::vector<TripItem>{{"To Empty", "Miles", "1110"}, {"Fuel", "Gallons", "185.0"}, {"Recent", "MPG", "6.0"}}));
    TankStart saved;
    UnreadMeters waits{true, true, true, true};
    QVERIFY(TripFile::Load(restarted->TripFilePath(), saved, nullptr, &waits));
    QCOMPARE(saved, TankTrip::FillAt({120000.0, 8000.0, 15000.0}));
    QCOMPARE(waits, UnreadMeters{});
    QVERIFY(m_dialogs.m_boxes.empty());
  }

  // Paste Gauge: the copy shares the copied panel's tank and makes no file.
  void APasteMakesNoFiles() {
    VTankMinder* source = New();
    source->m_settings.m_dTankSize = 150.0;
    const std::set<std::string> before = FilesHere();
    std::unique_ptr<VPanel> copy = VPanelFactory::CreateCopy(*source);
    auto* pasted = dynamic_cast<VTankMinder*>(copy.get());
    QVERIFY(pasted);
    QCOMPARE(FilesHere(), before);
    QCOMPARE(pasted->m_settings, source->m_settings);
    QCOMPARE(pasted->m_start, source->m_start);
  }

  // The dialog's labels, and the numbers it opens with; opening and closing it with OK, also after
  // a switch of units, changes nothing of the tank.
  void OpeningAndClosingTheDialogChangesNothing() {
    VTankMinder* tank = Place(New());
    SetMeters({1100.0, 52.0, 237.8});
    const TankStart start = tank->m_start;
    const std::string file = ReadFileBytes(tank->TripFilePath());
    QString title, size, level, unit, rolling, mpg;
    QString metricSize, metricLevel, metricUnit, metricRolling, metricMpg;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VTankMinderDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      title = dlg->windowTitle();
      size = dlg->SizeEdit()->text();
      level = dlg->LevelEdit()->text();
      unit = dlg->SizeUnit()->text() + dlg->LevelUnit()->text();
      rolling = dlg->RollingCheck()->text();
      mpg = dlg->MpgCheck()->text();
      dlg->MetricCheck()->click();
      metricSize = dlg->SizeEdit()->text();
      metricLevel = dlg->LevelEdit()->text();
      metricUnit = dlg->SizeUnit()->text() + dlg->LevelUnit()->text();
      metricRolling = dlg->RollingCheck()->text();
      metricMpg = dlg->MpgCheck()->text();
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
      return dlg->result();
    };
    tank->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(title, QStringLiteral("Tank Minder Properties"));
    QCOMPARE(size, QStringLiteral("100"));
    QCOMPARE(level, QStringLiteral("62"));
    QCOMPARE(unit, QStringLiteral("Gal.Gal."));
    QCOMPARE(rolling, QStringLiteral("Use Recent MPG"));
    QCOMPARE(mpg, QStringLiteral("Show MPG"));
    QCOMPARE(metricSize, QStringLiteral("378"));
    QCOMPARE(metricLevel, QStringLiteral("234"));
    QCOMPARE(metricUnit, QStringLiteral("Lit.Lit."));
    QCOMPARE(metricRolling, QStringLiteral("Use Recent L/100Km"));
    QCOMPARE(metricMpg, QStringLiteral("Show L/100Km"));
    QVERIFY(tank->m_settings.m_bShowInMetric);
    QCOMPARE(tank->m_settings.m_dTankSize, 100.0);
    QCOMPARE(tank->m_settings.m_dTankSizeMetric, 378.5412);
    QCOMPARE(tank->m_start, start);
    QCOMPARE(ReadFileBytes(tank->TripFilePath()), file);
  }

  // A level typed in makes the fuel left that level on the side shown, and this tank's economy
  // stays that of the fuel burnt since the fill; numbers that are no whole number from 0 to 999
  // are refused and the dialog stays open.
  void ATypedLevelSetsTheFuelLeft() {
    VTankMinder* tank = Place(New());
    tank->m_settings.m_bUseRollingMpg = false;
    SetMeters({1100.0, 52.0, 237.8});
    tank->OnTimer();
    const double dMpg = tank->m_values.dMpg;
    QVERIFY(!tank->m_values.bRecentEconomy);
    QStringList refusals;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VTankMinderDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      for (const char* typed : {"abc", "1000", "-1", "80"}) {
        dlg->LevelEdit()->selectAll();
        QTest::keyClicks(dlg->LevelEdit(), QString::fromLatin1(typed));
        const size_t boxes = m_dialogs.m_boxes.size();
        dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
        refusals << (m_dialogs.m_boxes.size() > boxes ? m_dialogs.m_boxes.back().text : QString());
      }
      return dlg->result();
    };
    tank->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(refusals, (QStringList{"Enter an integer.", "Enter an integer between 0 and 999.",
                                    "Enter an integer between 0 and 999.", ""}));
    tank->OnTimer();
    QCOMPARE(tank->m_values.dGallonsLeft, 80.0);
    QCOMPARE(tank->m_values.dMpg, dMpg);
    QVERIFY(!tank->m_values.bRecentEconomy);
    QCOMPARE(tank->m_values.dRangeMiles, dMpg * 80.0);
    QCOMPARE(tank->m_settings.m_dTankSize, 100.0);
    TankStart saved;
    QVERIFY(TripFile::Load(tank->TripFilePath(), saved));
    QCOMPARE(saved, tank->m_start);
  }

  // More used than the tank holds: the level opens as 0, and Fill Tank in the dialog fills it.
  void FillTankFromTheDialogWhenMoreWasUsedThanTheTankHolds() {
    VTankMinder* tank = Place(New());
    const MeterReading later{2000.0, 70.0, 330.0};
    SetMeters(later);
    QString level;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VTankMinderDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      level = dlg->LevelEdit()->text();
      dlg->FillTankButton()->click();
      return dlg->result();
    };
    tank->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(level, QStringLiteral("0"));
    QVERIFY(m_dialogs.m_boxes.empty());
    TankStart saved;
    QVERIFY(TripFile::Load(tank->TripFilePath(), saved));
    QCOMPARE(saved, TankTrip::FillAt(later));
    tank->OnTimer();
    QCOMPARE(tank->m_values.dGallonsLeft, 100.0);
    QVERIFY(g_bScreenModified);
  }

private:
  VTankMinder* New() {
    auto* tank = new VTankMinder(PanelOrigin::New());
    tank->m_bConfigured = true;
    g_panelList.push_back(tank);
    return tank;
  }
  VTankMinder* Place(VTankMinder* tank) {
    tank->m_rect = {0, 0, 160, 160};
    tank->CreatePanel(m_host.get());
    return tank;
  }
  std::unique_ptr<VTankMinder> FromScreen(const char* fileName) {
    TankMinderSettings s;
    s.m_strFileName = fileName;
    return PanelTestHost::FromScreen<VTankMinder>(s);
  }

  PanelTestDialogs m_dialogs;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
};

QTEST_MAIN(TestTankMinder)
#include "tst_VTankMinder.moc"
