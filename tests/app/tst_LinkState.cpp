// The link's state on the main screen, in the real frame and view on the shipped first start:
// with no box the frame's title says "No Data: PC Port Failure" and a strip above the view says
// why and what to do, in the day and the night palette (pictures of both are left in the build
// folder, screenshots/no-box.png and screenshots/no-box-night.png), without a message box; the
// strip takes a band of its own, so no panel lies under it, and its text is as large as the
// gauges' captions. With a USB box on a pseudo-terminal: unplugged, the link failed; plugged in
// and sending, both clear by themselves, and while data flows neither the title nor the strip is
// touched; fallen silent, they come back after the no-traffic time. The bundled drive, replayed,
// counts as data flowing.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/MainMenu.h"
#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VLinkBanner.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/DemoStart.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/LinkWatch.h"

namespace {

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
  EventCounter(QObject* pWatched, QEvent::Type type) : m_type(type) { pWatched->installEventFilter(this); }
  int m_nCount = 0;

protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == m_type) ++m_nCount;
    return QObject::eventFilter(pWatched, pEvent);
  }

private:
  QEvent::Type m_type;
};

// Whether some pixel of the strip has the colour of its text.
bool StripHasText(const QImage& image, const QRect& strip, QRgb text) {
  for (int y = strip.top(); y <= strip.bottom(); ++y)
    for (int x = strip.left(); x <= strip.right(); ++x)
      if (image.pixel(x, y) == text) return true;
  return false;
}

QString SavedShot(QWidget* frame, const char* name) {
  const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
  if (!QDir().mkpath(folder)) return {};
  const QString path = folder + QLatin1Char('/') + QLatin1String(name);
  if (!frame->grab().save(path)) return {};
  qInfo("%s", qPrintable(path));
  return path;
}

}  // namespace

