#pragma once
// "Tire Gauge Settings": whether the tire panel shows each tire's status disc and pressure,
// whether the towed vehicle's axles are hidden, and the panel's own background colour with "Use
// Unique Color". The panel fills the flags and the button's colour in and puts them into the
// controls (UpdateData(false)); on OK it takes them back after UpdateData(true).

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class VColorButton;

class VTirePanelDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTirePanelDlg(QWidget* pParent = nullptr);

  bool m_bShowValue = false;
  bool m_bShowIcon = false;
  bool m_bUseStaticColor = false;
  bool m_bDetachTowed = false;

  // The flags into the checks, or with bSaveAndValidate from the checks.
  void UpdateData(bool bSaveAndValidate);

  VColorButton* ColorButton() const { return m_pColor; }
  QCheckBox* ShowIconCheck() const { return m_pShowIcon; }
  QCheckBox* ShowValueCheck() const { return m_pShowValue; }
  QCheckBox* DetachTowedCheck() const { return m_pDetachTowed; }
  QCheckBox* UseUniqueColorCheck() const { return m_pUseUniqueColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  QCheckBox* m_pShowIcon;
  QCheckBox* m_pShowValue;
  QCheckBox* m_pDetachTowed;
  QCheckBox* m_pUseUniqueColor;
  VColorButton* m_pColor;
  QDialogButtonBox* m_pButtons;
};
