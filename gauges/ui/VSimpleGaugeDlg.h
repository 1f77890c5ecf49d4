#pragma once
// "Simple Gauge Properties": the parameter (one choice from the sorted list), the text
// alignment, the rows to show, English or metric units, and the background colour with "Use
// Unique Color". The gauge fills the settings in, DoModalEx puts them into the controls and runs
// the dialog; on OK the gauge takes them back after UpdateData(true). An OK of the colour chooser
// marks the screen modified, even when the dialog is cancelled afterwards.

#include <QDialog>
#include <functional>

#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class VAlignmentRadios;
class VColorChooser;
class VParameterListBox;

class VSimpleGaugeDlg : public QDialog {
  Q_OBJECT

public:
  explicit VSimpleGaugeDlg(QWidget* pParent = nullptr);

  bool m_bShowGraph = false;
  bool m_bShowName = false;
  bool m_bShowSpot = false;
  bool m_bShowUnit = false;
  bool m_bShowValue = false;
  int m_nAlignment = -1;  // radio index 0 to 2; -1 while none is chosen
  bool m_bUseAbbreviation = false;
  ColorRef m_crColor{0xFFFFFF};
  int m_nPid = 0;
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;

  // Stores the colour and the PID, puts every setting into the controls (the list selects the
  // PID's parameter) and runs the dialog with runModal, which shows it modally and returns its
  // result; returns that result.
  virtual int DoModalEx(ColorRef crColor, int nPid, const std::function<int()>& runModal);
  // The settings into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  VParameterListBox* ParameterList() const { return m_pList; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  VParameterListBox* m_pList;
  VAlignmentRadios* m_pAlignment;
  QCheckBox* m_pShowSpot;
  QCheckBox* m_pShowName;
  QCheckBox* m_pShowValue;
  QCheckBox* m_pShowUnit;
  QCheckBox* m_pShowGraph;
  QCheckBox* m_pUseAbbreviation;
  QCheckBox* m_pShowInMetric;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
