// Tire-pressure monitoring as the user works it, against the box simulator on a USB link with the
// data source's threads running: the status dialog's lines and link status from the monitor's
// messages, its query, learn and abort (and a link opened from the window while a learn waits out
// its pause), the layout grid saved to Tire-Data.xml, and the tire panel drawing that layout in
// its status colours once the dialog's OK has saved it, a new panel's pressures whole whatever
// the layout. Last, the panel's own settings.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/PanelGeometry.h"
#include "gauges/ui/PanelDrawing.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/PauseGate.h"
#include "tests/support/TempWorkDir.h"
#include "tools/TireLayoutFile.h"
#include "tools/TirePanelGeometry.h"
#include "tools/ui/VTireLayoutGrid.h"
#include "tools/ui/VTirePanel.h"
#include "tools/ui/VTirePanelDlg.h"
#include "tools/ui/VTireStatusDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/tires/TTireTable.h"

using namespace panelshots;
using namespace std::chrono_literals;

namespace {

CTyrnaApp& App() { return *TheApp(); }

using Bytes = std::vector<uint8_t>;

const QString kTryingBackup = QStringLiteral("Tire data failed to load, attempting to load backup");
const QString kNoLayout = QStringLiteral("Failed to load tire file, tire will be innaccurate.");

// The tire monitor of these tests.
constexpr uint8_t kMonitor = 167;

// The box on a USB link, and the program's data source on it with its threads, polled as often
// as the main tick would and more.
struct LiveLink : LinkGlobals {
  LiveLink() {
    DeleteVehicleObjects();
    if (!box.OpenPty()) return;
    source = std::make_unique<J1708DataSource>();
    g_pDataSource = source.get();
    source->SetPortName(box.PortPath());
    source->SetTxDelay(0);
    source->SetMode(kModeUsb);
    source->StartThreads();
    QObject::connect(&tick, &QTimer::timeout, [this] { source->RequestPoll(); });
    tick.start(20);
  }
  ~LiveLink() {
    tick.stop();
    source.reset();  // the threads, then the tire table
  }
  bool Sends(const Bytes& midAndData) { return box.SendLine(BoxLines::J1708Message(midAndData)); }

  BoxSimulator box;
  std::unique_ptr<J1708DataSource> source;
  QTimer tick;
};

QString ItemText(const VTireStatusDlg& dialog, int row) { return dialog.SensorList()->item(row)->text(); }

QPushButton* ButtonOf(QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

QColor PixelAt(QWidget* panel, QPoint point) { return Shot(panel).pixelColor(point); }

// The pixels of an area that are not the background.
int CountInk(const QImage& image, const QRect& area, QRgb back) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) != back ? 1 : 0;
  return n;
}

}  // namespace

