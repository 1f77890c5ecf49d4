// Alarms and messages in the whole program against the box simulator (a Wi-Fi box on loopback)
// sending the engine's coolant temperature: an alarm over 200 °F that repeats continuously
// sounds on the first pass over the alarms after the coolant crosses its limit, on every pass while it stays hot,
// and no more once it has cooled; the message on the same limit comes and goes with it. The menu
// commands save AlarmData.xml and Messages.xml whatever closes their dialogs. Sounds go to a
// recording player.

#include <QDialog>
#include <QMessageBox>
#include <QtTest>
#include <functional>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/MainMenu.h"
#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "generators/BoxLines.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tools/AlarmList.h"
#include "tools/MessageList.h"
#include "tools/SoundFileName.h"
#include "tools/VDataLog.h"
#include "tools/ui/VAlarmDlg.h"
#include "tools/ui/VMessageDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

constexpr uint16_t kCoolant = 110;

// Engine temperature (PGN 65262) from the engine: the coolant at a temperature in °C.
std::string CoolantLine(int celsius) {
  return BoxLines::J1939Frame(0x00, 65262,
                              {static_cast<uint8_t>(celsius + 40), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

float Coolant() { return g_pJ1939Parser ? g_pJ1939Parser->GetValue(kCoolant) : 0.0f; }

std::string VersionOf(const char* file) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(file) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return "(unreadable)";
  const tinyxml2::XMLElement* version = doc.RootElement()->FirstChildElement("Version");
  return version && version->GetText() ? version->GetText() : "";
}

// Counts the passes of the view's tick over the alarms and messages, and notes at which count a
// condition was first seen true. It looks before each of the view's timer events: the tick's
// second counter going down means a pass ran on the tick before, whatever the wall clock did.
class PassCounter : public QObject {
public:
  PassCounter(CChildView& view, std::function<bool()> condition)
      : m_view(view), m_condition(std::move(condition)), m_nLastMs(view.Schedule().SecondMs()) {
    m_view.installEventFilter(this);
  }
  ~PassCounter() override { m_view.removeEventFilter(this); }

  int Passes() const { return m_nPasses; }
  int FirstSeenAt() const { return m_nFirstSeenAt; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_view && event->type() == QEvent::Timer) {
      const uint32_t ms = m_view.Schedule().SecondMs();
      if (ms < m_nLastMs) ++m_nPasses;
      m_nLastMs = ms;
      if (m_nFirstSeenAt < 0 && m_condition()) m_nFirstSeenAt = m_nPasses;
    }
    return false;
  }

private:
  CChildView& m_view;
  std::function<bool()> m_condition;
  uint32_t m_nLastMs;
  int m_nPasses = 0;
  int m_nFirstSeenAt = -1;
};

}  // namespace

class TestAlarmOnTheBox : public QObject {
  Q_OBJECT

private slots:
  void init() { ResetShellGlobals(); }
  void cleanup() {
    TheApp()->ExitInstance();
    TheApp()->UserInterface().SetDialogRunner(nullptr);
    ClearAlarms();
    ClearMessages();
    ResetShellGlobals();
  }

