#pragma once
// What Advanced, Communications sets and the settings file keeps of the link: the box's port and
// model, the automatic restart, the bus selection and the transmit delay. The main view fills it
// from its settings and the link globals for the dialog (VCommDialog::SetSettings) and takes it
// back after OK (VCommDialog::Settings).

#include <cstdint>
#include <string>

struct CommSettings {
  std::string m_strPort;        // the port setting: a device path (or an old "COMn")
  int m_nModel = -1;            // 0 QX200 serial, 1 QX201 USB, 2 QX250 Wi-Fi; -1 none
  bool m_bAutoRestart = false;  // "AutoRestart"
  int m_nDatabus = 0;           // 0 Both, 1 J1708, 2 J1939
  uint8_t m_byTxDelay = 0;      // ms between two bytes sent; the Advanced dialog changes it
};
