// The catalogue's dialogs as the user works them from the Advanced menu of the real frame: the
// Parameter Editor (edit, add and delete, then Cancel or OK; two definitions of one name; the
// numbers it refuses; a gauge whose definition goes), the PID Sniffer on a live link to the box
// simulator, and Engine Corrections (the preview, meters never read, the multipliers saved, what OK
// refuses). Every dialog is answered by the program's dialog runner, as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/LifetimeMeters.h"
#include "app/MainMenu.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VLinkBanner.h"
#include "gauges/MultiBarSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/SimpleGaugeSettings.h"
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VSimpleGauge.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/CatalogueFields.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/ui/VCorrectionsDlg.h"
#include "vehicle/ui/VParameterEditor.h"
#include "vehicle/ui/VPidSniffer.h"

namespace {

CTyrnaApp& App() { return *TheApp(); }

template <typename T>
T* Child(QDialog& dialog, const char* name) {
  T* child = dialog.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control named %s", name);
  return child;
}

// What a dialog's edit shows, and the user's typing over all of it.
QString FieldText(QDialog& dialog, const char* name) { return Child<QLineEdit>(dialog, name)->text(); }
void TypeInto(QDialog& dialog, const char* name, const char* typed) {
  QLineEdit* edit = Child<QLineEdit>(dialog, name);
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromLatin1(typed));
}

QPushButton* Button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// A number typed into a field that OK refuses, and the message that says why.
struct Refused {
  const char* field;
  const char* typed;
  const char* message;
};

// The catalogue that a file holds.
std::vector<std::string> CatalogueIn(const std::string& path) {
  const std::vector<std::string> inUse = CatalogueFields();
  std::vector<std::unique_ptr<VParameter>> kept;
  while (!g_parameterList.IsEmpty()) {
    kept.push_back(std::make_unique<VParameter>(*g_parameterList.GetHead()));
    g_parameterList.Remove(g_parameterList.GetHead());
  }
  // The loader reads the working folder's file; put the one asked for there for a moment.
  const std::string current = ReadFileBytes("ParamData.xml");
  WriteFileBytes("ParamData.xml", ReadFileBytes(path));
  VParameter loader;
  const int result = loader.LoadParameters();
  std::vector<std::string> loaded = result == 0 ? CatalogueFields() : std::vector<std::string>{"load failed"};
  WriteFileBytes("ParamData.xml", current);
  g_parameterList.RemoveAll();
  for (auto& p : kept) g_parameterList.AddTail(std::move(p));
  return loaded;
}

int RowNamed(QListWidget* list, const QString& name) {
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  return found.isEmpty() ? -1 : list->row(found.front());
}

// The line of a number in the sniffer's list; -1 when it is not listed.
int RowOfNumber(QListWidget* list, uint16_t number) {
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->data(Qt::UserRole).toUInt() == number) return row;
  return -1;
}

