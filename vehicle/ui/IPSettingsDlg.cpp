/*
 * Lays out the IP Settings dialog and moves the Wi-Fi box's address and port between its two edits
 * and the public data members. The caller fills the members, calls OnInitDialog to show them, and
 * reads them back after OK. OK closes the dialog only once both fields can be taken.
 */
#include "vehicle/ui/IPSettingsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/kit/TypedNumberEdit.h"
#include "platform/NetworkAddress.h"
#include "platform/TypedNumber.h"

IPSettingsDlg::IPSettingsDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("IP Settings"));
  m_pAddressEdit = new QLineEdit(this);
  m_pAddressEdit->setObjectName(QStringLiteral("ipAddress"));
  m_pPortEdit = new QLineEdit(this);
  m_pPortEdit->setObjectName(QStringLiteral("ipPort"));
  auto* addressLabel = new QLabel(QStringLiteral("IP Address"), this);
  addressLabel->setBuddy(m_pAddressEdit);
  auto* portLabel = new QLabel(QStringLiteral("IP Port"), this);
  portLabel->setBuddy(m_pPortEdit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* grid = new QGridLayout;
  grid->addWidget(addressLabel, 0, 0);
  grid->addWidget(m_pAddressEdit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Use 169.254.0.2 for Ad Hoc or AP mode"), this), 0, 2);
  grid->addWidget(portLabel, 1, 0);
  grid->addWidget(m_pPortEdit, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Default is 51966"), this), 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &IPSettingsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &IPSettingsDlg::reject);
}

// Must come after the caller has set m_strIpAddress and m_wIpPort, since it copies them into the
// edits.
void IPSettingsDlg::OnInitDialog() { UpdateData(false); }

bool IPSettingsDlg::UpdateData(bool take) {
  if (!take) {
    m_pAddressEdit->setText(QString::fromStdString(m_strIpAddress));
    m_pPortEdit->setText(QString::number(m_wIpPort));
    return true;
  }
  // The address is trimmed before it is checked, so blanks around it are neither refused nor
  // stored.
  const std::string address = m_pAddressEdit->text().trimmed().toStdString();
  if (!NetworkAddress::IsAddressOrHostName(address)) {
    TypedNumberEdit::Refuse(m_pAddressEdit, "IP Address: enter a dotted address such as 169.254.0.2, or a host name.");
    return false;
  }
  // The port's text is taken as a whole number from 1 to NetworkAddress::kLargestPort; anything
  // else leaves port.value empty, with the refusal to show.
  const TypedNumber::Taken<int64_t> port = TypedNumber::TakeInteger(
      TypedNumberEdit::Text(m_pPortEdit), 1, NetworkAddress::kLargestPort, TypedNumber::Holder::Unsigned);
  if (!port.value) {
    TypedNumberEdit::Refuse(m_pPortEdit, "IP Port: " + port.refusal);
    return false;
  }
  // Both members change only here, after both checks pass, so a refused port also leaves the old
  // address in place.
  m_strIpAddress = address;
  m_wIpPort = static_cast<uint16_t>(*port.value);
  return true;
}

void IPSettingsDlg::accept() {
  if (UpdateData(true)) QDialog::accept();
}
