// The panel base on the main view: a new panel's place and its properties at the first focus, a
// panel from a file that opens nothing, focus and the front, menus, the Delete key, the drag and
// the gauge lock, sizing on the grid, mouse events that never reach the view, and child widgets
// that take their own clicks and keys. Dialogs are answered by the program's dialog runner.

#include <QBasicTimer>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/ui/VPanel.h"
#include "tests/support/TempWorkDir.h"

namespace {

// The view, counting what reaches it of the mouse and its full-screen toggles.
class WatchedView : public CChildView {
public:
  WatchedView() : CChildView(nullptr) {}
  int m_nPresses = 0;
  int m_nReleases = 0;
  int m_nToggles = 0;
  void ToggleFullScreen() override { ++m_nToggles; }

protected:
  void mousePressEvent(QMouseEvent* pEvent) override {
    ++m_nPresses;
    CChildView::mousePressEvent(pEvent);
  }
  void mouseReleaseEvent(QMouseEvent* pEvent) override {
    ++m_nReleases;
    CChildView::mouseReleaseEvent(pEvent);
  }
};

// A screen file of plain panels at the given rectangles, numbered in order.
void WriteScreen(const std::string& name, const std::vector<QRect>& rects) {
  std::string text = "<Root><Version>V4.0</Version><Screen-Elements><File-Name>" + name + "</File-Name>";
  int n = 0;
  for (const QRect& r : rects) {
    text += "<Panel Number=\"" + std::to_string(++n) + "\"><ID>0</ID><Rect-Cord Top-Left:X=\"" +
            std::to_string(r.left()) + "\" Top-Left:Y=\"" + std::to_string(r.top()) + "\" Bottom-Right:X=\"" +
            std::to_string(r.right() + 1) + "\" Bottom-Right:Y=\"" + std::to_string(r.bottom() + 1) +
            "\"/><BackGround-Color Red=\"0\" Green=\"128\" Blue=\"0\"/></Panel>";
  }
  text += "</Screen-Elements></Root>";
  WriteFileBytes(name, text);
}

// Counts the focus events with a given reason that a widget receives.
class FocusCounter : public QObject {
public:
  FocusCounter(QWidget* pWidget, QEvent::Type type, Qt::FocusReason reason) : m_type(type), m_reason(reason) {
    pWidget->installEventFilter(this);
  }
  int m_nCount = 0;

protected:
  bool eventFilter(QObject*, QEvent* pEvent) override {
    if (pEvent->type() == m_type && static_cast<QFocusEvent*>(pEvent)->reason() == m_reason) ++m_nCount;
    return false;
  }

private:
  QEvent::Type m_type;
  Qt::FocusReason m_reason;
};

// A panel that raises a message box from its timer and from its paint, and notes whether the box
// was shown inside the handler.
class NoisyPanel : public VPanel {
public:
  NoisyPanel() : VPanel(PanelOrigin::FromScreen(nullptr)) {}
  QBasicTimer m_timer;
  bool m_bShownInside = false;
  int m_nRaised = 0;

protected:
  void timerEvent(QTimerEvent*) override {
    m_timer.stop();
    Raise();
    update();
  }
  void OnPaint(QPainter& dc) override {
    VPanel::OnPaint(dc);
    if (m_nRaised == 1) Raise();
  }

private:
  void Raise() {
    ++m_nRaised;
    m_bShownInside |= ShowMessageBox("Raised inside", "Tyrna", MB_OKCANCEL) == IDOK;
  }
};

VPanel* TopPanel(const QWidget& view) {
  const QObjectList& kids = view.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* panel = qobject_cast<VPanel*>(*it)) return panel;
  return nullptr;
}

}  // namespace

