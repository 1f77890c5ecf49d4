#pragma once
// "Clock": the background colour (a colour button) with "Use Unique Color", and whether the date
// and "AM"/"PM" are shown. The panel fills the flags and the button's colour in and puts them
// into the controls (UpdateData(false)); on OK it takes them back after UpdateData(true).

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class VColorButton;

class VClockDlg : public QDialog {
  Q_OBJECT

public:
  explicit VClockDlg(QWidget* pParent = nullptr);

  bool m_bUseStaticColor = false;
  bool m_bShowDate = false;
  bool m_bShowAmPm = false;

  // The flags into the checks, or with bSaveAndValidate from the checks.
  void UpdateData(bool bSaveAndValidate);

  VColorButton* ColorButton() const { return m_pColor; }
  QCheckBox* UseUniqueColorCheck() const { return m_pUseUniqueColor; }
  QCheckBox* ShowDateCheck() const { return m_pShowDate; }
  QCheckBox* ShowAmPmCheck() const { return m_pShowAmPm; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  QCheckBox* m_pUseUniqueColor;
  QCheckBox* m_pShowDate;
  QCheckBox* m_pShowAmPm;
  VColorButton* m_pColor;
  QDialogButtonBox* m_pButtons;
};
