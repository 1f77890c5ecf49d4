// The screen a first start shows, on a screen of a common cab size with the window maximised as
// the shipped settings place it, with a window manager's frame or without one (TYRNA_TEST_SCREEN,
// see main), driven for ten seconds by the bundled drive on the shipped files: the first start
// writes the first-start screen that fits as default.scr.xml; it holds every kind of panel the
// drive can show, each wholly inside the view and apart from the others, every parameter shown is
// one of the shipped catalogue, and every text a panel draws has room: names, captions and units,
// each value as it stands now and as far as it can reach (either end of a gauge's range, a long
// trip, a full tank, the widest time of day), the transmission's characters, the messages, the
// drive's fault line and the tires' pressures; the heading's letters stand whole on the panel.
// The main values move, every tire of the layout reports, and no message box comes up. A picture
// of the window is left in the build folder (screenshots/first-start-<screen>.png) for a person to
// look at. The shipped alarm's sound plays on the program's player. Without a box, the screen
// names no truck and the strip that says why no data comes covers no panel.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VLinkBanner.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/ClockFace.h"
#include "gauges/MultiBarLayout.h"
#include "gauges/OdometerTrip.h"
#include "gauges/SeriesColors.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/TankTrip.h"
#include "gauges/TransmissionLayout.h"
#include "gauges/TripPanelLayout.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VClockPanel.h"
#include "gauges/ui/VHistogram.h"
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VOdometer.h"
#include "gauges/ui/VScanGauge.h"
#include "gauges/ui/VSimpleGauge.h"
#include "gauges/ui/VTankMinder.h"
#include "gauges/ui/VTextPanel.h"
#include "gauges/ui/VTransmissionGauge.h"
#include "tests/support/DemoStart.h"
#include "tests/support/PanelShots.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/DiagPanelLayout.h"
#include "tools/MessageList.h"
#include "tools/SoundFileName.h"
#include "tools/TirePanelGeometry.h"
#include "tools/ui/QtSoundPlayer.h"
#include "tools/ui/VDiagAlarmPanel.h"
#include "tools/ui/VMessagePanel.h"
#include "tools/ui/VTirePanel.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/faults/FaultLine.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/LinkAdvice.h"
#include "vehicle/tires/TTireTable.h"

namespace {

// The panels' typeface: heavy Arial of a pixel height; the multibar's is of normal weight.
QFont Heavy(int nPixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(std::max(1, nPixels));
  font.setWeight(QFont::Black);
  return font;
}
QFont Plain(int nPixels) {
  QFont font = Heavy(nPixels);
  font.setWeight(QFont::Normal);
  return font;
}

// One text a panel draws and the width it has for it.
struct Fit {
  std::string what;
  std::string text;
  QFont font;
  int nRoom;
};

int TextWidth(const QFont& font, const std::string& text) {
  return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text.c_str()));
}

// The width inside a panel's 1-pixel border.
int Inner(const QWidget* panel) { return panel->width() - 2; }

// The pixel rows of a text panel's caption that reach below the panel, which cuts them: the
// caption's line stands at the font's ascent from the panel's top, in a font as high as the panel.
int RowsCut(const VTextPanel& panel) {
  const QFontMetrics metrics(PanelDrawing::Font(panel.height()));
  const QRect ink = metrics.tightBoundingRect(QString::fromStdString(panel.m_settings.m_strText));
  return std::max(0, metrics.ascent() + ink.bottom() + 1 - panel.height());
}

// The caption of the screen's text panel, and what of it the panel cuts ("" when none is there).
QString Heading(const std::vector<const VPanel*>& panels, int* pRowsCut) {
  for (const VPanel* panel : panels)
    if (const auto* text = qobject_cast<const VTextPanel*>(panel)) {
      *pRowsCut = RowsCut(*text);
      return QString::fromStdString(text->m_settings.m_strText);
    }
  return {};
}

