// The palette selector, the custom palette editor and the day/night dialog, answered as a user
// would through the program's dialog runner: the swatches sampled in every palette's colours, the
// Use checks, editing a custom palette, and choosing the day and night palettes and their times.

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/ScreenFile.h"
#include "app/VColorPalette.h"
#include "app/ui/VColorDlg.h"
#include "app/ui/VEditCustomColor.h"
#include "app/ui/VNightDayDlg.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/VColorButton.h"

namespace {

// Two custom palettes with eight distinct colours each, so every swatch in either row has its own
// expected value; the editor test also uses the first colour of kCustom1 to tell which button
// opened the colour chooser.
const ScreenFile::CustomPalette kCustom1 = {ColorRef(0x102030), ColorRef(0x203040), ColorRef(0x304050),
                                            ColorRef(0x405060), ColorRef(0x506070), ColorRef(0x607080),
                                            ColorRef(0x708090), ColorRef(0x8090A0)};
const ScreenFile::CustomPalette kCustom2 = {ColorRef(0x0A0B0C), ColorRef(0x1A1B1C), ColorRef(0x2A2B2C),
                                            ColorRef(0x3A3B3C), ColorRef(0x4A4B4C), ColorRef(0x5A5B5C),
                                            ColorRef(0x6A6B6C), ColorRef(0x7A7B7C)};

// The colours a row's swatches should show, as red, green, blue.
std::vector<QRgb> RowColors(int nChoice) {
  // Choices from kCustom1 upward are the custom palettes, and anything lower is an index into
  // kPresetSchemes. The caller must pass a choice below kPaletteCount, since any value above
  // kCustom1 is treated as Custom 2.
  if (nChoice >= ScreenFile::kCustom1) {
    std::vector<QRgb> row;
    for (ColorRef cr : nChoice == ScreenFile::kCustom1 ? kCustom1 : kCustom2) row.push_back(ColorRefToQColor(cr).rgb());
    return row;
  }
  // A preset scheme supplies only the first four roles. The last four swatches of a preset row are
  // expected in fixed status colours, for example green as qRgb(0, 191, 0), whatever the scheme.
  const VColorPalette::SchemeColors& s = VColorPalette::kPresetSchemes[static_cast<size_t>(nChoice)];
  return {ColorRefToQColor(s.crMainBack).rgb(),
          ColorRefToQColor(s.crGaugeBack).rgb(),
          ColorRefToQColor(s.crCaptions).rgb(),
          ColorRefToQColor(s.crData).rgb(),
          qRgb(0, 191, 0),
          qRgb(255, 255, 0),
          qRgb(255, 0, 0),
          qRgb(0, 0, 205)};
}

// What a row of swatches shows on the screen, sampled in the middle of each swatch.
std::vector<QRgb> ShownRow(VColorDlg& dlg, int nChoice) {
  // The dialog is laid out before the grab so that each swatch has its final geometry; otherwise
  // the centre point could land outside the painted swatch.
  dlg.adjustSize();
  const QImage image = dlg.grab().toImage();
  std::vector<QRgb> row;
  for (int nRole = 0; nRole < VColorDlg::kRoleCount; ++nRole) {
    const QFrame* swatch = dlg.Swatch(nChoice, nRole);
    // The grabbed image has the dialog's own origin, so the swatch centre is mapped from swatch
    // coordinates into dialog coordinates before the pixel is read.
    row.push_back(image.pixel(swatch->mapTo(&dlg, swatch->rect().center())));
  }
  return row;
}

// Texts of the checked Use boxes in palette order. Comparing against a list therefore catches both
// an extra check and a missing one.
QStringList Checked(const VColorDlg& dlg) {
  QStringList checked;
  for (int n = 0; n < VColorDlg::kPaletteCount; ++n)
    if (dlg.UseCheck(n)->isChecked()) checked << dlg.UseCheck(n)->text();
  return checked;
}

}  // namespace

class TestColorDialogs : public QObject {
  Q_OBJECT

private slots:
  // Installs the test's interface and routes every modal dialog through m_answer. While no answer
  // is set, a dialog returns Rejected, so an unanswered dialog behaves as if Cancel was pressed.
  void initTestCase() {
    SetUserInterface(&m_ui);
    // The lambda reads m_answer at each call rather than copying it, so a test can set or change
    // its answer after the runner is installed.
    m_ui.SetDialogRunner([this](QDialog& dialog) { return m_answer ? m_answer(dialog) : int(QDialog::Rejected); });
  }
  // The runner is cleared before the interface is removed, so no dialog can reach a lambda that
  // points into a finished test object.
  void cleanupTestCase() {
    m_ui.SetDialogRunner(nullptr);
    SetUserInterface(nullptr);
  }
  // Runs before every test, so an answer from one test never answers dialogs in the next.
  void init() { m_answer = nullptr; }

