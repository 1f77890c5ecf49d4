// The main window's commands, through the real frame and view in a temporary working folder:
// the menu bar as the user sees it, the accelerator keys, creating, copying, pasting and deleting
// panels, the layouts, the gauge lock, full screen, the wallpaper, day and night, the shader keys
// and the help items. Every dialog is answered by the program's dialog runner.

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <vector>

#include "app/LifetimeMeters.h"
#include "app/MainMenu.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/kit/CDib.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/PanelGeometry.h"
#include "gauges/PanelXml.h"
#include "gauges/ui/VPanel.h"
#include "gauges/ui/VSimpleGauge.h"
#include "gauges/ui/VSimpleGaugeDlg.h"
#include "tests/support/SavedXml.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/SharedEngineCurve.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

CTyrnaApp& App() { return *TheApp(); }

// A panel of a screen file: a plain panel ('0', green) or a simple gauge ('1') of a parameter.
struct PanelSpec {
  char cType;
  QRect rect;
  uint16_t wPid = 84;
};

// How many panels a screen file lists.
int PanelsIn(const std::string& file) {
  const std::string text = ReadFileBytes(file);
  int count = 0;
  for (size_t at = text.find("<Panel Number="); at != std::string::npos; at = text.find("<Panel Number=", at + 1))
    ++count;
  return count;
}

// A screen file as the program saves it, with the panels front to back and a wallpaper name.
void WriteScreen(const std::string& name, const std::vector<PanelSpec>& panels, const std::string& wallpaper = "") {
  ScreenFile screen;
  screen.m_bUseDefPal = true;
  screen.m_strWallpaperFileName = wallpaper;
  QVERIFY(screen.Save(name, 4, [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* elements) {
    int n = 0;
    for (const PanelSpec& spec : panels) {
      tinyxml2::XMLElement* panel = ScreenFile::AppendPanelElement(doc, elements, ++n);
      PanelXml::Common common;
      common.cType = spec.cType;
      common.rect = {spec.rect.left(), spec.rect.top(), spec.rect.left() + spec.rect.width(),
                     spec.rect.top() + spec.rect.height()};
      common.crBack = ColorRef(0x00A000);
      common.crExplicit = ColorRef(0x123456);
      PanelXml::WriteCommon(doc, panel, common);
      if (spec.cType == SimpleGaugeSettings::kType) {
        SimpleGaugeSettings settings;
        settings.m_wPid = spec.wPid;
        settings.m_bShowSpot = true;
        settings.m_bShowAbbreviation = true;
        settings.m_nFormat = 2;
        SimpleGaugeSettings::Write(doc, panel, settings);
      }
    }
    return n;
  }));
  std::filesystem::remove_all("backup");
}

struct FileDialogSeen {
  QFileDialog::AcceptMode mode;
  QStringList filters;
  QString directory;
};

}  // namespace

