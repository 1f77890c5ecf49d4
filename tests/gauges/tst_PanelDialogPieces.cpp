// What the panel classes build their properties on: the parameter list (single and multiple
// choice), the alignment radios, the colour controls, the properties frame of a panel, and the
// background rule.

#include <QColorDialog>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/VColorButton.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VPanel.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

// Appends a parameter that owns the given name and PID to the global list. init() empties the list
// first, so each test starts with exactly the four parameters it adds.
void AddParameter(const std::string& name, uint16_t pid) {
  auto parameter = std::make_unique<VParameter>();
  parameter->m_strName = name;
  parameter->m_wPid = pid;
  g_parameterList.AddTail(std::move(parameter));
}

// Collects the item texts in row order, so a QCOMPARE checks the order the list box shows.
QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

// Clicks the item showing name, as the user would.
void ClickItem(VParameterListBox& list, const QString& name) {
  // On failure QVERIFY returns only from this helper; the calling test goes on but is already
  // marked failed. The scroll brings items far down a long list into the viewport, so that the
  // centre of visualItemRect is a point the click can reach.
  QListWidgetItem* item = list.ItemNamed(name);
  QVERIFY(item);
  list.scrollToItem(item);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

// A panel with a Use-Static-Color setting and a properties dialog of its own.
class RulePanel : public VPanel {
public:
  RulePanel() : VPanel(PanelOrigin::New()) {
    m_cType = '1';
    m_bConfigured = true;
  }
  // Passed to ApplyBackgroundRule on each paint; the test sets it to switch from the palette's
  // background to m_crExplicit.
  bool m_bUseStaticColor = false;
  // Counts how often RunProperties called the apply callback; m_bLastResult holds what it last
  // returned.
  int m_nApplied = 0;
  bool m_bLastResult = false;

  // Runs the properties frame on a plain QDialog. The dialog runner installed in init() decides
  // the outcome through m_answer, so no modal loop waits for a user.
  void OnRButtonUp(unsigned, QPoint) override {
    QDialog dialog(this);
    m_bLastResult = RunProperties(dialog, [this] { ++m_nApplied; });
  }

protected:
  // Fills the whole panel, so any pixel the test reads from the view inside the panel shows the
  // background rule's colour.
  void OnPaint(QPainter& dc) override { dc.fillRect(rect(), ColorRefToQColor(ApplyBackgroundRule(m_bUseStaticColor))); }
};

}  // namespace

class TestPanelDialogPieces : public QObject {
  Q_OBJECT

private slots:
  // The user interface is installed once for every test and removed before m_ui is destroyed with
  // the test object.
  void initTestCase() { SetUserInterface(&m_ui); }
  void cleanupTestCase() { SetUserInterface(nullptr); }

  // The names mix case so the sort is tested. Case-insensitively "Acceleration" comes before "ATC
  // Status" ('c' before 't'), while a byte-wise sort would put "ATC" first ('T' is 84, 'c' is 99).
  // Every dialog goes through the runner, which records it and answers with m_answer; the default
  // answer is Rejected.
  void init() {
    g_parameterList.RemoveAll();
    AddParameter("Road Speed", 84);
    AddParameter("ATC Status", 49);
    AddParameter("Acceleration", 500);
    AddParameter("engine speed", 190);
    m_dialogs.clear();
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    m_ui.SetDialogRunner([this](QDialog& dialog) {
      m_dialogs.push_back(&dialog);
      return m_answer(dialog);
    });
  }
  // Resets the globals a test may change, so no palette, parameters or modified flag leak into the
  // next test.
  void cleanup() {
    m_ui.SetDialogRunner(nullptr);
    g_parameterList.RemoveAll();
    DeletePalette();
    g_bScreenModified = false;
  }

  // The names stand in alphabetical order without regard to case; a click picks one parameter.
  void TheSingleChoicePicksOneParameter() {
    VParameterListBox list(VParameterListBox::Mode::Single);
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCOMPARE(Texts(list), (QStringList{"Acceleration", "ATC Status", "engine speed", "Road Speed"}));
    list.SetPid(49);
    QCOMPARE(list.selectedItems().size(), 1);
    QCOMPARE(list.selectedItems().front()->text(), QStringLiteral("ATC Status"));
    ClickItem(list, "engine speed");
    QCOMPARE(list.Pid(), uint16_t{190});

    // A PID that no definition has is kept until the user chooses.
    list.SetPid(999);
    // 999 matches no item, so nothing is selected, yet Pid() still returns 999 rather than 0.
    QVERIFY(list.selectedItems().isEmpty());
    QCOMPARE(list.Pid(), uint16_t{999});
  }

