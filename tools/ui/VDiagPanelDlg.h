#pragma once
// "Diagnostics Panel Options": the panel's own background colour with "Use Unique Color", and
// the warning background of the alarm, each on a colour button that opens the colour chooser. The
// panel fills the members in and calls UpdateData(false) before running the dialog; on OK it
// takes them back after UpdateData(true).

#include <QDialog>

#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class VColorButton;

class VDiagPanelDlg : public QDialog {
  Q_OBJECT

public:
  explicit VDiagPanelDlg(QWidget* pParent = nullptr);

  ColorRef m_crColor{0xFFFFFF};
  ColorRef m_crWarning{0x0000FF};
  bool m_bUseStaticColor = false;

  // The members into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  QCheckBox* UniqueCheck() const { return m_pUseStaticColor; }
  VColorButton* ColorButton() const { return m_pBtnColor; }
  VColorButton* WarningButton() const { return m_pBtnWarning; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  QCheckBox* m_pUseStaticColor;
  VColorButton* m_pBtnColor;
  VColorButton* m_pBtnWarning;
  QDialogButtonBox* m_pButtons;
};
