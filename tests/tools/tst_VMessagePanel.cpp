// The message panel on a host window, drawn on the offscreen platform: active messages one a
// line in their colours (pixel samples), the lines it is divided into, the parameter it may be
// limited to, when its timer repaints it (every panel sees every change, and a limited panel a
// state change while its value holds), its screen-file elements through the panel factory, and
// its properties dialog with the message that refuses each bad number of lines.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/VPanelFactory.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "tests/support/PaintCounting.h"
#include "tests/support/PanelShots.h"
#include "tests/support/PanelTestDialogs.h"
#include "tests/support/PanelTestHost.h"
#include "tests/support/StillValueStore.h"
#include "tools/MessageList.h"
#include "tools/ui/VMessagePanel.h"
#include "tools/ui/VMessagePanelDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace panelshots;

namespace {

// The default palette's gauge background and data colour.
const QRgb kBack = qRgb(40, 40, 40);
const QRgb kData = qRgb(255, 128, 0);

constexpr uint16_t kCoolant = 110;
constexpr uint16_t kRpm = 190;

void AddParameter(uint16_t pid, const std::string& name) {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = pid;
  p->m_strName = name;
  g_parameterList.AddTail(std::move(p));
}

void Store(uint16_t pid, float value) { g_pJ1939Parser->SetValue(pid, 0, value, value); }

// A message at the tail of the list: over a trigger on a parameter, in a colour.
VMessage& AddMessage(uint16_t pid, float over, const std::string& text, QRgb color) {
  auto message = std::make_unique<VMessage>();
  message->m_wPid = pid;
  message->m_byRelation = VMessage::kOver;
  message->m_fValue = over;
  message->m_strText = text;
  message->m_crColor = ColorRef::FromRgb(static_cast<uint8_t>(qRed(color)), static_cast<uint8_t>(qGreen(color)),
                                         static_cast<uint8_t>(qBlue(color)));
  g_messageList.push_back(std::move(message));
  return *g_messageList.back();
}

// The colour at the left of each line (inside the 1-pixel border), and whether the line holds
// text in the data colour.
struct Line {
  QRgb color;
  bool bText;
  bool operator==(const Line&) const = default;
};
std::vector<Line> LinesOf(const QImage& image, int nLines) {
  std::vector<Line> lines;
  const int h = image.height() / nLines;
  for (int i = 0; i < nLines; ++i) {
    bool bText = false;
    for (int y = i * h + 1; y < (i + 1) * h - 1 && !bText; ++y)
      for (int x = 2; x < image.width() - 2 && !bText; ++x) bText = image.pixel(x, y) == kData;
    lines.push_back({image.pixel(3, i * h + h / 2), bText});
  }
  return lines;
}

using CountingPanel = PaintCounting<VMessagePanel>;

}  // namespace