class TestCommands : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    m_defaults.clear();
    m_fileDialogs.clear();
    m_fileAnswers.clear();
    m_otherDialogs.clear();
    m_propertiesFor.clear();
    m_onProperties = nullptr;
    m_boxAnswer = QMessageBox::Ok;
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });

    CopyShippedData({"ParamData.xml"});
    QVERIFY(LifetimeMeters::SaveOdometer());
    ShellSettings settings;
    VDataLog log;
    settings.m_strPort = "/dev/tyrna-test-no-such-port";
    settings.m_strEngineName = "Heavy Diesel 13L 450hp.eng";
    settings.m_placement.showCmd = WindowPlacement::kShowNormal;
    settings.m_placement.rcNormalPosition = {0, 0, 760, 560};
    QVERIFY(settings.SaveSettings(log));
  }
  void cleanup() {
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    App().UserInterface().SetUrlOpener(nullptr);
    m_desktop.reset();
    m_dir.reset();
    ResetShellGlobals();
  }

  // Every pop-up, item, mnemonic and separator in order; what the program cannot do yet is
  // there and disabled, and so is a pop-up whose items all are. The keys sit on the frame.
  void TheMenuBarAsTheUserSeesIt() {
    Start();
    QStringList seen;
    for (QAction* top : m_frame->menuBar()->actions()) {
      if (QMenu* menu = top->menu()) {
        seen << (top->isEnabled() ? "" : "(off) ") + menu->title();
        for (QAction* item : menu->actions())
          seen << (item->isSeparator() ? QStringLiteral("  ----")
                                       : (item->isEnabled() ? "  " : "  (off) ") + item->text());
      } else {
        seen << (top->isEnabled() ? "" : "(off) ") + top->text();
      }
    }
    // clang-format off
    const QStringList expected = {
        "Layout", "  &New", "  &Open", "  &Save", "  Save &As", "  E&xit",
        "&Gauges", "  New Simple &Gauge", "  New &Scan Gauge", "  New &Odometer",
        "  New &Transmission Indicator", "  New Tank M&inder", "  New &Multibar",
        "  New &Histogram", "  New &Clock", "  New Message &Box", "  New &Picture",
        "  New Diagnostics Gauge", "  New Te&xt", "  ----", "  Delete Gauge", "  Copy Gauge",
        "  Paste Gauge",
        "Diagnostics", "&Maintenance",
        "&Tires", "  &Status", "  New &Gauge",
        "&Advanced", "  &Communications", "  Engine &Type", "  &Messages", "  Audible &Alarms",
        "  Data &Logging", "  &Wallpaper", "  &Raw Log", "  &Engine Corrections", "  &PID Sniffer",
        "  Parameter Editor", "  Lock Gauges",
        "Day/Night", "  Day", "  Night", "  On Timer", "  Color Pallete Options",
        "Full Screen",
        "&Help", "  Tyrna Manual", "  Tyrna FAQ", "  Quillbrook Website", "  &About Tyrna...",
        "(off) ",
    };
    // clang-format on
    QCOMPARE(seen, expected);

    QStringList keys;
    for (QAction* action : m_frame->actions())
      keys << action->shortcut().toString() + " " + QString::number(action->data().toUInt());
    QCOMPARE(keys, (QStringList{"Ctrl+C 32825", "Esc 32831", "Ctrl+O 57601", "Ctrl+S 57603", "Ctrl+V 32826"}));
  }

  // Each key runs its command, also while the menu bar is hidden in full screen.
  void EachAcceleratorRunsItsCommand() {
    WriteScreen("default.scr.xml", {{'1', QRect(16, 16, 160, 96), 190}});
    Start();
    VPanel* gauge = Panels().at(0);
    QTest::mouseClick(gauge, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(g_pFocusedPanel, gauge);

    std::filesystem::remove("default.scr.xml");
    Key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(g_pCopiedPanel, gauge);
    QVERIFY2(std::filesystem::exists("default.scr.xml"), "Copy Gauge saves the screen");

    Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Panels().size(), size_t{2});
    QTRY_COMPARE(m_propertiesFor.size(), size_t{1});

    Key(Qt::Key_Escape);
    QVERIFY(m_frame->isFullScreen());
    QVERIFY(m_frame->menuBar()->isHidden());

    std::filesystem::remove("default.scr.xml");
    std::filesystem::remove("Settings.xml");
    Key(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ReadFileBytes("default.scr.xml").find("<Panel-Count>2</Panel-Count>") != std::string::npos);
    QCOMPARE(SavedSetting("Scrn-File-Name"), std::string("default.scr.xml"));

    Key(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_fileDialogs.size(), size_t{1});
    QCOMPARE(m_fileDialogs[0].mode, QFileDialog::AcceptOpen);
    QCOMPARE(m_fileDialogs[0].filters, QStringList{"Screen Files (*.scr.xml)"});
    QCOMPARE(Panels().size(), size_t{2});

    Key(Qt::Key_Escape);
    QVERIFY(!m_frame->isFullScreen());
    QVERIFY(m_frame->menuBar()->isVisible());
  }

  // Every New item that is enabled makes its panel at the view's top-left corner, focused, which
  // opens its properties. A newly enabled item needs its row here.
  void EachAvailablePanelTypeIsCreated() {
    struct Made {
      unsigned id;
      char cType;
      const char* dialogTitle;
    };
    // No title: the panel asks for its bitmap file as it is made, and opens no properties.
    const Made made[] = {
        {MainMenu::kNewSimpleGauge, '1', "Simple Gauge Properties"},
        {MainMenu::kNewClock, '7', "Clock"},
        {MainMenu::kNewPicture, '8', nullptr},
        {MainMenu::kNewText, '9', "Text Panel Settings"},
        {MainMenu::kNewDiagnosticsGauge, 'E', "Diagnostics Panel Options"},
        {MainMenu::kNewOdometer, '3', "Odometer Properties"},
        {MainMenu::kNewTankMinder, 'A', "Tank Minder Properties"},
        {MainMenu::kNewScanGauge, '2', "Scan Gauge Properties"},
        {MainMenu::kNewTransmission, '4', "Transmission Indicator Properties"},
        {MainMenu::kNewMultibar, '5', "MultiBar Properties"},
        {MainMenu::kNewHistogram, '6', "Histogram Properties"},
        {MainMenu::kNewMessageBox, 'C', "Message Box Configuration"},
        {MainMenu::kNewTireGauge, 'B', "Tire Gauge Settings"},
    };
    Start();
    for (unsigned id : {MainMenu::kNewSimpleGauge, MainMenu::kNewScanGauge, MainMenu::kNewOdometer,
                        MainMenu::kNewTransmission, MainMenu::kNewTankMinder, MainMenu::kNewMultibar,
                        MainMenu::kNewHistogram, MainMenu::kNewClock, MainMenu::kNewMessageBox, MainMenu::kNewPicture,
                        MainMenu::kNewDiagnosticsGauge, MainMenu::kNewText, MainMenu::kNewTireGauge}) {
      QAction* item = m_frame->CommandAction(id);
      QVERIFY(item);
      const auto row = std::find_if(std::begin(made), std::end(made), [id](const Made& m) { return m.id == id; });
      if (!item->isEnabled()) {
        QVERIFY2(row == std::end(made), qPrintable(item->text()));
        continue;
      }
      QVERIFY2(row != std::end(made), qPrintable(item->text() + " is enabled: give it a row"));
      const size_t before = Panels().size();
      m_otherDialogs.clear();
      m_propertiesFor.clear();
      m_fileDialogs.clear();
      g_bScreenModified = false;
      item->trigger();
      if (row->dialogTitle) {
        QTRY_COMPARE(m_propertiesFor.size(), size_t{1});
      } else {
        QCOMPARE(m_fileDialogs.size(), size_t{1});
        QCOMPARE(m_fileDialogs.front().filters, QStringList{"BMP Files (*.bmp)"});
        QTest::qWait(50);
        QVERIFY(m_propertiesFor.empty());
      }
      const std::vector<VPanel*> panels = Panels();
      QCOMPARE(panels.size(), before + 1);
      VPanel* panel = panels.front();
      QCOMPARE(panel->m_cType, row->cType);
      const PanelRect created = PanelGeometry::CreationRect(PanelRect{}, row->cType);
      QCOMPARE(panel->geometry(), QRect(0, 0, created.Width(), created.Height()));
      QCOMPARE(g_pFocusedPanel, panel);
      if (row->dialogTitle) {
        QCOMPARE(m_propertiesFor.front(), panel);
        QCOMPARE(m_propertiesTitle, QString::fromLatin1(row->dialogTitle));
      }
      QVERIFY(g_bScreenModified);
    }
  }

  // A copy takes the copied panel's settings and its place at the time of the copy, 50 pixels to
  // the right, and opens its properties; Cancel there keeps the copied settings.
  void CopyThenPasteMakesALikePanelThatOpensItsProperties() {
    WriteScreen("default.scr.xml", {{'1', QRect(16, 24, 200, 120), 190}, {'0', QRect(300, 300, 80, 80)}});
    Start();
    auto* gauge = qobject_cast<VSimpleGauge*>(Panels().at(0));
    VPanel* plain = Panels().at(1);
    QVERIFY(gauge);
    QTest::mouseClick(gauge, Qt::LeftButton, {}, QPoint(60, 60));
    Run(MainMenu::kCopyGauge);
    QCOMPARE(g_pCopiedPanel, gauge);
    Drag(gauge, QPoint(60, 60), QPoint(60 + 64, 60));
    QCOMPARE(gauge->pos(), QPoint(80, 24));

    Run(MainMenu::kPasteGauge);
    QTRY_COMPARE(m_propertiesFor.size(), size_t{1});
    const std::vector<VPanel*> panels = Panels();
    QCOMPARE(panels.size(), size_t{3});
    auto* copy = qobject_cast<VSimpleGauge*>(panels.front());
    QVERIFY(copy && copy != gauge);
    QCOMPARE(m_propertiesFor.front(), copy);
    QCOMPARE(copy->geometry(), QRect(66, 24, 200, 120));
    QVERIFY(copy->m_settings == gauge->m_settings);
    QCOMPARE(copy->m_settings.m_wPid, uint16_t{190});
    QCOMPARE(copy->m_crExplicit, gauge->m_crExplicit);
    QCOMPARE(g_pFocusedPanel, copy);

    // A plain panel is not pasted; the copy remembered stays as it was while the view has the
    // focus.
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(30, 30));
    Run(MainMenu::kCopyGauge);
    QCOMPARE(g_pCopiedPanel, plain);
    Run(MainMenu::kPasteGauge);
    QCOMPARE(Panels().size(), size_t{3});
    View()->setFocus();
    Run(MainMenu::kCopyGauge);
    QCOMPARE(g_pCopiedPanel, plain);
  }

  // The copied panel deleted: Paste does nothing.
  void PastingAfterTheCopiedPanelWasDeletedDoesNothing() {
    WriteScreen("default.scr.xml", {{'1', QRect(16, 24, 200, 120), 190}});
    Start();
    VPanel* gauge = Panels().at(0);
    QTest::mouseClick(gauge, Qt::LeftButton, {}, QPoint(60, 60));
    Run(MainMenu::kCopyGauge);
    QTest::keyClick(gauge, Qt::Key_Delete);
    QTRY_VERIFY(Panels().empty());
    QCOMPARE(g_pCopiedPanel, nullptr);
    Run(MainMenu::kPasteGauge);
    QCoreApplication::processEvents();
    QVERIFY(Panels().empty());
    QVERIFY(m_propertiesFor.empty());
  }

  // Delete Gauge from the opened menu takes the panel that had the focus before the menu opened;
  // two requests for one panel delete it once; with the view focused nothing goes.
  void DeleteGaugeFromTheMenuDeletesTheFocusedPanel() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}});
    Start();
    const std::vector<VPanel*> panels = Panels();
    QTest::mouseClick(panels[1], Qt::LeftButton, {}, QPoint(40, 40));
    g_bScreenModified = false;

    QMenuBar* bar = m_frame->menuBar();
    QAction* gauges = bar->actions().at(1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(gauges).center());
    QMenu* menu = gauges->menu();
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(g_pFocusedPanel, panels[1]);
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(m_frame->CommandAction(MainMenu::kDeleteGauge)).center());
    QTRY_COMPARE(Panels(), std::vector<VPanel*>{panels[0]});
    QVERIFY(g_bScreenModified);

    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The offscreen platform leaves the closed menu the active window: the frame takes it back.
    QApplication::setActiveWindow(m_frame.get());
    QTRY_VERIFY(m_frame->isActiveWindow());
    QTest::mouseClick(panels[0], Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(g_pFocusedPanel, panels[0]);
    Run(MainMenu::kDeleteGauge);
    Run(MainMenu::kDeleteGauge);
    QTRY_VERIFY(Panels().empty());

    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}});
    View()->LoadScreen();
    View()->setFocus();
    Run(MainMenu::kDeleteGauge);
    QCoreApplication::processEvents();
    QCOMPARE(Panels().size(), size_t{1});
  }

  // Save, then New (every panel and the wallpaper go, the name stays), then Open of the saved
  // file brings the panels back (the new screen, changed, asks first); an Open over panels
  // replaces them and leaves the screen to be saved again at the end.
  void LayoutSaveNewAndOpenRestoreThePanels() {
    QImage wall(8, 8, QImage::Format_RGB32);
    wall.fill(QColor(200, 0, 0));
    QVERIFY(wall.save("wall.bmp", "BMP"));
    const std::string wallPath = m_dir->Path() + "/wall.bmp";
    WriteScreen("default.scr.xml", {{'1', QRect(16, 24, 200, 120), 190}, {'0', QRect(300, 40, 80, 64)}}, wallPath);
    Start();
    QVERIFY(View()->Wallpaper());
    Run(MainMenu::kLayoutSave);
    const std::string saved = ReadFileBytes("default.scr.xml");

    Run(MainMenu::kLayoutNew);
    QTRY_VERIFY(Panels().empty());
    QVERIFY(!View()->Wallpaper());
    QVERIFY(View()->m_screen.m_strWallpaperFileName.empty());
    QCOMPARE(View()->m_settings.m_strScreenFileName, std::string("default.scr.xml"));
    QVERIFY(g_bScreenModified);
    QCOMPARE(ReadFileBytes("default.scr.xml"), saved);

    const std::string full = m_dir->Path() + "/default.scr.xml";
    m_fileAnswers.push_back(full);
    m_boxAnswer = QMessageBox::Discard;
    Run(MainMenu::kLayoutOpen);
    QCOMPARE(m_boxes, QStringList{"Save changes to default.scr.xml before opening another screen?"});
    QCOMPARE(ReadFileBytes("default.scr.xml"), saved);
    m_boxes.clear();
    QCOMPARE(m_fileDialogs.back().filters, QStringList{"Screen Files (*.scr.xml)"});
    std::vector<VPanel*> panels = Panels();
    QCOMPARE(panels.size(), size_t{2});
    QCOMPARE(panels[0]->m_cType, '1');
    QCOMPARE(panels[0]->geometry(), QRect(16, 24, 200, 120));
    QCOMPARE(qobject_cast<VSimpleGauge*>(panels[0])->m_settings.m_wPid, uint16_t{190});
    QCOMPARE(panels[1]->geometry(), QRect(300, 40, 80, 64));
    QVERIFY(View()->Wallpaper());
    QCOMPARE(View()->m_settings.m_strScreenFileName, full);
    QCOMPARE(SavedSetting("Scrn-File-Name"), full);
    QVERIFY(m_propertiesFor.empty());

    m_fileAnswers.push_back(full);
    Run(MainMenu::kLayoutOpen);
    QTRY_COMPARE(Panels().size(), size_t{2});
    for (VPanel* panel : Panels()) QVERIFY(std::find(panels.begin(), panels.end(), panel) == panels.end());
    QVERIFY(g_bScreenModified);
    QVERIFY(m_boxes.empty());
  }

  // New and Open on a changed screen ask first, as desktop programs do: Save writes the screen as
  // it stands and goes on, Don't Save goes on and leaves the file as it was, Cancel changes
  // nothing. An unchanged screen is not asked about.
  void NewAndOpenOnAChangedScreenAskFirst_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("panelsInFile");  // after the answer
    QTest::addColumn<bool>("goesOn");
    for (const unsigned command : {MainMenu::kLayoutNew, MainMenu::kLayoutOpen}) {
      const char* name = command == MainMenu::kLayoutNew ? "New" : "Open";
      QTest::addRow("%s, Save", name) << command << int(QMessageBox::Save) << 1 << true;
      QTest::addRow("%s, Don't Save", name) << command << int(QMessageBox::Discard) << 2 << true;
      QTest::addRow("%s, Cancel", name) << command << int(QMessageBox::Cancel) << 2 << false;
    }
  }
  void NewAndOpenOnAChangedScreenAskFirst() {
    QFETCH(unsigned, command);
    QFETCH(int, answer);
    QFETCH(int, panelsInFile);
    QFETCH(bool, goesOn);
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}});
    WriteScreen("other.scr.xml", {{'0', QRect(40, 40, 64, 64)}});
    Start();
    // Unchanged: New and Open go on without a word.
    m_fileAnswers.push_back(m_dir->Path() + "/default.scr.xml");
    Run(command);
    if (command == MainMenu::kLayoutNew) {
      QTRY_VERIFY(Panels().empty());
      m_fileAnswers.clear();
      m_fileAnswers.push_back(m_dir->Path() + "/default.scr.xml");
      g_bScreenModified = false;
      Run(MainMenu::kLayoutOpen);
    }
    QTRY_COMPARE(Panels().size(), size_t{2});
    QVERIFY(m_boxes.empty());
    g_bScreenModified = false;

    // A change: one panel goes.
    QTest::mouseClick(Panels().at(0), Qt::LeftButton, {}, QPoint(10, 10));
    Run(MainMenu::kDeleteGauge);
    QTRY_COMPARE(Panels().size(), size_t{1});
    QVERIFY(g_bScreenModified);
    const std::vector<VPanel*> before = Panels();

    m_boxAnswer = static_cast<QMessageBox::StandardButton>(answer);
    m_fileAnswers.clear();
    m_fileAnswers.push_back(m_dir->Path() + "/other.scr.xml");
    const size_t choosers = m_fileDialogs.size();
    Run(command);
    const QString doing =
        command == MainMenu::kLayoutNew ? "before starting a new screen" : "before opening another screen";
    QCOMPARE(m_boxes, QStringList{"Save changes to default.scr.xml " + doing + "?"});
    QCOMPARE(m_defaults, QList{QMessageBox::Cancel});
    QCOMPARE(PanelsIn("default.scr.xml"), panelsInFile);
    QCOMPARE(m_fileDialogs.size() > choosers, goesOn && command == MainMenu::kLayoutOpen);
    if (goesOn) {
      QTRY_VERIFY(Panels() != before);
    } else {
      QCoreApplication::processEvents();
      QCOMPARE(Panels(), before);
      QVERIFY(g_bScreenModified);
    }
  }

  // A screen started by New never goes over its file unasked. The saves the program makes by
  // itself leave the file as it is; closing the frame asks Save, Don't Save or Cancel (Cancel
  // keeps the program running); ending on a signal, or any end without that answer, leaves the
  // file, its copy and its night palette as they were. Layout Save writes it.
  void ANewScreenGoesOverItsFileOnlyWhenTheUserSaysSo() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}});
    Start();
    View()->m_screen.m_nNightPalette = 5;
    Run(MainMenu::kLayoutSave);
    const std::string saved = ReadFileBytes("default.scr.xml");
    QCOMPARE(ReadFileBytes("backup/default.scr.xml"), saved);
    const auto fileAsSaved = [&saved] {
      return ReadFileBytes("default.scr.xml") == saved && ReadFileBytes("backup/default.scr.xml") == saved;
    };

    Run(MainMenu::kLayoutNew);
    QVERIFY2(m_boxes.empty(), "the screen was saved: nothing to ask");
    QTRY_VERIFY(Panels().empty());
    QVERIFY(View()->IsNewScreen());
    QVERIFY(g_bScreenModified);
    // The saves the program makes by itself.
    Key(Qt::Key_W);
    Run(MainMenu::kCopyGauge);
    QVERIFY(fileAsSaved());

    // Exit: asked; Cancel keeps the frame, Don't Save closes it with the file as it was.
    m_boxAnswer = QMessageBox::Cancel;
    QVERIFY(!m_frame->close());
    QCOMPARE(m_boxes, QStringList{"Save the new screen as default.scr.xml?\nIt takes the place of the screen saved "
                                  "under that name."});
    // Return keeps the saved screen.
    QCOMPARE(m_defaults, QList{QMessageBox::Cancel});
    QVERIFY(m_frame->isVisible());
    m_boxAnswer = QMessageBox::Discard;
    QVERIFY(m_frame->close());
    m_frame.reset();
    QVERIFY(fileAsSaved());

    // Ending on a signal: nothing asked, nothing written. Nor at an end that never asked.
    for (const bool signal : {true, false}) {
      m_boxes.clear();
      Start();
      Run(MainMenu::kLayoutNew);
      QTRY_VERIFY(Panels().empty());
      if (signal) {
        App().UserInterface().SetEnding(true);
        QVERIFY(m_frame->close());
        App().UserInterface().SetEnding(false);
      }
      m_frame.reset();
      QVERIFY(m_boxes.empty());
      QVERIFY(fileAsSaved());
    }

    // Save at the exit's question, or Layout Save, writes it.
    for (const bool exitSave : {true, false}) {
      WriteFileBytes("default.scr.xml", saved);
      Start();
      Run(MainMenu::kLayoutNew);
      QTRY_VERIFY(Panels().empty());
      if (exitSave) {
        m_boxAnswer = QMessageBox::Save;
        QVERIFY(m_frame->close());
      } else {
        Run(MainMenu::kLayoutSave);
        QVERIFY(!View()->IsNewScreen());
      }
      m_frame.reset();
      QCOMPARE(PanelsIn("default.scr.xml"), 0);
      QCOMPARE(PanelsIn("backup/default.scr.xml"), 0);
    }
  }

  // A screen that cannot be saved is said, with the file and the reason: by Layout Save (with the
  // settings it saves too) and by the end of the program.
  void AScreenThatCannotBeSavedIsSaid() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}});
    Start();
    const std::string before = ReadFileBytes("default.scr.xml");
    QVERIFY(::chmod(".", 0555) == 0);
    {
      const WithoutFileOverride asAUser;
      Run(MainMenu::kLayoutSave);
      QCOMPARE(m_boxes,
               (QStringList{"default.scr.xml could not be saved: Permission denied.\nbackup/default.scr.xml "
                            "could not be saved: Permission denied.\nThe screen's changes are in neither file.",
                            "Settings.xml could not be saved: Permission denied.\nThe settings in use last "
                            "until Tyrna closes."}));
      m_boxes.clear();
      g_bScreenModified = true;
      m_frame.reset();
    }
    ::chmod(".", 0755);
    QCOMPARE(m_boxes, QStringList{"default.scr.xml could not be saved: Permission denied.\nbackup/default.scr.xml "
                                  "could not be saved: Permission denied.\nThe screen's changes are in neither file."});
    QCOMPARE(ReadFileBytes("default.scr.xml"), before);
  }

  // A save that fails leaves the screen changed: the message names both files with their reasons
  // (a folder in the copy's place keeps the file from being written too), New asks again, and so
  // does Exit once its own save has failed and said so. Cancel, the default, keeps the program
  // running; Save tries again (and stays while it fails); Don't Save ends with the file as it was
  // and says nothing more. Once the copy's place is free, Exit writes both and asks nothing.
  void AFailedSaveIsAskedAboutAgainAtTheExit() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}});
    Start();
    const std::string before = ReadFileBytes("default.scr.xml");
    MakeFolder("backup/default.scr.xml");
    const QString failed =
        "default.scr.xml could not be saved: its copy cannot be written, and the two are saved together.\n"
        "backup/default.scr.xml could not be saved: Is a directory.\nThe screen's changes are in neither file.";
    QTest::mouseClick(Panels().at(0), Qt::LeftButton, {}, QPoint(10, 10));
    Run(MainMenu::kDeleteGauge);
    QTRY_COMPARE(Panels().size(), size_t{1});
    Run(MainMenu::kLayoutSave);
    QCOMPARE(m_boxes, QStringList{failed});
    QVERIFY(g_bScreenModified);
    QCOMPARE(ReadFileBytes("default.scr.xml"), before);

    // New asks; Cancel keeps the screen.
    m_boxes.clear();
    m_defaults.clear();
    m_boxAnswer = QMessageBox::Cancel;
    Run(MainMenu::kLayoutNew);
    QCOMPARE(m_boxes, QStringList{"Save changes to default.scr.xml before starting a new screen?"});
    QCOMPARE(Panels().size(), size_t{1});

    // Exit tries the save, says its failure and asks, Cancel by default.
    const QString exitQuestion =
        "The changes to default.scr.xml are not saved: its last save failed.\nSave them "
        "before closing?";
    m_boxes.clear();
    m_defaults.clear();
    QVERIFY(!m_frame->close());
    QCOMPARE(m_boxes, (QStringList{failed, exitQuestion}));
    QCOMPARE(m_defaults.back(), QMessageBox::Cancel);
    QVERIFY(m_frame->isVisible());
    // Save fails again: said, and the frame stays.
    m_boxes.clear();
    m_boxAnswer = QMessageBox::Save;
    QVERIFY(!m_frame->close());
    QCOMPARE(m_boxes, (QStringList{failed, exitQuestion, failed}));
    QVERIFY(m_frame->isVisible());
    // The copy's place is free again: Exit writes both and closes unasked.
    std::filesystem::remove("backup/default.scr.xml");
    m_boxes.clear();
    QVERIFY(m_frame->close());
    m_frame.reset();
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(PanelsIn("default.scr.xml"), 1);
    QCOMPARE(ReadFileBytes("backup/default.scr.xml"), ReadFileBytes("default.scr.xml"));

    // Don't Save: the end writes nothing, and says nothing more.
    WriteFileBytes("default.scr.xml", before);
    std::filesystem::remove("backup/default.scr.xml");
    MakeFolder("backup/default.scr.xml");
    Start();
    QTest::mouseClick(Panels().at(0), Qt::LeftButton, {}, QPoint(10, 10));
    Run(MainMenu::kDeleteGauge);
    QTRY_COMPARE(Panels().size(), size_t{1});
    Run(MainMenu::kLayoutSave);
    m_boxes.clear();
    m_boxAnswer = QMessageBox::Discard;
    QVERIFY(m_frame->close());
    m_frame.reset();
    QCOMPARE(m_boxes, (QStringList{failed, exitQuestion}));
    QCOMPARE(ReadFileBytes("default.scr.xml"), before);
  }

  // Exit saves a changed screen while the window still stands. In a folder that cannot be
  // written the failure is said once and asked about: Cancel, the default, keeps the window and
  // the changes. With room again (or room from the start) Exit writes the screen and closes
  // unasked, and the shutdown does not save it again: a folder closed to writes once more by
  // then hears nothing of it.
  void ExitSavesAChangedScreenBeforeTheWindowGoes() {
    const QString failed =
        "default.scr.xml could not be saved: Permission denied.\nbackup/default.scr.xml could not "
        "be saved: Permission denied.\nThe screen's changes are in neither file.";
    const QString exitQuestion =
        "The changes to default.scr.xml are not saved: its last save failed.\nSave them before closing?";
    for (const bool bRoomAtFirst : {false, true}) {
      const auto restore = qScopeGuard([] { ::chmod(".", 0755); });
      WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}});
      Start();
      const std::string before = ReadFileBytes("default.scr.xml");
      QTest::mouseClick(Panels().at(0), Qt::LeftButton, {}, QPoint(10, 10));
      Run(MainMenu::kDeleteGauge);
      QTRY_COMPARE(Panels().size(), size_t{1});
      m_boxes.clear();
      m_defaults.clear();
      m_boxAnswer = QMessageBox::Cancel;
      const WithoutFileOverride asAUser;
      if (!bRoomAtFirst) {
        QVERIFY(::chmod(".", 0555) == 0);
        Run(MainMenu::kAppExit);
        QCOMPARE(m_boxes, (QStringList{failed, exitQuestion}));
        QCOMPARE(m_defaults.back(), QMessageBox::Cancel);
        QVERIFY(m_frame->isVisible());
        QCOMPARE(Panels().size(), size_t{1});
        QVERIFY(g_bScreenModified);
        QCOMPARE(ReadFileBytes("default.scr.xml"), before);
        m_boxes.clear();
        QVERIFY(::chmod(".", 0755) == 0);
      }
      QVERIFY(m_frame->close());
      QCOMPARE(m_boxes, QStringList{});
      QCOMPARE(PanelsIn("default.scr.xml"), 1);
      QCOMPARE(ReadFileBytes("backup/default.scr.xml"), ReadFileBytes("default.scr.xml"));
      QVERIFY(::chmod(".", 0555) == 0);
      m_frame.reset();
      QCOMPARE(m_boxes, QStringList{});
    }

    // A signal while the failure is said: nobody answers a question now, and the window goes.
    const auto restore = qScopeGuard([this] {
      ::chmod(".", 0755);
      App().UserInterface().SetEnding(false);
      App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
    });
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}});
    Start();
    QTest::mouseClick(Panels().at(0), Qt::LeftButton, {}, QPoint(10, 10));
    Run(MainMenu::kDeleteGauge);
    QTRY_COMPARE(Panels().size(), size_t{1});
    m_boxes.clear();
    const WithoutFileOverride asAUser;
    QVERIFY(::chmod(".", 0555) == 0);
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) {
      App().UserInterface().SetEnding(true);
      return Answer(dialog);
    });
    QVERIFY(m_frame->close());
    QCOMPARE(m_boxes, QStringList{failed});
  }

  // A file that does not load, nor its copies: the messages, the file kept aside, and the screen
  // as it was, under its own name, which is what the end saves.
  void AFailedOpenKeepsTheScreenAndItsName() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}, {'0', QRect(200, 16, 80, 80)}}, "wall.bmp");
    WriteFileBytes("broken.scr.xml", "<Root><Screen-Elem");
    Start();
    const std::vector<VPanel*> panels = Panels();
    std::filesystem::remove("Settings.xml");
    m_fileAnswers.push_back(m_dir->Path() + "/broken.scr.xml");
    Run(MainMenu::kLayoutOpen);
    QCoreApplication::processEvents();
    QCOMPARE(m_boxes.size(), size_t{3});
    QCOMPARE(m_boxes.back(), QStringLiteral("All backup screen files failed to load, please contact support."));
    QCOMPARE(Panels(), panels);
    QCOMPARE(View()->m_settings.m_strScreenFileName, std::string("default.scr.xml"));
    QCOMPARE(View()->m_screen.m_strWallpaperFileName, std::string("wall.bmp"));
    QVERIFY(!std::filesystem::exists("Settings.xml"));

    g_bScreenModified = true;
    m_frame.reset();
    QCOMPARE(ReadFileBytes("broken.scr.xml"), std::string("<Root><Screen-Elem"));
    QVERIFY(!std::filesystem::exists("broken.scr.xml.bad"));
    QVERIFY(ReadFileBytes("default.scr.xml").find("<Panel-Count>2</Panel-Count>") != std::string::npos);
  }

  // Save As writes in the working folder under the chosen name, and asks before it replaces a
  // file there that the chooser did not show; a name without the extension gets it.
  void SaveAsWritesInTheWorkingFolder() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}});
    MakeFolder("elsewhere");
    Start();
    m_fileAnswers.push_back(m_dir->Path() + "/elsewhere/mine.scr.xml");
    Run(MainMenu::kLayoutSaveAs);
    QCOMPARE(m_fileDialogs.back().mode, QFileDialog::AcceptSave);
    QVERIFY(!std::filesystem::exists("elsewhere/mine.scr.xml"));
    const std::string mine = ReadFileBytes("mine.scr.xml");
    QVERIFY(mine.find("<Panel-Count>1</Panel-Count>") != std::string::npos);
    QCOMPARE(View()->m_settings.m_strScreenFileName, std::string("mine.scr.xml"));
    QCOMPARE(SavedSetting("Scrn-File-Name"), std::string("mine.scr.xml"));
    QVERIFY(m_boxes.empty());

    // The same name from another folder again: asked, No keeps the file and the name.
    WriteFileBytes("mine.scr.xml", "kept");
    View()->m_settings.m_strScreenFileName = "default.scr.xml";
    m_boxAnswer = QMessageBox::No;
    m_fileAnswers.push_back(m_dir->Path() + "/elsewhere/mine.scr.xml");
    Run(MainMenu::kLayoutSaveAs);
    QCOMPARE(m_boxes, QStringList{"mine.scr.xml already exists.\nDo you want to replace it?"});
    QCOMPARE(m_defaults, QList{QMessageBox::No});
    QCOMPARE(ReadFileBytes("mine.scr.xml"), std::string("kept"));
    QCOMPARE(View()->m_settings.m_strScreenFileName, std::string("default.scr.xml"));

    // The chooser's own file: it asked already. What stood there was no screen: it is kept aside,
    // and the save says where.
    m_boxes.clear();
    m_fileAnswers.push_back(m_dir->Path() + "/mine.scr.xml");
    Run(MainMenu::kLayoutSaveAs);
    QCOMPARE(m_boxes, QStringList{"mine.scr.xml was found damaged before it was saved over, and has been kept as "
                                  "mine.scr.xml.bad."});
    QCOMPARE(ReadFileBytes("mine.scr.xml"), mine);
    QCOMPARE(ReadFileBytes("mine.scr.xml.bad"), std::string("kept"));

    m_fileAnswers.push_back(m_dir->Path() + "/elsewhere/plain");
    Run(MainMenu::kLayoutSaveAs);
    QCOMPARE(View()->m_settings.m_strScreenFileName, std::string("plain.scr.xml"));
    QVERIFY(std::filesystem::exists("plain.scr.xml"));
  }

  // Locked, a panel does not move under the mouse; the lock is in the settings and the item says
  // what choosing it would do.
  void LockGaugesBlocksDraggingAndIsSaved() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}});
    Start();
    VPanel* panel = Panels().at(0);
    QAction* item = m_frame->CommandAction(MainMenu::kLockGauges);
    Run(MainMenu::kLockGauges);
    QVERIFY(g_bGaugeLock);
    QCOMPARE(SavedSetting("Gauge-Lock"), std::string("1"));
    QCOMPARE(item->text(), QStringLiteral("Unlock Gauges"));
    QVERIFY(item->isChecked());
    Drag(panel, QPoint(40, 40), QPoint(80, 64));
    QCOMPARE(panel->pos(), QPoint(16, 16));

    Run(MainMenu::kLockGauges);
    QCOMPARE(SavedSetting("Gauge-Lock"), std::string("0"));
    QCOMPARE(item->text(), QStringLiteral("Lock Gauges"));
    QVERIFY(!item->isChecked());
    Drag(panel, QPoint(40, 40), QPoint(80, 64));
    QCOMPARE(panel->pos(), QPoint(56, 40));
  }

  // Esc, F11, a right click on the background and the long press each enter and leave full
  // screen; the frame comes back as it was.
  void FullScreenComesAndGoes() {
    Start();
    const QRect normal = m_frame->geometry();
    const QRect screen = m_frame->screen()->geometry();
    Key(Qt::Key_Escape);
    QVERIFY(m_frame->isFullScreen());
    QVERIFY(View()->IsFullScreen());
    QVERIFY(m_frame->menuBar()->isHidden());
    QTRY_COMPARE(View()->geometry().size(), screen.size());
    Key(Qt::Key_Escape);
    QVERIFY(!m_frame->isFullScreen());
    QVERIFY(!View()->IsFullScreen());
    QVERIFY(m_frame->menuBar()->isVisible());
    QTRY_COMPARE(m_frame->geometry(), normal);

    Key(Qt::Key_F11);
    QVERIFY(m_frame->isFullScreen());
    QTest::mouseClick(View(), Qt::RightButton, {}, QPoint(300, 300));
    QVERIFY(!m_frame->isFullScreen());
    QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(300, 300));
    QTRY_VERIFY_WITH_TIMEOUT(m_frame->isFullScreen(), 10000);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(300, 300));
    Run(MainMenu::kFullScreen);
    QVERIFY(!m_frame->isFullScreen());
  }

  // 'W' and 'S' on the view or a panel move the shader within 0 to 7, saving the screen; at an
  // end nothing is saved.
  void ShaderKeysStayWithinTheirRange() {
    WriteScreen("default.scr.xml", {{'0', QRect(16, 16, 80, 80)}});
    Start();
    QCOMPARE(g_pPalette->m_nShaderPos, 4);
    Key(Qt::Key_W);
    QCOMPARE(g_pPalette->m_nShaderPos, 5);
    QVERIFY(ReadFileBytes("default.scr.xml").find("<Shader-Position>5</Shader-Position>") != std::string::npos);
    QTest::mouseClick(Panels().at(0), Qt::LeftButton, {}, QPoint(40, 40));
    Key(Qt::Key_W, Qt::ShiftModifier);
    Key(Qt::Key_W);
    QCOMPARE(g_pPalette->m_nShaderPos, 7);
    std::filesystem::remove("default.scr.xml");
    Key(Qt::Key_W);
    QCOMPARE(g_pPalette->m_nShaderPos, 7);
    QVERIFY(!std::filesystem::exists("default.scr.xml"));
    for (int i = 0; i < 9; ++i) Key(Qt::Key_S);
    QCOMPARE(g_pPalette->m_nShaderPos, 0);
    QCOMPARE(View()->m_screen.m_nShaderPosition, 0);
  }

  // The chosen bitmap covers the view; Cancel takes it away. Neither marks the screen modified.
  void WallpaperIsChosenOrRemoved() {
    QImage wall(8, 8, QImage::Format_RGB32);
    wall.fill(QColor(0, 0, 210));
    QVERIFY(wall.save("wall.bmp", "BMP"));
    Start();
    m_fileAnswers.push_back(m_dir->Path() + "/wall.bmp");
    Run(MainMenu::kWallpaper);
    QCOMPARE(m_fileDialogs.back().filters, QStringList{"BMP Files (*.bmp)"});
    QCOMPARE(View()->m_screen.m_strWallpaperFileName, m_dir->Path() + "/wall.bmp");
    QCOMPARE(View()->grab().toImage().pixel(100, 100), qRgb(0, 0, 210));
    QVERIFY(!g_bScreenModified);

    Run(MainMenu::kWallpaper);
    QVERIFY(View()->m_screen.m_strWallpaperFileName.empty());
    QVERIFY(!View()->Wallpaper());
    QCOMPARE(View()->grab().toImage().pixel(100, 100), qRgb(0, 0, 0));
    QVERIFY(!g_bScreenModified);
  }

  // Day and Night apply their palettes at once and stop the switching; a preset brings the
  // default status colours back, a custom palette its own. On Timer starts the switching.
  void DayAndNightApplyTheirPalettes() {
    Start();
    ScreenFile& screen = View()->m_screen;
    screen.m_nDayPalette = 5;
    screen.m_nNightPalette = ScreenFile::kCustom1;
    screen.m_crCustom1 = {ColorRef(0x010101), ColorRef(0x020202), ColorRef(0x030303), ColorRef(0x040404),
                          ColorRef(0x050505), ColorRef(0x060606), ColorRef(0x070707), ColorRef(0x080808)};
    screen.m_bUseTimer = true;
    Run(MainMenu::kNight);
    QVERIFY(View()->m_bNight);
    QVERIFY(!screen.m_bUseTimer);
    QCOMPARE(g_pPalette->m_crMainBack, ColorRef(0x010101));
    QCOMPARE(g_pPalette->m_crGreen, ColorRef(0x050505));
    QCOMPARE(View()->grab().toImage().pixel(100, 100), qRgb(1, 1, 1));

    Run(MainMenu::kDay);
    QVERIFY(!View()->m_bNight);
    QCOMPARE(g_pPalette->m_crMainBack, VColorPalette::kPresetSchemes[5].crMainBack);
    QCOMPARE(g_pPalette->m_crGreen, VColorPalette::kDefaultGreen);
    QCOMPARE(g_pPalette->m_crBlue, VColorPalette::kDefaultBlue);

    Run(MainMenu::kDayNightTimer);
    QVERIFY(screen.m_bUseTimer);
    QVERIFY(!g_bScreenModified);
  }

  // Help opens what exists with the desktop's PDF reader; a file that is not there is named in a
  // message with the folder it was looked for in, and nothing is opened. About, Raw Log and
  // Engine Type run their dialogs.
  void HelpAndDialogItems() {
    // A desktop with a PDF reader, and nothing else of the machine's: made before the program's
    // threads start and let go after they end (cleanup), as the environment may not change under
    // them.
    m_desktop = std::make_unique<TestDesktop>();
    m_desktop->InstallProgramFor("application/pdf");
    Start();
    std::vector<QUrl> opened;
    App().UserInterface().SetUrlOpener([&](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    WriteFileBytes("Tyrna_Owners.pdf", "%PDF");
    Run(MainMenu::kHelpManual);
    Run(MainMenu::kHelpFaq);
    Run(MainMenu::kHelpWebsite);
    QCOMPARE(opened,
             (std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(m_dir->Path() + "/Tyrna_Owners.pdf")),
                                QUrl(QString::fromLatin1(CChildView::kWebsite))}));
    QCOMPARE(m_boxes, QStringList{QString::fromStdString("FAQ.pdf is not in Tyrna's folder " + m_dir->Path() +
                                                         ".\nCopy it there to read it from the Help menu.")});

    Run(MainMenu::kAppAbout);
    Run(MainMenu::kRawLog);
    QCOMPARE(m_otherDialogs, (QStringList{"About Tyrna", "Raw Data Logging"}));

    m_fileAnswers.push_back(g_strAdditionalEnginesDir + "Medium Diesel 7L 250hp.eng");
    Run(MainMenu::kEngineType);
    QCOMPARE(m_fileDialogs.back().directory,
             QFileInfo(QString::fromStdString(g_strAdditionalEnginesDir)).absolutePath());
    QCOMPARE(g_engineCurve.Get().torque[3], uint16_t{660});
    QCOMPARE(SavedSetting("Engine-Name"), std::string("Medium Diesel 7L 250hp.eng"));
  }

  // A user's arranging of the screen, with a picture of the window after each step left in the
  // build folder (screenshots/panels-*.png): a new simple gauge from the menu, set to Engine Speed
  // in its properties, moved by dragging, made larger by its corner, and another gauge deleted
  // with the Delete key.
  void AUserArrangesPanels() {
    WriteScreen("default.scr.xml", {{'1', QRect(8, 8, 360, 120), 84}, {'1', QRect(376, 8, 360, 120), 110}});
    Start();
    g_pJ1939Parser->SetValue(84, 0, 88.5f, 55.0f);
    g_pJ1939Parser->SetValue(110, 0, 85.0f, 185.0f);
    g_pJ1939Parser->SetValue(190, 0, 1450.0f, 1450.0f);
    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    const auto picture = [&](const char* name) {
      // Two ticks, so every gauge has drawn its value.
      QTest::qWait(250);
      QVERIFY(m_frame->grab().save(folder + "/" + name));
    };

    m_onProperties = [](VSimpleGaugeDlg& dlg) {
      dlg.ParameterList()->ItemNamed("Engine Speed")->setSelected(true);
      return int(QDialog::Accepted);
    };
    Run(MainMenu::kNewSimpleGauge);
    QTRY_COMPARE(m_propertiesFor.size(), size_t{1});
    auto* gauge = qobject_cast<VSimpleGauge*>(m_propertiesFor.front());
    QVERIFY(gauge);
    QCOMPARE(gauge->m_settings.m_wPid, uint16_t{190});
    QCOMPARE(gauge->geometry(), QRect(0, 0, 160, 160));
    picture("panels-1-created.png");

    Drag(gauge, QPoint(80, 80), QPoint(80 + 8, 80 + 200));
    QCOMPARE(gauge->geometry(), QRect(8, 200, 160, 160));
    picture("panels-2-moved.png");

    const QPoint corner(gauge->width() - 2, gauge->height() - 2);
    Drag(gauge, corner, corner + QPoint(240, -24));
    QCOMPARE(gauge->geometry(), QRect(8, 200, 400, 136));
    picture("panels-3-sized.png");

    VPanel* coolant = Panels().back();
    QCOMPARE(coolant->geometry(), QRect(376, 8, 360, 120));
    QTest::mouseClick(coolant, Qt::LeftButton, {}, QPoint(180, 60));
    QCOMPARE(g_pFocusedPanel, coolant);
    Key(Qt::Key_Delete);
    QTRY_COMPARE(Panels().size(), size_t{2});
    const std::vector<VPanel*> left = Panels();
    QVERIFY(std::find(left.begin(), left.end(), coolant) == left.end());
    picture("panels-4-deleted.png");
  }