  // Every swatch shows its palette's colour: the presets with the default status colours, the
  // custom palettes with their own eight. Rows, headings and checks read as the user sees them.
  void TheSwatchesShowEveryPalette() {
    VColorDlg dlg(ColorRef(0x1E140A), kCustom1, kCustom2, 0.0f, 0.0f);
    // Builds the widgets without showing or executing the dialog; the grabs later paint it off
    // screen.
    dlg.OnInitDialog();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Color Palette Selector"));
    for (int n = 0; n < VColorDlg::kPaletteCount; ++n) {
      QVERIFY2(ShownRow(dlg, n) == RowColors(n), qPrintable(dlg.UseCheck(n)->text()));
      // Each preset previews with its own scheme number, and both custom palettes preview on
      // scheme 0.
      QCOMPARE(dlg.PreviewPalette(n).m_nScheme, n < ScreenFile::kCustom1 ? n : 0);
    }
    QStringList labels;
    // Labels are compared letter for letter and in child order, so the headings "Guage" and
    // "Brillant" are pinned exactly as they stand, as is "Use Brilliant" on the checks.
    for (const QLabel* label : dlg.findChildren<QLabel*>()) labels << label->text();
    QCOMPARE(labels, (QStringList{"Main\nBackground", "Guage\nBackground", "Captions", "Gauge Text", "Green", "Yellow",
                                  "Red", "Blue", "Default", "Amaretto", "Atlantic", "Brillant", "Chrome", "Obsidian",
                                  "Custom 1", "Custom 2"}));
    QStringList checks;
    for (int n = 0; n < VColorDlg::kPaletteCount; ++n) checks << dlg.UseCheck(n)->text();
    QCOMPARE(checks, (QStringList{"Use Default", "Use Amaretto", "Use Atlantic", "Use Brilliant", "Use Chrome",
                                  "Use Obsidian", "Use Custom 1", "Use Custom 2"}));
    QCOMPARE(dlg.ReplaceGreenWithBlueCheck()->text(), QStringLiteral("Replace Green with Blue"));
    QCOMPARE(dlg.Buttons()->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  }

  // OK without a touch hands back what came in, two flags set included; each click on a Use check
  // leaves that one checked alone (a click on the checked one too) and makes it the current choice.
  void UseChecksLeaveExactlyOne() {
    VColorDlg dlg(ColorRef(), kCustom1, kCustom2, 0.0f, 0.0f);
    std::array<bool, 8> flags{};
    // Two flags are set on purpose, although clicking leaves only one. OK without a click must
    // return the set unchanged rather than normalising it.
    flags[0] = flags[ScreenFile::kCustom1] = true;
    dlg.m_bUse = flags;
    // Choice 2 matches neither checked flag, which shows that OK keeps the current choice as
    // given.
    dlg.m_nCurrentChoice = 2;
    dlg.m_bReplaceGreenWithBlue = true;
    dlg.OnInitDialog();
    QCOMPARE(Checked(dlg), (QStringList{"Use Default", "Use Custom 1"}));
    QVERIFY(dlg.ReplaceGreenWithBlueCheck()->isChecked());
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.m_bUse == flags);
    QCOMPARE(dlg.m_nCurrentChoice, 2);
    QVERIFY(dlg.m_bReplaceGreenWithBlue);

    const struct {
      int nClicked;
      const char* checked;
    } clicks[] = {{4, "Use Chrome"}, {4, "Use Chrome"}, {ScreenFile::kCustom2, "Use Custom 2"}, {0, "Use Default"}};
    for (const auto& click : clicks) {
      dlg.UseCheck(click.nClicked)->click();
      QCOMPARE(dlg.m_nCurrentChoice, click.nClicked);
      QCOMPARE(Checked(dlg), QStringList{QString::fromLatin1(click.checked)});
    }
    // Turns the flag from true to false, and the OK below must write false back.
    dlg.ReplaceGreenWithBlueCheck()->click();
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    std::array<bool, 8> only{};
    only[0] = true;
    QVERIFY(dlg.m_bUse == only);
    QVERIFY(!dlg.m_bReplaceGreenWithBlue);
  }

