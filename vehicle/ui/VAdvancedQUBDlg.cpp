/*
 * Shows the QUB link's counters and registers in read-only fields that each timer tick refreshes
 * from the data source. It also lets the user step the bit gap and CAN cycle size, toggle or zero
 * the fuelmeter, and set the USB transmit delay. Each tick also queues one step of a cycle of box
 * queries and register reads. The buttons never write the fields: they queue commands, and the
 * fields show whatever the source's snapshot and registers hold at the next tick. OnInitDialog
 * starts the timer, and Done or closing stops it.
 */
#include "vehicle/ui/VAdvancedQUBDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <array>
#include <cstdio>

#include "platform/TextCodec.h"
#include "platform/TypedNumber.h"
#include "platform/UserInterface.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/QubCommands.h"

namespace {

// The bit gap the buttons move within, and the CAN cycle size.
constexpr uint8_t kMinBitGap = 5;
// These are the limits the down and up buttons test before stepping, so the gap they send stays
// within 4 to 250.
constexpr uint8_t kMaxBitGap = 249;
constexpr uint8_t kMinCanCycle = 1;
constexpr uint8_t kMaxCanCycle = 99;
// The highest USB transmit delay the edit accepts; the lowest is 0.
constexpr int kMaxTxDelay = 255;

// A count right-aligned in six places.
QString Count(long long value) {
  // Thirty-two characters hold any long long with its sign, so the text is never cut. For example,
  // 42 becomes "    42", and a value wider than six places is shown in full.
  char text[32];
  std::snprintf(text, sizeof text, "%6lld", value);
  return QString::fromLatin1(text);
}

QPushButton* SmallButton(const char* text, const char* name, QWidget* pParent) {
  auto* button = new QPushButton(QString::fromLatin1(text), pParent);
  button->setObjectName(QString::fromLatin1(name));
  // Not auto-default, so pressing Enter in a field does not press this small button.
  button->setAutoDefault(false);
  button->setMaximumWidth(32);
  return button;
}

}  // namespace

VAdvancedQUBDlg::VAdvancedQUBDlg(J1708DataSource& source, QWidget* pParent) : QDialog(pParent), m_source(source) {
  setWindowTitle(QStringLiteral("Advanced QUB Properties"));
  auto* form = new QFormLayout;
  // With extra buttons, the field shares its row with them and takes the spare width (stretch 1).
  const auto add = [&](const char* label, const char* name, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
    QLineEdit* field = AddField(label, name);
    if (!extra) {
      form->addRow(QString::fromLatin1(label), field);
      return field;
    }
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(extra);
    if (extra2) row->addWidget(extra2);
    form->addRow(QString::fromLatin1(label), row);
    return field;
  };

  QPushButton* bitGapUp = SmallButton("+", "bitGapUp", this);
  QPushButton* bitGapDown = SmallButton("-", "bitGapDown", this);
  QPushButton* canCycleUp = SmallButton("+", "canCycleUp", this);
  QPushButton* canCycleDown = SmallButton("-", "canCycleDown", this);
  m_pJ1708Performance = add("J1708 Performance", "j1708Performance");
  m_pGoodPackets = add("Good Packets", "goodPackets");
  m_pErrors = add("Errors", "errors");
  m_pBytesRead = add("Bytes Read", "bytesRead");
  m_pBytesDiscarded = add("Bytes Discarded", "bytesDiscarded");
  m_pBitGap = add("Bit Gap", "bitGap", bitGapUp, bitGapDown);
  m_pPacketsReceived = add("Packets Rcvd", "packetsReceived");
  m_pPacketsMissed = add("Packets Missed", "packetsMissed");
  m_pUsbOverflows = add("USB Overflows", "usbOverflows");
  m_pMessageRate = add("Messages/sec", "messageRate");
  m_pCanCycle = add("CAN Cycle Size", "canCycle", canCycleUp, canCycleDown);
  m_pVersion = add("QUB Version", "version");

  m_pFuelmeter = new QCheckBox(QStringLiteral("QUB Fuelmeter"), this);
  m_pFuelmeter->setObjectName(QStringLiteral("fuelmeter"));
  auto* zero = new QPushButton(QStringLiteral("Zero Fuelmeter"), this);
  zero->setObjectName(QStringLiteral("zeroFuelmeter"));
  zero->setAutoDefault(false);
  auto* fuelRow = new QHBoxLayout;
  fuelRow->addWidget(m_pFuelmeter);
  fuelRow->addWidget(zero);
  fuelRow->addStretch(1);
  form->addRow(fuelRow);

  m_pUsbTxStatus = add("USB Tx Status", "usbTxStatus");
  m_pTxDelay = new QLineEdit(this);
  m_pTxDelay->setObjectName(QStringLiteral("txDelay"));
  auto* test = new QPushButton(QStringLiteral("Test"), this);
  test->setObjectName(QStringLiteral("test"));
  test->setAutoDefault(false);
  auto* delayRow = new QHBoxLayout;
  delayRow->addWidget(m_pTxDelay, 1);
  delayRow->addWidget(test);
  form->addRow(QStringLiteral("USB Tx Delay"), delayRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Done"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(bitGapUp, &QPushButton::clicked, this, &VAdvancedQUBDlg::OnBitGapUp);
  connect(bitGapDown, &QPushButton::clicked, this, &VAdvancedQUBDlg::OnBitGapDown);
  connect(canCycleUp, &QPushButton::clicked, this, &VAdvancedQUBDlg::OnCanCycleUp);
  connect(canCycleDown, &QPushButton::clicked, this, &VAdvancedQUBDlg::OnCanCycleDown);
  connect(m_pFuelmeter, &QCheckBox::clicked, this, &VAdvancedQUBDlg::OnFuelmeter);
  connect(zero, &QPushButton::clicked, this, &VAdvancedQUBDlg::OnZeroFuelmeter);
  connect(test, &QPushButton::clicked, this, &VAdvancedQUBDlg::OnTest);
  connect(m_pTxDelay, &QLineEdit::textEdited, this, &VAdvancedQUBDlg::OnTxDelayChanged);
  connect(buttons, &QDialogButtonBox::accepted, this, &VAdvancedQUBDlg::accept);
}

QLineEdit* VAdvancedQUBDlg::AddField(const char*, const char* name) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QString::fromLatin1(name));
  // Read-only because OnTimer rewrites every such field on each tick.
  field->setReadOnly(true);
  return field;
}

