#pragma once
// "IP Settings": the Wi-Fi box's address and TCP port. OK takes them only when the address is a
// dotted address or a host name and the port a whole number from 1 to 65535; otherwise a message
// names the field (for the port, with the message every dialog gives a number out of its range),
// the field gets the focus with its text selected, and the dialog stays open.

#include <QDialog>
#include <cstdint>
#include <string>

class QLineEdit;

class IPSettingsDlg : public QDialog {
  Q_OBJECT

public:
  explicit IPSettingsDlg(QWidget* pParent = nullptr);

  // The dialog's data: filled by the caller, returned after OK.
  std::string m_strIpAddress;
  uint16_t m_wIpPort = 0;

  void OnInitDialog();
  // Copies the controls into the data (take) or the data into the controls. Taking fails, with a
  // message naming the field, on an address or port that cannot be used.
  bool UpdateData(bool take);
  void accept() override;

private:
  QLineEdit* m_pAddressEdit;
  QLineEdit* m_pPortEdit;
};
