#pragma once
// "Sound Effect": one alarm's parameter (the sorted list of every parameter's Name), trigger
// value, relation (Over, Under), repetition (Once Only, Every 15 Seconds, Every Minute, Repeat
// Continuously) and sound file, with Browse to choose the file and Test to hear it. The caller
// fills the members; DoModal shows them and, on OK, leaves the dialog's values in them. OK
// refuses a trigger value that is not a number ("Please enter a number.") and keeps the dialog
// open.
//
// Test plays the sound that the Sound edit names now, without holding up the window (the tick,
// the link and the alarms go on); the dialog's controls stay disabled until that sound has ended.

#include <QDialog>
#include <cstdint>
#include <string>

class QButtonGroup;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class VParameterListBox;

class VAlarmItemDlg : public QDialog {
  Q_OBJECT

public:
  explicit VAlarmItemDlg(QWidget* pParent = nullptr);

  uint16_t m_wPid = 0;
  float m_fValue = 0.0f;
  int m_nRepetition = -1;  // radio index 0 to 3; -1 while none is chosen
  int m_nRelation = -1;    // radio index 0 (Over) or 1 (Under); -1 while none is chosen
  std::string m_strFileName;

  // The members into the controls, then the dialog modally (through the program's dialog runner).
  int DoModal();
  // The members into the controls, or with bSaveAndValidate from them: false (after the message)
  // when the trigger value is not a number, the members then as they were.
  bool UpdateData(bool bSaveAndValidate);

  void OnBrowse();
  void OnTest();
  bool IsTesting() const { return m_bTesting; }

  void accept() override;
  void reject() override;

  VParameterListBox* ParameterList() const { return m_pList; }
  QLineEdit* ValueEdit() const { return m_pValue; }
  QLineEdit* SoundEdit() const { return m_pSound; }
  QButtonGroup* Relations() const { return m_pRelation; }
  QButtonGroup* Repetitions() const { return m_pRepetition; }
  QPushButton* BrowseButton() const { return m_pBrowse; }
  QPushButton* TestButton() const { return m_pTest; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }
  // Everything the user can touch.
  QWidget* Body() const { return m_pBody; }

private:
  QWidget* m_pBody;
  VParameterListBox* m_pList;
  QLineEdit* m_pValue;
  QButtonGroup* m_pRelation;
  QButtonGroup* m_pRepetition;
  QLineEdit* m_pSound;
  QPushButton* m_pBrowse;
  QPushButton* m_pTest;
  QDialogButtonBox* m_pButtons;
  bool m_bTesting = false;
};
