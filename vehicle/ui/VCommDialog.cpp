/*
 * Builds the Communication Settings window and keeps its controls in step with a CommSettings copy
 * through UpdateData, which either takes the controls into m_settings or shows m_settings and the
 * status strings in them. The caller gives the settings before OnInitDialog, which lists the
 * ports, fills the controls and starts a 500 ms timer whose ticks read the status and counters
 * from the LinkTasks' J1708DataSource. The handlers act on the live link at once: they call
 * SetMode, Open and Close on LinkTasks and set the port name, IP address and queued text on the
 * data source. accept stops the timer and takes the controls one last time, while reject only
 * stops the timer.
 */
#include "vehicle/ui/VCommDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <unistd.h>
#include <vector>

#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/RadioGroup.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"
#include "platform/TextCodec.h"
#include "platform/UserInterface.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/LinkAdvice.h"
#include "vehicle/link/LinkTasks.h"
#include "vehicle/link/QubCommands.h"
#include "vehicle/ui/IPSettingsDlg.h"
#include "vehicle/ui/SerialPortList.h"
#include "vehicle/ui/VAdvancedQUBDlg.h"
#include "vehicle/ui/VPortScanDlg.h"

namespace {

// ShowScanButton puts one of these two texts on the same button, depending on the model chosen.
constexpr const char* kScanText = "Scan for QUB Connections";
constexpr const char* kIpSettingsText = "Customize IP Settings";

// The object name lets the field be found by name with findChild.
QLineEdit* ReadOnlyEdit(const char* name, QWidget* pParent) {
  auto* edit = new QLineEdit(pParent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

// Auto-default is off, so pressing Enter in the dialog does not press this button in place of the
// button box's OK.
QPushButton* Button(const char* text, const char* name, QWidget* pParent) {
  auto* button = new QPushButton(QString::fromLatin1(text), pParent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// What the port list shows of a port: its path, and what the adapter says of itself.
QString PortItemText(const SerialPortEntry& entry) { return QString::fromStdString(SerialPortList::RowText(entry, 0)); }

}  // namespace

VCommDialog::VCommDialog(LinkTasks& link, QWidget* pParent) : QDialog(pParent), m_link(link) {
  setWindowTitle(QStringLiteral("Communication Settings"));

  m_pPort = new QComboBox(this);
  m_pPort->setObjectName(QStringLiteral("port"));
  m_pPort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  auto* portLabel = new QLabel(QStringLiteral("Port"), this);
  portLabel->setBuddy(m_pPort);

  m_pModels = new QButtonGroup(this);
  // The button ids 0, 1 and 2 are the model values: UpdateData stores checkedId and OnModel passes
  // the id to SetMode.
  const char* const kModelTexts[] = {"QX200 RS-232 Serial ", "QX201 USB", "QX250 Wifi"};
  const char* const kModelNames[] = {"qx200", "qx201", "qx250"};
  auto* modelColumn = new QVBoxLayout;
  for (int model = 0; model < 3; ++model) {
    auto* radio = new QRadioButton(QString::fromLatin1(kModelTexts[model]), this);
    radio->setObjectName(QString::fromLatin1(kModelNames[model]));
    m_pModels->addButton(radio, model);
    modelColumn->addWidget(radio);
  }

  m_pScan = Button(kScanText, "scan", this);
  QPushButton* advanced = Button("Advanced USB QUB Properties", "advanced", this);
  m_pStatus = ReadOnlyEdit("status", this);
  m_pByteCount = ReadOnlyEdit("byteCount", this);
  m_pGoodPackets = ReadOnlyEdit("goodPackets", this);
  m_pBadPackets = ReadOnlyEdit("badPackets", this);
  m_pAutoRestart = new QCheckBox(QStringLiteral("AutoRestart"), this);
  m_pAutoRestart->setObjectName(QStringLiteral("autoRestart"));
  QPushButton* restart = Button("Restart Port", "restartPort", this);
  QPushButton* devices = Button("Check Device Manager", "checkDevices", this);
  m_pBus = ReadOnlyEdit("bus", this);
  m_pDatabus = new QComboBox(this);
  m_pDatabus->setObjectName(QStringLiteral("databus"));
  // In the order a sorted list puts them: the indexes are the bus selection's values.
  m_pDatabus->addItems({QStringLiteral("Both"), QStringLiteral("J1708"), QStringLiteral("J1939")});
  QPushButton* hello = Button("Test Wifi Hello", "testHello", this);
  m_pHelloReply = ReadOnlyEdit("helloReply", this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  m_pReplayNote = new QLabel(QString::fromLatin1(kReplayNote), this);
  m_pReplayNote->setObjectName(QStringLiteral("replayNote"));
  m_pReplayNote->setWordWrap(true);
  m_pReplayNote->setVisible(false);
  // Check Device Manager, the status fields and OK are not in this list, so during a replay they
  // still work.
  m_linkControls = {m_pPort, m_pScan, advanced, restart, m_pAutoRestart, m_pDatabus, hello};
  for (QAbstractButton* radio : m_pModels->buttons()) m_linkControls.push_back(radio);

  // The model column spans the three rows of Scan, Advanced and Restart. Each row++ moves down
  // only after a row's last widget.
  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(portLabel, row, 0);
  grid->addWidget(m_pPort, row++, 1, 1, 2);
  grid->addLayout(modelColumn, row, 0, 3, 1);
  grid->addWidget(m_pScan, row++, 1, 1, 2);
  grid->addWidget(advanced, row++, 1, 1, 2);
  grid->addWidget(restart, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Status"), this), row, 0);
  grid->addWidget(m_pStatus, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Byte Count"), this), row, 0);
  grid->addWidget(m_pByteCount, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Good Packets"), this), row, 0);
  grid->addWidget(m_pGoodPackets, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Bad Packets"), this), row, 0);
  grid->addWidget(m_pBadPackets, row++, 1);
  grid->addWidget(m_pAutoRestart, row, 0);
  grid->addWidget(devices, row++, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("cfg_databus"), this), row, 0);
  grid->addWidget(m_pBus, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Choose Databus (for trouble shooting)"), this), row, 0);
  grid->addWidget(m_pDatabus, row++, 1);
  grid->addWidget(hello, row, 0);
  grid->addWidget(m_pHelloReply, row++, 1, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pReplayNote);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  connect(m_pModels, &QButtonGroup::idClicked, this, &VCommDialog::OnModel);
  // activated fires only when the user chooses an item, not on setCurrentIndex. So the index that
  // UpdateData(false) sets on every tick never reopens the port.
  connect(m_pPort, &QComboBox::activated, this, &VCommDialog::OnPortSelected);
  connect(restart, &QPushButton::clicked, this, &VCommDialog::OnRestartPort);
  connect(m_pScan, &QPushButton::clicked, this, &VCommDialog::OnScan);
  connect(advanced, &QPushButton::clicked, this, &VCommDialog::OnAdvanced);
  connect(devices, &QPushButton::clicked, this, &VCommDialog::OnCheckDevices);
  connect(hello, &QPushButton::clicked, this, &VCommDialog::OnTestWifiHello);
  // currentIndexChanged also fires when UpdateData(false) sets the index, which stores the same
  // value again.
  connect(m_pDatabus, &QComboBox::currentIndexChanged, this, &VCommDialog::OnDatabusChanged);
  connect(buttons, &QDialogButtonBox::accepted, this, &VCommDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VCommDialog::reject);
}

void VCommDialog::OnInitDialog() {
  // A reply shown from now on answers this dialog's test.
  m_link.Source().ClearHelloReply();
  // The first tick comes only after 500 ms of the event loop, so the filling below runs before any
  // tick.
  m_timer.start(kTimerMs, this);

  FillPorts();
  UpdateData(false);
  // The bus field is set once here and is not refreshed by the ticks.
  const uint8_t busHeard = cfg_databus.load();
  // The first test wins. For example, busHeard 0 with a chosen databus of 1 shows J1708, because
  // setting index 1 is "J1708" and index 2 is "J1939".
  if (busHeard == 1 || m_settings.m_nDatabus == 1)
    m_pBus->setText(QStringLiteral("  J1708"));
  else if (busHeard == 0 || m_settings.m_nDatabus == 2)
    m_pBus->setText(QStringLiteral("  J1939"));
  else
    m_pBus->setText(QStringLiteral("  NOT SET"));
  ShowScanButton();
}

// Only the listed controls are disabled. The timer keeps running, so the replay's status and
// counters still refresh.
void VCommDialog::WatchReplay() {
  m_pReplayNote->setVisible(true);
  for (QWidget* pControl : m_linkControls) pControl->setEnabled(false);
}

void VCommDialog::FillPorts() {
  m_pPort->clear();
  const std::vector<SerialPortEntry> entries = SerialPortList::List();
  // Each item's text describes the adapter, and its data holds the path that UpdateData takes back
  // into the settings.
  for (const SerialPortEntry& entry : entries) m_pPort->addItem(PortItemText(entry), FromLocal(entry.path));
  // A port set under another name of a listed device goes by the listed (stable) name.
  if (m_pPort->findData(FromLocal(m_settings.m_strPort)) < 0) {
    // FindDevice matches the set name against the listed entries' other names. A match replaces
    // the setting with the listed path, so the port shows as its listed item rather than as an
    // extra one.
    const int same = SerialPortList::FindDevice(entries, m_settings.m_strPort);
    if (same >= 0) m_settings.m_strPort = entries[static_cast<size_t>(same)].path;
  }
  // This is called only to append a missing port as its own item. Selecting it is left to
  // UpdateData(false).
  PortIndex(m_settings.m_strPort);
}

int VCommDialog::PortIndex(const std::string& port) {
  // An empty port gives -1, and setCurrentIndex(-1) leaves the combo box with no selection.
  if (port.empty()) return -1;
  const QString path = FromLocal(port);
  int index = m_pPort->findData(path);
  // A port that is not listed is appended with its path as both text and data, so the setting
  // stays selectable and can be taken back.
  if (index < 0) {
    m_pPort->addItem(path, path);
    index = m_pPort->count() - 1;
  }
  return index;
}

void VCommDialog::UpdateData(bool take) {
  if (take) {
    // With no item selected, for example when no ports exist, the setting's port is kept rather
    // than cleared.
    if (m_pPort->currentIndex() >= 0) m_settings.m_strPort = ToLocal(m_pPort->currentData().toString());
    m_settings.m_nModel = m_pModels->checkedId();
    m_settings.m_bAutoRestart = m_pAutoRestart->isChecked();
    m_settings.m_nDatabus = m_pDatabus->currentIndex();
    return;
  }
  m_pPort->setCurrentIndex(PortIndex(m_settings.m_strPort));
  CheckRadio(m_pModels, m_settings.m_nModel);
  m_pAutoRestart->setChecked(m_settings.m_bAutoRestart);
  // The clamp keeps the index within the three items. For example, a stored 5 shows "J1939", and
  // the next take stores 2.
  m_pDatabus->setCurrentIndex(std::clamp(m_settings.m_nDatabus, 0, 2));
  m_pStatus->setText(QString::fromStdString(m_strStatus));
  m_pByteCount->setText(QString::fromStdString(m_strByteCount));
  m_pGoodPackets->setText(QString::fromStdString(m_strGoodPackets));
  m_pBadPackets->setText(QString::fromStdString(m_strBadPackets));
}

void VCommDialog::ShowScanButton() {
  m_pScan->setText(QString::fromLatin1(m_settings.m_nModel == kModeWifi ? kIpSettingsText : kScanText));
}

// Only this dialog's own timer drives OnTimer. Any other timer goes to QDialog.
void VCommDialog::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_timer.timerId()) {
    OnTimer();
    return;
  }
  QDialog::timerEvent(pEvent);
}

void VCommDialog::OnTimer() {
  const J1708DataSource& source = m_link.Source();
  // The controls are taken before the refresh. Otherwise UpdateData(false) would put the old
  // settings back over a choice the user has made but not yet acted on.
  UpdateData(true);
  m_strStatus = J1708DataSource::LinkStatusText(source.GetLinkStatus());
  const LinkCounters::Values counters = source.Snapshot();
  m_strByteCount = std::to_string(counters.m_nBytesReceived);
  m_strBadPackets = std::to_string(counters.m_nBadPackets);
  m_strGoodPackets = std::to_string(counters.m_nGoodPackets);
  UpdateData(false);
  // The box's line, shown as the text it is.
  m_pHelloReply->setText(QString::fromStdString(TextToUtf8(source.GetHelloReply())));
}

void VCommDialog::OnModel(int nModel) {
  m_settings.m_nModel = nModel;
  ShowScanButton();
  // The model is stored before ShowScanButton reads it, and the live link switches at once.
  m_link.SetMode(static_cast<uint8_t>(nModel));
}

void VCommDialog::OnPortSelected() {
  UpdateData(true);
  m_link.Source().SetPortName(m_settings.m_strPort);
  m_link.Open();
  UpdateData(false);
}

void VCommDialog::OnRestartPort() {
  UpdateData(true);
  // The link is closed before the port name changes, so it reopens on the new name.
  m_link.Close();
  m_link.Source().SetPortName(m_settings.m_strPort);
  // A model in range is applied again through SetMode. Any other value, such as -1 when no radio
  // button is checked, falls back to a plain Open.
  if (m_settings.m_nModel >= kModeSerial && m_settings.m_nModel <= kModeWifi)
    m_link.SetMode(static_cast<uint8_t>(m_settings.m_nModel));
  else
    m_link.Open();
}

void VCommDialog::OnScan() {
  UpdateData(true);
  J1708DataSource& source = m_link.Source();
  // The Wi-Fi model sets an address and port instead of a serial port. The link reopens only when
  // that dialog is accepted.
  if (m_settings.m_nModel == kModeWifi) {
    IPSettingsDlg dialog(this);
    dialog.m_strIpAddress = source.GetIpAddress();
    dialog.m_wIpPort = source.GetIpPort();
    dialog.OnInitDialog();
    if (RunModalDialog(dialog) == QDialog::Accepted) {
      source.SetIpAddress(dialog.m_strIpAddress);
      source.SetIpPort(dialog.m_wIpPort);
      m_link.Open();
    }
  } else {
    VPortScanDlg dialog(this);
    // The scanner works with a 0/1 USB flag. On OK, that flag becomes the model value stored at
    // 356.
    dialog.m_byUsb = m_settings.m_nModel == kModeUsb ? 1 : 0;
    dialog.m_strPort = m_settings.m_strPort;
    dialog.OnInitDialog();
    if (RunModalDialog(dialog) == QDialog::Accepted) {
      m_settings.m_nModel = dialog.m_byUsb;
      m_settings.m_strPort = dialog.m_strPort;
      source.SetPortName(m_settings.m_strPort);
      m_link.Open();
      // The port is opened under its new name first, and then the scanner's model is applied.
      m_link.SetMode(static_cast<uint8_t>(m_settings.m_nModel));
    }
  }
  // The model or port may have changed, so the controls and the button text are shown again.
  UpdateData(false);
  ShowScanButton();
}

void VCommDialog::OnAdvanced() {
  if (m_settings.m_nModel != kModeUsb) {
    ShowMessageBox("USB QUB Required for this feature.", "Version Check");
    return;
  }
  VAdvancedQUBDlg dialog(m_link.Source(), this);
  // The delay passes as an int. On return it is clamped to 0..255 before narrowing to a byte, so
  // 300 comes back as 255 instead of wrapping to 44.
  dialog.m_nTxDelay = m_settings.m_byTxDelay;
  dialog.OnInitDialog();
  RunModalDialog(dialog);
  // However the dialog was closed: the delay it set is the link's already.
  m_settings.m_byTxDelay = static_cast<uint8_t>(std::clamp(dialog.m_nTxDelay, 0, 255));
}

std::string VCommDialog::ConfiguredPortText() const {
  J1708DataSource& source = m_link.Source();
  LinkAdvice::Facts facts = LinkAdvice::Gather(source, source.GetLinkStatus(), source.GetLinkCause());
  // During a replay, the link's own facts give the text, and the set port is not checked.
  if (facts.bReplay) {
    // Said as the main screen says it while the recording cannot be read.
    const std::string advice = LinkAdvice::Text(facts);
    return advice.empty() ? "The recorded drive " + facts.port + " plays: no port is used." : advice + ".";
  }
  if (m_settings.m_nModel == kModeWifi) return "The Wi-Fi box needs no serial port.";
  // The name shown is the device path that the set port resolves to.
  const std::string port = SerialPort::DevicePathFor(m_settings.m_strPort);
  const QubConnection::PortCheck check = source.CheckPort(m_settings.m_strPort);
  // The port the link already holds is not opened again. The text reports the link's status
  // instead.
  if (check.bLinkHasIt) {
    // How the link stands on it, in the main screen's words (which name the port as the link does).
    facts.status = source.GetLinkStatus();
    if (facts.status == kLinkOk) return "Tyrna has the port set, " + port + ", open, and the box on it sends data.";
    const std::string advice = LinkAdvice::Text(facts);
    if (!advice.empty()) return advice + ".";
    return "Tyrna has the port set, " + port + ", open, and waits for the box on it to send.";
  }
  // A check with no cause means the port opened and closed cleanly.
  if (check.cause.cause == kCauseNone) return "The port set, " + port + ", is there, and it opens at 9600 baud, 8N1.";
  // Why the port set does not open, as the main screen words the link's failure to open it.
  facts.status = kLinkPortFailure;
  facts.cause = check.cause.cause;
  facts.nErrno = check.cause.nErrno;
  facts.port = port;
  // The group facts are cleared before AddDeviceGroup, so none of those that Gather recorded carry
  // over to this port.
  facts.group.clear();
  facts.bInGroup = false;
  LinkAdvice::AddDeviceGroup(facts);
  return LinkAdvice::Text(facts) + ".";
}

// Each line reads "  <row text> (<device>): you may …". The device part appears only when the
// listed path differs from the device.
void VCommDialog::OnCheckDevices() {
  const std::vector<SerialPortEntry> entries = SerialPortList::List();
  std::string text = ConfiguredPortText() + "\n\nSerial ports of this computer:\n";
  if (entries.empty()) text += "  none found\n";
  bool bRefused = false;
  for (const SerialPortEntry& entry : entries) {
    text += "  " + SerialPortList::RowText(entry, 0);
    if (entry.path != entry.device) text += " (" + entry.device + ")";
    if (SerialDevices::MayOpen(entry.path)) {
      text += ": you may open it\n";
    } else {
      bRefused = true;
      const std::string group = SerialDevices::GroupOf(entry.path);
      // The group is named only when GroupOf finds one.
      text += ": you may not open it" + (group.empty() ? std::string() : " (group " + group + ")") + "\n";
    }
  }
  // The superuser opens every port; a user who may open those there needs nothing more.
  if (::geteuid() != 0 && bRefused) {
    text += "\nSerial ports need membership of the " + std::string(SerialDevices::kSerialGroup) + " group. ";
    text += SerialDevices::IsMemberOf(SerialDevices::kSerialGroup)
                ? "You are a member of it."
                : "You are not a member of it: an administrator can add you, and it counts from your next login.";
  }
  // The whole report appears in a single message box.
  ShowMessageBox(text, "Serial Ports");
}

// The reply shows up in the hello field on later ticks, since OnTimer reads GetHelloReply.
void VCommDialog::OnTestWifiHello() { m_link.Source().QueueText(QubCommands::HelloTest()); }

void VCommDialog::OnDatabusChanged(int nIndex) {
  // An index of -1 (an empty combo box) is ignored, so the setting keeps its last bus.
  if (nIndex >= 0) m_settings.m_nDatabus = nIndex;
}

// The timer is stopped first, so no tick runs after the final take.
void VCommDialog::accept() {
  m_timer.stop();
  UpdateData(true);
  QDialog::accept();
}

// Nothing is taken here, but m_settings still holds whatever earlier ticks and handlers took.
void VCommDialog::reject() {
  m_timer.stop();
  QDialog::reject();
}
