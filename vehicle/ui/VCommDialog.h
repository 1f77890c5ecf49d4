#pragma once
// Advanced, Communications: the "Communication Settings" dialog. The user picks the box model and
// its port (or, for the Wi-Fi box, its address), the automatic restart and the data bus, and
// watches the link: its status, the bytes read and the box's good and bad packets, refreshed
// twice a second, and the box's answer to "Test Wifi Hello".
//
// A change of model or port acts on the live link at once; the open itself runs off the window's
// thread (LinkTasks), so a box that does not answer, or a name that does not resolve, never holds
// the window up: the status shows each step as the link takes it. The main view's command copies
// the dialog's values into the settings after OK.
//
// Ports come from SerialPortList: each with its path, description and maker, under its stable
// name where it has one. "Check Device Manager" says whether the port set opens, found by opening
// it as the link does and closing it at once (J1708DataSource::CheckPort), and when not why, in
// the main screen's No Data words (LinkAdvice); the port the link has open is not opened again:
// it says how the link stands on it. It then lists the serial devices and whether this user may
// open each, and, to a user other than the superuser who may not open one of them, that serial
// ports need membership of the dialout group.
//
// While a recorded drive replays (the demonstration) there is no box or port to set: WatchReplay
// says so at the top of the dialog and disables every control that would change the link or the
// settings, so the drive plays on undisturbed; the status and counters show the replay, and
// Check Device Manager says that no port is used.

#include <QBasicTimer>
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "vehicle/link/CommSettings.h"

class LinkTasks;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class VCommDialog : public QDialog {
  Q_OBJECT

public:
  static constexpr int kTimerMs = 500;
  static constexpr const char* kReplayNote =
      "A recorded drive is playing (the demonstration), not a box: the port, the box model and the buses "
      "cannot be changed while it plays. Start Tyrna on a box to set them.";

  VCommDialog(LinkTasks& link, QWidget* pParent = nullptr);

  // The settings the command gives before OnInitDialog; after OK, what the user chose: as the
  // dialog last took them from its controls, the port scanner and the Advanced dialog.
  void SetSettings(const CommSettings& settings) { m_settings = settings; }
  const CommSettings& Settings() const { return m_settings; }

  // What the status fields show.
  std::string m_strStatus;
  std::string m_strByteCount;
  std::string m_strGoodPackets;
  std::string m_strBadPackets;

  // Empties the box's last hello reply, starts the timer, lists the ports and shows the data.
  void OnInitDialog();
  // The link is a replay: the note shows and the controls that change the link are disabled.
  void WatchReplay();
  // One tick: the link status, the counters and the hello reply.
  void OnTimer();

  // The controls' handlers.
  void OnModel(int nModel);
  void OnPortSelected();
  void OnRestartPort();
  void OnScan();
  void OnAdvanced();
  void OnCheckDevices();
  void OnTestWifiHello();
  void OnDatabusChanged(int nIndex);

  void accept() override;
  void reject() override;

protected:
  void timerEvent(QTimerEvent* pEvent) override;

private:
  // Copies the controls into the data (take) or the data into the controls.
  void UpdateData(bool take);
  // The port list: the ports found, and the port set when it is none of them.
  void FillPorts();
  // The item of a port in the list, added when missing; -1 for no port.
  int PortIndex(const std::string& port);
  void ShowScanButton();
  // What Check Device Manager says of the port set (the link's own facts during a replay).
  std::string ConfiguredPortText() const;

  LinkTasks& m_link;
  CommSettings m_settings;
  QBasicTimer m_timer;

  QLabel* m_pReplayNote;
  std::vector<QWidget*> m_linkControls;  // what WatchReplay disables

  QComboBox* m_pPort;
  QButtonGroup* m_pModels;  // ids 0, 1, 2
  QPushButton* m_pScan;
  QLineEdit* m_pStatus;
  QLineEdit* m_pByteCount;
  QLineEdit* m_pGoodPackets;
  QLineEdit* m_pBadPackets;
  QCheckBox* m_pAutoRestart;
  QLineEdit* m_pBus;
  QComboBox* m_pDatabus;
  QLineEdit* m_pHelloReply;
};
