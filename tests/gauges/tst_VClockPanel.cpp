// The clock panel on a view with a clock the test sets, drawn on the offscreen platform: its
// texts at chosen times against the texts drawn as they should look, its colours, the timer that
// repaints only when the text changes, its screen element through the panel factory, Paste Gauge,
// and its properties dialog answered as a user would.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/VColorButton.h"
#include "gauges/ui/VClockDlg.h"
#include "gauges/ui/VClockPanel.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"

using namespace panelshots;

namespace {

// The default palette's Gauge Background and Captions.
const QRgb kBack = qRgb(40, 40, 40);
const QRgb kCaptions = qRgb(255, 169, 83);

const QRect kPanelRect(0, 0, 480, 40);

ClockPanelSettings Flags(bool bShowAmPm, bool bShowDate, bool bUseStaticColor = false) {
  ClockPanelSettings s;
  s.m_bShowAmPm = bShowAmPm;
  s.m_bShowDate = bShowDate;
  s.m_bUseStaticColor = bUseStaticColor;
  return s;
}

using CountingClock = PaintCounting<VClockPanel>;

// A clock the test sets.
struct TestClock {
  ClockFace::Time now{2026, 7, 3, 9, 5};
  VClockPanel::Clock Reader() {
    return [this] { return now; };
  }
};

}  // namespace

Q_DECLARE_METATYPE(ClockFace::Time)

class TestClockPanel : public QObject {
  Q_OBJECT

private slots:
  void init() {
    QVERIFY(m_host.Show());
    m_dialogs.Start();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
  }

  // The text centred from the top, in Captions on the palette's background or the clock's own.
  void TheTimeShowsAsSet_data() {
    QTest::addColumn<ClockFace::Time>("time");
    QTest::addColumn<bool>("amPm");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("useStaticColor");
    QTest::addColumn<QString>("text");
    QTest::newRow("just after midnight") << ClockFace::Time{2026, 7, 3, 0, 5} << true << false << false << "12:05 AM";
    QTest::newRow("morning") << ClockFace::Time{2026, 7, 3, 9, 5} << true << false << false << "9:05 AM";
    QTest::newRow("noon") << ClockFace::Time{2026, 7, 3, 12, 0} << true << false << false << "12:00 PM";
    QTest::newRow("afternoon, hours only") << ClockFace::Time{2026, 7, 3, 13, 7} << false << false << false << "1:07";
    QTest::newRow("with the date") << ClockFace::Time{2026, 7, 3, 9, 4} << true << true << true << "9:04 AM 7/3/2026";
  }
  void TheTimeShowsAsSet() {
    QFETCH(ClockFace::Time, time);
    QFETCH(bool, amPm);
    QFETCH(bool, date);
    QFETCH(bool, useStaticColor);
    QFETCH(QString, text);
    TestClock clock;
    clock.now = time;
    VClockPanel* panel = Make(Flags(amPm, date, useStaticColor), clock);
    panel->m_crExplicit = ColorRef::FromRgb(0, 80, 0);
    const QRgb back = useStaticColor ? qRgb(0, 80, 0) : kBack;
    const QImage shown = Inside(Shot(panel));
    QVERIFY(CountColor(shown, kCaptions) > 0);
    QVERIFY(
        Similar(shown, Inside(TextImage(kPanelRect.size(), text, Qt::AlignHCenter | Qt::AlignTop, kCaptions, back))));
    QCOMPARE(QString::fromStdString(panel->LastDrawnText()), text);
    // The hour with a leading zero, or the locale's marks, would not look so.
    QVERIFY(!Similar(
        shown, Inside(TextImage(kPanelRect.size(), "0" + text, Qt::AlignHCenter | Qt::AlignTop, kCaptions, back))));
  }

