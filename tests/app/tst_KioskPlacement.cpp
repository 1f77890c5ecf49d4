// The frame in a session without a window manager (a kiosk on an in-cab PC): asking for the
// maximised or full-screen state changes nothing there, so the frame covers the area itself, from
// its first paint on, and goes back to its normal rectangle afterwards. Qt's "minimal" platform
// behaves so (nothing carries out window states); the offscreen platform, like a window manager,
// carries them out, and there the frame leaves it to the platform. tst_KioskOnX11 shows the same
// on an X server.

#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "app/WindowPlacement.h"
#include "app/ui/CMainFrame.h"
#include "tests/support/PaintSizes.h"

namespace {

const PlacementRect kNormal{10, 20, 110, 100};

bool SameRect(const PlacementRect& a, const PlacementRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

QRect AsQRect(const PlacementRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

class TestKioskPlacement : public QObject {
  Q_OBJECT

private slots:
  void MaximisedAndFullScreenCoverTheScreenWithoutAWindowManager_data() {
    QTest::addColumn<uint32_t>("showCmd");
    QTest::newRow("saved maximised") << WindowPlacement::kShowMaximized;
    QTest::newRow("saved normal") << WindowPlacement::kShowNormal;
  }
  void MaximisedAndFullScreenCoverTheScreenWithoutAWindowManager() {
    QFETCH(uint32_t, showCmd);
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    const QRect whole = screen->geometry();
    const bool maximised = showCmd == WindowPlacement::kShowMaximized;

    CMainFrame frame;
    WindowPlacement placement;
    placement.showCmd = showCmd;
    placement.rcNormalPosition = kNormal;
    frame.SetWindowPlacement(placement);
    PaintSizes paints;
    frame.installEventFilter(&paints);
    frame.ShowAsPlaced();
    const QRect placed = maximised ? available : AsQRect(kNormal);
    QTRY_VERIFY_WITH_TIMEOUT(!paints.m_sizes.empty(), 10000);
    QCOMPARE(paints.m_sizes.front(), placed.size());  // the first paint is already the whole area
    QCOMPARE(frame.frameGeometry().united(placed), frame.frameGeometry());
    if (!maximised) {
      QTest::qWait(2 * CMainFrame::kWindowManagerGraceMs);
      QCOMPARE(frame.geometry(), placed);  // a normal window is left as it is
    }
    // What the settings save: the state and the normal rectangle the frame was given.
    QCOMPARE(frame.GetWindowPlacement().showCmd, showCmd);
    QVERIFY(SameRect(frame.GetWindowPlacement().rcNormalPosition, kNormal));

    frame.SetFullScreen(true);
    QTRY_VERIFY_WITH_TIMEOUT(frame.frameGeometry().contains(whole), 10000);
    QCOMPARE(frame.GetWindowPlacement().showCmd, showCmd);
    QVERIFY(SameRect(frame.GetWindowPlacement().rcNormalPosition, kNormal));

    frame.SetFullScreen(false);
    if (maximised) {
      QTRY_VERIFY_WITH_TIMEOUT(frame.frameGeometry().contains(available), 10000);
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(frame.geometry(), placed, 10000);
    }
    QCOMPARE(frame.GetWindowPlacement().showCmd, showCmd);
    QVERIFY(SameRect(frame.GetWindowPlacement().rcNormalPosition, kNormal));
  }
};

int main(int argc, char** argv) {
  // No window manager: the one platform of Qt's on which nothing carries out window states.
  qputenv("QT_QPA_PLATFORM", "minimal");
  QApplication app(argc, argv);
  TestKioskPlacement test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_KioskPlacement.moc"
