#pragma once
// The serial ports of this machine as the communication dialogs list them: the ports the system
// reports (through Qt Serial Port), each under its stable name where udev gives it one (a link in
// /dev/serial/by-id, which survives re-plugging while /dev/ttyUSB0 may come back as ttyUSB1), and
// the devices linked from that folder that the system does not report. Each comes with what the
// adapter calls itself and its maker, as far as they are known.
//
// The USB box (QX201) is recognised by the name "Tyrna" in its description, its maker, or its
// stable name, which udev makes from the adapter's USB vendor and product names.

#include <string>
#include <vector>

struct SerialPortEntry {
  std::string path;         // the name to open and to save: the stable name where there is one
  std::string device;       // the device it leads to
  std::string description;  // what the adapter calls itself ("FT232R USB UART"); may be empty
  std::string maker;        // the adapter's maker; may be empty
  bool bUsbBox = false;     // a QX201
};

class SerialPortList {
public:
  // The ports, sorted by path.
  static std::vector<SerialPortEntry> List();
  // The folder of stable names (SerialDevices::kStableNameFolder unless set).
  static void SetStableNameFolder(const std::string& folder);
  static std::string StableNameFolder();

  static bool IsUsbBox(const std::string& description, const std::string& maker, const std::string& path);
  // The entry that opens the same device as a port setting (a path, or "COMn"); -1 when none does.
  static int FindDevice(const std::vector<SerialPortEntry>& entries, const std::string& port);
  // "path description maker", the path padded to pathWidth, without blanks at the end.
  static std::string RowText(const SerialPortEntry& entry, size_t pathWidth);
};