// A gauge's name beside its lamp, and its value now and at either end of its range.
void GaugeFits(const SimpleGaugeSettings& settings, int nWidth, int nHeight, std::vector<Fit>& fits) {
  const VParameter* definition = FindParameter(settings.m_wPid);
  if (!definition) return;
  const auto rows = SimpleGaugeLayout::ComputeRows(settings, 0, nHeight);
  const int nNameRow = rows.nNameBottom - rows.nTop;
  const int nLamp = settings.m_bShowSpot ? nNameRow : 0;
  const std::string name = SimpleGaugeLayout::NameText(settings, *definition);
  fits.push_back({name, name, Heavy(SimpleGaugeLayout::FontHeight(nNameRow)), nWidth - nLamp});
  const QFont valueFont = Heavy(SimpleGaugeLayout::FontHeight(rows.nValueBottom - rows.nNameBottom));
  for (const float value : {definition->GetValue(), definition->m_fGaugeMin, definition->m_fGaugeMax})
    fits.push_back({name + " value", SimpleGaugeLayout::ValueText(settings, *definition, value, GetPid85Text()),
                    valueFont, nWidth});
}

// The items of a trip odometer or a tank minder in their cells.
void TripFits(const char* what, const std::vector<TripItem>& items, const TripPanelLayout::Layout& layout,
              std::vector<Fit>& fits) {
  for (size_t k = 0; k < items.size() && k < layout.slotRects.size(); ++k) {
    const auto& slot = layout.slotRects[k];
    fits.push_back(
        {std::string(what) + " caption", items[k].caption, Heavy(layout.nCaptionFont), slot.caption.Width()});
    fits.push_back({std::string(what) + " value", items[k].value, Heavy(layout.nValueFont), slot.value.Width()});
    fits.push_back({std::string(what) + " unit", items[k].unit, Heavy(layout.nUnitFont), slot.unit.Width()});
  }
}

PanelRect Client(const QWidget* panel) { return {0, 0, panel->width(), panel->height()}; }

