// The screen a first start shows, in a window of 1280 x 800 driven for ten seconds by the bundled
// drive: every gauge of it shows a parameter of the shipped catalogue, stands inside the window
// apart from the others, and has room for its name and its value; the main values move. A
// picture of the window is left in the build folder (screenshots/default-screen.png) for a
// person to look at.

#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QtTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/ui/VSimpleGauge.h"
#include "tests/support/DemoStart.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/DemoDataSource.h"

namespace {

QFont RowFont(int nHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(SimpleGaugeLayout::FontHeight(nHeight));
  font.setWeight(QFont::Black);
  return font;
}

int TextWidth(const QFont& font, const std::string& text) {
  return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text.c_str()));
}

}  // namespace

class TestDefaultScreen : public QObject {
  Q_OBJECT

private slots:
  void TheDefaultScreenDrivenForTenSeconds() {
    DemoStart start("demo=");
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(start.CreateFrame(), 0);
    std::unique_ptr<CMainFrame>& frame = start.m_frame;
    frame->showNormal();
    frame->setGeometry(0, 0, 1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QVERIFY(dynamic_cast<DemoDataSource*>(g_pDataSource));

    CChildView* view = frame->View();
    const std::vector<VSimpleGauge*> gauges = [&] {
      std::vector<VSimpleGauge*> found;
      for (QObject* child : view->children())
        if (auto* gauge = qobject_cast<VSimpleGauge*>(child)) found.push_back(gauge);
      return found;
    }();
    QCOMPARE(gauges.size(), size_t{10});
    std::set<uint16_t> pids;
    for (const VSimpleGauge* gauge : gauges) {
      const uint16_t pid = gauge->m_settings.m_wPid;
      pids.insert(pid);
      QVERIFY2(FindParameter(pid), qPrintable(QString("no definition for %1").arg(pid)));
      QVERIFY2(view->rect().contains(gauge->geometry()), qPrintable(QString("%1 is outside the view").arg(pid)));
      for (const VSimpleGauge* other : gauges)
        QVERIFY(other == gauge || !other->geometry().intersects(gauge->geometry()));
    }
    QCOMPARE(pids, (std::set<uint16_t>{84, 190, 110, 100, 102, 183, 184, 168, 177, 175}));

    // Ten seconds of the drive, counted from the start, and on a loaded machine until road speed
    // and engine speed have moved.
    std::set<float> speeds, rpms;
    const auto sample = [&] {
      speeds.insert(g_pJ1939Parser->GetValue(84));
      rpms.insert(g_pJ1939Parser->GetValue(190));
      return clock.elapsed() >= 10000 && speeds.size() >= 2 && rpms.size() >= 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sample(), 40000);
    QVERIFY2(start.m_shown.isEmpty(), qPrintable(start.m_shown.join('\n')));

    // Every name has room beside its lamp, and every value as it stands now, or at either end of
    // its gauge's range, has room in its row (the frame's 1-pixel border aside).
    for (const VSimpleGauge* gauge : gauges) {
      const VParameter* definition = FindParameter(gauge->m_settings.m_wPid);
      const auto rows = SimpleGaugeLayout::ComputeRows(gauge->m_settings, 0, gauge->height());
      const int room = gauge->width() - 2;
      const int lamp = gauge->m_settings.m_bShowSpot ? rows.nNameBottom - rows.nTop : 0;
      const std::string name = SimpleGaugeLayout::NameText(gauge->m_settings, *definition);
      QVERIFY2(lamp + TextWidth(RowFont(rows.nNameBottom - rows.nTop), name) <= room, name.c_str());
      const QFont valueFont = RowFont(rows.nValueBottom - rows.nNameBottom);
      for (const float value : {definition->GetValue(), definition->m_fGaugeMin, definition->m_fGaugeMax}) {
        const std::string text = SimpleGaugeLayout::ValueText(gauge->m_settings, *definition, value, GetPid85Text());
        QVERIFY2(TextWidth(valueFont, text) <= room, (name + ": " + text).c_str());
      }
    }

    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/default-screen.png");
    QVERIFY(frame->grab().save(path));
    qInfo("%s", qPrintable(path));
  }
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestDefaultScreen test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DefaultScreen.moc"