  void ACoolantAlarmSoundsWhileHotAndStops() {
    TempWorkDir dir;
    BoxSimulator box;
    QVERIFY(box.ListenTcp());
    CopyShippedData({"ParamData.xml"});
    CopyShippedScreen();
    {
      ShellSettings settings;
      VDataLog log;
      settings.m_byQubType = 2;
      settings.m_strIpAddress = "127.0.0.1";
      settings.m_nIpPort = box.Port();
      settings.m_strEngineName.clear();
      QVERIFY(settings.SaveSettings(log));
    }
    WriteFileBytes("AlarmData.xml",
                   "<Root><Version>V4.0</Version><Alarms><Alarm Name=\"COOLANT\"><Pid>110</Pid><Relation>0</Relation>"
                   "<Repetition>3</Repetition><Value>200</Value><File-Name>C:\\Tyrna\\Sounds\\Coolant.WAV</File-Name>"
                   "</Alarm></Alarms></Root>");
    WriteFileBytes(
        "Messages.xml",
        "<Root><Version>V2</Version><Messages><Message><Pid>110</Pid><Relation>0</Relation><Value>200</Value>"
        "<Color Red=\"255\"/><Message>Coolant Hot</Message></Message></Messages></Root>");
    QStringList shown;
    TheApp()->UserInterface().SetDialogRunner([&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shown << box->text();
      return int(QDialog::Rejected);
    });
    RecordingSoundPlayer player;
    player.SetWavesEndAtOnce(true);
    const auto sounds = [&] { return player.PathsThat(SoundPlayer::Result::Started).size(); };

    QVERIFY(TheApp()->InitInstance());
    QVERIFY(box.WaitForConnection());
    QCOMPARE(g_alarmList.size(), size_t{1});
    QCOMPARE(g_messageList.size(), size_t{1});

    // 80 °C (176 °F): quiet.
    box.StartStream({CoolantLine(80)}, 20.0, 1000000);
    QTRY_COMPARE_WITH_TIMEOUT(Coolant(), 176.0f, 30000);
    QTest::qWait(1500);
    QCOMPARE(sounds(), size_t{0});
    QVERIFY(!g_messageList.front()->m_bActive);

    // 100 °C (212 °F): the alarm sounds on the first pass over the alarms after the program has
    // the value. Counted in passes of the view's tick, not in wall time, which a loaded machine
    // stretches.
    CChildView* view = TheApp()->MainFrame()->View();
    PassCounter passes(*view, sounds);
    box.StartStream({CoolantLine(100)}, 20.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(Coolant() > 200.0f, 30000);
    const int hotAt = passes.Passes();
    QTRY_VERIFY_WITH_TIMEOUT(passes.FirstSeenAt() >= 0, 30000);
    qInfo("hot at pass %d, the alarm seen at pass %d", hotAt, passes.FirstSeenAt());
    QVERIFY2(passes.FirstSeenAt() - hotAt <= 1,
             qPrintable(QString("the alarm sounded %1 passes after the coolant crossed its limit")
                            .arg(passes.FirstSeenAt() - hotAt)));
    QCOMPARE(player.Requests().front().path, SoundFileName::Resolve("Coolant.WAV"));
    QVERIFY(g_messageList.front()->m_bActive);
    // Once a pass while it stays hot.
    QTRY_VERIFY_WITH_TIMEOUT(sounds() >= 3, 30000);

    // Cooled: no sound after the program has the value.
    box.StartStream({CoolantLine(80)}, 20.0, 1000000);
    QTRY_VERIFY_WITH_TIMEOUT(Coolant() < 200.0f, 30000);
    const size_t whileHot = sounds();
    QTest::qWait(2500);
    QCOMPARE(sounds(), whileHot);
    QVERIFY(!g_alarmList.front()->m_bActive && !g_alarmList.front()->m_bPending);
    QVERIFY(!g_messageList.front()->m_bActive);
    box.StopStream();
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));

    // The commands save their files whatever closed the dialogs (here the window's close).
    QStringList dialogs;
    TheApp()->UserInterface().SetDialogRunner([&](QDialog& dialog) {
      dialogs << dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    QVERIFY(view->OnCmdMsg(MainMenu::kAlarms));
    QVERIFY(view->OnCmdMsg(MainMenu::kMessages));
    QCOMPARE(dialogs, (QStringList{"Audible Alarms", "Text Message Configuration"}));
    QCOMPARE(VersionOf("AlarmData.xml"), std::string("V4.0"));
    QCOMPARE(VersionOf("backup/AlarmData.xml"), std::string("V4.0"));
    QCOMPARE(VersionOf("Messages.xml"), std::string("V2"));
    QCOMPARE(VersionOf("backup/Messages.xml"), std::string("V2"));
    QVERIFY(ReadFileBytes("AlarmData.xml").find("Coolant.WAV") != std::string::npos);
  }

  // A first start without the files: no word to the user, fresh files written.
  void AFirstStartWritesFreshFilesQuietly() {
    TempWorkDir dir;
    CopyShippedData({"ParamData.xml", "Settings.xml"});
    CopyShippedScreen();
    QStringList shown;
    TheApp()->UserInterface().SetDialogRunner([&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shown << box->text();
      return int(QDialog::Rejected);
    });
    QVERIFY(TheApp()->InitInstance());
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
    QCOMPARE(VersionOf("AlarmData.xml"), std::string("V2"));
    QCOMPARE(VersionOf("Messages.xml"), std::string("V2"));
    QVERIFY(g_alarmList.empty() && g_messageList.empty());
  }
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestAlarmOnTheBox test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_AlarmOnTheBox.moc"