// Every text of a panel that must have room, by the panel's class.
std::vector<Fit> FitsOf(const VPanel* panel) {
  std::vector<Fit> fits;
  if (const auto* scan = qobject_cast<const VScanGauge*>(panel)) {
    // Each parameter of the list in its turn, with the gauge's settings.
    for (const uint16_t pid : scan->m_scan.m_pids) {
      SimpleGaugeSettings settings = scan->m_settings;
      settings.m_wPid = pid;
      GaugeFits(settings, Inner(panel), panel->height(), fits);
    }
  } else if (const auto* gauge = qobject_cast<const VSimpleGauge*>(panel)) {
    GaugeFits(gauge->m_settings, Inner(panel), panel->height(), fits);
  } else if (const auto* bars = qobject_cast<const VMultiBar*>(panel)) {
    const int nColumns = static_cast<int>(bars->m_settings.m_pids.size());
    const auto g = MultiBarLayout::Compute(bars->m_settings, Client(panel), nColumns);
    const QFont font = Plain(MultiBarLayout::FontHeight(g.nRowHeight));
    for (const uint16_t pid : bars->m_settings.m_pids) {
      const VParameter* definition = FindParameter(pid);
      if (!definition) continue;
      if (bars->m_settings.m_bShowName)
        fits.push_back({definition->m_strName, definition->m_strAbbreviation, font, g.nColumnWidth});
      if (bars->m_settings.m_bShowUnit)
        fits.push_back({definition->m_strName + " unit", MultiBarLayout::UnitText(bars->m_settings, *definition), font,
                        g.nColumnWidth});
      if (bars->m_settings.m_bShowValue)
        for (const float value : {definition->GetValue(), definition->m_fGaugeMin, definition->m_fGaugeMax})
          fits.push_back(
              {definition->m_strName + " value", MultiBarLayout::ValueText(*definition, value), font, g.nColumnWidth});
    }
  } else if (const auto* odometer = qobject_cast<const VOdometer*>(panel)) {
    const OdometerSettings& s = odometer->m_settings;
    // Now, and a long trip: a month on the road.
    OdometerValues month;
    month.dMiles = 9999.9;
    month.dGallons = 1666.6;
    month.dHours = 199.99;
    month.dMpg = 6.0;
    month.dMph = 50.0;
    month.dEconomyGallons = month.dGallons;
    month.dSpeedHours = month.dHours;
    for (const OdometerValues& trip : {odometer->m_trip, month}) {
      const auto items = OdometerTrip::Items(s, trip);
      TripFits("trip", items,
               TripPanelLayout::Compute(Client(panel), static_cast<int>(items.size()), s.m_bLayoutHorizontal,
                                        s.m_bShowCaptions, s.m_bShowUnits, s.m_nFontFormat),
               fits);
    }
  } else if (const auto* tank = qobject_cast<const VTankMinder*>(panel)) {
    const TankMinderSettings& s = tank->m_settings;
    // Now, and a full tank at a good economy.
    TankValues full;
    full.dGallonsLeft = s.m_dTankSize;
    full.dMpg = 9.9;
    full.dRangeMiles = full.dGallonsLeft * full.dMpg;
    for (const TankValues& values : {tank->m_values, full}) {
      const auto items = TankTrip::Items(s, values);
      TripFits("tank", items,
               TripPanelLayout::Compute(Client(panel), static_cast<int>(items.size()), s.m_bLayoutHorizontal,
                                        s.m_bShowCaptions, s.m_bShowUnits, s.m_nFontFormat),
               fits);
    }
  } else if (const auto* clock = qobject_cast<const VClockPanel*>(panel)) {
    const QFont font = Heavy(panel->height());
    fits.push_back({"clock now", clock->LastDrawnText(), font, Inner(panel)});
    const ClockFace::Time widest{2026, 12, 28, 12, 58};
    fits.push_back({"clock", ClockFace::Text(widest, clock->m_settings.m_bShowAmPm, clock->m_settings.m_bShowDate),
                    font, Inner(panel)});
  } else if (const auto* text = qobject_cast<const VTextPanel*>(panel)) {
    fits.push_back({"title", text->m_settings.m_strText, Heavy(panel->height()), Inner(panel)});
  } else if (const auto* gear = qobject_cast<const VTransmissionGauge*>(panel)) {
    const auto cells = TransmissionLayout::Split(gear->m_settings, Client(panel));
    const QFont font = Heavy(TransmissionLayout::FontHeight(panel->height()));
    for (const auto& cell : {cells.selected, cells.attained})
      if (cell)
        for (const char* ch : {"N", "D", "R", "P", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
          fits.push_back({"gear", ch, font, cell->Width()});
  } else if (const auto* tires = qobject_cast<const VTirePanel*>(panel)) {
    // Each tire's pressure now, and a hot steer tire's, beside its disc.
    const QFont font = Heavy(TirePanelGeometry::RowHeight(panel->height(), tires->RowsUsed()));
    const auto records = g_pTireTable ? g_pTireTable->GetRecords() : decltype(g_pTireTable->GetRecords()){};
    const auto& s = tires->m_settings;
    for (const auto& cell : TirePanelGeometry::Cells(panel->width(), panel->height(), tires->RowsUsed(),
                                                     tires->Layout(), s.m_bShowIcon, s.m_bShowValue, s.m_bDetachTowed))
      for (const double psi : {static_cast<double>(records[cell.slot].m_fPressure), 120.0})
        fits.push_back(
            {"tire " + std::to_string(cell.slot), QString::number(psi, 'f', 0).toStdString(), font, cell.text.Width()});
  } else if (const auto* messages = qobject_cast<const VMessagePanel*>(panel)) {
    const QFont font = Heavy(panel->height() / messages->m_settings.Lines());
    for (const auto& message : g_messageList) fits.push_back({"message", message->m_strText, font, Inner(panel)});
  } else if (const auto* diagnostics = qobject_cast<const VDiagAlarmPanel*>(panel)) {
    // Quiet: the time and date; in the alarm, the heading left of the controls and the drive's
    // fault line beside its dot.
    const QFont clockFont = Heavy(DiagPanelLayout::ClockFontHeight(panel->height()));
    std::tm widest{};
    widest.tm_year = 2026 - 1900;
    widest.tm_mon = 11;
    widest.tm_mday = 28;
    widest.tm_hour = 12;
    widest.tm_min = 58;
    widest.tm_sec = 58;
    fits.push_back({"diagnostics clock", DiagPanelLayout::ClockText(widest), clockFont, Inner(panel)});
    const auto controls = DiagPanelLayout::ControlsFor(panel->width());
    fits.push_back({"diagnostics heading", "Error Code Thrown", diagnostics->font(), controls.choice.left - 10});
    J1939FaultRecord fault;
    fault.month = 12;
    fault.day = 28;
    fault.year = 26;
    fault.hour = 20;
    fault.minute = 58;
    fault.spn = 110;
    fault.fmi = 16;
    fits.push_back({"fault line", FaultLine::Of(fault, true), diagnostics->font(), Inner(panel) - 25});
  }
  return fits;
}

// The parameters a panel shows.
std::vector<uint16_t> PidsOf(const VPanel* panel) {
  if (const auto* scan = qobject_cast<const VScanGauge*>(panel)) return scan->m_scan.m_pids;
  if (const auto* gauge = qobject_cast<const VSimpleGauge*>(panel)) return {gauge->m_settings.m_wPid};
  if (const auto* bars = qobject_cast<const VMultiBar*>(panel)) return bars->m_settings.m_pids;
  if (const auto* chart = qobject_cast<const VHistogram*>(panel)) return chart->m_settings.m_pids;
  return {};
}

}  // namespace

// Starts the program in the folder start seeded, its settings naming a port that is not there (a
// box folder's first start with no box plugged in); true when the frame was made and shown.
bool StartWithoutABox(DemoStart& start) {
  std::string settings = ReadFileBytes("Settings.xml");
  const std::string port = "<Port>/dev/ttyUSB0</Port>";
  const size_t at = settings.find(port);
  if (at == std::string::npos) return false;
  settings.replace(at, port.size(), "<Port>" + start.m_dir.Path() + "/no-box</Port>");
  WriteFileBytes("Settings.xml", settings);
  return start.CreateFrame() == 0 && QTest::qWaitForWindowExposed(start.m_frame.get());
}

// The screen this run stands on, and the first-start screen that fits there.
struct CabScreen {
  QString name;  // as in TYRNA_TEST_SCREEN
  QSize size;
  bool bWindowFrame;  // a window manager's frame around the window
  std::string firstStartFile;
};

CabScreen g_cab;

class TestDefaultScreen : public QObject {
  Q_OBJECT

private slots:
  void TheFirstStartScreenDrivenForTenSeconds() {
    DemoStart start("demo=");
    QVERIFY(!std::filesystem::exists(ShellSettings::kDefaultScreenFile));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(start.CreateFrame(), 0);
    std::unique_ptr<CMainFrame>& frame = start.m_frame;
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QVERIFY(dynamic_cast<DemoDataSource*>(g_pDataSource));
    QCOMPARE(frame->screen()->size(), g_cab.size);

    // The screen that fits the view, under the name the settings give.
    CChildView* view = frame->View();
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsFirstStartPending(), 20000);
    QCOMPARE(ReadFileBytes(ShellSettings::kDefaultScreenFile), ReadFileBytes(DemoSeedPath(g_cab.firstStartFile)));
    // The window as the frame placed it: its view in the room the choice was made for.
    QTRY_COMPARE_WITH_TIMEOUT(view->size(), frame->ViewRoom(), 20000);
    QVERIFY(frame->isMaximized());
    std::vector<const VPanel*> panels;
    for (QObject* child : view->children())
      if (auto* panel = qobject_cast<VPanel*>(child)) panels.push_back(panel);
    qInfo("%s: view %d x %d, %s", qPrintable(g_cab.name), view->width(), view->height(), g_cab.firstStartFile.c_str());
    // Headed with the demonstration's truck, whole.
    int nRowsCut = -1;
    QCOMPARE(Heading(panels, &nRowsCut), QStringLiteral("Demo Truck  13L 450 HP"));
    QCOMPARE(nRowsCut, 0);

    // Every kind of panel the drive shows something on (all but the picture), compared by type:
    // the scan gauge is a simple gauge too.
    std::multiset<char> types;
    for (const VPanel* panel : panels) types.insert(panel->m_cType);
    for (const char type : {'1', '2', '3', '4', '5', '6', '7', '9', 'A', 'B', 'C', 'E'})
      QVERIFY2(types.count(type) >= 1, qPrintable(QString("no panel of type %1").arg(QChar(type))));
    QCOMPARE(types.count('1'), size_t{10});

    for (const VPanel* panel : panels) {
      const QString where = QStringLiteral("panel %1 at %2,%3")
                                .arg(QChar(panel->m_cType))
                                .arg(panel->geometry().left())
                                .arg(panel->geometry().top());
      QVERIFY2(view->rect().contains(panel->geometry()), qPrintable(where + " is outside the view"));
      for (const VPanel* other : panels)
        QVERIFY2(other == panel || !other->geometry().intersects(panel->geometry()),
                 qPrintable(where + " overlaps another"));
      for (const uint16_t pid : PidsOf(panel))
        QVERIFY2(FindParameter(pid), qPrintable(where + QString(": no definition for %1").arg(pid)));
    }

    // Ten seconds of the drive, counted from the start, and on a loaded machine until road speed
    // and engine speed have moved.
    std::set<float> speeds, rpms;
    const auto sample = [&] {
      speeds.insert(g_pJ1939Parser->GetValue(84));
      rpms.insert(g_pJ1939Parser->GetValue(190));
      return clock.elapsed() >= 10000 && speeds.size() >= 2 && rpms.size() >= 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sample(), 40000);
    // The tire panel draws the tractor's and the trailer's four axles, and every tire on them has
    // reported.
    const auto tirePanel =
        std::find_if(panels.begin(), panels.end(), [](const VPanel* p) { return p->m_cType == 'B'; });
    QVERIFY(tirePanel != panels.end());
    const auto* tires = qobject_cast<const VTirePanel*>(*tirePanel);
    QVERIFY(tires);
    QCOMPARE(tires->RowsUsed(), 4);
    const auto allReported = [&] {
      const auto records = g_pTireTable->GetRecords();
      for (const uint8_t slot : tires->Layout().m_bySlots)
        if (slot < records.size() && records[slot].m_byStatus == TireSensorRecord::kUnassigned) return false;
      return true;
    };
    QVERIFY(g_pTireTable);
    QTRY_VERIFY_WITH_TIMEOUT(allReported(), 40000);
    QVERIFY2(start.m_shown.isEmpty(), qPrintable(start.m_shown.join('\n')));

    for (const VPanel* panel : panels)
      for (const Fit& fit : FitsOf(panel))
        QVERIFY2(TextWidth(fit.font, fit.text) <= fit.nRoom,
                 qPrintable(QString::fromStdString(fit.what + ": \"" + fit.text + "\", ") +
                            QString::number(TextWidth(fit.font, fit.text)) + QStringLiteral(" pixels, in ") +
                            QString::number(fit.nRoom)));

    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/first-start-%1.png").arg(g_cab.name);
    QVERIFY(frame->grab().save(path));
    qInfo("%s", qPrintable(path));
  }

  // The first start of a real box's folder without a box (the shipped settings' USB port is not
  // there): the screen names no truck, and no panel shows a value as if it were measured. The gauges read a dash with a
  // grey lamp and no bar, the multibar a dash without bars, the transmission "? ?", the tires no pressure; no message
  // is shown and no alarm sounds; the trip odometer and the tank minder, whose starts wait for the meters' first
  // readings, show a dash for every figure. A picture is left in the build folder
  // (screenshots/first-start-no-box-<screen>.png) for a person to look at.
  void TheFirstStartWithoutABoxShowsNoValues() {
    DemoStart start("no-box ", DemoStart::Seed::Box);
    QVERIFY(StartWithoutABox(start));
    std::unique_ptr<CMainFrame>& frame = start.m_frame;
    QVERIFY(!dynamic_cast<DemoDataSource*>(g_pDataSource));
    CChildView* view = frame->View();
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsFirstStartPending(), 20000);
    QCOMPARE(ReadFileBytes(ShellSettings::kDefaultScreenFile), ReadFileBytes(ShippedDataPath(g_cab.firstStartFile)));
    // Headed with no truck's name, only the program's, whole.
    std::vector<const VPanel*> panels;
    for (QObject* child : view->children())
      if (auto* panel = qobject_cast<VPanel*>(child)) panels.push_back(panel);
    int nRowsCut = -1;
    QCOMPARE(Heading(panels, &nRowsCut), QStringLiteral("TYRNA"));
    QCOMPARE(nRowsCut, 0);
    // The view in the room the choice was made for, less the band of the strip that says why no
    // data comes.
    const VLinkBanner* banner = frame->LinkBanner();
    QTRY_COMPARE_WITH_TIMEOUT(view->size() + QSize(0, banner->isVisible() ? banner->height() : 0), frame->ViewRoom(),
                              20000);
    // Long enough for the alarms and messages to be evaluated twice and every panel to tick.
    QTest::qWait(2500);

    const QImage shot = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const VColorPalette& palette = EnsureDefaultPalette();
    const QRgb zones[] = {ColorRefToQColor(palette.m_crGreen).rgb(), ColorRefToQColor(palette.m_crYellow).rgb(),
                          ColorRefToQColor(palette.m_crRed).rgb(), ColorRefToQColor(palette.m_crBlue).rgb()};
    int gauges = 0;
    for (QObject* child : view->children()) {
      auto* panel = qobject_cast<VPanel*>(child);
      if (!panel) continue;
      const QString where = QStringLiteral("panel %1 at %2,%3")
                                .arg(QChar(panel->m_cType))
                                .arg(panel->geometry().left())
                                .arg(panel->geometry().top());
      const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
      for (const uint16_t pid : PidsOf(panel))
        QVERIFY2(!g_pJ1939Parser->HasValue(pid), qPrintable(where + QString(": %1 has a value").arg(pid)));
      if (const auto* gauge = qobject_cast<const VSimpleGauge*>(panel)) {
        ++gauges;
        const SimpleGaugeSettings& s = gauge->m_settings;
        const auto rows = SimpleGaugeLayout::ComputeRows(s, 0, panel->height());
        if (s.m_bShowSpot) {
          const PanelRect lamp = SimpleGaugeLayout::LampRect(0, rows);
          QCOMPARE(image.pixel((lamp.left + lamp.right) / 2, (lamp.top + lamp.bottom) / 2),
                   ColorRefToQColor(SimpleGaugeLayout::kNoValueLamp).rgb());
        }
        if (s.m_bShowGraph)
          for (const QRgb zone : zones)
            QVERIFY2(panelshots::CountColor(
                         image, QRect(0, rows.nValueBottom, panel->width(), rows.nBottom - rows.nValueBottom - 1),
                         zone) == 0,
                     qPrintable(where + " draws a bar"));
      } else if (qobject_cast<const VMultiBar*>(panel)) {
        for (int i = 0; i < 5; ++i)
          QVERIFY2(panelshots::CountColor(image, ColorRefToQColor(SeriesColors::Light(i)).rgb()) == 0,
                   qPrintable(where + " draws a bar"));
      } else if (const auto* gear = qobject_cast<const VTransmissionGauge*>(panel)) {
        QCOMPARE(gear->m_chLastSelected, '?');
        QCOMPARE(gear->m_chLastAttained, '?');
      } else if (const auto* tires = qobject_cast<const VTirePanel*>(panel)) {
        const QRgb back = ColorRefToQColor(palette.m_crGaugeBack).rgb();
        const auto& t = tires->m_settings;
        for (const auto& cell :
             TirePanelGeometry::Cells(panel->width(), panel->height(), tires->RowsUsed(), tires->Layout(),
                                      t.m_bShowIcon, t.m_bShowValue, t.m_bDetachTowed)) {
          const QRect text = PanelDrawing::ToQRect(cell.text).adjusted(1, 0, 0, 0) &
                             QRect(1, 1, panel->width() - 2, panel->height() - 2);
          QVERIFY2(panelshots::CountColor(image, text, back) == text.width() * text.height(),
                   qPrintable(where + " shows a pressure"));
        }
      } else if (const auto* tank = qobject_cast<const VTankMinder*>(panel)) {
        // No meter was ever read: no fuel left, no economy, no range.
        QVERIFY(!tank->m_values.HasFuelLeft());
        QVERIFY(!tank->m_values.HasEconomy());
        for (const TripItem& item : TankTrip::Items(tank->m_settings, tank->m_values))
          QCOMPARE(QString::fromStdString(item.value), QStringLiteral("--"));
      } else if (const auto* trip = qobject_cast<const VOdometer*>(panel)) {
        for (const TripItem& item : OdometerTrip::Items(trip->m_settings, trip->m_trip))
          QCOMPARE(QString::fromStdString(item.value), QStringLiteral("--"));
      }
    }
    QCOMPARE(gauges, 11);
    for (const auto& message : g_messageList) QVERIFY2(!message->m_bActive, message->m_strText.c_str());
    for (const auto& alarm : g_alarmList) QVERIFY(!alarm->m_bActive);

    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/first-start-no-box-%1.png").arg(g_cab.name);
    QVERIFY(shot.save(path));
    qInfo("%s", qPrintable(path));
  }

  // While the link delivers nothing, the strip above the view says why, for each cause the link
  // tells apart, in a band of its own: no panel lies under it, its text is as large as the
  // gauges' captions, and the title keeps the link's status. A picture of the window for each
  // cause is left in the build folder (screenshots/no-data-<cause>-<screen>.png).
  void TheNoDataStripCoversNoPanel() {
    DemoStart start("no-box ", DemoStart::Seed::Box);
    QVERIFY(StartWithoutABox(start));
    std::unique_ptr<CMainFrame>& frame = start.m_frame;
    CChildView* view = frame->View();
    QTRY_VERIFY_WITH_TIMEOUT(!view->IsFirstStartPending(), 20000);
    const VLinkBanner* banner = frame->LinkBanner();
    QTRY_VERIFY_WITH_TIMEOUT(banner->isVisible(), 20000);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tyrna - No Data: PC Port Failure"));

    const auto usb = [](int status, int cause) {
      LinkAdvice::Facts f;
      f.status = status;
      f.cause = cause;
      f.mode = kModeUsb;
      f.port = "/dev/ttyUSB0";
      f.user = "driver";
      f.group = "dialout";
      return f;
    };
    const auto wifi = [](int status) {
      LinkAdvice::Facts f;
      f.status = status;
      f.mode = kModeWifi;
      f.address = "169.254.0.2";
      f.ipPort = 51966;
      return f;
    };
    LinkAdvice::Facts byId = usb(kLinkPortFailure, kCausePortMissing);
    byId.port = "/dev/serial/by-id/usb-Quillbrook_Tyrna_QUB_QX201_0001-if00-port0";
    const struct {
      const char* name;
      LinkAdvice::Facts facts;
    } causes[] = {
        {"no-port-set", usb(kLinkPortFailure, kCauseNoPortSet)},
        {"port-missing", usb(kLinkPortFailure, kCausePortMissing)},
        {"port-missing-long-name", byId},
        {"port-denied", usb(kLinkPortFailure, kCausePortDenied)},
        {"port-busy", usb(kLinkPortFailure, kCausePortBusy)},
        {"not-serial", usb(kLinkPortFailure, kCausePortNotSerial)},
        {"line-settings", usb(kLinkPortFailure, kCausePortSettings)},
        {"port-lost", usb(kLinkPortFailure, kCausePortLost)},
        {"box-silent", usb(kLinkBoxFailure, kCauseNone)},
        {"no-vehicle-data", usb(kLinkEngineFailure, kCauseNone)},
        {"wifi-no-answer", wifi(kLinkConnectFailed)},
        {"wifi-not-found", wifi(kLinkAddressNotFound)},
        {"wifi-ended", wifi(kLinkPortFailure)},
    };
    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    const int captionPixels = view->GaugeCaptionPixels();
    qInfo("%s: gauge captions %d px", qPrintable(g_cab.name), captionPixels);
    for (const auto& k : causes) {
      const std::string advice = LinkAdvice::Text(k.facts);
      QVERIFY2(!advice.empty(), k.name);
      frame->ShowLinkState(QString::fromStdString(advice));
      QCOMPARE(banner->Text(), QString::fromStdString("No Data - " + advice));
      // The strip as high as its text needs, the view below it in the rest.
      QTRY_VERIFY_WITH_TIMEOUT(banner->height() == banner->StripHeight(banner->width()) &&
                                   view->geometry().top() == banner->geometry().bottom() + 1 &&
                                   view->geometry().bottom() == banner->parentWidget()->rect().bottom(),
                               5000);
      QCOMPARE(banner->width(), view->width());
      QCOMPARE(banner->TextPixels(), captionPixels);
      QCOMPARE(banner->font().pixelSize(), captionPixels);
      const QRect strip(banner->mapTo(frame.get(), QPoint(0, 0)), banner->size());
      for (QObject* child : view->children()) {
        auto* panel = qobject_cast<VPanel*>(child);
        if (!panel) continue;
        const QRect inFrame(panel->mapTo(frame.get(), QPoint(0, 0)), panel->size());
        QVERIFY2(!inFrame.intersects(strip), qPrintable(QStringLiteral("%1: panel %2 at %3,%4 lies under the strip")
                                                            .arg(QLatin1String(k.name), QChar(panel->m_cType))
                                                            .arg(panel->x())
                                                            .arg(panel->y())));
      }
      // The first-start screens keep room for a strip of one line below their panels, so every
      // panel stays whole; only a strip of two lines (a port with a long name) may take more than
      // that room on the large screen, and cut its bottom row (said here).
      const bool bOneLine = banner->height() <= banner->fontMetrics().height() + 2 * VLinkBanner::kMargin;
      for (QObject* child : view->children()) {
        auto* panel = qobject_cast<VPanel*>(child);
        if (!panel || view->rect().contains(panel->geometry())) continue;
        const QString where = QStringLiteral("%1: panel %2 at %3,%4 is cut by %5 px")
                                  .arg(QLatin1String(k.name), QChar(panel->m_cType))
                                  .arg(panel->x())
                                  .arg(panel->y())
                                  .arg(panel->geometry().bottom() - view->rect().bottom());
        QVERIFY2(!bOneLine, qPrintable(where));
        qInfo("%s", qPrintable(where));
      }
      const QString path = folder + QStringLiteral("/no-data-%1-%2.png").arg(QLatin1String(k.name), g_cab.name);
      QVERIFY(frame->grab().save(path));
    }
    qInfo("%s: strip %d px high, view %d x %d", qPrintable(g_cab.name), banner->height(), view->width(),
          view->height());
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tyrna - No Data: PC Port Failure"));
  }

  // Each shipped alarm's sound is a file the player takes whole, and it ends: on a machine with
  // sound when played, without one by the player's margin after its length.
  void TheShippedAlarmsSoundAndEnd() {
    TempWorkDir dir;
    CopyAllShippedData();
    AlarmFile::LoadAlarms();
    QVERIFY(!g_alarmList.empty());
    QtSoundPlayer player;
    for (const auto& alarm : g_alarmList) {
      bool ended = false;
      QCOMPARE(player.Play(SoundFileName::Resolve(alarm->m_strFileName), false, [&] { ended = true; }),
               SoundPlayer::Result::Started);
      QTRY_VERIFY_WITH_TIMEOUT(ended, 3000 + QtSoundPlayer::kEndMarginMs + 20000);
    }
    ClearAlarms();
  }
};

