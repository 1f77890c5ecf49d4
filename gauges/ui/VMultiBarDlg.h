#pragma once
// "MultiBar Properties": the parameters of the columns (several from the sorted list, at most 99,
// kept in the names' order, so the columns follow the names' alphabetical order), the text
// alignment, the text rows to show, English or metric units, and the background colour with "Use
// Unique Color". The panel sets the members, the dialog runs, and on OK the panel takes them back
// after UpdateData(true).

#include <QDialog>
#include <cstdint>
#include <vector>

#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class VAlignmentRadios;
class VColorChooser;
class VParameterListBox;

class VMultiBarDlg : public QDialog {
  Q_OBJECT

public:
  explicit VMultiBarDlg(QWidget* pParent = nullptr);

  int m_nAlignment = -1;  // radio index 0 to 2; -1 while none is chosen
  bool m_bShowName = false;
  bool m_bShowUnit = false;
  bool m_bShowValue = false;
  std::vector<uint16_t> m_pids;
  ColorRef m_crColor{0xFFFFFF};
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;

  // The settings into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  VParameterListBox* ParameterList() const { return m_pList; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  VParameterListBox* m_pList;
  VAlignmentRadios* m_pAlignment;
  QCheckBox* m_pShowName;
  QCheckBox* m_pShowValue;
  QCheckBox* m_pShowUnit;
  QCheckBox* m_pShowInMetric;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