  // The editor shows the palette on its buttons; OK recolours the palette and its swatch row at
  // once, Cancel keeps both.
  void EditingACustomPaletteRecoloursItsRow() {
    VColorDlg dlg(ColorRef(), kCustom1, kCustom2, 0.0f, 0.0f);
    dlg.OnInitDialog();
    // Filled with the colours the editor's buttons show when it opens, before any click changes
    // them.
    ScreenFile::CustomPalette shown{};
    QStringList labels;
    QString title;
    bool bAccept = true;
    // One answer serves both dialogs. The editor's button clicks open a QColorDialog through the
    // same runner, so the answer nests. The chooser gives (1, 2, 3) when it opens on kCustom1[0]
    // and (250, 240, 230) otherwise. Custom 1 button 0 therefore becomes (1, 2, 3) and button 4
    // (0x506070) becomes (250, 240, 230).
    m_answer = [&](QDialog& dialog) {
      if (auto* chooser = qobject_cast<QColorDialog*>(&dialog)) {
        chooser->setCurrentColor(chooser->currentColor() == ColorRefToQColor(kCustom1[0]) ? QColor(1, 2, 3)
                                                                                          : QColor(250, 240, 230));
        return int(QDialog::Accepted);
      }
      auto* editor = qobject_cast<VEditCustomColor*>(&dialog);
      if (!editor) return int(QDialog::Rejected);
      title = editor->windowTitle();
      labels.clear();
      for (const QLabel* label : editor->findChildren<QLabel*>()) labels << label->text();
      // Read before the two clicks, so shown holds the palette as it was handed to the editor.
      for (size_t i = 0; i < shown.size(); ++i) shown[i] = editor->Button(i)->GetColor();
      editor->Button(0)->click();
      editor->Button(4)->click();
      // bAccept decides whether the two edited colours reach the palette dialog.
      return int(bAccept ? QDialog::Accepted : QDialog::Rejected);
    };

    // The editor runs synchronously through the runner, so title, labels and shown are all filled
    // when click() returns.
    dlg.EditCustom1Button()->click();
    QCOMPARE(title, QStringLiteral("Edit Custom Color"));
    QCOMPARE(labels, (QStringList{"Main\nBackground", "Guage\nBackground", "Captions", "Gauge Text", "Green", "Yellow",
                                  "Red", "Blue"}));
    QVERIFY(shown == kCustom1);
    ScreenFile::CustomPalette edited = kCustom1;
    // FromRgb(1, 2, 3) is the ColorRef the chooser's QColor(1, 2, 3) should come back as.
    edited[0] = ColorRef::FromRgb(1, 2, 3);
    edited[4] = ColorRef::FromRgb(250, 240, 230);
    QVERIFY(dlg.m_crCustom1 == edited);
    std::vector<QRgb> row = RowColors(ScreenFile::kCustom1);
    row[0] = qRgb(1, 2, 3);
    row[4] = qRgb(250, 240, 230);
    QVERIFY(ShownRow(dlg, ScreenFile::kCustom1) == row);
    // Role 4 is the green swatch, so the preview's green follows the edited fifth colour.
    QCOMPARE(dlg.PreviewPalette(ScreenFile::kCustom1).m_crGreen, edited[4]);
    QVERIFY(ShownRow(dlg, ScreenFile::kCustom2) == RowColors(ScreenFile::kCustom2));

    // With Cancel the editor's buttons are still recoloured, but neither m_crCustom2 nor its row
    // may change.
    bAccept = false;
    dlg.EditCustom2Button()->click();
    QVERIFY(shown == kCustom2);
    QVERIFY(dlg.m_crCustom2 == kCustom2);
    QVERIFY(ShownRow(dlg, ScreenFile::kCustom2) == RowColors(ScreenFile::kCustom2));
  }