  // Clicks toggle; the PIDs follow the names' order, not the clicks'.
  void TheMultipleChoiceFollowsTheNames() {
    VParameterListBox list(VParameterListBox::Mode::Multiple);
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Only Road Speed (84) is selected, but the unmatched 999 is kept after it. The first click
    // rebuilds the list from the selection, so 999 drops out and the order becomes ATC Status
    // (49), Road Speed (84). Adding Acceleration puts 500 first.
    list.SetPids({84, 999});
    QCOMPARE(list.selectedItems().size(), 1);
    QCOMPARE(list.Pids(), (std::vector<uint16_t>{84, 999}));
    ClickItem(list, "ATC Status");
    QCOMPARE(list.Pids(), (std::vector<uint16_t>{49, 84}));
    ClickItem(list, "Acceleration");
    QCOMPARE(list.Pids(), (std::vector<uint16_t>{500, 49, 84}));
    ClickItem(list, "ATC Status");
    QCOMPARE(list.Pids(), (std::vector<uint16_t>{500, 84}));
  }

  // At most 99 parameters: a hundredth item is refused.
  void TheMultipleChoiceKeepsAtMost99() {
    // Adds 100 more parameters, P1000 to P1099. Selecting 99 of them fills every slot, so the
    // click on Road Speed is refused. Unselecting P1000 frees a slot; Road Speed, the last name in
    // order after the P names, then ends Pids().
    for (int i = 0; i < 100; ++i) AddParameter("P" + std::to_string(1000 + i), static_cast<uint16_t>(1000 + i));
    VParameterListBox list(VParameterListBox::Mode::Multiple);
    list.resize(200, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    std::vector<uint16_t> pids;
    for (int i = 0; i < 99; ++i) pids.push_back(static_cast<uint16_t>(1000 + i));
    list.SetPids(pids);
    QCOMPARE(list.selectedItems().size(), 99);
    ClickItem(list, "Road Speed");
    QCOMPARE(list.selectedItems().size(), 99);
    QVERIFY(!list.ItemNamed("Road Speed")->isSelected());
    QCOMPARE(list.Pids().size(), size_t{99});
    ClickItem(list, "P1000");
    ClickItem(list, "Road Speed");
    QVERIFY(list.ItemNamed("Road Speed")->isSelected());
    QCOMPARE(list.Pids().back(), uint16_t{84});
  }

  void TheAlignmentRadiosHoldOneIndexOrNone() {
    VAlignmentRadios radios;
    // -1 means no radio is checked, both on a new control and after SetIndex(-1); index 1 is
    // Center and index 2 is Right.
    QCOMPARE(radios.Index(), -1);
    radios.SetIndex(2);
    QCOMPARE(radios.Index(), 2);
    QCOMPARE(radios.Button(2)->text(), QStringLiteral("Right"));
    radios.SetIndex(-1);
    QCOMPARE(radios.Index(), -1);
    QVERIFY(!radios.Button(2)->isChecked());
    radios.Button(0)->click();
    QCOMPARE(radios.Index(), 0);
    QCOMPARE(radios.Button(1)->text(), QStringLiteral("Center"));
  }

  // "Change Color" starts the chooser at the dialog's colour; a choice shows in the swatch.
  void ChangeColorShowsTheChoiceInTheSwatch() {
    VColorChooser chooser;
    // ColorRef keeps red in its low byte: 0x53A9FF starts the dialog at (255, 169, 83), and the
    // chosen (0, 0, 255) comes back as 0xFF0000.
    chooser.SetColor(ColorRef(0x53A9FF));
    chooser.SetUseUniqueColor(true);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QColor started;
    // Captures started by reference. It answers Rejected for any dialog that is not a
    // QColorDialog, so only the colour dialog can change the colour.
    m_answer = [&](QDialog& dialog) {
      auto* colors = qobject_cast<QColorDialog*>(&dialog);
      if (!colors) return int(QDialog::Rejected);
      started = colors->currentColor();
      colors->setCurrentColor(QColor(0, 0, 255));
      return int(QDialog::Accepted);
    };
    QCOMPARE(chooser.ChangeButton()->text(), QStringLiteral("Change Color"));
    chooser.ChangeButton()->click();
    QCOMPARE(started, QColor(255, 169, 83));
    QCOMPARE(chooser.Color(), ColorRef(0xFF0000));
    QCOMPARE(chooser.grab().toImage().pixel(chooser.SwatchRect().center()), qRgb(0, 0, 255));
    QVERIFY(chooser.UseUniqueColor());

    // A rejected dialog leaves the last chosen colour in place.
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    chooser.ChangeButton()->click();
    QCOMPARE(chooser.Color(), ColorRef(0xFF0000));
  }

  // The colour button starts the chooser at its colour, shows a choice on its face at once and
  // says so; Cancel keeps the colour.
  void TheColorButtonShowsItsColorAndTakesAChoice() {
    VColorButton button;
    button.resize(60, 28);
    // 0x0000FF is red in ColorRef order, which is the colour the swatch is checked for before any
    // click.
    button.SetColor(ColorRef(0x0000FF));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(button.grab().toImage().pixel(button.SwatchRect().center()), qRgb(255, 0, 0));
    QColor started;
    m_answer = [&](QDialog& dialog) {
      auto* colors = qobject_cast<QColorDialog*>(&dialog);
      if (!colors) return int(QDialog::Rejected);
      started = colors->currentColor();
      colors->setCurrentColor(QColor(0, 128, 0));
      return int(QDialog::Accepted);
    };
    QList<ColorRef> changes;
    // ColorChanged must fire once on an accepted choice and not at all on Cancel; the size check
    // after the second click shows that.
    connect(&button, &VColorButton::ColorChanged, [&](ColorRef cr) { changes << cr; });
    button.click();
    QCOMPARE(started, QColor(255, 0, 0));
    QCOMPARE(button.GetColor(), ColorRef(0x008000));
    QCOMPARE(changes, QList<ColorRef>{ColorRef(0x008000)});
    QCOMPARE(button.grab().toImage().pixel(button.SwatchRect().center()), qRgb(0, 128, 0));

    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    button.click();
    QCOMPARE(button.GetColor(), ColorRef(0x008000));
    QCOMPARE(changes.size(), 1);
  }

  // The properties frame: OK applies, marks the panel for a full redraw and the screen modified;
  // Cancel changes nothing. The background follows the palette unless the panel's own colour is
  // used, and is kept in m_crBack for the next save.
  void PropertiesAndTheBackgroundRule() {
    // The hasFocus checks below need the view to be the active window, so the test waits for that
    // first.
    QWidget view;
    view.resize(300, 300);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // The panel is created with new and put in g_panelList by hand. Deleting it at the end must
    // take it out of that list and clear g_pFocusedPanel, which the last checks confirm.
    auto* panel = new RulePanel;
    QVERIFY(panel->CreatePanel(&view));
    g_panelList.push_back(panel);
    panel->m_crExplicit = ColorRef(0x0000FF);

    VColorPalette& palette = SetCurrentPalette(std::make_unique<VColorPalette>(ColorRef(), 0.0f, 0.0f));
    palette.SetSelectedScheme(2);
    // Scheme 2's background is (202, 225, 255) on screen and 0xFFE1CA in m_crBack: the same colour
    // in ColorRef byte order.
    QCOMPARE(view.grab().toImage().pixel(80, 80), qRgb(202, 225, 255));
    QCOMPARE(panel->m_crBack, ColorRef(0xFFE1CA));
    palette.SetSelectedScheme(5);
    VPanel::RepaintAllPanels();
    QVERIFY(panel->m_bRedrawAll);
    QCOMPARE(view.grab().toImage().pixel(80, 80), qRgb(0, 0, 0));
    panel->m_bUseStaticColor = true;
    // With the static colour in use, m_crExplicit 0x0000FF paints red, and SaveToXML then writes
    // Red = 255 from m_crBack.
    QCOMPARE(view.grab().toImage().pixel(80, 80), qRgb(255, 0, 0));
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("Panel");
    doc.InsertEndChild(element);
    panel->SaveToXML(doc, element);
    QCOMPARE(element->FirstChildElement("BackGround-Color")->IntAttribute("Red"), 255);

    // Cancel path: the flags are cleared first so that any change to them must come from this
    // call. Exactly one dialog passes through the runner.
    g_bScreenModified = false;
    panel->m_bFontDirty = false;
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QVERIFY(!panel->m_bLastResult);
    QCOMPARE(panel->m_nApplied, 0);
    QVERIFY(!g_bScreenModified);
    QVERIFY(panel->hasFocus());
    QCOMPARE(m_dialogs.size(), size_t{1});

    m_answer = [](QDialog&) { return int(QDialog::Accepted); };
    // Focus moves to the view first, so hasFocus afterwards shows that the accepted properties
    // hand focus back to the panel.
    view.setFocus();
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QVERIFY(panel->m_bLastResult);
    QCOMPARE(panel->m_nApplied, 1);
    QVERIFY(g_bScreenModified);
    QVERIFY(panel->m_bFontDirty);
    QVERIFY(panel->hasFocus());
    delete panel;
    QVERIFY(g_panelList.empty());
    QCOMPARE(g_pFocusedPanel, nullptr);
  }

private:
  QtUserInterface m_ui;
  // These pointers are only valid while the runner runs, because each dialog lives on the caller's
  // stack; the tests use only the count.
  std::vector<QDialog*> m_dialogs;
  std::function<int(QDialog&)> m_answer;
};

// QTEST_MAIN supplies main(); the moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestPanelDialogPieces)
#include "tst_PanelDialogPieces.moc"