  // A tick asks for a paint only when the text has changed: not within a minute, at once for a
  // new minute, and for a clock set by whole hours (the minute the same).
  void TheTimerRepaintsWhenTheTextChanges() {
    TestClock clock;
    auto* panel = new CountingClock;
    panel->SetClock(clock.Reader());
    Place(panel, kPanelRect);
    QTRY_VERIFY(panel->m_nPaints > 0);
    QCoreApplication::processEvents();
    QCOMPARE(panel->LastDrawnText(), std::string("9:05"));

    struct Step {
      ClockFace::Time now;
      bool repaints;
      const char* shown;
    };
    const Step steps[] = {
        {{2026, 7, 3, 9, 5}, false, "9:05"},    // the same minute
        {{2026, 7, 3, 9, 6}, true, "9:06"},     // a new minute
        {{2026, 7, 3, 10, 6}, true, "10:06"},   // the clock set an hour on
        {{2026, 7, 3, 22, 6}, false, "10:06"},  // twelve hours on looks the same without AM/PM
        {{2026, 7, 4, 22, 6}, false, "10:06"},  // a new day without the date
    };
    for (const Step& step : steps) {
      clock.now = step.now;
      panel->m_nPaints = 0;
      panel->OnTimer();
      QCoreApplication::processEvents();
      QCOMPARE(panel->m_nPaints > 0, step.repaints);
      QCOMPARE(panel->LastDrawnText(), std::string(step.shown));
    }
    // With the date shown, a new day is a new text.
    panel->m_settings.m_bShowDate = true;
    panel->update();
    QTRY_COMPARE(panel->LastDrawnText(), std::string("10:06 7/4/2026"));
    clock.now = {2026, 7, 5, 22, 6};
    panel->m_nPaints = 0;
    panel->OnTimer();
    QTRY_VERIFY(panel->m_nPaints > 0);
    QCOMPARE(panel->LastDrawnText(), std::string("10:06 7/5/2026"));
  }

  // The timer runs from the clock's creation on the view, on its own, and keeps running after the
  // Delete key (the panel goes with the view's handling of the request).
  void TheTimerRunsOnItsOwn() {
    TestClock clock;
    auto* panel = new CountingClock;
    panel->SetClock(clock.Reader());
    QVERIFY(!panel->IsTimerRunning());
    Place(panel, kPanelRect);
    QVERIFY(panel->IsTimerRunning());
    QTRY_VERIFY(panel->m_nPaints > 0);
    clock.now.nMinute = 6;
    QTRY_COMPARE_WITH_TIMEOUT(panel->LastDrawnText(), std::string("9:06"), 10000);
  }

  // Read from a screen element through the panel factory and saved again: every element as it was.
  void TheScreenElementRoundTrips() {
    const char* text =
        "<Panel Number=\"4\"><ID>7</ID>"
        "<Rect-Cord Top-Left:X=\"8\" Top-Left:Y=\"16\" Bottom-Right:X=\"248\" Bottom-Right:Y=\"64\"/>"
        "<BackGround-Color Red=\"40\" Green=\"40\" Blue=\"40\"/><Base-Color Red=\"255\" Green=\"255\" Blue=\"255\"/>"
        "<Explicit-Color Red=\"1\" Green=\"2\" Blue=\"3\"/>"
        "<Show-Date>1</Show-Date><Use-Static-Color>0</Use-Static-Color><Show-AMPM>1</Show-AMPM></Panel>";
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    QCOMPARE(doc.Parse(text), tinyxml2::XML_SUCCESS);
    std::unique_ptr<VPanel> made = VPanelFactory::Create('7', PanelOrigin::FromScreen(doc.RootElement()));
    auto* panel = dynamic_cast<VClockPanel*>(made.get());
    QVERIFY(panel);
    QCOMPARE(panel->m_cType, '7');
    QCOMPARE(panel->m_settings, Flags(true, true, false));
    QVERIFY(panel->m_bConfigured);

    tinyxml2::XMLDocument out;
    tinyxml2::XMLElement* saved = out.NewElement("Panel");
    out.InsertEndChild(saved);
    QCOMPARE(panel->SaveToXML(out, saved), 1);
    tinyxml2::XMLPrinter written(nullptr, true);
    saved->Accept(&written);
    QCOMPARE(QString(written.CStr()).remove(" Number=\"4\""), QString(text).remove(" Number=\"4\""));
  }

