// Day and night on the real frame and view, in a temporary working folder, with a clock the test
// sets: the timed switch on the running tick against the Day and Night commands, times out of
// order with their one box shown after the tick, the Color Pallete Options command answered as a
// user would, and a screen file that holds no screen left as it was by a start and a stop.

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/DayNightSwitch.h"
#include "app/LifetimeMeters.h"
#include "app/MainMenu.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VColorDlg.h"
#include "app/ui/VEditCustomColor.h"
#include "app/ui/VNightDayDlg.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/VColorButton.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"

namespace {

CTyrnaApp& App() { return *TheApp(); }

constexpr int kObsidian = 5;
constexpr int kChrome = 4;

// A custom palette whose status colours are not the defaults.
const ScreenFile::CustomPalette kOwnColours = {ColorRef(0x010203), ColorRef(0x040506), ColorRef(0x070809),
                                               ColorRef(0x0A0B0C), ColorRef(0x102030), ColorRef(0x405060),
                                               ColorRef(0x708090), ColorRef(0xA0B0C0)};

bool HasDefaultStatusColours(const VColorPalette& p) {
  return p.m_crGreen == VColorPalette::kDefaultGreen && p.m_crYellow == VColorPalette::kDefaultYellow &&
         p.m_crRed == VColorPalette::kDefaultRed && p.m_crBlue == VColorPalette::kDefaultBlue;
}

QRgb MainBackOf(int nPreset) {
  return ColorRefToQColor(VColorPalette::kPresetSchemes[static_cast<size_t>(nPreset)].crMainBack).rgb();
}

}  // namespace

