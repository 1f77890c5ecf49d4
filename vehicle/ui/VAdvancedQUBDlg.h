#pragma once
// "Advanced QUB Properties": the USB box's own statistics and registers, and its settings. Twice a
// second the fields are rewritten from the data source and the next command of a cycle of
// thirteen steps goes to the box: the two polls ("?" and "Z") and the reads of registers 1 (fuel
// meter on) and 6 (CAN cycle size), whose answers the next ticks show. The "+" and "-" buttons,
// the fuel meter check box and "Zero Fuelmeter" send the box's commands; the fields change when
// the box reports back. "USB Tx Delay" sets the pause between two bytes sent, and each change of
// it, like "Test", sends a test message of ten zero bytes.
//
// What the box sends (its version above all) is shown as plain text.

#include <QBasicTimer>
#include <QDialog>

class J1708DataSource;
class QCheckBox;
class QLineEdit;
class QPushButton;

class VAdvancedQUBDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kTimerMs = 500;
  static constexpr int kPollSteps = 13;

  VAdvancedQUBDlg(J1708DataSource& source, QWidget* pParent = nullptr);

  // The transmit delay in milliseconds (0 to 255): filled by the caller, read back afterwards.
  int m_nTxDelay = 0;

  // Shows the data, starts the timer at poll step 0.
  void OnInitDialog();
  // One tick: the fields, then the step's command.
  void OnTimer();
  int PollStep() const { return m_nPollStep; }

  // The controls' handlers.
  void OnTxDelayChanged();
  void OnTest();
  void OnBitGapUp();
  void OnBitGapDown();
  void OnCanCycleUp();
  void OnCanCycleDown();
  void OnFuelmeter();
  void OnZeroFuelmeter();

  void accept() override;
  void reject() override;

protected:
  void timerEvent(QTimerEvent* pEvent) override;

private:
  void SendTestPacket();
  QLineEdit* AddField(const char* label, const char* name);

  J1708DataSource& m_source;
  QBasicTimer m_timer;
  int m_nPollStep = 0;

  QLineEdit* m_pJ1708Performance;
  QLineEdit* m_pGoodPackets;
  QLineEdit* m_pErrors;
  QLineEdit* m_pBytesRead;
  QLineEdit* m_pBytesDiscarded;
  QLineEdit* m_pBitGap;
  QLineEdit* m_pPacketsReceived;
  QLineEdit* m_pPacketsMissed;
  QLineEdit* m_pUsbOverflows;
  QLineEdit* m_pMessageRate;
  QLineEdit* m_pCanCycle;
  QLineEdit* m_pVersion;
  QCheckBox* m_pFuelmeter;
  QLineEdit* m_pUsbTxStatus;
  QLineEdit* m_pTxDelay;
};
