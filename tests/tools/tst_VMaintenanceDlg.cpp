// The "Maintenance Tracking" dialog as the user works it, against a clock and an odometer the
// test moves: adding, editing, performing and deleting items, the urgency colour of the DUE box,
// the completed services with their own actions, the checks of the item dialog, what the dialogs
// take reading back from the file, texts that fit, a damaged file, and the file the dialog leaves
// behind however it is closed. Last, the Maintenance command of the real frame.

#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/LifetimeMeters.h"
#include "app/MainMenu.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/MaintenanceFile.h"
#include "tools/MaintenanceText.h"
#include "tools/VDataLog.h"
#include "tools/ui/VMaintInstanceDlg.h"
#include "tools/ui/VMaintItemDlg.h"
#include "tools/ui/VMaintItemListBox.h"
#include "tools/ui/VMaintenanceDlg.h"

namespace {

CTyrnaApp& App() { return *TheApp(); }

constexpr int64_t kDay = 24 * 3600;

// The buttons and boxes of the tracking dialog, by their names.
struct Tracking {
  explicit Tracking(VMaintenanceDlg& d)
      : dialog(d),
        scheduled(d.ItemList()),
        completed(d.CompletedList()),
        itemActions(d.findChild<QPlainTextEdit*>("scheduledActions")),
        serviceActions(d.findChild<QPlainTextEdit*>("completedActions")),
        add(d.findChild<QPushButton*>("add")),
        edit(d.findChild<QPushButton*>("edit")),
        remove(d.findChild<QPushButton*>("delete")),
        perform(d.findChild<QPushButton*>("perform")),
        completedEdit(d.findChild<QPushButton*>("completedEdit")),
        completedRemove(d.findChild<QPushButton*>("completedDelete")) {}

  void ClickRow(QListWidget* list, int row) const {
    QListWidgetItem* line = list->item(row);
    QVERIFY(line);
    list->scrollToItem(line);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
  }
  // The colour the DUE box of a scheduled row is drawn in.
  QColor DueColour(int row) const {
    scheduled->viewport()->update();
    const QImage shot = scheduled->viewport()->grab().toImage();
    const QRect line = scheduled->visualItemRect(scheduled->item(row));
    const int third = line.width() / 3;
    // Low in the box, clear of "DUE:" at its top.
    return shot.pixelColor(line.left() + line.width() - third + 1, line.bottom() - 1);
  }
  QString CompletedText(int row) const { return completed->item(row)->text(); }

  VMaintenanceDlg& dialog;
  VMaintItemListBox* scheduled;
  QListWidget* completed;
  QPlainTextEdit* itemActions;
  QPlainTextEdit* serviceActions;
  QPushButton* add;
  QPushButton* edit;
  QPushButton* remove;
  QPushButton* perform;
  QPushButton* completedEdit;
  QPushButton* completedRemove;
};

void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// The item dialog's fields, by their names.
struct ItemFields {
  explicit ItemFields(QDialog& d)
      : name(d.findChild<QLineEdit*>("name")),
        months(d.findChild<QLineEdit*>("months")),
        miles(d.findChild<QLineEdit*>("miles")),
        timeOnlyMonths(d.findChild<QLineEdit*>("timeOnlyMonths")),
        description(d.findChild<QLineEdit*>("description")),
        lastMileage(d.findChild<QLineEdit*>("lastMileage")),
        lastDate(d.findChild<QDateTimeEdit*>("lastDate")),
        timeAndMileage(d.findChild<QRadioButton*>("timeAndMileage")),
        timeOnly(d.findChild<QRadioButton*>("timeOnly")),
        ok(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)) {}
  QLineEdit* name;
  QLineEdit* months;
  QLineEdit* miles;
  QLineEdit* timeOnlyMonths;
  QLineEdit* description;
  QLineEdit* lastMileage;
  QDateTimeEdit* lastDate;
  QRadioButton* timeAndMileage;
  QRadioButton* timeOnly;
  QPushButton* ok;
};

