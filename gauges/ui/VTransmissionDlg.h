#pragma once
// "Transmission Indicator Properties": which of the two characters to show ("Show Gear Selected",
// "Show Gear Attained"), their alignment, and the background colour with "Use Unique Color". The
// panel sets the members, the dialog runs, and on OK the panel takes them back after
// UpdateData(true).

#include <QDialog>

#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class VAlignmentRadios;
class VColorChooser;

class VTransmissionDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTransmissionDlg(QWidget* pParent = nullptr);

  int m_nAlignment = -1;  // radio index 0 to 2; -1 while none is chosen
  bool m_bShowSelected = false;
  bool m_bShowAttained = false;
  ColorRef m_crColor{0xFFFFFF};
  bool m_bUseStaticColor = false;

  // The settings into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  QCheckBox* m_pShowSelected;
  QCheckBox* m_pShowAttained;
  VAlignmentRadios* m_pAlignment;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