private:
  void Start() {
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->show();
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    View()->setFocus();
    // What start-up had to say comes once the event loop runs.
    QTRY_COMPARE(App().UserInterface().PendingMessageCount(), size_t{0});
    m_boxes.clear();
  }

  CChildView* View() const { return m_frame->View(); }

  // The view's panels, from the front one backwards (as the screen file lists them).
  std::vector<VPanel*> Panels() const {
    std::vector<VPanel*> panels;
    const QObjectList& kids = View()->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto* panel = qobject_cast<VPanel*>(*it)) panels.push_back(panel);
    return panels;
  }

  // The menu item, as a click on it would.
  void Run(unsigned id) {
    QAction* item = m_frame->CommandAction(id);
    QVERIFY(item);
    QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    item->trigger();
  }

  // A key pressed where the focus is.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
  }

  static void Drag(QWidget* widget, QPoint from, QPoint to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    const QPoint global = widget->mapToGlobal(to);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(global));
  }

  int Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      m_boxes << box->text();
      m_defaults << (box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton);
      return box->standardButtons() & m_boxAnswer ? int(m_boxAnswer) : int(QMessageBox::Ok);
    }
    if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
      m_fileDialogs.push_back({chooser->acceptMode(), chooser->nameFilters(), chooser->directory().absolutePath()});
      if (m_fileAnswers.empty()) return int(QDialog::Rejected);
      chooser->selectFile(QString::fromStdString(m_fileAnswers.front()));
      m_fileAnswers.pop_front();
      return int(QDialog::Accepted);
    }
    // A panel's properties: a dialog the panel owns.
    if (auto* panel = qobject_cast<VPanel*>(dialog.parentWidget())) {
      m_propertiesFor.push_back(panel);
      m_propertiesTitle = dialog.windowTitle();
      auto* properties = qobject_cast<VSimpleGaugeDlg*>(&dialog);
      return properties && m_onProperties ? m_onProperties(*properties) : int(QDialog::Rejected);
    }
    // The properties of the other panel classes: a dialog whose parent is the panel.
    m_otherDialogs << dialog.windowTitle();
    return int(QDialog::Rejected);
  }

  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  std::unique_ptr<TestDesktop> m_desktop;
  QStringList m_boxes;
  QList<QMessageBox::StandardButton> m_defaults;  // each box's default button, as m_boxes
  QMessageBox::StandardButton m_boxAnswer = QMessageBox::Ok;
  std::vector<FileDialogSeen> m_fileDialogs;
  std::deque<std::string> m_fileAnswers;
  QStringList m_otherDialogs;
  std::vector<VPanel*> m_propertiesFor;
  QString m_propertiesTitle;
  std::function<int(VSimpleGaugeDlg&)> m_onProperties;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestCommands test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_Commands.moc"
