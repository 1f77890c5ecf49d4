// The Audible Alarms and Messages dialogs answered as a user would: add, edit, test and delete
// rules, with the message that refuses each bad field, the lists' order and their buttons, the
// sound test that holds the dialog until its sound has ended, Browse, and the colour of a message.

#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/TempWorkDir.h"
#include "tools/AlarmList.h"
#include "tools/MessageList.h"
#include "tools/SoundFileName.h"
#include "tools/ui/VAlarmDlg.h"
#include "tools/ui/VAlarmItemDlg.h"
#include "tools/ui/VAlarmListBox.h"
#include "tools/ui/VMessageDlg.h"
#include "tools/ui/VMessageItemDlg.h"
#include "tools/ui/VMessageListBox.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

void AddParameter(uint16_t pid, const std::string& name) {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = name;
  g_parameterList.AddTail(std::move(p));
}

QStringList Lines(const VRuleListBox& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.LeftText(i) + " | " + list.RightText(i);
  return lines;
}

void Choose(VParameterListBox* list, const QString& name) {
  QListWidgetItem* item = list->ItemNamed(name);
  QVERIFY(item);
  item->setSelected(true);
}

// Clicks OK and returns what the dialog's result then is (Accepted only when OK closed it).
int ClickOk(QDialog& dialog, QDialogButtonBox* buttons) {
  dialog.setResult(QDialog::Rejected);
  buttons->button(QDialogButtonBox::Ok)->click();
  return dialog.result();
}

}  // namespace

