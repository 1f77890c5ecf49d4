#pragma once
// Advanced, Data Logging: the "Data Log Settings" dialog. The user chooses the parameters to log
// (at most 99), the seconds between rows, the log file, whether logging starts with the program
// and whether it goes on with the engine stopped. "Start" turns the logger (g_pDataLog) on at
// once with the dialog's choices, "Stop" turns it off; either stands whether the dialog then ends
// with OK or Cancel. The command copies the dialog's values back into the logger on OK.
//
// A typed log name has its file part lower-cased and ".txt" added unless it ends in ".txt"
// ("Logs/Log1" logs into "Logs/log1.txt") by Start, Clear Log and OK alike; the program's own data
// files and names that give no file are refused with a message (the dialog stays open), and Start
// and Clear Log refuse an existing file that is not a data log. A log that cannot be made or
// written is said (Start: see VDataLog::Start; Clear Log: the file and the reason). While the
// logger runs, its file cannot be changed: the name, "Select File" and "Clear Log" are disabled.

#include <QDialog>
#include <string>

#include "tools/DataLogSettings.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VParameterListBox;

class VLogDlg : public QDialog {
  Q_OBJECT

public:
  explicit VLogDlg(QWidget* pParent = nullptr);

  // The settings the command gives before OnInitDialog; after OK, what the user chose (the log
  // file's name as OK took it).
  void SetSettings(const DataLogSettings& settings) { m_settings = settings; }
  const DataLogSettings& Settings() const { return m_settings; }

  // Puts the settings into the controls, selects the logged parameters, shows whether the logger
  // runs and locks the file controls while it does.
  void OnInitDialog();
  // Copies the controls into the settings (take) or the settings into the controls. Taking fails, with a
  // message and the focus on the field, when the time interval is not a number; a number outside
  // 1 to 3600 is taken as the nearest of the two.
  bool UpdateData(bool take);

  // The buttons.
  void OnSelectFile();
  void OnStart();
  void OnStop();
  void OnClearLog();
  void OnViewLog();

  void accept() override;

private:
  // The file name and the controls that change it are usable only while the logger is off.
  void EnableFileControls(bool enable);
  // The radio shows whether the logger runs.
  void ShowLoggerState();
  // The log file a typed name gives, or none (with a message) for one of the program's files or
  // a name that gives no file.
  bool TakeLogFileName(std::string& name);
  // Tells the user why the log file is refused, and puts the focus on its name.
  void RefuseFileName(const std::string& why);

  DataLogSettings m_settings;
  int m_nRadio = -1;  // 0 Start, 1 Stop; -1 neither
  VParameterListBox* m_pList;
  QRadioButton* m_pStartRadio;
  QRadioButton* m_pStopRadio;
  QButtonGroup* m_pRadios;  // ids: 0 Start, 1 Stop
  QLineEdit* m_pFrequencyEdit;
  QCheckBox* m_pAutoStartCheck;
  QCheckBox* m_pEngineOffCheck;
  QLineEdit* m_pFileEdit;
  QPushButton* m_pSelectButton;
  QPushButton* m_pClearButton;
  QPushButton* m_pViewButton;
};