  // The day/night dialog opens on the current choice, the night choice and the times; OK takes
  // the times and the night palette back and makes the day palette the checked one. Cancel takes
  // nothing.
  void SetDayNightPalettesTakesThePalettesAndTimes() {
    VColorDlg dlg(ColorRef(), kCustom1, kCustom2, 0.0f, 0.0f);
    dlg.m_nCurrentChoice = 0;
    dlg.m_nNightChoice = ScreenFile::kCustom2;
    // A time is hour, minute and a third field that the opened lists show as AM (0) or PM (1).
    // {12, 5, 1} opens as "12", "05", "PM", with minutes padded and hours not.
    dlg.m_tDayOn = {6, 45, 0};
    dlg.m_tNightOn = {12, 5, 1};
    dlg.m_bUse[0] = true;
    dlg.OnInitDialog();
    QStringList opened;
    bool bAccept = true;
    // Records what the lists open on, then picks Obsidian for day, Default for night, 12:00 AM and
    // 9:30 PM.
    m_answer = [&](QDialog& dialog) {
      auto* times = qobject_cast<VNightDayDlg*>(&dialog);
      if (!times) return int(QDialog::Rejected);
      opened = QStringList{times->DayPaletteList()->currentText(),  times->NightPaletteList()->currentText(),
                           times->DayHourList()->currentText(),     times->DayMinuteList()->currentText(),
                           times->DayAmPmList()->currentText(),     times->NightHourList()->currentText(),
                           times->NightMinuteList()->currentText(), times->NightAmPmList()->currentText()};
      times->DayPaletteList()->setCurrentText(QStringLiteral("Obsidian"));
      times->NightPaletteList()->setCurrentText(QStringLiteral("Default"));
      times->DayHourList()->setCurrentText(QStringLiteral("12"));
      times->DayMinuteList()->setCurrentText(QStringLiteral("00"));
      times->NightHourList()->setCurrentText(QStringLiteral("9"));
      times->NightMinuteList()->setCurrentText(QStringLiteral("30"));
      times->NightAmPmList()->setCurrentText(QStringLiteral("PM"));
      // The order of these settings does not matter, because each list writes its member as soon
      // as it changes.
      times->DayAmPmList()->setCurrentText(QStringLiteral("AM"));
      return int(bAccept ? QDialog::Accepted : QDialog::Rejected);
    };

    // Cancel comes first, so choices, times and the single checked Use must all stay as they were
    // set before the dialog opened.
    bAccept = false;
    dlg.SetDayNightButton()->click();
    QCOMPARE(opened, (QStringList{"Default", "Custom 2", "6", "45", "AM", "12", "05", "PM"}));
    QCOMPARE(dlg.m_nCurrentChoice, 0);
    QCOMPARE(dlg.m_nNightChoice, ScreenFile::kCustom2);
    QCOMPARE(dlg.m_tDayOn, (ScreenFile::SwitchTime{6, 45, 0}));
    QCOMPARE(Checked(dlg), QStringList{"Use Default"});

    bAccept = true;
    dlg.SetDayNightButton()->click();
    // Obsidian is list position 7, which translates to choice 5; Default is position 6, which
    // translates to choice 0.
    QCOMPARE(dlg.m_nCurrentChoice, 5);
    QCOMPARE(dlg.m_nNightChoice, 0);
    QCOMPARE(dlg.m_tDayOn, (ScreenFile::SwitchTime{12, 0, 0}));
    QCOMPARE(dlg.m_tNightOn, (ScreenFile::SwitchTime{9, 30, 1}));
    // The day palette becomes the only checked Use, and the OK below writes just that flag.
    QCOMPARE(Checked(dlg), QStringList{"Use Obsidian"});
    dlg.Buttons()->button(QDialogButtonBox::Ok)->click();
    std::array<bool, 8> obsidian{};
    obsidian[5] = true;
    QVERIFY(dlg.m_bUse == obsidian);
  }