const QColor kGreen(0, 191, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

}  // namespace

class TestVMaintenanceDlg : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetShellGlobals();
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    m_now = 1742040000;  // 15 March 2025, 12:00 UTC
    m_miles = 36000;
    m_onItem = [](QDialog& d) { return int(d.result()); };
    m_onInstance = [](QDialog& d) { return int(d.result()); };
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) { return Answer(dialog); });
  }
  void cleanup() {
    App().UserInterface().SetDialogRunner(nullptr);
    m_dir.reset();
    ResetShellGlobals();
  }

  // Add with the item dialog's offers, actions typed in, a service performed: the item is due 180
  // days and 5000 miles later, the completed list shows the service; the DUE box turns yellow and
  // red as the odometer and the clock move on. Escape closes, and the file holds it all.
  void AddPerformAndClose() {
    auto dialog = Open();
    Tracking t(*dialog);
    QCOMPARE(t.scheduled->count(), 0);
    QCOMPARE(t.completed->count(), 0);

    m_onItem = [&](QDialog& d) {
      ItemFields f(d);
      d.show();
      [&] {
        QCOMPARE(f.name->text(), QStringLiteral("New Item"));
        QVERIFY(f.timeAndMileage->isChecked());
        QCOMPARE(f.months->text(), QStringLiteral("12"));
        QCOMPARE(f.miles->text(), QStringLiteral("12000"));
        QCOMPARE(f.timeOnlyMonths->text(), QStringLiteral("12"));
        QCOMPARE(f.lastMileage->text(), QStringLiteral("36000.0"));
        QVERIFY(!d.findChild<QLabel*>("odometerUnread")->isVisibleTo(&d));
        QCOMPARE(f.lastDate->dateTime().toSecsSinceEpoch(), m_now);
      }();
      Type(f.name, QStringLiteral("Oil"));
      Type(f.months, QStringLiteral("6"));
      Type(f.miles, QStringLiteral("5000"));
      f.ok->click();
      return d.result();
    };
    t.add->click();
    QCOMPARE(t.scheduled->count(), 1);
    QVERIFY(t.scheduled->item(0)->isSelected());
    VMaintenanceItem* oil = t.scheduled->ItemAt(0);
    QCOMPARE(dialog->m_pSelItem, oil);
    QCOMPARE(oil->m_strName, std::string("Oil"));
    QCOMPARE(oil->m_tDue, m_now + 180 * kDay);
    QCOMPARE(oil->m_dDueMileage, 41000.0);

    t.itemActions->setFocus();
    QTest::keyClicks(t.itemActions, QStringLiteral("Drain "));
    QTest::keyClick(t.itemActions, Qt::Key_Return);
    QTest::keyClicks(t.itemActions, QStringLiteral("Filter"));
    QCOMPARE(oil->m_actions, (std::vector<std::string>{"Drain", "Filter"}));
    QCOMPARE(t.DueColour(0), kGreen);

    m_now += 30 * kDay;
    m_miles = 41000;
    t.perform->click();
    QCOMPARE(oil->m_nInstanceCount, 1);
    QCOMPARE(oil->m_tDue, m_now + 180 * kDay);
    QCOMPARE(oil->DueText(), MaintenanceText::DateText(m_now + 180 * kDay) + "  46000 Miles");
    QCOMPARE(t.completed->count(), 1);
    QVERIFY(t.completed->item(0)->isSelected());
    QCOMPARE(t.CompletedText(0), QString::fromStdString("Oil\t6 Months, 5000 Miles\t" +
                                                        MaintenanceText::DateText(m_now) + "  41000 Miles"));
    QCOMPARE(t.serviceActions->toPlainText(), QStringLiteral("Drain\nFilter"));
    QCOMPARE(t.DueColour(0), kGreen);

    // A fifth of 5000 miles before the due mileage, then a fifth after it; a fifth of 180 days
    // (36 days) after the due date.
    m_miles = 46000 - 1000 + 0.5;
    QCOMPARE(t.DueColour(0), kYellow);
    m_miles = 46000 + 1000 + 0.5;
    QCOMPARE(t.DueColour(0), kRed);
    m_miles = 41000;
    m_now += 180 * kDay + 36 * kDay + 1;
    QCOMPARE(t.DueColour(0), kRed);

    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    const std::string file = ReadFileBytes(MaintenanceFile::kFileName);
    QVERIFY2(file.find("ItemCount = 1\r\nHistoryCount = 1\r\n") != std::string::npos, file.c_str());
    QVERIFY2(file.find("Name: Oil\r\nServiceItems: 2\r\nDrain\r\nFilter\r\nTimeOnly: 0\r\n\r\nMonthInterval: 6\r\n"
                       "MileageInterval: 5000.0\r\n") != std::string::npos,
             file.c_str());
    QVERIFY2(file.find("DueMileage: 46000.0\r\n") != std::string::npos, file.c_str());
    QVERIFY2(file.find("DoneMileage: 41000.0\r\nServiceItems: 2\r\nDrain\r\nFilter\r\n") != std::string::npos,
             file.c_str());
    QVERIFY(m_boxes.isEmpty());
  }

  // The scheduled list runs from the earliest due to the latest; a time-only item shows no miles
  // and is never coloured by them; Edit recomputes the due date from the last service and moves
  // the line; Delete removes the selected item only.
  void TheScheduledListFollowsTheDueDates() {
    WriteFileBytes(MaintenanceFile::kFileName,
                   "TYR PC Maintenance file v1.0\r\n\r\nItemCount = 0\r\nHistoryCount = 0\r\n\r\n");
    auto dialog = Open();
    Tracking t(*dialog);
    const auto add = [&](const QString& name, int months, bool timeOnly) {
      m_onItem = [&](QDialog& d) {
        ItemFields f(d);
        Type(f.name, name);
        Type(timeOnly ? f.timeOnlyMonths : f.months, QString::number(months));
        if (timeOnly) {
          f.timeOnly->click();
          Type(f.description, QStringLiteral("Annual"));
        }
        f.ok->click();
        return d.result();
      };
      t.add->click();
    };
    add(QStringLiteral("Tires"), 12, false);
    add(QStringLiteral("Inspection"), 24, true);
    add(QStringLiteral("Oil"), 6, false);
    const auto names = [&] {
      QStringList seen;
      for (int row = 0; row < t.scheduled->count(); ++row)
        seen << QString::fromStdString(t.scheduled->ItemAt(row)->m_strName);
      return seen;
    };
    QCOMPARE(names(), (QStringList{"Oil", "Tires", "Inspection"}));
    VMaintenanceItem* inspection = t.scheduled->ItemAt(2);
    QCOMPARE(inspection->IntervalText(), std::string("24 Months Annual"));
    QCOMPARE(inspection->DueText(), MaintenanceText::DateText(m_now + 730 * kDay));
    m_miles = 1e7;
    QCOMPARE(t.DueColour(2), kGreen);
    QCOMPARE(t.DueColour(0), kRed);
    m_miles = 36000;

    // Tires from 12 months to 3: due 90 days after its last service, first in the list.
    t.ClickRow(t.scheduled, 1);
    m_now += 10 * kDay;  // the due date counts from the last service, not from now
    m_onItem = [&](QDialog& d) {
      ItemFields f(d);
      [&] {
        QCOMPARE(f.name->text(), QStringLiteral("Tires"));
        QCOMPARE(f.months->text(), QStringLiteral("12"));
        QCOMPARE(f.timeOnlyMonths->text(), QStringLiteral("12"));
      }();
      Type(f.months, QStringLiteral("3"));
      f.ok->click();
      return d.result();
    };
    t.edit->click();
    QCOMPARE(names(), (QStringList{"Tires", "Oil", "Inspection"}));
    QCOMPARE(t.scheduled->ItemAt(0)->m_tDue, m_now - 10 * kDay + 90 * kDay);
    QVERIFY(t.scheduled->item(0)->isSelected());

    t.ClickRow(t.scheduled, 1);
    t.remove->click();
    QCOMPARE(names(), (QStringList{"Tires", "Inspection"}));
    QCOMPARE(dialog->m_pSelItem, nullptr);
    QVERIFY(t.itemActions->toPlainText().isEmpty());
    // Nothing selected: the buttons do nothing.
    int shown = 0;
    m_onItem = [&](QDialog& d) { return ++shown, int(d.result()); };
    t.remove->click();
    t.edit->click();
    t.perform->click();
    QCOMPARE(shown, 0);
    QCOMPARE(names(), (QStringList{"Tires", "Inspection"}));
    QCOMPARE(t.completed->count(), 0);

    dialog->accept();
    MaintenanceItemList items;
    MaintenanceHistory history;
    QVERIFY(MaintenanceFile::Parse(ReadFileBytes(MaintenanceFile::kFileName), items, history));
    // The file keeps the order of adding, the newest first.
    QCOMPARE(items.size(), size_t{2});
    QCOMPARE(items.front()->m_strName, std::string("Inspection"));
    QCOMPARE(items.front()->m_strDescription, std::string("Annual"));
    QVERIFY(items.front()->m_bTimeOnly);
    QCOMPARE(items.back()->m_strName, std::string("Tires"));
  }

  // Values out of range or not numbers keep the item dialog open with a message.
  void TheItemDialogChecksItsFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("months") << "months"
                            << "1000"
                            << "Enter an integer between 0 and 999.";
    QTest::newRow("time-only months") << "timeOnlyMonths"
                                      << ""
                                      << "Enter a positive integer.";
    QTest::newRow("miles") << "miles"
                           << "1000000"
                           << "Enter a number between 0 and 999999.9.";
    QTest::newRow("negative miles") << "miles"
                                    << "-1"
                                    << "Enter a number between 0 and 999999.9.";
    QTest::newRow("last mileage") << "lastMileage"
                                  << "12O00"
                                  << "Enter a number.";
  }
  void TheItemDialogChecksItsFields() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    auto dialog = Open();
    Tracking t(*dialog);
    bool stayedOpen = false;
    m_onItem = [&](QDialog& d) {
      ItemFields f(d);
      d.show();
      Type(d.findChild<QLineEdit*>(field), typed);
      f.ok->click();
      stayedOpen = d.isVisible() && d.result() == QDialog::Rejected;
      Type(d.findChild<QLineEdit*>(field), QStringLiteral("6"));
      f.ok->click();
      return d.result();
    };
    t.add->click();
    QVERIFY(stayedOpen);
    QCOMPARE(m_boxes, QStringList{message});
    QCOMPARE(t.scheduled->count(), 1);
  }

  // What the item and service dialogs take reads back from the file: a line break pasted into a
  // text never reaches it, and no date before 1900 (which the file cannot hold) can be entered.
  void WhatTheDialogsTakeReadsBackFromTheFile() {
    auto dialog = Open();
    Tracking t(*dialog);
    const auto paste = [](QLineEdit* edit, const QString& text) {
      QGuiApplication::clipboard()->setText(text);
      edit->selectAll();
      edit->paste();
    };
    m_onItem = [&](QDialog& d) {
      ItemFields f(d);
      d.show();
      paste(f.name, QStringLiteral("Oil\r\nchange"));
      paste(f.description, QStringLiteral("Every\nyear"));
      f.timeOnly->setChecked(true);
      f.lastDate->setDate(QDate(1800, 1, 1));
      f.ok->click();
      return d.result();
    };
    t.add->click();
    QCOMPARE(MaintenanceText::DateText(t.scheduled->ItemAt(0)->m_tLast), std::string("01/01/1900"));
    t.perform->click();
    m_onInstance = [&](QDialog& d) {
      d.findChild<QDateTimeEdit*>("doneDate")->setDate(QDate(1, 1, 1));
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      return d.result();
    };
    t.completedEdit->click();
    dialog->accept();

    MaintenanceItemList items;
    MaintenanceHistory history;
    const std::string file = ReadFileBytes(MaintenanceFile::kFileName);
    QVERIFY2(MaintenanceFile::Parse(file, items, history), file.c_str());
    QCOMPARE(items.front()->m_strName, std::string("Oilchange"));
    QCOMPARE(items.front()->m_strDescription, std::string("Everyyear"));
    QCOMPARE(MaintenanceText::DateText(history.front()->m_tDone), std::string("01/01/1900"));
    QVERIFY(m_boxes.isEmpty());
  }

  // Two services of one item on one day give two lines of the same text; each line is its own
  // service: its own actions, its own edit and delete. The list sorts by text, month first.
  void EachCompletedLineIsItsOwnService() {
    auto dialog = Open();
    Tracking t(*dialog);
    m_onItem = [&](QDialog& d) {
      Type(ItemFields(d).name, QStringLiteral("Oil"));
      ItemFields(d).ok->click();
      return d.result();
    };
    t.add->click();
    t.perform->click();
    t.perform->click();
    QCOMPARE(t.completed->count(), 2);
    QCOMPARE(t.CompletedText(0), t.CompletedText(1));
    QCOMPARE(t.scheduled->ItemAt(0)->m_nInstanceCount, 2);

    t.ClickRow(t.completed, 1);
    t.serviceActions->setFocus();
    QTest::keyClicks(t.serviceActions, QStringLiteral("Second"));
    t.ClickRow(t.completed, 0);
    QVERIFY(t.serviceActions->toPlainText().isEmpty());
    t.ClickRow(t.completed, 1);
    QCOMPARE(t.serviceActions->toPlainText(), QStringLiteral("Second"));

    // The second one moved back to December: its line goes before March's.
    m_onInstance = [&](QDialog& d) {
      auto* date = d.findChild<QDateTimeEdit*>("doneDate");
      [&] { QCOMPARE(date->dateTime().toSecsSinceEpoch(), m_now); }();
      date->setDate(QDate(2024, 12, 1));
      Type(d.findChild<QLineEdit*>("odometer"), QStringLiteral("35000"));
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      return d.result();
    };
    t.completedEdit->click();
    QCOMPARE(t.CompletedText(0).section('\t', 2), QStringLiteral("03/15/2025  36000 Miles"));
    QCOMPARE(t.CompletedText(1).section('\t', 2), QStringLiteral("12/01/2024  35000 Miles"));
    QVERIFY(t.completed->item(1)->isSelected());
    QCOMPARE(dialog->m_pSelInstance->m_actions, std::vector<std::string>{"Second"});

    t.completedRemove->click();
    QCOMPARE(t.completed->count(), 1);
    QCOMPARE(dialog->m_pSelInstance, nullptr);
    QVERIFY(t.serviceActions->toPlainText().isEmpty());
    dialog->accept();
    const std::string file = ReadFileBytes(MaintenanceFile::kFileName);
    QVERIFY2(file.find("Second") == std::string::npos, file.c_str());
    QVERIFY2(file.find("HistoryCount = 1\r\n") != std::string::npos, file.c_str());
  }

  // Selecting a record shows its actions without changing them; an empty last line typed into the
  // box is an empty action.
  void ShowingActionsKeepsThemAsTheyAre() {
    WriteFileBytes(MaintenanceFile::kFileName,
                   "TYR PC Maintenance file v1.0\r\n\r\nItemCount = 1\r\nHistoryCount = 0\r\n\r\n"
                   "Name: Brakes\r\nServiceItems: 2\r\nCheck \r\nAdjust  \r\nTimeOnly: 0\r\n\r\nMonthInterval: 12\r\n"
                   "MileageInterval: 12000.0\r\nDueTime: 03/15/2026\r\nDueMileage: 62000.0\r\n"
                   "LastInstanceTime: 03/15/2025\r\nLastInstanceMileage: 50000.0\r\nInstanceCount: 1\r\n\r\n");
    {
      auto dialog = Open();
      Tracking t(*dialog);
      QCOMPARE(dialog->m_pSelItem, nullptr);
      QVERIFY(t.itemActions->toPlainText().isEmpty());
      t.ClickRow(t.scheduled, 0);
      QCOMPARE(t.itemActions->toPlainText(), QStringLiteral("Check \nAdjust  "));
      QCOMPARE(t.scheduled->ItemAt(0)->m_actions, (std::vector<std::string>{"Check ", "Adjust  "}));
      dialog->accept();
    }
    QVERIFY(ReadFileBytes(MaintenanceFile::kFileName).find("Check \r\nAdjust  \r\n") != std::string::npos);
    {
      auto dialog = Open();
      Tracking t(*dialog);
      t.ClickRow(t.scheduled, 0);
      t.itemActions->setFocus();
      t.itemActions->moveCursor(QTextCursor::End);
      QTest::keyClick(t.itemActions, Qt::Key_Return);
      QCOMPARE(t.scheduled->ItemAt(0)->m_actions, (std::vector<std::string>{"Check", "Adjust ", ""}));
      dialog->reject();
    }
    QVERIFY(ReadFileBytes(MaintenanceFile::kFileName).find("ServiceItems: 3\r\nCheck\r\nAdjust \r\n\r\nTimeOnly") !=
            std::string::npos);
  }

  // A damaged file: the user is told, the file is kept as .bad, and the dialog's lists replace it
  // at the end without touching the copy.
  void ADamagedFileIsKeptAndReported() {
    WriteFileBytes(MaintenanceFile::kFileName, "TYR PC Maintenance file v1.0\r\n\r\nItemCount = 4\r\n");
    {
      auto dialog = Open();
      Tracking t(*dialog);
      QCOMPARE(m_boxes.size(), 1);
      QVERIFY2(m_boxes.front().contains(QStringLiteral("maintenance.tyr.bad")), qPrintable(m_boxes.front()));
      QCOMPARE(t.scheduled->count(), 0);
      dialog->close();
    }
    QCOMPARE(ReadFileBytes("maintenance.tyr.bad"),
             std::string("TYR PC Maintenance file v1.0\r\n\r\nItemCount = 4\r\n"));
    QCOMPARE(ReadFileBytes(MaintenanceFile::kFileName),
             std::string("TYR PC Maintenance file v1.0\r\n\r\nItemCount = 0\r\nHistoryCount = 0\r\n\r\n"));
  }

  // While the odometer has never been read no mileage is made up from it: Add offers none for the
  // last service and wants it typed, in either mode, since the file keeps it for every item;
  // Perform asks for the service's miles, and Cancel records nothing. Once the odometer reads,
  // Perform takes its reading again without asking.
  void NoMileageIsMadeUpWhileTheOdometerIsUnread() {
    m_miles = std::nullopt;
    auto dialog = Open();
    Tracking t(*dialog);
    const auto add = [&](const QString& name, bool timeOnly, const QString& lastMiles) {
      m_boxes.clear();
      m_onItem = [&](QDialog& d) {
        ItemFields f(d);
        d.show();
        [&] {
          QCOMPARE(f.lastMileage->text(), QString());
          QVERIFY(d.findChild<QLabel*>("odometerUnread")->isVisible());
        }();
        Type(f.name, name);
        if (timeOnly) f.timeOnly->click();
        f.ok->click();
        [&] {
          QVERIFY(d.isVisible());
          QCOMPARE(d.focusWidget(), f.lastMileage);
        }();
        Type(f.lastMileage, lastMiles);
        f.ok->click();
        return d.result();
      };
      t.add->click();
      QCOMPARE(m_boxes, QStringList{QString::fromLatin1(VMaintItemDlg::kLastMileageMissing)});
    };
    add(QStringLiteral("Inspection"), true, QStringLiteral("49000"));
    add(QStringLiteral("Oil"), false, QStringLiteral("50000"));
    QCOMPARE(t.scheduled->count(), 2);
    VMaintenanceItem* oil = t.scheduled->ItemAt(0);
    QCOMPARE(oil->m_strName, std::string("Oil"));
    QCOMPARE(oil->m_dLastMileage, 50000.0);
    QCOMPARE(oil->m_dDueMileage, 62000.0);
    QCOMPARE(t.scheduled->ItemAt(1)->m_dLastMileage, 49000.0);

    t.ClickRow(t.scheduled, 0);
    m_now += 30 * kDay;
    int asked = 0;
    m_onInstance = [&](QDialog& d) {
      ++asked;
      [&] {
        QCOMPARE(d.findChild<QLineEdit*>("odometer")->text(), QString());
        QVERIFY(d.findChild<QLabel*>("odometerUnread")->isVisibleTo(&d));
        auto* date = d.findChild<QDateTimeEdit*>("doneDate");
        QCOMPARE(date->dateTime().toSecsSinceEpoch(), m_now);
        QVERIFY(!date->isEnabled());
      }();
      return int(QDialog::Rejected);
    };
    t.perform->click();
    QCOMPARE(asked, 1);
    QCOMPARE(oil->m_nInstanceCount, 0);
    QCOMPARE(oil->m_dLastMileage, 50000.0);
    QCOMPARE(t.completed->count(), 0);

    m_boxes.clear();
    m_onInstance = [&](QDialog& d) {
      ++asked;
      d.show();
      auto* miles = d.findChild<QLineEdit*>("odometer");
      QPushButton* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      ok->click();
      [&] {
        QVERIFY(d.isVisible());
        QCOMPARE(d.focusWidget(), miles);
      }();
      Type(miles, QStringLiteral("51000"));
      ok->click();
      return d.result();
    };
    t.perform->click();
    QCOMPARE(asked, 2);
    QCOMPARE(m_boxes, QStringList{QString::fromLatin1(VMaintInstanceDlg::kMileageMissing)});
    QCOMPARE(oil->m_nInstanceCount, 1);
    QCOMPARE(oil->m_tLast, m_now);
    QCOMPARE(oil->m_dDueMileage, 63000.0);
    QCOMPARE(t.completed->count(), 1);
    QCOMPARE(t.CompletedText(0).section('\t', 2),
             QString::fromStdString(MaintenanceText::DateText(m_now) + "  51000 Miles"));

    m_miles = 52000;
    t.perform->click();
    QCOMPARE(asked, 2);
    QCOMPARE(oil->m_nInstanceCount, 2);
    QCOMPARE(oil->m_dLastMileage, 52000.0);
    dialog->accept();
    const std::string file = ReadFileBytes(MaintenanceFile::kFileName);
    QVERIFY2(file.find("LastInstanceMileage: 0.0") == std::string::npos, file.c_str());
    QVERIFY2(file.find("DoneMileage: 0.0") == std::string::npos, file.c_str());
    QVERIFY2(file.find("DoneMileage: 51000.0\r\n") != std::string::npos, file.c_str());
  }

  // Texts that fit: the odometer as the item and service dialogs offer it, with one decimal, and
  // the due text of a six-figure odometer whole in the list at the dialog's own size.
  void TheOdometerAndTheDueTextFit() {
    m_miles = 318356.84375;
    auto dialog = Open();
    Tracking t(*dialog);
    QString offered;
    m_onItem = [&](QDialog& d) {
      offered = ItemFields(d).lastMileage->text();
      ItemFields(d).ok->click();
      return d.result();
    };
    t.add->click();
    QCOMPARE(offered, QStringLiteral("318356.8"));
    const VMaintenanceItem* item = t.scheduled->ItemAt(0);
    QVERIFY(item);
    QCOMPARE(item->DueText(), MaintenanceText::DateText(item->m_tDue) + "  330357 Miles");
    const QFontMetrics metrics(t.scheduled->font());
    const auto parts = VMaintItemListBox::PartsOf(t.scheduled->visualItemRect(t.scheduled->item(0)));
    QVERIFY2(metrics.horizontalAdvance(QString::fromStdString(item->DueText())) < parts.dueText.width(),
             qPrintable(QString::number(parts.dueText.width())));
    QVERIFY(metrics.horizontalAdvance(QString::fromStdString(item->IntervalText())) < parts.interval.width());

    t.perform->click();
    m_onInstance = [&](QDialog& d) {
      offered = d.findChild<QLineEdit*>("odometer")->text();
      return int(QDialog::Rejected);
    };
    t.completedEdit->click();
    QCOMPARE(offered, QStringLiteral("318356.8"));
    QVERIFY(m_boxes.isEmpty());
  }

  // The command: the dialog over the frame, with the program's odometer, or none where the
  // folder has never had a reading of it.
  void TheMaintenanceCommandOpensTheDialog_data() {
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("read") << true << "123456.0"
                          << ""
                          << "123456.0";
    QTest::newRow("never read") << false << ""
                                << "77000.5"
                                << "77000.5";
  }
  void TheMaintenanceCommandOpensTheDialog() {
    QFETCH(bool, read);
    QFETCH(QString, offered);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    CopyShippedData({"ParamData.xml"});
    g_dTotalMiles = 123456.0;
    if (read) QVERIFY(LifetimeMeters::SaveOdometer());
    ShellSettings settings;
    VDataLog log;
    settings.m_strPort = "/dev/tyrna-test-no-such-port";
    settings.m_strEngineName.clear();
    QVERIFY(settings.SaveSettings(log));
    CMainFrame frame;
    QCOMPARE(frame.OnCreate(), 0);
    QString title;
    m_onTracking = [&](VMaintenanceDlg& d) {
      title = d.windowTitle();
      m_onItem = [&](QDialog& item) {
        [&] { QCOMPARE(ItemFields(item).lastMileage->text(), offered); }();
        if (!typed.isEmpty()) Type(ItemFields(item).lastMileage, typed);
        ItemFields(item).ok->click();
        return item.result();
      };
      Tracking(d).add->click();
      d.accept();
      return d.result();
    };
    frame.UpdateCommandUI();
    QAction* item = frame.CommandAction(MainMenu::kMaintenance);
    QVERIFY(item && item->isEnabled());
    item->trigger();
    QCOMPARE(title, QStringLiteral("Maintenance Tracking"));
    QVERIFY(ReadFileBytes(MaintenanceFile::kFileName).find("Name: New Item\r\n") != std::string::npos);
    QVERIFY(ReadFileBytes(MaintenanceFile::kFileName).find("LastInstanceMileage: " + saved.toStdString() + "\r\n") !=
            std::string::npos);
  }

