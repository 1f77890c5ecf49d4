// The "Communication Settings" dialog and the dialogs it opens, against the box simulator (the USB
// box on a pseudo-terminal, the Wi-Fi box on loopback): the status following the link through its
// steps and failures, the counters, the hello test, the bus heard, the model buttons, the port
// list and the port scanner, the IP settings with their checks, the advanced dialog's delay and
// the serial device report. The dialog's ticks are called by the test; the link's changes run on
// the link tasks' thread, as in the program.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "app/ui/kit/QtUserInterface.h"
#include "generators/BoxLines.h"
#include "platform/SerialDevices.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/LinkAdvice.h"
#include "vehicle/link/LinkTasks.h"
#include "vehicle/link/LinkWatch.h"
#include "vehicle/ui/IPSettingsDlg.h"
#include "vehicle/ui/SerialPortList.h"
#include "vehicle/ui/VAdvancedQUBDlg.h"
#include "vehicle/ui/VCommDialog.h"
#include "vehicle/ui/VPortScanDlg.h"

namespace {

using namespace std::chrono_literals;

// The dialog's controls, found by their names.
struct Controls {
  explicit Controls(QDialog& d)
      : port(d.findChild<QComboBox*>("port")),
        qx200(d.findChild<QRadioButton*>("qx200")),
        qx201(d.findChild<QRadioButton*>("qx201")),
        qx250(d.findChild<QRadioButton*>("qx250")),
        scan(d.findChild<QPushButton*>("scan")),
        advanced(d.findChild<QPushButton*>("advanced")),
        status(d.findChild<QLineEdit*>("status")),
        byteCount(d.findChild<QLineEdit*>("byteCount")),
        goodPackets(d.findChild<QLineEdit*>("goodPackets")),
        badPackets(d.findChild<QLineEdit*>("badPackets")),
        autoRestart(d.findChild<QCheckBox*>("autoRestart")),
        restart(d.findChild<QPushButton*>("restartPort")),
        devices(d.findChild<QPushButton*>("checkDevices")),
        bus(d.findChild<QLineEdit*>("bus")),
        databus(d.findChild<QComboBox*>("databus")),
        hello(d.findChild<QPushButton*>("testHello")),
        helloReply(d.findChild<QLineEdit*>("helloReply")) {}
  QComboBox* port;
  QRadioButton* qx200;
  QRadioButton* qx201;
  QRadioButton* qx250;
  QPushButton* scan;
  QPushButton* advanced;
  QLineEdit* status;
  QLineEdit* byteCount;
  QLineEdit* goodPackets;
  QLineEdit* badPackets;
  QCheckBox* autoRestart;
  QPushButton* restart;
  QPushButton* devices;
  QLineEdit* bus;
  QComboBox* databus;
  QPushButton* hello;
  QLineEdit* helloReply;
};

// A data source with its link tasks and a box; the tasks end before the source.
struct Rig {
  // Every queued byte to the box now, as the writer thread would over time.
  void Drain() {
    while (source.SendQueuedByte()) {
    }
  }
  // A line from the box, read by a poll.
  bool BoxSendsLine(const std::string& line) {
    if (!box.SendLine(line) || !box.WaitUntilDelivered()) return false;
    source.Poll();
    return true;
  }
  bool Idle() { return tasks.WaitUntilIdle(30s); }

  J1708DataSource source;
  LinkTasks tasks{source};
  BoxSimulator box;
};

// A name look-up that waits until the test answers it.
struct HeldName {
  std::optional<uint32_t> Wait() {
    looking = true;
    answered.wait_for(30s);  // bounded, so a failing test ends
    return address;
  }
  void Answer(std::optional<uint32_t> a) {
    address = a;
    answer.set_value();
  }
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  std::optional<uint32_t> address;
  std::atomic<bool> looking{false};
};

const uint32_t kLoopback = htonl(INADDR_LOOPBACK);
const std::string kFrame = BoxLines::J1939Frame(0, 61444, {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77});

}  // namespace