  // The lists and the fixed translation between list positions and palette choices.
  void TheDayNightListsAndTheirTranslation() {
    // Maps list positions to palette choices. The lists are alphabetical, while choices follow the
    // selector's row order. For example, position 4, "Custom 1", gives choice 6, and position 6,
    // "Default", gives choice 0.
    const int choiceAt[] = {1, 2, 3, 4, 6, 7, 0, 5};
    for (int nPosition = 0; nPosition < VNightDayDlg::kPaletteCount; ++nPosition) {
      QCOMPARE(VNightDayDlg::PaletteChoiceAt(nPosition), choiceAt[nPosition]);
      QCOMPARE(VNightDayDlg::ListPositionOf(choiceAt[nPosition]), nPosition);
    }
    // Positions outside 0..7 give Default's choice, and an unknown choice such as 9 gives position
    // 6, which is Default's place in the list.
    QCOMPARE(VNightDayDlg::PaletteChoiceAt(-1), 0);
    QCOMPARE(VNightDayDlg::PaletteChoiceAt(8), 0);
    QCOMPARE(VNightDayDlg::ListPositionOf(9), 6);

    VNightDayDlg dlg;
    // Before OnInitDialog the palette members hold choices; afterwards they hold list positions.
    // Choice 3 becomes position 2 ("Brillant") and kCustom1 becomes 4.
    dlg.m_nDayPalette = 3;
    dlg.m_nNightPalette = ScreenFile::kCustom1;
    // Hours are stored as shown, 1 to 12, with AM/PM as 0 or 1, so these fields read 12:59 PM.
    dlg.m_nDayHour = 12;
    dlg.m_nDayMinute = 59;
    dlg.m_nDayAmPm = 1;
    dlg.m_nNightHour = 1;
    dlg.m_nNightMinute = 0;
    dlg.m_nNightAmPm = 0;
    dlg.OnInitDialog();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Day/Night Pallete Selector"));
    const auto entries = [](const QComboBox* list) {
      QStringList all;
      for (int i = 0; i < list->count(); ++i) all << list->itemText(i);
      return all;
    };
    const QStringList names = {"Amaretto", "Atlantic", "Brillant", "Chrome",
                               "Custom 1", "Custom 2", "Default",  "Obsidian"};
    QCOMPARE(entries(dlg.DayPaletteList()), names);
    QCOMPARE(entries(dlg.NightPaletteList()), names);
    QCOMPARE(entries(dlg.DayHourList()).join(','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
    // Minutes are 60 two-digit entries, 00 to 59, and the day list must hold exactly the same
    // entries.
    const QStringList minutes = entries(dlg.NightMinuteList());
    QCOMPARE(minutes.size(), 60);
    QCOMPARE(minutes.mid(8, 3), (QStringList{"08", "09", "10"}));
    QCOMPARE(minutes.last(), QStringLiteral("59"));
    QCOMPARE(entries(dlg.DayMinuteList()), minutes);
    QCOMPARE(entries(dlg.NightAmPmList()), (QStringList{"AM", "PM"}));
    // The lists are not editable, so a user can only pick one of the listed entries.
    QVERIFY(!dlg.DayPaletteList()->isEditable() && !dlg.NightHourList()->isEditable());

    // Filled: the palettes are list positions now, the lists show the members.
    QCOMPARE(dlg.m_nDayPalette, 2);
    QCOMPARE(dlg.m_nNightPalette, 4);
    QCOMPARE(dlg.DayPaletteList()->currentText(), QStringLiteral("Brillant"));
    QCOMPARE(dlg.NightPaletteList()->currentText(), QStringLiteral("Custom 1"));
    QCOMPARE(dlg.DayHourList()->currentText() + ":" + dlg.DayMinuteList()->currentText() + " " +
                 dlg.DayAmPmList()->currentText(),
             QStringLiteral("12:59 PM"));
    QCOMPARE(dlg.NightHourList()->currentText() + ":" + dlg.NightMinuteList()->currentText() + " " +
                 dlg.NightAmPmList()->currentText(),
             QStringLiteral("1:00 AM"));

    // A choice in a list writes its member at once.
    dlg.DayPaletteList()->setCurrentText(QStringLiteral("Default"));
    // "Default" sits at position 6, and translating back gives choice 0.
    QCOMPARE(dlg.m_nDayPalette, 6);
    QCOMPARE(VNightDayDlg::PaletteChoiceAt(dlg.m_nDayPalette), 0);
    // Index 10 of the hour list is "11", index 7 of the minute list is minute 7, and index 1 of
    // the AM/PM list is PM.
    dlg.NightHourList()->setCurrentIndex(10);
    dlg.NightMinuteList()->setCurrentIndex(7);
    dlg.NightAmPmList()->setCurrentIndex(1);
    QCOMPARE(dlg.m_nNightHour, 11);
    QCOMPARE(dlg.m_nNightMinute, 7);
    QCOMPARE(dlg.m_nNightAmPm, 1);
    // Editing the night lists leaves the day hour untouched.
    QCOMPARE(dlg.m_nDayHour, 12);
  }

private:
  // Installed by address in initTestCase, so it must live until cleanupTestCase has removed it.
  QtUserInterface m_ui;
  // Plays the user for each dialog the runner receives and returns the dialog's result code.
  std::function<int(QDialog&)> m_answer;
};

// Creates the application object the widgets need and runs the slots, calling init before each
// test.
QTEST_MAIN(TestColorDialogs)
#include "tst_ColorDialogs.moc"