private:
  std::unique_ptr<VMaintenanceDlg> Open() {
    auto dialog = std::make_unique<VMaintenanceDlg>([this] { return m_miles; }, nullptr, [this] { return m_now; });
    dialog->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(dialog.get())); }();
    return dialog;
  }

  int Answer(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      m_boxes << box->text();
      return int(QMessageBox::Ok);
    }
    if (qobject_cast<VMaintItemDlg*>(&dialog)) return m_onItem(dialog);
    if (qobject_cast<VMaintInstanceDlg*>(&dialog)) return m_onInstance(dialog);
    if (auto* tracking = qobject_cast<VMaintenanceDlg*>(&dialog)) return m_onTracking(*tracking);
    return int(QDialog::Rejected);
  }

  std::unique_ptr<TempWorkDir> m_dir;
  QStringList m_boxes;
  int64_t m_now = 0;
  std::optional<double> m_miles;  // none: the odometer has never been read
  std::function<int(QDialog&)> m_onItem;
  std::function<int(QDialog&)> m_onInstance;
  std::function<int(VMaintenanceDlg&)> m_onTracking;
};

int main(int argc, char** argv) {
  // Dates in the lists are local dates: the tests read them in UTC.
  qputenv("TZ", "UTC");
  CTyrnaApp app(argc, argv);
  TestVMaintenanceDlg test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_VMaintenanceDlg.moc"