class TestVCommDialog : public QObject {
  Q_OBJECT

private slots:
  void init() {
    ResetLinkGlobals();
    m_ui = std::make_unique<QtUserInterface>();
    SetUserInterface(m_ui.get());
    m_boxes.clear();
    m_captions.clear();
    m_onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    m_ui->SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        m_boxes << box->text();
        m_captions << box->windowTitle();
        return int(QMessageBox::Ok);
      }
      return m_onDialog(dialog);
    });
    m_links = std::make_unique<TempWorkDir>();
    MakeFolder("by-id");
    SerialPortList::SetStableNameFolder(m_links->Path() + "/by-id");
  }
  void cleanup() {
    SerialPortList::SetStableNameFolder(SerialDevices::kStableNameFolder);
    m_links.reset();
    m_ui->SetDialogRunner(nullptr);
    SetUserInterface(nullptr);
    m_ui.reset();
    ResetLinkGlobals();
  }

  // The status text through the life of a USB link, each step as the box or the user makes it,
  // and the counters the box reports.
  void StatusAndCountersFollowTheUsbLink() {
    Rig rig;
    QVERIFY(rig.box.OpenPty());
    rig.source.SetPortName(rig.box.PortPath());  // set up, not yet opened
    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_strPort = rig.box.PortPath();
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    dialog.OnTimer();
    QCOMPARE(c.status->text(), QStringLiteral("PC Port Failure"));
    QCOMPARE(c.port->currentData().toString(), QString::fromStdString(rig.box.PortPath()));

    size_t sent = 0;
    const auto send = [&](const std::string& line) {
      QVERIFY(rig.BoxSendsLine(line));
      sent += line.size() + 2;
    };
    struct Step {
      const char* what;
      std::function<void()> act;
      const char* status;
    };
    const Step steps[] = {
        {"the user picks the USB box", [&] { c.qx201->click(); }, "Starting"},
        {"a J1939 frame", [&] { send(kFrame); }, "Ok"},
        {"J1939 statistics twice with no frame between",
         [&] {
           send(BoxLines::J1939Statistics(40, 2, 0));
           send(BoxLines::J1939Statistics(40, 2, 0));
         },
         "Failure Between Engine and QUB"},
        {"a frame again", [&] { send(kFrame); }, "Ok"},
        {"61 polls without data",
         [&] {
           for (int i = 0; i < 61; ++i) rig.source.Poll();
         },
         "Failure Between QUB and PC"},
        {"the box is unplugged and the port restarted",
         [&] {
           rig.box.Unplug();
           c.restart->click();
         },
         "PC Port Failure"},
        {"the box is back and the port restarted",
         [&] {
           QVERIFY(rig.box.Replug());
           sent = 0;
           c.restart->click();
         },
         "Starting"},
        {"the box's J1708 statistics", [&] { send(BoxLines::J1708Statistics(12, 900, 4, 120, 3)); }, "Ok"},
    };
    for (const Step& step : steps) {
      step.act();
      QVERIFY(rig.Idle());
      dialog.OnTimer();
      QVERIFY2(c.status->text() == QLatin1String(step.status),
               qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.what), c.status->text())));
    }
    QCOMPARE(c.goodPackets->text(), QStringLiteral("120"));
    QCOMPARE(c.badPackets->text(), QStringLiteral("3"));
    QCOMPARE(c.byteCount->text(), QString::number(sent));
    QCOMPARE(rig.source.GetMode(), uint8_t{kModeUsb});
  }

  // Choosing the Wi-Fi box starts its connection at once; the status shows the step it waits in
  // and how it ends.
  void WifiStepsAndFailures() {
    BoxSimulator listening;
    QVERIFY(listening.ListenTcp());
    StalledListener stalled;
    enum Port { kListening, kClosed, kStalled };
    struct Case {
      const char* name;
      bool hold;                        // the name is looked up until the test answers
      std::optional<uint32_t> address;  // what the look-up gives
      Port port;
      const char* status;
    };
    const Case cases[] = {
        {"connects", true, kLoopback, kListening, "Wifi Connected"},
        {"name not found", true, std::nullopt, kListening, "Failed to Find IP Address"},
        {"port refused", false, kLoopback, kClosed, "Failed to Create Connection"},
        {"no answer", false, kLoopback, kStalled, "Failed to Create Connection"},
    };
    for (const Case& k : cases) {
      if (k.port == kStalled && !stalled.Stalled()) continue;
      HeldName name;
      Rig rig;
      rig.source.SetIpAddress("qub.invalid");
      rig.source.SetIpPort(k.port == kListening ? listening.Port()
                           : k.port == kClosed  ? StalledListener::ClosedPort()
                                                : stalled.Port());
      rig.source.SetConnectTimeout(300ms);
      rig.source.SetHostResolver(
          [&](const std::string&) -> std::optional<uint32_t> { return k.hold ? name.Wait() : k.address; });
      VCommDialog dialog(rig.tasks);
      CommSettings given;
      given.m_nModel = kModeUsb;
      dialog.SetSettings(given);
      dialog.OnInitDialog();
      Controls c(dialog);
      QCOMPARE(c.scan->text(), QStringLiteral("Scan for QUB Connections"));
      c.qx250->click();
      QCOMPARE(c.scan->text(), QStringLiteral("Customize IP Settings"));
      if (k.hold) {
        QTRY_VERIFY_WITH_TIMEOUT(name.looking.load(), 30000);
        dialog.OnTimer();
        QVERIFY2(c.status->text() == QLatin1String("Finding IP Address"), k.name);
        name.Answer(k.address);
      }
      QVERIFY(rig.Idle());
      dialog.OnTimer();
      QVERIFY2(c.status->text() == QLatin1String(k.status), qPrintable(c.status->text()));
      QCOMPARE(rig.source.GetMode(), uint8_t{kModeWifi});
      if (k.port == kListening && k.address) {
        QVERIFY(listening.WaitForConnection());
        QVERIFY(listening.SendLine(kFrame) && listening.WaitUntilDelivered());
        rig.source.Poll();
        dialog.OnTimer();
        QCOMPARE(c.status->text(), QStringLiteral("Ok"));
      }
      c.qx200->click();
      QCOMPARE(c.scan->text(), QStringLiteral("Scan for QUB Connections"));
      QVERIFY(rig.Idle());
    }
  }

  // The box's answer to the hello test, shown as the text it is; opening the dialog forgets an
  // earlier answer.
  void TestWifiHelloShowsTheBoxsReply() {
    Rig rig;
    QVERIFY(rig.box.ListenTcp());
    rig.source.SetIpAddress("127.0.0.1");
    rig.source.SetIpPort(rig.box.Port());
    rig.source.SetMode(kModeWifi);
    QVERIFY(rig.box.WaitForConnection());
    rig.source.ProcessLine("Han earlier reply");
    const std::string reply = BoxLines::Hello("QX250 <b>Hello</b> &amp; 2.4");
    rig.box.AddReply("?VV", reply + "\r\n");

    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_nModel = kModeWifi;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    dialog.OnTimer();
    QCOMPARE(c.helloReply->text(), QString());

    QVERIFY(rig.box.WaitForReceived("V\r\n"));  // the greeting on connection
    rig.box.ClearReceived();
    c.hello->click();
    rig.Drain();
    QVERIFY(rig.box.WaitForReceived("?VV"));
    QCOMPARE(rig.box.Received(), std::string("?VV"));
    QTRY_VERIFY_WITH_TIMEOUT((rig.source.Poll(), rig.source.GetHelloReply() == reply), 30000);
    dialog.OnTimer();
    QCOMPARE(c.helloReply->text(), QString::fromStdString(reply));
  }

  // What the bus field says: the bus heard last, else the bus chosen.
  void TheBusFieldNamesTheBusHeardOrChosen() {
    struct Case {
      uint8_t heard;
      int chosen;
      const char* shown;
    };
    const Case cases[] = {
        {0xFF, 0, "  NOT SET"}, {0xFF, 1, "  J1708"}, {0xFF, 2, "  J1939"}, {1, 0, "  J1708"},
        {1, 2, "  J1708"},      {0, 0, "  J1939"},    {0, 1, "  J1708"},
    };
    Rig rig;
    for (const Case& k : cases) {
      cfg_databus = k.heard;
      VCommDialog dialog(rig.tasks);
      CommSettings given;
      given.m_nDatabus = k.chosen;
      dialog.SetSettings(given);
      dialog.OnInitDialog();
      Controls c(dialog);
      QCOMPARE(c.bus->text(), QLatin1String(k.shown));
      QCOMPARE(c.databus->currentText(), QStringList({"Both", "J1708", "J1939"}).at(k.chosen));
    }
  }

  // The data the command gives comes back as the user leaves it.
  void ChoicesComeBackAfterOk() {
    Rig rig;
    QVERIFY(rig.box.OpenPty());
    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_strPort = rig.box.PortPath();
    given.m_nModel = kModeUsb;
    given.m_nDatabus = 0;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    QVERIFY(c.qx201->isChecked());
    QVERIFY(!c.autoRestart->isChecked());
    c.autoRestart->click();
    c.databus->setCurrentIndex(2);
    dialog.OnTimer();  // a tick in between keeps what the user set
    QVERIFY(c.autoRestart->isChecked());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.Settings().m_bAutoRestart);
    QCOMPARE(dialog.Settings().m_nDatabus, 2);
    QCOMPARE(dialog.Settings().m_strPort, rig.box.PortPath());
    QCOMPARE(dialog.Settings().m_nModel, 1);
  }

  // A port chosen in the list is opened at once; a port set under another name of a listed device
  // is shown, and then kept, under the listed stable name.
  void ThePortListOpensTheChosenPort() {
    Rig rig;
    BoxSimulator other;
    QVERIFY(rig.box.OpenPty() && other.OpenPty());
    const std::string stable = m_links->Path() + "/by-id/usb-Acme_Serial_A1-if00-port0";
    std::filesystem::create_symlink(SerialDevices::DeviceOf(other.PortPath()), stable);
    rig.source.SetPortName(rig.box.PortPath());
    rig.source.SetMode(kModeUsb);

    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_strPort = rig.box.PortPath();
    given.m_nModel = kModeUsb;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    QCOMPARE(c.port->currentData().toString(), QString::fromStdString(rig.box.PortPath()));
    const int index = c.port->findData(QString::fromStdString(stable));
    QVERIFY(index >= 0);
    c.port->setCurrentIndex(index);
    emit c.port->activated(index);
    QVERIFY(rig.Idle());
    QCOMPARE(rig.source.GetPortName(), stable);
    QVERIFY(rig.source.IsOpen());
    QVERIFY(other.Send("x") && other.WaitUntilDelivered());
    rig.source.Poll();
    QCOMPARE(rig.source.Snapshot().m_nBytesReceived, 1u);

    VCommDialog again(rig.tasks);
    CommSettings sameDevice;
    sameDevice.m_strPort = other.PortPath();  // another name of the same device
    again.SetSettings(sameDevice);
    again.OnInitDialog();
    QCOMPARE(again.Settings().m_strPort, stable);
    QCOMPARE(Controls(again).port->currentIndex(), Controls(again).port->findData(QString::fromStdString(stable)));
  }

  // The scanner lists the box's pseudo-terminal under its stable name and picks the USB box
  // (the last, when there are two); its choice becomes the model and the port, and the link
  // opens there.
  void ThePortScannerChoosesTheUsbBox() {
    Rig rig;
    BoxSimulator second;
    QVERIFY(rig.box.OpenPty() && second.OpenPty());
    const std::string folder = m_links->Path() + "/by-id/";
    std::filesystem::create_symlink(SerialDevices::DeviceOf(rig.box.PortPath()),
                                    folder + "usb-Quillbrook_Tyrna_QUB_QX201_0001-if00-port0");
    std::filesystem::create_symlink(SerialDevices::DeviceOf(second.PortPath()),
                                    folder + "usb-Quillbrook_Tyrna_QUB_QX201_0002-if00-port0");
    std::filesystem::create_symlink(SerialDevices::DeviceOf(second.PortPath()), folder + "usb-Second_Name-if00");

    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_nModel = kModeSerial;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    QStringList rows;
    QString font;
    int flagGiven = -1;
    m_onDialog = [&](QDialog& d) {
      auto* scanner = qobject_cast<VPortScanDlg*>(&d);
      if (!scanner) return int(QDialog::Rejected);
      auto* list = scanner->findChild<QListWidget*>("ports");
      for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
      font = list->font().family();
      flagGiven = scanner->m_byUsb;
      scanner->accept();
      return scanner->result();
    };
    c.scan->click();
    QCOMPARE(flagGiven, 0);
    QCOMPARE(font, QStringLiteral("Courier New"));
    QVERIFY2(rows.size() >= 2, qPrintable(rows.join('\n')));
    const std::string chosen = folder + "usb-Quillbrook_Tyrna_QUB_QX201_0002-if00-port0";
    QVERIFY2(rows.contains(QString::fromStdString(folder + "usb-Quillbrook_Tyrna_QUB_QX201_0001-if00-port0")),
             qPrintable(rows.join('\n')));
    QVERIFY(rows.contains(QString::fromStdString(chosen)));
    QCOMPARE(dialog.Settings().m_nModel, 1);
    QCOMPARE(dialog.Settings().m_strPort, chosen);
    QVERIFY(c.qx201->isChecked());
    QCOMPARE(c.port->currentData().toString(), QString::fromStdString(chosen));
    QVERIFY(rig.Idle());
    QCOMPARE(rig.source.GetMode(), uint8_t{kModeUsb});
    QCOMPARE(rig.source.GetPortName(), chosen);
    QVERIFY(rig.source.IsOpen());
  }

  // The scanner on its own: a row for each port with its path padded to the longest, the last USB
  // box selected, Scan Again finding a port that came meanwhile, and OK with nothing selected or
  // with another row.
  void ThePortScannerOnItsOwn() {
    BoxSimulator plain;
    QVERIFY(plain.OpenPty());
    const std::string folder = m_links->Path() + "/by-id/";
    std::filesystem::create_symlink(SerialDevices::DeviceOf(plain.PortPath()), folder + "usb-Acme-if00");

    VPortScanDlg scanner;
    scanner.m_strPort = "/dev/ttyS3";
    scanner.m_byUsb = 1;
    scanner.OnInitDialog();
    auto* list = scanner.findChild<QListWidget*>("ports");
    QListWidgetItem* acme = nullptr;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == QString::fromStdString(folder + "usb-Acme-if00")) acme = list->item(i);
    QVERIFY(acme);
    QVERIFY(list->selectedItems().isEmpty());  // no USB box: nothing chosen for the user
    scanner.accept();
    QCOMPARE(scanner.m_strPort, std::string("/dev/ttyS3"));
    QCOMPARE(scanner.m_byUsb, uint8_t{1});

    BoxSimulator box;
    QVERIFY(box.OpenPty());
    std::filesystem::create_symlink(SerialDevices::DeviceOf(box.PortPath()), folder + "usb-TYRNA_QUB-if00");
    scanner.findChild<QPushButton*>("scanAgain")->click();
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().front()->text(), QString::fromStdString(folder + "usb-TYRNA_QUB-if00"));

    acme = list->findItems(QString::fromStdString(folder + "usb-Acme-if00"), Qt::MatchExactly).value(0);
    QVERIFY(acme);
    acme->setSelected(true);
    emit list->itemDoubleClicked(acme);
    QCOMPARE(scanner.result(), int(QDialog::Accepted));
    QCOMPARE(scanner.m_strPort, folder + "usb-Acme-if00");
    QCOMPARE(scanner.m_byUsb, uint8_t{0});
  }

  void RowsAndTheUsbBoxRule() {
    SerialPortEntry entry{"/dev/ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", false};
    QCOMPARE(SerialPortList::RowText(entry, 20), std::string("/dev/ttyUSB0         FT232R USB UART FTDI"));
    entry.description.clear();
    entry.maker.clear();
    QCOMPARE(SerialPortList::RowText(entry, 20), std::string("/dev/ttyUSB0"));
    struct Case {
      const char* description;
      const char* maker;
      const char* path;
      bool usb;
    };
    const Case cases[] = {
        {"Tyrna QUB", "", "/dev/ttyUSB0", true},
        {"", "tyrna", "/dev/ttyUSB0", true},
        {"", "", "/dev/serial/by-id/usb-Quillbrook_TYRNA_QX201-if00-port0", true},
        {"FT232R USB UART", "FTDI", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0", false},
        {"", "", "/dev/tyrna/ttyUSB0", false},  // a folder of that name is no adapter's name
    };
    for (const Case& k : cases) QVERIFY2(SerialPortList::IsUsbBox(k.description, k.maker, k.path) == k.usb, k.path);
  }

  // Customize IP Settings: the link's address and port, refused with a message naming the field
  // while they cannot be used, taken by the link and opened once they can.
  void IpSettingsAreCheckedAndOpenTheLink() {
    Rig rig;
    QVERIFY(rig.box.ListenTcp());
    rig.source.SetIpAddress("169.254.0.2");
    rig.source.SetIpPort(51966);
    rig.source.SetConnectTimeout(300ms);
    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_nModel = kModeUsb;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    c.qx250->click();
    QVERIFY(rig.Idle());
    struct Typing {
      const char* address;
      const char* port;
      const char* message;  // none: accepted
    };
    const Typing typed[] = {
        {"169.254.0", "51966", "IP Address: enter a dotted address such as 169.254.0.2, or a host name."},
        {"qub box", "51966", "IP Address: enter a dotted address such as 169.254.0.2, or a host name."},
        {" 127.0.0.1 ", "0", "IP Port: Enter an integer between 1 and 65535."},
        {"127.0.0.1", "65536", "IP Port: Enter an integer between 1 and 65535."},
        {"127.0.0.1", "99999", "IP Port: Enter an integer between 1 and 65535."},
        {"127.0.0.1", "-1", "IP Port: Enter a positive integer."},
        {"127.0.0.1", "port", "IP Port: Enter a positive integer."},
        {" 127.0.0.1 ", "", nullptr},  // the port typed below
    };
    QString shownAddress, shownPort, title;
    QStringList said, expected;
    m_onDialog = [&](QDialog& d) {
      auto* ip = qobject_cast<IPSettingsDlg*>(&d);
      if (!ip) return int(QDialog::Rejected);
      title = ip->windowTitle();
      auto* address = ip->findChild<QLineEdit*>("ipAddress");
      auto* port = ip->findChild<QLineEdit*>("ipPort");
      shownAddress = address->text();
      shownPort = port->text();
      for (const Typing& t : typed) {
        m_boxes.clear();
        address->setText(QLatin1String(t.address));
        port->setText(t.message ? QLatin1String(t.port) : QString::number(rig.box.Port()));
        ip->accept();
        said << QStringLiteral("%1 %2: %3 (%4)")
                    .arg(QLatin1String(t.address), QLatin1String(t.port), m_boxes.join('|'))
                    .arg(ip->result());
        expected << QStringLiteral("%1 %2: %3 (%4)")
                        .arg(QLatin1String(t.address), QLatin1String(t.port),
                             t.message ? QLatin1String(t.message) : QString())
                        .arg(t.message ? int(QDialog::Rejected) : int(QDialog::Accepted));
      }
      return ip->result();
    };
    c.scan->click();
    QCOMPARE(title, QStringLiteral("IP Settings"));
    QCOMPARE(shownAddress, QStringLiteral("169.254.0.2"));
    QCOMPARE(shownPort, QStringLiteral("51966"));
    QCOMPARE(said, expected);
    QCOMPARE(rig.source.GetIpAddress(), std::string("127.0.0.1"));
    QCOMPARE(rig.source.GetIpPort(), rig.box.Port());
    QVERIFY(rig.Idle());
    QVERIFY(rig.box.WaitForConnection());
    dialog.OnTimer();
    QCOMPARE(c.status->text(), QStringLiteral("Wifi Connected"));
  }

  // The advanced properties are the USB box's: another model is told so; with the USB box the
  // dialog opens with the delay and gives back the one the user typed, however it was closed.
  void AdvancedPropertiesNeedTheUsbBox() {
    Rig rig;
    VCommDialog dialog(rig.tasks);
    CommSettings given;
    given.m_nModel = kModeSerial;
    given.m_byTxDelay = 100;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls c(dialog);
    int opened = 0;
    QString shownDelay;
    m_onDialog = [&](QDialog& d) {
      auto* advanced = qobject_cast<VAdvancedQUBDlg*>(&d);
      if (!advanced) return int(QDialog::Rejected);
      ++opened;
      auto* delay = advanced->findChild<QLineEdit*>("txDelay");
      shownDelay = delay->text();
      delay->setText(QStringLiteral("40"));
      emit delay->textEdited(delay->text());
      advanced->reject();
      return advanced->result();
    };
    c.advanced->click();
    QCOMPARE(m_boxes, QStringList{"USB QUB Required for this feature."});
    QCOMPARE(m_captions, QStringList{"Version Check"});
    QCOMPARE(opened, 0);

    m_boxes.clear();
    c.qx201->click();
    c.advanced->click();
    QCOMPARE(opened, 1);
    QCOMPARE(shownDelay, QStringLiteral("100"));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(dialog.Settings().m_byTxDelay, uint8_t{40});
    QCOMPARE(rig.source.GetTxDelay(), 40);
    QVERIFY(rig.Idle());
  }

  // Check Device Manager: whether the port set opens, every serial device,
  // whether this user may open it, and (never to the superuser) the group that serial ports need.
  void CheckDeviceManagerReportsTheSerialDevices() {
    Rig rig;
    QVERIFY(rig.box.OpenPty());
    const std::string device = SerialDevices::DeviceOf(rig.box.PortPath());
    const std::string link = m_links->Path() + "/by-id/usb-Quillbrook_Tyrna_QUB-if00-port0";
    std::filesystem::create_symlink(device, link);
    const struct {
      std::string port;
      int model;
      std::string first;
    } cases[] = {
        {link, kModeUsb, "The port set, " + link + ", is there, and it opens at 9600 baud, 8N1.\n\n"},
        {"/dev/tyrna-test-no-such-port", kModeSerial,
         "/dev/tyrna-test-no-such-port is not there: plug in the box, or choose its port in Advanced, "
         "Communications.\n\n"},
        {"", kModeUsb, "No port is set for the box: choose its port in Advanced, Communications.\n\n"},
        {link, kModeWifi, "The Wi-Fi box needs no serial port.\n\n"},
    };
    for (const auto& k : cases) {
      m_boxes.clear();
      m_captions.clear();
      VCommDialog dialog(rig.tasks);
      CommSettings given;
      given.m_strPort = k.port;
      given.m_nModel = k.model;
      dialog.SetSettings(given);
      dialog.OnInitDialog();
      Controls c(dialog);
      c.devices->click();
      QCOMPARE(m_captions, QStringList{"Serial Ports"});
      const QString text = m_boxes.value(0);
      QVERIFY2(text.startsWith(QString::fromStdString(k.first + "Serial ports of this computer:\n")), qPrintable(text));
      QVERIFY2(text.contains(QString::fromStdString("  " + link + " (" + device + "): you may open it\n")),
               qPrintable(text));
      // Every port here may be opened: no group to join.
      QVERIFY2(!text.contains(QStringLiteral("membership")), qPrintable(text));
    }
  }

  // Check Device Manager names the cause of the port set in the No Data strip's words: for each
  // way a port fails to open, its first sentence is what the strip says of the link that failed
  // on that port (and the cause is the one the link found, so both are checked, not only alike).
  void CheckDeviceManagerNamesTheCauseAsTheStripDoes() {
    const std::string folder = m_links->Path();
    QCOMPARE(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
    RefusingPort noDevice(RefusingPort::Way::NoDevice, folder);
    RefusingPort locked(RefusingPort::Way::Locked, folder);
    RefusingPort held(RefusingPort::Way::Held, folder);
    RefusingPort slow(RefusingPort::Way::SlowOnly, folder);
    BoxSimulator closed;
    QVERIFY(noDevice.Made() && locked.Made() && held.Made() && closed.OpenPty());
    QCOMPARE(::chmod(SerialDevices::DeviceOf(closed.PortPath()).c_str(), 0), 0);
    const struct {
      const char* name;
      std::string port;
      int cause;
      bool made;
    } cases[] = {
        {"no port set", "", kCauseNoPortSet, true},
        {"nothing there", folder + "/ttyUSB9", kCausePortMissing, true},
        {"a node with no device behind it (ENXIO)", noDevice.Path(), kCausePortMissing, true},
        {"a terminal whose open fails (EIO)", locked.Path(), kCausePortError, true},
        {"a FIFO", folder + "/fifo", kCausePortNotSerial, true},
        {"a character device that is no terminal", "/dev/null", kCausePortNotSerial, true},
        {"refuses the line settings", slow.Path(), kCausePortSettings, slow.Made()},
        {"held by another program", held.Path(), kCausePortBusy, true},
        {"closed to this user", closed.PortPath(), kCausePortDenied, true},
    };
    for (const auto& k : cases) {
      if (!k.made) {
        qInfo("%s: skipped, locking a terminal's settings needs CAP_SYS_ADMIN", k.name);
        continue;
      }
      // Held to the permission bits also as the superuser, for the link and the check alike.
      std::optional<WithoutFileOverride> bits;
      if (k.cause == kCausePortDenied) bits.emplace();
      Rig rig;
      rig.source.SetPortName(k.port);
      rig.source.SetMode(kModeUsb);
      QVERIFY2(!rig.source.IsOpen(), k.name);
      QVERIFY2(
          rig.source.GetLinkCause().cause == k.cause,
          qPrintable(QStringLiteral("%1: cause %2").arg(QLatin1String(k.name)).arg(rig.source.GetLinkCause().cause)));
      const std::string strip = StripText(rig.source, 0);
      const std::string said = FirstParagraph(CheckDevices(rig.tasks, k.port, kModeUsb));
      qInfo("%s\n  strip:  %s\n  dialog: %s", k.name, strip.c_str(), said.c_str());
      QVERIFY2(!strip.empty(), k.name);
      QVERIFY2(said == strip + ".", qPrintable(QString::fromStdString(said)));
    }
  }

  // The link's own open port is not opened a second time: the check says how the link stands on
  // it (in the strip's words while it fails) under any name of the device, and the link reads on
  // with its hold and line settings as they were. A port the link does not use is opened as the
  // link opens it and let go at once.
  void CheckDeviceManagerLeavesTheLinksPortAlone() {
    Rig rig;
    QVERIFY(rig.box.OpenPty());
    const std::string port = rig.box.PortPath();
    const std::string stable = m_links->Path() + "/by-id/usb-Quillbrook_Tyrna_QUB-if00-port0";
    std::filesystem::create_symlink(SerialDevices::DeviceOf(port), stable);

    // Not in use: opened and closed again, so the link (or anyone) opens it next. (The dialog
    // names a port set under another name of a listed device by the listed stable name.)
    QCOMPARE(FirstParagraph(CheckDevices(rig.tasks, port, kModeUsb)),
             "The port set, " + stable + ", is there, and it opens at 9600 baud, 8N1.");
    QVERIFY(!HeldExclusively(port));

    rig.source.SetPortName(port);
    rig.source.SetMode(kModeUsb);
    QVERIFY(rig.source.IsOpen());
    termios before{};
    QVERIFY(rig.box.LineSettings(before));
    const auto undisturbed = [&](const char* when) {
      termios now{};
      QVERIFY2(rig.box.LineSettings(now) && std::memcmp(&now, &before, sizeof now) == 0, when);
      QVERIFY2(HeldExclusively(port), when);
      const uint32_t bytes = rig.source.Snapshot().m_nBytesReceived;
      QVERIFY2(rig.BoxSendsLine(kFrame), when);
      QVERIFY2(rig.source.Snapshot().m_nBytesReceived == bytes + kFrame.size() + 2, when);
      QVERIFY2(rig.source.IsOpen(), when);
    };
    QCOMPARE(FirstParagraph(CheckDevices(rig.tasks, stable, kModeUsb)),
             "Tyrna has the port set, " + stable + ", open, and waits for the box on it to send.");
    undisturbed("starting");
    QCOMPARE(rig.source.GetLinkStatus(), uint8_t{kLinkOk});
    for (const std::string& name : {port, stable}) {
      QCOMPARE(FirstParagraph(CheckDevices(rig.tasks, name, kModeUsb)),
               "Tyrna has the port set, " + stable + ", open, and the box on it sends data.");
      undisturbed("delivering");
      QCOMPARE(StripText(rig.source, LinkWatch::kNoTrafficMs / 2), std::string());
    }
    // Silent: the strip's words, which name the port as the link does.
    for (uint32_t i = 0; i <= J1708DataSource::kNoDataPolls; ++i) rig.source.Poll();
    QCOMPARE(rig.source.GetLinkStatus(), uint8_t{kLinkBoxFailure});
    const std::string strip = StripText(rig.source, LinkWatch::kNoTrafficMs);
    QCOMPARE(strip,
             "Nothing comes from the box on " + port + ": check its power and its port (Advanced, Communications)");
    QCOMPARE(FirstParagraph(CheckDevices(rig.tasks, port, kModeUsb)), strip + ".");
    undisturbed("silent");
  }

  // During a replay no port is used, whatever port the settings name; a recording that cannot be
  // read is said as the strip says it.
  void CheckDeviceManagerDuringAReplay() {
    WriteFileBytes(m_links->Path() + "/drive.txt", kFrame + "\r\n");
    const struct {
      const char* name;
      std::string file;
      std::string said;
    } cases[] = {
        {"plays", m_links->Path() + "/drive.txt",
         "The recorded drive " + m_links->Path() + "/drive.txt plays: no port is used."},
        {"cannot be read", m_links->Path() + "/no-drive.txt",
         "The recorded drive " + m_links->Path() + "/no-drive.txt cannot be read: start Tyrna with another."},
    };
    for (const auto& k : cases) {
      DemoDataSource demo;
      LinkTasks tasks(demo);
      demo.SetPortName(k.file);
      demo.SetMode(kModeUsb);
      demo.Poll();
      const std::string strip = StripText(demo, 0);
      const std::string said = FirstParagraph(CheckDevices(tasks, "/dev/ttyUSB0", kModeUsb));
      qInfo("replay %s\n  strip:  %s\n  dialog: %s", k.name, strip.c_str(), said.c_str());
      QCOMPARE(said, k.said);
      QCOMPARE(strip.empty() ? std::string() : strip + ".", demo.IsOpen() ? std::string() : k.said);
    }
  }

private:
  // What the No Data strip says of the source's link after it stood as it stands for elapsedMs
  // (ChildViewCore::WatchLink): empty while it delivers.
  static std::string StripText(const J1708DataSource& source, unsigned elapsedMs) {
    LinkWatch watch;
    watch.Update(LinkWatch::Read(source), 0);
    watch.Update(LinkWatch::Read(source), elapsedMs);
    if (watch.NoDataStatus() < 0) return {};
    return LinkAdvice::Text(LinkAdvice::Gather(source, watch.NoDataStatus(), watch.NoDataCause()));
  }
  // Check Device Manager's text for a port set with a model.
  std::string CheckDevices(LinkTasks& tasks, const std::string& port, int model) {
    m_boxes.clear();
    VCommDialog dialog(tasks);
    CommSettings given;
    given.m_strPort = port;
    given.m_nModel = model;
    dialog.SetSettings(given);
    dialog.OnInitDialog();
    Controls(dialog).devices->click();
    return m_boxes.value(0).toStdString();
  }
  static std::string FirstParagraph(const std::string& text) { return text.substr(0, text.find("\n\n")); }
  // Whether another descriptor holds the terminal exclusively: this process cannot open it, or
  // (the superuser, whom the hold does not keep out) the device says so.
  static bool HeldExclusively(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == EBUSY;
    int held = 0;
    const bool bHeld = ::ioctl(fd, TIOCGEXCL, &held) == 0 && held != 0;
    ::close(fd);
    return bHeld;
  }

  std::unique_ptr<QtUserInterface> m_ui;
  std::unique_ptr<TempWorkDir> m_links;
  QStringList m_boxes;
  QStringList m_captions;
  std::function<int(QDialog&)> m_onDialog;
};

QTEST_MAIN(TestVCommDialog)
#include "tst_VCommDialog.moc"
