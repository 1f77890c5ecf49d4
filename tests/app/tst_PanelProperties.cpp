// Every panel's properties dialog, opened and closed with OK untouched, leaves the panel as it
// was: each setting the dialog shows comes back as it went in (none swapped, lost or reset to a
// new panel's value), the alignment and the layout map to their radios and back, and the panel's
// own background colour comes back too. Each panel is read from a screen element whose settings
// differ from a new panel's wherever they can, and is saved before and after.

#include <QCoreApplication>
#include <QDialog>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/ui/VPanelFactory.h"
#include "gauges/ClockPanelSettings.h"
#include "gauges/DiagPanelSettings.h"
#include "gauges/HistogramSettings.h"
#include "gauges/MultiBarSettings.h"
#include "gauges/OdometerSettings.h"
#include "gauges/PanelXml.h"
#include "gauges/ScanGaugeSettings.h"
#include "gauges/SimpleGaugeSettings.h"
#include "gauges/TankMinderSettings.h"
#include "gauges/TextPanelSettings.h"
#include "gauges/TransmissionSettings.h"
#include "gauges/ui/VPanel.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/StillValueStore.h"
#include "tests/support/TempWorkDir.h"
#include "tools/MessagePanelSettings.h"
#include "tools/TirePanelSettings.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

using Writer = std::function<void(tinyxml2::XMLDocument&, tinyxml2::XMLElement*)>;

struct PanelCase {
  const char* name;
  char cType;
  Writer write;  // the panel's own elements, after the shared ones
};

template <class Settings>
Writer Written(std::function<void(Settings&)> change) {
  return [change](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel) {
    Settings s;
    change(s);
    Settings::Write(doc, panel, s);
  };
}

void Unusual(SimpleGaugeSettings& s) { s = {190, true, false, true, false, true, true, true, true, 2}; }

// Each setting a panel's dialog shows, away from a new panel's value.
const PanelCase kCases[] = {
    {"simple gauge", SimpleGaugeSettings::kType, Written<SimpleGaugeSettings>(Unusual)},
    {"scan gauge", ScanGaugeSettings::kType,
     [](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* panel) {
       Written<SimpleGaugeSettings>(Unusual)(doc, panel);
       Written<ScanGaugeSettings>([](auto& s) { s = {{190, 110, 100}, 15}; })(doc, panel);
     }},
    {"odometer", OdometerSettings::kType, Written<OdometerSettings>([](auto& s) {
       s = {false, true, false, true, false, true, 2, false, true, true, true, true, "Odo1.trp.xml"};
     })},
    {"transmission", TransmissionSettings::kType, Written<TransmissionSettings>([](auto& s) {
       s = {false, true, true, 2};
     })},
    {"multibar", MultiBarSettings::kType, Written<MultiBarSettings>([](auto& s) {
       s = {{190, 110}, false, true, false, true, true, 2};
     })},
    {"histogram", HistogramSettings::kType, Written<HistogramSettings>([](auto& s) {
       s = {{190, 110}, true, true, 17};
     })},
    {"clock", ClockPanelSettings::kType, Written<ClockPanelSettings>([](auto& s) {
       s = {true, true, true};
     })},
    {"text", TextPanelSettings::kType, Written<TextPanelSettings>([](auto& s) {
       s = {true, "Fleet 7", 2};
     })},
    {"tank minder", TankMinderSettings::kType, Written<TankMinderSettings>([](auto& s) {
       s = {false, true, false, 2, false, true, true, true, false, true, 150.0, 567.8, "Tnk1.trp"};
     })},
    {"tire panel", TirePanelSettings::kType, Written<TirePanelSettings>([](auto& s) {
       s = {false, true, true, true};
     })},
    {"message panel", MessagePanelSettings::kType, Written<MessagePanelSettings>([](auto& s) {
       s = {12, 190, true, true};
     })},
    {"diagnostics panel", DiagPanelSettings::kType, Written<DiagPanelSettings>([](auto& s) {
       s = {190, true, ColorRef(0x00FF8040)};
     })},
};

std::string Saved(VPanel& panel) {
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* element = doc.NewElement("Panel");
  doc.InsertEndChild(element);
  panel.SaveToXML(doc, element);
  tinyxml2::XMLPrinter printer(nullptr, true);
  doc.Accept(&printer);
  return printer.CStr();
}

}  // namespace

class TestPanelProperties : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_host.Show(QSize(800, 400)));
    m_dialogs.StartKeepingBoxes();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    m_dir.reset();
  }

  void OkUntouchedLeavesThePanelAsItWas_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i) QTest::newRow(kCases[i].name) << i;
  }
  void OkUntouchedLeavesThePanelAsItWas() {
    QFETCH(int, index);
    const PanelCase& c = kCases[index];
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("Panel");
    doc.InsertEndChild(element);
    PanelXml::Common common;
    common.cType = c.cType;
    common.rect = {16, 24, 336, 184};
    // Every case uses its own colour, which its paints make the background too.
    common.crExplicit = ColorRef(0x00030201);
    common.crBack = common.crExplicit;
    PanelXml::WriteCommon(doc, element, common);
    c.write(doc, element);

    VPanel* panel = VPanelFactory::Create(c.cType, PanelOrigin::FromScreen(element)).release();
    QVERIFY(panel);
    m_host.PlaceWithoutTimer(panel, QRect(16, 24, 320, 160));
    // What building the panel reported (no trip or tire layout file here) is shown and set aside.
    QCoreApplication::sendPostedEvents();
    m_dialogs.m_boxes.clear();
    const std::string before = Saved(*panel);

    QString opened;
    // OK as the button gives it: the dialogs that check their fields take them at OK.
    m_dialogs.m_answer = [&](QDialog& dialog) {
      opened = dialog.windowTitle();
      dialog.accept();
      return dialog.result();
    };
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QCoreApplication::sendPostedEvents();
    QVERIFY2(!opened.isEmpty(), "no properties dialog opened");
    QVERIFY(m_dialogs.m_boxes.empty());
    QCOMPARE(QString::fromStdString(Saved(*panel)), QString::fromStdString(before));
  }

private:
  PanelTestDialogs m_dialogs;
  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
};

QTEST_MAIN(TestPanelProperties)
#include "tst_PanelProperties.moc"