class TestRuleDialogs : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { SetUserInterface(&m_ui); }
  void cleanupTestCase() { SetUserInterface(nullptr); }
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    AddParameter(84, "Road Speed");
    AddParameter(190, "Engine Speed");
    AddParameter(110, "Coolant Temperature");
    AddParameter(600, "Zone Pressure");
    m_boxes.clear();
    m_answer = nullptr;
    m_ui.SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        m_boxes << box->text();
        return int(QMessageBox::Ok);
      }
      return m_answer ? m_answer(dialog) : int(QDialog::Rejected);
    });
  }
  void cleanup() {
    m_ui.SetDialogRunner(nullptr);
    ClearAlarms();
    ClearMessages();
    g_parameterList.RemoveAll();
    m_dir.reset();
  }

  // Add refuses a trigger value that is not a number and keeps the editor open; OK then takes
  // every control. Lines stand in PID order, a new one before the older ones of its PID.
  void AlarmsAreAddedInPidOrder() {
    VAlarmDlg dlg;
    QVERIFY(!dlg.EditButton()->isEnabled() && !dlg.DeleteButton()->isEnabled());
    int refusedResult = -1;
    m_answer = [&](QDialog& dialog) {
      auto* item = qobject_cast<VAlarmItemDlg*>(&dialog);
      if (!item) return int(QDialog::Rejected);
      // A new alarm's values.
      if (item->ValueEdit()->text() != QStringLiteral("70") || item->Relations()->checkedId() != 0 ||
          item->Repetitions()->checkedId() != 1 || item->SoundEdit()->text() != QStringLiteral("ahooga.wav"))
        return int(QDialog::Rejected);
      Choose(item->ParameterList(), "Engine Speed");
      for (const char* bad : {"fast", "", "1e40", "12 rpm"}) {
        item->ValueEdit()->setText(QString::fromLatin1(bad));
        refusedResult = std::max(refusedResult, ClickOk(*item, item->Buttons()));
      }
      item->ValueEdit()->setText(QStringLiteral(" 1800.5 "));
      item->Relations()->button(1)->click();
      item->Repetitions()->button(3)->click();
      item->SoundEdit()->setText(QStringLiteral("C:\\Sounds\\Rev & Horn.WAV"));
      return ClickOk(*item, item->Buttons());
    };
    dlg.AddButton()->click();
    QCOMPARE(refusedResult, int(QDialog::Rejected));
    QCOMPARE(m_boxes, QStringList(4, QStringLiteral("Enter a number.")));
    QCOMPARE(g_alarmList.size(), size_t{1});
    const VAlarm& alarm = *g_alarmList.front();
    QCOMPARE(alarm.m_wPid, uint16_t{190});
    QCOMPARE(alarm.m_fValue, 1800.5f);
    QCOMPARE(alarm.m_byRelation, uint8_t{1});
    QCOMPARE(alarm.m_byRepetition, uint8_t{3});
    QCOMPARE(alarm.m_strFileName, std::string("C:\\Sounds\\Rev & Horn.WAV"));
    QCOMPARE(alarm.m_pParameter, FindParameter(190));
    QCOMPARE(Lines(*dlg.List()), QStringList{"Engine Speed | Rev & Horn.WAV"});
    QCOMPARE(dlg.List()->SelectedRow(), 0);
    QVERIFY(dlg.EditButton()->isEnabled() && dlg.DeleteButton()->isEnabled());

    // 84 with a new alarm's values, then 190 again: each at the head of the list, in PID order
    // in the dialog.
    m_answer = [](QDialog& dialog) {
      auto* item = qobject_cast<VAlarmItemDlg*>(&dialog);
      return item ? ClickOk(*item, item->Buttons()) : int(QDialog::Rejected);
    };
    dlg.AddButton()->click();
    m_answer = [](QDialog& dialog) {
      auto* item = qobject_cast<VAlarmItemDlg*>(&dialog);
      if (!item) return int(QDialog::Rejected);
      Choose(item->ParameterList(), "Engine Speed");
      item->SoundEdit()->setText(QStringLiteral("/home/driver/newer.mp3"));
      return ClickOk(*item, item->Buttons());
    };
    dlg.AddButton()->click();
    QCOMPARE(Lines(*dlg.List()),
             (QStringList{"Road Speed | ahooga.wav", "Engine Speed | newer.mp3", "Engine Speed | Rev & Horn.WAV"}));
    QCOMPARE(dlg.List()->SelectedRow(), 1);
    QCOMPARE(g_alarmList.front()->m_strFileName, std::string("/home/driver/newer.mp3"));
    QCOMPARE(g_alarmList.back()->m_wPid, uint16_t{190});

    // Cancel adds nothing.
    m_answer = [](QDialog&) { return int(QDialog::Rejected); };
    dlg.AddButton()->click();
    QCOMPARE(g_alarmList.size(), size_t{3});
    QCOMPARE(dlg.List()->count(), 3);
  }

  // Edit opens on the selected alarm and moves its line when its PID changes; its state carries
  // over. Delete refuses an alarm whose condition holds, then deletes it once it does not.
  void AlarmsAreEditedAndDeleted() {
    for (const uint16_t pid : {190, 84, 110}) {
      auto alarm = std::make_unique<VAlarm>();
      alarm->m_wPid = pid;
      alarm->m_strFileName = "sounds/a" + std::to_string(pid) + ".wav";
      g_alarmList.push_back(std::move(alarm));
    }
    VAlarm& speed = **std::next(g_alarmList.begin());
    speed.m_bActive = true;
    speed.m_bPending = true;
    VAlarmDlg dlg;
    QCOMPARE(Lines(*dlg.List()),
             (QStringList{"Road Speed | a84.wav", "Coolant Temperature | a110.wav", "Engine Speed | a190.wav"}));
    QCOMPARE(dlg.List()->SelectedRow(), 0);

    QString opened;
    m_answer = [&](QDialog& dialog) {
      auto* item = qobject_cast<VAlarmItemDlg*>(&dialog);
      if (!item) return int(QDialog::Rejected);
      opened = item->ParameterList()->selectedItems().value(0)->text() + " " + item->SoundEdit()->text();
      Choose(item->ParameterList(), "Zone Pressure");
      item->ValueEdit()->setText(QStringLiteral("35"));
      return ClickOk(*item, item->Buttons());
    };
    dlg.EditButton()->click();
    QCOMPARE(opened, QStringLiteral("Road Speed sounds/a84.wav"));
    QCOMPARE(Lines(*dlg.List()),
             (QStringList{"Coolant Temperature | a110.wav", "Engine Speed | a190.wav", "Zone Pressure | a84.wav"}));
    QCOMPARE(dlg.List()->SelectedRow(), 2);
    QCOMPARE(speed.m_wPid, uint16_t{600});
    QCOMPARE(speed.m_fValue, 35.0f);
    QVERIFY(speed.m_bActive && speed.m_bPending);

    // Sounding: refused, and the pass runs on afterwards.
    dlg.DeleteButton()->click();
    QCOMPARE(m_boxes, QStringList{"Cannot delete an alarm that is sounding."});
    QCOMPARE(g_alarmList.size(), size_t{3});
    QVERIFY(!g_bAlarmsSuspended);
    speed.m_bActive = false;
    dlg.DeleteButton()->click();
    QCOMPARE(g_alarmList.size(), size_t{2});
    QCOMPARE(dlg.List()->count(), 2);
    QCOMPARE(dlg.List()->SelectedRow(), -1);
    QVERIFY(!dlg.EditButton()->isEnabled() && !dlg.DeleteButton()->isEnabled());
    QCOMPARE(g_pCurrentAlarm, nullptr);

    m_boxes.clear();
    dlg.OnDelete();
    QCOMPARE(m_boxes, QStringList{"Please select an alarm to delete."});
    dlg.List()->SelectRow(1);
    dlg.DeleteButton()->click();
    dlg.List()->SelectRow(0);
    dlg.DeleteButton()->click();
    QVERIFY(g_alarmList.empty());
    QCOMPARE(dlg.List()->count(), 0);
    QVERIFY(!dlg.EditButton()->isEnabled() && !dlg.DeleteButton()->isEnabled());
  }

  // Test plays what the Sound edit shows now, upper-case extension included, and holds every
  // control (closing too) until that sound has ended; another kind of file plays nothing.
  void TestHoldsTheDialogUntilTheSoundEnds() {
    RecordingSoundPlayer player;
    VAlarmItemDlg item;
    item.m_strFileName = "ahooga.wav";
    item.UpdateData(false);
    item.SoundEdit()->setText(QStringLiteral("C:\\Tyrna\\BELL.WAV"));
    item.TestButton()->click();
    QCOMPARE(player.Requests().size(), size_t{1});
    QCOMPARE(player.Requests().front().path, SoundFileName::Resolve("BELL.WAV"));
    QVERIFY(player.Requests().front().bInterrupt);
    QVERIFY(item.IsTesting());
    QVERIFY(!item.Body()->isEnabled());
    item.setResult(-1);
    item.reject();
    item.accept();
    QCOMPARE(item.result(), -1);
    QCOMPARE(item.m_strFileName, std::string("ahooga.wav"));

    player.FinishWave();
    QVERIFY(!item.IsTesting());
    QVERIFY(item.Body()->isEnabled());

    for (const char* name : {"siren.ogg", "", "bell"}) {
      item.SoundEdit()->setText(QString::fromLatin1(name));
      item.TestButton()->click();
      QVERIFY(item.Body()->isEnabled());
    }
    // A sound that cannot be played leaves the dialog as it is.
    player.MarkUnplayable(SoundFileName::Resolve("gone.mp3"));
    item.SoundEdit()->setText(QStringLiteral("gone.mp3"));
    item.TestButton()->click();
    QVERIFY(item.Body()->isEnabled());
    QCOMPARE(player.Requests().size(), size_t{2});

    // The dialog gone before its sound: the end finds nothing to enable.
    auto* gone = new VAlarmItemDlg;
    gone->SoundEdit()->setText(QStringLiteral("bell.wav"));
    gone->TestButton()->click();
    QVERIFY(gone->IsTesting());
    delete gone;
    player.FinishWave();
  }

  // Browse starts at the sound and offers the audio files; the file chosen fills the Sound edit.
  void BrowseChoosesTheSoundFile() {
    WriteFileBytes("horn.mp3", "x");
    QStringList filters;
    QString folder;
    m_answer = [&](QDialog& dialog) {
      auto* chooser = qobject_cast<QFileDialog*>(&dialog);
      if (!chooser) return int(QDialog::Rejected);
      filters = chooser->nameFilters();
      folder = chooser->directory().absolutePath();
      chooser->selectFile(QString::fromStdString(m_dir->Path() + "/horn.mp3"));
      return int(QDialog::Accepted);
    };
    VAlarmItemDlg item;
    item.m_strFileName = "ahooga.wav";
    item.m_fValue = 12.0f;
    item.UpdateData(false);
    item.ValueEdit()->setText(QStringLiteral("13"));
    item.BrowseButton()->click();
    QCOMPARE(filters, QStringList{"Audio Files (*.wav *.mp3)"});
    QCOMPARE(folder, QString::fromStdString(m_dir->Path()));
    QCOMPARE(item.SoundEdit()->text(), QString::fromStdString(m_dir->Path() + "/horn.mp3"));
    QCOMPARE(item.ValueEdit()->text(), QStringLiteral("13"));
  }

  // Add starts the editor empty; a message confirmed without a parameter keeps PID 0. Lines stand
  // in the order of their texts' bytes; the colour chosen is the message's.
  void MessagesAreAddedInTextOrder() {
    VMessageDlg dlg;
    QVERIFY(!dlg.EditButton()->isEnabled());
    QString opened;
    m_answer = [&](QDialog& dialog) {
      if (auto* colors = qobject_cast<QColorDialog*>(&dialog)) {
        colors->setCurrentColor(QColor(255, 0, 0));
        return int(QDialog::Accepted);
      }
      auto* item = qobject_cast<VMessageItemDlg*>(&dialog);
      if (!item) return int(QDialog::Rejected);
      opened = QString("%1 [%2] %3 %4 %5")
                   .arg(item->ParameterList()->selectedItems().size())
                   .arg(item->TextEdit()->text())
                   .arg(item->ValueEdit()->text())
                   .arg(item->Relations()->checkedId())
                   .arg(item->ColorChooser()->Color().Value(), 6, 16);
      item->TextEdit()->setText(QStringLiteral("b"));
      item->ValueEdit()->setText(QStringLiteral("hot"));
      if (ClickOk(*item, item->Buttons()) == QDialog::Accepted) return int(QDialog::Accepted);
      item->ValueEdit()->setText(QStringLiteral("-5"));
      item->ColorChooser()->ChangeButton()->click();
      return ClickOk(*item, item->Buttons());
    };
    dlg.AddButton()->click();
    QCOMPARE(opened, QStringLiteral("0 [] 0 0 ffffff"));
    QCOMPARE(m_boxes, QStringList{"Enter a number."});
    QCOMPARE(g_messageList.size(), size_t{1});
    const VMessage& b = *g_messageList.front();
    QCOMPARE(b.m_wPid, uint16_t{0});
    QCOMPARE(b.m_fValue, -5.0f);
    QCOMPARE(b.m_byRelation, uint8_t{VMessage::kOver});
    QCOMPARE(b.m_crColor, ColorRef::FromRgb(255, 0, 0));

    for (const char* text : {"B", "a"}) {
      m_answer = [text](QDialog& dialog) {
        auto* item = qobject_cast<VMessageItemDlg*>(&dialog);
        if (!item) return int(QDialog::Rejected);
        Choose(item->ParameterList(), "Coolant Temperature");
        item->TextEdit()->setText(QString::fromLatin1(text));
        item->Relations()->button(VMessage::kBitMatch)->click();
        return ClickOk(*item, item->Buttons());
      };
      dlg.AddButton()->click();
    }
    QCOMPARE(Lines(*dlg.List()), (QStringList{"Coolant Temperature | B", "Coolant Temperature | a", " | b"}));
    QCOMPARE(dlg.List()->SelectedRow(), 1);
    QCOMPARE(g_messageList.front()->m_strText, std::string("a"));
    QCOMPARE(g_messageList.front()->m_byRelation, uint8_t{VMessage::kBitMatch});
  }

  // Edit opens on the message and moves its line by its new text; an active message's edit moves
  // the change counter. Delete takes any message, active or not, and selects the first line.
  void MessagesAreEditedAndDeleted() {
    for (const char* text : {"Cruise & Set", "Hot", "Zz"}) {
      auto message = std::make_unique<VMessage>();
      message->m_wPid = 110;
      message->m_strText = text;
      g_messageList.push_back(std::move(message));
    }
    VMessage& hot = **std::next(g_messageList.begin());
    hot.m_bActive = true;
    VMessageDlg dlg;
    QCOMPARE(Lines(*dlg.List()), (QStringList{"Coolant Temperature | Cruise & Set", "Coolant Temperature | Hot",
                                              "Coolant Temperature | Zz"}));
    dlg.List()->SelectRow(1);
    QString opened;
    m_answer = [&](QDialog& dialog) {
      auto* item = qobject_cast<VMessageItemDlg*>(&dialog);
      if (!item) return int(QDialog::Rejected);
      opened = item->TextEdit()->text() + " " + item->ValueEdit()->text();
      item->TextEdit()->setText(QStringLiteral("Very Hot"));
      item->ValueEdit()->setText(QStringLiteral("nan"));
      if (ClickOk(*item, item->Buttons()) == QDialog::Accepted) return int(QDialog::Accepted);
      item->ValueEdit()->setText(QStringLiteral("230"));
      item->Relations()->button(VMessage::kEqual)->click();
      return ClickOk(*item, item->Buttons());
    };
    const uint64_t before = MessageChangeCount();
    dlg.EditButton()->click();
    QCOMPARE(opened, QStringLiteral("Hot 129"));
    QCOMPARE(m_boxes, QStringList{"Enter a number."});
    QCOMPARE(hot.m_strText, std::string("Very Hot"));
    QCOMPARE(hot.m_fValue, 230.0f);
    QCOMPARE(hot.m_byRelation, uint8_t{VMessage::kEqual});
    QVERIFY(hot.m_bActive);
    QVERIFY(MessageChangeCount() != before);
    QCOMPARE(dlg.List()->RightText(1), QStringLiteral("Very Hot"));
    QCOMPARE(dlg.List()->SelectedRow(), 1);

    dlg.DeleteButton()->click();
    QCOMPARE(g_messageList.size(), size_t{2});
    QCOMPARE(dlg.List()->SelectedRow(), 0);
    QVERIFY(dlg.EditButton()->isEnabled() && dlg.DeleteButton()->isEnabled());

    m_boxes.clear();
    dlg.List()->SelectRow(-1);
    dlg.OnDelete();
    QCOMPARE(m_boxes, QStringList{"Please select a message to delete."});
    QCOMPARE(g_messageList.size(), size_t{2});
  }

private:
  QtUserInterface m_ui;
  std::unique_ptr<TempWorkDir> m_dir;
  QStringList m_boxes;
  std::function<int(QDialog&)> m_answer;
};

QTEST_MAIN(TestRuleDialogs)
#include "tst_RuleDialogs.moc"