void VAdvancedQUBDlg::OnInitDialog() {
  m_pTxDelay->setText(QString::number(m_nTxDelay));
  // The timer and the reset both run here on the user-interface thread, so the first tick still
  // sees step 0 and moves to step 1.
  m_timer.start(kTimerMs, this);
  m_nPollStep = 0;
  // Clears a "Suppressed" left from an earlier showing, since OnTimer only ever sets that text and
  // never clears it.
  m_pJ1708Performance->clear();
}

void VAdvancedQUBDlg::timerEvent(QTimerEvent* pEvent) {
  // Only this dialog's own timer drives OnTimer; any other timer event goes on to QDialog.
  if (pEvent->timerId() == m_timer.timerId()) {
    OnTimer();
    return;
  }
  QDialog::timerEvent(pEvent);
}

void VAdvancedQUBDlg::OnTimer() {
  // The snapshot is taken once per tick and feeds every counter field below.
  const LinkCounters::Values counters = m_source.Snapshot();
  m_pGoodPackets->setText(Count(counters.m_nGoodPackets));
  m_pErrors->setText(Count(counters.m_nBadPackets));
  m_pBytesRead->setText(Count(counters.m_nBoxBytesRead));
  m_pBytesDiscarded->setText(Count(counters.m_nBoxBytesDiscarded));
  m_pBitGap->setText(Count(counters.m_byBitGap));
  m_pPacketsReceived->setText(Count(counters.m_wJ1939Received));
  m_pPacketsMissed->setText(Count(counters.m_wJ1939Missed));
  m_pUsbOverflows->setText(Count(counters.m_wUsbOverflows));
  m_pMessageRate->setText(Count(counters.m_nMessageRate));
  m_pCanCycle->setText(Count(m_source.GetRegister(QubCommands::kCanCycleRegister)));
  m_pVersion->setText(QString::fromStdString(TextToUtf8(m_source.GetVersion())));
  m_pUsbTxStatus->setText(counters.m_bUsbTxError ? QStringLiteral("Error") : QStringLiteral("Ok"));
  // The check box follows the register, not the user's click, so after OnFuelmeter queues a write
  // the box shows the new state only when GetRegister returns it.
  m_pFuelmeter->setChecked(m_source.GetRegister(QubCommands::kFuelmeterRegister) != 0);

  // Step 1 comes first: "Z", the two register reads, a pause, "?" and "Z" again, ...
  m_nPollStep = (m_nPollStep + 1) % kPollSteps;
  // Step 0 comes only when the count wraps at kPollSteps, and it sends the same query as steps 5
  // and 9.
  switch (m_nPollStep) {
    case 0:
    case 5:
    case 9:
      m_source.QueueText(QubCommands::BoxQuery());
      break;
    case 1:
    case 6:
    case 10:
      m_source.QueueText(QubCommands::BoxQueryZ());
      break;
    case 2:
      m_source.QueueText(QubCommands::ReadRegister(QubCommands::kFuelmeterRegister));
      break;
    case 3:
      m_source.QueueText(QubCommands::ReadRegister(QubCommands::kCanCycleRegister));
      break;
    default:
      break;
  }
  // Once suppressed, the field says so until the dialog closes.
  if (counters.m_bJ1708Suppressed) m_pJ1708Performance->setText(QStringLiteral("Suppressed"));
}

