// The transmission indicator on a view, drawn into images on the offscreen platform: its two
// characters in their halves (or one over the whole panel) as the same characters drawn in its
// font would look, blanks for bytes that do not print, its timer that repaints only on a change,
// "?" again for a half the transmission has not reported for the stale time (each half on its own)
// or reported in error, and its properties dialog answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/VColorChooser.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VTransmissionDlg.h"
#include "gauges/ui/VTransmissionGauge.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace panelshots;

namespace {

const QRgb kBack = qRgb(40, 40, 40);
const QRgb kData = qRgb(255, 128, 0);

// The pixels of the Gauge Text colour in a rectangle.
int CountData(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == kData ? 1 : 0;
  return n;
}

// The characters as the indicator draws them: heavy Arial as tall as the panel, in Gauge Text,
// each in its cell with the alignment's horizontal flag, from the top.
QImage Expected(const QSize& size, const QList<QPair<QRect, QChar>>& cells, Qt::Alignment alignment) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kBack);
  QPainter painter(&image);
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(size.height());
  font.setWeight(QFont::Black);
  painter.setFont(font);
  painter.setPen(QColor(kData));
  for (const auto& [rect, c] : cells) painter.drawText(rect, static_cast<int>(alignment | Qt::AlignTop), QString(c));
  return image;
}

using CountingIndicator = PaintCounting<VTransmissionGauge>;

}  // namespace