class TestTires : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    QVERIFY(m_host.Show(QSize(800, 400)));
  }
  void cleanup() {
    m_host.Clear();
    App().UserInterface().SetDialogRunner(nullptr);
    DeleteVehicleObjects();
    m_dir.reset();
  }

  // The dialog asks the monitor for its sensors as it opens and shows what the monitor reports;
  // Query asks the monitor that reports; Learn wants a line, sends the learn, and swaps the learn
  // buttons until the report of a new sensor assigns it. The window opens the link while the
  // reader thread waits out the pause before the stop, and does not wait for it.
  void TheDialogShowsTheMonitorAndLearnsASensor() {
    LiveLink link;
    QVERIFY(link.source && link.source->IsOpen());
    VTireStatusDlg dialog;
    dialog.OnInitDialog();
    dialog.show();
    QVERIFY(link.box.WaitForReceived("SB680FEA6\r\n"));
    QTRY_COMPARE(dialog.StatusEdit()->text(), QStringLiteral("Disconnected"));
    QCOMPARE(dialog.SensorList()->count(), 16);
    QCOMPARE(ItemText(dialog, 0), QStringLiteral(" 0  No Sensor Assigned"));
    QCOMPARE(m_boxes, (QStringList{kTryingBackup, kNoLayout}));
    m_boxes.clear();

    BoxLines::TireReport report;
    report.slot = 0;
    report.pressure = 170;
    report.percent = 80;
    report.count = 12;
    report.position = 0x10;
    QVERIFY(link.Sends(BoxLines::TireSensorReport(kMonitor, report)));
    QVERIFY(link.Sends(BoxLines::TireSlotBytes(kMonitor, 210, {30, 30})));
    QVERIFY(link.Sends(BoxLines::TireSlotBytes(kMonitor, 212, {165})));
    QVERIFY(link.Sends(BoxLines::TireStatusPairs(kMonitor, {{19, 0x01}})));
    QTRY_COMPARE(ItemText(dialog, 0),
                 QStringLiteral(" 0  OK        102 PSI    75 Deg  [ 80 Pct   12 Cnt   99 PSI] 16"));
    QTRY_COMPARE(ItemText(dialog, 1),
                 QStringLiteral(" 1  ALARM       0 PSI    75 Deg  [  0 Pct    0 Cnt    0 PSI] 255"));
    QCOMPARE(ItemText(dialog, 2), QStringLiteral(" 2  No Sensor Assigned"));
    QTRY_COMPARE(dialog.StatusEdit()->text(), QStringLiteral("Ok"));

    link.box.ClearReceived();
    ButtonOf(dialog, "query")->click();
    QVERIFY(link.box.WaitForReceived("SB680FEA7\r\n"));

    ButtonOf(dialog, "learn")->click();
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Select a tire position to learn")});
    QCOMPARE(g_pTireTable->GetLearnTarget(), TTireTable::kNone);
    dialog.SensorList()->item(3)->setSelected(true);
    ButtonOf(dialog, "learn")->click();
    QCOMPARE(m_boxes.back(), QStringLiteral("Listening for sensor #3"));
    QVERIFY(link.box.WaitForReceived("SB6FEA7FCFFFF\r\n"));
    QTRY_VERIFY(!dialog.LearnButton()->isEnabled() && dialog.AbortLearningButton()->isEnabled());

    auto gate = std::make_shared<PauseGate>();
    g_pTireTable->SetSleep([gate](std::chrono::milliseconds) { gate->Pause(); });
    BoxLines::TireReport newcomer;
    newcomer.id[0] = 0x12, newcomer.id[1] = 0x34, newcomer.id[2] = 0x56;
    QVERIFY(link.Sends(BoxLines::TireSensorReport(kMonitor, newcomer)));
    QTRY_VERIFY_WITH_TIMEOUT(gate->Entered(), 30000);
    QVERIFY(link.box.WaitForReceived("SB6FEA70113123456FFFFFF0003FF00\r\n"));
    link.source->Open();
    const bool openWaited = gate->TimedOut();
    gate->Open();
    QVERIFY2(!openWaited, "the window's open waited for the pause");
    QVERIFY(link.source->IsOpen());
    QVERIFY(link.box.WaitForReceived("SB6FEA7FD\r\n"));
    QTRY_VERIFY(dialog.LearnButton()->isEnabled() && !dialog.AbortLearningButton()->isEnabled());

    // No more messages: "Error" 2.75 s after the last.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.StatusEdit()->text(), QStringLiteral("Error"), 30000);
    dialog.reject();
    QVERIFY(!dialog.IsTimerRunning());
    QVERIFY2(!std::filesystem::exists(TireLayoutFile::kFileName), "Escape saves nothing");
  }

  // A tire panel with no layout says so once; the dialog's "6 Wheel" and OK save the layout, and
  // the panel draws each tire in its sensor's colour with its pressure; "8+4 Wheels" makes it draw
  // five rows.
  void ThePanelDrawsTheLayoutTheDialogSaves() {
    LiveLink link;
    QVERIFY(link.source && link.source->IsOpen());
    VTirePanel* panel = MakePanel(QRect(0, 0, 800, 120));
    QTRY_COMPARE(m_boxes, (QStringList{kTryingBackup, kNoLayout}));

    // Slots 0 to 5: OK, CAUTION, ALARM, no report, no sensor, OK at 31.8 psi.
    const uint8_t pressures[] = {170, 100, 110, 255, 0, 53};
    for (uint8_t slot : {0, 1, 2, 3, 5}) {
      BoxLines::TireReport report;
      report.slot = slot;
      report.pressure = pressures[slot];
      report.state = 0;
      report.position = slot;
      QVERIFY(link.Sends(BoxLines::TireSensorReport(kMonitor, report)));
    }
    QVERIFY(link.Sends(BoxLines::TireStatusPairs(kMonitor, {{19, 0x00}, {20, 0x01}})));
    QTRY_COMPARE(g_pTireTable->GetRecord(2).m_byStatus, TireSensorRecord::kAlarm);
    QCOMPARE(g_pTireTable->GetRecord(3).m_byStatus, TireSensorRecord::kNoReport);

    const QColor back = ColorRefToQColor(EnsureDefaultPalette().m_crGaugeBack);
    const QColor data = ColorRefToQColor(EnsureDefaultPalette().m_crData);
    QCOMPARE(PixelAt(panel, QPoint(40, 40)), back);

    m_boxes.clear();
    m_onStatus = [](VTireStatusDlg& dialog) {
      ButtonOf(dialog, "wheel6")->click();
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    RunStatusDialog();
    // The dialog read no layout either.
    QCOMPARE(m_boxes, (QStringList{kTryingBackup, kNoLayout}));
    m_boxes.clear();
    TireLayout saved;
    QCOMPARE(TireLayoutFile::Load(saved, true), TireLayoutFile::Source::MainFile);
    QCOMPARE(saved.AxlesInUse(), 2);

    // Two rows: each cell 200 x 60, its disc the 60 x 60 square at its left.
    const struct {
      int axle, position;
      QColor color;
    } discs[] = {{0, 0, QColor(0, 191, 0)},
                 {0, 1, back},
                 {0, 2, back},
                 {0, 3, QColor(255, 255, 0)},
                 {1, 0, QColor(255, 0, 0)},
                 {1, 1, QColor(128, 128, 128)},
                 {1, 2, QColor(255, 255, 255)},
                 {1, 3, QColor(0, 191, 0)}};
    QTRY_COMPARE(panel->RowsUsed(), 2);
    for (const auto& d : discs) QTRY_COMPARE(PixelAt(panel, QPoint(d.position * 200 + 30, d.axle * 60 + 30)), d.color);
    // The last tire's pressure, 31.8 psi, right of its disc, as high as the row.
    const QImage text = Shot(panel).copy(660, 60, 136, 56);
    QVERIFY(Similar(
        text, TextImage(QSize(140, 60), QStringLiteral("32"), Qt::AlignHCenter | Qt::AlignTop, data.rgb(), back.rgb())
                  .copy(0, 0, 136, 56)));

    m_onStatus = [](VTireStatusDlg& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
      ButtonOf(dialog, "wheel8plus4")->click();
      QTest::keyClick(&dialog, Qt::Key_Return);
      return dialog.result();
    };
    RunStatusDialog();
    QTRY_COMPARE(panel->RowsUsed(), 5);
    // Rows of 24: slot 0's disc is now 24 x 24; axle 5 holds slots 11 and 12, never assigned.
    QTRY_COMPARE(PixelAt(panel, QPoint(12, 12)), QColor(0, 191, 0));
    QCOMPARE(PixelAt(panel, QPoint(200 + 12, 4 * 24 + 12)), QColor(255, 255, 255));
    QCOMPARE(PixelAt(panel, QPoint(12, 4 * 24 + 12)), back);
    QVERIFY2(m_boxes.isEmpty(), "a panel reports a missing layout once");
  }

  // A new tire panel, at the size it is made with, shows every pressure whole beside its disc, the
  // widest a monitor reports too, whichever built-in layout it draws: where three digits would
  // not fit a row's height, they are drawn lower.
  void ANewPanelShowsWholePressures() {
    LiveLink link;
    QVERIFY(link.source && link.source->IsOpen());
    // 253 x 0.6: 151.8 psi on every slot, shown as 152.
    QVERIFY(link.Sends(BoxLines::TireSlotBytes(kMonitor, 211, std::vector<uint8_t>(TTireTable::kSlotCount, 253))));
    QTRY_VERIFY(g_pTireTable->GetRecord(TTireTable::kSlotCount - 1).m_fPressure > 151.0f);
    const PanelRect made = PanelGeometry::CreationRect(PanelRect{}, TirePanelSettings::kType);
    const QRgb back = ColorRefToQColor(EnsureDefaultPalette().m_crGaugeBack).rgb();
    for (const auto builtIn : {TireLayout::BuiltIn::k6Wheel, TireLayout::BuiltIn::k8Wheel, TireLayout::BuiltIn::k6Plus4,
                               TireLayout::BuiltIn::k8Plus4}) {
      const auto& cells = TireLayout::BuiltInCells(builtIn);
      std::array<uint8_t, TireLayout::kSpots> values{};
      for (size_t n = 0; n < values.size(); ++n) values[n] = TireLayout::CellValue(cells[n]);
      QVERIFY(TireLayoutFile::Save(values));
      VTirePanel* panel = MakePanel(QRect(0, 0, made.Width(), made.Height()));
      const TirePanelSettings& s = panel->m_settings;
      const auto shown = TirePanelGeometry::Cells(panel->width(), panel->height(), panel->RowsUsed(), panel->Layout(),
                                                  s.m_bShowIcon, s.m_bShowValue, s.m_bDetachTowed);
      QVERIFY(!shown.empty());
      const QString layout = QString::number(static_cast<int>(builtIn));
      // Ink inside each text box, none at its edges (inside the panel's frame): a cut number would
      // run into them.
      QTRY_VERIFY2(CountInk(Shot(panel), PanelDrawing::ToQRect(shown.front().text), back) > 0, qPrintable(layout));
      const QImage shot = Shot(panel);
      for (const auto& cell : shown) {
        const QRect box = PanelDrawing::ToQRect(cell.text);
        const QString where = layout + " slot " + QString::number(cell.slot);
        QVERIFY2(CountInk(shot, box, back) > 0, qPrintable(where));
        const QRect inside = QRect(QPoint(0, 0), shot.size()).adjusted(1, 1, -1, -1);
        QVERIFY2(CountInk(shot, QRect(box.left(), box.top(), 1, box.height()) & inside, back) == 0, qPrintable(where));
        QVERIFY2(CountInk(shot, QRect(box.right(), box.top(), 1, box.height()) & inside, back) == 0, qPrintable(where));
      }
      delete panel;
    }
    QVERIFY(m_boxes.isEmpty());
  }

  // Values typed into the grid: Enter takes a cell's value (blanks around a 0 are no matter) and a
  // second Enter closes the dialog with OK; a cell still being typed into when OK is clicked is
  // saved too. Escape saves nothing.
  void TypedCellsAreSaved() {
    std::array<uint8_t, TireLayout::kSpots> values;
    values.fill(TireLayout::kEmptyCellValue);
    values[0] = 4;
    QVERIFY(TireLayoutFile::Save(values));
    const auto type = [](VTireStatusDlg& dialog, int axle, int position, const QString& text) {
      VTireLayoutGrid* grid = dialog.Grid();
      grid->editItem(grid->item(axle, position));
      QLineEdit* editor = nullptr;
      for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
      if (!editor) return static_cast<QLineEdit*>(nullptr);
      editor->selectAll();
      QTest::keyClicks(editor, text);
      return editor;
    };

    m_onStatus = [&](VTireStatusDlg& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog)) return int(QDialog::Rejected);
      QLineEdit* editor = type(dialog, 2, 1, QStringLiteral(" 0 "));
      if (!editor) return int(QDialog::Rejected);
      QTest::keyClick(editor, Qt::Key_Return);
      // The cell takes the value; a second Enter reaches the dialog's OK.
      if (!QTest::qWaitFor([&] { return dialog.Grid()->CellText(2, 1) == " 0 "; }) || !dialog.isVisible())
        return int(QDialog::Rejected);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      return dialog.result();
    };
    QCOMPARE(RunStatusDialog(), int(QDialog::Accepted));
    TireLayout layout;
    TireLayoutFile::Load(layout, false);
    QCOMPARE(layout.SlotAt(0, 0), uint8_t{4});
    QCOMPARE(layout.SlotAt(2, 1), uint8_t{0});

    m_onStatus = [&](VTireStatusDlg& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog) || !type(dialog, 3, 3, QStringLiteral("15"))) return 0;
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      return dialog.result();
    };
    QCOMPARE(RunStatusDialog(), int(QDialog::Accepted));
    TireLayoutFile::Load(layout, false);
    QCOMPARE(layout.SlotAt(3, 3), uint8_t{15});
    QCOMPARE(layout.AxlesInUse(), 4);

    const std::string before = ReadFileBytes(TireLayoutFile::kFileName);
    m_onStatus = [&](VTireStatusDlg& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog) || !type(dialog, 4, 0, QStringLiteral("9"))) return 0;
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    };
    QCOMPARE(RunStatusDialog(), int(QDialog::Rejected));
    QCOMPARE(ReadFileBytes(TireLayoutFile::kFileName), before);
    QVERIFY(m_boxes.isEmpty());
  }

  // The panel's elements of a screen, its properties (a double click opens them too), Paste
  // Gauge, and a layout file that goes bad after the panel has reported a missing one.
  void ThePanelsOwnSettings() {
    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse("<Panel Number=\"1\"><ID>B</ID><Rect-Cord Top-Left:X=\"8\" Top-Left:Y=\"16\" "
                       "Bottom-Right:X=\"328\" Bottom-Right:Y=\"96\"/><Show-Icon>1</Show-Icon>"
                       "<Show-Value>0</Show-Value><Use-Static-Color>1</Use-Static-Color>"
                       "<Detach-Towed>1</Detach-Towed></Panel>"),
             tinyxml2::XML_SUCCESS);
    std::unique_ptr<VPanel> read = VPanelFactory::Create('B', PanelOrigin::FromScreen(doc.FirstChildElement()));
    auto* panel = dynamic_cast<VTirePanel*>(read.get());
    QVERIFY(panel);
    QCOMPARE(panel->m_settings, (TirePanelSettings{true, false, true, true}));
    QCOMPARE(panel->m_rect, (PanelRect{8, 16, 328, 96}));

    std::unique_ptr<VPanel> pasted = VPanelFactory::CreateCopy(*panel);
    auto* copy = dynamic_cast<VTirePanel*>(pasted.get());
    QVERIFY(copy);
    QCOMPARE(copy->m_settings, panel->m_settings);
    QVERIFY(!copy->m_bConfigured);

    VTirePanel* shown = MakePanel(QRect(0, 0, 320, 80));
    QTRY_COMPARE(m_boxes.size(), qsizetype{2});
    QVERIFY(shown->IsTimerRunning());
    m_onSettings = [](VTirePanelDlg& dialog) {
      if (!dialog.ShowIconCheck()->isChecked() || !dialog.ShowValueCheck()->isChecked() ||
          dialog.DetachTowedCheck()->isChecked())
        return int(QDialog::Rejected);
      dialog.ShowValueCheck()->setChecked(false);
      dialog.DetachTowedCheck()->setChecked(true);
      return int(QDialog::Accepted);
    };
    g_bScreenModified = false;
    QTest::mouseDClick(shown, Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(shown->m_settings, (TirePanelSettings{true, false, false, true}));
    QVERIFY(g_bScreenModified);

    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* element = out.NewElement("Panel");
    out.InsertEndChild(element);
    QCOMPARE(shown->SaveToXML(out, element), 1);
    QStringList names;
    for (const tinyxml2::XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement())
      names << QString::fromLatin1(e->Name()) + "=" + QString::fromUtf8(e->GetText() ? e->GetText() : "");
    QCOMPARE(names.mid(5), (QStringList{"Show-Icon=1", "Show-Value=0", "Use-Static-Color=0", "Detach-Towed=1"}));
    QCOMPARE(names.front(), QStringLiteral("ID=B"));

    // Without the pressure the disc sits on its cell's centre: one row of 80 x 80 cells.
    WriteFileBytes(TireLayoutFile::kFileName,
                   "<Root><Version>V4.0</Version><Tire-Data><Tire-Spot>3</Tire-Spot></Tire-Data></Root>");
    QTRY_COMPARE(shown->Layout().SlotAt(0, 0), uint8_t{3});
    QTRY_COMPARE(PixelAt(shown, QPoint(40, 40)), QColor(255, 255, 255));
    QCOMPARE(PixelAt(shown, QPoint(6, 6)), ColorRefToQColor(EnsureDefaultPalette().m_crGaugeBack));

    // A file gone bad now: the panel keeps quiet, its positions empty.
    WriteFileBytes(TireLayoutFile::kFileName, "<Root><Tire-Data>");
    QTRY_COMPARE(shown->Layout(), TireLayout());
    QTest::qWait(2 * VTirePanel::kTimerMs);
    QCOMPARE(m_boxes.size(), qsizetype{2});
  }

private:
  VTirePanel* MakePanel(const QRect& rect) {
    auto* panel = new VTirePanel(PanelOrigin::New());
    panel->m_bConfigured = true;
    panel->m_rect = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    g_panelList.push_back(panel);
    panel->CreatePanel(m_host.get());
    return panel;
  }

  int RunStatusDialog() {
    VTireStatusDlg dialog(m_host.get());
    dialog.OnInitDialog();
    return RunModalDialog(dialog);
  }

  int Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      m_boxes << box->text();
      return int(QMessageBox::Ok);
    }
    if (auto* status = qobject_cast<VTireStatusDlg*>(&dialog)) return m_onStatus ? m_onStatus(*status) : 0;
    if (auto* settings = qobject_cast<VTirePanelDlg*>(&dialog)) return m_onSettings ? m_onSettings(*settings) : 0;
    return int(QDialog::Rejected);
  }

  std::unique_ptr<TempWorkDir> m_dir;
  PanelTestHost m_host;
  QStringList m_boxes;
  std::function<int(VTireStatusDlg&)> m_onStatus;
  std::function<int(VTirePanelDlg&)> m_onSettings;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestTires test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_VTireStatusDlg.moc"