class TestMessagePanel : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { EnsureStillValueStore(); }
  void cleanupTestCase() { DeleteValueStore(); }
  void init() {
    AddParameter(kCoolant, "Coolant Temperature");
    AddParameter(kRpm, "Engine Speed");
    QVERIFY(m_host.Show());
    m_dialogs.StartKeepingBoxes();
  }
  void cleanup() {
    m_dialogs.Stop();
    m_host.Clear();
    ClearMessages();
    g_parameterList.RemoveAll();
    g_pJ1939Parser->Reset();
  }

  // The first five active messages in list order, one a line in its colour with its text; the
  // inactive ones are passed over.
  void ActiveMessagesStandOneALineInTheirColours() {
    const QRgb colors[] = {qRgb(200, 0, 0),   qRgb(0, 0, 200), qRgb(0, 160, 0), qRgb(120, 0, 120),
                           qRgb(0, 120, 120), qRgb(90, 90, 0), qRgb(10, 10, 90)};
    for (int i = 0; i < 7; ++i) AddMessage(i < 4 ? kCoolant : kRpm, 100, "M" + std::to_string(i), colors[i]);
    AddMessage(kCoolant, 500, "never", qRgb(255, 255, 255));
    g_messageList.splice(std::next(g_messageList.begin(), 2), g_messageList, std::prev(g_messageList.end()));
    Store(kCoolant, 150);
    Store(kRpm, 150);
    EvaluateMessages();
    VMessagePanel* panel = Place(QRect(0, 0, 200, 100));
    QCOMPARE(panel->m_settings.m_byNumLines, uint8_t{5});
    QVERIFY((LinesOf(Shot(panel), 5) ==
             std::vector<Line>{
                 {colors[0], true}, {colors[1], true}, {colors[2], true}, {colors[3], true}, {colors[4], true}}));

    // Three active: three bands, the rest of the panel in the background.
    Store(kCoolant, 0);
    EvaluateMessages();
    QVERIFY(
        (LinesOf(Shot(panel), 5) ==
         std::vector<Line>{{colors[4], true}, {colors[5], true}, {colors[6], true}, {kBack, false}, {kBack, false}}));

    // Limited to a parameter: only its messages.
    Store(kCoolant, 150);
    EvaluateMessages();
    panel->m_settings.m_bPidLimited = true;
    panel->m_settings.m_wPid = kCoolant;
    QVERIFY((
        LinesOf(Shot(panel), 5) ==
        std::vector<Line>{{colors[0], true}, {colors[1], true}, {colors[2], true}, {colors[3], true}, {kBack, false}}));

    // None active: the background only; on the panel's own colour when it has one.
    Store(kCoolant, 0);
    Store(kRpm, 0);
    EvaluateMessages();
    panel->m_settings.m_bUseStaticColor = true;
    panel->m_crExplicit = ColorRef::FromRgb(0, 0, 255);
    const QImage empty = Shot(panel);
    for (const QPoint& p : {QPoint(3, 3), QPoint(100, 50), QPoint(196, 96)}) QCOMPARE(empty.pixel(p), qRgb(0, 0, 255));
  }

  // Num-Lines 0 from a screen file shows one line over the whole panel, and is 1 from then on.
  void NoLinesShowOne() {
    AddMessage(kCoolant, 100, "Hot", qRgb(200, 0, 0));
    AddMessage(kCoolant, 100, "Hotter", qRgb(0, 0, 200));
    Store(kCoolant, 150);
    EvaluateMessages();
    tinyxml2::XMLDocument doc;
    QCOMPARE(doc.Parse("<Panel Number=\"1\"><ID>C</ID><Rect-Cord Left=\"0\" Top=\"0\" Right=\"120\" Bottom=\"60\"/>"
                       "<Num-Lines>0</Num-Lines><PID>0</PID><PID-Limited>0</PID-Limited></Panel>"),
             tinyxml2::XML_SUCCESS);
    auto made = VPanelFactory::Create('C', PanelOrigin::FromScreen(doc.RootElement()));
    auto* panel = qobject_cast<VMessagePanel*>(made.get());
    QVERIFY(panel);
    g_panelList.push_back(made.release());
    panel->m_rect = {0, 0, 120, 60};
    QVERIFY(panel->CreatePanel(m_host.get()));
    const QImage image = Shot(panel);
    QCOMPARE(image.pixel(3, 5), qRgb(200, 0, 0));
    QCOMPARE(image.pixel(3, 55), qRgb(200, 0, 0));
    QCOMPARE(panel->m_settings.m_byNumLines, uint8_t{1});
    tinyxml2::XMLDocument saved;
    tinyxml2::XMLElement* element = saved.NewElement("Panel");
    saved.InsertEndChild(element);
    panel->SaveToXML(saved, element);
    QCOMPARE(QString(element->FirstChildElement("Num-Lines")->GetText()), QStringLiteral("1"));
    QCOMPARE(QString(element->FirstChildElement("ID")->GetText()), QStringLiteral("C"));
  }

  // Without a change nothing is painted; a change of a message's state repaints every panel; a
  // limited panel's parameter changing its value shows nothing new and paints nothing.
  void EachTickRepaintsOnlyForSomethingNew() {
    VMessage& fast = AddMessage(kRpm, 1800, "Fast", qRgb(200, 0, 0));
    Store(kRpm, 1500);
    EvaluateMessages();
    CountingPanel* a = PlaceCounting(QRect(0, 0, 200, 100));
    CountingPanel* b = PlaceCounting(QRect(220, 0, 200, 100));
    CountingPanel* limited = PlaceCounting(QRect(0, 120, 200, 100));
    limited->m_settings.m_bPidLimited = true;
    limited->m_settings.m_wPid = kRpm;
    QTRY_VERIFY(a->m_nPaints > 0 && b->m_nPaints > 0 && limited->m_nPaints > 0);
    const auto tick = [&] {
      const int before[] = {a->m_nPaints, b->m_nPaints, limited->m_nPaints};
      for (CountingPanel* p : {a, b, limited}) p->OnTimer();
      QTest::qWait(30);
      return std::vector<bool>{a->m_nPaints > before[0], b->m_nPaints > before[1], limited->m_nPaints > before[2]};
    };
    QCOMPARE(tick(), (std::vector<bool>{false, false, false}));

    Store(kRpm, 1900);
    // The limited panel's value changed; the message is not evaluated yet.
    QCOMPARE(tick(), (std::vector<bool>{false, false, false}));
    QCOMPARE(LinesOf(Shot(limited), 5).front().color, kBack);
    // Every panel sees the change, the limited one too while its value holds.
    EvaluateMessages();
    QVERIFY(fast.m_bActive);
    QCOMPARE(tick(), (std::vector<bool>{true, true, true}));
    QCOMPARE(LinesOf(Shot(limited), 5).front().color, qRgb(200, 0, 0));
    QCOMPARE(tick(), (std::vector<bool>{false, false, false}));

    // A limited panel whose parameter has no definition: nothing to compare.
    limited->m_settings.m_wPid = 600;
    Store(600, 5);
    QCOMPARE(tick(), (std::vector<bool>{false, false, false}));
  }

  // On its own timer: the first ten ticks repaint; afterwards a change shows at the next tick.
  void FollowsAStateChangeOnItsOwnTimer() {
    AddMessage(kCoolant, 200, "Coolant Hot", qRgb(255, 0, 0));
    Store(kCoolant, 180);
    EvaluateMessages();
    auto* panel = new CountingPanel;
    panel->m_rect = {0, 0, 300, 100};
    g_panelList.push_back(panel);
    QVERIFY(panel->CreatePanel(m_host.get()));
    QVERIFY(panel->IsTimerRunning());
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_nPaints >= 10, 30000);
    // Quiet once the start-up ticks are over: no paint for more than two ticks.
    int settled = -1;
    QElapsedTimer settling;
    settling.start();
    while (settled != panel->m_nPaints && settling.elapsed() < 30000) {
      settled = panel->m_nPaints;
      QTest::qWait(700);
    }
    QCOMPARE(panel->m_nPaints, settled);

    Store(kCoolant, 210);
    EvaluateMessages();
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_nPaints > settled, 30000);
    qInfo("the change showed after %lld ms (timer 300 ms)", static_cast<long long>(clock.elapsed()));
    QCOMPARE(LinesOf(Shot(panel), 5).front(), (Line{qRgb(255, 0, 0), true}));

    Store(kCoolant, 180);
    EvaluateMessages();
    const int before = panel->m_nPaints;
    QTRY_VERIFY_WITH_TIMEOUT(panel->m_nPaints > before, 30000);
    QCOMPARE(LinesOf(Shot(panel), 5).front().color, kBack);
  }

  // The properties: each bad number of lines is refused with its message and the dialog stays;
  // OK then takes every setting; the settings go to the screen file and to a pasted copy.
  void PropertiesAndScreenElements() {
    VMessagePanel* panel = Place(QRect(0, 0, 200, 100));
    g_bScreenModified = false;
    std::vector<int> refused;
    QString opened;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      if (PanelTestDialogs::PickColor(dialog, QColor(0, 255, 0))) return int(QDialog::Accepted);
      auto* dlg = qobject_cast<VMessagePanelDlg*>(&dialog);
      if (!dlg) return int(QDialog::Rejected);
      opened = dlg->windowTitle() + " " + dlg->LinesEdit()->text();
      for (const char* bad : {"0", "100", "", "256", "99999999999"}) {
        dlg->LinesEdit()->setText(QString::fromLatin1(bad));
        dlg->setResult(QDialog::Rejected);
        dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
        refused.push_back(dlg->result());
      }
      dlg->LinesEdit()->setText(QStringLiteral("3"));
      dlg->LimitCheck()->setChecked(true);
      dlg->ParameterList()->ItemNamed("Engine Speed")->setSelected(true);
      dlg->ColorChooser()->ChangeButton()->click();
      dlg->ColorChooser()->UniqueCheck()->setChecked(true);
      dlg->setResult(QDialog::Rejected);
      dlg->Buttons()->button(QDialogButtonBox::Ok)->click();
      return dlg->result();
    };
    panel->OnRButtonUp(0, QPoint(-1, -1));
    QCOMPARE(opened, QStringLiteral("Message Box Configuration 5"));
    QCOMPARE(refused, std::vector<int>(5, int(QDialog::Rejected)));
    // Nothing typed and 256 or more are refused with the range the panel takes, too.
    QCOMPARE(m_dialogs.BoxTexts(), QStringList(5, QStringLiteral("Enter an integer between 1 and 99.")));
    MessagePanelSettings expected;
    expected.m_byNumLines = 3;
    expected.m_wPid = kRpm;
    expected.m_bPidLimited = true;
    expected.m_bUseStaticColor = true;
    QCOMPARE(panel->m_settings, expected);
    QCOMPARE(panel->m_crExplicit, ColorRef::FromRgb(0, 255, 0));
    QVERIFY(g_bScreenModified);
    QCOMPARE(Shot(panel).pixel(100, 50), qRgb(0, 255, 0));

    // A double click opens the same dialog; Cancel changes nothing.
    int dialogs = 0;
    m_dialogs.m_answer = [&](QDialog& dialog) {
      dialogs += qobject_cast<VMessagePanelDlg*>(&dialog) ? 1 : 0;
      return int(QDialog::Rejected);
    };
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(100, 50));
    QCOMPARE(dialogs, 1);
    QCOMPARE(panel->m_settings, expected);

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("Panel");
    doc.InsertEndChild(element);
    panel->SaveToXML(doc, element);
    auto read = VPanelFactory::Create('C', PanelOrigin::FromScreen(element));
    auto* readPanel = qobject_cast<VMessagePanel*>(read.get());
    QVERIFY(readPanel);
    QCOMPARE(readPanel->m_settings, expected);
    QCOMPARE(readPanel->m_crExplicit, ColorRef::FromRgb(0, 255, 0));
    auto copy = VPanelFactory::CreateCopy(*panel);
    auto* copyPanel = qobject_cast<VMessagePanel*>(copy.get());
    QVERIFY(copyPanel);
    QCOMPARE(copyPanel->m_settings, expected);
    QCOMPARE(copyPanel->m_cType, 'C');
  }

private:
  // A panel on the host at rect, without its timer (its ticks are the test's).
  VMessagePanel* Place(const QRect& rect) { return PlaceCounting(rect); }
  CountingPanel* PlaceCounting(const QRect& rect) {
    auto* panel = new CountingPanel;
    panel->m_rect = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    g_panelList.push_back(panel);
    panel->setParent(m_host.get());
    panel->setGeometry(rect);
    panel->show();
    return panel;
  }

  PanelTestDialogs m_dialogs;
  PanelTestHost m_host;
};

QTEST_MAIN(TestMessagePanel)
#include "tst_VMessagePanel.moc"