class TestLinkState : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    m_shown.clear();
    TheApp()->UserInterface().SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) m_shown.push_back(box->text());
      return int(QDialog::Rejected);
    });
  }
  void cleanup() {
    m_frame.reset();
    TheApp()->UserInterface().SetDialogRunner(nullptr);
    m_dir.reset();
  }

  void NoBoxIsSeenAtAGlance() {
    Start("/dev/tyrna-test-no-such-port");
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->windowTitle(), QStringLiteral("Tyrna - No Data: PC Port Failure"), 30000);
    const VLinkBanner* banner = m_frame->LinkBanner();
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->Text(), QStringLiteral("No Data - /dev/tyrna-test-no-such-port is not there: plug in the box, "
                                            "or choose its port in Advanced, Communications"));
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));

    // A band across the top, as wide as the view, above it; no panel lies under it.
    const CChildView* view = m_frame->View();
    QTRY_COMPARE(view->geometry().top(), banner->geometry().bottom() + 1);
    QCOMPARE(banner->width(), view->width());
    QCOMPARE(banner->TextPixels(), view->GaugeCaptionPixels());
    QVERIFY(banner->height() >= banner->fontMetrics().height());
    const QRect stripInFrame(banner->mapTo(m_frame.get(), QPoint(0, 0)), banner->size());
    for (const QObject* child : view->children())
      if (const auto* panel = qobject_cast<const QWidget*>(child); panel && panel->isVisible())
        QVERIFY(!QRect(panel->mapTo(m_frame.get(), QPoint(0, 0)), panel->size()).intersects(stripInFrame));

    // Day: the palette's red behind black text; night: its dim red behind white text.
    const QRect strip(stripInFrame.adjusted(0, 1, 0, -1));
    QImage day = m_frame->grab().toImage();
    QCOMPARE(day.pixel(strip.left() + 2, strip.center().y()), qRgb(255, 0, 0));
    QVERIFY(StripHasText(day, strip, qRgb(0, 0, 0)));
    QVERIFY(!SavedShot(m_frame.get(), "no-box.png").isEmpty());
    m_frame->OnCommand(MainMenu::kNight);
    QImage night = m_frame->grab().toImage();
    QCOMPARE(night.pixel(strip.left() + 2, strip.center().y()), qRgb(170, 0, 0));
    QVERIFY(StripHasText(night, strip, qRgb(255, 255, 255)));
    QVERIFY(!SavedShot(m_frame.get(), "no-box-night.png").isEmpty());
  }

  void ItClearsWhenDataFlowsAndComesBackWhenItStops() {
    BoxSimulator box;
    QVERIFY(box.OpenPty());
    box.Unplug();
    Start(box.PortPath());
    const VLinkBanner* banner = m_frame->LinkBanner();
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->windowTitle(), QStringLiteral("Tyrna - No Data: PC Port Failure"), 30000);
    QVERIFY(banner->isVisible());

    // Plugged in and sending: both go by themselves.
    QVERIFY(box.Replug());
    const std::vector<std::string> lines = {
        BoxLines::J1939Frame(0, 61444, {0xF0, 0x7D, 0x7D, 0x00, 0x19, 0x00, 0xF0, 0x7D}),
        BoxLines::J1939Frame(0, 65265, {0xFF, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00})};
    box.StartStream(lines, 50.0, 1000000);
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->windowTitle(), QStringLiteral("Tyrna"), 30000);
    QVERIFY(banner->isHidden());

    // While data flows, nothing of either is touched, tick after tick.
    EventCounter titles(m_frame.get(), QEvent::WindowTitleChange);
    EventCounter paints(const_cast<VLinkBanner*>(banner), QEvent::Paint);
    const size_t streamedBefore = box.LinesStreamed();
    QTest::qWait(2000);
    QVERIFY(box.LinesStreamed() > streamedBefore + 20);
    QCOMPARE(titles.m_nCount, 0);
    QCOMPARE(paints.m_nCount, 0);
    QCOMPARE(m_frame->windowTitle(), QStringLiteral("Tyrna"));

    // Silent: after the no-traffic time, never before.
    box.StopStream();
    QElapsedTimer silent;
    silent.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_frame->windowTitle(), QStringLiteral("Tyrna - No Data: Failure Between QUB and PC"),
                              60000);
    QVERIFY2(silent.elapsed() >= LinkWatch::kNoTrafficMs - 1000, qPrintable(QString::number(silent.elapsed())));
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->Text(), QString::fromStdString("No Data - Nothing comes from the box on " + box.PortPath() +
                                                    ": check its power and its port (Advanced, Communications)"));
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.join('\n')));
  }

  void TheReplayedDriveCountsAsDataFlowing() {
    m_dir.reset();
    DemoStart start("demo=");
    QCOMPARE(start.CreateFrame(), 0);
    auto* demo = dynamic_cast<DemoDataSource*>(g_pDataSource);
    QVERIFY(demo);
    EventCounter titles(start.m_frame.get(), QEvent::WindowTitleChange);
    // Six seconds of the drive: longer than the no-traffic time.
    QTRY_VERIFY_WITH_TIMEOUT(demo->Snapshot().m_nBytesReceived >= 60 * DemoDataSource::kBytesPerPoll, 60000);
    QCOMPARE(titles.m_nCount, 0);
    QCOMPARE(start.m_frame->windowTitle(), QStringLiteral("Tyrna"));
    QVERIFY(start.m_frame->LinkBanner()->isHidden());
    QVERIFY2(start.m_shown.isEmpty(), qPrintable(start.m_shown.join('\n')));
  }

private:
  // The shipped first start with a USB box on the port named, in a window of 1280 x 800.
  void Start(const std::string& port) {
    CopyAllShippedData();
    CopyShippedScreen();
    ShellSettings settings;
    VDataLog log;
    settings.LoadSettings(log);
    settings.m_strPort = port;
    settings.m_byQubType = 1;
    QVERIFY(settings.SaveSettings(log));
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->showNormal();
    m_frame->setGeometry(0, 0, 1280, 800);
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  QStringList m_shown;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestLinkState test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_LinkState.moc"