void VAdvancedQUBDlg::OnTxDelayChanged() {
  // Told at every change, so the edit keeps the focus and the text it has.
  const auto taken =
      TypedNumber::TakeInteger(m_pTxDelay->text().toStdString(), 0, kMaxTxDelay, TypedNumber::Holder::Byte);
  // A refused value leaves m_nTxDelay and the source's delay as they were. textEdited fires only
  // on the user's typing, not on the setText in OnInitDialog.
  if (!taken.value) {
    ShowMessageBox(taken.refusal);
  } else {
    m_nTxDelay = static_cast<int>(*taken.value);
    m_source.SetTxDelay(m_nTxDelay);
  }
  // A test packet goes out after every edit, whether the value was taken or refused.
  SendTestPacket();
}

void VAdvancedQUBDlg::OnTest() { SendTestPacket(); }

void VAdvancedQUBDlg::SendTestPacket() {
  // Ten zero bytes, handed to SendPacket as one packet.
  const std::array<uint8_t, 10> zeros{};
  m_source.SendPacket(zeros.data(), static_cast<uint8_t>(zeros.size()));
}

void VAdvancedQUBDlg::OnBitGapUp() {
  const uint8_t gap = m_source.Snapshot().m_byBitGap;
  // Reads the gap from a fresh snapshot, not from the field. From 249 it sends 250; above 249
  // nothing is sent.
  if (gap <= kMaxBitGap) m_source.QueueText(QubCommands::SetBitGap(static_cast<uint8_t>(gap + 1)));
}

void VAdvancedQUBDlg::OnBitGapDown() {
  const uint8_t gap = m_source.Snapshot().m_byBitGap;
  // From 5 it sends 4; below 5 nothing is sent.
  if (gap >= kMinBitGap) m_source.QueueText(QubCommands::SetBitGap(static_cast<uint8_t>(gap - 1)));
}

void VAdvancedQUBDlg::OnCanCycleUp() {
  uint8_t size = m_source.GetRegister(QubCommands::kCanCycleRegister);
  // Clamped to 1 to 99; at a limit, the unchanged value is written again.
  if (size < kMaxCanCycle) ++size;
  m_source.QueueText(QubCommands::WriteRegister(QubCommands::kCanCycleRegister, size));
}

void VAdvancedQUBDlg::OnCanCycleDown() {
  uint8_t size = m_source.GetRegister(QubCommands::kCanCycleRegister);
  if (size > kMinCanCycle) --size;
  m_source.QueueText(QubCommands::WriteRegister(QubCommands::kCanCycleRegister, size));
}

void VAdvancedQUBDlg::OnFuelmeter() {
  // Toggles from the register's value, not from the check box, whose state the click has just
  // flipped.
  const bool on = m_source.GetRegister(QubCommands::kFuelmeterRegister) != 0;
  m_source.QueueText(QubCommands::WriteRegister(QubCommands::kFuelmeterRegister, on ? 0 : 1));
}

void VAdvancedQUBDlg::OnZeroFuelmeter() { m_source.QueueText(QubCommands::ZeroFuelmeter()); }

void VAdvancedQUBDlg::accept() {
  // Stopping the timer keeps OnTimer from queuing more commands after the dialog closes; reject
  // does the same for Escape and the close box.
  m_timer.stop();
  QDialog::accept();
}

void VAdvancedQUBDlg::reject() {
  m_timer.stop();
  QDialog::reject();
}
