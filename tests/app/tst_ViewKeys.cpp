// The view's keys against the inputs a panel may hold: 'W' and 'S' typed into a combo box, a text
// or a number field are the input's and leave the shader where it is; on the view, a panel or a
// button they move it; F11 toggles full screen wherever the focus is in the view.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <tinyxml2.h>

#include "app/LifetimeMeters.h"
#include "app/ScreenFile.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

namespace {

// Valid only while the CTyrnaApp made in main exists.
CTyrnaApp& App() { return *TheApp(); }

}  // namespace

class TestViewKeys : public QObject {
  Q_OBJECT

private slots:
  // Runs before every test function and every data row, so each row gets a new frame, folder and
  // settings.
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    CopyShippedData({"ParamData.xml"});
    QVERIFY(LifetimeMeters::SaveOdometer());
    ShellSettings settings;
    VDataLog log;
    // A port path that does not exist and no engine name.
    settings.m_strPort = "/dev/tyrna-test-no-such-port";
    settings.m_strEngineName.clear();
    settings.m_placement.showCmd = WindowPlacement::kShowNormal;
    settings.m_placement.rcNormalPosition = {0, 0, 760, 560};
    QVERIFY(settings.SaveSettings(log));
    ScreenFile screen;
    screen.m_bUseDefPal = true;
    // The callback adds no panels and returns 0 as their count. The 4 is the shader position the
    // screen saves, which the range check in the test relies on.
    QVERIFY(screen.Save("default.scr.xml", 4, [](tinyxml2::XMLDocument&, tinyxml2::XMLElement*) { return 0; }));
    std::filesystem::remove_all("backup");
    m_boxes.clear();
    // Any dialog is recorded by its title and rejected. A recorded title fails the test in
    // cleanup.
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) {
      m_boxes << dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->show();
    m_frame->activateWindow();
    // Key clicks reach the focus widget only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  }
  void cleanup() {
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    // The frame is destroyed while the dialog runner and the working folder are still in place.
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    m_dir.reset();
    ResetShellGlobals();
  }

  // Each row gives a factory that builds the widget under the panel, and whether W and S belong to
  // that widget.
  void TheLettersBelongToTheInputThatHasTheFocus_data() {
    QTest::addColumn<std::function<QWidget*(QWidget*)>>("make");
    QTest::addColumn<bool>("input");
    const auto row = [](const char* name, bool input, std::function<QWidget*(QWidget*)> make) {
      QTest::newRow(name) << make << input;
    };
    row("text field", true, [](QWidget* p) { return new QLineEdit(p); });
    row("number field", true, [](QWidget* p) { return new QSpinBox(p); });
    row("combo box", true, [](QWidget* p) {
      auto* combo = new QComboBox(p);
      combo->addItems({QStringLiteral("Stop"), QStringLiteral("Wait"), QStringLiteral("Start")});
      return combo;
    });
    row("editable combo box", true, [](QWidget* p) {
      auto* combo = new QComboBox(p);
      combo->setEditable(true);
      return combo;
    });
    row("text box", true, [](QWidget* p) { return new QTextEdit(p); });
    row("plain text box", true, [](QWidget* p) { return new QPlainTextEdit(p); });
    row("button", false, [](QWidget* p) { return new QPushButton(QStringLiteral("OK"), p); });
  }
  void TheLettersBelongToTheInputThatHasTheFocus() {
    QFETCH(std::function<QWidget*(QWidget*)>, make);
    QFETCH(bool, input);
    CChildView* view = m_frame->View();
    // A panel of the view, holding the input.
    auto* panel = new QWidget(view);
    panel->setGeometry(16, 16, 200, 120);
    QWidget* widget = make(panel);
    widget->setGeometry(8, 8, 160, 60);
    widget->setFocusPolicy(Qt::StrongFocus);
    panel->show();
    widget->setFocus();
    // An editable combo box hands its focus to an inner line edit, so the focus widget can be a
    // child of the one made.
    QVERIFY(widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
    const int shader = g_pPalette->m_nShaderPos;
    // A position from 1 to 6 keeps both shader + 1 and shader − 1 from 0 to 7.
    QVERIFY(shader > 0 && shader < 7);

    // Keys go to whatever actually holds the focus, inner child included.
    QWidget* target = QApplication::focusWidget();
    // On a button, w, s and then W move the position +1, −1, +1, a net +1. The two S presses then
    // take it from shader + 1 to shader − 1. On an input the position stays put.
    QTest::keyClicks(target, QStringLiteral("ws"));
    QTest::keyClick(target, Qt::Key_W);
    QCOMPARE(g_pPalette->m_nShaderPos, input ? shader : shader + 1);
    QTest::keyClick(target, Qt::Key_S);
    QTest::keyClick(target, Qt::Key_S);
    QCOMPARE(g_pPalette->m_nShaderPos, input ? shader : shader - 1);
    // The text is compared lower-cased, so the letters' case is not what gets checked.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text().toLower(), QStringLiteral("wswss"));
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
      QCOMPARE(box->toPlainText().toLower(), QStringLiteral("wswss"));

    QVERIFY(!view->IsFullScreen());
    // F11 pressed inside the input must still switch both the view and the frame to full screen.
    QTest::keyClick(target, Qt::Key_F11);
    QVERIFY(view->IsFullScreen());
    QVERIFY(m_frame->isFullScreen());
  }

private:
  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  QStringList m_boxes;
};

int main(int argc, char** argv) {
  // The application exists before the test object, because App() and CMainFrame need it.
  CTyrnaApp app(argc, argv);
  TestViewKeys test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_ViewKeys.moc"
