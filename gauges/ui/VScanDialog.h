#pragma once
// "Scan Gauge Properties": the parameters to cycle through (several from the sorted list, at most
// 99, kept in the names' order), the scan speed on a slider from "Faster" (position 1) to
// "Slower" (position 8), the text alignment, the rows to show, English or metric units, and the
// background colour with "Use Unique Color". The gauge fills the settings in, DoModalEx puts them
// into the controls and runs the dialog; on OK the gauge takes them back after UpdateData(true).

#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class QSlider;
class VAlignmentRadios;
class VColorChooser;
class VParameterListBox;

class VScanDialog : public QDialog {
  Q_OBJECT

public:
  explicit VScanDialog(QWidget* pParent = nullptr);

  std::vector<uint16_t> m_pids;  // in the names' order after a change of the selection
  bool m_bUseAbbreviation = false;
  bool m_bShowGraph = false;
  bool m_bShowName = false;
  bool m_bShowSpot = false;
  bool m_bShowUnit = false;
  bool m_bShowValue = false;
  int m_nSliderPosition = 0;  // 1 to 8 once exchanged with the slider
  int m_nAlignment = -1;      // radio index 0 to 2; -1 while none is chosen
  ColorRef m_crColor{0xFFFFFF};
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;

  // Stores the colour, puts every setting into the controls (the slider within 1 to 8) and runs
  // the dialog with runModal, which shows it modally and returns its result; returns that result.
  virtual int DoModalEx(ColorRef crColor, const std::function<int()>& runModal);
  // The settings into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  VParameterListBox* ParameterList() const { return m_pList; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QSlider* SpeedSlider() const { return m_pSlider; }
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
  QSlider* m_pSlider;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