// TYRNA_TEST_SCREEN: the screen's size and whether a window manager frames the window:
// "1280x800" (the offscreen platform's thin frame, as a window manager's), "1024x600-frameless";
// 1280x800 when it is not set. The first-start screen expected there: TYRNA_TEST_FIRST_START (the
// large one when it is not set).
int main(int argc, char** argv) {
  const QString screen = qEnvironmentVariable("TYRNA_TEST_SCREEN", QStringLiteral("1280x800"));
  g_cab.name = screen;
  g_cab.bWindowFrame = !screen.endsWith(QStringLiteral("-frameless"));
  const QStringList size = screen.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('x'));
  if (size.size() != 2) {
    std::fprintf(stderr, "TYRNA_TEST_SCREEN: %s is not WIDTHxHEIGHT[-frameless]\n", qPrintable(screen));
    return 2;
  }
  g_cab.size = QSize(size[0].toInt(), size[1].toInt());
  g_cab.firstStartFile =
      qEnvironmentVariable("TYRNA_TEST_FIRST_START", QStringLiteral("first-start-large.scr.xml")).toStdString();

  // The offscreen platform, on one screen of that size.
  QTemporaryDir configFolder;
  const QString config = configFolder.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!configFolder.isValid() || !file.open(QIODevice::WriteOnly)) return 2;
  file.write(QStringLiteral("{\"windowFrameMargins\": %1, \"screens\": [{\"name\": \"cab\", \"x\": 0, \"y\": 0, "
                            "\"width\": %2, \"height\": %3, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                 .arg(g_cab.bWindowFrame ? QStringLiteral("true") : QStringLiteral("false"))
                 .arg(g_cab.size.width())
                 .arg(g_cab.size.height())
                 .toUtf8());
  file.close();
  qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + config).toLocal8Bit());

  CTyrnaApp app(argc, argv);
  TestDefaultScreen test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DefaultScreen.moc"