class TestDayNight : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    m_onBox = nullptr;
    m_onDialog = nullptr;
    m_now = {10, 0};
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });

    CopyShippedData({"ParamData.xml"});
    QVERIFY(LifetimeMeters::SaveOdometer());
    ShellSettings settings;
    VDataLog log;
    settings.m_strPort = "/dev/tyrna-test-no-such-port";
    settings.m_strEngineName.clear();
    settings.m_placement.showCmd = WindowPlacement::kShowNormal;
    settings.m_placement.rcNormalPosition = {0, 0, 640, 480};
    QVERIFY(settings.SaveSettings(log));
  }
  void cleanup() {
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    m_dir.reset();
    ResetShellGlobals();
  }

  // On the running tick: nothing before the night time, the night palette at it (the status
  // colours of the custom day palette stay), the day palette the next morning. The Night command
  // puts the same preset on with the default status colours and stops the switching.
  void TheTimedSwitchKeepsTheStatusColoursTheNightCommandResetsThem() {
    ScreenFile screen = Screen();
    screen.m_nDayPalette = ScreenFile::kCustom1;
    screen.m_nNightPalette = kObsidian;
    screen.m_bUseCusPal = true;
    screen.m_crCustom1 = kOwnColours;
    screen.m_tDayOn = {7, 0, 0};
    screen.m_tNightOn = {8, 30, 1};
    screen.m_bUseTimer = true;
    Start(screen);
    QCOMPARE(g_pPalette->m_crMainBack, kOwnColours[0]);

    m_now = {20, 29};
    QTest::qWait(350);
    QVERIFY(!View()->m_bNight);
    QCOMPARE(g_pPalette->m_crMainBack, kOwnColours[0]);

    m_now = {20, 30};
    QTRY_VERIFY_WITH_TIMEOUT(View()->m_bNight, 30000);
    QCOMPARE(g_pPalette->m_nScheme, kObsidian);
    QCOMPARE(g_pPalette->m_crGreen, kOwnColours[4]);
    QCOMPARE(g_pPalette->m_crBlue, kOwnColours[7]);
    QTRY_COMPARE_WITH_TIMEOUT(View()->grab().toImage().pixel(5, 5), MainBackOf(kObsidian), 30000);

    m_now = {7, 0};
    QTRY_VERIFY_WITH_TIMEOUT(!View()->m_bNight, 30000);
    QCOMPARE(g_pPalette->m_crMainBack, kOwnColours[0]);
    QVERIFY(View()->m_screen.m_bUseTimer);
    QVERIFY(!g_bScreenModified);

    View()->OnCmdMsg(MainMenu::kNight);
    QVERIFY(View()->m_bNight);
    QVERIFY(!View()->m_screen.m_bUseTimer);
    QCOMPARE(g_pPalette->m_nScheme, kObsidian);
    QVERIFY(HasDefaultStatusColours(*g_pPalette));
  }

  // Night before day: the timer goes off and one box comes, shown after the tick that found it;
  // the tick goes on while the box is up.
  void TimesOutOfOrderGiveOneBoxWhileTheTickGoesOn() {
    ScreenFile screen = Screen();
    screen.m_tDayOn = {9, 0, 1};
    screen.m_tNightOn = {8, 0, 1};
    Start(screen);
    m_now = {22, 0};
    bool bTimerWhenShown = true;
    bool bSwitchedWhileShown = false;
    m_onBox = [&] {
      bTimerWhenShown = View()->m_screen.m_bUseTimer;
      // Put right while the box is up: the next ticks switch to the night.
      View()->m_screen.m_tNightOn = {10, 0, 1};
      View()->OnCmdMsg(MainMenu::kDayNightTimer);
      bSwitchedWhileShown = QTest::qWaitFor([&] { return View()->m_bNight; }, 30000);
    };
    View()->OnCmdMsg(MainMenu::kDayNightTimer);
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), qsizetype{1}, 30000);
    QCOMPARE(m_boxes.front(), QStringLiteral("Error: ") + DayNightSwitch::kTimesOutOfOrder);
    QVERIFY(!bTimerWhenShown);
    QVERIFY(bSwitchedWhileShown);
    QTest::qWait(350);
    QCOMPARE(m_boxes.size(), qsizetype{1});
  }

  // OK takes the user's choices back, puts the chosen palette on and saves the screen; Cancel
  // takes nothing, also not a custom palette edited in the selector.
  void PaletteOptionsOkAppliesAndSavesCancelTakesNothing() {
    ScreenFile screen = Screen();
    screen.m_bUseDefPal = true;
    Start(screen);
    const std::string before = ReadFileBytes("default.scr.xml");

    m_onDialog = [&](QDialog& dialog) {
      if (auto* editor = qobject_cast<VEditCustomColor*>(&dialog)) {
        editor->Button(0)->click();
        return int(QDialog::Accepted);
      }
      auto* dlg = qobject_cast<VColorDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      dlg->EditCustom1Button()->click();
      dlg->UseCheck(kChrome)->click();
      dlg->ReplaceGreenWithBlueCheck()->click();
      dlg->Buttons()->button(QDialogButtonBox::Cancel)->click();
      return dlg->result();
    };
    View()->OnCmdMsg(MainMenu::kColorPaletteOptions);
    QCOMPARE(View()->m_screen.m_crCustom1, ScreenFile::DefaultCustomPalette());
    QCOMPARE(View()->m_screen.m_nDayPalette, 0);
    QVERIFY(!g_bUseBlue);
    QCOMPARE(g_pPalette->m_nScheme, 0);
    QCOMPARE(ReadFileBytes("default.scr.xml"), before);

    m_onDialog = [&](QDialog& dialog) {
      auto* dlg = qobject_cast<VColorDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      dlg->UseCheck(kChrome)->click();
      dlg->ReplaceGreenWithBlueCheck()->click();
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
      return dlg->result();
    };
    View()->OnCmdMsg(MainMenu::kColorPaletteOptions);
    QCOMPARE(View()->m_screen.m_nDayPalette, kChrome);
    QCOMPARE(View()->m_screen.FlaggedPaletteChoice(), kChrome);
    QVERIFY(g_bUseBlue);
    QCOMPARE(g_pPalette->m_nScheme, kChrome);
    QTRY_COMPARE_WITH_TIMEOUT(View()->grab().toImage().pixel(5, 5), MainBackOf(kChrome), 30000);
    const std::string saved = ReadFileBytes("default.scr.xml");
    for (const char* element : {"<Day-Palette>4</Day-Palette>", "<Use-Def-Pal>0</Use-Def-Pal>",
                                "<Use-Chrome-Pal>1</Use-Chrome-Pal>", "<Use-Blue>1</Use-Blue>"})
      QVERIFY2(saved.find(element) != std::string::npos, element);
    QVERIFY(!g_bScreenModified);
  }

  // What OK puts on, by whether the night palette shows and whether the user changed it.
  void PaletteOptionsByDayAndNight_data() {
    QTest::addColumn<bool>("bNight");
    QTest::addColumn<int>("nUse");         // the Use check clicked
    QTest::addColumn<int>("nNewNight");    // the night palette chosen; -1: not changed
    QTest::addColumn<int>("nShown");       // the palette choice showing afterwards
    QTest::addColumn<bool>("bOwnStatus");  // the custom night palette's status colours stay
    QTest::newRow("by day: the Use check's palette") << false << kChrome << -1 << kChrome << false;
    QTest::newRow("by day, night changed: still the Use check's") << false << kChrome << 2 << kChrome << false;
    QTest::newRow("at night, unchanged, a preset: night stays, status colours reset")
        << true << kChrome << -1 << int(ScreenFile::kCustom2) << false;
    QTest::newRow("at night, unchanged, a custom palette: nothing changes")
        << true << int(ScreenFile::kCustom1) << -1 << int(ScreenFile::kCustom2) << true;
    QTest::newRow("at night, a new night palette: it shows") << true << kChrome << kObsidian << kObsidian << false;
  }
  void PaletteOptionsByDayAndNight() {
    QFETCH(bool, bNight);
    QFETCH(int, nUse);
    QFETCH(int, nNewNight);
    QFETCH(int, nShown);
    QFETCH(bool, bOwnStatus);
    ScreenFile screen = Screen();
    screen.m_nDayPalette = 0;
    screen.m_nNightPalette = ScreenFile::kCustom2;
    screen.m_crCustom2 = kOwnColours;
    screen.m_bUseDefPal = true;
    Start(screen);
    View()->OnCmdMsg(bNight ? MainMenu::kNight : MainMenu::kDay);

    m_onDialog = [&](QDialog& dialog) {
      if (auto* times = qobject_cast<VNightDayDlg*>(&dialog)) {
        times->NightPaletteList()->setCurrentIndex(VNightDayDlg::ListPositionOf(nNewNight));
        times->DayPaletteList()->setCurrentIndex(VNightDayDlg::ListPositionOf(nUse));
        return int(QDialog::Accepted);
      }
      auto* dlg = qobject_cast<VColorDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      if (nNewNight >= 0) dlg->SetDayNightButton()->click();
      dlg->UseCheck(nUse)->click();
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
      return dlg->result();
    };
    View()->OnCmdMsg(MainMenu::kColorPaletteOptions);
    QCOMPARE(View()->m_bNight, bNight);
    if (nShown == ScreenFile::kCustom2) {
      QCOMPARE(g_pPalette->m_crMainBack, kOwnColours[0]);
    } else {
      QCOMPARE(g_pPalette->m_nScheme, nShown);
      QCOMPARE(g_pPalette->m_crMainBack, VColorPalette::kPresetSchemes[static_cast<size_t>(nShown)].crMainBack);
    }
    QCOMPARE(g_pPalette->m_crGreen, bOwnStatus ? kOwnColours[4] : VColorPalette::kDefaultGreen);
    QCOMPARE(View()->m_screen.m_nDayPalette, nUse);
    QCOMPARE(View()->m_screen.m_nNightPalette, nNewNight >= 0 ? nNewNight : int(ScreenFile::kCustom2));
  }

  // A screen file whose root holds no Screen-Elements is no screen: the start falls back with its
  // messages (here to the copy under backup/, then nothing). When the copy loads, the file is
  // kept aside as .bad and the copy written back in its place; when nothing loads, a start and a
  // stop leave the file as it was.
  void AFileWithoutAScreenIsLeftAsItWas_data() {
    QTest::addColumn<bool>("bCopy");
    QTest::newRow("no copy") << false;
    QTest::newRow("a copy under backup/") << true;
  }
  void AFileWithoutAScreenIsLeftAsItWas() {
    QFETCH(bool, bCopy);
    const std::string mine = "<!--mine--><Root><Version>V4.0</Version><Panel Number=\"1\"><ID>0</ID></Panel></Root>";
    WriteFileBytes("default.scr.xml", mine);
    if (bCopy) {
      ScreenFile copy = Screen();
      copy.m_bUseChromePal = true;
      QVERIFY(copy.Save("copy.scr.xml", 4, nullptr));
      MakeFolder("backup");
      std::filesystem::rename("copy.scr.xml", "backup/default.scr.xml");
      std::filesystem::remove("backup/copy.scr.xml");
    }
    const std::string copyBytes = bCopy ? ReadFileBytes("backup/default.scr.xml") : std::string();

    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    QStringList expected;
    if (bCopy)
      expected << "Tyrna: Error Reading Screen file: Attempting to Load Backup\n"
                  "The file that failed has been kept as default.scr.xml.bad.\n"
                  "The copy in backup/ has been written back as default.scr.xml.";
    else
      expected << "Tyrna: Error Reading Screen file: Attempting to Load Backup"
               << "Error: Error Reading Backup: Attempting Final Backup Load"
               << "Error: All backup screen files failed to load, please contact support.";
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes, expected, 30000);
    QCOMPARE(g_pPalette->m_nScheme, bCopy ? kChrome : 0);
    m_frame.reset();

    if (bCopy) {
      QCOMPARE(ReadFileBytes("default.scr.xml.bad"), mine);
      QCOMPARE(ReadFileBytes("default.scr.xml"), copyBytes);
      QCOMPARE(ReadFileBytes("backup/default.scr.xml"), copyBytes);
    } else {
      QCOMPARE(ReadFileBytes("default.scr.xml"), mine);
      QVERIFY(!std::filesystem::exists("default.scr.xml.bad"));
      QVERIFY(!std::filesystem::exists("backup/default.scr.xml"));
    }
  }

private:
  // A screen as the program saves it, with the switching timer off.
  static ScreenFile Screen() {
    ScreenFile screen;
    screen.m_bUseTimer = false;
    return screen;
  }

  void Start(const ScreenFile& screen) {
    QVERIFY(screen.Save("default.scr.xml", 4, nullptr));
    std::filesystem::remove_all("backup");
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    // Before the first tick, which needs the event loop.
    View()->SetDayNightClock([this] { return m_now; });
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QVERIFY(m_boxes.isEmpty());
  }

  CChildView* View() const { return m_frame->View(); }

  int Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      m_boxes << box->windowTitle() + ": " + box->text();
      if (m_onBox) m_onBox();
      return int(QMessageBox::Ok);
    }
    if (auto* colors = qobject_cast<QColorDialog*>(&dialog)) {
      colors->setCurrentColor(QColor(9, 9, 9));
      return int(QDialog::Accepted);
    }
    return m_onDialog ? m_onDialog(dialog) : int(QDialog::Rejected);
  }

  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<CMainFrame> m_frame;
  TimeOfDay m_now{10, 0};
  QStringList m_boxes;
  std::function<void()> m_onBox;
  std::function<int(QDialog&)> m_onDialog;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestDayNight test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_DayNight.moc"
