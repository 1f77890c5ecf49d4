#pragma once
// "MultiBar Properties": the parameters of the columns (several from the sorted list, at most 99,
// kept in the names' order, so the columns follow the names' alphabetical order), the text
// alignment, the text rows to show, English or metric units, and the background colour with "Use
// Unique Color". The panel puts its settings and its own background colour in (SetSettings); on
// OK it takes back Settings() and Color().

#include <QDialog>

#include "gauges/MultiBarSettings.h"
#include "platform/ColorRef.h"

class DialogChecks;
class QCheckBox;
class QDialogButtonBox;
class VAlignmentRadios;
class VColorChooser;
class VParameterListBox;

class VMultiBarDlg : public QDialog {
  Q_OBJECT

public:
  explicit VMultiBarDlg(QWidget* pParent = nullptr);

  void SetSettings(const MultiBarSettings& settings, ColorRef crColor);
  // The settings as the controls have them: the columns chosen (84 alone when none is), the
  // alignment (as it was while no radio is chosen), the checks and "Use Unique Color".
  MultiBarSettings Settings() const;
  ColorRef Color() const;

  VParameterListBox* ParameterList() const { return m_pList; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  // The check boxes with the settings they show, of s.
  DialogChecks Checks(MultiBarSettings& s) const;

  MultiBarSettings m_given;
  VParameterListBox* m_pList;
  VAlignmentRadios* m_pAlignment;
  QCheckBox* m_pShowName;
  QCheckBox* m_pShowValue;
  QCheckBox* m_pShowUnit;
  QCheckBox* m_pShowInMetric;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
