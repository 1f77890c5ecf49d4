// Screen files through the main view: saved, loaded and saved again unchanged with the panels
// standing as they stood; the fall-backs with their messages and the panels read from the copy
// that loaded; odd panels that load without harm; the copy of a screen named by a full path; a
// first start in a folder that cannot be written; and the painted view in the colours of the file.

#include <QMessageBox>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/FirstStartScreen.h"
#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/ui/VPanel.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

struct Shown {
  QString caption;
  QString text;
  bool operator==(const Shown&) const = default;
};

std::string Panel(int number, const std::string& id, const std::string& rest) {
  return "<Panel Number=\"" + std::to_string(number) + "\"><ID>" + id + "</ID>" + rest + "</Panel>";
}

std::string Rect(int left, int top, int right, int bottom) {
  return "<Rect-Cord Top-Left:X=\"" + std::to_string(left) + "\" Top-Left:Y=\"" + std::to_string(top) +
         "\" Bottom-Right:X=\"" + std::to_string(right) + "\" Bottom-Right:Y=\"" + std::to_string(bottom) + "\"/>";
}

std::string Color(const char* name, int red, int green, int blue) {
  return "<" + std::string(name) + " Red=\"" + std::to_string(red) + "\" Green=\"" + std::to_string(green) +
         "\" Blue=\"" + std::to_string(blue) + "\"/>";
}

std::string Screen(const std::string& inside) {
  return "<!--x--><Root><Version>V4.0</Version><Screen-Elements>" + inside + "</Screen-Elements></Root>";
}

// The panels in the order the view stacks them, from the front one backwards.
std::vector<VPanel*> FrontToBack(const QWidget& view) {
  std::vector<VPanel*> panels;
  const QObjectList& kids = view.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* panel = qobject_cast<VPanel*>(*it)) panels.push_back(panel);
  return panels;
}

void DeleteAllPanels() {
  while (!g_panelList.empty()) delete g_panelList.front();
}

}  // namespace

