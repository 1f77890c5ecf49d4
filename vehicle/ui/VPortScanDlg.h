#pragma once
// "Port Scanner": the serial ports of this machine, one row each with its path, description and
// maker, in a fixed-width font. A USB box (QX201) found among them is selected; when there are
// several, the last. OK or a double click on a row returns the row's port and whether it is a
// USB box; OK without a selected row returns the port and flag the dialog was given.

#include <QDialog>
#include <cstdint>
#include <string>

class QListWidget;

class VPortScanDlg : public QDialog {
  Q_OBJECT

public:
  explicit VPortScanDlg(QWidget* pParent = nullptr);

  // The dialog's data: filled by the caller, returned after OK.
  std::string m_strPort;  // the chosen port
  uint8_t m_byUsb = 0;    // 1 when the chosen port is a USB box

  // Lists the ports.
  void OnInitDialog();
  // "Scan Again": empties the list and lists the ports again.
  void OnScanAgain();
  void accept() override;

private:
  void ListPorts();

  QListWidget* m_pList;
};