// A panel as its window shows it (the window's backing store), not drawn anew.
QImage OnScreen(QWidget* panel) {
  const QPoint at = panel->mapTo(panel->window(), QPoint(0, 0));
  return panel->screen()
      ->grabWindow(panel->window()->winId(), at.x(), at.y(), panel->width(), panel->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestCatalogueDialogs : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    m_captions.clear();
    m_opened = 0;
    m_onDialog = [](QDialog& dialog) { return dialog.result(); };
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    CopyShippedData({"ParamData.xml"});
    m_shipped = ReadFileBytes("ParamData.xml");
    QVERIFY(LifetimeMeters::SaveOdometer());
    m_settings = ShellSettings();
    m_settings.m_strPort = "/dev/tyrna-test-no-such-port";
    m_settings.m_strEngineName.clear();
    m_settings.m_placement.showCmd = WindowPlacement::kShowNormal;
    m_settings.m_placement.rcNormalPosition = {0, 0, 760, 560};
  }
  void cleanup() {
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    m_dir.reset();
    ResetShellGlobals();
  }

  // --- Parameter Editor ---

  void EditAddAndDeleteThenCancelOrOk_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("Cancel") << false;
    QTest::newRow("OK") << true;
  }
  // Renaming and changing a definition, adding two of the same name (each reachable by its own
  // item) and deleting one: Cancel gives back the catalogue the editor opened on and writes
  // nothing; OK writes what the editor left into both copies.
  void EditAddAndDeleteThenCancelOrOk() {
    QFETCH(bool, ok);
    Start();
    const std::vector<std::string> opened = CatalogueFields();
    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "parameters");
      auto* name = Child<QLineEdit>(dialog, "name");
      auto* pid = Child<QLineEdit>(dialog, "pid");
      auto* gaugeMax = Child<QLineEdit>(dialog, "gaugeMax");
      // Opened on the first item in alphabetical order.
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameter Editor"));
        QCOMPARE(list->count(), int(g_parameterList.GetCount()));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->item(0)->text(), QStringLiteral("ABS Battery Volts"));
        QCOMPARE(name->text(), list->item(0)->text());
        QCOMPARE(pid->text(), QStringLiteral("8"));

        const int tach = RowNamed(list, QStringLiteral("Engine Speed"));
        list->setCurrentRow(tach);
        QCOMPARE(pid->text(), QStringLiteral("190"));
        QCOMPARE(gaugeMax->text(), QStringLiteral("3000"));
        name->setText(QStringLiteral("Tach"));
        gaugeMax->setText(QStringLiteral("3200"));
        Child<QLineEdit>(dialog, "metricUnit")->setText(QStringLiteral("U/min"));
        list->setCurrentRow(RowNamed(list, QStringLiteral("Oil Pressure")));
        // The renamed item keeps its place; the definition took every edit.
        QCOMPARE(list->item(tach)->text(), QStringLiteral("Tach"));
        QCOMPARE(FindParameter(190)->m_strName, std::string("Tach"));
        QCOMPARE(FindParameter(190)->m_fGaugeMax, 3200.0f);
        QCOMPARE(FindParameter(190)->m_strMetricUnit, std::string("U/min"));
        QCOMPARE(pid->text(), QStringLiteral("100"));

        Child<QPushButton>(dialog, "new")->click();
        QCOMPARE(list->currentItem()->text(), QStringLiteral("NEW GAUGE"));
        QCOMPARE(name->text(), QStringLiteral("NEW GAUGE"));
        QCOMPARE(Child<QLineEdit>(dialog, "abbreviation")->text(), QStringLiteral("NEW"));
        QCOMPARE(pid->text(), QStringLiteral("0"));
        QCOMPARE(Child<QLineEdit>(dialog, "format")->text(), QStringLiteral("%.1f"));
        QCOMPARE(Child<QLineEdit>(dialog, "multiplier")->text(), QStringLiteral("1"));
        pid->setText(QStringLiteral("700"));
        Child<QPushButton>(dialog, "new")->click();
        pid->setText(QStringLiteral("701"));
        Child<QLineEdit>(dialog, "highRed")->setText(QStringLiteral("42.5"));
        const QList<QListWidgetItem*> twins = list->findItems(QStringLiteral("NEW GAUGE"), Qt::MatchExactly);
        QCOMPARE(twins.size(), 2);
        // Each item shows its own definition, also where the names are the same.
        QStringList pids;
        QListWidgetItem* first = nullptr;
        for (QListWidgetItem* item : twins) {
          list->setCurrentItem(item);
          pids << pid->text();
          if (pid->text() == QStringLiteral("700")) first = item;
        }
        pids.sort();
        QCOMPARE(pids, (QStringList{"700", "701"}));
        list->setCurrentItem(first);
        QCOMPARE(pid->text(), QStringLiteral("700"));
        Child<QPushButton>(dialog, "delete")->click();
        QCOMPARE(list->findItems(QStringLiteral("NEW GAUGE"), Qt::MatchExactly).size(), 1);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(name->text(), list->item(0)->text());
        QVERIFY(!ParameterExists(700));
        QVERIFY(ParameterExists(701));
      }();
      Button(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      return dialog.result();
    };
    Run(MainMenu::kParameterEditor);
    if (Failed()) return;
    QCOMPARE(m_opened, 1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('|')));

    if (!ok) {
      QCOMPARE(CatalogueFields(), opened);
      QCOMPARE(ReadFileBytes("ParamData.xml"), m_shipped);
      QVERIFY(!std::filesystem::exists("backup/ParamData.xml"));
      return;
    }
    QCOMPARE(g_parameterList.GetCount(), opened.size() + 1);
    QCOMPARE(FindParameter(701)->m_fHighRed, 42.5f);
    QCOMPARE(CatalogueIn("ParamData.xml"), CatalogueFields());
    QCOMPARE(ReadFileBytes("backup/ParamData.xml"), ReadFileBytes("ParamData.xml"));
  }

  // A number that a field cannot take, or a format the display cannot use, is refused with the
  // message of its kind of field, the field gets the focus, and nothing is taken: OK keeps the
  // dialog open, another selection goes back to the definition.
  void WhatIsTypedIsCheckedAndTheFieldFocused() {
    Start();
    // More digits than the edit shows: left alone, it is taken back exactly. A format the file
    // held, left alone, stays as it was.
    FindParameter(8)->m_fHighYellow = 1.05f / 1.1f;
    FindParameter(8)->m_strFormat = "%d";
    const std::vector<std::string> opened = CatalogueFields();
    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "parameters");
      [&] {
        const Refused cases[] = {
            {"pid", "70000", "Enter an integer between 0 and 65535."},
            {"pid", "-1", "Enter a positive integer."},
            {"pid", "8x", "Enter a positive integer."},
            {"gaugeMin", "abc", "Enter a number."},
            {"gaugeMax", "1,5", "Enter a number."},
            {"lowRed", "", "Enter a number."},
            {"highYellow", "nan", "Enter a number."},
            {"offset", "1e39", "Enter a number."},
            {"multiplier", "0", "Enter a number other than 0 for Multiplier."},
            {"multiplier", "inf", "Enter a number."},
            {"format", "%.1d", "Enter a format for Format that shows one number, such as %.1f."},
            {"format", "abc", "Enter a format for Format that shows one number, such as %.1f."},
            {"format", "%.1f %s", "Enter a format for Format that shows one number, such as %.1f."},
        };
        for (const Refused& c : cases) {
          auto* edit = Child<QLineEdit>(dialog, c.field);
          const QString was = edit->text();
          ExpectOkRefused(dialog, edit, c);
          if (Failed()) return;

          m_boxes.clear();
          list->setCurrentRow(3);
          QCOMPARE(m_boxes, QStringList{QString::fromLatin1(c.message)});
          QCOMPARE(list->currentRow(), 0);
          edit->setText(was);
        }
        QCOMPARE(CatalogueFields(), opened);
      }();
      Button(dialog, QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    Run(MainMenu::kParameterEditor);
    if (Failed()) return;
    QCOMPARE(m_opened, 1);
    // The values shown were taken back unchanged (six digits shown, every digit kept).
    QCOMPARE(CatalogueFields(), opened);
    QCOMPARE(CatalogueIn("ParamData.xml"), opened);
  }

  // The last definition is never deleted.
  void TheLastDefinitionStays() {
    Start();
    while (g_parameterList.GetCount() > 2) g_parameterList.Remove(g_parameterList.GetHead());
    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "parameters");
      auto* remove = Child<QPushButton>(dialog, "delete");
      [&] {
        QVERIFY(remove->isEnabled());
        remove->click();
        QCOMPARE(list->count(), 1);
        QVERIFY(!remove->isEnabled());
        remove->click();
        QCOMPARE(list->count(), 1);
        QCOMPARE(g_parameterList.GetCount(), size_t{1});
      }();
      return dialog.result();
    };
    Run(MainMenu::kParameterEditor);
    if (Failed()) return;
    QCOMPARE(g_parameterList.GetCount(), size_t{2});
  }

  // A gauge whose definition the editor deleted goes on running: its timer ticks and it paints,
  // showing nothing for the number until a definition comes back.
  void AGaugeOfADeletedDefinitionKeepsRunning() {
    WriteGaugeScreen(190);
    Start();
    VSimpleGauge* gauge = nullptr;
    for (QObject* child : View()->children())
      if (auto* found = qobject_cast<VSimpleGauge*>(child)) gauge = found;
    QVERIFY(gauge);
    QPointer<VSimpleGauge> alive(gauge);
    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "parameters");
      list->setCurrentRow(RowNamed(list, QStringLiteral("Engine Speed")));
      Child<QPushButton>(dialog, "delete")->click();
      Button(dialog, QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    Run(MainMenu::kParameterEditor);
    if (Failed()) return;
    QVERIFY(!ParameterExists(190));
    QCOMPARE(CatalogueIn("ParamData.xml"), CatalogueFields());

    g_pJ1939Parser->SetValue(190, 0, 1500.0f, 1500.0f);
    QTest::qWait(1200);
    QVERIFY(alive);
    QVERIFY(!gauge->grab().isNull());
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{190});
    QVERIFY(m_boxes.isEmpty());
  }

  void ACatalogueEditShowsOnEveryPanelAtOnce_data() {
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("paintedMeanwhile");
    QTest::newRow("OK") << true << false;
    QTest::newRow("Cancel after a paint showed the edits") << false << true;
  }
  // The panels take what the editor leaves as soon as it closes, with a value that never changes
  // (none at all here): OK shows the new name, abbreviation and unit on the simple gauge and the
  // multibar; Cancel shows the old ones again, also after a paint showed the edits meanwhile.
  void ACatalogueEditShowsOnEveryPanelAtOnce() {
    QFETCH(bool, ok);
    QFETCH(bool, paintedMeanwhile);
    WriteScreen([](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* elements) {
      PanelXml::Common common;
      common.cType = SimpleGaugeSettings::kType;
      common.rect = {10, 10, 250, 130};
      tinyxml2::XMLElement* panel = ScreenFile::AppendPanelElement(doc, elements, 1);
      PanelXml::WriteCommon(doc, panel, common);
      SimpleGaugeSettings gauge;
      gauge.m_wPid = 110;
      SimpleGaugeSettings::Write(doc, panel, gauge);
      common.cType = MultiBarSettings::kType;
      common.rect = {260, 10, 460, 210};
      panel = ScreenFile::AppendPanelElement(doc, elements, 2);
      PanelXml::WriteCommon(doc, panel, common);
      MultiBarSettings bars;
      bars.m_pids = {110, 190};
      MultiBarSettings::Write(doc, panel, bars);
      return 2;
    });
    Start();
    VSimpleGauge* gauge = nullptr;
    VMultiBar* bar = nullptr;
    for (QObject* child : View()->children()) {
      if (auto* found = qobject_cast<VSimpleGauge*>(child)) gauge = found;
      if (auto* found = qobject_cast<VMultiBar*>(child)) bar = found;
    }
    QVERIFY(gauge && bar);
    // A panel shows what it would draw now from the catalogue as it stands.
    const auto current = [](QWidget* panel) {
      return OnScreen(panel) == panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The link's strip (there is no box) stands first: its coming moves the view, which repaints
    // every panel, and would hide a catalogue edit that asks for no paint.
    QTRY_VERIFY_WITH_TIMEOUT(m_frame->LinkBanner()->isVisible(), 20000);
    QTRY_VERIFY(current(gauge) && current(bar));
    const QImage gaugeBefore = OnScreen(gauge);
    const QImage barBefore = OnScreen(bar);

    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "parameters");
      list->setCurrentRow(RowNamed(list, QStringLiteral("Engine Coolant Temp")));
      Child<QLineEdit>(dialog, "name")->setText(QStringLiteral("Water"));
      Child<QLineEdit>(dialog, "abbreviation")->setText(QStringLiteral("H2O"));
      Child<QLineEdit>(dialog, "unit")->setText(QStringLiteral("DEG"));
      list->setCurrentRow(RowNamed(list, QStringLiteral("Engine Speed")));
      if (paintedMeanwhile) {
        // Something repaints the panels while the dialog is open: they show the edits.
        gauge->update();
        bar->update();
        QCoreApplication::processEvents();
      }
      Button(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      return dialog.result();
    };
    Run(MainMenu::kParameterEditor);
    if (Failed()) return;
    QCOMPARE(FindParameter(110)->m_strAbbreviation, std::string(ok ? "H2O" : "TEMP"));
    QCOMPARE(g_pJ1939Parser->HasValue(110), false);
    QTRY_VERIFY_WITH_TIMEOUT(current(gauge) && current(bar), 3000);
    QCOMPARE(OnScreen(gauge) != gaugeBefore, ok);
    QCOMPARE(OnScreen(bar) != barBefore, ok);
  }

  // --- PID Sniffer ---

  // The numbers the box sends are listed with their names, their values and whether they are
  // defined; a listed number without a definition is defined from the table with its metric
  // unit, and what cannot be added is said.
  void TheSnifferListsWhatTheBoxSendsAndDefinesANumber() {
    BoxSimulator box;
    QVERIFY(box.OpenPty());
    m_settings.m_strPort = box.PortPath();
    m_settings.m_byQubType = kModeUsb;
    Start();
    // Road speed 50 mph, coolant 200 F, economy 6 mpg (which also gives 603), engine 2000 rpm.
    box.StartStream({BoxLines::J1708Message({128, 84, 100, 110, 200, 184, 0x00, 0x06, 190, 0x40, 0x1F})}, 20, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(g_pJ1939Parser->IsValid(84) && g_pJ1939Parser->IsValid(110) &&
                                 g_pJ1939Parser->IsValid(190) && g_pJ1939Parser->IsValid(603),
                             30000);
    g_parameterList.Remove(FindParameter(110));
    const std::vector<std::string> opened = CatalogueFields();

    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "numbers");
      auto* add = Child<QPushButton>(dialog, "addDefinition");
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("PID Sniffer"));
        QVERIFY(list->font().fixedPitch());
        for (uint16_t number : {84, 110, 190, 503, 603})
          QVERIFY2(RowOfNumber(list, number) >= 0, qPrintable(QString::number(number)));
        QCOMPARE(list->item(RowOfNumber(list, 84))->text(),
                 QStringLiteral("PID  84   Road Speed                      Defined       50.0"));
        QCOMPARE(list->item(RowOfNumber(list, 110))->text(),
                 QStringLiteral("PID 110   Engine Coolant Temperature      Undefined    200.0"));
        QCOMPARE(list->item(RowOfNumber(list, 190))->text(),
                 QStringLiteral("PID 190   Engine Speed                    Defined     2000.0"));
        QVERIFY(list->item(RowOfNumber(list, 603))->text().contains(QStringLiteral("Instant Liters/100km(DERIVED)")));

        m_boxes.clear();
        add->click();
        QCOMPARE(m_boxes, QStringList{"Please select a PID to add."});
        QCOMPARE(m_captions, QStringList{"Automatic PID Definition"});

        m_boxes.clear();
        list->setCurrentRow(RowOfNumber(list, 84));
        emit list->itemDoubleClicked(list->currentItem());
        QCOMPARE(m_boxes, QStringList{"Parameter is already defined."});

        m_boxes.clear();
        list->setCurrentRow(RowOfNumber(list, 603));
        add->click();
        QCOMPARE(m_boxes, QStringList{"Automatic definition is not available for this PID."});
        QCOMPARE(g_parameterList.GetCount(), opened.size());

        m_boxes.clear();
        list->setCurrentRow(RowOfNumber(list, 110));
        add->click();
        QVERIFY(m_boxes.isEmpty());
        const int row = RowOfNumber(list, 110);
        QCOMPARE(list->currentRow(), row);
        QVERIFY(list->item(row)->isSelected());
        QVERIFY(list->item(row)->text().contains(QStringLiteral("  Defined  ")));
        const VParameter* added = FindParameter(110);
        QVERIFY(added);
        QCOMPARE(added->m_strName, std::string("Engine Coolant Temp"));
        QCOMPARE(added->m_strUnit, std::string("F"));
        QCOMPARE(added->m_strMetricUnit, std::string("C"));

        Child<QPushButton>(dialog, "sniffAgain")->click();
        QVERIFY(RowOfNumber(list, 110) >= 0);
      }();
      Button(dialog, QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    Run(MainMenu::kPidSniffer);
    if (Failed()) return;
    QCOMPARE(m_opened, 1);
    QCOMPARE(g_parameterList.GetCount(), opened.size() + 1);
    QCOMPARE(CatalogueIn("ParamData.xml"), CatalogueFields());
    QCOMPARE(CatalogueIn("backup/ParamData.xml"), CatalogueFields());

    // A definition added and then cancelled is gone again, and nothing is written.
    g_parameterList.Remove(FindParameter(84));
    const std::vector<std::string> before = CatalogueFields();
    const std::string file = ReadFileBytes("ParamData.xml");
    m_onDialog = [&](QDialog& dialog) {
      auto* list = Child<QListWidget>(dialog, "numbers");
      list->setCurrentRow(RowOfNumber(list, 84));
      Child<QPushButton>(dialog, "addDefinition")->click();
      [&] { QVERIFY(ParameterExists(84)); }();
      Button(dialog, QDialogButtonBox::Cancel)->click();
      return dialog.result();
    };
    Run(MainMenu::kPidSniffer);
    if (Failed()) return;
    QCOMPARE(CatalogueFields(), before);
    QCOMPARE(ReadFileBytes("ParamData.xml"), file);
    box.StopStream();
  }

  // --- Engine Corrections ---

  // The result of each row is what the gauges will show, (meter + offset) x multiplier, as the
  // user types; OK saves the corrections and the multipliers they give into both copies of the
  // catalogue and the choices into the settings.
  void CorrectionsPreviewAndSavedMultipliers() {
    Start();
    g_dTotalMiles = 100000.0;
    g_dTotalHours = 2000.0;
    g_dTotalFuel = 15000.0;
    FindParameter(245)->m_fMultiplier = 1.05f;
    // More digits than the edit shows: left alone, it is kept exactly.
    FindParameter(250)->m_fOffset = 1.05f / 1.1f;
    m_onDialog = [&](QDialog& dialog) {
      [&] {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Engine Corrections"));
        QCOMPARE(FieldText(dialog, "odometer"), QStringLiteral("100000.00"));
        QVERIFY(Child<QLineEdit>(dialog, "odometer")->isReadOnly());
        QCOMPARE(FieldText(dialog, "odometerMultiplier"), QStringLiteral("1.05"));
        QCOMPARE(FieldText(dialog, "odometerResult"), QStringLiteral("105000.00"));
        QCOMPARE(FieldText(dialog, "hourmeterResult"), QStringLiteral("2000.00"));
        QCOMPARE(FieldText(dialog, "fuelmeterResult"), QStringLiteral("15000.95"));
        QCOMPARE(FieldText(dialog, "rollingBufferSize"), QStringLiteral("150"));
        QCOMPARE(FieldText(dialog, "odometerPid"), QStringLiteral("245"));

        TypeInto(dialog, "odometerMultiplier", "1.10");
        QCOMPARE(FieldText(dialog, "odometerResult"), QStringLiteral("110000.00"));
        TypeInto(dialog, "odometerMultiplier", "1");
        TypeInto(dialog, "odometerOffset", "250");
        QCOMPARE(FieldText(dialog, "odometerResult"), QStringLiteral("100250.00"));
        // Both at once: the offset is added before the multiplier applies, as on the gauges.
        TypeInto(dialog, "odometerMultiplier", "2");
        QCOMPARE(FieldText(dialog, "odometerResult"), QStringLiteral("200500.00"));
        TypeInto(dialog, "hourmeterOffset", "-0.5");
        QCOMPARE(FieldText(dialog, "hourmeterResult"), QStringLiteral("1999.50"));
        TypeInto(dialog, "hourmeterOffset", "x");
        QCOMPARE(FieldText(dialog, "hourmeterResult"), QString());
        TypeInto(dialog, "hourmeterOffset", "0");

        TypeInto(dialog, "odometerMultiplier", "1.1");
        TypeInto(dialog, "odometerOffset", "0");
        TypeInto(dialog, "hourmeterMultiplier", "0.8");
        TypeInto(dialog, "fuelmeterMultiplier", "1.25");
        TypeInto(dialog, "rollingBufferSize", "300");
        TypeInto(dialog, "odometerPid", "244");
        Child<QCheckBox>(dialog, "requestFuelmeter")->setChecked(true);
      }();
      Button(dialog, QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    Run(MainMenu::kEngineCorrections);
    if (Failed()) return;
    QCOMPARE(m_opened, 1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('|')));

    const struct {
      uint16_t number;
      float multiplier;
    } expected[] = {
        {245, 1.1f},         {244, 1.1f},         {247, 0.8f},       {250, 1.25f},      {9, 1.1f / 1.25f},
        {184, 1.1f / 1.25f}, {183, 1.25f / 0.8f}, {84, 1.1f / 0.8f}, {86, 1.1f / 0.8f}, {190, 1.0f},
    };
    for (const auto& e : expected) {
      QVERIFY2(FindParameter(e.number), qPrintable(QString::number(e.number)));
      QCOMPARE(FindParameter(e.number)->m_fMultiplier, e.multiplier);
    }
    QCOMPARE(FindParameter(250)->m_fOffset, 1.05f / 1.1f);
    QCOMPARE(CatalogueIn("ParamData.xml"), CatalogueFields());
    QCOMPARE(CatalogueIn("backup/ParamData.xml"), CatalogueFields());
    QCOMPARE(g_byOdometerPid.load(), uint8_t{244});
    QCOMPARE(View()->m_settings.m_nRollingBufferSize, 300u);
    QVERIFY(View()->m_settings.m_bRqstFuelmeter);
    QVERIFY(!View()->m_settings.m_bRqstOdometer);
    ShellSettings saved;
    VDataLog log;
    saved.LoadSettings(log);
    QCOMPARE(saved.m_nRollingBufferSize, 300u);
    QVERIFY(saved.m_bRqstFuelmeter);
  }

  // A folder that has never had a reading of a meter: that meter and its result show "--" however
  // the row's corrections are typed, the meters read show as ever, and OK saves the corrections as
  // typed, none of them worked out from a meter.
  void CorrectionsOfMetersNeverRead() {
    std::filesystem::remove(LifetimeMeters::kFileName);
    std::filesystem::remove(std::string("backup/") + LifetimeMeters::kFileName);
    Start();
    QVERIFY(!g_bTotalMilesRead && !g_bTotalFuelRead);
    g_dTotalHours = 2000.0;
    g_bTotalHoursRead = true;
    m_onDialog = [&](QDialog& dialog) {
      [&] {
        QCOMPARE(FieldText(dialog, "odometer"), QStringLiteral("--"));
        QCOMPARE(FieldText(dialog, "odometerResult"), QStringLiteral("--"));
        QCOMPARE(FieldText(dialog, "fuelmeter"), QStringLiteral("--"));
        QCOMPARE(FieldText(dialog, "fuelmeterResult"), QStringLiteral("--"));
        QCOMPARE(FieldText(dialog, "hourmeter"), QStringLiteral("2000.00"));
        QCOMPARE(FieldText(dialog, "hourmeterResult"), QStringLiteral("2000.00"));
        TypeInto(dialog, "odometerMultiplier", "1.1");
        TypeInto(dialog, "odometerOffset", "250");
        QCOMPARE(FieldText(dialog, "odometerResult"), QStringLiteral("--"));
        TypeInto(dialog, "fuelmeterMultiplier", "x");
        QCOMPARE(FieldText(dialog, "fuelmeterResult"), QString());
        TypeInto(dialog, "fuelmeterMultiplier", "0.9");
        QCOMPARE(FieldText(dialog, "fuelmeterResult"), QStringLiteral("--"));
        TypeInto(dialog, "hourmeterMultiplier", "2");
        QCOMPARE(FieldText(dialog, "hourmeterResult"), QStringLiteral("4000.00"));
      }();
      Button(dialog, QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    Run(MainMenu::kEngineCorrections);
    if (Failed()) return;
    QCOMPARE(m_opened, 1);
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('|')));
    QCOMPARE(FindParameter(245)->m_fMultiplier, 1.1f);
    QCOMPARE(FindParameter(245)->m_fOffset, 250.0f);
    QCOMPARE(FindParameter(250)->m_fMultiplier, 0.9f);
    QCOMPARE(FindParameter(250)->m_fOffset, 0.0f);
    QCOMPARE(FindParameter(247)->m_fMultiplier, 2.0f);
    QCOMPARE(CatalogueIn("ParamData.xml"), CatalogueFields());
  }

  // OK refuses a multiplier of 0 (naming it) and every value out of its range, and keeps the
  // dialog open; Cancel changes nothing.
  void CorrectionsRefuseZeroMultipliersAndValuesOutOfRange() {
    Start();
    const std::vector<std::string> opened = CatalogueFields();
    m_onDialog = [&](QDialog& dialog) {
      [&] {
        const Refused cases[] = {
            {"odometerMultiplier", "0", "Enter a number other than 0 for Odometer Multiplier."},
            {"hourmeterMultiplier", "0.0", "Enter a number other than 0 for Hourmeter Multiplier."},
            {"fuelmeterMultiplier", "-0", "Enter a number other than 0 for Fuelmeter Multiplier."},
            {"fuelmeterMultiplier", "1e39", "Enter a number."},
            {"odometerOffset", "ten", "Enter a number."},
            {"rollingBufferSize", "1", "Enter an integer between 2 and 6000."},
            {"rollingBufferSize", "7000", "Enter an integer between 2 and 6000."},
            {"odometerPid", "246", "Enter an integer between 244 and 245."},
        };
        for (const Refused& c : cases) {
          auto* edit = Child<QLineEdit>(dialog, c.field);
          const QString was = edit->text();
          ExpectOkRefused(dialog, edit, c);
          if (Failed()) return;
          edit->setText(was);
        }
        Child<QLineEdit>(dialog, "odometerMultiplier")->setText(QStringLiteral("3"));
      }();
      Button(dialog, QDialogButtonBox::Cancel)->click();
      return dialog.result();
    };
    Run(MainMenu::kEngineCorrections);
    if (Failed()) return;
    QCOMPARE(m_opened, 1);
    QCOMPARE(CatalogueFields(), opened);
    QCOMPARE(ReadFileBytes("ParamData.xml"), m_shipped);
  }

private:
  void Start() {
    VDataLog log;
    QVERIFY(m_settings.SaveSettings(log));
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->show();
    // What start-up had to say comes once the event loop runs.
    QTRY_COMPARE(App().UserInterface().PendingMessageCount(), size_t{0});
    m_boxes.clear();
    m_captions.clear();
  }

  CChildView* View() const { return m_frame->View(); }

  void Run(unsigned id) {
    QAction* item = m_frame->CommandAction(id);
    QVERIFY(item);
    QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    item->trigger();
  }
  // Whether a check inside a dialog's answer failed (the test then ends there).
  static bool Failed() { return QTest::currentTestFailed(); }

  // Types the refused number into its field's edit and presses OK: the one message, the dialog
  // still open, the focus on the field.
  void ExpectOkRefused(QDialog& dialog, QLineEdit* edit, const Refused& c) {
    m_boxes.clear();
    edit->setText(QString::fromLatin1(c.typed));
    Button(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(m_boxes, QStringList{QString::fromLatin1(c.message)});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.focusWidget(), edit);
  }

  // The settings' screen file with the panels that addPanels writes (returning their count).
  void WriteScreen(const std::function<int(tinyxml2::XMLDocument&, tinyxml2::XMLElement*)>& addPanels) {
    ScreenFile screen;
    screen.m_bUseDefPal = true;
    QVERIFY(screen.Save(m_settings.m_strScreenFileName, 4, addPanels));
  }
  // The settings' screen file with one simple gauge of a number.
  void WriteGaugeScreen(uint16_t number) {
    WriteScreen([&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* elements) {
      tinyxml2::XMLElement* panel = ScreenFile::AppendPanelElement(doc, elements, 1);
      PanelXml::Common common;
      common.cType = SimpleGaugeSettings::kType;
      common.rect = {10, 10, 210, 130};
      PanelXml::WriteCommon(doc, panel, common);
      SimpleGaugeSettings settings;
      settings.m_wPid = number;
      settings.m_bShowValue = true;
      SimpleGaugeSettings::Write(doc, panel, settings);
      return 1;
    });
  }

  int Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      m_boxes << box->text();
      m_captions << box->windowTitle();
      return int(QMessageBox::Ok);
    }
    if (qobject_cast<VParameterEditor*>(&dialog) || qobject_cast<VPidSniffer*>(&dialog) ||
        qobject_cast<VCorrectionsDlg*>(&dialog)) {
      ++m_opened;
      return m_onDialog(dialog);
    }
    return int(QDialog::Rejected);
  }

  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  ShellSettings m_settings;
  std::string m_shipped;
  QStringList m_boxes;
  QStringList m_captions;
  int m_opened = 0;
  std::function<int(QDialog&)> m_onDialog;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestCatalogueDialogs test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_CatalogueDialogs.moc"