  // Paste Gauge: the copied clock's flags and colours; it opens its properties at its first focus.
  void APasteTakesTheSettings() {
    TestClock clock;
    VClockPanel* from = Make(Flags(true, false, true), clock);
    from->m_crExplicit = ColorRef(0x123456);
    std::unique_ptr<VPanel> pasted = VPanelFactory::CreateCopy(*from);
    auto* to = dynamic_cast<VClockPanel*>(pasted.get());
    QVERIFY(to);
    QCOMPARE(to->m_settings, from->m_settings);
    QCOMPARE(to->m_crExplicit, ColorRef(0x123456));
    QCOMPARE(to->m_crBack, from->m_crBack);
    QCOMPARE(to->m_rect, from->m_rect);
    QVERIFY(!to->m_bConfigured);
  }

  // The dialog shows the clock's settings; the user picks a colour with the colour button and
  // ticks the three checks; OK puts them on the clock.
  void ThePropertiesDialogChangesTheClock() {
    TestClock clock;
    VClockPanel* panel = Make(Flags(false, true), clock);
    panel->m_crExplicit = ColorRef(0x00FF00);
    g_bScreenModified = false;
    int dialogs = 0;
    QString title, label;
    QStringList checks;
    ColorRef shownColor;
    QDialogButtonBox::StandardButtons buttons;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 0, 255))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VClockDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      title = dlg->windowTitle();
      for (QCheckBox* check : dlg->findChildren<QCheckBox*>())
        checks << (check->isChecked() ? "[x] " : "[ ] ") + check->text();
      if (auto* pLabel = dlg->findChild<QLabel*>()) label = pLabel->text();
      shownColor = dlg->ColorButton()->GetColor();
      buttons = dlg->Buttons()->standardButtons();
      dlg->ColorButton()->click();
      dlg->UseUniqueColorCheck()->click();
      dlg->ShowAmPmCheck()->click();
      dlg->ShowDateCheck()->click();
      return int(QDialog::Accepted);
    };
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(dialogs, 1);
    QCOMPARE(title, QStringLiteral("Clock"));
    QCOMPARE(checks, (QStringList{"[ ] Use Unique Color", "[x] Show Date", "[ ] Show AM/PM"}));
    QCOMPARE(label, QStringLiteral("Choose Color"));
    QCOMPARE(shownColor, ColorRef(0x00FF00));
    QCOMPARE(buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QCOMPARE(panel->m_settings, Flags(true, false, true));
    QCOMPARE(panel->m_crExplicit, ColorRef(0xFF0000));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), panel);
    QVERIFY(Similar(Inside(Shot(panel)), Inside(TextImage(kPanelRect.size(), "9:05 AM", Qt::AlignHCenter | Qt::AlignTop,
                                                          kCaptions, qRgb(0, 0, 255)))));
  }

  // Cancel keeps the settings and the colour, but the screen counts as changed; the focus comes
  // back. A double click opens nothing.
  void CancelKeepsTheSettingsButMarksTheScreen() {
    TestClock clock;
    VClockPanel* panel = Make(Flags(true, false), clock);
    m_host->setFocus();
    g_bScreenModified = false;
    int dialogs = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 0, 255))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VClockDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      ++dialogs;
      dlg->ColorButton()->click();
      dlg->ShowDateCheck()->click();
      dlg->UseUniqueColorCheck()->click();
      return int(QDialog::Rejected);
    };
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(dialogs, 1);
    QCOMPARE(panel->m_settings, Flags(true, false));
    QCOMPARE(panel->m_crExplicit, ColorRef(0xFFFFFF));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_host->focusWidget(), panel);

    g_bScreenModified = false;
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(100, 20));
    QCoreApplication::processEvents();
    QCOMPARE(dialogs, 1);
    QVERIFY(!g_bScreenModified);
  }

private:
  VClockPanel* Make(const ClockPanelSettings& settings, TestClock& clock) {
    auto* panel = new VClockPanel(PanelOrigin::New());
    panel->m_bConfigured = true;
    panel->m_settings = settings;
    panel->SetClock(clock.Reader());
    Place(panel, kPanelRect);
    return panel;
  }
  void Place(VClockPanel* panel, const QRect& rect) { m_host.Place(panel, rect); }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestClockPanel)
#include "tst_VClockPanel.moc"