class TestVPanel : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { SetUserInterface(&m_ui); }
  void cleanupTestCase() { SetUserInterface(nullptr); }

  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    g_bGaugeLock = false;
    g_bScreenModified = false;
    m_colorDialogs = 0;
    m_focusedAtDialog.clear();
    m_answer = QColor();
    m_duringDialog = nullptr;
    m_ui.SetDialogRunner([this](QDialog& dialog) {
      auto* chooser = qobject_cast<QColorDialog*>(&dialog);
      if (!chooser) return int(QDialog::Rejected);
      ++m_colorDialogs;
      m_focusedAtDialog.push_back(g_pFocusedPanel);
      if (m_duringDialog) m_duringDialog();
      if (!m_answer.isValid()) return int(QDialog::Rejected);
      chooser->setCurrentColor(m_answer);
      return int(QDialog::Accepted);
    });
    m_view = std::make_unique<WatchedView>();
    m_view->m_settings.m_strScreenFileName = "panels.scr.xml";
    m_view->resize(640, 480);
    m_view->show();
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
  }
  void cleanup() {
    g_bScreenModified = false;  // nothing to save at the view's end
    m_view.reset();
    m_ui.SetDialogRunner(nullptr);
    QCOMPARE(g_panelList.size(), size_t{0});
    QCOMPARE(g_pFocusedPanel, nullptr);
    DeletePalette();
    m_dir.reset();
    g_bGaugeLock = false;
  }

  // A new panel stands 160 x 160 at the view's origin and opens its properties once, after its
  // focus event: the colour chooser of the plain panel, with the panel focused.
  void ANewPanelOpensItsPropertiesOnceAtItsFirstFocus() {
    VPanel* panel = m_view->AddPanel(std::make_unique<VPanel>(PanelOrigin::New()));
    QCOMPARE(panel->geometry(), QRect(0, 0, 160, 160));
    QCOMPARE(panel->objectName(), QStringLiteral("VPanel"));
    QVERIFY(g_bScreenModified);
    QCOMPARE(m_colorDialogs, 0);  // posted, not run inside the focus event
    QTRY_COMPARE(m_colorDialogs, 1);
    QCOMPARE(m_focusedAtDialog.front(), panel);
    // Cancelled: still white, focused again, and further focus changes open nothing.
    QCOMPARE(panel->m_crBack, ColorRef(0xFFFFFF));
    QCOMPARE(g_pFocusedPanel, panel);
    m_view->setFocus();
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::qWait(50);
    QCOMPARE(m_colorDialogs, 1);
    QCOMPARE(g_pFocusedPanel, panel);
  }

  // Panels read from a screen file open nothing and none keeps the focus.
  void PanelsFromAFileOpenNothing() {
    WriteScreen("panels.scr.xml", {QRect(24, 32, 100, 60), QRect(200, 40, 80, 80)});
    m_view->LoadScreen();
    QCOMPARE(g_panelList.size(), size_t{2});
    QCOMPARE(g_panelList.front()->geometry(), QRect(24, 32, 100, 60));
    QCOMPARE(g_panelList.front()->m_crBack, ColorRef(0x008000));
    QVERIFY(m_view->hasFocus());
    QCOMPARE(g_pFocusedPanel, nullptr);
    QTest::qWait(50);
    QCOMPARE(m_colorDialogs, 0);
    QVERIFY(!g_bScreenModified);
  }

  // Focus brings a panel to the front; an opening menu keeps it focused for the menu's commands.
  void FocusRaisesThePanelAndSurvivesAMenu() {
    WriteScreen("panels.scr.xml", {QRect(0, 0, 160, 160), QRect(80, 80, 160, 160)});
    m_view->LoadScreen();
    VPanel* first = g_panelList.front();
    VPanel* second = g_panelList.back();
    QCOMPARE(TopPanel(*m_view), first);  // as saved: the file lists the front panel first

    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(g_pFocusedPanel, second);
    QCOMPARE(TopPanel(*m_view), second);
    QVERIFY(second->HasFocusFrame());

    const FocusCounter lost(second, QEvent::FocusOut, Qt::PopupFocusReason);
    const FocusCounter back(second, QEvent::FocusIn, Qt::PopupFocusReason);
    QMenu menu(m_view.get());
    menu.addAction(QStringLiteral("Delete Gauge"));
    menu.popup(m_view->mapToGlobal(QPoint(300, 300)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTRY_COMPARE(lost.m_nCount, 1);
    QCOMPARE(g_pFocusedPanel, second);
    QVERIFY(second->HasFocusFrame());
    menu.close();
    QTRY_COMPARE(back.m_nCount, 1);
    QCOMPARE(g_pFocusedPanel, second);
    QVERIFY(second->HasFocusFrame());

    // Another panel takes the focus: the first one's frame goes.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(g_pFocusedPanel, first);
    QCOMPARE(TopPanel(*m_view), first);
    QVERIFY(!second->HasFocusFrame());
    QVERIFY(first->HasFocusFrame());
    // And the view: no panel is focused.
    m_view->setFocus();
    QCOMPARE(g_pFocusedPanel, nullptr);
    QVERIFY(!first->HasFocusFrame());
  }

  // One release of Delete deletes the focused panel, once the request has been handled; a
  // release that is an auto-repeat, and other keys, do nothing.
  void OneDeleteReleaseDeletesOnePanel() {
    WriteScreen("panels.scr.xml", {QRect(0, 0, 160, 160), QRect(200, 0, 160, 160)});
    m_view->LoadScreen();
    VPanel* first = g_panelList.front();
    VPanel* second = g_panelList.back();
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(20, 20));
    g_bScreenModified = false;

    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(first, &repeat);
    QTest::keyRelease(first, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    QCOMPARE(g_panelList.size(), size_t{2});
    QVERIFY(!g_bScreenModified);

    QTest::keyRelease(first, Qt::Key_Delete);
    QVERIFY(g_bScreenModified);
    QCOMPARE(g_panelList.size(), size_t{2});  // posted to the view
    QCoreApplication::processEvents();
    QCOMPARE(g_panelList.size(), size_t{1});
    QCOMPARE(g_panelList.front(), second);
    QCOMPARE(g_pFocusedPanel, nullptr);
    QCOMPARE(TopPanel(*m_view), second);
    QVERIFY(m_view->hasFocus());

    // A request for a panel that is already gone does nothing.
    second->PostDeleteRequest();
    second->PostDeleteRequest();
    QCoreApplication::processEvents();
    QCOMPARE(g_panelList.size(), size_t{0});
  }

  // While the panel's dialog is open it stays; it goes when the dialog has closed.
  void ADeleteRequestDuringItsDialogWaitsForTheDialog() {
    WriteScreen("panels.scr.xml", {QRect(0, 0, 160, 160)});
    m_view->LoadScreen();
    VPanel* panel = g_panelList.front();
    bool bStayedDuringDialog = false;
    m_duringDialog = [&] {
      panel->PostDeleteRequest();
      QCoreApplication::processEvents();
      bStayedDuringDialog = g_panelList.size() == 1;
    };
    m_answer = QColor(255, 169, 83);
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(30, 30));
    QVERIFY(bStayedDuringDialog);
    QTRY_COMPARE(g_panelList.size(), size_t{0});
  }

  // Dragging moves in whole steps of 8 from where the panel stood; the gauge lock stops it and
  // leaves the screen unmodified.
  void DraggingMovesInStepsOf8UnlessTheGaugesAreLocked_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("7 right") << false << QPoint(7, 0) << QPoint(0, 0);
    QTest::newRow("15 right, 8 down") << false << QPoint(15, 8) << QPoint(8, 8);
    QTest::newRow("9 left, 7 up") << false << QPoint(-9, -7) << QPoint(-8, 0);
    QTest::newRow("16 right") << false << QPoint(16, 0) << QPoint(16, 0);
    QTest::newRow("locked") << true << QPoint(40, 40) << QPoint(0, 0);
  }
  void DraggingMovesInStepsOf8UnlessTheGaugesAreLocked() {
    QFETCH(bool, locked);
    QFETCH(QPoint, mouse);
    QFETCH(QPoint, moved);
    WriteScreen("panels.scr.xml", {QRect(13, 40, 160, 160)});
    m_view->LoadScreen();
    VPanel* panel = g_panelList.front();
    g_bGaugeLock = locked;
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(60, 60));
    const QPoint global = panel->mapToGlobal(QPoint(60, 60) + mouse);
    QTest::mouseMove(panel, QPoint(60, 60) + mouse);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global));
    QCOMPARE(panel->pos(), QPoint(13, 40) + moved);
    QCOMPARE(g_bScreenModified, !locked);
    QCOMPARE(g_pFocusedPanel, panel);
    QCOMPARE(m_view->m_nPresses, 0);
    QCOMPARE(m_view->m_nReleases, 0);
  }

  // The focused panel's frame sizes it onto the view's grid, also while the gauges are locked.
  void SizingSnapsToTheGridEvenWhenLocked() {
    WriteScreen("panels.scr.xml", {QRect(13, 40, 160, 160)});
    m_view->LoadScreen();
    VPanel* panel = g_panelList.front();
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(60, 60));
    QVERIFY(panel->HasFocusFrame());
    g_bGaugeLock = true;
    g_bScreenModified = false;
    panel->m_bFontDirty = false;
    // Right edge at client x 173: dragged 20 to the right, it would stand at 193.
    const QPoint edge(panel->width() - 2, 80);
    QTest::mousePress(panel, Qt::LeftButton, {}, edge);
    const QPoint global = panel->mapToGlobal(edge + QPoint(20, 0));
    QTest::mouseMove(panel, edge + QPoint(20, 0));
    // Every edge lands on the grid: left 13 -> 8, right 193 -> 192.
    QCOMPARE(panel->geometry(), QRect(8, 40, 184, 160));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global));
    QCOMPARE(panel->geometry(), QRect(8, 40, 184, 160));
    QVERIFY(g_bScreenModified);
    QVERIFY(panel->m_bFontDirty);

    // A panel without focus has no frame: the same press drags (here: not, as locked).
    m_view->setFocus();
    const QRect before = panel->geometry();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(panel->width() - 2, 80));
    QTest::mouseMove(panel, QPoint(panel->width() + 30, 80));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(panel->width() + 30, 80));
    QCOMPARE(panel->geometry(), before);
  }

  // A panel's child widgets (buttons, lists) take their own clicks and keys; while one has the
  // focus the panel counts as focused; presses elsewhere still drag; a right click on a child is
  // the panel's; Delete released on a child deletes the panel, and the keys go on to the view.
  void ChildWidgetsTakeTheirClicksAndKeysWhileThePanelStillDrags() {
    WriteScreen("panels.scr.xml", {QRect(16, 16, 240, 160)});
    m_view->LoadScreen();
    VPanel* panel = g_panelList.front();
    auto* button = new QPushButton(QStringLiteral("OK"), panel);
    button->setGeometry(130, 10, 60, 26);
    auto* list = new QComboBox(panel);
    list->addItems({QStringLiteral("Clear"), QStringLiteral("Ignore 5 Minutes"), QStringLiteral("Ignore 1 Hour")});
    list->setGeometry(10, 10, 110, 26);
    button->show();
    list->show();
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QVERIFY(m_view->hasFocus());

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(clicks, 1);
    QVERIFY(button->hasFocus());
    QCOMPARE(g_pFocusedPanel, panel);
    QVERIFY(panel->HasFocusFrame());
    QCOMPARE(TopPanel(*m_view), panel);

    // Keys go to the child that has the focus; the panel stays focused as the focus moves inside.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(g_pFocusedPanel, panel);
    QVERIFY(panel->HasFocusFrame());
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(clicks, 2);

    // Out of the panel: the frame goes; a press on the panel beside its children drags it.
    m_view->setFocus();
    QCOMPARE(g_pFocusedPanel, nullptr);
    QVERIFY(!panel->HasFocusFrame());
    g_bScreenModified = false;
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 100));
    const QPoint global = panel->mapToGlobal(QPoint(100 + 16, 100 + 8));
    QTest::mouseMove(panel, QPoint(100 + 16, 100 + 8));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(global));
    QCOMPARE(panel->pos(), QPoint(32, 24));
    QVERIFY(g_bScreenModified);
    QCOMPARE(clicks, 2);

    // The right button on a child is the panel's properties action, and never the view's.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(m_colorDialogs, 1);
    QCOMPARE(m_view->m_nPresses, 0);
    QCOMPARE(m_view->m_nToggles, 0);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(clicks, 3);
    QTest::keyRelease(button, Qt::Key_Delete);
    QTRY_COMPARE(g_panelList.size(), size_t{0});
    QCOMPARE(g_pFocusedPanel, nullptr);
    QVERIFY(m_view->hasFocus());
  }

  // Message boxes raised by a panel's timer or paint are shown after the handler has returned.
  void MessageBoxesFromATimerOrAPaintWaitForTheHandlerToEnd() {
    int shown = 0;
    m_ui.SetDialogRunner([&](QDialog& dialog) {
      if (qobject_cast<QMessageBox*>(&dialog)) ++shown;
      return int(QMessageBox::Ok);
    });
    auto* panel = new NoisyPanel;
    m_view->AddPanel(std::unique_ptr<VPanel>(panel));
    panel->m_timer.start(1, panel);
    QTRY_COMPARE(panel->m_nRaised, 2);
    QTRY_COMPARE(shown, 2);
    QVERIFY(!panel->m_bShownInside);
  }

  // The right button is the properties action and the plain panel's double click chooses its
  // colour too; neither reaches the view, whose right button toggles full screen.
  void RightClickOpensThePropertiesAndStaysWithThePanel_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("right click") << false;
    QTest::newRow("double click") << true;
  }
  void RightClickOpensThePropertiesAndStaysWithThePanel() {
    QFETCH(bool, doubleClick);
    WriteScreen("panels.scr.xml", {QRect(0, 0, 160, 160)});
    m_view->LoadScreen();
    VPanel* panel = g_panelList.front();
    m_answer = QColor(255, 169, 83);
    if (doubleClick)
      QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(40, 40));
    else
      QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(40, 40));
    QCOMPARE(m_colorDialogs, 1);
    QCOMPARE(panel->m_crBack, ColorRef(0x53A9FF));
    QVERIFY(g_bScreenModified);
    QCOMPARE(g_pFocusedPanel, panel);
    QCOMPARE(m_view->m_nToggles, 0);
    QCOMPARE(m_view->m_nPresses, 0);
    QCOMPARE(m_view->m_nReleases, 0);
    // On the view's background the right button does toggle.
    QTest::mouseClick(m_view.get(), Qt::RightButton, {}, QPoint(400, 400));
    QCOMPARE(m_view->m_nToggles, 1);

    // Cancel changes nothing.
    m_answer = QColor();
    g_bScreenModified = false;
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(40, 40));
    QCOMPARE(m_colorDialogs, 2);
    QCOMPARE(panel->m_crBack, ColorRef(0x53A9FF));
    QVERIFY(!g_bScreenModified);
  }

private:
  QtUserInterface m_ui;
  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<WatchedView> m_view;
  int m_colorDialogs = 0;
  std::vector<VPanel*> m_focusedAtDialog;
  QColor m_answer;
  std::function<void()> m_duringDialog;
};

QTEST_MAIN(TestVPanel)
#include "tst_VPanel.moc"