class TestTransmissionGauge : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    EnsureValueStore().SetClock([this] { return m_now; });
  }
  void cleanupTestCase() { DeleteValueStore(); }
  void init() {
    QVERIFY(m_host.Show());
    m_dialogs.Start();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    g_pJ1939Parser->Reset();
  }

  // Both characters in a panel of odd width: the selected range in the narrower left half, the
  // attained gear in the right; one alone over the whole panel; neither: only the background. A
  // byte that does not print is a blank.
  void TheCharactersStandInTheirCells_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("attained");
    QTest::addColumn<int>("format");
    QTest::addColumn<char>("selectedByte");
    QTest::addColumn<char>("attainedByte");
    QTest::addColumn<QString>("expected");  // the characters drawn, '.' for none in a cell
    QTest::newRow("both, centred") << true << true << 1 << 'D' << '5' << "D5";
    QTest::newRow("both, left") << true << true << 0 << 'N' << 'N' << "NN";
    QTest::newRow("both, right") << true << true << 2 << 'R' << '1' << "R1";
    QTest::newRow("selected alone") << true << false << 1 << 'D' << '5' << "D";
    QTest::newRow("attained alone") << false << true << 1 << 'D' << '5' << "5";
    QTest::newRow("neither") << false << false << 1 << 'D' << '5' << "";
    QTest::newRow("a NUL and a control byte") << true << true << 1 << '\0' << '\x07' << "..";
    QTest::newRow("a byte beyond ASCII") << true << true << 1 << static_cast<char>(0xE9) << '5' << ".5";
  }
  void TheCharactersStandInTheirCells() {
    QFETCH(bool, selected);
    QFETCH(bool, attained);
    QFETCH(int, format);
    QFETCH(char, selectedByte);
    QFETCH(char, attainedByte);
    QFETCH(QString, expected);
    Report(selectedByte, attainedByte);
    auto* indicator = Make(QRect(0, 0, 241, 120));
    indicator->m_settings.m_bShowSelected = selected;
    indicator->m_settings.m_bShowAttained = attained;
    indicator->m_settings.m_nFontFormat = format;
    indicator->OnTimer();
    const QImage shown = Shot(indicator);

    const QRect left(0, 0, 120, 120), right(120, 0, 121, 120), whole(0, 0, 241, 120);
    QList<QPair<QRect, QChar>> cells;
    if (expected.size() == 2) cells = {{left, expected[0]}, {right, expected[1]}};
    if (expected.size() == 1) cells = {{whole, expected[0]}};
    cells.removeIf([](const QPair<QRect, QChar>& c) { return c.second == QChar('.'); });
    const Qt::Alignment alignment = format == 0 ? Qt::AlignLeft : (format == 1 ? Qt::AlignHCenter : Qt::AlignRight);
    const QImage reference = Expected(shown.size(), cells, alignment);
    const QRect inside(1, 1, 239, 118);
    QVERIFY(Similar(shown.copy(inside), reference.copy(inside)));
    // The reference itself is not empty where a character is drawn.
    QCOMPARE(CountData(reference, inside) > 0, !cells.isEmpty());
  }

  // Before the transmission has reported, each shown gear reads "?"; the timer repaints only
  // when either character changes, and a change of either repaints both.
  void ItRepaintsOnlyWhenACharacterChanges() {
    auto* indicator = new CountingIndicator;
    indicator->setParent(m_host.get());
    indicator->setGeometry(0, 0, 160, 80);
    indicator->show();
    QTRY_VERIFY(indicator->m_nPaints > 0);
    QCOMPARE(indicator->m_chLastSelected, '?');
    QCOMPARE(indicator->m_chLastAttained, '?');
    QVERIFY(CountData(Shot(indicator), QRect(1, 1, 78, 78)) > 0);
    QCoreApplication::processEvents();
    indicator->m_nPaints = 0;
    indicator->OnTimer();
    indicator->OnTimer();
    QCoreApplication::processEvents();
    QCOMPARE(indicator->m_nPaints, 0);
    Report('?', '3');
    indicator->OnTimer();
    QTRY_COMPARE(indicator->m_nPaints, 1);
    QCOMPARE(indicator->m_chLastAttained, '3');
    indicator->OnTimer();
    Report('D', '3');
    indicator->OnTimer();
    QTRY_COMPARE(indicator->m_nPaints, 2);
    QCOMPARE(indicator->m_chLastSelected, 'D');
    // The transmission goes quiet for longer than the stale time: "?" again, not its last gear.
    m_now += J1939Parser::kStaleMs + 1;
    indicator->OnTimer();
    QTRY_COMPARE(indicator->m_nPaints, 3);
    QCOMPARE(indicator->m_chLastSelected, '?');
    QCOMPARE(indicator->m_chLastAttained, '?');
  }

  // Each half has its own age: the half the transmission stopped reporting reads "?" while the
  // other still shows, and a half reported as an error reads "?" at once.
  void EachHalfShowsWhileItIsReported() {
    auto* indicator = Make(QRect(0, 0, 160, 80));
    const auto shown = [&] {
      indicator->OnTimer();
      return QString(QLatin1Char(indicator->m_chSelected)) + QLatin1Char(indicator->m_chAttained);
    };
    Report('D', '7');
    QCOMPARE(shown(), QStringLiteral("D7"));
    m_now += 3000;
    g_chAttainedGear = '8';
    g_pJ1939Parser->NoteGearReceived(J1939Parser::Gear::Attained);
    QCOMPARE(shown(), QStringLiteral("D8"));
    m_now += 3000;
    QCOMPARE(shown(), QStringLiteral("?8"));
    // Selected range 'N', attained gear in error.
    const uint8_t frame[8] = {0xFF, 0xFF, 0xFF, 254, 'N', 0xFF, 0xFF, 0xFF};
    g_pJ1939Parser->ParseFrame(61445, frame, false);
    QCOMPARE(shown(), QStringLiteral("N?"));
  }

  // The timer runs from the creation on the view and picks up a gear change by itself; the Delete
  // key stops it.
  void ItsTimerFollowsTheGearUntilTheDeleteKey() {
    auto* indicator = new VTransmissionGauge(PanelOrigin::New());
    indicator->m_bConfigured = true;
    indicator->m_rect = {0, 0, 160, 80};
    QVERIFY(!indicator->IsTimerRunning());
    g_panelList.push_back(indicator);
    indicator->CreatePanel(m_host.get());
    QVERIFY(indicator->IsTimerRunning());
    Report('?', '7');
    QTRY_COMPARE_WITH_TIMEOUT(indicator->m_chLastAttained, '7', 5000);
    QTest::keyRelease(indicator, Qt::Key_Delete);
    QVERIFY(!indicator->IsTimerRunning());
  }

  // The dialog opens with the panel's settings; the user hides the selected range, aligns right
  // and takes a colour of its own; OK stores it. A double click opens it too; Cancel keeps all.
  void ThePropertiesDialogChangesTheIndicator() {
    auto* indicator = Make(QRect(0, 0, 160, 80));
    g_bScreenModified = false;
    QString title, alignmentBox;
    QStringList checked, checks;
    int alignment = -2;
    int dialogs = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 0, 255))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VTransmissionDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      title = dlg->windowTitle();
      alignmentBox = dlg->findChild<QGroupBox*>()->title();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>()) {
        checks << check->text();
        if (check->isChecked()) checked << check->text();
      }
      alignment = dlg->AlignmentRadios()->Index();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>())
        if (check->text() == "Show Gear Selected") check->click();
      dlg->AlignmentRadios()->Button(2)->click();
      dlg->ColorChooser()->ChangeButton()->click();
      dlg->ColorChooser()->UniqueCheck()->click();
      return int(QDialog::Accepted);
    };
    indicator->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(title, QStringLiteral("Transmission Indicator Properties"));
    QCOMPARE(alignmentBox, QStringLiteral("Text Alignment"));
    checks.sort();
    QCOMPARE(checks, (QStringList{"Show Gear Attained", "Show Gear Selected", "Use Unique Color"}));
    checked.sort();
    QCOMPARE(checked, (QStringList{"Show Gear Attained", "Show Gear Selected"}));
    QCOMPARE(alignment, 1);
    TransmissionSettings expected;
    expected.m_bShowSelected = false;
    expected.m_bUseStaticColor = true;
    expected.m_nFontFormat = 2;
    QCOMPARE(indicator->m_settings, expected);
    QCOMPARE(indicator->m_crExplicit, ColorRef(0xFF0000));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), indicator);
    QCOMPARE(Shot(indicator).pixel(5, 75), qRgb(0, 0, 255));

    m_dialogs.m_answer = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VTransmissionDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>()) check->click();
      dlg->AlignmentRadios()->Button(0)->click();
      return int(QDialog::Rejected);
    };
    QTest::mouseDClick(indicator, Qt::LeftButton, {}, QPoint(80, 40));
    QCOMPARE(dialogs, 2);
    QCOMPARE(indicator->m_settings, expected);
  }

  // Paste Gauge takes the settings.
  void CopyFromTakesTheSettings() {
    VTransmissionGauge from(PanelOrigin::New());
    from.m_settings.m_bShowAttained = false;
    from.m_settings.m_nFontFormat = 0;
    from.m_crExplicit = ColorRef(0x123456);
    VTransmissionGauge to(PanelOrigin::Pasted());
    to.CopyFrom(from);
    QCOMPARE(to.m_settings, from.m_settings);
    QCOMPARE(to.m_crExplicit, ColorRef(0x123456));
    QCOMPARE(to.m_cType, '4');
  }

private:
  // An indicator on the host at rect, ticked by the test.
  VTransmissionGauge* Make(const QRect& rect) {
    auto* indicator = new VTransmissionGauge(PanelOrigin::New());
    indicator->m_bConfigured = true;
    return m_host.PlaceWithoutTimer(indicator, rect);
  }
  // The transmission reports its gears, as the decoders set them.
  static void Report(char selected, char attained) {
    g_chSelectedGear = selected;
    g_chAttainedGear = attained;
    g_pJ1939Parser->NoteGearReceived(J1939Parser::Gear::Selected);
    g_pJ1939Parser->NoteGearReceived(J1939Parser::Gear::Attained);
  }

  int64_t m_now = 0;
  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestTransmissionGauge)
#include "tst_VTransmissionGauge.moc"
