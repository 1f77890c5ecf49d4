#include "vehicle/ui/IPSettingsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/NetworkAddress.h"
#include "platform/UserInterface.h"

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

void IPSettingsDlg::OnInitDialog() { UpdateData(false); }

bool IPSettingsDlg::UpdateData(bool take) {
  if (!take) {
    m_pAddressEdit->setText(QString::fromStdString(m_strIpAddress));
    m_pPortEdit->setText(QString::number(m_wIpPort));
    return true;
  }
  const std::string address = m_pAddressEdit->text().trimmed().toStdString();
  if (!NetworkAddress::IsAddressOrHostName(address)) {
    ShowMessageBox("IP Address: enter a dotted address such as 169.254.0.2, or a host name.");
    m_pAddressEdit->setFocus();
    m_pAddressEdit->selectAll();
    return false;
  }
  const std::optional<uint16_t> port = NetworkAddress::ParsePort(m_pPortEdit->text().toStdString());
  if (!port) {
    ShowMessageBox("IP Port: enter an integer between 1 and 65535.");
    m_pPortEdit->setFocus();
    m_pPortEdit->selectAll();
    return false;
  }
  m_strIpAddress = address;
  m_wIpPort = *port;
  return true;
}

void IPSettingsDlg::accept() {
  if (UpdateData(true)) QDialog::accept();
}
