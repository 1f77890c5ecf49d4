#pragma once
// Advanced, Raw Log: the "Raw Data Logging" dialog. The user names a file ("Log File", or
// "Select File" to choose one) and turns the raw log on with "Start" and off with "Stop"; the log
// itself is g_rawLog, written by the data source's polls. Closing the dialog leaves the recording
// as it is. While recording, the name cannot be changed.

#include <QDialog>
#include <string>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

class VRawLog : public QDialog {
  Q_OBJECT

public:
  // fileName: the name the edit shows; radio: 0 shows Start (recording), 1 shows Stop, -1 neither.
  VRawLog(const std::string& fileName, int radio, QWidget* pParent = nullptr);

  // The menu command: the dialog with g_strRawLogFileName and the recording state, modally;
  // afterwards its file name is g_strRawLogFileName.
  static void OnRawLog(QWidget* pParent);

  // The dialog's data, as last taken from or shown in the controls.
  const std::string& FileName() const { return m_strFileName; }

  // The button handlers.
  void OnSelectFile();
  void OnStart();
  void OnStop();

  void accept() override;

private:
  // Copies the controls into the data (take) or the data into the controls (show).
  void UpdateData(bool take);
  // The file name and its chooser are usable only while nothing records.
  void EnableNameControls(bool enable);

  std::string m_strFileName;
  int m_nRadio;
  QLineEdit* m_pFileEdit;
  QPushButton* m_pSelectButton;
  QRadioButton* m_pStartRadio;
  QRadioButton* m_pStopRadio;
  QButtonGroup* m_pRadios;  // ids: 0 Start, 1 Stop
};