class TestScreenFiles : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { SetUserInterface(&m_ui); }
  void cleanupTestCase() { SetUserInterface(nullptr); }

  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    m_shown.clear();
    m_ui.SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) m_shown.push_back({box->windowTitle(), box->text()});
      return int(QDialog::Rejected);
    });
    DeletePalette();
    EnsureDefaultPalette();
    m_view = std::make_unique<CChildView>(nullptr);
    m_view->m_settings.m_strScreenFileName = "default.scr.xml";
    m_view->resize(640, 480);
    m_view->show();
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
  }
  void cleanup() {
    g_bScreenModified = false;
    m_view.reset();
    m_ui.SetDialogRunner(nullptr);
    DeletePalette();
    m_dir.reset();
    g_bUseBlue = false;
    g_crTextColor = ColorRef();
  }

  // Overlapping panels keep their order from the front backwards, and the file its bytes.
  void SavedLoadedAndSavedAgainUnchanged() {
    WriteFileBytes(
        "default.scr.xml",
        Screen(Panel(1, "0", Rect(0, 0, 160, 160) + Color("BackGround-Color", 255, 169, 83)) +
               Panel(2, "0",
                     Rect(80, 40, 240, 200) + Color("BackGround-Color", 0, 0, 255) + Color("Explicit-Color", 1, 2, 3)) +
               Panel(3, "0", Rect(120, 120, 160, 136)) + "<Use-Cus-Pal>1</Use-Cus-Pal>" +
               Color("Cust1-Back-Color", 9, 8, 7) + "<Use-Blue>1</Use-Blue>" +
               "<Wallpaper-Filename>missing.bmp</Wallpaper-Filename>"));
    m_view->LoadScreen();
    QVERIFY(m_shown.empty());
    QCOMPARE(g_panelList.size(), size_t{3});
    const std::vector<VPanel*> loaded(g_panelList.begin(), g_panelList.end());
    QVERIFY(FrontToBack(*m_view) == loaded);
    QVERIFY(g_bUseBlue);
    QCOMPARE(g_pPalette->m_crMainBack, ColorRef(0x070809));
    m_view->SaveScreen();
    const std::string first = ReadFileBytes("default.scr.xml");
    QCOMPARE(ReadFileBytes("backup/default.scr.xml"), first);
    QVERIFY(first.find("<Panel-Count>3</Panel-Count>") != std::string::npos);

    DeleteAllPanels();
    m_view->LoadScreen();
    QVERIFY(FrontToBack(*m_view) == std::vector<VPanel*>(g_panelList.begin(), g_panelList.end()));
    QCOMPARE(g_panelList.front()->m_crBack, ColorRef(0x53A9FF));
    QCOMPARE(g_panelList.back()->geometry(), QRect(120, 120, 40, 16));
    g_bScreenModified = true;
    m_view->SaveScreen();
    QVERIFY(!g_bScreenModified);
    QCOMPARE(ReadFileBytes("default.scr.xml"), first);

    // A panel brought to the front is saved first.
    g_panelList.back()->raise();
    m_view->SaveScreen();
    const std::string raised = ReadFileBytes("default.scr.xml");
    const size_t small = raised.find("Bottom-Right:Y=\"136\"");
    const size_t orange = raised.find("<BackGround-Color Red=\"255\" Green=\"169\" Blue=\"83\"/>");
    QVERIFY(small != std::string::npos && orange != std::string::npos && small < orange);
  }

  // The file fails: its copy loads, and the panels are read from the copy, not from the file.
  void TheCopyIsReadWhenTheFileFails() {
    MakeFolder("backup");
    WriteFileBytes("default.scr.xml", Screen(Panel(1, "0", Rect(0, 0, 80, 80))).substr(0, 60));
    WriteFileBytes("backup/default.scr.xml",
                   Screen(Panel(1, "0", Rect(16, 24, 96, 104) + Color("BackGround-Color", 0, 255, 0)) +
                          "<Use-Obsidian-Pal>1</Use-Obsidian-Pal>"));
    g_bScreenModified = true;
    m_view->LoadScreen();
    const std::string copy = ReadFileBytes("backup/default.scr.xml");
    const std::vector<Shown> expected = {
        {"Tyrna",
         "Error Reading Screen file: Attempting to Load Backup\nThe file that failed has been kept as "
         "default.scr.xml.bad.\nThe copy in backup/ has been written back as default.scr.xml."}};
    QVERIFY(m_shown == expected);
    QCOMPARE(g_panelList.size(), size_t{1});
    QCOMPARE(g_panelList.front()->geometry(), QRect(16, 24, 80, 80));
    QCOMPARE(g_panelList.front()->m_crBack, ColorRef(0x00FF00));
    QCOMPARE(g_pPalette->m_nScheme, 5);
    QVERIFY(!g_bScreenModified);

    QCOMPARE(ReadFileBytes("default.scr.xml"), copy);
    QVERIFY(std::filesystem::exists("default.scr.xml.bad"));

    // Nothing loads at all (the file cut short again, the copy empty): the screen stays as it was
    // and keeps painting, and nothing is moved until a save would write there.
    DeleteAllPanels();
    WriteFileBytes("default.scr.xml", copy.substr(0, 60));
    WriteFileBytes("backup/default.scr.xml", "");
    m_shown.clear();
    VColorPalette* before = g_pPalette;
    m_view->LoadScreen();
    const std::vector<Shown> all = {{"Tyrna", "Error Reading Screen file: Attempting to Load Backup"},
                                    {"Error", "Error Reading Backup: Attempting Final Backup Load"},
                                    {"Error", "All backup screen files failed to load, please contact support."}};
    QVERIFY(m_shown == all);
    QCOMPARE(ReadFileBytes("default.scr.xml"), copy.substr(0, 60));
    QVERIFY(g_panelList.empty());
    QCOMPARE(g_pPalette, before);
    QCOMPARE(m_view->grab().toImage().pixel(10, 10), qRgb(20, 20, 20));  // Obsidian's Main Background
  }

  // A panel without a rectangle, one far too large and codes that name no panel load without
  // harm; the next save numbers the panels from 1 without gaps.
  void OddPanelsLoadWithoutHarm() {
    WriteFileBytes("default.scr.xml",
                   Screen(Panel(1, "0", Color("BackGround-Color", 1, 2, 3)) + Panel(2, "D", Rect(0, 0, 8, 8)) +
                          Panel(3, "0",
                                "<Rect-Cord Top-Left:X=\"-99999999999\" Top-Left:Y=\"-2147483648\" "
                                "Bottom-Right:X=\"2147483647\" Bottom-Right:Y=\"99999999999999999999999\"/>") +
                          Panel(4, "Z", "") + Panel(5, "", "") + "<Panel><ID>0</ID></Panel>" +
                          Panel(7, "0", Rect(200, 200, 100, 300))));
    m_view->LoadScreen();
    QVERIFY(m_shown.empty());
    QCOMPARE(g_panelList.size(), size_t{4});
    auto it = g_panelList.begin();
    QCOMPARE((*it)->geometry(), QRect(0, 0, 160, 160));  // no rectangle: a new panel's
    QCOMPARE((*it)->m_crBack, ColorRef(0x030201));
    ++it;
    QCOMPARE((*it)->geometry(), QRect(-16384, -16384, 32768, 32768));
    ++it;
    QCOMPARE((*it)->geometry(), QRect(0, 0, 160, 160));  // no number: nothing of its own
    QCOMPARE((*it)->m_crBack, ColorRef(0xFFFFFF));
    ++it;
    QCOMPARE((*it)->geometry(), QRect(0, 0, 160, 160));  // inverted
    const QImage painted = m_view->grab().toImage();
    QCOMPARE(painted.size(), QSize(640, 480));

    m_view->SaveScreen();
    const std::string saved = ReadFileBytes("default.scr.xml");
    for (const char* number : {"1", "2", "3", "4"})
      QVERIFY(saved.find("<Panel Number=\"" + std::string(number) + "\">") != std::string::npos);
    QVERIFY(saved.find("<Panel Number=\"5\">") == std::string::npos);
    QVERIFY(saved.find("<ID>D</ID>") == std::string::npos);
    QVERIFY(saved.find("<Panel-Count>4</Panel-Count>") != std::string::npos);
  }

  // A screen chosen by its full path in another folder is written there, and its copy in a
  // backup/ folder beside it: the working folder's backup/ keeps the copy of its own screen.
  void AFullPathScreensCopyLandsBesideIt() {
    MakeFolder("screens");
    const std::string full = m_dir->Path() + "/screens/Night Run.scr.xml";
    m_view->m_settings.m_strScreenFileName = full;
    m_view->SaveScreen();
    QVERIFY(std::filesystem::is_regular_file(full));
    QCOMPARE(ReadFileBytes("screens/backup/Night Run.scr.xml"), ReadFileBytes(full));
    QVERIFY(ReadFileBytes(full).find("<File-Name>" + full + "</File-Name>") != std::string::npos);
    QVERIFY(!std::filesystem::exists("backup/Night Run.scr.xml"));
  }

  // A first start in a folder that cannot be written: the message says that the folder cannot be
  // written and why, so the first-start screen was not saved, and nothing speaks of reading a
  // screen or its copies; the screen starts empty.
  void AFirstStartInAFolderThatCannotBeWrittenSaysSo() {
    std::filesystem::copy_file(ShippedDataPath(FirstStartScreen::kSizes[0].fileName),
                               FirstStartScreen::kSizes[0].fileName);
    m_view->LoadScreen();
    QVERIFY(m_view->IsFirstStartPending());
    QVERIFY(::chmod(".", 0555) == 0);
    {
      const WithoutFileOverride asAUser;
      m_view->OnFramePlaced(1920, 1080);
    }
    ::chmod(".", 0755);
    const std::vector<Shown> expected = {
        {"Tyrna Save Error", QString::fromStdString("The folder " + m_dir->Path() +
                                                    " cannot be written: Permission denied.\nSo the first-start "
                                                    "screen could not be saved there as default.scr.xml, and the "
                                                    "screen starts empty.")}};
    QCOMPARE(m_shown.size(), expected.size());
    QCOMPARE(m_shown[0].text, expected[0].text);
    QVERIFY(m_shown == expected);
    QVERIFY(g_panelList.empty());
    QVERIFY(!std::filesystem::exists("default.scr.xml"));
    QVERIFY(!m_view->IsFirstStartPending());
  }

  // The painted view: the file's Main Background around a plain panel in its own colour, a thin
  // border at its edge, the frame when focused.
  void TheViewPaintsTheFilesColours() {
    WriteFileBytes("default.scr.xml",
                   Screen(Panel(1, "0", Rect(40, 48, 200, 208) + Color("BackGround-Color", 10, 20, 30)) +
                          "<Use-Cus2-Pal>1</Use-Cus2-Pal>" + Color("Cust2-Back-Color", 255, 169, 83) +
                          Color("Cust2-Gauge-Color", 1, 1, 1) +
                          "<Wallpaper-Filename>/nonexistent/wallpaper.bmp</Wallpaper-Filename>"));
    m_view->LoadScreen();
    const QImage image = m_view->grab().toImage();
    const QRgb mainBack = qRgb(255, 169, 83);
    for (const QPoint& at : {QPoint(0, 0), QPoint(39, 100), QPoint(200, 100), QPoint(639, 479), QPoint(100, 47)})
      QCOMPARE(image.pixel(at), mainBack);
    for (const QPoint& at : {QPoint(41, 49), QPoint(120, 128), QPoint(198, 206)})
      QCOMPARE(image.pixel(at), qRgb(10, 20, 30));
    QCOMPARE(image.pixel(40, 48), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(199, 207), qRgb(0, 0, 0));

    VPanel* panel = g_panelList.front();
    panel->setFocus();
    const QImage focused = m_view->grab().toImage();
    QCOMPARE(focused.pixel(42, 100), qRgb(192, 192, 192));
    QCOMPARE(focused.pixel(44, 100), qRgb(10, 20, 30));
    QCOMPARE(focused.pixel(39, 100), mainBack);
  }

private:
  QtUserInterface m_ui;
  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CChildView> m_view;
  std::vector<Shown> m_shown;
};

QTEST_MAIN(TestScreenFiles)
#include "tst_ScreenFiles.moc"
